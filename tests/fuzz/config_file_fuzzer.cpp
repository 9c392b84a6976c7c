// Arbitrary bytes as the configuration file, then every operation on it. Each result is checked
// against a model of the file's layout: nothing read beyond a field, and after a store every
// complete record that was there is still there byte for byte, except the one overwritten.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/config_file.h"

namespace {

using Bytes = std::vector<char>;
constexpr std::size_t headerSize = saver::nameFieldSize;
constexpr std::size_t recordSize = sizeof(saver::ParameterSet);

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A folder of the run's own, removed when the run ends.
struct FuzzFolder {
    std::string path;
    FuzzFolder() {
        char pattern[] = "/tmp/config-fuzz-XXXXXX";
        require(mkdtemp(pattern) != nullptr);
        path = pattern;
    }
    ~FuzzFolder() { std::filesystem::remove_all(path); }
};

const std::string& folder() {
    static const FuzzFolder folder;
    return folder.path;
}

std::filesystem::path fuzzConfigPath() {
    return saver::configPathForModule(folder() + "/fuzz.scr");
}

Bytes readFile() {
    std::ifstream file(folder() + "/fuzz.cfg", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::uint8_t* data, std::size_t size) {
    std::ofstream(folder() + "/fuzz.cfg", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::size_t completeRecords(const Bytes& file) {
    return file.size() < headerSize ? 0 : (file.size() - headerSize) / recordSize;
}

saver::ParameterSet recordAt(const Bytes& file, std::size_t index) {
    saver::ParameterSet record;
    std::memcpy(&record, file.data() + headerSize + index * recordSize, recordSize);
    return record;
}

// The first complete record named like `name`, or the count of complete records.
std::size_t firstRecordNamed(const Bytes& file, const char (&name)[saver::nameFieldSize]) {
    const std::size_t count = completeRecords(file);
    for (std::size_t i = 0; i < count; ++i) {
        if (saver::namesEqual(recordAt(file, i).name, name)) {
            return i;
        }
    }
    return count;
}

void checkLoad(const Bytes& file) {
    saver::ParameterSet loaded;
    std::memset(&loaded, 0x5A, sizeof loaded);
    saver::loadCurrentParameters(loaded);
    saver::ParameterSet expected = loaded;
    char current[saver::nameFieldSize]{};
    std::size_t match = 0;
    if (file.size() >= headerSize) {
        std::memcpy(current, file.data(), headerSize);
        match = firstRecordNamed(file, current);
    }
    if (file.size() >= headerSize && match < completeRecords(file)) {
        expected = recordAt(file, match);
    } else {
        saver::applyDefaultParameters(expected);
    }
    require(std::memcmp(&loaded, &expected, sizeof loaded) == 0);
}

void checkList(const Bytes& file) {
    const std::vector<std::string> names = saver::listParameterSetNames();
    require(names.size() == completeRecords(file));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const saver::ParameterSet record = recordAt(file, i);
        require(names[i] == std::string(record.name, saver::nameLength(record.name)));
    }
}

void checkStore(const Bytes& before, const saver::ParameterSet& set) {
    saver::storeParameterSet(set);
    Bytes expected = before;
    if (expected.size() < headerSize) {
        expected.resize(headerSize, '\0');
    }
    const std::size_t at = headerSize + firstRecordNamed(before, set.name) * recordSize;
    if (expected.size() < at + recordSize) {
        expected.resize(at + recordSize, '\0');
    }
    std::memcpy(expected.data() + at, &set, recordSize);
    require(readFile() == expected);
}

void checkSetCurrentName(const Bytes& before, const char (&name)[saver::nameFieldSize]) {
    saver::setCurrentName(name);
    Bytes expected = before;
    if (expected.size() < headerSize) {
        expected.resize(headerSize, '\0');
    }
    std::memcpy(expected.data(), name, headerSize);
    require(readFile() == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    saver::configFilePath = fuzzConfigPath;
    writeFile(data, size);
    const Bytes file = readFile();
    require(file.size() == size);

    checkLoad(file);
    checkList(file);

    // The set to store starts where the file does, so its name is the current name or a
    // record's often enough for the fuzzer to find overwrites as well as appends.
    saver::ParameterSet set{};
    std::memcpy(&set, data, size < sizeof set ? size : sizeof set);
    checkStore(file, set);
    checkSetCurrentName(readFile(), set.name);
    checkLoad(readFile());
    return 0;
}
