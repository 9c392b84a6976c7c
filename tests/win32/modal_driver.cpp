#include "tests/win32/modal_driver.h"

namespace saver::fixture {

namespace {

constexpr UINT pollMilliseconds = 20;
constexpr DWORD giveUpMilliseconds = 10000;

struct ModalRun {
    const char* caption;
    const std::function<void(HWND)>* action;
    DWORD started;
    bool done;
};

ModalRun* run = nullptr;

BOOL CALLBACK findCaption(HWND window, LPARAM found) {
    char text[100];
    GetWindowTextA(window, text, sizeof(text));
    if (lstrcmpA(text, run->caption) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK poll(HWND, UINT, UINT_PTR timer, DWORD) {
    if (run == nullptr || run->done) {
        return;
    }
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findCaption, reinterpret_cast<LPARAM>(&window));
    if (window != nullptr && IsWindowVisible(window)) {
        run->done = true;
        KillTimer(nullptr, timer);
        (*run->action)(window);
    } else if (GetTickCount() - run->started > giveUpMilliseconds) {
        run->done = true;
        KillTimer(nullptr, timer);
        if (window != nullptr) {
            EndDialog(window, -1);
        }
    }
}

}  // namespace

INT_PTR whileModal(const char* caption, const std::function<void(HWND)>& action,
                   const std::function<INT_PTR()>& open) {
    ModalRun thisRun{caption, &action, GetTickCount(), false};
    run = &thisRun;
    const UINT_PTR timer = SetTimer(nullptr, 0, pollMilliseconds, poll);
    const INT_PTR result = open();
    KillTimer(nullptr, timer);
    run = nullptr;
    return result;
}

void pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace saver::fixture
