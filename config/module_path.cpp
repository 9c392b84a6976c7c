/*
 * Asks the operating system where the running executable lies and turns such a path, held as a
 * string, into one the file system can open. The preprocessor picks one of two sets of the same
 * functions: the Windows set converts between UTF-16 and UTF-8, the other passes the bytes through
 * unchanged. A failed query or conversion comes out as an empty result, not as an error.
 */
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
namespace {

// Both conversions refuse what is not valid in the encoding they read, so that a damaged name
// never comes to stand for some other file.
std::string utf8Of(const std::wstring& wide) {
    // Without an output buffer the call only counts the bytes needed: a lone "é" is one wide unit
    // but gives 2.
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                            static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    // A size of 0 means empty or invalid input; both end as an empty string.
    if (size == 0 || WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                                         static_cast<int>(wide.size()), utf8.data(), size, nullptr,
                                         nullptr) != size) {
        return {};
    }
    return utf8;
}

std::wstring wideOf(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    if (size == 0 ||
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                            static_cast<int>(utf8.size()), wide.data(), size) != size) {
        return {};
    }
    return wide;
}

}  // namespace

// In UTF-16: the ANSI form turns every character outside the ANSI code page into '?'.
std::string readModulePath(std::size_t capacity) {
    std::wstring path(capacity, L'\0');
    const DWORD length =
        GetModuleFileNameW(GetModuleHandleA(nullptr), path.data(), static_cast<DWORD>(capacity));
    // The length excludes the terminating zero, so with a capacity of 260 a path of 259 units
    // passes and a cut one, reported as 260, is refused.
    if (length == 0 || length >= capacity) {
        return {};
    }
    path.resize(length);
    return utf8Of(path);
}

std::filesystem::path fileSystemPath(const std::string& path) {
    return std::filesystem::path(wideOf(path));
}

std::string platformModulePath() {
    return readModulePath(MAX_PATH);
}
#else
std::string readModulePath(std::size_t capacity) {
    std::string path(capacity, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), capacity);
    // readlink returns -1 on failure and cuts silently: at capacity 10, paths of 10 and of 15
    // bytes both give 10.
    if (length <= 0 || static_cast<std::size_t>(length) >= capacity) {
        return {};
    }
    path.resize(static_cast<std::size_t>(length));
    return path;
}

std::string platformModulePath() {
    return readModulePath(PATH_MAX);
}

std::filesystem::path fileSystemPath(const std::string& path) {
    return std::filesystem::path(path);
}
#endif

}  // namespace saver
