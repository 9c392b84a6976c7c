// The file of named parameter sets beside the module: reading the current set and the names,
// and the two writers, which tell the system's own reason when the file refuses them.
#include "config/config_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>

namespace saver {
namespace {

constexpr std::streamsize headerSize = nameFieldSize;
constexpr std::streamsize recordSize = sizeof(ParameterSet);

// A read delivers all its bytes or counts as failed, so a cut-off header or record is never
// used.
bool readExactly(std::istream& file, void* into, std::streamsize count) {
    file.read(static_cast<char*>(into), count);
    return file.gcount() == count;
}

// Opens the file for reading and reads its current name; Found when both succeeded.
SetSearch openPastHeader(const std::filesystem::path& path, std::ifstream& file,
                         char (&currentName)[nameFieldSize]) {
    file.open(path, std::ios::binary);
    if (!file.is_open()) {
        return SetSearch::NoFile;
    }
    return readExactly(file, currentName, headerSize) ? SetSearch::Found : SetSearch::CutHeader;
}

// The scan that loading shares: the first complete record of the name, read into `set`.
SetSearch scanRecords(std::istream& file, const char (&name)[nameFieldSize], ParameterSet& set) {
    ParameterSet record;
    while (readExactly(file, &record, recordSize)) {
        if (namesEqual(record.name, name)) {
            set = record;
            return SetSearch::Found;
        }
    }
    return file.gcount() == 0 ? SetSearch::NotFound : SetSearch::CutRecord;
}

// The reason the system gave for the last failed file call. A stream can fail without a call
// of the system failing, such as a seek in a stream already failed; only then is it an
// input/output error.
std::error_code systemReason() {
    const int reason = errno;
    return reason != 0 ? std::error_code(reason, std::generic_category())
                       : std::make_error_code(std::errc::io_error);
}

// Opens for reading and writing without truncating. Only a file that is missing is created, in
// append mode, which never cuts one that another program made meanwhile; any other refusal,
// and a creation refused, is told as the system gave it. A path the front end could not give
// whole is one too long to use.
std::error_code openForUpdate(std::fstream& file) {
    const std::filesystem::path path = configFilePath();
    if (path.empty()) {
        return std::make_error_code(std::errc::filename_too_long);
    }
    const auto mode = std::ios::in | std::ios::out | std::ios::binary;
    errno = 0;
    file.open(path, mode);
    if (file.is_open()) {
        return {};
    }
    if (const std::error_code refusal = systemReason();
        refusal != std::errc::no_such_file_or_directory) {
        return refusal;
    }
    errno = 0;
    std::ofstream created(path, std::ios::app | std::ios::binary);
    if (!created.is_open()) {
        return systemReason();
    }
    created.close();
    errno = 0;
    file.open(path, mode);
    return file.is_open() ? std::error_code() : systemReason();
}

// Writes `count` bytes at `offset` and closes. The bytes mostly reach the system only as the
// stream is flushed at its close, so a close that fails is a write that failed.
std::error_code writeAndClose(std::fstream& file, std::streamoff offset, const void* bytes,
                              std::streamsize count) {
    errno = 0;
    file.seekp(offset);
    file.write(static_cast<const char*>(bytes), count);
    if (file.fail()) {
        return systemReason();
    }
    file.close();
    return file.fail() ? systemReason() : std::error_code();
}

std::filesystem::path noConfigFile() {
    return {};
}

}  // namespace

ConfigPathSource configFilePath = noConfigFile;

// On the platform's own characters, so that no name is converted on its way to the file system.
std::filesystem::path configPathForModule(const std::filesystem::path& modulePath) {
    using Text = std::filesystem::path::string_type;
    const Text& module = modulePath.native();
    if (module.empty()) {
        return {};
    }
    const std::size_t dot = module.rfind(static_cast<Text::value_type>('.'));
    if (dot == Text::npos) {
        return module + std::filesystem::path(".cfg").native();
    }
    return module.substr(0, dot + 1) + std::filesystem::path("cfg").native();
}

SetSearch findParameterSet(const std::filesystem::path& path, const char (&name)[nameFieldSize],
                           ParameterSet& set) {
    std::ifstream file;
    char currentName[nameFieldSize];
    const SetSearch opened = openPastHeader(path, file, currentName);
    return opened == SetSearch::Found ? scanRecords(file, name, set) : opened;
}

SetSearch findCurrentParameterSet(const std::filesystem::path& path, ParameterSet& set) {
    std::ifstream file;
    char currentName[nameFieldSize];
    const SetSearch opened = openPastHeader(path, file, currentName);
    return opened == SetSearch::Found ? scanRecords(file, currentName, set) : opened;
}

void loadCurrentParameters(ParameterSet& set) {
    if (findCurrentParameterSet(configFilePath(), set) != SetSearch::Found) {
        applyDefaultParameters(set);
    }
}

std::error_code setCurrentName(const char (&name)[nameFieldSize]) {
    std::fstream file;
    if (const std::error_code failure = openForUpdate(file)) {
        return failure;
    }
    return writeAndClose(file, 0, name, headerSize);
}

std::error_code storeParameterSet(const ParameterSet& set) {
    std::fstream file;
    if (const std::error_code failure = openForUpdate(file)) {
        return failure;
    }
    char currentName[nameFieldSize];
    errno = 0;
    const bool headerComplete = readExactly(file, currentName, headerSize);
    const std::streamsize headerBytes = file.gcount();
    // Both a record of the same name and the end of the complete records are found here: a
    // partial record at the end is written over, since no reader would find a record after it.
    std::streamoff recordStart = headerSize;
    if (headerComplete) {
        ParameterSet scratch;
        while (readExactly(file, &scratch, recordSize) && !namesEqual(scratch.name, set.name)) {
            recordStart += recordSize;
        }
    }
    if (file.bad()) {
        return systemReason();
    }
    file.clear();
    if (!headerComplete) {
        // A header cut short keeps its bytes and is completed with zero bytes, so that the
        // record lands where readers look for the first one.
        const char zeros[nameFieldSize]{};
        file.seekp(headerBytes);
        file.write(zeros, headerSize - headerBytes);
    }
    return writeAndClose(file, recordStart, &set, recordSize);
}

std::vector<std::string> listParameterSetNames() {
    return listParameterSetNames(configFilePath());
}

std::vector<std::string> listParameterSetNames(const std::filesystem::path& path) {
    std::vector<std::string> names;
    std::ifstream file;
    char currentName[nameFieldSize];
    if (openPastHeader(path, file, currentName) != SetSearch::Found) {
        return names;
    }
    ParameterSet record;
    while (readExactly(file, &record, recordSize)) {
        names.emplace_back(record.name, nameLength(record.name));
    }
    return names;
}

}  // namespace saver
