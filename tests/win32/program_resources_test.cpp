/*
 * Reads back the icon, manifest and version resources and compares them with what the screensaver
 * should carry. The icon and the version come from the running test program, while the manifest is
 * read from the built screensaver, found by a path relative to the tests. The helpers do the
 * decoding: iconPixel turns an icon into plain pixels, windowsSetting picks one element out of the
 * manifest text, and versionValue looks up one string of the version block.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "res/version.h"

namespace saver {
namespace {

// The program's own resources beside the dialogs: its icon, its manifest and its version.

// The colour of one pixel of an icon drawn at its own size, rows counted from the top.
COLORREF iconPixel(HICON icon, int size, int x, int y) {
    ICONINFO info{};
    // GetIconInfo creates new copies of both bitmaps, which the caller must delete; the icon
    // itself stays with the test.
    GetIconInfo(icon, &info);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = size;
    // A negative height asks for rows from the top down, so that y * size + x finds the pixel
    // without turning the image over.
    format.bmiHeader.biHeight = -size;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    // At 32 bits a pixel, rows need no padding, and one DWORD holds exactly one pixel.
    std::vector<DWORD> pixels(static_cast<std::size_t>(size) * size);
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // The top byte, which can hold alpha, is cut off so that the result compares with a 24-bit
    // colour.
    return pixels[static_cast<std::size_t>(y) * size + x] & 0xFFFFFF;
}

TEST(Resources, IconShowsAGreyDiscWithItsTailOnBlackAtEachSize) {
    for (const int size : {16, 32, 48}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const auto icon =
            static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102),
                                          IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        // The bitmap's measurements are copied out here, so both bitmaps can be deleted before the
        // checks, which may leave the test early.
        GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        // The disc's centre, the tail's far end, and the two corners away from the drawing.
        const int disc = size * 62 / 100;
        // The points scale with the icon, rounded down: at size 32 the disc's centre is column 19,
        // row 12, and the tail's end is column 4, row 27.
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
    // The + 1 keeps the last backslash, so the relative path to the screensaver takes the place of
    // the file name alone.
    program = program.substr(0, program.find_last_of('\\') + 1) + SAVER_PROGRAM_FROM_TESTS;
    // LoadLibraryExA expects backslashes in a path, so any forward slashes are turned round.
    std::replace(program.begin(), program.end(), '/', '\\');
    // Mapped as a data file, the program gives access to its resources without any of its code
    // being run.
    const HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        ADD_FAILURE() << "cannot open " << program;
        return "";
    }
    std::string manifest;
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(1), RT_MANIFEST);
    // A missing resource leaves the string empty, which the calling test reports.
    if (resource != nullptr) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
        // The text has no NUL to end it, so the length comes from the resource. It is copied
        // because FreeLibrary unmaps the bytes.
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
    // When the opening tag is missing, the search starts at npos and finds nothing, so the loop
    // does not run and the result is empty.
    for (std::size_t at = manifest.find("<" + name, settings); at < settingsEnd;
         at = manifest.find("<" + name, at + 1)) {
        const char after = manifest[at + 1 + name.size()];
        // The name must end here: a search for dpiAware also stops at "<dpiAwareness", where the
        // next character is 'n', and has to go on.
        if (after != ' ' && after != '>') {
            continue;
        }
        const std::size_t tagEnd = manifest.find('>', at);
        const std::string tag = manifest.substr(at, tagEnd - at);
        const std::size_t xmlns = tag.find("xmlns=\"");
        const std::size_t textEnd = manifest.find("</" + name + ">", tagEnd);
        // The element must carry its own xmlns attribute; a namespace taken over from an outer
        // element counts as not found.
        if (xmlns == std::string::npos || textEnd == std::string::npos) {
            return std::nullopt;
        }
        // Seven characters, xmlns=" with its opening quote, lie before the value.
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
        // The text is compared exactly as written, so even a space added inside the element would
        // fail the test.
        const std::optional<Declaration> found = windowsSetting(manifest, c.element);
        ASSERT_TRUE(found.has_value()) << c.label << ": no " << c.element << " element";
        EXPECT_EQ(found->xmlns, c.xmlns) << c.label;
        EXPECT_EQ(found->text, c.text) << c.label;
    }
}

std::string versionValue(const std::vector<char>& info, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    // The block is named by language and code page in hexadecimal: 0409 is US English and 04b0 is
    // 1200, Unicode.
    const std::string path = std::string("\\StringFileInfo\\040904b0\\") + name;
    // On success the pointer leads into info itself, so the value is returned as a copy that can
    // outlive the buffer.
    if (!VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
        return "(missing)";
    }
    return std::string(value);
}

TEST(Resources, VersionNamesTheScreensaverAndTheProjectVersion) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The size is 0 when the program has no version resource, so the check for an empty buffer
    // catches that before anything is read.
    std::vector<char> info(GetFileVersionInfoSizeA(path, nullptr));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, static_cast<DWORD>(info.size()), info.data()));
    EXPECT_EQ(versionValue(info, "FileDescription"), "Flock screensaver");
    EXPECT_EQ(versionValue(info, "OriginalFilename"), "flock.scr");
    EXPECT_EQ(versionValue(info, "FileVersion"), SAVER_VERSION_TEXT);
}

}  // namespace
}  // namespace saver
