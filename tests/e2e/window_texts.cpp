// Prints the texts of a top-level window and of its controls, one a line, once a window with the
// given caption shows, so that the end-to-end tests can read what a message box or a dialog
// says. The items of a combo box's list follow its text, each on a line of its own after
// "item: ".
// Usage: window_texts CAPTION
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Asked of the control itself: the system keeps no text of another program's controls.
std::string textOf(HWND window) {
    char text[1000] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, &length);
    return std::string(text, std::strlen(text));
}

// In UTF-16: under Wine, the ANSI form of a list item read from another process comes back in
// UTF-16 bytes.
void printItems(HWND comboBox) {
    const LRESULT count = SendMessageW(comboBox, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(comboBox, CB_GETLBTEXTLEN, i, 0);
        if (length == CB_ERR) {
            continue;
        }
        std::wstring item(std::size_t(length) + 1, L'\0');
        SendMessageW(comboBox, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        std::printf("item: %ls\n", item.c_str());
    }
}

BOOL CALLBACK printText(HWND window, LPARAM) {
    const std::string text = textOf(window);
    if (!text.empty()) {
        std::printf("%s\n", text.c_str());
    }
    char windowClass[20] = {};
    GetClassNameA(window, windowClass, sizeof(windowClass));
    if (lstrcmpiA(windowClass, "ComboBox") == 0) {
        printItems(window);
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_texts CAPTION\n");
        return 2;
    }
    for (int tries = 0; tries < 100; ++tries) {
        const HWND window = FindWindowA(nullptr, argv[1]);
        if (window != nullptr && IsWindowVisible(window)) {
            printText(window, 0);
            EnumChildWindows(window, printText, 0);
            return 0;
        }
        Sleep(100);
    }
    std::fprintf(stderr, "window_texts: no window \"%s\"\n", argv[1]);
    return 1;
}
