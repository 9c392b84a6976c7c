// A write that the disk cuts short part-way, made real with the process's file size limit: the
// store runs in a child process whose limit ends the file inside the new record, and says so.
#ifndef _WIN32

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "config/config_file.h"
#include "support/config_records.h"
#include "support/temp_folder.h"

namespace saver {
namespace {

using namespace std::string_view_literals;
using fixture::makeSet;
using fixture::nameField;
using fixture::readFileBytes;
using fixture::record;

using ConfigFileDiskFault = fixture::ConfigFileTest;

// What storing `set` reported in a child process that may write no byte beyond `limit`; the
// child must run to its end whatever the disk refuses, else the result says it did not.
std::error_code storeUnderSizeLimit(const ParameterSet& set, rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        _exit(storeParameterSet(set).value());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) {
        return std::make_error_code(std::errc::interrupted);
    }
    return std::error_code(WEXITSTATUS(status), std::generic_category());
}

TEST_F(ConfigFileDiskFault, ARecordCutShortLosesNothingAndIsIgnoredAfterwards) {
    const std::string header = nameField("calm\0"sv);
    const std::string stored = header + record("calm\0"sv, 1) + record("busy\0"sv, 2);
    fixture::placeFileBytes(configPath(), stored);

    const ParameterSet wild = makeSet("wild\0"sv, 3);
    // The record reaches the system only as the file is closed, so the close must tell it.
    EXPECT_EQ(storeUnderSizeLimit(wild, stored.size() + 30), std::errc::file_too_large);

    const auto afterFault = readFileBytes(configPath());
    ASSERT_TRUE(afterFault.has_value());
    ASSERT_EQ(afterFault->size(), stored.size() + 30) << "the disk took part of the record";
    EXPECT_EQ(afterFault->substr(0, stored.size()), stored) << "nothing stored before is lost";
    EXPECT_EQ(listParameterSetNames(), (std::vector<std::string>{"calm", "busy"}))
        << "the cut record is ignored by every reader";
    ParameterSet loaded{};
    loadCurrentParameters(loaded);
    EXPECT_EQ(fixture::bytesOf(loaded), record("calm\0"sv, 1));

    // Once the disk has room again, the same store lands where readers find it.
    storeParameterSet(wild);
    EXPECT_EQ(readFileBytes(configPath()), stored + record("wild\0"sv, 3));
    EXPECT_EQ(listParameterSetNames(), (std::vector<std::string>{"calm", "busy", "wild"}));
}

TEST_F(ConfigFileDiskFault, AnOverwriteOnAFullDiskKeepsTheFileWhole) {
    const std::string stored = nameField("calm\0"sv) + record("calm\0"sv, 1);
    fixture::placeFileBytes(configPath(), stored);

    // Overwriting in place needs no new byte, so even a limit at the current size lets it land.
    const std::error_code overwrite = storeUnderSizeLimit(makeSet("calm\0"sv, 7), stored.size());
    EXPECT_FALSE(overwrite) << overwrite.message();
    EXPECT_EQ(readFileBytes(configPath()), nameField("calm\0"sv) + record("calm\0"sv, 7));
}

}  // namespace
}  // namespace saver

#endif
