/*
 * Reads every dbc and FIBEX file under the corpus directory into a list and checks that each row's
 * detail describes a consistent message layout. CorpusFiles collects the files by extension.
 * ReadCanRows or ReadFibexRows fills a ShownList, and ExpectConsistentDetails calls DescribeRow
 * for each row with one MessageIndex and checks the layout's rules. With no corpus at all the test
 * is skipped, unless the CI variable is set, in which case it fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "table/CanSlots.h"
#include "table/FibexSlots.h"
#include "views/detail/SignalDetail.h"
#include "views/detail/SignalRow.h"
#include "views/list/CanFill.h"
#include "views/list/FibexFill.h"

namespace morvalen {
namespace {

namespace fs = std::filesystem;

// The error_code overload makes a missing directory give an empty list instead of throwing. The
// extension must match exactly, including case. Sorting fixes the order the files are checked in.
std::vector<std::string> CorpusFiles(const std::string& kind, const std::string& extension) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MORVALEN_CORPUS_DIR) / kind, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// What every row of a real file must give: its own signal current in a message of rows sharing
// its message's key, each signal's bits inside the message, all of them unless cut, each bit's
// users those whose bits hold it.
void ExpectConsistentDetails(const ShownList& shown, const std::string& path) {
    // One index serves every row of the file, since the rows do not change between calls.
    MessageIndex index;
    for (std::size_t row = 0; row < shown.rows.size(); ++row) {
        const SignalDetail detail = DescribeRow(shown, index, row);
        ASSERT_EQ(detail.state, DetailState::Signal) << path << " row " << row;
        const MessageLayout& layout = detail.layout;
        ASSERT_NE(layout.current, kNoSignal) << path << " row " << row;
        // The current signal's entry must point back at the row being described.
        ASSERT_EQ(layout.placed[layout.current].tableRow, row) << path;
        // Eight bit cells for each byte of the message.
        ASSERT_EQ(layout.bits.size(), static_cast<std::size_t>(layout.bytes) * 8) << path;
        std::size_t uses = 0;
        for (uint32_t placed = 0; placed < layout.placed.size(); ++placed) {
            const PlacedSignal& signal = layout.placed[placed];
            const RowView view = shown.rows[signal.tableRow];
            // CAN rows are keyed by the message column and FIBEX rows by the frame column. Every
            // placed signal must share the described row's value there.
            const std::size_t frame = shown.category == Category::Can ? kCanSlotMessage : kFibexSlotFrame;
            EXPECT_EQ(view[frame], shown.rows[row][frame]) << path << " row " << row;
            const SignalBits bits = ReadSignalBits(shown.category, view);
            // A signal that is not cut has exactly one cell per bit of its length, and a negative
            // length counts as zero cells.
            if (!signal.bits.cut) {
                EXPECT_EQ(static_cast<int64_t>(signal.bits.cells.size()), std::max<int64_t>(bits.length, 0))
                    << path << " row " << signal.tableRow;
            }
            for (const BitCell& cell : signal.bits.cells) {
                ASSERT_TRUE(cell.byte >= 0 && cell.byte < layout.bytes && cell.bit >= 0 && cell.bit < 8)
                    << path;
                // Every cell must list the placed signal among the users of its bit.
                const std::vector<uint32_t>& users = layout.At(cell.byte, cell.bit).users;
                EXPECT_NE(std::find(users.begin(), users.end(), placed), users.end()) << path;
            }
            uses += signal.bits.cells.size();
        }
        std::size_t counted = 0;
        for (const BitUse& use : layout.bits)
            counted += use.users.size();
        // The total number of users over all bits equals the total number of cells, so no bit
        // lists more users than there are cells placed on it.
        EXPECT_EQ(counted, uses) << path << " row " << row;
    }
}

TEST(DetailCorpus, EveryRowOfEveryFileHasItsMessage) {
    const std::vector<std::string> dbcFiles = CorpusFiles("dbc", ".dbc");
    const std::vector<std::string> fibexFiles = CorpusFiles("fibex", ".xml");
    if (dbcFiles.empty() && fibexFiles.empty()) {
        if (std::getenv("CI") != nullptr)
            FAIL() << "no corpus at " << MORVALEN_CORPUS_DIR << " in CI";
        GTEST_SKIP() << "no corpus";
    }
    for (const std::string& path : dbcFiles) {
        ShownList shown;
        shown.category = Category::Can;
        // CAN rows use a fixed cell encoding, while the FIBEX reader returns its encoding along
        // with the rows.
        shown.encoding = kCanCellEncoding;
        ReadCanRows({path}, false, shown.rows);
        ExpectConsistentDetails(shown, path);
    }
    for (const std::string& path : fibexFiles) {
        ShownList shown;
        shown.category = Category::Fibex;
        shown.encoding = ReadFibexRows(path, -1, Language::English, shown.rows).encoding;
        ExpectConsistentDetails(shown, path);
    }
}

}  // namespace
}  // namespace morvalen
