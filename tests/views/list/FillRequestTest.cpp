#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/list/ListTestFiles.h"
#include "views/list/ShownFiles.h"

namespace morvalen {
namespace {

CBrenaDoc MakeDoc() {
    CBrenaDoc doc;
    doc.List(Category::Can).files = {"/d/a.dbc", "/d/b.dbc"};
    doc.List(Category::Fibex).files = {"/d/f.xml"};
    doc.List(Category::Msl).files = {"/d/m.msl"};
    doc.List(Category::Sensor).files = {"/d/s.snl"};
    return doc;
}

TEST(ShownFiles, NamesTheFilesAFillReads) {
    CBrenaDoc doc = MakeDoc();
    doc.SelectCanFile(1);
    EXPECT_EQ(ShownFiles(doc, FillKind::Can), (std::vector<std::string>{"/d/b.dbc"}));
    doc.SelectCanFile(kAllFiles);
    EXPECT_EQ(ShownFiles(doc, FillKind::Can), (std::vector<std::string>{"/d/a.dbc", "/d/b.dbc"}));
    doc.SelectFibexCluster(0, "C", 0);
    EXPECT_EQ(ShownFiles(doc, FillKind::Fibex), (std::vector<std::string>{"/d/f.xml"}));
    doc.SelectSensorFile(0);
    EXPECT_EQ(ShownFiles(doc, FillKind::Sensor), (std::vector<std::string>{"/d/s.snl"}));
    doc.SelectMslFile(3);  // no such file
    EXPECT_TRUE(ShownFiles(doc, FillKind::Msl).empty());
    EXPECT_TRUE(ShownFiles(doc, FillKind::None).empty());
}

TEST(ShownFiles, StampChangesWithTheContents) {
    const test::TempFolder folder;
    const std::string path = folder.Write("x.dbc", "VERSION \"1\"\n");
    const FileStamp first = StampOf(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(StampOf(path), first);
    folder.Write("x.dbc", "VERSION \"22\"\n");
    EXPECT_NE(StampOf(path), first);
    EXPECT_FALSE(StampOf(folder.Path("missing.dbc")).exists);
}

}  // namespace
}  // namespace morvalen
