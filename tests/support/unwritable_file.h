#pragma once

#include <filesystem>
#include <string>

namespace saver::fixture {

// Keeps an existing file from being written by this process for as long as it lives: the
// read-only attribute on Windows, permissions natively, and where the process overrides
// permissions (root), the immutable attribute. `refusesWrites` checks that a write really fails.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(std::filesystem::path file);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool refusesWrites() const;

  private:
    std::filesystem::path file_;
#ifndef _WIN32
    bool immutable_ = false;
#endif
};

// True when the file can be opened neither for reading and writing nor for appending.
bool refusesWrites(const std::filesystem::path& file);

#ifdef _WIN32
// Holds the file open for reading while denying others write access, as another program may;
// the system then refuses every open for writing, whatever the rights of the process.
class HeldFile {
  public:
    explicit HeldFile(const std::filesystem::path& file);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool isHeld() const;

  private:
    void* handle_;
};
#endif

}  // namespace saver::fixture
