// Arbitrary bytes, 0x80 to 0xFF included, as a whole command line and as a tail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "command_line.h"

namespace {

void checkReading(const char* tail) {
    const saver::CommandLine line = saver::readCommandLine(tail);
    switch (line.action) {
        case saver::SaverAction::Preview:
            break;
        case saver::SaverAction::Configure:
        case saver::SaverAction::ConfigureOwned:
        case saver::SaverAction::Password:
        case saver::SaverAction::FullScreen:
        case saver::SaverAction::Unexpected:
            if (line.window != 0) {
                std::abort();  // only a preview carries a window
            }
            break;
        default:
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
    const char* const start = input.c_str();
    const char* const end = start + std::strlen(start);
    const char* const tail = saver::commandLineTail(start);
    if (tail < start || tail > end || (tail != end && static_cast<unsigned char>(*tail) <= ' ')) {
        std::abort();  // the tail lies within the line and begins with no blank or control byte
    }
    checkReading(start);
    checkReading(tail);
    return 0;
}
