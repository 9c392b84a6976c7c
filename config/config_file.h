#pragma once

#include <string>
#include <vector>

#include "config/parameter_set.h"

namespace saver {

// The file of named parameter sets beside the module: the module's path with everything after
// its last '.' replaced by "cfg". Every operation opens, works and closes; none reports errors.
std::string configFilePath();

// Fills `set` with the stored set whose name is the current name, or the defaults.
void loadCurrentParameters(ParameterSet& set);

// Makes the file's first 20 bytes the given field, exactly as it stands.
void setCurrentName(const char (&name)[nameFieldSize]);

// Overwrites the first stored set of the same name, or appends `set`.
void storeParameterSet(const ParameterSet& set);

// The names of all complete records, in file order.
std::vector<std::string> listParameterSetNames();

}  // namespace saver
