#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace saver {

// The texts of the dialog's number fields, read and written the same way on every platform and
// in every locale. A reader yields nothing when the text holds no number of the field's type.
std::optional<std::int32_t> readInt32Field(std::string_view text);
std::optional<float> readFloatField(std::string_view text);

std::string writeInt32Field(std::int32_t value);
std::string writeFloatField(float value);  // fixed notation, six decimals

}  // namespace saver
