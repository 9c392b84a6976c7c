// Arbitrary text into the field readers, and every float a field can hold written and read back:
// what the dialog shows must read back as the value shown.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/number_text.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkReaders(const std::string& text) {
    if (const auto value = saver::readInt32Field(text)) {
        require(saver::readInt32Field(saver::writeInt32Field(*value)) == value);
    }
    if (const auto value = saver::readFloatField(text)) {
        const std::string shown = saver::writeFloatField(*value);
        if (std::isfinite(*value)) {
            require(saver::readFloatField(shown).has_value());
        }
    }
}

void checkShownFloat(float value) {
    const std::string shown = saver::writeFloatField(value);
    const auto back = saver::readFloatField(shown);
    if (!std::isfinite(value)) {
        require(!back.has_value());  // leaving such an edit keeps the field as it is
        return;
    }
    require(back.has_value());
    require(saver::writeFloatField(*back) == shown);
    const double error = std::fabs(double(*back) - double(value));
    const double ulp = std::fabs(double(std::nextafter(*back, INFINITY)) - double(*back));
    require(error <= 5e-7 + ulp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkReaders(text);
    checkReaders(text.substr(0, saver::fieldTextBufferSize - 1));
    if (size >= sizeof(float)) {
        float value;
        std::memcpy(&value, data, sizeof value);
        checkShownFloat(value);
    }
    return 0;
}
