#pragma once

#include <cstddef>
#include <cstdint>

#include "flock/frame_step.h"

namespace saver {

// The page's run, worked a stretch at a time within each animation frame of the browser: the
// flock made and fitted to what the page's memory can grow to, then stepped a batch of creatures
// at a time, so that the page answers whatever the flock's size. Only a finished frame is shown.

// What a stretch of work ended with.
enum class PageStep { Working, FrameDone, FlockCut };

// Room kept free beside the flock and its frame: the picture of a canvas grown to a 4K screen,
// and the page's own few allocations.
inline constexpr std::size_t spareBytesForPage = std::size_t(64) << 20;

// A new run, as the saver starts one: the world set up for the canvas, the flock made anew.
void startPageRun(std::int32_t width, std::int32_t height);

// Gives up the frame in progress and brings the flock to the configured total number, a batch
// at a time: a flock running whole keeps its creatures, any other is made anew.
void followTotalNumber();

// Makes the flock anew, a batch at a time, when a creature of it was lost to values beyond the
// floats; a flock whose creatures are all in place goes on.
void replaceLostFlock();

// Works on the run until a frame is finished, the flock was fitted short of the number asked
// for, or `milliseconds` have passed.
PageStep advancePageRun(FrameTarget& target, double milliseconds);

}  // namespace saver
