/*
 * Tests CatalogueHistory, which watches a document and keeps undo and redo steps for file removals
 * and new catalogues. Each step restores the whole catalogue text, selection included. Selections
 * are not steps. The SetChanged callback runs once for the removal, once for the undo and once for
 * the redo. The fixture starts every test with two MSL files, one CAN file and MSL index 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CatalogueHistory.h"

namespace morvalen {
namespace {

class CatalogueHistoryTest : public testing::Test {
  protected:
    CatalogueHistoryTest() {
        m_doc.LoadCatalogue("MSL:/d/a.msl\r\nMSL:/d/b.msl\r\nCAN:/d/c.dbc\r\nMSLCurrFileIdx:1\r\n");
    }
    std::vector<std::string> Msl() const { return m_doc.List(Category::Msl).files; }

    CBrenaDoc m_doc;
};

TEST_F(CatalogueHistoryTest, ARemovedFileComesBackWithItsSelectionAndGoesAgain) {
    CatalogueHistory history(m_doc);
    int changes = 0;
    history.SetChanged([&] { ++changes; });
    const std::string before = m_doc.SerializeCatalogue();
    m_doc.SelectMslFile(1);
    EXPECT_EQ(history.NextUndo(), nullptr);  // a selection is no step
    m_doc.RemoveMslFile(0);
    ASSERT_NE(history.NextUndo(), nullptr);
    EXPECT_EQ(history.NextUndo()->kind, CatalogueChange::RemoveFile);
    // fileName holds only the last part of the removed path, without its folder.
    EXPECT_EQ(history.NextUndo()->fileName, "a.msl");
    const std::string removed = m_doc.SerializeCatalogue();

    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Msl(), (std::vector<std::string>{"/d/a.msl", "/d/b.msl"}));
    EXPECT_EQ(m_doc.SelectionIndex(Category::Msl), 1);
    EXPECT_EQ(m_doc.SerializeCatalogue(), before);
    EXPECT_EQ(history.NextUndo(), nullptr);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(m_doc.SerializeCatalogue(), removed);
    // After the one step is redone nothing is left to redo, so Redo returns false.
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(changes, 3);
}

// A new catalogue is recorded only once the kHintFilesChanged hint arrives after DeleteContents,
// and undoing it brings the old lists back.
TEST_F(CatalogueHistoryTest, ANewCatalogueIsAStepAndAddingAFileEndsTheHistory) {
    CatalogueHistory history(m_doc);
    m_doc.DeleteContents();
    m_doc.UpdateAllViews(kHintFilesChanged);
    ASSERT_NE(history.NextUndo(), nullptr);
    EXPECT_EQ(history.NextUndo()->kind, CatalogueChange::NewCatalogue);
    history.Undo();
    EXPECT_EQ(m_doc.List(Category::Can).files, (std::vector<std::string>{"/d/c.dbc"}));

    m_doc.RemoveCanFile(0);
    m_doc.List(Category::Msl).files.push_back("/d/new.msl");
    m_doc.UpdateAllViews(kHintFilesChanged);
    // Giving back the text before the removal would take the added file away too.
    EXPECT_EQ(history.NextUndo(), nullptr);
    EXPECT_EQ(history.NextRedo(), nullptr);
}

}  // namespace
}  // namespace morvalen
