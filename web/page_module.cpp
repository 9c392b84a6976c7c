// What the page's script calls in the WebAssembly module: one short operation for each step of
// a run, each over the same portable core that the other front ends link.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "config/parameter_set.h"
#include "config/parameter_text.h"
#include "config_sets.h"
#include "creatures/flock.h"
#include "flock/frame_run.h"
#include "flock/tick_counter.h"
#include "flock/world.h"
#include "page_run.h"
#include "parameter_fields.h"
#include "pixel_canvas.h"
#include "visible_clock.h"

namespace saver {
namespace {

PixelCanvas canvas;
ConfigSets configSets;
VisibleClock clock;
std::string lastAnswer;  // the text handed back last, kept until the next call

// A creature's disc is this many world units across; a world thinner than that shows none whole.
constexpr float creatureWidth = 0.004f;

// The page's millisecond clock, which starts with the page and stands still while it is hidden,
// wrapped as the tick counter wraps.
std::uint32_t pageTickCount() {
    const double visible = visibleMilliseconds(clock, emscripten_get_now());
    return static_cast<std::uint32_t>(std::fmod(visible, 4294967296.0));
}

// A canvas squeezed too thin to show a creature whole leaves the world the shape it had, so that
// the creatures fly on where they were and keep their places across the canvas when it grows
// back, rather than crowding at the walls of a sliver and coming back scaled far outside.
bool worldFollows(std::int32_t width, std::int32_t height) {
    const WorldShape shape = shapeForWindow(width, height);
    return width > 0 && height > 0 && shape.worldWidth >= creatureWidth &&
           shape.worldHeight >= creatureWidth;
}

// The configuration file lives in the module's own memory, where the page puts what it opens.
std::filesystem::path pageConfigPath() {
    return "/flock.cfg";
}

const char* answer(std::string text) {
    lastAnswer = std::move(text);
    return lastAnswer.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void flock_use_defaults() {
    applyDefaultParameters(currentParameters);
}

// Empty when the text was stored, else the sentence that says why not. An address must hold
// the number alone; an edit of the panel is read as the dialog reads one.
EMSCRIPTEN_KEEPALIVE const char* flock_set_parameter(const char* name, const char* text,
                                                     int wholeText) {
    const ParameterName* field = findParameterName(name);
    if (field == nullptr) {
        return answer(std::string("the page has no setting named \"") + name + "\"");
    }
    abandonFrame();
    return answer(storeParameterText(currentParameters, *field, text,
                                     wholeText != 0 ? TextRule::WholeText : TextRule::LeadingNumber,
                                     field->name));
}

// Whether the parameter holds a count, which the address writes as a whole number.
EMSCRIPTEN_KEEPALIVE bool flock_holds_whole_number(const char* name) {
    const ParameterName* field = findParameterName(name);
    return field != nullptr && holdsWholeNumber(*field);
}

EMSCRIPTEN_KEEPALIVE const char* flock_parameter_text(const char* name) {
    const ParameterName* field = findParameterName(name);
    return answer(field != nullptr ? parameterText(currentParameters, *field) : std::string());
}

EMSCRIPTEN_KEEPALIVE double flock_parameter_value(const char* name) {
    const ParameterName* field = findParameterName(name);
    return field != nullptr ? parameterValue(currentParameters, *field) : NAN;
}

EMSCRIPTEN_KEEPALIVE double flock_default_value(const char* name) {
    ParameterSet defaults{};
    applyDefaultParameters(defaults);
    const ParameterName* field = findParameterName(name);
    return field != nullptr ? parameterValue(defaults, *field) : NAN;
}

EMSCRIPTEN_KEEPALIVE void flock_start(int width, int height) {
    tickCount = pageTickCount;
    configFilePath = pageConfigPath;
    resizePixelCanvas(canvas, width, height);
    startPageRun(width, height);
}

EMSCRIPTEN_KEEPALIVE void flock_resize(int width, int height) {
    abandonFrame();
    resizePixelCanvas(canvas, width, height);
    if (worldFollows(width, height)) {
        resizeWorld(width, height);
    }
}

// The page went out of sight (0) or came back (1), as its visibility changes.
EMSCRIPTEN_KEEPALIVE void flock_set_visible(int visible) {
    if (visible != 0) {
        showClock(clock, emscripten_get_now());
    } else {
        hideClock(clock, emscripten_get_now());
    }
}

// Brings the running flock to the total number, as a changed edit leaves it.
EMSCRIPTEN_KEEPALIVE void flock_follow_total_number() {
    followTotalNumber();
}

EMSCRIPTEN_KEEPALIVE void flock_replace_lost_flock() {
    replaceLostFlock();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t flock_size() {
    return static_cast<std::uint32_t>(flock.size());
}

// Works on the run for up to the given time: 1 when a frame was drawn, 2 when the flock was
// fitted to memory short of the number asked for, else 0.
EMSCRIPTEN_KEEPALIVE int flock_advance(double milliseconds) {
    CanvasFrame target(canvas);
    return static_cast<int>(advancePageRun(target, milliseconds));
}

// Where the picture's pixels are, canvas.width * canvas.height words; they hold a whole frame
// right after flock_advance answered 1, and a frame being drawn at other times.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* flock_pixels() {
    return canvas.pixels.data();
}

EMSCRIPTEN_KEEPALIVE const char* flock_open_config(const char* openedPath) {
    return answer(openConfigFile(configSets, openedPath));
}

EMSCRIPTEN_KEEPALIVE int flock_config_set_count() {
    return static_cast<int>(configSets.names.size());
}

// The name's bytes as the file holds them, in the Windows code page of whoever saved it.
EMSCRIPTEN_KEEPALIVE const char* flock_config_set_name(int index) {
    const bool listed = index >= 0 && std::size_t(index) < configSets.names.size();
    return answer(listed ? configSets.names[std::size_t(index)] : std::string());
}

// Runs the listed set as a new run of the saver: its parameters, and a flock made anew.
EMSCRIPTEN_KEEPALIVE const char* flock_choose_set(int index) {
    ParameterSet chosen;
    const std::string problem = index < 0 ? "the list holds no such set"
                                          : readListedSet(configSets, std::size_t(index), chosen);
    if (problem.empty()) {
        abandonFrame();
        currentParameters = chosen;
        startPageRun(canvas.width, canvas.height);
    }
    return answer(problem);
}

}  // extern "C"

}  // namespace saver
