// The page's settings: the X11 saver's names, the dialog's reading in the panel, the number and
// nothing else in the address, and the dialog's texts for the values.
#include "parameter_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/parameter_text.h"
#include "support/default_parameters.h"

namespace saver {
namespace {

using fixture::defaultParameters;

TEST(ParameterNames, EveryParameterHasTheX11OptionName) {
    // A row gives one member pointer and leaves the other null, according to the type of the
    // parameter. Both are compared, so an entry that pointed to a member of each kind would fail.
    struct Case {
        const char* name;
        float ParameterSet::*floatField;
        std::int32_t ParameterSet::*integerField;
    };
    const Case cases[] = {
        {"total-number", nullptr, &ParameterSet::totalNumber},
        {"panic-number", nullptr, &ParameterSet::panicNumber},
        {"crowd-number", nullptr, &ParameterSet::crowdNumber},
        {"considered-number", nullptr, &ParameterSet::consideredNumber},
        {"visibility-range", &ParameterSet::visibilityRange, nullptr},
        {"rotation-speed", &ParameterSet::rotationSpeed, nullptr},
        {"normal-speed", &ParameterSet::normalSpeed, nullptr},
        {"crowd-speed", &ParameterSet::crowdSpeed, nullptr},
        {"panic-speed", &ParameterSet::panicSpeed, nullptr},
        {"acceleration", &ParameterSet::acceleration, nullptr},
        {"deceleration", &ParameterSet::deceleration, nullptr},
    };
    for (const Case& c : cases) {
        const ParameterName* field = findParameterName(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->floatField, c.floatField) << c.name;
        EXPECT_EQ(field->integerField, c.integerField) << c.name;
    }
    // The lookup takes exact names only: a prefix, a trailing blank, capitals and leading dashes
    // each find nothing, and the answer is then a null pointer.
    for (const char* unknown : {"", "total", "total-number ", "Total-Number", "--total-number"}) {
        EXPECT_EQ(findParameterName(unknown), nullptr) << '"' << unknown << '"';
    }
}

TEST(ParameterNames, ThePanelReadsAsTheDialogAndTheAddressTakesTheNumberAlone) {
    const std::string zeros(99, '0');
    // Where a problem is expected, `stored` is the default that must survive the refusal, such as
    // 50 for total-number. A double holds every 32-bit integer and every float exactly, so one
    // column serves both kinds and can be compared for equality.
    struct Case {
        const char* label;
        const char* name;
        std::string text;
        TextRule rule;
        std::string problem;  // empty: the value below is stored
        double stored;
    };
    // Several texts come in pairs that differ only in the rule: "12abc" gives 12 as a leading
    // number but is refused as a whole text, and keeps 50. LeadingNumber still needs a number at
    // the start, so "many" and "." are refused under it. 2147483648 is one above the largest
    // 32-bit integer, and 1e400 is beyond a double's largest value of about 1.8e308. Decimals are
    // expected as double(0.05f), since the float nearest to 0.05 is not the double nearest to it.
    const Case cases[] = {
        {"a whole number", "total-number", "200", TextRule::WholeText, "", 200},
        {"the panel ignores what follows", "total-number", "12abc", TextRule::LeadingNumber, "",
         12},
        {"the address does not", "total-number", "12abc", TextRule::WholeText,
         "total-number takes a whole number from -2147483648 to 2147483647, not \"12abc\"", 50},
        {"the panel skips leading blanks", "panic-number", " 7", TextRule::LeadingNumber, "", 7},
        {"the address does not", "panic-number", " 7", TextRule::WholeText,
         "panic-number takes a whole number from -2147483648 to 2147483647, not \" 7\"", 3},
        {"no number in the panel", "crowd-number", "many", TextRule::LeadingNumber,
         "crowd-number takes a whole number from -2147483648 to 2147483647, not \"many\"", 6},
        {"beyond 32 bits", "total-number", "2147483648", TextRule::WholeText,
         "total-number takes a whole number from -2147483648 to 2147483647, not \"2147483648\"",
         50},
        {"the least", "considered-number", "-2147483648", TextRule::WholeText, "", -2147483648.0},
        {"a decimal", "visibility-range", "0.05", TextRule::WholeText, "", double(0.05f)},
        {"an exponent", "rotation-speed", "5e-3", TextRule::WholeText, "", double(0.005f)},
        {"a blank after it", "normal-speed", "0.05 ", TextRule::WholeText,
         "normal-speed takes a decimal number such as 0.07, not \"0.05 \"", double(0.02f)},
        {"beyond the double range", "acceleration", "1e400", TextRule::LeadingNumber,
         "acceleration takes a decimal number such as 0.07, not \"1e400\"", double(0.0001f)},
        {"no digits", "deceleration", ".", TextRule::LeadingNumber,
         "deceleration takes a decimal number such as 0.07, not \".\"", double(0.0001f)},
        // The dialog reads the first 99 characters: 99 zeros and then a 5.
        {"the panel reads 99 characters", "total-number", zeros + "5", TextRule::LeadingNumber, "",
         0},
        {"the address reads them all", "total-number", zeros + "5", TextRule::WholeText, "", 5},
    };
    for (const Case& c : cases) {
        // A fresh set for each case, so that a refused text is seen to leave the default and not a
        // value stored by an earlier row.
        ParameterSet set = defaultParameters();
        const ParameterName* field = findParameterName(c.name);
        ASSERT_NE(field, nullptr) << c.label;
        // The last argument is the name that the expected messages begin with, here the
        // parameter's own.
        EXPECT_EQ(storeParameterText(set, *field, c.text, c.rule, c.name), c.problem) << c.label;
        EXPECT_EQ(parameterValue(set, *field), c.stored) << c.label;
    }
}

TEST(ParameterNames, ValuesShowAsTheDialogShowsThem) {
    ParameterSet set = defaultParameters();
    struct Case {
        const char* name;
        std::string text;
        double value;
    };
    // The expected numbers are the defaults, as nothing is stored in the set beforehand. Text for
    // a decimal has six places, while the value keeps the float's full precision: 0.07f is about
    // 0.0700000003 and shows as 0.070000. Whole numbers show without a decimal point.
    const Case cases[] = {
        {"total-number", "50", 50},
        {"visibility-range", "0.070000", double(0.07f)},
        {"acceleration", "0.000100", double(0.0001f)},
        {"rotation-speed", "0.002000", double(0.002f)},
    };
    for (const Case& c : cases) {
        const ParameterName* field = findParameterName(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(parameterText(set, *field), c.text) << c.name;
        EXPECT_EQ(parameterValue(set, *field), c.value) << c.name;
    }
}

}  // namespace
}  // namespace saver
