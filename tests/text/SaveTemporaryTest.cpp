/*
 * Checks that TemporaryStem turns a file name into a stem that still fits the folder's name limit
 * once TemporaryName adds its tag. A name too long is cut and followed by a tilde and eight hex
 * digits. The test also checks that IsTemporaryOf knows the names made from the stem.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/SaveTemporary.h"

namespace morvalen::text {
namespace {

TEST(SaveTemporary, TheStemLeavesRoomForTheTagInTheFoldersNames) {
    struct Case {
        std::string name;
        std::size_t nameMax;
        std::string stem;
    };
    const Case cases[] = {
        {"list.msl", 255, ".list.msl.morvalen-"},
        {"list.msl", 29, ".list.msl.morvalen-"},
        {"abcdefghijklmnopqrstuvwxyz.msl", 40, ".abcdefghij~19e3c3cc.morvalen-"},
        // Cut before a character, never inside one.
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 33, ".\xC3\xA4~b4effff2.morvalen-"},
        {std::string(246, 'n'), 255, "." + std::string(225, 'n') + "~a110501d.morvalen-"},
        {std::string(245, 'n') + "m", 255, "." + std::string(225, 'n') + "~9e104b64.morvalen-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stem = TemporaryStem(c.name, c.nameMax);
        EXPECT_EQ(stem, c.stem);
        // The tag here keeps the low six hex digits of the number: 0x12abcdef gives abcdef,
        // followed by .tmp.
        const std::string name = TemporaryName(stem, 0x12abcdef);
        EXPECT_EQ(name, stem + "abcdef.tmp");
        EXPECT_LE(name.size(), c.nameMax);
        EXPECT_TRUE(IsTemporaryOf(name, stem));
    }
}

}  // namespace
}  // namespace morvalen::text
