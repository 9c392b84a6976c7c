#pragma once

#include <cstddef>
#include <string>

namespace saver {

// The full path of the program's own module file, or empty when the platform cannot give it
// whole. Tests replace the source to place the configuration file; the program asks the platform.
using ModulePathSource = std::string (*)();
extern ModulePathSource modulePath;

std::string platformModulePath();

// The module path as the platform reports it into room for `capacity` characters. A path that
// fills the room may have been cut and would name some other file, so it yields empty.
std::string readModulePath(std::size_t capacity);

}  // namespace saver
