#include "config/module_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <limits.h>
#include <unistd.h>
#endif

namespace saver {

ModulePathSource modulePath = platformModulePath;

#ifdef _WIN32
std::string readModulePath(std::size_t capacity) {
    std::string path(capacity, '\0');
    const DWORD length =
        GetModuleFileNameA(GetModuleHandleA(nullptr), path.data(), static_cast<DWORD>(capacity));
    if (length == 0 || length >= capacity) {
        return {};
    }
    path.resize(length);
    return path;
}

std::string platformModulePath() {
    return readModulePath(MAX_PATH);
}
#else
std::string readModulePath(std::size_t capacity) {
    std::string path(capacity, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), capacity);
    if (length <= 0 || static_cast<std::size_t>(length) >= capacity) {
        return {};
    }
    path.resize(static_cast<std::size_t>(length));
    return path;
}

std::string platformModulePath() {
    return readModulePath(PATH_MAX);
}
#endif

}  // namespace saver
