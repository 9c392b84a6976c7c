/*
 * Checks, with tables of inputs and expected results, how a saver's command line becomes an action
 * and a window number. The work has two stages: commandLineTail cuts off the program name, and
 * readCommandLine reads the switch from what is left. The first tables hand tails straight to
 * readCommandLine, tailCases checks the cut by itself, and lineCases runs both stages in a row.
 * Rows that expect an action go through expectReads, so a new row needs a label that tells it
 * apart in the output.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace saver {
namespace {

// Gives failure messages a word where the enum would print as a bare number. The switch has no
// default, so a compiler that warns about unhandled enumerators can point here when SaverAction
// grows; the "?" is for a value outside the named ones.
const char* actionName(SaverAction action) {
    switch (action) {
        case SaverAction::Configure:
            return "Configure";
        case SaverAction::ConfigureOwned:
            return "ConfigureOwned";
        case SaverAction::Password:
            return "Password";
        case SaverAction::Preview:
            return "Preview";
        case SaverAction::FullScreen:
            return "FullScreen";
        case SaverAction::Unexpected:
            return "Unexpected";
    }
    return "?";
}

struct Case {
    const char* label;
    const char* tail;
    SaverAction action;
    // Stays 0 in rows for actions other than Preview, even when a number follows the switch:
    // "/c:1234" and "/a123" both expect 0.
    std::uint32_t window;
};

// Both fields are checked with EXPECT, which records a failure and goes on, so one bad row hides
// neither its second field nor the rows after it. The label matters because the failing source
// line is the same for every row.
void expectReads(const Case& c) {
    const CommandLine read = readCommandLine(c.tail);
    EXPECT_EQ(read.action, c.action)
        << c.label << ": saw " << actionName(read.action) << ", wanted " << actionName(c.action);
    EXPECT_EQ(read.window, c.window) << c.label;
}

// The switch letters and characters, and what stands before and after them.
const Case switchCases[] = {
    {"empty", "", SaverAction::Configure, 0},
    {"blanks only", "   ", SaverAction::Configure, 0},
    {"plain text", "config", SaverAction::Configure, 0},
    {"text before a switch", "x /s", SaverAction::Configure, 0},
    {"two blanks, upper S", "  /S", SaverAction::FullScreen, 0},
    {"s", "/s", SaverAction::FullScreen, 0},
    {"scr counts as s", "/scr", SaverAction::FullScreen, 0},
    {"s with text after it", "/s 1234 anything", SaverAction::FullScreen, 0},
    {"hyphen, upper S", "-S", SaverAction::FullScreen, 0},
    {"hyphen, blank, s", "- s", SaverAction::Unexpected, 0},
    {"lone slash", "/", SaverAction::Unexpected, 0},
    {"lone hyphen after blanks", "  -", SaverAction::Unexpected, 0},
    {"unknown letter", "/x", SaverAction::Unexpected, 0},
    {"switch character twice", "//s", SaverAction::Unexpected, 0},
    {"c", "/c", SaverAction::ConfigureOwned, 0},
    {"upper C", "-C", SaverAction::ConfigureOwned, 0},
    {"c with a window number", "/c:1234", SaverAction::ConfigureOwned, 0},
    {"a with a number", "/a123", SaverAction::Password, 0},
    {"hyphen, upper A", "-A", SaverAction::Password, 0},
};

// The first character after leading white space decides: "x /s" is Configure because x is no
// switch character, though a switch follows. Once a slash or hyphen is seen, the very next
// character is the letter, so "- s" and "//s" are Unexpected.
TEST(CommandLine, SwitchesAndWhatSurroundsThem) {
    for (const Case& c : switchCases) {
        expectReads(c);
    }
}

// The window number after p: decimal digits only, taken modulo 2^32.
const Case previewCases[] = {
    {"blank, number", "/p 1234", SaverAction::Preview, 1234},
    {"number right after", "/p1234", SaverAction::Preview, 1234},
    {"blanks, number, text", "/p   1234xyz", SaverAction::Preview, 1234},
    {"upper P, hyphen", "-P 77", SaverAction::Preview, 77},
    {"colon reads no digit", "/p:1234", SaverAction::Preview, 0},
    {"p alone", "/p", SaverAction::Preview, 0},
    {"blanks, no digit", "/p   ", SaverAction::Preview, 0},
    {"sign is no digit", "/p -5", SaverAction::Preview, 0},
    {"leading zeros", "/p 0000042", SaverAction::Preview, 42},
    {"largest handle", "/p 4294967295", SaverAction::Preview, 4294967295u},
    {"2^32 wraps to 0", "/p 4294967296", SaverAction::Preview, 0},
    {"2^32 + 1 wraps to 1", "/p4294967297", SaverAction::Preview, 1},
    {"twenty digits wrap", "/p 12345678901234567890", SaverAction::Preview, 3944680146u},
    {"second number ignored", "/p 12 34", SaverAction::Preview, 12},
};

// White space before the number is skipped and the first non-digit ends it, so "/p 12 34" gives 12
// and "/p -5" gives 0. The twenty-digit row pins the wrap: 12345678901234567890 is
// 0xAB54A98CEB1F0AD2, whose low 32 bits, 0xEB1F0AD2, are 3944680146.
TEST(CommandLine, PreviewWindowHandle) {
    for (const Case& c : previewCases) {
        expectReads(c);
    }
}

// White space is the six characters of the C locale, whatever the bytes mean elsewhere.
const Case whiteSpaceCases[] = {
    {"tab", "\t/s", SaverAction::FullScreen, 0},
    {"line feed", "\n/s", SaverAction::FullScreen, 0},
    {"vertical tab", "\v/s", SaverAction::FullScreen, 0},
    {"form feed", "\f/s", SaverAction::FullScreen, 0},
    {"carriage return", "\r/s", SaverAction::FullScreen, 0},
    {"all six before p's number", "/p \t\n\v\f\r42", SaverAction::Preview, 42},
    {"backspace is not white space", "\b/s", SaverAction::Configure, 0},
    {"shift out is not white space", "\x0E/s", SaverAction::Configure, 0},
    {"unit separator is not white space", "\x1F/s", SaverAction::Configure, 0},
    {"no-break space 0xA0 is not white space", "\xA0/s", SaverAction::Configure, 0},
    {"next line 0x85 is not white space", "\x85/s", SaverAction::Configure, 0},
    {"0xA0 before p's number", "/p\xA0 12", SaverAction::Preview, 0},
    {"0xB2 is no digit", "/p 1\xB2", SaverAction::Preview, 1},
    {"high byte after s", "/s\xFF", SaverAction::FullScreen, 0},
};

// In the row with 0xA0 after p, that byte stops the search for digits before the ordinary blank is
// reached, so the window is 0 and not 12.
TEST(CommandLine, WhiteSpaceIsTheSixCharactersOfTheCLocale) {
    for (const Case& c : whiteSpaceCases) {
        expectReads(c);
    }
}

// Where the tail begins after the program name, quoted or not.
struct TailCase {
    const char* label;
    const char* commandLine;
    // Starts after the name and the blanks behind it. Blanks at its own end belong to it, as "/s
    // " shows.
    const char* tail;
};

// An opening quote makes the name run to the closing quote, blanks included; if none comes, the
// name swallows the rest, and the unclosed row loses its /s. Bytes of 0x7F and above neither end a
// name nor get skipped before the tail.
const TailCase tailCases[] = {
    {"unquoted name, switch", "C:\\Savers\\flock.scr /s", "/s"},
    {"quoted name with a blank", "\"C:\\My Savers\\flock.scr\" /p 42", "/p 42"},
    {"quoted name, switch right after the quote", "\"C:\\flock.scr\"/s", "/s"},
    {"name alone", "C:\\Savers\\flock.scr", ""},
    {"quoted name alone", "\"C:\\Savers\\flock.scr\"", ""},
    {"quote never closed", "\"C:\\Savers\\flock.scr /s", ""},
    {"empty command line", "", ""},
    {"blanks after the name", "flock.scr    ", ""},
    {"blanks at the end of the tail stay", "flock.scr /s  ", "/s  "},
    {"tabs and control bytes 0x01 to 0x20 skipped", "flock.scr\t\x01\x1F /c", "/c"},
    {"0x7F ends no name and is not skipped", "flock\x7F.scr \x7F/s", "\x7F/s"},
    {"unquoted name with a letter of 0xE9", "C:\\Caf\xE9\\flock.scr /s", "/s"},
    {"unquoted name with a byte of 0xFF", "C:\\\xFF\\flock.scr /s", "/s"},
    {"quoted name with a letter of 0xE9", "\"C:\\Caf\xE9 x\\flock.scr\" /s", "/s"},
    {"tail beginning with 0xA0", "flock.scr \xA0/s", "\xA0/s"},
    {"tail beginning with 0x80", "\"flock.scr\" \x80/s", "\x80/s"},
};

TEST(CommandLineTail, FollowsTheProgramNameAsTheSystemsRuntimeCutsIt) {
    for (const TailCase& c : tailCases) {
        // EXPECT_STREQ compares characters, not addresses, and tells a null pointer from an empty
        // string, so a line without a tail has to give a pointer to "".
        EXPECT_STREQ(commandLineTail(c.commandLine), c.tail) << c.label;
    }
}

// Whole command lines, cut and read.
struct LineCase {
    const char* label;
    const char* commandLine;
    SaverAction action;
    std::uint32_t window;
};

const LineCase lineCases[] = {
    {"unquoted non-ASCII folder, /s", "C:\\Caf\xE9\\flock.scr /s", SaverAction::FullScreen, 0},
    {"0xA0 before /s", "flock.scr \xA0/s", SaverAction::Configure, 0},
    {"quoted folder, preview", "\"C:\\My Savers\\flock.scr\" /p 1234", SaverAction::Preview, 1234},
    {"name alone", "flock.scr", SaverAction::Configure, 0},
};

// Joins the two stages, where 0xA0 matters twice: the cut leaves it at the front of the tail, and
// the reading then sees plain text before the switch, hence Configure.
TEST(CommandLineTail, ReadsTheSwitchOfWholeCommandLines) {
    for (const LineCase& c : lineCases) {
        expectReads({c.label, commandLineTail(c.commandLine), c.action, c.window});
    }
}

TEST(CommandLine, HighBytesAreNeitherWhiteSpaceNorDigitsNorLetters) {
    // The counter is an int because a char cannot go beyond 0xFF, so the condition would never
    // turn false.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char high = static_cast<char>(byte);
        const std::string before = std::string(1, high) + "/s";
        const std::string asLetter = std::string("/") + high;
        // The 7 shows whether the high byte was skipped: taken as white space, it would give
        // window 7 where 0 is expected.
        const std::string afterP = std::string("/p") + high + "7";
        // The Case holds bare pointers into these strings, so they are named locals that outlive
        // the call.
        expectReads({"before a switch", before.c_str(), SaverAction::Configure, 0});
        expectReads({"as the letter", asLetter.c_str(), SaverAction::Unexpected, 0});
        expectReads({"after p", afterP.c_str(), SaverAction::Preview, 0});
        // Stops at the first byte that fails and names it, since the labels do not; otherwise one
        // mistake could print hundreds of failures.
        if (HasFailure()) {
            FAIL() << "byte 0x" << std::hex << byte;
        }
    }
}

}  // namespace
}  // namespace saver
