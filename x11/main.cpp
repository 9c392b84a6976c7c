#include <cstdio>
#include <string>
#include <vector>

#include "config/parameter_set.h"
#include "x11/run_ending.h"
#include "x11/saver_options.h"
#include "x11/saver_run.h"

// Exit codes: 0 when the run ended as runs end, 1 when it could not run, 2 for a command line
// that cannot be used. A run that SIGTERM or SIGINT ended ends by that signal, as hacks do.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const saver::OptionsReading reading = saver::readSaverOptions(arguments);
    if (!reading.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", saver::programName, reading.error.c_str());
        return 2;
    }
    if (reading.options.showHelp) {
        std::fputs(saver::usageText().c_str(), stdout);
        return 0;
    }
    saver::currentParameters = reading.options.parameters;
    const int exitCode = saver::runSaver(reading.options);
    saver::endByCaughtSignal();
    return exitCode;
}
