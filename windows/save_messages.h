#pragma once

#include <windows.h>

#include <system_error>

#include "config/parameter_set.h"

namespace saver {

// Whether the ANSI code page holds every character of the text in the name box. The file keeps
// names in that code page, and a character it lacks would be stored as '?', so that two names
// in another script would become one.
bool nameBoxFitsCodePage(HWND dialog);

// Tells the user that a set cannot be saved without a name.
void showEmptyName(HWND dialog);

// Tells the user that a name cannot be stored because of characters the code page lacks.
void showNameOutsideCodePage(HWND dialog);

// Tells the user that the set could not be saved, or not be made the current one, with the
// file's path and the system's reason.
void showSaveFailure(HWND dialog, const char (&name)[nameFieldSize], std::error_code reason);
void showChoiceFailure(HWND dialog, const char (&name)[nameFieldSize], std::error_code reason);

}  // namespace saver
