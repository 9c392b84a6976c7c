#include "ui/number_text.h"

#include <algorithm>
#include <cmath>

#include "app/c_characters.h"
#include "ui/decimal_conversion.h"

namespace saver {

namespace {

// An exponent this large puts any text that fits in memory beyond the double range; capping it
// keeps the arithmetic on exponents from overflowing.
constexpr std::int64_t exponentCap = 1000000000000000;

constexpr std::int64_t int32Span = std::int64_t{1} << 31;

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

// Takes an optional sign at `at`; true when it is a minus.
bool takeSign(std::string_view text, std::size_t& at) {
    if (isAt(text, at, '+') || isAt(text, at, '-')) {
        return text[at++] == '-';
    }
    return false;
}

// Appends the digits from `at` on to `digits` and returns how many there were.
std::size_t takeDigits(std::string_view text, std::size_t& at, std::string& digits) {
    const std::size_t start = at;
    while (isDigitAt(text, at)) {
        digits.push_back(text[at++]);
    }
    return at - start;
}

// Reads the digits from `at` on, keeping the value from growing past `cap`.
std::int64_t takeCappedNumber(std::string_view text, std::size_t& at, std::int64_t cap) {
    std::int64_t value = 0;
    for (; isDigitAt(text, at); ++at) {
        value = std::min(value * 10 + (text[at] - '0'), cap);
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> readInt32Field(std::string_view text) {
    std::size_t at = skipWhiteSpace(text);
    const bool negative = takeSign(text, at);
    if (!isDigitAt(text, at)) {
        return std::nullopt;
    }
    const std::int64_t magnitude = takeCappedNumber(text, at, int32Span + 1);
    if (magnitude > (negative ? int32Span : int32Span - 1)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<double> readFieldDouble(std::string_view text) {
    std::size_t at = skipWhiteSpace(text);
    const bool negative = takeSign(text, at);
    std::string digits;
    const std::size_t integerDigits = takeDigits(text, at, digits);
    std::size_t fractionDigits = 0;
    if (isAt(text, at, '.')) {
        ++at;
        fractionDigits = takeDigits(text, at, digits);
    }
    if (integerDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    std::int64_t exponent = 0;
    if (isAt(text, at, 'e') || isAt(text, at, 'E')) {
        ++at;
        const bool negativeExponent = takeSign(text, at);
        if (!isDigitAt(text, at)) {
            return std::nullopt;
        }
        exponent = takeCappedNumber(text, at, exponentCap);
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    const std::optional<double> magnitude =
        decimalToDouble(digits, exponent - static_cast<std::int64_t>(fractionDigits));
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

std::optional<float> readFloatField(std::string_view text) {
    const std::optional<double> value = readFieldDouble(text);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::string writeInt32Field(std::int32_t value) {
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        magnitude = 0u - magnitude;
    }
    std::string reversed;
    do {
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        reversed.push_back('-');
    }
    return {reversed.rbegin(), reversed.rend()};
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
    std::string text = millionthsOf(value);
    // A value that rounds to zero shows as a plain zero, as a user expects and reads it back.
    const bool showsMinus = std::signbit(value) && text != "0";
    if (text.size() < 7) {
        text.insert(0, 7 - text.size(), '0');
    }
    text.insert(text.size() - 6, 1, '.');
    return showsMinus ? "-" + text : text;
}

}  // namespace saver
