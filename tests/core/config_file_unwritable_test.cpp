// Files and folders that cannot be written: the writers change nothing and tell the system's
// own reason, and the readers still see what is stored.
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "support/config_records.h"
#include "support/temp_folder.h"
#include "support/unwritable_file.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace saver {
namespace {

using namespace std::string_view_literals;
using fixture::byteDifference;
using fixture::bytesOf;
using fixture::makeSet;
using fixture::nameField;
using fixture::readFileBytes;
using fixture::record;

using UnwritableConfigFile = fixture::ConfigFileTest;

// A file the writers would change in both its header and its records.
const std::string storedFile =
    nameField("calm\0"sv, 'h') + record("calm\0"sv, 1) + record("b\0"sv, 2);

// Runs every operation against a file that cannot be written: the writers change nothing and
// say that they could not write, and the readers still see what is stored.
void expectNothingWritten(const std::filesystem::path& folder, const std::filesystem::path& file,
                          const std::optional<std::string>& content) {
    // Taken before the first write, so that a leftover, such as a temporary file, would show in
    // the comparison after the writes.
    const std::string listing = fixture::folderListing(folder);
    // The value 9 differs from the stored 1, so a write that got through would change the bytes.
    EXPECT_TRUE(storeParameterSet(makeSet("calm\0"sv, 9))) << "store over a stored name";
    EXPECT_EQ(byteDifference(content, readFileBytes(file)), "") << "store over a stored name";
    EXPECT_TRUE(storeParameterSet(makeSet("new\0"sv, 9))) << "store under a new name";
    EXPECT_EQ(byteDifference(content, readFileBytes(file)), "") << "store under a new name";
    // The header names "calm", so writing "b" in spite of the obstacle would be visible.
    EXPECT_TRUE(setCurrentName(makeSet("b\0"sv, 9).name)) << "set name";
    EXPECT_EQ(byteDifference(content, readFileBytes(file)), "") << "set name";
    EXPECT_EQ(fixture::folderListing(folder), listing);

    ParameterSet loaded = makeSet("previous\0"sv, 50);
    loadCurrentParameters(loaded);
    const std::vector<std::string> names = listParameterSetNames();
    // With a file, the old "calm" record and both names come back. Without one, loading falls back
    // to the defaults, whose name is empty.
    if (content) {
        EXPECT_EQ(byteDifference(record("calm\0"sv, 1), bytesOf(loaded)), "");
        EXPECT_EQ(names, (std::vector<std::string>{"calm", "b"}));
    } else {
        EXPECT_EQ(loaded.name[0], '\0');
        EXPECT_EQ(loaded.totalNumber, 50);
        EXPECT_TRUE(names.empty());
    }
}

#ifdef _WIN32
const char* const readOnlySkipReason =
    "the read-only attribute does not stop this process from writing (Wine running as root "
    "keeps it as permissions, which root overrides); the held file below is refused instead";
#else
const char* const readOnlySkipReason =
    "this process overrides permissions (root) and may not set the immutable attribute here";
#endif

TEST_F(UnwritableConfigFile, AReadOnlyFileIsReadButNeverWritten) {
    fixture::placeFileBytes(configPath(), storedFile);
    const fixture::ReadOnlyFile readOnly(configPath());
    // Permissions do not bind every process: for root the writes would go through, and the checks
    // would fail although the writers did nothing wrong.
    if (!readOnly.refusesWrites()) {
        GTEST_SKIP() << readOnlySkipReason;
    }
    expectNothingWritten(folder(), configPath(), storedFile);
}

#ifdef _WIN32
TEST_F(UnwritableConfigFile, AFileHeldWithoutWriteSharingIsReadButNeverWritten) {
    fixture::placeFileBytes(configPath(), storedFile);
    const fixture::HeldFile held(configPath());
    // Stops the test unless the obstacle is real; otherwise the writes would succeed and the
    // failures would point at the wrong place.
    ASSERT_TRUE(held.isHeld());
    ASSERT_TRUE(fixture::refusesWrites(configPath()));
    expectNothingWritten(folder(), configPath(), storedFile);
}
#endif

TEST_F(UnwritableConfigFile, WritesThatSucceedReportNoError) {
    EXPECT_EQ(storeParameterSet(makeSet("calm\0"sv, 1)), std::error_code()) << "new file";
    // The name now exists, so this takes the path that replaces a record. The file must therefore
    // end with one record holding 2, not two records.
    EXPECT_EQ(storeParameterSet(makeSet("calm\0"sv, 2)), std::error_code()) << "stored name";
    EXPECT_EQ(setCurrentName(makeSet("calm\0"sv, 2).name), std::error_code());
    EXPECT_EQ(readFileBytes(configPath()), nameField("calm\0"sv) + record("calm\0"sv, 2));
}

TEST_F(UnwritableConfigFile, APathThatCouldNotBeGivenWholeIsTooLong) {
    placeModule({});
    // Comparing with std::errc goes through error conditions, so a system's own code for the same
    // error matches too.
    EXPECT_EQ(storeParameterSet(makeSet("calm\0"sv, 1)), std::errc::filename_too_long);
    EXPECT_EQ(setCurrentName(makeSet("calm\0"sv, 1).name), std::errc::filename_too_long);
}

// The reasons a writer gives, as the user is told them.
void expectReason(std::errc reason) {
    EXPECT_EQ(storeParameterSet(makeSet("calm\0"sv, 9)), reason) << "store";
    EXPECT_EQ(setCurrentName(makeSet("calm\0"sv, 9).name), reason) << "set name";
}

#ifdef _WIN32
// The system there finds no such folder on the path.
constexpr std::errc notAFolderReason = std::errc::no_such_file_or_directory;
#else
constexpr std::errc notAFolderReason = std::errc::not_a_directory;
#endif

TEST_F(UnwritableConfigFile, AFolderThatCannotHoldTheFileGetsNothing) {
    // A folder in the module's path that is a plain file cannot take a new file, whatever the
    // rights of the process.
    const std::filesystem::path notAFolder = folder() / "savers";
    fixture::placeFileBytes(notAFolder, "plain");
    placeModule(notAFolder / "demo.scr");
    const std::filesystem::path file = notAFolder / "demo.cfg";
    ASSERT_TRUE(fixture::refusesWrites(file));
    expectNothingWritten(folder(), file, std::nullopt);
    expectReason(notAFolderReason);
    EXPECT_EQ(readFileBytes(notAFolder), "plain");
}

#ifdef _WIN32
TEST_F(UnwritableConfigFile, AFileHeldByAnotherProgramIsRefusedWithPermissionDenied) {
    fixture::placeFileBytes(configPath(), storedFile);
    const fixture::HeldFile held(configPath());
    ASSERT_TRUE(held.isHeld());
    expectReason(std::errc::permission_denied);
}
#else
// The reason `write` gives in a child process that, where this one overrides permissions
// (root), runs as the ordinary user "nobody"; -1 when the child could not become that user.
int reasonAsOrdinaryUser(std::error_code (*write)()) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(255);
        }
        _exit(write().value());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

std::error_code storeCalm() {
    return storeParameterSet(makeSet("calm\0"sv, 9));
}

std::error_code nameCalm() {
    return setCurrentName(makeSet("calm\0"sv, 9).name);
}

TEST_F(UnwritableConfigFile, AReadOnlyFolderRefusesTheNewFileWithPermissionDenied) {
    // The folders on the way stay open to the ordinary user, so that only the last refuses.
    using std::filesystem::perms;
    std::filesystem::permissions(folder(), perms::owner_all | perms::group_read |
                                               perms::group_exec | perms::others_read |
                                               perms::others_exec);
    const std::filesystem::path savers = folder() / "savers";
    std::filesystem::create_directory(savers);
    std::filesystem::permissions(savers, perms::owner_read | perms::owner_exec | perms::group_read |
                                             perms::group_exec | perms::others_read |
                                             perms::others_exec);
    placeModule(savers / "demo.scr");
    const int stored = reasonAsOrdinaryUser(storeCalm);
    const int named = reasonAsOrdinaryUser(nameCalm);
    std::filesystem::permissions(savers, perms::owner_all);
    ASSERT_NE(stored, -1) << "the child could not become an ordinary user";
    EXPECT_EQ(stored, EACCES) << "store: " << std::generic_category().message(stored);
    EXPECT_EQ(named, EACCES) << "set name: " << std::generic_category().message(named);
    EXPECT_FALSE(std::filesystem::exists(savers / "demo.cfg"));
}
#endif

}  // namespace
}  // namespace saver
