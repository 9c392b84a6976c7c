#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace saver::fixture {

// A dialog template as the module stores it, read back from its resource so that tests can
// compare it with the dialog that was asked for.
struct TemplateItem {
    int id;
    std::string kind;  // the window class, ordinals written as their class names
    std::string text;
    int x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
};

struct DialogTemplate {
    bool extended;
    DWORD style;
    DWORD exStyle;
    int x, y, cx, cy;
    std::string caption;
    int pointSize;
    std::string font;
    std::vector<TemplateItem> items;
};

// Reads template `id` of the running module; fails the calling test when it is missing.
DialogTemplate readDialogTemplate(int id);

}  // namespace saver::fixture
