// Set names between the Windows saver's code page and the locale's encoding, through iconv, so
// that "Été" typed in a UTF-8 terminal finds the set a Windows user saved under that name.
#include "set_names.h"

#include <iconv.h>
#include <langinfo.h>

#include <cstdio>
#include <cstring>

#include "config/config_file.h"
#include "config/parameter_text.h"
#include "saver_settings.h"

namespace saver {

namespace {

constexpr char storedEncoding[] = "WINDOWS-1252";

// The text converted from one encoding to the other, or none when a character has no place in
// the target or the text is not of the source encoding.
std::optional<std::string> convert(std::string_view text, const char* from, const char* to) {
    const iconv_t conversion = iconv_open(to, from);
    if (conversion == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // Four bytes a character is the most that UTF-8 and the other encodings here take.
    std::string result(text.size() * 4 + 4, '\0');
    std::string input(text);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = result.data();
    std::size_t outLeft = result.size();
    const bool converted = iconv(conversion, &in, &inLeft, &out, &outLeft) != std::size_t(-1) &&
                           iconv(conversion, nullptr, nullptr, &out, &outLeft) != std::size_t(-1);
    iconv_close(conversion);
    if (!converted) {
        return std::nullopt;
    }
    result.resize(result.size() - outLeft);
    return result;
}

}  // namespace

std::optional<std::string> storedSetName(std::string_view typedName) {
    return convert(typedName, nl_langinfo(CODESET), storedEncoding);
}

std::optional<std::string> shownSetName(std::string_view storedName) {
    return convert(storedName, storedEncoding, nl_langinfo(CODESET));
}

int printStoredSetNames(const std::string& path) {
    ParameterSet current{};
    const bool hasCurrent = findCurrentParameterSet(path, current) == SetSearch::Found;
    const std::string currentName(current.name, nameLength(current.name));
    const std::vector<std::string> names = listParameterSetNames(path);
    int exitCode = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<std::string> shown = shownSetName(names[i]);
        if (!shown) {
            std::fprintf(stderr,
                         "%s: set %zu of %s has a name that the locale's encoding (%s) "
                         "cannot show\n",
                         programName, i + 1, inQuotes(path).c_str(), nl_langinfo(CODESET));
            exitCode = 1;
            continue;
        }
        const bool isCurrent = hasCurrent && names[i] == currentName;
        std::printf("%s%s\n", isCurrent ? "* " : "  ", shown->c_str());
    }
    return exitCode;
}

}  // namespace saver
