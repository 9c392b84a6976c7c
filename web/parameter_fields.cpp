// A parameter's value as the page's panel shows it; the rules that read a typed value are the
// core's, shared with the X11 saver.
#include "parameter_fields.h"

#include "config/number_text.h"

namespace saver {

std::string parameterText(const ParameterSet& set, const ParameterName& field) {
    return field.floatField != nullptr ? writeFloatField(set.*field.floatField)
                                       : writeInt32Field(set.*field.integerField);
}

double parameterValue(const ParameterSet& set, const ParameterName& field) {
    // A double's 53-bit significand holds every float and every 32-bit integer without rounding.
    return field.floatField != nullptr ? double(set.*field.floatField)
                                       : double(set.*field.integerField);
}

}  // namespace saver
