#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace saver::fixture {

// A folder of its own for one test, under the system's temporary folder; removed with all it
// holds when the test ends.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A file's whole content, or nothing when there is no such file.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

// Makes the file hold exactly `bytes`, or removes it when there are none.
void placeFileBytes(const std::filesystem::path& file, const std::optional<std::string>& bytes);

// Empty when both agree byte for byte; otherwise what differs, for a failure message.
std::string byteDifference(const std::optional<std::string>& expected,
                           const std::optional<std::string>& actual);

// The names of everything in a folder, sorted, with the sizes of the files.
std::string folderListing(const std::filesystem::path& folder);

}  // namespace saver::fixture
