#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbc/DbcReader.h"
#include "tests/formats/dbc/DbcTestRows.h"

namespace morvalen {
namespace {

using testing::ReadFill;

constexpr std::size_t kNeverFails = static_cast<std::size_t>(-1);

// Hands out text as a file would, failing once failAt bytes were read.
DbcPieceRead ReadFrom(std::string text, std::size_t failAt = kNeverFails) {
    auto position = std::make_shared<std::size_t>(0);
    return [text = std::move(text), failAt, position](char* data, std::size_t size, std::size_t& got) {
        got = 0;
        if (*position >= failAt)
            return text::FileResult{text::FileStatus::ReadError, "injected"};
        got = std::min({size, text.size() - *position, failAt - *position});
        std::memcpy(data, text.data() + *position, got);
        *position += got;
        return text::FileResult{};
    };
}

void ExpectSameTable(const RowTable& actual, const RowTable& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(actual[r], expected[r]) << what << ", row " << r;
        EXPECT_EQ(actual[r].Encoding(), expected[r].Encoding()) << what << ", row " << r;
    }
}

const std::string kMessages =
    "BO_ 100 A: 8 N\n"
    " SG_ Gear : 0|8@1+ (1,0) [0|0] \"\" X\n"
    " SG_ Mux M : 8|8@0- (0.5,-3) [0|0] \"km/h\" X\n"
    "BO_ 2147483848 B: 4 N\n"
    " SG_ Speed m1 : 7|16@0+ (0.1,0) [0|0] \"\" X\n"
    " SG_ Gear : 0|8@1+ (1,0) [0|0] \"\" X\n";

// Files whose statements a piece boundary can cut anywhere: strings spanning lines, closed at
// the end, never closed, followed by white space only, CR LF line ends, a second definition of
// a key, bytes that are no UTF-8.
const std::string kFiles[] = {
    kMessages + "CM_ SG_ 100 Gear \"one\";\nCM_ SG_ 200 Speed \"two\";\nSIG_VALTYPE_ 200 Gear : 1;\n",
    kMessages +
        "CM_ SG_ 100 Gear \"first line\nBO_ 999 Inside: 1 N\n SG_ Fake : 0|8@1+ (1,0) [0|0] X\nlast\";\n" +
        " SG_ After : 0|8@1+ (1,0) [0|0] \"\" X\n",
    kMessages + "CM_ SG_ 200 Speed \"one\r\n  two\r\nthree\";\r\nSIG_VALTYPE_ 100 Mux : 2;\r\n",
    kMessages + "CM_ SG_ 100 Gear \"one\ntwo\"",
    kMessages + "CM_ SG_ 100 Gear \"one\ntwo\"   \n\n  \t",
    kMessages + "CM_ SG_ 100 Gear \"one\ntwo\"  \n\n SG_ Late : 0|8@1+ (1,0) [0|0] \"\" X\n",
    kMessages + "CM_ SG_ 100 Gear \"open\n SG_ After : 0|8@1+ (1,0) [0|0] X\nCM_ SG_ 100 Mux \"m\";\n",
    kMessages + "CM_ SG_ 100 S \\\" open \\\"\nCM_ SG_ 100 Gear \"g\\\"q\\\" \";\n",
    kMessages +
        " SG_ Gear : 1|8@1+ (1,0) [0|0] \"\" X\nCM_ SG_ 200 Gear \"both\";\nSIG_VALTYPE_ 200 Gear : 1;\n" +
        "CM_ SG_ 200 Gear \"last wins\";\n",
    kMessages + "CM_ SG_ 100 Gear \"Gr\xE4nze\";\n",
    kMessages + "CM_ BO_ 100 \"about\nBO_ 5 NotAMessage: 1 N\n\";\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n",
    "\xEF\xBB\xBF" + kMessages + "CM_ SG_ 100 Gear \"Gr\xC3\xA4nze\";\n",
    // The lines of a signal's context, a message comment spanning lines among them.
    "VAL_TABLE_ Late 1 \"a\\\"b\" ;\n" + kMessages +
        "BO_TX_BU_ 100 : P,Q;\r\nCM_ BO_ 100 \"about\r\nthe message\";\r\nVAL_ 100 Gear Late ;\n"
        "VAL_ 200 Speed 1 \"x\" 0 \"y\";\nBA_DEF_DEF_ \"GenMsgCycleTime\" 5;\nBA_ \"GenMsgCycleTime\" BO_ "
        "100 10;\n"
        "CM_ BO_ 200 \"open\n",
};

TEST(DbcPieces, AByteOrderMarkBeforeTheFirstMessageIsNoPartOfIt) {
    const std::string file = "\xEF\xBB\xBF" + kMessages;
    ExpectSameTable(ReadFill({file}), ReadFill({kMessages}), "marked file");
    // Only at the start of a file: elsewhere the bytes are text of the line.
    ExpectSameTable(ReadFill({"\n" + file}), ReadFill({kMessages.substr(kMessages.find('\n') + 1)}),
                    "mark after a line");
}

TEST(DbcPieces, AnyPieceSizeReadsAsTheWholeBytes) {
    for (const std::string& file : kFiles) {
        const RowTable whole = ReadFill({kMessages, file});
        // Every small size, so that a boundary falls on every byte of a statement.
        std::vector<std::size_t> pieces(80);
        std::iota(pieces.begin(), pieces.end(), std::size_t{1});
        pieces.push_back(4096);
        for (const std::size_t piece : pieces) {
            RowTable rows;
            CanRowIndex index;
            ReadDbcBytes(kMessages, rows, index);
            const text::FileResult result = ReadDbcInPieces(ReadFrom(file), file.size(), piece, rows, index);
            EXPECT_TRUE(result.ok());
            ExpectSameTable(rows, whole,
                            file.substr(kMessages.size(), 40) + ", pieces of " + std::to_string(piece));
        }
    }
}

// A file without line feeds (NUL bytes, one endless line, CR-only line ends) is read in pieces
// that double, so the reads and the scans over the kept bytes stay linear in its length.
TEST(DbcPieces, ALineLongerThanAPieceDoublesWhatIsRead) {
    const std::string cases[] = {
        std::string(1 << 20, '\0'),
        kMessages + std::string(1 << 20, 'x') + "\n SG_ After : 0|8@1+ (1,0) [0|0] \"\" X\n",
        "BO_ 1 A: 8 N\r SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\r" + std::string(1 << 20, '\r'),
    };
    for (const std::string& file : cases) {
        int reads = 0;
        const DbcPieceRead counted = [read = ReadFrom(file), &reads](char* data, std::size_t size,
                                                                     std::size_t& got) {
            ++reads;
            return read(data, size, got);
        };
        RowTable rows;
        CanRowIndex index;
        ASSERT_TRUE(ReadDbcInPieces(counted, file.size(), 4096, rows, index).ok());
        ExpectSameTable(rows, ReadFill({file}), file.substr(0, 20));
        // Doubling from 4 KB reaches a megabyte in about 9 reads; a piece at a time takes 256.
        EXPECT_LT(reads, 30) << file.substr(0, 20);
    }
}

TEST(DbcPieces, FailingReadChangesNoRowAndTheFillGoesOn) {
    // The failing file comments and types signals of the file read before it, and adds its own.
    const std::string failing = kMessages + "CM_ SG_ 100 Gear \"changed\";\nSIG_VALTYPE_ 100 Gear : 1;\n" +
                                "CM_ SG_ 200 Speed \"own\";\n";
    const RowTable before = ReadFill({kMessages});
    for (const std::size_t failAt :
         {std::size_t{0}, std::size_t{10}, failing.size() / 2, failing.size() - 1}) {
        RowTable rows;
        CanRowIndex index;
        ReadDbcBytes(kMessages, rows, index);
        const text::FileResult result =
            ReadDbcInPieces(ReadFrom(failing, failAt), failing.size(), 7, rows, index);
        EXPECT_EQ(result.status, text::FileStatus::ReadError);
        ExpectSameTable(rows, before, "failing at " + std::to_string(failAt));

        ReadDbcBytes(failing, rows, index);
        ExpectSameTable(rows, ReadFill({kMessages, failing}),
                        "read again after failing at " + std::to_string(failAt));
    }
}

}  // namespace
}  // namespace morvalen
