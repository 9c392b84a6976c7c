// A Windows flock.cfg opened on the page: checked whole by the core's reader before it becomes
// the configuration file, listed by it, and read back set by set at the place the list shows.
#include "config_sets.h"

#include <fstream>
#include <system_error>

#include "config/config_file.h"

namespace saver {

namespace {

// A file that the reader takes whole: the current name, then complete records only. The
// reader itself passes over a cut last record, which here means the file is damaged.
std::string whyUnusable(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return "it cannot be read";
    }
    ParameterSet scratch;
    if (findCurrentParameterSet(file, scratch) == SetSearch::CutHeader) {
        return "it is no flock configuration: it ends within the 20 bytes that name its current "
               "set";
    }
    // The header check must come first, as a size below nameFieldSize would wrap this unsigned
    // subtraction. A size of 148 leaves 128, two whole sets; 150 leaves 2 bytes over.
    if ((size - nameFieldSize) % sizeof(ParameterSet) != 0) {
        return "it is cut short or is no flock configuration: its sets take 64 bytes each, and "
               "it ends within one";
    }
    if (size == nameFieldSize) {
        return "it holds no parameter set";
    }
    return {};
}

}  // namespace

std::string openConfigFile(ConfigSets& sets, const std::filesystem::path& opened) {
    const std::string problem = whyUnusable(opened);
    std::error_code error;
    if (!problem.empty()) {
        std::filesystem::remove(opened, error);
        return problem;
    }
    std::filesystem::rename(opened, configFilePath(), error);
    if (error) {
        return "it cannot be kept";
    }
    // Listed only after the move succeeded, so a failed one keeps the old names.
    sets.names = listParameterSetNames();
    return {};
}

std::string readListedSet(const ConfigSets& sets, std::size_t index, ParameterSet& set) {
    if (index >= sets.names.size()) {
        return "the list holds no such set";
    }
    std::ifstream file(configFilePath(), std::ios::binary);
    file.seekg(std::streamoff(nameFieldSize + index * sizeof(ParameterSet)));
    ParameterSet record;
    if (!file.read(reinterpret_cast<char*>(&record), sizeof record)) {
        return "the configuration file no longer holds that set";
    }
    set = record;
    return {};
}

}  // namespace saver
