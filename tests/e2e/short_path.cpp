// Prints the short 8.3 form of a path, as the system would give it to a program that asks, so
// that the end-to-end tests can start a program by that name.
// Usage: short_path PATH
#include <windows.h>

#include <shellapi.h>  // after windows.h, whose types it uses

#include <cstdio>
#include <string>

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fprintf(stderr, "usage: short_path PATH\n");
        return 2;
    }
    const DWORD room = GetShortPathNameW(arguments[1], nullptr, 0);
    std::wstring shortPath(room, L'\0');
    const DWORD length = GetShortPathNameW(arguments[1], shortPath.data(), room);
    if (room == 0 || length == 0 || length >= room) {
        std::fprintf(stderr, "short_path: the system gives no short name\n");
        return 1;
    }
    shortPath.resize(length);
    std::printf("%ls\n", shortPath.c_str());
    return 0;
}
