#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "config/parameter_set.h"

namespace saver {

// A Windows flock.cfg opened on the page. A file the core's reader can use in whole becomes the
// configuration file and its names the page's list; any other leaves both as they were.
struct ConfigSets {
    std::vector<std::string> names;  // of the complete records, in file order
};

// Checks the file at `opened`; when it is whole, moves it to the configuration file's path and
// lists its sets, else removes it. Returns why it cannot be used, else empty.
std::string openConfigFile(ConfigSets& sets, const std::filesystem::path& opened);

// Reads the set listed at `index` from the configuration file into `set`: the record at that
// place, so that of two sets of one name each can be chosen. Returns why it cannot, else empty.
std::string readListedSet(const ConfigSets& sets, std::size_t index, ParameterSet& set);

}  // namespace saver
