#pragma once

#include <span>
#include <string>
#include <string_view>

#include "option_record.h"

namespace saver {

// Every option, in the order --help lists them: the program's own, the ones of every hack,
// then one per parameter and one per decimal parameter in percent of its default.
std::span<const SaverOption> saverOptions();

// The option of that name (without dashes), or none.
const SaverOption* findSaverOption(std::string_view name);

// The table's lines for --help: each option with its value, help and default.
std::string describeSaverOptions();

}  // namespace saver
