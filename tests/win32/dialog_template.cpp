#include "dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace saver::fixture {

namespace {

// Walks the words of a template in the order they are stored.
class TemplateReader {
  public:
    explicit TemplateReader(const unsigned char* start) : start_(start), at_(start) {}

    WORD word() { return take<WORD>(); }
    DWORD doubleWord() { return take<DWORD>(); }
    int coordinate() { return static_cast<SHORT>(word()); }

    // A name or an ordinal: 0 for none, 0xFFFF and a number, or a string of wide characters.
    std::string nameOrOrdinal() {
        const WORD first = word();
        if (first == 0xFFFF) {
            return ordinalName(word());
        }
        std::string text;
        for (WORD c = first; c != 0; c = word()) {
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
        while ((at_ - start_) % 4 != 0) {
            ++at_;
        }
    }

  private:
    template <typename T>
    T take() {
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
            default:
                return "#" + std::to_string(ordinal);
        }
    }

    const unsigned char* start_;
    const unsigned char* at_;
};

// Class names compare without regard to case, as the system looks them up.
std::string canonicalKind(std::string kind) {
    for (const char* known : {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"}) {
        if (lstrcmpiA(kind.c_str(), known) == 0) {
            return known;
        }
    }
    return kind;
}

}  // namespace

DialogTemplate readDialogTemplate(int id) {
    DialogTemplate result{};
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    EXPECT_NE(found, nullptr) << "no dialog template " << id;
    if (found == nullptr) {
        return result;
    }
    TemplateReader reader(
        static_cast<const unsigned char*>(LockResource(LoadResource(module, found))));

    const WORD version = reader.word();
    const WORD signature = reader.word();
    result.extended = version == 1 && signature == 0xFFFF;
    WORD count = 0;
    if (result.extended) {
        reader.doubleWord();  // help id
        result.exStyle = reader.doubleWord();
        result.style = reader.doubleWord();
    } else {
        result.style = MAKELONG(version, signature);
        result.exStyle = reader.doubleWord();
    }
    count = reader.word();
    result.x = reader.coordinate();
    result.y = reader.coordinate();
    result.cx = reader.coordinate();
    result.cy = reader.coordinate();
    reader.nameOrOrdinal();  // menu
    reader.nameOrOrdinal();  // class
    result.caption = reader.text();
    if (result.style & DS_SETFONT) {
        result.pointSize = reader.word();
        if (result.extended) {
            reader.word();   // weight
            reader.skip(2);  // italic and character set
        }
        result.font = reader.text();
    }

    for (WORD i = 0; i < count; ++i) {
        reader.alignToDoubleWord();
        TemplateItem item{};
        if (result.extended) {
            reader.doubleWord();  // help id
            item.exStyle = reader.doubleWord();
            item.style = reader.doubleWord();
        } else {
            item.style = reader.doubleWord();
            item.exStyle = reader.doubleWord();
        }
        item.x = reader.coordinate();
        item.y = reader.coordinate();
        item.cx = reader.coordinate();
        item.cy = reader.coordinate();
        item.id = result.extended ? static_cast<int>(static_cast<std::int32_t>(reader.doubleWord()))
                                  : static_cast<SHORT>(reader.word());
        item.kind = canonicalKind(reader.nameOrOrdinal());
        item.text = reader.nameOrOrdinal();
        reader.skip(reader.word());  // creation data
        result.items.push_back(item);
    }
    return result;
}

}  // namespace saver::fixture
