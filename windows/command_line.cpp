// The switch Windows starts a screensaver with (/s, /p, /c or /a), read after the program name
// is cut off the way the system's C runtime cuts it.
#include "command_line.h"

#include "config/c_characters.h"

namespace saver {

namespace {

const char* skipWhiteSpace(const char* at) {
    while (isCWhiteSpace(*at)) {
        ++at;
    }
    return at;
}

// The preview window's handle in decimal; it wraps modulo 2^32 unchecked, and no digit gives 0.
std::uint32_t readWindowHandle(const char* at) {
    std::uint32_t handle = 0;
    for (at = skipWhiteSpace(at); isCDigit(*at); ++at) {
        // Unsigned arithmetic makes the wrap well defined: 4294967297 gives 1.
        handle = handle * 10u + static_cast<std::uint32_t>(*at - '0');
    }
    return handle;
}

bool isBlankOrControl(char c) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for a control character
    // without the cast.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

const char* commandLineTail(const char* commandLine) {
    const char* at = commandLine;
    if (*at == '"') {
        ++at;
        while (*at != '\0' && *at != '"') {
            ++at;
        }
        if (*at == '"') {
            ++at;
        }
    } else {
        // NUL counts as a control character too, so this loop stops at the end of the text.
        while (!isBlankOrControl(*at)) {
            ++at;
        }
    }
    while (*at != '\0' && isBlankOrControl(*at)) {
        ++at;
    }
    return at;
}

CommandLine readCommandLine(const char* tail) {
    const char* at = skipWhiteSpace(tail);
    if (*at != '-' && *at != '/') {
        return {SaverAction::Configure, 0};
    }
    // at[1] is at worst the closing NUL, so a lone "-" or "/" is Unexpected.
    switch (at[1]) {
        case 'a':
        case 'A':
            return {SaverAction::Password, 0};
        case 'c':
        case 'C':
            return {SaverAction::ConfigureOwned, 0};
        case 'p':
        case 'P':
            // "/p 123" and "/p123" both give 123, while "/p:123" gives 0.
            return {SaverAction::Preview, readWindowHandle(at + 2)};
        case 's':
        case 'S':
            return {SaverAction::FullScreen, 0};
        default:
            return {SaverAction::Unexpected, 0};
    }
}

}  // namespace saver
