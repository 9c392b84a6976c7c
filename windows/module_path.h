#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace saver {

// The program's own module path as the system reports it into room for `capacity` characters, in
// UTF-16: the ANSI form turns every character outside the ANSI code page into '?'. A path that
// fills the room may have been cut and would name some other file, so it yields empty.
std::wstring readModulePath(std::size_t capacity);

// The path with every short 8.3 name in it replaced by the long name, as the folder lists it;
// the path itself when the system cannot tell. The saver may be started by its short name, and
// the sets saved through the long one must be found all the same.
std::wstring longPathOf(const std::wstring& path);

// The configuration file beside the module, which the core asks for at every file operation.
std::filesystem::path moduleConfigFilePath();

}  // namespace saver
