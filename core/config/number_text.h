#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace saver {

// The dialog reads a field's text into a buffer of this size, so at most the first 99
// characters of an edit count; the readers themselves take a text of any length.
inline constexpr std::size_t fieldTextBufferSize = 100;

// The texts of the dialog's number fields, read and written the same way on every platform and
// in every locale. A reader yields nothing when the text holds no number of the field's type.
std::optional<std::int32_t> readInt32Field(std::string_view text);
std::optional<float> readFloatField(std::string_view text);

// The double a float field's text stands for, before it is narrowed to the field: the nearest
// one, or nothing when the text holds no number or one beyond the double range.
std::optional<double> readFieldDouble(std::string_view text);

// How much of a text the int32 or the float field's reader takes as its number, from the start
// of the text and white space before the number included; 0 when the text holds none.
std::size_t integerFieldLength(std::string_view text);
std::size_t decimalFieldLength(std::string_view text);

std::string writeInt32Field(std::int32_t value);
std::string writeFloatField(float value);  // fixed notation, six decimals

}  // namespace saver
