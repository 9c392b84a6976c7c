#pragma once

#include <windows.h>

#include <functional>

namespace saver::fixture {

// Runs `action` once from inside the modal loop that `open` starts, as soon as a top-level
// window of this thread with the given caption exists; `open` returns the dialog's result.
// The action must end the dialog. Gives up, ending the dialog with -1, after ten seconds.
INT_PTR whileModal(const char* caption, const std::function<void(HWND)>& action,
                   const std::function<INT_PTR()>& open);

// Handles every message waiting for this thread, as the dialog manager's loop would.
void pumpMessages();

}  // namespace saver::fixture
