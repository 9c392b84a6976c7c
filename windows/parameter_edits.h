#pragma once

#include <windows.h>

namespace saver {

// Shows every parameter of currentParameters in its edit, in the standard number form.
void fillParameterEdits(HWND dialog);

// Reads the edit `id` back into its field when its text holds a number, then shows the
// parameters again, so the edit always ends up showing the field's value.
void commitParameterEdit(HWND dialog, int id);

}  // namespace saver
