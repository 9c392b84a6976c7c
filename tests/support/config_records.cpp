#include "tests/support/config_records.h"

#include <cstring>

#include "config/module_path.h"

namespace saver::fixture {

namespace {

std::string fakeModule;

std::string readFakeModule() {
    return fakeModule;
}

}  // namespace

std::string nameField(std::string_view bytes, char filler) {
    std::string field(nameFieldSize, filler);
    field.replace(0, bytes.size(), bytes);
    return field.substr(0, nameFieldSize);
}

ParameterSet makeSet(std::string_view nameBytes, int seed, char filler) {
    unsigned char bytes[sizeof(ParameterSet)];
    std::memcpy(bytes, nameField(nameBytes, filler).data(), nameFieldSize);
    for (std::size_t i = nameFieldSize; i < sizeof bytes; ++i) {
        bytes[i] = static_cast<unsigned char>(seed * 37 + static_cast<int>(i) * 11);
    }
    ParameterSet set;
    std::memcpy(&set, bytes, sizeof set);
    return set;
}

std::string bytesOf(const ParameterSet& set) {
    return std::string(reinterpret_cast<const char*>(&set), sizeof set);
}

std::string record(std::string_view nameBytes, int seed, char filler) {
    return bytesOf(makeSet(nameBytes, seed, filler));
}

void ConfigFileTest::SetUp() {
    placeModule(folder.path() / "demo.scr");
    modulePath = readFakeModule;
}

void ConfigFileTest::TearDown() {
    modulePath = platformModulePath;
}

void ConfigFileTest::placeModule(const std::filesystem::path& module) {
    // Held as the program holds a module path: UTF-8 on Windows.
    const std::u8string name = module.u8string();
    fakeModule.assign(name.begin(), name.end());
}

}  // namespace saver::fixture
