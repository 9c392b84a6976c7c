// Where the Windows saver finds its configuration file: beside its own module, named by the
// module's long UTF-16 path, so that the same file is found however the saver was started.
#include "module_path.h"

#include <windows.h>

#include "config/config_file.h"

namespace saver {

std::wstring readModulePath(std::size_t capacity) {
    std::wstring path(capacity, L'\0');
    const DWORD length =
        GetModuleFileNameW(GetModuleHandleA(nullptr), path.data(), static_cast<DWORD>(capacity));
    // A path that does not fit makes the call return the capacity itself, so with room for 260 the
    // longest accepted length is 259.
    if (length == 0 || length >= capacity) {
        return {};
    }
    path.resize(length);
    return path;
}

std::wstring longPathOf(const std::wstring& path) {
    if (path.empty()) {
        return path;
    }
    // Without a buffer the call returns the size including the NUL; the second call returns the
    // length without it, so success stays below room.
    const DWORD room = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (room == 0) {
        return path;
    }
    std::wstring longPath(room, L'\0');
    const DWORD length = GetLongPathNameW(path.c_str(), longPath.data(), room);
    if (length == 0 || length >= room) {
        return path;
    }
    longPath.resize(length);
    return longPath;
}

std::filesystem::path moduleConfigFilePath() {
    return configPathForModule(longPathOf(readModulePath(MAX_PATH)));
}

}  // namespace saver
