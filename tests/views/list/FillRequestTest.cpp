/*
 * Tests that FillRequestFor turns the document's current selection into a fill's kind, paths,
 * cluster and flags, and that FillRequestForFile builds a request for one given file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/list/ListTestFiles.h"
#include "views/list/FillRequest.h"

namespace morvalen {
namespace {

// Two CAN files and one of each other category; the selections below are indexes into these lists.
CBrenaDoc MakeDoc() {
    CBrenaDoc doc;
    doc.List(Category::Can).files = {"/d/a.dbc", "/d/b.dbc"};
    doc.List(Category::Fibex).files = {"/d/f.xml"};
    doc.List(Category::Msl).files = {"/d/m.msl"};
    doc.List(Category::Sensor).files = {"/d/s.snl"};
    return doc;
}

TEST(FillRequestTest, NamesTheFilesAFillReads) {
    CBrenaDoc doc = MakeDoc();
    doc.SelectCanFile(1);
    EXPECT_EQ(FillRequestFor(doc).paths, (std::vector<std::string>{"/d/b.dbc"}));
    EXPECT_FALSE(FillRequestFor(doc).allFiles);
    doc.SelectCanFile(kAllFiles);
    // All files gives every path of the category, in list order.
    EXPECT_EQ(FillRequestFor(doc).paths, (std::vector<std::string>{"/d/a.dbc", "/d/b.dbc"}));
    EXPECT_TRUE(FillRequestFor(doc).allFiles);
    doc.SelectFibexCluster(0, "C", 2);
    EXPECT_EQ(FillRequestFor(doc).paths, (std::vector<std::string>{"/d/f.xml"}));
    // A FIBEX request carries the selected cluster index.
    EXPECT_EQ(FillRequestFor(doc).clusterIndex, 2);
    doc.SelectSensorFile(0);
    EXPECT_EQ(FillRequestFor(doc).paths, (std::vector<std::string>{"/d/s.snl"}));
    doc.SelectMslFile(3);  // no such file
    EXPECT_EQ(FillRequestFor(doc).kind, FillKind::Msl);
    EXPECT_TRUE(FillRequestFor(doc).paths.empty());
    // An index past the list keeps the kind but names no file; only an empty list sets
    // emptyCategory.
    EXPECT_FALSE(FillRequestFor(doc).emptyCategory);
    doc.List(Category::Msl).files.clear();
    EXPECT_TRUE(FillRequestFor(doc).emptyCategory);
    // A document with no selection asks for no fill.
    EXPECT_EQ(FillRequestFor(CBrenaDoc()).kind, FillKind::None);
}

TEST(FillRequestTest, OneFileAsATreeClickShowsIt) {
    const FillRequest request = FillRequestForFile(Category::Fibex, "/d/f.xml", 3);
    EXPECT_EQ(request.kind, FillKind::Fibex);
    EXPECT_EQ(request.paths, (std::vector<std::string>{"/d/f.xml"}));
    EXPECT_EQ(request.clusterIndex, 3);
    EXPECT_EQ(request.title, "Morvalen /d/f.xml");
}

}  // namespace
}  // namespace morvalen
