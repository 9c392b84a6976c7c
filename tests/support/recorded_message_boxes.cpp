// The stand-in message box of the Windows tests, which records what the program would show.
#include "recorded_message_boxes.h"

namespace saver::fixture {

std::vector<ShownMessage> shownMessages;

namespace {

std::string utf8(LPCWSTR text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);
    return bytes;
}

}  // namespace

int WINAPI recordMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    shownMessages.push_back({owner, utf8(text), utf8(caption), type});
    return IDOK;
}

}  // namespace saver::fixture
