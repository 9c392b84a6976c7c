#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace saver {

// The full path of the program's own module file, or empty when the platform cannot give it
// whole. Tests replace the source to place the configuration file; the program asks the platform.
using ModulePathSource = std::string (*)();
extern ModulePathSource modulePath;

std::string platformModulePath();

// The module path as the platform reports it into room for `capacity` characters. A path that
// fills the room may have been cut and would name some other file, so it yields empty. On
// Windows the path is read in UTF-16 and held in UTF-8; elsewhere it is the platform's bytes.
std::string readModulePath(std::size_t capacity);

// The name by which the file system opens a path held as above: on Windows in UTF-16, which
// reaches every folder, where the ANSI file calls would reach only those of the ANSI code page.
std::filesystem::path fileSystemPath(const std::string& path);

}  // namespace saver
