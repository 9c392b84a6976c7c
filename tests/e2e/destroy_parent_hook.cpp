// A hook library for vanishing_host: hooked into the screensaver's thread, it has the host
// destroy the preview area as the screensaver's window is being made there, and that creation
// fails. The area belongs to the host's thread, so only the host can destroy it; the message
// waits until it has.
#include <windows.h>

#include <cstring>

extern "C" __declspec(dllexport) LRESULT CALLBACK
    destroyParentHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* creation = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        char windowClass[32] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), windowClass, sizeof(windowClass));
        if (creation->hwndParent != nullptr && std::strcmp(windowClass, "screensaverwindow") == 0) {
            SendMessageW(creation->hwndParent, WM_CLOSE, 0, 0);
            // The creation then fails, as the system fails a window whose parent went while it
            // was being made; Wine goes on with it, which the host's other modes cover.
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
