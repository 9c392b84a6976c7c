/*
 * Drives modal dialogs from within, and sends keyboard and mouse input as a user would. While a
 * dialog's loop blocks the caller of playModal, a thread timer calls poll, which takes the next
 * step of the script once it is ready. The state lies in a ModalScript on playModal's stack,
 * reached through one global pointer, so only one script can play at a time. whileModal is a
 * script of one step, which waits for the window and then acts on it.
 */
#include "modal_driver.h"

#include <utility>

namespace saver::fixture {

namespace {

constexpr UINT pollMilliseconds = 20;
constexpr DWORD giveUpMilliseconds = 10000;

struct ModalScript {
    const char* caption;
    std::vector<ModalStep> steps;
    // Both the index of the step to take next and the number of steps taken so far.
    std::size_t next;
    DWORD started;
    bool gaveUp;
};

// A timer callback gets no pointer of the caller's, so poll finds its script here. Null means that
// none is playing.
ModalScript* script = nullptr;

BOOL CALLBACK findCaption(HWND window, LPARAM found) {
    auto* wanted = reinterpret_cast<std::pair<const char*, HWND>*>(found);
    // Holds 99 characters and the NUL; a longer title is cut and so cannot match its full caption.
    char text[100];
    GetWindowTextA(window, text, sizeof(text));
    if (lstrcmpA(text, wanted->first) == 0) {
        wanted->second = window;
        return FALSE;
    }
    return TRUE;
}

// Steps are counted as taken before their action runs, so that a poll from a loop that the
// action starts goes on with the next step. A dialog still open ten seconds after the start,
// whether its script stands still or has run out without ending it, is ended.
void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD) {
    if (script == nullptr || script->gaveUp) {
        return;
    }
    // The time limit is looked at only when no step is ready, so a step that becomes ready late is
    // still taken.
    if (script->next < script->steps.size() && script->steps[script->next].ready()) {
        ++script->next;
        script->steps[script->next - 1].action();
    } else if (GetTickCount() - script->started > giveUpMilliseconds) {
        // Set before the dialog is ended, so that later polls neither end it again nor take
        // further steps.
        script->gaveUp = true;
        const HWND dialog = visibleWindow(script->caption);
        if (dialog != nullptr) {
            EndDialog(dialog, -1);
        }
    }
}

INPUT mouseInput(DWORD flags, POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute mouse positions span the primary screen in 65536 parts, whatever its resolution: x
    // = 960 on a screen 1920 wide becomes 32768.
    input.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

}  // namespace

INT_PTR playModal(const char* caption, std::vector<ModalStep> steps,
                  const std::function<INT_PTR()>& open, std::size_t* stepsTaken) {
    ModalScript thisScript{caption, std::move(steps), 0, GetTickCount(), false};
    script = &thisScript;
    // Without a window the timer belongs to the thread, and any message loop that dispatches its
    // messages calls poll, including the dialog's own.
    const UINT_PTR timer = SetTimer(nullptr, 0, pollMilliseconds, poll);
    const INT_PTR result = open();
    // The timer is stopped and the pointer cleared before thisScript goes out of scope, so poll
    // cannot reach a dead script.
    KillTimer(nullptr, timer);
    script = nullptr;
    if (stepsTaken != nullptr) {
        *stepsTaken = thisScript.next;
    }
    return result;
}

INT_PTR whileModal(const char* caption, const std::function<void(HWND)>& action,
                   const std::function<INT_PTR()>& open) {
    // The ready check stores the window here and the action reads it. Capturing by reference works
    // because playModal returns only after the modal loop has ended.
    HWND window = nullptr;
    return playModal(
        caption,
        {{[&] { return (window = visibleWindow(caption)) != nullptr; }, [&] { action(window); }}},
        open);
}

HWND visibleWindow(const char* caption) {
    std::pair<const char*, HWND> wanted{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), findCaption, reinterpret_cast<LPARAM>(&wanted));
    return wanted.second != nullptr && IsWindowVisible(wanted.second) ? wanted.second : nullptr;
}

void pressKey(WORD key) {
    // Press and release go in one SendInput call, so no other input can come between them.
    INPUT keys[2]{};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = key;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

void typeText(const std::wstring& text) {
    for (const wchar_t unit : text) {
        INPUT keys[2]{};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the scan code carries the character and the virtual key stays 0.
        // A character outside the basic plane is sent as its two surrogates, one after the other.
        keys[0].ki.wScan = keys[1].ki.wScan = unit;
        keys[0].ki.dwFlags = KEYEVENTF_UNICODE;
        keys[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    }
}

void clickAt(POINT screen) {
    // The move comes first, so that the button goes down with the pointer already at the point.
    INPUT clicks[3] = {mouseInput(MOUSEEVENTF_MOVE, screen),
                       mouseInput(MOUSEEVENTF_LEFTDOWN, screen),
                       mouseInput(MOUSEEVENTF_LEFTUP, screen)};
    SendInput(3, clicks, sizeof(INPUT));
}

void pumpMessages() {
    MSG message;
    // PeekMessageA does not wait, so the loop ends as soon as the queue is empty.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace saver::fixture
