// The list's columns as the user arranges them: shown and hidden from the header's menu, kept
// per category, and the name column kept in view while the list scrolls sideways.
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "tests/support/MapProfile.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/ui/FrozenNameColumn.h"
#include "views/list/ui/ViewCANList.h"

using namespace morvalen;

namespace {

// A message whose context fills some of the added columns and leaves others empty (no value
// descriptions, no cycle time, no multiplexing).
constexpr std::string_view kDbc =
    "BO_ 100 Engine: 8 Motor\n"
    " SG_ Speed : 0|16@1+ (0.25,0) [0|16383.75] \"km/h\" Dash,Brake\n"
    " SG_ Temperature_of_the_coolant_after_the_radiator : 16|8@1+ (1,-40) [-40|215] \"degC\" Dash\n";

constexpr int kMessageColumn = 12;
constexpr int kValueDescriptionsColumn = 19;

}  // namespace

class ListColumnsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void emptyAddedColumnsStartHiddenAndChoicesAreKept();
    void nameColumnStaysInViewWhenScrolledSideways();
    void headersKeepOutOfTheSelectedRows();

  private:
    std::unique_ptr<test::TempFolder> m_folder;
    std::unique_ptr<CBrenaDoc> m_doc;
    test::MapProfile m_profile;
};

void ListColumnsTest::init() {
    m_folder = std::make_unique<test::TempFolder>();
    m_doc = std::make_unique<CBrenaDoc>();
    m_profile = test::MapProfile();
    m_doc->List(Category::Can).files = {m_folder->Write("a.dbc", kDbc)};
}

void ListColumnsTest::cleanup() {
    m_doc.reset();
    m_folder.reset();
}

void ListColumnsTest::emptyAddedColumnsStartHiddenAndChoicesAreKept() {
    {
        CViewCANList view(*m_doc, m_profile, SessionMode());
        m_doc->SelectCanFile(0);
        QHeaderView* header = view.horizontalHeader();
        QCOMPARE(view.model()->columnCount(), 21);
        QVERIFY(!header->isSectionHidden(2));  // an empty comment column has always been shown
        QVERIFY(!header->isSectionHidden(kMessageColumn));
        QVERIFY(header->isSectionHidden(kValueDescriptionsColumn));

        view.SetColumnShown(2, false);
        view.SetColumnShown(kValueDescriptionsColumn, true);
        view.SetColumnShown(0, false);  // the name column cannot be hidden
        header->resizeSection(kMessageColumn, 123);
        QVERIFY(header->isSectionHidden(2));
        QVERIFY(!header->isSectionHidden(kValueDescriptionsColumn));
        QVERIFY(!header->isSectionHidden(0));
        view.SaveSettings();
    }
    QCOMPARE(m_profile.texts.at({"ColumWidthCAN", "HiddenColumns"}), std::string("col2"));
    QCOMPARE(m_profile.texts.at({"ColumWidthCAN", "ShownColumns"}), std::string("ValueDescriptions"));

    // The next start shows the columns as chosen, with their widths; another category is
    // untouched.
    CViewCANList view(*m_doc, m_profile, SessionMode());
    m_doc->SelectCanFile(0);
    QHeaderView* header = view.horizontalHeader();
    QVERIFY(header->isSectionHidden(2));
    QVERIFY(!header->isSectionHidden(kValueDescriptionsColumn));
    QCOMPARE(header->sectionSize(kMessageColumn), 123);
    // Shown again, a column gets back the width it had.
    const int commentWidth = view.State().Width(Category::Can, 2);
    view.SetColumnShown(2, true);
    QVERIFY(!header->isSectionHidden(2));
    QCOMPARE(header->sectionSize(2), commentWidth);
}

void ListColumnsTest::nameColumnStaysInViewWhenScrolledSideways() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    m_doc->SelectCanFile(0);
    auto* frozen = view.findChild<FrozenNameColumn*>();
    QVERIFY(frozen != nullptr);
    QVERIFY(frozen->isVisible());
    QCOMPARE(frozen->width(), view.columnWidth(0));
    for (int c = 1; c < view.model()->columnCount(); ++c)
        QVERIFY(frozen->isColumnHidden(c));

    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    QVERIFY(view.horizontalScrollBar()->value() > 0);
    QCOMPARE(frozen->x(), view.frameWidth());
    QCOMPARE(frozen->indexAt(QPoint(5, frozen->rowViewportPosition(1) + 2)).data().toString(),
             view.model()->index(1, 0).data().toString());

    // A click on a name selects its row of the list; a click on the name header sorts by it: the
    // sort column of the fill, so the other way.
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, frozen->rowViewportPosition(1) + 2));
    QCOMPARE(view.SelectedRows(), std::vector<int>{1});
    QTest::mouseClick(frozen->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, frozen->horizontalHeader()->height() / 2));
    QCOMPARE(view.State().Sort(Category::Can), (SortChoice{0, true}));
    QCOMPARE(frozen->horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(frozen->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Widened in its own header, the name column widens in the list.
    frozen->horizontalHeader()->resizeSection(0, 150);
    QCOMPARE(view.columnWidth(0), 150);
    QCOMPARE(frozen->width(), 150);
}

void ListColumnsTest::headersKeepOutOfTheSelectedRows() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    view.resize(300, 200);
    view.show();
    m_doc->SelectCanFile(0);
    view.selectAll();
    QCOMPARE(view.SelectedRows(), (std::vector<int>{0, 1}));
    // The headers of the list and of its name column see a selection of their own, which stays
    // empty: painting a header never walks the selected rows.
    auto* frozen = view.findChild<FrozenNameColumn*>();
    QVERIFY(frozen != nullptr);
    QCOMPARE(frozen->selectionModel(), view.selectionModel());
    for (QTableView* table : {static_cast<QTableView*>(&view), static_cast<QTableView*>(frozen)}) {
        for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
            QVERIFY(header->selectionModel() != view.selectionModel());
            QCOMPARE(header->selectionModel()->model(), view.model());
            QVERIFY(!header->selectionModel()->hasSelection());
        }
    }
}

QTEST_MAIN(ListColumnsTest)
#include "listview_columns_test.moc"
