// Exact conversions between double and decimal text, in any locale: by <charconv> where the
// library has them for floating point, else (as in the WebAssembly build) by strtod and printf.
#include "config/decimal_conversion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace saver {

#if defined(__cpp_lib_to_chars)

std::optional<double> decimalToDouble(std::string_view number) {
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(
        number.data(), number.data() + number.size(), value, std::chars_format::general);
    // Only the error code is looked at, not where reading stopped, so the caller must pass just
    // the number's own characters.
    if (read.ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

namespace {

std::string charsOf(double value, std::chars_format format, int decimals) {
    // The longest exact form: 309 integer digits of the largest double, or 767 significant
    // digits of the smallest subnormal, with room for sign, point and exponent.
    std::vector<char> text(std::size_t(decimals) + 330);
    const std::to_chars_result written =
        std::to_chars(text.data(), text.data() + text.size(), value, format, decimals);
    return std::string(text.data(), written.ptr);
}

}  // namespace

std::string scientificText(double value, int decimals) {
    return charsOf(value, std::chars_format::scientific, decimals);
}

std::string fixedText(double value, int decimals) {
    return charsOf(value, std::chars_format::fixed, decimals);
}

#else

std::optional<double> decimalToDouble(std::string_view number) {
    const std::string text(number);
    const double value = std::strtod(text.c_str(), nullptr);
    // Only a nonzero digit before the exponent makes the number nonzero: "1e-400" has one at 0,
    // before the e at 1, so its zero result is an underflow, while "0e5" has its first at 2, after
    // the e, and is a true zero. A missing exponent gives npos, which any digit found lies below.
    const bool hasNonzeroDigit = text.find_first_of("123456789") < text.find_first_of("eE");
    if (std::isinf(value) || (value == 0.0 && hasNonzeroDigit)) {
        return std::nullopt;
    }
    return value;
}

namespace {

std::string printed(const char* format, double value, int decimals) {
    // The first call only measures; the buffer's extra byte takes the NUL that the second one
    // writes.
    const int length = std::snprintf(nullptr, 0, format, decimals, value);
    std::vector<char> text(std::size_t(length) + 1);
    std::snprintf(text.data(), text.size(), format, decimals, value);
    return std::string(text.data(), std::size_t(length));
}

}  // namespace

std::string scientificText(double value, int decimals) {
    return printed("%.*e", value, decimals);
}

std::string fixedText(double value, int decimals) {
    return printed("%.*f", value, decimals);
}

#endif

}  // namespace saver
