/*
 * Gives each test a scratch folder and the means to fill, read and compare the files in it. A
 * TempFolder picks a path no other live one shares, starts it empty and deletes it on destruction.
 * Outside it, an optional string stands for a file's state: a value is its bytes, even none, and
 * nullopt is no file. The reader, the writer and the comparison agree on that, so absence can be
 * saved, restored and told apart from an empty file.
 */
#include "temp_folder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace saver::fixture {

namespace {

unsigned long processId() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}

// The cast keeps a negative char from being sign-extended: the byte FF prints as 0xFF, not
// 0xFFFFFFFF.
std::string hexByte(char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(byte));
    return text;
}

}  // namespace

TempFolder::TempFolder() {
    // The process id separates test programs running at once; the atomic serial separates folders
    // within one process, even across threads.
    static std::atomic<unsigned> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("saver-test-" + std::to_string(processId()) + "-" + std::to_string(serial++));
    // Process ids are reused, so a folder left by a run that never reached its destructor could
    // hold this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> readFileBytes(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void placeFileBytes(const std::filesystem::path& file, const std::optional<std::string>& bytes) {
    // Removing an absent file is no error, so both cases start here. Binary mode then keeps
    // Windows from turning line feeds into pairs.
    std::filesystem::remove(file);
    if (bytes) {
        std::ofstream(file, std::ios::binary).write(bytes->data(), std::ssize(*bytes));
    }
}

std::string byteDifference(const std::optional<std::string>& expected,
                           const std::optional<std::string>& actual) {
    if (expected == actual) {
        return {};
    }
    if (!expected || !actual) {
        return expected ? "expected a file, saw none" : "expected no file, saw one";
    }
    std::ostringstream text;
    text << "expected " << expected->size() << " bytes, saw " << actual->size();
    // Stops at the end of the shorter content. For "abc" against "abcd" the offset is 3 and no
    // byte pair is printed, since one side has none there.
    const auto mismatch =
        std::mismatch(expected->begin(), expected->end(), actual->begin(), actual->end());
    const auto offset = mismatch.first - expected->begin();
    text << "; first difference at offset " << offset;
    if (mismatch.first != expected->end() && mismatch.second != actual->end()) {
        text << " (expected " << hexByte(*mismatch.first) << ", saw " << hexByte(*mismatch.second)
             << ")";
    }
    return text.str();
}

std::string folderListing(const std::filesystem::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Relative paths with forward slashes give the same text wherever the folder lies and on
        // either platform.
        std::string line = std::filesystem::relative(entry.path(), folder).generic_string();
        if (entry.is_regular_file()) {
            line += " (" + std::to_string(entry.file_size()) + " bytes)";
        }
        entries.push_back(line);
    }
    // Directory iteration has no specified order, so sorting is what makes two listings
    // comparable.
    std::sort(entries.begin(), entries.end());
    std::string listing;
    for (const std::string& line : entries) {
        listing += line + "\n";
    }
    return listing;
}

}  // namespace saver::fixture
