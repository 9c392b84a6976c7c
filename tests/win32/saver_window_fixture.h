#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "scripted_run.h"

namespace saver::fixture {

// The size of the host window that a preview fills.
inline constexpr int hostWidth = 320;
inline constexpr int hostHeight = 240;

// A saver run in this process, with the core's state fresh and a stepped clock; every drawing
// handle must be gone when the test ends.
class SaverWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

Pixels backBufferPixels();

// How many pixels are neither black nor unreadable.
long litPixels(const Pixels& pixels);

void expectEndedNormally(const RunResult& result);

// Acts on the saver window of a fresh run and checks whether that ended the run; a run that
// goes on is then ended with a key.
void expectActionEndsRun(HWND parent, const char* label, const std::function<void(HWND)>& act,
                         bool ends);

}  // namespace saver::fixture
