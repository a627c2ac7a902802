#include <gtest/gtest.h>

#include <string>

#include "formats/dbc/DbcReader.h"

namespace morvalen {
namespace {

const ListRow* Find(const RowTable& rows, std::string_view name) {
    for (const ListRow& row : rows)
        if (SlotText(row, kCanSlotName) == name)
            return &row;
    return nullptr;
}

TEST(DbcSample, ExampleFileReadsAsDocumented) {
    RowTable rows;
    CanRowIndex index;
    const text::FileResult result =
        ReadDbcFile(std::string(MORVALEN_SOURCE_DIR) + "/examples/Sample.dbc", rows, index);
    ASSERT_TRUE(result.ok()) << result.reason;
    ASSERT_EQ(rows.size(), 12u);

    const ListRow* oil = Find(rows, "Oeldruck");
    ASSERT_NE(oil, nullptr);
    EXPECT_EQ(SlotText(*oil, kCanSlotStartBit), "40");
    EXPECT_EQ(SlotText(*oil, kCanSlotFormat), "Unsigned Motorola");
    EXPECT_EQ(SlotText(*oil, kCanSlotFactor), "0.01");

    const ListRow* brake = Find(rows, "Bremsdruck");
    ASSERT_NE(brake, nullptr);
    EXPECT_EQ(SlotText(*brake, kCanSlotComment),
              "Hauptzylinderdruck.\nGemessen vor dem ABS-Ventilblock;\nWerte ueber 400 bar sind ungueltig.");

    const ListRow* acceleration = Find(rows, "Beschleunigung");
    ASSERT_NE(acceleration, nullptr);
    EXPECT_EQ(SlotText(*acceleration, kCanSlotId), "218103808");
    EXPECT_EQ(SlotText(*acceleration, kCanSlotIdWidth), "29");
    EXPECT_EQ(SlotText(*acceleration, kCanSlotFormat), "Real32 Intel");
    EXPECT_EQ(SlotText(*acceleration, kCanSlotValueType), "1");
    EXPECT_EQ(SlotText(*acceleration, kCanSlotComment), "Laengsbeschleunigung als \"float\" (IEEE 754).");

    for (const char* cell : {"Zellspannung m0", "Zellspannung m1"}) {
        const ListRow* voltage = Find(rows, cell);
        ASSERT_NE(voltage, nullptr) << cell;
        EXPECT_EQ(SlotText(*voltage, kCanSlotComment), "Spannung der Zelle des gewaehlten Blocks.") << cell;
    }
    const ListRow* block = Find(rows, "Block M");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(SlotText(*block, kCanSlotComment), "Waehlt den Zellblock der folgenden Signale.");
    EXPECT_EQ(SlotText(*Find(rows, "Temperatur m0"), kCanSlotComment), "");
}

}  // namespace
}  // namespace morvalen
