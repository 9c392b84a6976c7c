// The rules by which a front end takes a typed parameter value: the dialog's leading number in
// the first 99 characters, or the whole text and nothing else, and the sentences that refuse.
#include "config/parameter_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/default_parameters.h"

namespace saver {
namespace {

using fixture::defaultParameters;

// Each case stores one text into a parameter set and checks both the message and the field. An
// empty message means the text was taken; a refused text leaves the field at its default, as in
// the rows expecting 50, 6 and 0.02.
TEST(ParameterText, TakesWhatTheRuleTakes) {
    struct Case {
        const char* label;
        const char* parameter;
        std::string text;
        TextRule rule;
        double stored;  // the field afterwards, the default when refused
        const char* error;
    };
    // 98 blanks put the 1 in place 99 and the 2 in place 100, so the dialog's rule reads 1 and not
    // 12.
    const std::string farNumber = std::string(98, ' ') + "12";
    const Case cases[] = {
        {"a whole number", "total-number", "200", TextRule::WholeText, 200, ""},
        {"a leading number and a word", "total-number", "200 birds", TextRule::LeadingNumber, 200,
         ""},
        {"the same, whole", "total-number", "200 birds", TextRule::WholeText, 50,
         "shown takes a whole number from -2147483648 to 2147483647, not \"200 birds\""},
        {"a blank before, leading", "crowd-number", " 9", TextRule::LeadingNumber, 9, ""},
        {"a blank before, whole", "crowd-number", " 9", TextRule::WholeText, 6,
         "shown takes a whole number from -2147483648 to 2147483647, not \" 9\""},
        {"a number past the 99 characters the dialog reads", "panic-number", farNumber,
         TextRule::LeadingNumber, 1, ""},
        {"a decimal", "visibility-range", "0.5", TextRule::WholeText, 0.5, ""},
        {"a decimal with a unit, leading", "acceleration", "0.25 a frame", TextRule::LeadingNumber,
         0.25, ""},
        {"a word for a decimal", "normal-speed", "fast", TextRule::LeadingNumber, double(0.02f),
         "shown takes a decimal number such as 0.07, not \"fast\""},
    };
    for (const Case& c : cases) {
        const ParameterName* parameter = findParameterName(c.parameter);
        ASSERT_NE(parameter, nullptr) << c.label;
        // A fresh set for each case keeps an earlier case's value from passing for the default.
        ParameterSet set = defaultParameters();
        const std::string error = storeParameterText(set, *parameter, c.text, c.rule, "shown");
        const double stored = holdsWholeNumber(*parameter) ? double(set.*parameter->integerField)
                                                           : double(set.*parameter->floatField);
        EXPECT_EQ(error, c.error) << c.label;
        // An expected decimal is narrowed to float before the comparison, because a double such as
        // 0.07 would differ from the same number held as a float.
        EXPECT_EQ(stored, holdsWholeNumber(*parameter) ? c.stored : double(float(c.stored)))
            << c.label;
    }
}

TEST(ParameterText, NamesTheWholeNumberParameters) {
    std::string whole;
    for (const ParameterName& parameter : parameterNames()) {
        if (holdsWholeNumber(parameter)) {
            whole += std::string(parameter.name) + " ";
        }
    }
    // The string fixes the order of parameterNames() as well as the names, so moving or adding a
    // whole-number parameter changes it.
    EXPECT_EQ(whole, "total-number panic-number crowd-number considered-number ");
}

// The whole text must be the number, so a blank before it or a percent sign after it gives
// nothing. The result stays a double: narrowed to float, 1e300 would be infinity.
TEST(ParameterText, ReadsAWholeDecimalUnnarrowed) {
    EXPECT_EQ(readWholeDecimal("150"), 150.0);
    EXPECT_EQ(readWholeDecimal("1e300"), 1e300) << "beyond a float, within a double";
    EXPECT_EQ(readWholeDecimal("150%"), std::nullopt);
    EXPECT_EQ(readWholeDecimal(" 150"), std::nullopt);
    EXPECT_EQ(readWholeDecimal(""), std::nullopt);
}

}  // namespace
}  // namespace saver
