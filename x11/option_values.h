#pragma once

#include <string>

#include "option_record.h"

namespace saver {

// A window id as X prints it, in decimal or in hexadecimal after "0x"; none when it is not.
bool readWindowId(const std::string& text, unsigned long& id);

// The options whose values need reading, as the option table calls them. Each returns the one
// line that tells why the value cannot be used, naming the option as it was typed, else empty.

// WIDTHxHEIGHT+LEFT+TOP or a part of it, each number within what X can take.
std::string readGeometryOption(SaverOptions& options, const SaverOption&, const TypedOption& typed);
std::string readWindowIdOption(SaverOptions& options, const SaverOption&, const TypedOption& typed);
std::string readDelayOption(SaverOptions& options, const SaverOption&, const TypedOption& typed);

// A visual as hacks name one: a class, default, best or an id. The flock draws with the window's
// own visual, so a known name changes nothing; an unknown one is refused as hacks refuse it.
std::string checkVisualOption(SaverOptions& options, const SaverOption&, const TypedOption& typed);

// A configuration file of the Windows saver: the set its --set companion names (in the
// locale's encoding), else its current set.
std::string readConfigOption(SaverOptions& options, const SaverOption&, const TypedOption& typed);

// A parameter's own option, or its share of the default in percent.
std::string storeParameterOption(SaverOptions& options, const SaverOption& option,
                                 const TypedOption& typed);

}  // namespace saver
