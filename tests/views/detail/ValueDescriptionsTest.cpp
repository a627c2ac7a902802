/*
 * Table-driven tests of ReadValueDescriptions, which splits value description text of the form
 * "value=description; value=description" into pairs in the order of the text. Each case's name
 * becomes its test name through the lambda at the end of the instantiation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/detail/ValueDescriptions.h"

namespace morvalen {
namespace {

// The name must be a valid gtest name, as it names the instantiated test.
struct ValuesCase {
    const char* name;
    std::string text;
    std::vector<ValueDescription> pairs;
};

class ValueDescriptionsTest : public testing::TestWithParam<ValuesCase> {};

TEST_P(ValueDescriptionsTest, Reads) {
    EXPECT_EQ(ReadValueDescriptions(GetParam().text), GetParam().pairs);
}

// In the cases, "; " ends a description only when a value and '=' follow. "1=a;2=b" stays one
// pair, and text without any '=' gives one pair with an empty value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueDescriptionsTest,
    testing::Values(
        ValuesCase{"Empty", "", {}},
        ValuesCase{"InTheFilesOrder", "3=Three; 2=Two", {{"3", "Three"}, {"2", "Two"}}},
        ValuesCase{"BlanksInADescription", "0=Not available; 1=On", {{"0", "Not available"}, {"1", "On"}}},
        ValuesCase{"NegativeValue", "-1=Error; 0=Ok", {{"-1", "Error"}, {"0", "Ok"}}},
        // Only a value and its '=' start a pair: this "; " is part of the description.
        ValuesCase{"SeparatorInADescription", "0=Off; standby; 1=On", {{"0", "Off; standby"}, {"1", "On"}}},
        ValuesCase{"EqualsInADescription", "1=a=b; 2=c", {{"1", "a=b"}, {"2", "c"}}},
        ValuesCase{"EmptyDescription", "5=; 6=Six", {{"5", ""}, {"6", "Six"}}},
        ValuesCase{"NoEqualsAtAll", "free text", {{"", "free text"}}},
        ValuesCase{"SemicolonWithoutBlankStays", "1=a;2=b", {{"1", "a;2=b"}}},
        ValuesCase{"UmlautsKept", "1=Tür offen", {{"1", "Tür offen"}}}),
    [](const testing::TestParamInfo<ValuesCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace morvalen
