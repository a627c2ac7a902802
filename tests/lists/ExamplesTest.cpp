/*
 * Checks that each example list shipped with the sources is read with the expected columns and
 * that serializing its header names and rows reproduces the file byte for byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "lists/ListFile.h"
#include "lists/ListFill.h"

namespace morvalen {
namespace {

// Builds the path from the MORVALEN_SOURCE_DIR macro, so the examples are found wherever the build
// runs.
std::string Example(const char* name) {
    return std::string(MORVALEN_SOURCE_DIR) + "/examples/" + name;
}

std::string Bytes(const std::string& path) {
    std::string bytes;
    // The result of the read is not checked; a failed read shows up as a mismatch in the
    // round-trip comparison.
    text::ReadWholeFile(path, bytes);
    return bytes;
}

TEST(Examples, MeasurementPointListReadsAndWritesBackUnchanged) {
    ListFileView view;
    RowTable rows;
    const std::string path = Example("Sample.msl");
    ASSERT_TRUE(ReadMeasurementPointRows(path, false, view, rows).ok());
    EXPECT_EQ(view.columns.size(), 6u);
    EXPECT_EQ(view.columns[3].title, "Polarit\u00E4t");
    EXPECT_FALSE(rows.empty());
    // Round trip: header names and rows alone must give back every byte of the file.
    EXPECT_EQ(SerializeListFile(view.headerNames, rows, false), Bytes(path));
}

TEST(Examples, ShortSensorListHasThirteenColumns) {
    ListFileView view;
    RowTable rows;
    const std::string path = Example("SampleShort.snl");
    ASSERT_TRUE(ReadSensorRows(path, false, Language::German, view, rows).ok());
    EXPECT_EQ(view.columns.size(), 13u);
    EXPECT_FALSE(view.longVariant);
    EXPECT_EQ(SerializeListFile(view.headerNames, rows, false), Bytes(path));
}

TEST(Examples, LongSensorListHasNineteenColumnsAndItsTag) {
    ListFileView view;
    RowTable rows;
    const std::string path = Example("SampleLong.snl");
    ASSERT_TRUE(ReadSensorRows(path, true, Language::German, view, rows).ok());
    EXPECT_EQ(view.columns.size(), 19u);
    EXPECT_TRUE(view.longVariant);
    // Header names keep the file's bytes as stored, while the column title checked above is
    // compared as UTF-8 text.
    EXPECT_EQ(view.headerNames[4], "Verst\xE4rker");
    EXPECT_EQ(SerializeListFile(view.headerNames, rows, true), Bytes(path));
}

}  // namespace
}  // namespace morvalen
