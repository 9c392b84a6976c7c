#pragma once

#include <windows.h>

namespace saver {

// The configuration dialog, template 101. It edits currentParameters in place; only Save and a
// choice from the list of stored names change the configuration file.
INT_PTR CALLBACK configDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void initConfigDialog(HWND dialog);

// Loads the current set from the file and shows it: the name and every parameter.
void reloadParameters(HWND dialog);

// Makes the set chosen in the list the current one in the file, and shows it.
void selectStoredSet(HWND dialog);

// Copies the name being typed into currentParameters.
void takeTypedName(HWND dialog);

// Stores currentParameters under its name and makes it the current set.
void saveConfiguration(HWND dialog);

}  // namespace saver
