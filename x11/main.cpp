// The X11 saver's entry: reads the command line, then answers --help, --version or
// --list-sets, or runs the flock.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/parameter_set.h"
#include "flock/tick_counter.h"
#include "monotonic_clock.h"
#include "run_ending.h"
#include "saver_options.h"
#include "saver_run.h"
#include "set_names.h"

// Exit codes: 0 when the run ended as runs end, 1 when it could not run, 2 for a command line
// that cannot be used. A run that SIGTERM or SIGINT ended ends by that signal, as hacks do.
int main(int argc, char** argv) {
    // Set names are typed and shown in the locale's encoding; numbers stay in the C locale.
    std::setlocale(LC_CTYPE, "");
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
    if (reading.options.showVersion) {
        std::printf("%s %s\n", saver::programName, SAVER_VERSION_TEXT);
        return 0;
    }
    if (reading.options.listSets) {
        return saver::printStoredSetNames(reading.options.configPath);
    }
    saver::tickCount = saver::monotonicTickCount;
    saver::currentParameters = reading.options.parameters;
    const int exitCode = saver::runSaver(reading.options);
    saver::endByCaughtSignal();
    // A flock of millions is as many blocks of the heap. Freeing them one by one at the exit
    // kept a closed window waiting half a second, where the system takes the heap back at once.
    std::fflush(stdout);
    std::_Exit(exitCode);
}
