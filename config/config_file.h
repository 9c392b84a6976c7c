#pragma once

#include <string>
#include <vector>

#include "config/parameter_set.h"

namespace saver {

// The file of named parameter sets beside the module, derived anew at every call. Every
// operation opens, works and closes; none reports errors. An empty path, from a module path the
// platform could not give whole, is a file that is missing and is never created.
std::string configFilePath();

// The module's path with everything after its last '.' replaced by "cfg"; the '.' may lie in a
// folder name. A path without any '.' gets ".cfg" appended, which keeps the file beside the
// module under the module's own name. An empty module path gives an empty path.
std::string configPathForModule(const std::string& modulePath);

// Fills `set` with the stored set whose name is the current name, or the defaults.
void loadCurrentParameters(ParameterSet& set);

// Makes the file's first 20 bytes the given field, exactly as it stands.
void setCurrentName(const char (&name)[nameFieldSize]);

// Overwrites the first stored set of the same name, or appends `set`.
void storeParameterSet(const ParameterSet& set);

// The names of all complete records, in file order.
std::vector<std::string> listParameterSetNames();

}  // namespace saver
