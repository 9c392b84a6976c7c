/*
 * Builds parameter sets and file records with predictable bytes, and redirects configuration
 * reading to a temporary folder. A ConfigFolder swaps the process-wide configFilePath function
 * pointer for one that derives the path from the shared fakeModule, and its destructor restores
 * the pointer, so overlapping instances must end in reverse order.
 */
#include "config_records.h"

#include <cstring>

#include "config/config_file.h"

namespace saver::fixture {

namespace {

std::filesystem::path fakeModule;

std::filesystem::path fakeConfigFilePath() {
    return configPathForModule(fakeModule);
}

}  // namespace

std::string nameField(std::string_view bytes, char filler) {
    std::string field(nameFieldSize, filler);
    // Bytes longer than the field make the string grow here, and the substr below cuts it back to
    // nameFieldSize.
    field.replace(0, bytes.size(), bytes);
    return field.substr(0, nameFieldSize);
}

ParameterSet makeSet(std::string_view nameBytes, int seed, char filler) {
    unsigned char bytes[sizeof(ParameterSet)];
    std::memcpy(bytes, nameField(nameBytes, filler).data(), nameFieldSize);
    for (std::size_t i = nameFieldSize; i < sizeof bytes; ++i) {
        // With seed 1, byte 20 is 37 + 220 = 257, stored as 1; the next seed shifts it by 37 to
        // 38.
        bytes[i] = static_cast<unsigned char>(seed * 37 + static_cast<int>(i) * 11);
    }
    ParameterSet set;
    std::memcpy(&set, bytes, sizeof set);
    return set;
}

ParameterSet namedSet(std::string_view name) {
    ParameterSet set;
    std::memset(&set, 0, sizeof(set));
    applyDefaultParameters(set);
    std::memcpy(set.name, nameField(name).data(), nameFieldSize);
    return set;
}

std::string bytesOf(const ParameterSet& set) {
    return std::string(reinterpret_cast<const char*>(&set), sizeof set);
}

std::string record(std::string_view nameBytes, int seed, char filler) {
    return bytesOf(makeSet(nameBytes, seed, filler));
}

ConfigFolder::ConfigFolder() : previousPath_(configFilePath) {
    placeModule(folder() / "demo.scr");
    configFilePath = fakeConfigFilePath;
}

ConfigFolder::~ConfigFolder() {
    configFilePath = previousPath_;
}

void ConfigFolder::placeModule(const std::filesystem::path& module) {
    fakeModule = module;
}

std::string ConfigFolder::configBytes() const {
    return readFileBytes(configPath()).value_or("");
}

void ConfigFolder::writeConfig(const std::string& bytes) const {
    placeFileBytes(configPath(), bytes);
}

}  // namespace saver::fixture
