// The number fields' texts, read and written alike everywhere. The grammar is checked here by
// hand, so the conversion never sees the "inf", "nan" or hexadecimal forms it would take.
#include "config/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "config/c_characters.h"
#include "config/decimal_conversion.h"

namespace saver {

namespace {

bool isAt(std::string_view text, std::size_t at, char wanted) {
    return at < text.size() && text[at] == wanted;
}

bool isDigitAt(std::string_view text, std::size_t at) {
    return at < text.size() && isCDigit(text[at]);
}

std::size_t skipWhiteSpace(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isCWhiteSpace(text[at])) {
        ++at;
    }
    return at;
}

// Takes an optional sign at `at` and returns where the characters handed to the conversion
// begin: it reads a minus but no plus.
std::size_t takeSign(std::string_view text, std::size_t& at) {
    if (isAt(text, at, '-')) {
        return at++;
    }
    if (isAt(text, at, '+')) {
        ++at;
    }
    return at;
}

// Takes the digits from `at` on and returns how many there were.
std::size_t takeDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (isDigitAt(text, at)) {
        ++at;
    }
    return at - start;
}

// Where the number a field's text begins with lies: from its first character to convert (a
// minus or a digit; a plus is stepped over, which the conversion would refuse) to its end. The
// grammar is checked here, step by step, and only the characters it takes reach the conversion,
// which by itself would also take "inf", "nan" and hexadecimal forms. An end of 0: no number.
struct NumberExtent {
    std::size_t start = 0;
    std::size_t end = 0;
};

NumberExtent scanInteger(std::string_view text) {
    std::size_t at = skipWhiteSpace(text);
    const std::size_t start = takeSign(text, at);
    if (takeDigits(text, at) == 0) {
        return {};
    }
    return {start, at};
}

NumberExtent scanDecimal(std::string_view text) {
    std::size_t at = skipWhiteSpace(text);
    const std::size_t start = takeSign(text, at);
    std::size_t digits = takeDigits(text, at);
    if (isAt(text, at, '.')) {
        ++at;
        digits += takeDigits(text, at);
    }
    if (digits == 0) {
        return {};
    }
    if (isAt(text, at, 'e') || isAt(text, at, 'E')) {
        ++at;
        takeSign(text, at);
        if (takeDigits(text, at) == 0) {
            return {};
        }
    }
    return {start, at};
}

// A nonzero decimal number as its significant digits, with no leading or trailing zero, and the
// power of ten of the first of them.
struct Significand {
    std::string digits;
    std::int64_t leadingPower = 0;
    bool operator==(const Significand& other) const {
        return digits == other.digits && leadingPower == other.leadingPower;
    }
};

// Reads characters that the field grammar took (or that the scientific form wrote); nothing when
// the exponent lies beyond the 64-bit range.
std::optional<Significand> significandOf(std::string_view number) {
    Significand result;
    std::int64_t integerDigits = 0;
    bool afterPoint = false;
    std::size_t at = 0;
    for (; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
        const char c = number[at];
        if (c == '.') {
            afterPoint = true;
        } else if (isCDigit(c)) {
            if (!afterPoint) {
                ++integerDigits;
            }
            if (c != '0' || !result.digits.empty()) {
                result.digits.push_back(c);
            } else {
                --integerDigits;  // a leading zero, before or after the point
            }
        }
    }
    std::int64_t exponent = 0;
    if (at < number.size()) {
        const std::size_t signAt = at + 1;
        const std::size_t from =
            signAt < number.size() && number[signAt] == '+' ? signAt + 1 : signAt;
        if (std::from_chars(number.data() + from, number.data() + number.size(), exponent).ec !=
            std::errc{}) {
            return std::nullopt;
        }
    }
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    result.leadingPower = integerDigits - 1 + exponent;
    return result;
}

// Only an inexact subnormal result is an underflow: a text that names a subnormal double exactly
// (which takes hundreds of digits) stands for that double.
bool namesExactly(std::string_view number, double subnormal) {
    // 766 decimals hold every digit of the exact decimal form of any subnormal double.
    const std::optional<Significand> ofText = significandOf(number);
    return ofText && *ofText == significandOf(scientificText(std::fabs(subnormal), 766));
}

}  // namespace

std::size_t integerFieldLength(std::string_view text) {
    return scanInteger(text).end;
}

std::size_t decimalFieldLength(std::string_view text) {
    return scanDecimal(text).end;
}

std::optional<std::int32_t> readInt32Field(std::string_view text) {
    const NumberExtent number = scanInteger(text);
    std::int32_t value = 0;
    if (number.end == 0 ||
        std::from_chars(text.data() + number.start, text.data() + number.end, value).ec !=
            std::errc{}) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> readFieldDouble(std::string_view text) {
    const NumberExtent extent = scanDecimal(text);
    if (extent.end == 0) {
        return std::nullopt;
    }
    const std::string_view number = text.substr(extent.start, extent.end - extent.start);
    // No value means overflow, or a nonzero text that rounds to zero; a subnormal result has
    // lost precision to underflow as well, unless the text is exactly that double.
    const std::optional<double> value = decimalToDouble(number);
    if (!value || (std::fpclassify(*value) == FP_SUBNORMAL && !namesExactly(number, *value))) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> readFloatField(std::string_view text) {
    const std::optional<double> value = readFieldDouble(text);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::string writeInt32Field(std::int32_t value) {
    char text[16];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string writeFloatField(float value) {
    // The fixed form has no text for these; the ones chosen are no number to the reader, so
    // leaving such an edit unchanged keeps the field as it is.
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    const std::string text = fixedText(std::fabs(static_cast<double>(value)), 6);
    // A value that rounds to zero shows as a plain zero, as a user expects and reads it back.
    const bool showsMinus = std::signbit(value) && text != "0.000000";
    return showsMinus ? "-" + text : text;
}

}  // namespace saver
