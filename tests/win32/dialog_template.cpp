// Reads the program's dialog templates from its resources, for the tests of their controls.
#include "dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace saver::fixture {

namespace {

// Walks the words of a template in the order they are stored.
class TemplateReader {
  public:
    // The start is kept because alignment is counted from it.
    explicit TemplateReader(const unsigned char* start) : start_(start), at_(start) {}

    WORD word() { return take<WORD>(); }
    DWORD doubleWord() { return take<DWORD>(); }
    // Stored as a signed 16-bit number: the word 0xFFFF is -1, not 65535.
    int coordinate() { return static_cast<SHORT>(word()); }

    // A name or an ordinal: 0 for none, 0xFFFF and a number, or a string of wide characters.
    std::string nameOrOrdinal() {
        // The first word is both the marker and, for a string, its first character, so the loop
        // below starts from it instead of reading a new word. A first word of 0 gives an empty
        // string.
        const WORD first = word();
        if (first == 0xFFFF) {
            return ordinalName(word());
        }
        std::string text;
        for (WORD c = first; c != 0; c = word()) {
            // Only the low byte of each wide character is kept, so text beyond 0xFF does not
            // survive the reading.
            text += static_cast<char>(c);
        }
        return text;
    }

    std::string text() {
        std::string result;
        for (WORD c = word(); c != 0; c = word()) {
            result += static_cast<char>(c);
        }
        return result;
    }

    void skip(std::size_t bytes) { at_ += bytes; }
    void alignToDoubleWord() {
        // At offset 30 this moves on two bytes to 32; at a multiple of four it moves nothing.
        while ((at_ - start_) % 4 != 0) {
            ++at_;
        }
    }

  private:
    template <typename T>
    T take() {
        // Copied bytewise because a double word in the header may lie at an address that is only
        // word-aligned.
        T value;
        std::memcpy(&value, at_, sizeof(value));
        at_ += sizeof(value);
        return value;
    }

    static std::string ordinalName(WORD ordinal) {
        switch (ordinal) {
            case 0x0080:
                return "Button";
            case 0x0081:
                return "Edit";
            case 0x0082:
                return "Static";
            case 0x0083:
                return "ListBox";
            case 0x0084:
                return "ScrollBar";
            case 0x0085:
                return "ComboBox";
            default: {
                // Appended rather than summed: GCC 12 warns of an overlap (-Wrestrict) that a
                // literal and a new string cannot have, in the sum's inlined insert.
                std::string name = "#";
                name += std::to_string(ordinal);
                return name;
            }
        }
    }

    const unsigned char* start_;
    const unsigned char* at_;
};

// Class names compare without regard to case, as the system looks them up.
std::string canonicalKind(std::string kind) {
    // A template may name a class by ordinal or by string. Giving both the same spelling lets
    // "BUTTON" and ordinal 0x0080 compare equal as "Button"; other class names pass through
    // unchanged.
    for (const char* known : {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"}) {
        if (lstrcmpiA(kind.c_str(), known) == 0) {
            return known;
        }
    }
    return kind;
}

// The header: styles, control count, place and size, caption and font. Gives the count.
WORD readHeader(TemplateReader& reader, DialogTemplate& result) {
    // An extended template opens with the words 1 and 0xFFFF. A plain one opens with its style, so
    // the same two words are then the low and high halves of that style and are put together again
    // below.
    const WORD version = reader.word();
    const WORD signature = reader.word();
    result.extended = version == 1 && signature == 0xFFFF;
    if (result.extended) {
        reader.doubleWord();  // help id
        result.exStyle = reader.doubleWord();
        result.style = reader.doubleWord();
    } else {
        result.style = MAKELONG(version, signature);
        result.exStyle = reader.doubleWord();
    }
    const WORD count = reader.word();
    result.x = reader.coordinate();
    result.y = reader.coordinate();
    result.cx = reader.coordinate();
    result.cy = reader.coordinate();
    reader.nameOrOrdinal();  // menu
    reader.nameOrOrdinal();  // class
    result.caption = reader.text();
    // The font fields are stored only when DS_SETFONT is set. Without it the controls follow the
    // caption directly, and pointSize and font keep their empty values.
    if (result.style & DS_SETFONT) {
        result.pointSize = reader.word();
        if (result.extended) {
            reader.word();   // weight
            reader.skip(2);  // italic and character set
        }
        result.font = reader.text();
    }
    return count;
}

// One control, which starts on a double-word boundary.
TemplateItem readItem(TemplateReader& reader, bool extended) {
    reader.alignToDoubleWord();
    TemplateItem item{};
    if (extended) {
        reader.doubleWord();  // help id
        item.exStyle = reader.doubleWord();
        item.style = reader.doubleWord();
    } else {
        // The plain form stores the two styles in the opposite order from the extended form.
        item.style = reader.doubleWord();
        item.exStyle = reader.doubleWord();
    }
    item.x = reader.coordinate();
    item.y = reader.coordinate();
    item.cx = reader.coordinate();
    item.cy = reader.coordinate();
    // The id takes 32 bits in the extended form and 16 in the plain one. Both are read as signed,
    // so an id of -1 comes out as -1 from either.
    item.id = extended ? static_cast<int>(static_cast<std::int32_t>(reader.doubleWord()))
                       : static_cast<SHORT>(reader.word());
    item.kind = canonicalKind(reader.nameOrOrdinal());
    item.text = reader.nameOrOrdinal();
    reader.skip(reader.word());  // creation data
    return item;
}

}  // namespace

DialogTemplate readDialogTemplate(int id) {
    DialogTemplate result{};
    const HMODULE module = GetModuleHandleA(nullptr);
    // Resource type 5 is RT_DIALOG.
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    // A fatal ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // here and an empty template is returned.
    EXPECT_NE(found, nullptr) << "no dialog template " << id;
    if (found == nullptr) {
        return result;
    }
    TemplateReader reader(
        static_cast<const unsigned char*>(LockResource(LoadResource(module, found))));
    const WORD count = readHeader(reader, result);
    for (WORD i = 0; i < count; ++i) {
        result.items.push_back(readItem(reader, result.extended));
    }
    return result;
}

}  // namespace saver::fixture
