// The options every XScreenSaver hack takes, the percent options the settings page's sliders
// give, and the frame-rate lines shown with --fps.
#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include <chrono>
#include <string>
#include <vector>

#include "frame_rate.h"
#include "saver_options.h"
#include "support/config_records.h"
#include "support/default_parameters.h"

namespace saver {
namespace {

using fixture::defaultParameters;

using fixture::bytesOf;

// The default as a float, times the percent, narrowed back: the rule, written out here.
float share(float standard, double percent) {
    // The arithmetic is done in double and rounded to float once, at the end. The results are
    // compared as bytes, so working in float throughout could differ in the last bit and fail.
    return static_cast<float>(double(standard) * percent / 100.0);
}

// The expected shares are worked out from defaults written as literals in the table, such as
// 0.0001f for the acceleration. A changed default has to be changed here too.
TEST(PercentOptions, SetTheirParameterToAShareOfItsDefault) {
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        void (*expect)(ParameterSet&);
    };
    // The percent options don't build on one another or on a plain value: after an acceleration of
    // 0.5, 20 percent gives 0.00002, a fifth of the default 0.0001, and not 0.1. In the opposite
    // order the plain 0.5 replaces the share.
    const Case cases[] = {
        {"100 is the default", {"--acceleration-percent", "100"}, [](ParameterSet&) {}},
        {"the slider's low end",
         {"--acceleration-percent", "10"},
         [](ParameterSet& p) { p.acceleration = share(0.0001f, 10); }},
        {"the slider's high end",
         {"--deceleration-percent", "400"},
         [](ParameterSet& p) { p.deceleration = share(0.0001f, 400); }},
        {"a fraction of a percent",
         {"--rotation-speed-percent", "12.5"},
         [](ParameterSet& p) { p.rotationSpeed = share(0.002f, 12.5); }},
        {"visibility",
         {"--visibility-range-percent", "50"},
         [](ParameterSet& p) { p.visibilityRange = share(0.07f, 50); }},
        {"three speeds",
         {"--normal-speed-percent", "200", "--crowd-speed-percent", "10", "--panic-speed-percent",
          "1e2"},
         [](ParameterSet& p) {
             // The panic speed is given as 1e2, which is 100 percent and so its default; that is
             // why only two of the three speeds change here.
             p.normalSpeed = share(0.02f, 200);
             p.crowdSpeed = share(0.03f, 10);
         }},
        {"of the default, not of an earlier value",
         {"--acceleration", "0.5", "--acceleration-percent", "20"},
         [](ParameterSet& p) { p.acceleration = share(0.0001f, 20); }},
        {"the later option wins",
         {"--acceleration-percent", "20", "--acceleration", "0.5"},
         [](ParameterSet& p) { p.acceleration = 0.5f; }},
    };
    for (const Case& c : cases) {
        const OptionsReading reading = readSaverOptions(c.arguments);
        ParameterSet expected = defaultParameters();
        c.expect(expected);
        EXPECT_EQ(reading.error, "") << c.label;
        EXPECT_EQ(bytesOf(reading.options.parameters), bytesOf(expected)) << c.label;
    }
}

// These options concern the window, the display and the frame rate, so the parameter set has to
// stay at its defaults in all the rows.
TEST(StandardOptions, AreTakenAsHacksTakeThem) {
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        DrawingPlace place;
        bool fps;
        bool synchronous;
        const char* display;
        // The bits of XParseGeometry, which tell the parts that were given and the signs of the
        // offsets.
        int geometryMask;
    };
    // A switch that is ignored must not swallow the argument after it, so --root still acts after
    // -pair. An ignored option with a value must swallow exactly one: the -root after -fg is a
    // colour's value and leaves the saver in its own window, while the -fps at the end is still
    // read as an option.
    const Case cases[] = {
        {"-window after -root", {"-root", "-window"}, DrawingPlace::OwnWindow, false, false, "", 0},
        {"-no-fps after -fps", {"-fps", "-no-fps"}, DrawingPlace::OwnWindow, false, false, "", 0},
        {"-sync", {"-sync"}, DrawingPlace::OwnWindow, false, true, "", 0},
        {"-display", {"-display", ":5.1"}, DrawingPlace::OwnWindow, false, false, ":5.1", 0},
        {"ignored switches",
         {"-install", "-noinstall", "-mono", "-pair", "--root"},
         DrawingPlace::Root,
         false,
         false,
         "",
         0},
        {"ignored values, which may look like options",
         {"-visual", "default", "-bg", "black", "-fg", "-root", "-xrm", "*delay: 5", "-fps"},
         DrawingPlace::OwnWindow,
         true,
         false,
         "",
         0},
        {"-geometry",
         {"-geometry", "300x200-10+20"},
         DrawingPlace::OwnWindow,
         false,
         false,
         "",
         WidthValue | HeightValue | XValue | YValue | XNegative},
    };
    for (const Case& c : cases) {
        const OptionsReading reading = readSaverOptions(c.arguments);
        EXPECT_EQ(reading.error, "") << c.label;
        EXPECT_EQ(reading.options.place, c.place) << c.label;
        EXPECT_EQ(reading.options.showFps, c.fps) << c.label;
        EXPECT_EQ(reading.options.synchronous, c.synchronous) << c.label;
        EXPECT_EQ(reading.options.displayName, c.display) << c.label;
        EXPECT_EQ(reading.options.geometry.mask, c.geometryMask) << c.label;
        EXPECT_EQ(bytesOf(reading.options.parameters), bytesOf(defaultParameters())) << c.label;
    }
    // The table compares only the mask, so the numbers are checked here. The offset -10 counts
    // from the right edge, as XNegative says; the bit is needed because -0 and +0 are different
    // places but the same integer.
    const OwnGeometry geometry = readSaverOptions({"-geometry", "300x200-10+20"}).options.geometry;
    EXPECT_EQ(geometry.width, 300u);
    EXPECT_EQ(geometry.height, 200u);
    EXPECT_EQ(geometry.left, -10);
    EXPECT_EQ(geometry.top, 20);
}

// Xt's options, which stock hacks take through Xt, and the visuals they name.
TEST(StandardOptions, TakesXtsOptionsAndTheVisualsHacksName) {
    // A title and a resource name are separate settings: -title leaves the resource name alone,
    // and --name leaves the title alone.
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        const char* title;
        const char* resourceName;
        bool iconic;
        bool synchronous;
    };
    // The rows with -visual expect only defaults, since what they check is that the value is
    // accepted without an error. 0x21 and 33 are the same visual id in two notations.
    const Case cases[] = {
        {"none", {}, "Flock", "flocksaver", false, false},
        {"-title", {"-title", "Mein Schwarm"}, "Mein Schwarm", "flocksaver", false, false},
        {"-name", {"--name", "swarm"}, "Flock", "swarm", false, false},
        {"-iconic", {"-iconic"}, "Flock", "flocksaver", true, false},
        {"-synchronous", {"-synchronous"}, "Flock", "flocksaver", false, true},
        {"a visual class, in any case",
         {"-visual", "TrueColor"},
         "Flock",
         "flocksaver",
         false,
         false},
        {"the grey class as British",
         {"-visual", "GreyScale"},
         "Flock",
         "flocksaver",
         false,
         false},
        {"best", {"-visual", "best"}, "Flock", "flocksaver", false, false},
        {"a visual id", {"-visual", "0x21"}, "Flock", "flocksaver", false, false},
        {"a visual id in decimal", {"-visual", "33"}, "Flock", "flocksaver", false, false},
    };
    for (const Case& c : cases) {
        const OptionsReading reading = readSaverOptions(c.arguments);
        EXPECT_EQ(reading.error, "") << c.label;
        EXPECT_EQ(reading.options.title, c.title) << c.label;
        EXPECT_EQ(reading.options.resourceName, c.resourceName) << c.label;
        EXPECT_EQ(reading.options.iconic, c.iconic) << c.label;
        EXPECT_EQ(reading.options.synchronous, c.synchronous) << c.label;
    }
    // A visual that is not known is an error, not something to pass over. The British spelling is
    // accepted for the grey class above but not for this one.
    EXPECT_EQ(readSaverOptions({"-visual", "TrueColour"}).error,
              "-visual takes default, best, mono, gray, color, a visual class such as TrueColor or "
              "a visual id, not \"TrueColour\"");
}

TEST(FrameRate, LinesAsHacksShowThem) {
    // The arguments are the frames, the seconds they took and the seconds spent working: 394 /
    // 10.0 is 39.4 frames a second, and 0.16 / 10.0 is a load of 1.6%.
    EXPECT_EQ(frameRateLines(394, 10.0, 0.16),
              (std::vector<std::string>{"FPS: 39.4", "Load: 1.6%"}));
    // Whole numbers keep their one decimal, and a second filled with work is a load of 100%.
    EXPECT_EQ(frameRateLines(60, 1.0, 1.0),
              (std::vector<std::string>{"FPS: 60.0", "Load: 100.0%"}));
}

// The meter is handed its times instead of reading a clock, so the test covers a second without
// waiting for one and gives the same result on any machine.
TEST(FrameRate, TakesTheRateOnceASecond) {
    using std::chrono::milliseconds;
    const SteadyClock::time_point start{};
    FrameRateMeter meter{start, 0, {}};
    std::vector<std::string> lines{"before"};
    // 49 frames, 20 ms apart, reach 980 ms. None of them completes the second, so the call returns
    // false and leaves the old lines standing.
    for (int frame = 1; frame < 50; ++frame) {
        EXPECT_FALSE(countFrame(meter, milliseconds(4), start + milliseconds(20 * frame), lines));
    }
    EXPECT_EQ(lines, std::vector<std::string>{"before"}) << "within the first second";
    // The 50th frame falls on exactly 1000 ms, which already counts as a full second. It is part
    // of the rate itself: 50 frames in 1 s, and 50 times 4 ms is 200 ms of work, a load of 20%.
    EXPECT_TRUE(countFrame(meter, milliseconds(4), start + milliseconds(1000), lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"FPS: 50.0", "Load: 20.0%"}));
    // The next second starts empty at the moment of this frame, so the frame just counted is not
    // counted again.
    EXPECT_EQ(meter.frames, 0);
    EXPECT_EQ(meter.since, start + milliseconds(1000));
}

}  // namespace
}  // namespace saver
