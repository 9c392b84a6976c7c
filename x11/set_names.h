#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace saver {

// The Windows saver stores a set's name in the Windows-1252 code page; a person types and reads
// it in the locale's own encoding (UTF-8 and others). Both ways go through iconv, with the
// locale's encoding as the program's locale (LC_CTYPE) gives it.

// The stored bytes of a typed name, or none when the name has a letter Windows-1252 lacks or is
// no text of the locale's encoding.
std::optional<std::string> storedSetName(std::string_view typedName);

// A stored name in the locale's encoding, or none when the locale cannot show one of its letters.
std::optional<std::string> shownSetName(std::string_view storedName);

// Prints the names of the file's stored sets to standard output, one a line in the locale's
// encoding, "* " before the current one and two blanks before the others; a name the locale
// cannot show is told on standard error instead. Returns the exit code: 0 when every name was
// shown, else 1.
int printStoredSetNames(const std::string& path);

}  // namespace saver
