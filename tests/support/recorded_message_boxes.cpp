/*
 * Keeps copies of each message box's texts, so they outlive the caller's buffers.
 */
#include "recorded_message_boxes.h"

namespace saver::fixture {

std::vector<ShownMessage> shownMessages;

int WINAPI recordMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    shownMessages.push_back({owner, text, caption, type});
    return IDOK;
}

}  // namespace saver::fixture
