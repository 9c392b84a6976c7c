/*
 * Compares the dialog templates and the string table linked into the test executable with tables
 * written out here, without opening a window. Each dialog test reads one template by number,
 * checks its header, then hands its controls to a shared helper that walks both lists in step. The
 * string test enumerates the string blocks of the running module into a map from id to text and
 * compares that map with the expected one in both directions. A change to a resource therefore
 * needs the same change in the table here.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_template.h"

namespace saver {
namespace {

using fixture::DialogTemplate;
using fixture::readDialogTemplate;
using fixture::TemplateItem;

// The dialogs and help texts exactly as the configuration dialog and the About box are to show
// them; every control of a template is a visible child.
constexpr DWORD child = WS_CHILD | WS_VISIBLE;
// SS_LEFT is zero and sets no bit; the labels of the configuration dialog are aligned right by
// WS_EX_RIGHT, which their rows give as extended style.
constexpr DWORD label = child | SS_LEFT | SS_CENTERIMAGE | WS_GROUP;
constexpr DWORD floatEdit = child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// ES_NUMBER lets only digits be typed, so neither a sign nor a decimal point; the fields for
// speeds and distances use floatEdit for that reason.
constexpr DWORD integerEdit = floatEdit | ES_NUMBER;
constexpr DWORD button = child | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD defaultButton = child | BS_DEFPUSHBUTTON | WS_TABSTOP;
// DS_SETFONT says that the template carries a point size and a typeface, which both dialog tests
// go on to check.
constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Compares by position, so two controls that changed places fail even if each is otherwise right.
// The size check comes first and is fatal because the loop indexes both lists with one counter; it
// leaves only this helper, and the calling test goes on.
void expectItems(const DialogTemplate& dialog, const std::vector<TemplateItem>& expected) {
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TemplateItem& want = expected[i];
        const TemplateItem& got = dialog.items[i];
        // Names the control in every failure of this pass, since the checks below would otherwise
        // show only two values.
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + want.text + "\" id " +
                     std::to_string(want.id));
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.cx, want.cx);
        EXPECT_EQ(got.cy, want.cy);
        // The added text shows both styles in hexadecimal, where a single differing flag is easier
        // to find than in decimal.
        EXPECT_EQ(got.style, want.style) << std::hex << got.style << " against " << want.style;
        EXPECT_EQ(got.exStyle, want.exStyle);
    }
}

// The header is checked before the controls, and nearly all of these checks are non-fatal, so one
// run reports every difference. Positions and sizes are in dialog units, not pixels.
TEST(Resources, ConfigurationDialogIsTheExtendedTemplateWithItsControlsInTabOrder) {
    const DialogTemplate dialog = readDialogTemplate(101);
    EXPECT_TRUE(dialog.extended);
    EXPECT_EQ(dialog.style, dialogStyle);
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(dialog.caption, "Cofigure screensaver") << "the caption as the system spells it";
    EXPECT_EQ(dialog.font, "MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
    // One comparison of four numbers prints the whole rectangle when any of them differs.
    EXPECT_EQ(std::vector<int>({dialog.x, dialog.y, dialog.cx, dialog.cy}),
              std::vector<int>({0, 0, 202, 106}));
    // CBS_DROPDOWN keeps the text field editable, so a new name can be typed as well as an old one
    // picked. The height of 60 in its row covers the opened list, not just the closed field.
    const DWORD combo = child | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
    // The order of the rows is the tab order. Labels lack WS_TABSTOP, so Tab goes from 1001 to
    // 1003 and then 1007, although the ids are not in sequence. The last button ends at 175 + 25 =
    // 200 across and 90 + 15 = 105 down, just inside the dialog of 202 by 106.
    expectItems(dialog, {
                            {-1, "Static", "Configuration:", 0, 0, 45, 12, label, WS_EX_RIGHT},
                            {1001, "ComboBox", "", 45, 0, 60, 60, combo, 0},
                            {-1, "Static", "Visibility range:", 15, 15, 50, 12, label, WS_EX_RIGHT},
                            {1003, "Edit", "", 65, 15, 40, 12, floatEdit, 0},
                            {-1, "Static", "Total number:", 15, 30, 50, 12, label, WS_EX_RIGHT},
                            {1007, "Edit", "", 65, 30, 40, 12, integerEdit, 0},
                            {-1, "Static", "Panic number:", 15, 45, 50, 12, label, WS_EX_RIGHT},
                            {1004, "Edit", "", 65, 45, 40, 12, integerEdit, 0},
                            {-1, "Static", "Crowd number:", 15, 60, 50, 12, label, WS_EX_RIGHT},
                            {1005, "Edit", "", 65, 60, 40, 12, integerEdit, 0},
                            {-1, "Static", "Considered number:", 0, 75, 65, 12, label, WS_EX_RIGHT},
                            {1006, "Edit", "", 65, 75, 40, 12, integerEdit, 0},
                            {-1, "Static", "Rotation speed:", 105, 0, 55, 12, label, WS_EX_RIGHT},
                            {1008, "Edit", "", 160, 0, 40, 12, floatEdit, 0},
                            {-1, "Static", "Normal speed:", 115, 15, 45, 12, label, WS_EX_RIGHT},
                            {1009, "Edit", "", 160, 15, 40, 12, floatEdit, 0},
                            {-1, "Static", "Panic speed:", 110, 30, 50, 12, label, WS_EX_RIGHT},
                            {1010, "Edit", "", 160, 30, 40, 12, floatEdit, 0},
                            {-1, "Static", "Crowd speed:", 115, 45, 44, 12, label, WS_EX_RIGHT},
                            {1011, "Edit", "", 160, 45, 40, 12, floatEdit, 0},
                            {-1, "Static", "Acceleration:", 115, 60, 45, 12, label, WS_EX_RIGHT},
                            {1012, "Edit", "", 160, 60, 40, 12, floatEdit, 0},
                            {-1, "Static", "Deceleration:", 115, 75, 45, 12, label, WS_EX_RIGHT},
                            {1013, "Edit", "", 160, 75, 40, 12, floatEdit, 0},
                            {1014, "Button", "Preview", 0, 90, 30, 15, button, 0},
                            {1020, "Button", "About", 35, 90, 30, 15, button, 0},
                            {1002, "Button", "Save configuration", 105, 90, 65, 15, button, 0},
                            {1, "Button", "OK", 175, 90, 25, 15, defaultButton, 0},
                        });
}

// Here the template must be of the older, plain format, so a conversion to the extended one fails
// even if the box would look the same.
TEST(Resources, AboutBoxIsThePlainTemplateWithButtonThenText) {
    const DialogTemplate dialog = readDialogTemplate(104);
    EXPECT_FALSE(dialog.extended);
    EXPECT_EQ(dialog.style, dialogStyle);
    EXPECT_EQ(dialog.caption, "About screensaver");
    EXPECT_EQ(dialog.font, "MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(std::vector<int>({dialog.x, dialog.y, dialog.cx, dialog.cy}),
              std::vector<int>({0, 0, 186, 95}));
    // Read-only still allows scrolling and selecting, hence the scroll bar and tab stop. The
    // template itself gives this control no text. It takes the upper 80 units, and the button
    // fills the 15 below, which makes the height of 95.
    const DWORD text = child | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    expectItems(dialog, {
                            {1, "Button", "OK", 135, 80, 50, 15, defaultButton, 0},
                            {1019, "Edit", "", 0, 0, 185, 80, text, 0},
                        });
}

// Collects the strings of one block of the string table, read from the resource itself.
BOOL CALLBACK collectStringBlock(HMODULE module, LPCSTR, LPSTR name, LONG_PTR strings) {
    // Blocks are named by number, carried in the pointer value itself. Numbering starts at 1 with
    // 16 ids to a block: id 1001 lies in block 63 at slot 9, as (63 - 1) * 16 + 9 = 1001.
    const int block = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
    // Type 6 is RT_STRING.
    const HRSRC resource = FindResourceA(module, name, MAKEINTRESOURCEA(6));
    auto at = static_cast<const WORD*>(LockResource(LoadResource(module, resource)));
    // A block has 16 slots, used or not. Each is a length in 16-bit units followed by that many
    // characters, with no terminating zero.
    for (int i = 0; i < 16; ++i) {
        const WORD length = *at++;
        // An unused slot has length zero and gets no entry; with one, it would later count as an
        // unexpected string.
        if (length > 0) {
            std::string text;
            for (WORD c = 0; c < length; ++c) {
                // Keeps the low byte of each character, which is enough for the plain ASCII of the
                // expected texts.
                text += static_cast<char>(at[c]);
            }
            (*reinterpret_cast<std::map<int, std::string>*>(strings))[(block - 1) * 16 + i] = text;
        }
        // Steps over the characters to the next length; every later slot of the block depends on
        // this.
        at += length;
    }
    // Returning FALSE would end the enumeration after the first block.
    return TRUE;
}

// The map's address travels through the callback's LONG_PTR parameter. The enumeration finishes
// before the call returns, so a local map is enough. Without any string table the map stays empty,
// and the test reports each expected text as missing.
std::map<int, std::string> allStrings() {
    std::map<int, std::string> strings;
    EnumResourceNamesA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(6), collectStringBlock,
                       reinterpret_cast<LONG_PTR>(&strings));
    return strings;
}

// The expected ids are those of the configuration dialog's controls other than its labels, so a
// control added there with a help text needs a row here too.
TEST(Resources, StringTableHoldsExactlyTheHelpTexts) {
    const std::map<int, std::string> expected = {
        {1, "Exit Configure screensaver (Without saving!)."},
        {1001,
         "Here you can type a name before saving configuration. Or you can select one of the "
         "already defined configurations."},
        {1002, "Save current configuration"},
        {1003,
         "This value defines how far that creatures can see. (Horizontal screen resolution has "
         "been assumed to be one)"},
        {1004,
         "When the creature see less then that number of other creatures, it start's panicing."},
        {1005,
         "When the creature see more than that number of other creatures it feels itself in "
         "crowd. "},
        {1006,
         "When the creature is in panic, it considers the position of that number of the most "
         "close creatures."},
        {1007, "That is the total amount of creatures."},
        {1008, "That is a maximum rotation speed in Pi's per millisecond"},
        {1009,
         "That is the speed in (horiz. screen resolutions) per millisecond that the creature "
         "uses when it feels itself ok."},
        {1010,
         "That is the speed in (horiz. screen resolutions) per millisecond that the creature "
         "uses when it is in panic."},
        {1011,
         "That is the speed in (horiz. screen resolutions) per millisecond the creauture uses "
         "when it feels itself in crowd."},
        {1012,
         "That is the maximum acceleration of the creature in (horiz. screen resolutions) per "
         "millisecond doubly."},
        {1013,
         "That is the maximum deceleration of the creature in (horiz. screen resolutions) per "
         "millisecond doubly."},
        {1014, "Run screensaver fullscreen"},
        {1020, "View About information"},
    };
    const std::map<int, std::string> strings = allStrings();
    // This pass finds absent and altered texts; the one after it finds ids that nobody expected.
    // Neither stops at the first difference.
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

}  // namespace
}  // namespace saver
