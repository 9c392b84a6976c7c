#include "module_path.h"

#include <windows.h>

#include "config/config_file.h"

namespace saver {

std::wstring readModulePath(std::size_t capacity) {
    std::wstring path(capacity, L'\0');
    const DWORD length =
        GetModuleFileNameW(GetModuleHandleA(nullptr), path.data(), static_cast<DWORD>(capacity));
    if (length == 0 || length >= capacity) {
        return {};
    }
    path.resize(length);
    return path;
}

std::filesystem::path moduleConfigFilePath() {
    return configPathForModule(readModulePath(MAX_PATH));
}

}  // namespace saver
