#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/dbc/DbcReader.h"
#include "tests/formats/dbc/DbcTestRows.h"

namespace morvalen {
namespace {

using testing::ReadFill;

// A signal whose comment is "Maß“" in code page 1252 (4D 61 DF 93): bytes that happen to be
// valid UTF-8 on their own.
constexpr std::string_view kCommentedSignal =
    "BO_ 100 A: 8 N\n"
    " SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n"
    "CM_ SG_ 100 S \"Ma\xDF\x93\";\n";

TEST(DbcFileEncoding, EveryRowCarriesTheDecisionForItsWholeFile) {
    struct Case {
        const char* name;
        std::string extra;  // a second signal line with this unit
        SourceEncoding encoding;
    };
    const Case cases[] = {
        {"plain ASCII", "V", SourceEncoding::PerCell},
        {"valid UTF-8 elsewhere",
         "\xC2\xB0"
         "C",
         SourceEncoding::PerCell},
        {"a 1252 byte elsewhere",
         "\xB0"
         "C",
         SourceEncoding::Cp1252File},
        {"1252 byte past many ASCII bytes", std::string(100, 'x') + "\xE4", SourceEncoding::Cp1252File},
        {"UTF-8 sequence cut at the end of a word", "1234567\xC3", SourceEncoding::Cp1252File},
    };
    for (const Case& c : cases) {
        const std::string file =
            std::string(kCommentedSignal) + " SG_ T : 8|8@1+ (1,0) [0|0] \"" + c.extra + "\" X\n";
        const RowTable rows = ReadFill({file});
        ASSERT_EQ(rows.size(), 2u) << c.name;
        for (const RowView row : rows)
            EXPECT_EQ(row.Encoding(), c.encoding) << c.name;
        EXPECT_EQ(SlotText(rows[0], kCanSlotComment), "Ma\xDF\x93") << c.name;  // bytes as read
    }
}

TEST(DbcFileEncoding, FilesOfOneFillDecideEachForItself) {
    const std::string ascii = "BO_ 1 A: 8 N\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n";
    const std::string cp1252 = "BO_ 2 B: 8 N\n SG_ T : 0|8@1+ (1,0) [0|0] \"\xB0\" X\n";
    const RowTable rows = ReadFill({ascii, cp1252, ascii});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Encoding(), SourceEncoding::PerCell);
    EXPECT_EQ(rows[1].Encoding(), SourceEncoding::Cp1252File);
    EXPECT_EQ(rows[2].Encoding(), SourceEncoding::PerCell);
}

// In all CAN files at once, a UTF-8 file's comment on a signal of a code page 1252 file read
// before it reads as it was written, whichever file comes first.
TEST(DbcFileEncoding, ACommentFromAnotherFileReadsAsWrittenInTheRowsEncoding) {
    const std::string cp1252 = "BO_ 100 A: 8 N\n SG_ S : 0|8@1+ (1,0) [0|0] \"\xB0\" X\n";
    const std::string utf8 =
        "BO_ 200 B: 8 N\n SG_ T : 0|8@1+ (1,0) [0|0] \"\xC2\xB0\" X\n"
        "CM_ SG_ 100 S \"Ma\xC3\x9F \xE2\x82\xAC\";\n";
    const RowTable rows = ReadFill({cp1252, utf8});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Encoding(), SourceEncoding::Cp1252File);
    EXPECT_EQ(SlotText(rows[0], kCanSlotComment), "Ma\xDF \x80");  // "Maß €" in code page 1252
    // What code page 1252 cannot hold keeps its UTF-8 bytes.
    const std::string beyond = "BO_ 200 B: 8 N\nCM_ SG_ 100 S \"\xE2\x86\x92\";\n";
    EXPECT_EQ(SlotText(ReadFill({cp1252, beyond})[0], kCanSlotComment), "\xE2\x86\x92");
}

}  // namespace
}  // namespace morvalen
