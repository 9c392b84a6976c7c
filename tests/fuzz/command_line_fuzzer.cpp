// Arbitrary bytes, 0x80 to 0xFF included, as the command-line tail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string tail(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
    const saver::CommandLine line = saver::readCommandLine(tail.c_str());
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
    return 0;
}
