// A write that the disk cuts short part-way, made real with the process's file size limit: the
// store runs in a child process whose limit ends the file inside the new record.
#ifndef _WIN32

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

// Stores `set` in a child process that may write no byte beyond `limit`; true when the child
// ran to its end, which a store must do whatever the disk refuses.
bool storeUnderSizeLimit(const ParameterSet& set, rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        storeParameterSet(set);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ConfigFileDiskFault, ARecordCutShortLosesNothingAndIsIgnoredAfterwards) {
    const std::string header = nameField("calm\0"sv);
    const std::string stored = header + record("calm\0"sv, 1) + record("busy\0"sv, 2);
    fixture::placeFileBytes(configPath(), stored);

    const ParameterSet wild = makeSet("wild\0"sv, 3);
    ASSERT_TRUE(storeUnderSizeLimit(wild, stored.size() + 30));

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
    ASSERT_TRUE(storeUnderSizeLimit(makeSet("calm\0"sv, 7), stored.size()));
    EXPECT_EQ(readFileBytes(configPath()), nameField("calm\0"sv) + record("calm\0"sv, 7));
}

}  // namespace
}  // namespace saver

#endif
