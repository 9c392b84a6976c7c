/*
 * Builds configuration file contents byte by byte and gives a test a folder of its own to keep
 * such a file in. The byte helpers turn names and parameter sets into fields and records, which
 * operator+ joins into a whole file image. ConfigFolder points the global modulePath hook at a
 * made-up module in a temporary folder, asks configFilePath where the configuration now lies, and
 * reads or writes that file directly. The hook and fakeModule are shared by the whole process, so
 * two ConfigFolder objects must not be alive at once.
 */
#include "tests/win32/config_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <windows.h>

#include "config/config_file.h"
#include "config/module_path.h"

namespace saver::fixture {

Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Bytes nameField(const std::string& name) {
    Bytes field(nameFieldSize, 0);
    // A name longer than the field is cut to its size, so the copy cannot run past the end.
    std::memcpy(field.data(), name.data(), std::min(name.size(), nameFieldSize));
    return field;
}

Bytes recordOf(const ParameterSet& set) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&set);
    return Bytes(bytes, bytes + sizeof(set));
}

ParameterSet namedSet(const std::string& name) {
    ParameterSet set;
    // Cleared before the defaults go in, so that bytes they leave alone, padding included, have a
    // known value when recordOf copies the whole object.
    std::memset(&set, 0, sizeof(set));
    applyDefaultParameters(set);
    const Bytes field = nameField(name);
    std::memcpy(set.name, field.data(), nameFieldSize);
    return set;
}

namespace {

std::string fakeModule;

std::string fakeModulePath() {
    return fakeModule;
}

}  // namespace

ConfigFolder::ConfigFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "flock-test-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
    // Both assignments must come before configFilePath is called, or path_ would name the file
    // beside the real test program.
    fakeModule = folder_ + "\\flock.scr";
    modulePath = fakeModulePath;
    path_ = configFilePath();
    std::remove(path_.c_str());
}

ConfigFolder::~ConfigFolder() {
    std::remove(path_.c_str());
    // RemoveDirectoryA removes only an empty folder, so the file has to go first.
    RemoveDirectoryA(folder_.c_str());
    modulePath = platformModulePath;
}

bool ConfigFolder::configExists() const {
    return std::ifstream(path_, std::ios::binary).is_open();
}

Bytes ConfigFolder::configBytes() const {
    std::ifstream file(path_, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void ConfigFolder::writeConfig(const Bytes& bytes) const {
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace saver::fixture
