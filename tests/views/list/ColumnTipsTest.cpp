/*
 * Checks SetColumnTips, which fills the tip of each ColumnSpec in a ShownList from the string
 * resources of a language, chosen by the list's category and the column's index. CAN and FIBEX
 * columns come from their column-set builders. MSL and sensor lists use numbered titles from
 * Numbered, because their tips depend only on the column's position and on how many columns the
 * list has. The last test checks that both languages hold the same ids within the tips' block.
 */
#include <gtest/gtest.h>

#include <string>

#include "resources/StringIds.h"
#include "resources/Strings.h"
#include "views/list/CanFill.h"
#include "views/list/ColumnTips.h"
#include "views/list/FibexFill.h"

namespace morvalen {
namespace {

ShownList Shown(Category category, ColumnSet columns) {
    ShownList shown;
    shown.category = category;
    // Only category and columns are set; the rows stay empty.
    shown.columns = std::move(columns);
    return shown;
}

ColumnSet Numbered(std::size_t count) {
    ColumnSet columns;
    for (std::size_t c = 0; c < count; ++c)
        columns.emplace_back("col" + std::to_string(c));
    return columns;
}

TEST(ColumnTipsTest, EveryCanAndFibexColumnTellsWhatItHolds) {
    for (const Language language : {Language::German, Language::English}) {
        ShownList can = Shown(Category::Can, CanColumnSet(language, true));
        ShownList fibex = Shown(Category::Fibex, FibexColumnSet(language));
        SetColumnTips(can, language);
        SetColumnTips(fibex, language);
        for (const ShownList* shown : {&can, &fibex}) {
            for (const ColumnSpec& column : shown->columns) {
                EXPECT_FALSE(column.tip.empty()) << column.title;
                // A tip that only repeated the title would tell nothing more, so it must differ.
                EXPECT_NE(column.tip, column.title);
            }
        }
    }
}

TEST(ColumnTipsTest, TipsNameTheUnitAndTheSpecialValues) {
    ShownList can = Shown(Category::Can, CanColumnSet(Language::English, false));
    SetColumnTips(can, Language::English);
    // Indexes follow the CanColumnSet order: 4 is the CAN id, 6 the data bytes, 7 the start bit, 8
    // the length and 20 the cycle time.
    EXPECT_NE(can.columns[7].tip.find("least significant bit"), std::string::npos);  // start bit
    EXPECT_NE(can.columns[7].tip.find("Motorola"), std::string::npos);
    EXPECT_NE(can.columns[4].tip.find("29-bit"), std::string::npos);
    EXPECT_NE(can.columns[6].tip.find("bytes"), std::string::npos);
    EXPECT_NE(can.columns[8].tip.find("bits"), std::string::npos);
    EXPECT_NE(can.columns[20].tip.find("milliseconds"), std::string::npos);

    ShownList fibex = Shown(Category::Fibex, FibexColumnSet(Language::German));
    SetColumnTips(fibex, Language::German);
    // In FIBEX lists, -2 is named in the slot id and CAN id tips, and the CAN id tip also says
    // when the value does not apply to the bus.
    EXPECT_NE(fibex.columns[6].tip.find("-2"), std::string::npos);  // slot id
    EXPECT_NE(fibex.columns[9].tip.find("-2"), std::string::npos);  // CAN id
    EXPECT_NE(fibex.columns[9].tip.find("gilt für diesen Bus nicht"), std::string::npos);
    EXPECT_NE(fibex.columns[11].tip.find("3+64"), std::string::npos);
}

TEST(ColumnTipsTest, ListFileColumnsFollowTheirCategorysLayout) {
    ShownList msl = Shown(Category::Msl, Numbered(7));
    SetColumnTips(msl, Language::English);
    EXPECT_EQ(msl.columns[4].tip, LoadString(Language::English, kIdsMslTipFrom));
    // Column 4 of the seven gets the MSL 'from' tip, and column 6 gets none.
    EXPECT_TRUE(msl.columns[6].tip.empty());  // past the six columns a new list has

    // The sensor layout is chosen by column count: 13 columns carry voltage tips, while 19 put the
    // amplifier at 4 and the kind at 18, with a tip for every column.
    ShownList shortSensor = Shown(Category::Sensor, Numbered(13));
    SetColumnTips(shortSensor, Language::English);
    EXPECT_NE(shortSensor.columns[4].tip.find("mV"), std::string::npos);
    EXPECT_NE(shortSensor.columns[12].tip.find("V"), std::string::npos);

    ShownList longSensor = Shown(Category::Sensor, Numbered(19));
    SetColumnTips(longSensor, Language::German);
    EXPECT_EQ(longSensor.columns[4].tip, LoadString(Language::German, kIdsSensorTipAmplifier));
    EXPECT_EQ(longSensor.columns[18].tip, LoadString(Language::German, kIdsSensorTipKind));
    for (const ColumnSpec& column : longSensor.columns)
        EXPECT_FALSE(column.tip.empty()) << column.title;
}

// The block of the tips: every id both languages hold, none in one table only.
TEST(ColumnTipsTest, BothLanguagesHoldEveryTip) {
    // For each id from 3700 to 3799, either both languages have a string or neither does.
    for (int id = 3700; id < 3800; ++id)
        EXPECT_EQ(LoadString(Language::German, id).empty(), LoadString(Language::English, id).empty()) << id;
}

}  // namespace
}  // namespace morvalen
