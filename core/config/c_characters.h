#pragma once

namespace saver {

// The character classes of the C library's default "C" locale, written out so that neither the
// user's locale nor the sign of `char` can change them: bytes 0x80 to 0xFF are in neither class.
constexpr bool isCWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool isCDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace saver
