// Files kept from being written for the length of a test: read-only, or held by another handle.
#include "unwritable_file.h"

#include <fstream>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace saver::fixture {

namespace {

#ifndef _WIN32
// Sets or clears the immutable attribute, which even root cannot write through; false when the
// process lacks the right or the file system has no such attribute.
bool setImmutable(const std::filesystem::path& file, bool on) {
    // Opening for reading is enough, since both requests act on the inode's flags and not on the
    // content. That is why a file whose write permission is already gone can still be marked and
    // later unmarked.
    const int descriptor = open(file.c_str(), O_RDONLY);
    if (descriptor < 0) {
        return false;
    }
    int flags = 0;
    bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The request replaces the whole set of flags, so the other attributes just read are
        // passed back along with the changed bit.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(descriptor);
    return done;
}
#endif

}  // namespace

bool refusesWrites(const std::filesystem::path& file) {
    // Neither probe truncates, so a file that turns out to be writable keeps its content. The
    // append mode creates a missing file, so the path should name an existing one.
    const bool opensForUpdate =
        std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).is_open();
    const bool opensForAppend = std::ofstream(file, std::ios::app | std::ios::binary).is_open();
    return !opensForUpdate && !opensForAppend;
}

#ifdef _WIN32
ReadOnlyFile::ReadOnlyFile(std::filesystem::path file) : file_(std::move(file)) {
    SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY);
}

ReadOnlyFile::~ReadOnlyFile() {
    SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Sharing only reads makes later opens for writing fail until the handle is closed. OPEN_EXISTING
// creates nothing: a missing file gives INVALID_HANDLE_VALUE, which isHeld reports.
HeldFile::HeldFile(const std::filesystem::path& file)
    : handle_(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}

HeldFile::~HeldFile() {
    if (isHeld()) {
        CloseHandle(handle_);
    }
}

bool HeldFile::isHeld() const {
    return handle_ != INVALID_HANDLE_VALUE;
}
#else
ReadOnlyFile::ReadOnlyFile(std::filesystem::path file) : file_(std::move(file)) {
    using std::filesystem::perms;
    std::filesystem::permissions(file_, perms::owner_read | perms::group_read | perms::others_read);
    // Permission bits do not bind root, so the probe decides whether the attribute is needed too.
    // If it cannot be set, immutable_ stays false and the destructor leaves the flags alone.
    if (!fixture::refusesWrites(file_)) {
        immutable_ = setImmutable(file_, true);
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    // The attribute has to go first, because an immutable file refuses a change of permissions as
    // well.
    if (immutable_) {
        setImmutable(file_, false);
    }
    // The overload with an error code does not throw on a file system error, which would end the
    // program if it left a destructor.
    std::error_code ignored;
    std::filesystem::permissions(file_, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
}
#endif

bool ReadOnlyFile::refusesWrites() const {
    return fixture::refusesWrites(file_);
}

}  // namespace saver::fixture
