#pragma once

#include <string>
#include <vector>

#include "config/parameter_set.h"

namespace saver::fixture {

using Bytes = std::vector<unsigned char>;

Bytes operator+(Bytes first, const Bytes& second);

// A 20-byte name field holding `name` and zeros after it; a 20-character name has no NUL.
Bytes nameField(const std::string& name);

// The 64 bytes of a set, as the file stores it.
Bytes recordOf(const ParameterSet& set);

// The default set under `name`, every byte after the name zero.
ParameterSet namedSet(const std::string& name);

// Puts the module, and so the configuration file, into a folder of its own for one test; the
// file is missing at the start and removed again at the end.
class ConfigFolder {
  public:
    ConfigFolder();
    ~ConfigFolder();
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    bool configExists() const;
    Bytes configBytes() const;
    void writeConfig(const Bytes& bytes) const;

  private:
    std::string folder_;
    std::string path_;
};

}  // namespace saver::fixture
