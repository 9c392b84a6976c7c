#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace saver {

// The double nearest to `digits` × 10^`exponent`, ties to even, computed exactly. `digits` holds
// decimal digits only and may be empty or have any length. Yields nothing on a range error:
// overflow, a value that rounds beyond the largest double; or underflow, a value whose rounded
// result is below the smallest normal double (zero or subnormal) and differs from it.
std::optional<double> decimalToDouble(std::string_view digits, std::int64_t exponent);

// The decimal digits of the integer nearest to |value| × 10^6, ties to even, for a finite value;
// "0" when that integer is zero.
std::string millionthsOf(float value);

}  // namespace saver
