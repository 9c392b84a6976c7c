#pragma once

#include <string>
#include <vector>

#include "saver_settings.h"

namespace saver {

struct OptionsReading {
    SaverOptions options;
    std::string error;  // one line when the command line cannot be used, else empty
};

// Reads the arguments after the program's name, in order, through the option table: a later
// option overrides an earlier one, and --config replaces every parameter read before it. Options
// may start with one dash or two, as XScreenSaver's hacks take them, and the options every hack
// takes are taken too.
OptionsReading readSaverOptions(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace saver
