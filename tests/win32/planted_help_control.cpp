#include <windows.h>

// A stand-in for the HTML Help control, built into the tests' own folder under the control's
// file name. A program that loads the control by its bare name would find this one first.
extern "C" __declspec(dllexport) HWND WINAPI HtmlHelpA(HWND, LPCSTR, UINT, DWORD_PTR) {
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x5EED));
}
