#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace saver {

// The exact conversions between double and decimal text that the number texts are built on, in
// every locale. They take <charconv> where the standard library has its floating-point part, and
// else (as in the WebAssembly build) the C library's correctly rounded strtod and printf, which
// read and write a '.' in the "C" locale that such a program keeps.

// The double nearest to a decimal number of the fields' grammar: digits, an optional point and
// exponent, after an optional minus. Nothing when it lies beyond the double range, or when a
// number other than zero rounds to zero.
std::optional<double> decimalToDouble(std::string_view number);

// The exact decimal form of `value` with `decimals` digits after the point, rounded to nearest,
// in scientific or in fixed notation; a minus only when the value is negative.
std::string scientificText(double value, int decimals);
std::string fixedText(double value, int decimals);

}  // namespace saver
