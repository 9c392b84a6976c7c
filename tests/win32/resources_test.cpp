#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialog_template.h"
#include "res/resource_ids.h"
#include "res/version.h"

namespace saver {
namespace {

using fixture::DialogTemplate;
using fixture::readDialogTemplate;
using fixture::TemplateItem;

constexpr DWORD child = WS_CHILD | WS_VISIBLE;
constexpr DWORD label = child | SS_LEFT | SS_CENTERIMAGE | WS_GROUP;
constexpr DWORD floatEdit = child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD integerEdit = floatEdit | ES_NUMBER;
constexpr DWORD button = child | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD defaultButton = child | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

void expectItems(const DialogTemplate& dialog, const std::vector<TemplateItem>& expected) {
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TemplateItem& want = expected[i];
        const TemplateItem& got = dialog.items[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + want.text + "\" id " +
                     std::to_string(want.id));
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.cx, want.cx);
        EXPECT_EQ(got.cy, want.cy);
        EXPECT_EQ(got.style, want.style) << std::hex << got.style << " against " << want.style;
        EXPECT_EQ(got.exStyle, want.exStyle);
    }
}

TEST(Resources, ConfigurationDialogIsTheExtendedTemplateWithItsControlsInTabOrder) {
    const DialogTemplate dialog = readDialogTemplate(IDD_CONFIGURE);
    EXPECT_TRUE(dialog.extended);
    EXPECT_EQ(dialog.style, dialogStyle);
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(dialog.caption, "Cofigure screensaver");
    EXPECT_EQ(dialog.font, "MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(std::vector<int>({dialog.x, dialog.y, dialog.cx, dialog.cy}),
              std::vector<int>({0, 0, 202, 106}));
    const DWORD combo = child | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
    expectItems(dialog, {
                            {-1, "Static", "Configuration:", 0, 0, 45, 12, label, WS_EX_RIGHT},
                            {IDC_NAME, "ComboBox", "", 45, 0, 60, 60, combo, 0},
                            {-1, "Static", "Visibility range:", 15, 15, 50, 12, label, WS_EX_RIGHT},
                            {IDC_VISIBILITY_RANGE, "Edit", "", 65, 15, 40, 12, floatEdit, 0},
                            {-1, "Static", "Total number:", 15, 30, 50, 12, label, WS_EX_RIGHT},
                            {IDC_TOTAL_NUMBER, "Edit", "", 65, 30, 40, 12, integerEdit, 0},
                            {-1, "Static", "Panic number:", 15, 45, 50, 12, label, WS_EX_RIGHT},
                            {IDC_PANIC_NUMBER, "Edit", "", 65, 45, 40, 12, integerEdit, 0},
                            {-1, "Static", "Crowd number:", 15, 60, 50, 12, label, WS_EX_RIGHT},
                            {IDC_CROWD_NUMBER, "Edit", "", 65, 60, 40, 12, integerEdit, 0},
                            {-1, "Static", "Considered number:", 0, 75, 65, 12, label, WS_EX_RIGHT},
                            {IDC_CONSIDERED_NUMBER, "Edit", "", 65, 75, 40, 12, integerEdit, 0},
                            {-1, "Static", "Rotation speed:", 105, 0, 55, 12, label, WS_EX_RIGHT},
                            {IDC_ROTATION_SPEED, "Edit", "", 160, 0, 40, 12, floatEdit, 0},
                            {-1, "Static", "Normal speed:", 115, 15, 45, 12, label, WS_EX_RIGHT},
                            {IDC_NORMAL_SPEED, "Edit", "", 160, 15, 40, 12, floatEdit, 0},
                            {-1, "Static", "Panic speed:", 110, 30, 50, 12, label, WS_EX_RIGHT},
                            {IDC_PANIC_SPEED, "Edit", "", 160, 30, 40, 12, floatEdit, 0},
                            {-1, "Static", "Crowd speed:", 115, 45, 44, 12, label, WS_EX_RIGHT},
                            {IDC_CROWD_SPEED, "Edit", "", 160, 45, 40, 12, floatEdit, 0},
                            {-1, "Static", "Acceleration:", 115, 60, 45, 12, label, WS_EX_RIGHT},
                            {IDC_ACCELERATION, "Edit", "", 160, 60, 40, 12, floatEdit, 0},
                            {-1, "Static", "Deceleration:", 115, 75, 45, 12, label, WS_EX_RIGHT},
                            {IDC_DECELERATION, "Edit", "", 160, 75, 40, 12, floatEdit, 0},
                            {IDC_PREVIEW, "Button", "Preview", 0, 90, 30, 15, button, 0},
                            {IDC_ABOUT, "Button", "About", 35, 90, 30, 15, button, 0},
                            {IDC_SAVE, "Button", "Save configuration", 105, 90, 65, 15, button, 0},
                            {IDOK, "Button", "OK", 175, 90, 25, 15, defaultButton, 0},
                        });
}

TEST(Resources, AboutBoxIsThePlainTemplateWithButtonThenText) {
    const DialogTemplate dialog = readDialogTemplate(IDD_ABOUT);
    EXPECT_FALSE(dialog.extended);
    EXPECT_EQ(dialog.style, dialogStyle);
    EXPECT_EQ(dialog.caption, "About screensaver");
    EXPECT_EQ(dialog.font, "MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(std::vector<int>({dialog.x, dialog.y, dialog.cx, dialog.cy}),
              std::vector<int>({0, 0, 186, 95}));
    const DWORD text = child | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    expectItems(dialog, {
                            {IDOK, "Button", "OK", 135, 80, 50, 15, defaultButton, 0},
                            {IDC_ABOUT_TEXT, "Edit", "", 0, 0, 185, 80, text, 0},
                        });
}

// Collects the strings of one block of the string table, read from the resource itself.
BOOL CALLBACK collectStringBlock(HMODULE module, LPCSTR, LPSTR name, LONG_PTR strings) {
    const int block = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
    const HRSRC resource = FindResourceA(module, name, MAKEINTRESOURCEA(6));
    auto at = static_cast<const WORD*>(LockResource(LoadResource(module, resource)));
    for (int i = 0; i < 16; ++i) {
        const WORD length = *at++;
        if (length > 0) {
            std::string text;
            for (WORD c = 0; c < length; ++c) {
                text += static_cast<char>(at[c]);
            }
            (*reinterpret_cast<std::map<int, std::string>*>(strings))[(block - 1) * 16 + i] = text;
        }
        at += length;
    }
    return TRUE;
}

std::map<int, std::string> allStrings() {
    std::map<int, std::string> strings;
    EnumResourceNamesA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(6), collectStringBlock,
                       reinterpret_cast<LONG_PTR>(&strings));
    return strings;
}

TEST(Resources, StringTableHoldsExactlyTheHelpTexts) {
    const std::map<int, std::string> expected = {
        {IDOK, "Exit Configure screensaver (Without saving!)."},
        {IDC_NAME,
         "Here you can type a name before saving configuration. Or you can select one of the "
         "already defined configurations."},
        {IDC_SAVE, "Save current configuration"},
        {IDC_VISIBILITY_RANGE,
         "This value defines how far that creatures can see. (Horizontal screen resolution has "
         "been assumed to be one)"},
        {IDC_PANIC_NUMBER,
         "When the creature see less then that number of other creatures, it start's panicing."},
        {IDC_CROWD_NUMBER,
         "When the creature see more than that number of other creatures it feels itself in "
         "crowd. "},
        {IDC_CONSIDERED_NUMBER,
         "When the creature is in panic, it considers the position of that number of the most "
         "close creatures."},
        {IDC_TOTAL_NUMBER, "That is the total amount of creatures."},
        {IDC_ROTATION_SPEED, "That is a maximum rotation speed in Pi's per millisecond"},
        {IDC_NORMAL_SPEED,
         "That is the speed in (horiz. screen resolutions) per millisecond that the creature "
         "uses when it feels itself ok."},
        {IDC_PANIC_SPEED,
         "That is the speed in (horiz. screen resolutions) per millisecond that the creature "
         "uses when it is in panic."},
        {IDC_CROWD_SPEED,
         "That is the speed in (horiz. screen resolutions) per millisecond the creauture uses "
         "when it feels itself in crowd."},
        {IDC_ACCELERATION,
         "That is the maximum acceleration of the creature in (horiz. screen resolutions) per "
         "millisecond doubly."},
        {IDC_DECELERATION,
         "That is the maximum deceleration of the creature in (horiz. screen resolutions) per "
         "millisecond doubly."},
        {IDC_PREVIEW, "Run screensaver fullscreen"},
        {IDC_ABOUT, "View About information"},
    };
    const std::map<int, std::string> strings = allStrings();
    for (const auto& [id, text] : expected) {
        const auto found = strings.find(id);
        if (found == strings.end()) {
            ADD_FAILURE() << "string " << id << " is missing";
        } else {
            EXPECT_EQ(found->second, text) << "string " << id;
        }
    }
    for (const auto& [id, text] : strings) {
        EXPECT_TRUE(expected.count(id) == 1) << "unexpected string " << id << ": " << text;
    }
}

// The colour of one pixel of an icon drawn at its own size, rows counted from the top.
COLORREF iconPixel(HICON icon, int size, int x, int y) {
    ICONINFO info{};
    GetIconInfo(icon, &info);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<std::size_t>(size) * size);
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels[static_cast<std::size_t>(y) * size + x] & 0xFFFFFF;
}

TEST(Resources, IconShowsAGreyDiscWithItsTailOnBlackAtEachSize) {
    for (const int size : {16, 32, 48}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const auto icon =
            static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_SAVER),
                                          IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        // The disc's centre, the tail's far end, and the two corners away from the drawing.
        const int disc = size * 62 / 100;
        const int discRow = size * 38 / 100;
        EXPECT_EQ(iconPixel(icon, size, disc, discRow), 0x7F7F7Fu);
        EXPECT_EQ(iconPixel(icon, size, 0, 0), 0u);
        EXPECT_EQ(iconPixel(icon, size, size - 1, size - 1), 0u);
        EXPECT_GT(GetRValue(iconPixel(icon, size, size * 15 / 100, size * 85 / 100)), 0xB0);
        DestroyIcon(icon);
    }
}

// The manifest that the loader applies to the built screensaver: resource 1 of type
// RT_MANIFEST in flock.scr, read from the file. Wine takes every process as DPI aware, so the
// declaration itself is what can be checked.
std::string programManifest() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string program(path, length);
    program = program.substr(0, program.find_last_of('\\') + 1) + SAVER_PROGRAM_FROM_TESTS;
    std::replace(program.begin(), program.end(), '/', '\\');
    const HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        ADD_FAILURE() << "cannot open " << program;
        return "";
    }
    std::string manifest;
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(1), RT_MANIFEST);
    if (resource != nullptr) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
        manifest.assign(bytes, SizeofResource(module, resource));
    }
    FreeLibrary(module);
    return manifest;
}

struct Declaration {
    std::string xmlns;
    std::string text;
};

// The namespace and text of the first element of that name inside the windows settings.
std::optional<Declaration> windowsSetting(const std::string& manifest, const std::string& name) {
    const std::size_t settings = manifest.find("<windowsSettings>");
    const std::size_t settingsEnd = manifest.find("</windowsSettings>");
    for (std::size_t at = manifest.find("<" + name, settings); at < settingsEnd;
         at = manifest.find("<" + name, at + 1)) {
        const char after = manifest[at + 1 + name.size()];
        if (after != ' ' && after != '>') {
            continue;
        }
        const std::size_t tagEnd = manifest.find('>', at);
        const std::string tag = manifest.substr(at, tagEnd - at);
        const std::size_t xmlns = tag.find("xmlns=\"");
        const std::size_t textEnd = manifest.find("</" + name + ">", tagEnd);
        if (xmlns == std::string::npos || textEnd == std::string::npos) {
            return std::nullopt;
        }
        const std::size_t xmlnsStart = xmlns + 7;
        return Declaration{tag.substr(xmlnsStart, tag.find('"', xmlnsStart) - xmlnsStart),
                           manifest.substr(tagEnd + 1, textEnd - tagEnd - 1)};
    }
    return std::nullopt;
}

TEST(Resources, TheProgramsManifestDeclaresItDpiAware) {
    const std::string manifest = programManifest();
    ASSERT_FALSE(manifest.empty()) << "flock.scr has no manifest resource 1";
    struct Case {
        const char* label;
        const char* element;
        const char* xmlns;
        const char* text;
    };
    const Case cases[] = {
        {"aware of the system DPI, as every system reads it", "dpiAware",
         "http://schemas.microsoft.com/SMI/2005/WindowsSettings", "true"},
        {"aware of each monitor's DPI, where the system knows it", "dpiAwareness",
         "http://schemas.microsoft.com/SMI/2016/WindowsSettings", "PerMonitorV2, system"},
    };
    for (const Case& c : cases) {
        const std::optional<Declaration> found = windowsSetting(manifest, c.element);
        ASSERT_TRUE(found.has_value()) << c.label << ": no " << c.element << " element";
        EXPECT_EQ(found->xmlns, c.xmlns) << c.label;
        EXPECT_EQ(found->text, c.text) << c.label;
    }
}

std::string versionValue(const std::vector<char>& info, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string path = std::string("\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
        return "(missing)";
    }
    return std::string(value);
}

TEST(Resources, VersionNamesTheScreensaverAndTheProjectVersion) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::vector<char> info(GetFileVersionInfoSizeA(path, nullptr));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, static_cast<DWORD>(info.size()), info.data()));
    EXPECT_EQ(versionValue(info, "FileDescription"), "Flock screensaver");
    EXPECT_EQ(versionValue(info, "OriginalFilename"), "flock.scr");
    EXPECT_EQ(versionValue(info, "FileVersion"), SAVER_VERSION_TEXT);
}

}  // namespace
}  // namespace saver
