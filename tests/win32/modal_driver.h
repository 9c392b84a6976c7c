#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace saver::fixture {

// Runs `action` once from inside the modal loop that `open` starts, as soon as a top-level
// window of this thread with the given caption exists; `open` returns the dialog's result.
// The action must end the dialog. Gives up, ending the dialog with -1, after ten seconds.
INT_PTR whileModal(const char* caption, const std::function<void(HWND)>& action,
                   const std::function<INT_PTR()>& open);

// One step of a script played inside modal loops: its action is taken at the first poll, after
// the previous step's, at which `ready` holds. An action may start another modal loop, such as
// a saver run, in which the following steps go on.
struct ModalStep {
    std::function<bool()> ready;
    std::function<void()> action;
};

// Plays the steps from inside the modal loop that `open` starts, whose dialog has `caption`;
// the last step must end that dialog, and `open` returns its result. Gives up after ten
// seconds, ending the dialog with -1; `stepsTaken` says how far the script came.
INT_PTR playModal(const char* caption, std::vector<ModalStep> steps,
                  const std::function<INT_PTR()>& open, std::size_t* stepsTaken = nullptr);

// The visible top-level window of this thread with the given caption, or none.
HWND visibleWindow(const char* caption);

// Presses and releases a key, or clicks the left mouse button at a point of the screen, as
// the user does: the input goes through the system's input queue to the window under it or
// with the focus.
void pressKey(WORD key);
void clickAt(POINT screen);

// Types the text as a keyboard of any layout would, one UTF-16 unit a key, through the
// system's input queue to the window with the focus.
void typeText(const std::wstring& text);

// Handles every message waiting for this thread, as the dialog manager's loop would.
void pumpMessages();

}  // namespace saver::fixture
