#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "config/parameter_set.h"

namespace saver {

// The file of named parameter sets, asked of the front end anew at every operation. Every
// operation opens, works and closes. Readers report nothing: a file they cannot read is a file
// without sets. Writers report why the file could not be written, so that the user can be told;
// a writer that fails leaves the file as it was, unless the disk fails in mid-write. An empty path,
// such as that of a module path the platform could not give whole, is a file that is missing and is
// never created. Until the front end sets it, there is no file.
using ConfigPathSource = std::filesystem::path (*)();
extern ConfigPathSource configFilePath;

// The module's path with everything after its last '.' replaced by "cfg"; the '.' may lie in a
// folder name. A path without any '.' gets ".cfg" appended, which keeps the file beside the
// module under the module's own name. An empty module path gives an empty path.
std::filesystem::path configPathForModule(const std::filesystem::path& modulePath);

// Fills `set` with the stored set whose name is the current name, or the defaults.
void loadCurrentParameters(ParameterSet& set);

// What a search for one set in a given file found. Only Found has filled the set.
enum class SetSearch {
    Found,
    NoFile,     // the file could not be opened
    CutHeader,  // the file ends within its 20-byte current name
    CutRecord,  // no complete record has the name, and the file ends within a record
    NotFound,   // no record has the name
};

// Reads from the file at `path` the first record whose name equals `name`, or, with the current
// name, the set the program would load.
SetSearch findParameterSet(const std::filesystem::path& path, const char (&name)[nameFieldSize],
                           ParameterSet& set);
SetSearch findCurrentParameterSet(const std::filesystem::path& path, ParameterSet& set);

// Makes the file's first 20 bytes the given field, exactly as it stands. Returns no error when
// it did, else the reason the system gave.
std::error_code setCurrentName(const char (&name)[nameFieldSize]);

// Overwrites the first stored set of the same name, or appends `set`. Returns no error when it
// did, else the reason the system gave.
std::error_code storeParameterSet(const ParameterSet& set);

// The names of all complete records, in file order, of the file or of the one at `path`.
std::vector<std::string> listParameterSetNames();
std::vector<std::string> listParameterSetNames(const std::filesystem::path& path);

}  // namespace saver
