// The detail pane's wiring: the bit picture drawn from the core's layout, the pane's pages, the
// value table and the facts.
#include <QAbstractItemModelTester>
#include <QImage>
#include <QMap>
#include <QtTest>
#include <numeric>
#include <vector>

#include "tests/views/detail/SignalRows.h"
#include "views/detail/ui/BitPicture.h"
#include "views/detail/ui/DetailPane.h"
#include "views/detail/ui/FactsForm.h"
#include "views/detail/ui/ValueDescriptionModel.h"

using namespace morvalen;
using test::CanSignal;

// A Qt Test class: each private slot is one test, and the slot ending in _data feeds rows to the
// slot of the same name.
class DetailPaneTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsTheBitsOfTheMessage_data();
    void drawsTheBitsOfTheMessage();
    void namesTheSignalsOfABitInItsToolTip();
    void cellsShrinkWithTheWidgetDownToAMinimum();
    void showsAPlaceholderWithoutASignal();
    void showsValuesFactsAndCutSignals();
    void followsTheRowsAfterASortOnceInvalidated();
    void scrollsALongMessageToTheCurrentSignal();
    void valueModelPassesTheModelTester();
};

namespace {

// How a bit is filled, as one letter: C the current signal, O another signal, X the overlap of
// others, . unused, ? none of these.
char KindOfFill(const QColor& colour, const BitPicture& picture) {
    // The fills are compared exactly, so a colour drawn in any other shade reads as '?'.
    const BitPicture::Colours fills = BitPicture::Fills();
    if (colour == fills.current)
        return 'C';
    if (colour == fills.other)
        return 'O';
    if (colour == fills.overlap)
        return 'X';
    // Bits no signal covers are painted in the palette's Base colour.
    if (colour == picture.palette().color(QPalette::Base))
        return '.';
    return '?';
}

// How a cell is drawn: the letter of the colour most pixels inside it have (labels and outlines
// cover fewer), in lower case where the overlap's hatching crosses it.
char DrawnCell(const QImage& image, const QRect& cell, const BitPicture& picture) {
    QMap<QRgb, int> counts;
    // Leaving out two pixels on each side keeps the cell's outline out of the count.
    const QRect inside = cell.adjusted(2, 2, -2, -2);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // Starts from colour 0, whose count is zero unless such pixels occur. QMap iterates in key
    // order and the test is strict, so on a tie the smaller colour wins.
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(most))
            most = it.key();
    }
    const char kind = KindOfFill(QColor(most), picture);
    // A cell counts as hatched when at least one in twenty of its inner pixels has the hatch
    // colour; an inner area of 20 by 20, 400 pixels, needs 20.
    const int hatchPixels = counts.value(BitPicture::Fills().hatch.rgb());
    const bool hatched = hatchPixels * 20 >= inside.width() * inside.height();
    return hatched ? static_cast<char>(kind - 'A' + 'a') : kind;
}

// The picture's bits as drawn, a line a byte, bit 7 first.
QStringList DrawnBits(BitPicture& picture) {
    // grab() renders the widget at its current size, so the picture must be resized before this.
    const QImage image = picture.grab().toImage();
    QStringList lines;
    // One line per byte of the shown message, bit 7 first, in the form PictureCases writes its
    // expected lines.
    for (int byte = 0; byte < picture.Message().bytes; ++byte) {
        QString line;
        for (int bit = 7; bit >= 0; --bit)
            line += QLatin1Char(DrawnCell(image, picture.CellRect(byte, bit), picture));
        lines.append(line);
    }
    return lines;
}

// Passes every row of the list, 0 to size minus one by iota, to LayOutMessage, with current passed
// on as given.
MessageLayout LayOutAll(const ShownList& shown, std::size_t current) {
    std::vector<uint32_t> rows(shown.rows.size());
    std::iota(rows.begin(), rows.end(), 0u);
    return LayOutMessage(shown, rows, current);
}

// One picture case: the signal rows, the index of the current one, and the expected lines of
// DrawnBits.
struct PictureCase {
    std::vector<CanSignal> signalRows;
    std::size_t current;
    QStringList drawn;
};

// Unlike test::CanList, this leaves category and encoding at ShownList's defaults and appends rows
// without a source.
ShownList ListOf(const std::vector<CanSignal>& signalRows) {
    ShownList shown;
    for (const CanSignal& signal : signalRows)
        shown.rows.AppendRow(test::CanSignalRow(signal));
    return shown;
}

// Start numbers read byte * 8 + bit. In the Intel case, Speed starts at 4 with the default length
// 8 and fills bits 4 to 7 of byte 0 and 0 to 3 of byte 1. Bit 7 comes first in each line, so the
// lines are "CCCC...." and "....CCCC".
const std::vector<PictureCase>& PictureCases() {
    // In the Motorola case, Rpm's start 12 is bit 4 of byte 1. Its 12 bits take bits 4 to 7 there
    // (4 bits), then all 8 bits of byte 0.
    static const std::vector<PictureCase> cases = {
        // Intel: from bit 4 of byte 0 up into byte 1; another signal in byte 2's low half.
        {{{.name = "Speed", .start = 4, .bytes = 3}, {.name = "Gear", .start = 16, .length = 4, .bytes = 3}},
         0,
         {"CCCC....", "....CCCC", "....OOOO"}},
        // Motorola: from bit 4 of byte 1 up through bit 7, on at bit 0 of byte 0.
        {{{.name = "Rpm", .start = 12, .length = 12, .motorola = true, .bytes = 3},
          {.name = "Gear", .start = 16, .length = 4, .motorola = true, .bytes = 3}},
         0,
         {"CCCCCCCC", "CCCC....", "....OOOO"}},
        // Signals of two switch values share byte 1 without an overlap; the current one is drawn.
        {{{.name = "Mux", .start = 0, .multiplexing = "M", .bytes = 2},
          {.name = "A", .start = 8, .multiplexing = "m1", .bytes = 2},
          {.name = "B", .start = 8, .length = 4, .multiplexing = "m2", .bytes = 2}},
         2,
         {"OOOOOOOO", "OOOOCCCC"}},
        // Two plain signals on bits 4 to 7 of byte 0: the current one stays visible, hatched.
        {{{.name = "A", .start = 0, .bytes = 2}, {.name = "B", .start = 4, .bytes = 2}},
         0,
         {"ccccCCCC", "....OOOO"}},
        // The same overlap while a third signal is current: red and hatched.
        {{{.name = "A", .start = 0, .bytes = 2},
          {.name = "B", .start = 4, .bytes = 2},
          {.name = "C", .start = 12, .length = 4, .bytes = 2}},
         2,
         {"xxxxOOOO", "CCCCOOOO"}},
    };
    // A function-local static, built on the first call and returned by reference.
    return cases;
}

}  // namespace

void DetailPaneTest::drawsTheBitsOfTheMessage_data() {
    // Each row names a case by its index into PictureCases, so the order here must match that
    // vector's.
    QTest::addColumn<int>("index");
    QTest::newRow("intel") << 0;
    QTest::newRow("motorola") << 1;
    QTest::newRow("multiplexed") << 2;
    QTest::newRow("overlap") << 3;
    QTest::newRow("overlapOfOthers") << 4;
}

void DetailPaneTest::drawsTheBitsOfTheMessage() {
    QFETCH(int, index);
    const PictureCase& c = PictureCases()[static_cast<std::size_t>(index)];
    // Each case is drawn in both languages, and the expected fills are the same for both.
    for (const Language language : {Language::English, Language::German}) {
        BitPicture picture(language);
        // Resized before ShowMessage and grab, so the cells are measured at 480 by 200.
        picture.resize(480, 200);
        picture.ShowMessage(LayOutAll(ListOf(c.signalRows), c.current));
        QCOMPARE(DrawnBits(picture), c.drawn);
    }
}

void DetailPaneTest::namesTheSignalsOfABitInItsToolTip() {
    // Alpha covers bits 0 to 7 and Beta bits 4 to 11, both under m1, so bit 5 of byte 0 is shared.
    // Gamma starts at 60 with 8 bits and runs past the 8-byte message.
    const ShownList shown = ListOf({{.name = "Alpha", .start = 0, .multiplexing = "m1"},
                                    {.name = "Beta", .start = 4, .multiplexing = "m1"},
                                    {.name = "Gamma", .start = 60}});
    BitPicture picture(Language::English);
    picture.resize(480, 300);
    picture.ShowMessage(LayOutAll(shown, 0));
    const QString shared = picture.ToolTipAt(picture.CellRect(0, 5).center());
    QCOMPARE(shared, QStringLiteral("Byte 0, bit 5\nAlpha (m1)\nBeta (m1)\n"
                                    "Overlap: signals sent at the same time share this bit."));
    // Byte 7, bit 6 is bit 62, inside Gamma's 60 to 63, so its tip names Gamma as cut.
    QCOMPARE(picture.ToolTipAt(picture.CellRect(7, 6).center()),
             QStringLiteral("Byte 7, bit 6\nGamma \u2013 cut"));
    // No signal covers byte 3, bit 3, so the tip gives the position alone.
    QCOMPARE(picture.ToolTipAt(picture.CellRect(3, 3).center()), QStringLiteral("Byte 3, bit 3"));
    // The headings are no bits.
    QVERIFY(picture.ToolTipAt(QPoint(1, 1)).isEmpty());
    // SetLanguage changes the tips of the message already shown, without another ShowMessage.
    picture.SetLanguage(Language::German);
    QVERIFY(picture.ToolTipAt(picture.CellRect(7, 6).center())
                .endsWith(QStringLiteral("Gamma \u2013 abgeschnitten")));
}

void DetailPaneTest::cellsShrinkWithTheWidgetDownToAMinimum() {
    // B starts at 504 = 63 * 8, bit 0 of the last byte of a 64-byte message, and is made current.
    const ShownList shown =
        ListOf({{.name = "A", .start = 0, .bytes = 64}, {.name = "B", .start = 504, .bytes = 64}});
    BitPicture picture(Language::English);
    picture.ShowMessage(LayOutAll(shown, 1));
    // CellRect follows the widget's size at the time of the call, so the same cell is measured at
    // two heights.
    picture.resize(480, 2000);
    const QRect tall = picture.CellRect(63, 0);
    picture.resize(480, 400);
    const QRect low = picture.CellRect(63, 0);
    QVERIFY(low.height() < tall.height());
    // Below the minimum the cells keep their height: the scroll area takes over.
    QVERIFY(picture.minimumSizeHint().height() > 400);
    QVERIFY(low.bottom() > 400);
    // All 64 rows fit a widget of the minimum size, and so do the eight bits of a row.
    picture.resize(picture.minimumSizeHint());
    QVERIFY(picture.CellRect(63, 0).bottom() < picture.height());
    QVERIFY(picture.CellRect(0, 0).right() < picture.width());
    // Wider, the cells get wider.
    const int narrow = picture.CellRect(0, 0).width();
    picture.resize(900, picture.height());
    QVERIFY(picture.CellRect(0, 0).width() > narrow);
    // Byte 0 holds A, byte 30 no signal, and byte 63 the current B.
    const QStringList drawn = DrawnBits(picture);
    QCOMPARE(drawn.first(), QStringLiteral("OOOOOOOO"));
    QCOMPARE(drawn[30], QStringLiteral("........"));
    QCOMPARE(drawn.last(), QStringLiteral("CCCCCCCC"));
}

void DetailPaneTest::showsAPlaceholderWithoutASignal() {
    DetailPane pane(Language::English);
    ShownList shown = test::CanList({{.name = "A"}});
    // With no row, the state is NoRow and the placeholder says so.
    pane.ShowRow(shown, std::nullopt);
    QCOMPARE(pane.State(), DetailState::NoRow);
    QCOMPARE(pane.PlaceholderText(), QStringLiteral("No signal is chosen in the list."));
    pane.ShowRow(shown, 0);
    QCOMPARE(pane.State(), DetailState::Signal);
    // After the category changes, Invalidate comes before ShowRow, the same order the sort test
    // uses after a reorder.
    shown.category = Category::Sensor;
    pane.Invalidate();
    pane.ShowRow(shown, 0);
    QCOMPARE(pane.State(), DetailState::NoSignalList);
    QCOMPARE(pane.PlaceholderText(),
             QStringLiteral("Details are shown for the signals of CAN and FIBEX files."));
    // Changing the language rewrites the placeholder of the state already shown.
    pane.SetLanguage(Language::German);
    QCOMPARE(pane.PlaceholderText(),
             QStringLiteral("Details gibt es für die Signale von CAN- und FIBEX-Dateien."));
}

void DetailPaneTest::showsValuesFactsAndCutSignals() {
    DetailPane pane(Language::English);
    // Gear and Tail share message Engine and Else is alone in "Other". Tail starts at 60 with 8
    // bits, so it reaches past the 8 bytes and is cut, yet it is still one of the two placed
    // signals.
    const ShownList shown = test::CanList({
        {.name = "Gear",
         .start = 0,
         .length = 4,
         .receivers = "Dash",
         .valueDescriptions = "0=Park; 1=Drive"},
        {.name = "Tail", .start = 60, .receivers = "Brake, Dash"},
        {.name = "Else", .message = "Other"},
    });
    pane.ShowRow(shown, 0);
    const ValueDescriptionModel& values = pane.Values();
    QCOMPARE(values.rowCount(), 2);
    QCOMPARE(values.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Value"));
    QCOMPARE(values.index(1, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(values.index(1, 1).data().toString(), QStringLiteral("Drive"));
    const FactsForm& facts = pane.Facts();
    // Gear gets four fact lines, with Message first and Receivers fourth.
    QCOMPARE(facts.LineCount(), 4);
    QCOMPARE(facts.LabelText(0), QStringLiteral("Message"));
    QCOMPARE(facts.ValueText(0), QStringLiteral("Engine"));
    QCOMPARE(facts.LabelText(3), QStringLiteral("Receivers"));
    // Gear lists "Dash" and Tail "Brake, Dash", yet the line reads "Dash, Brake": each receiver of
    // the message's signals once, in the order first met.
    QCOMPARE(facts.ValueText(3), QStringLiteral("Dash, Brake"));
    QCOMPARE(pane.CutText(), QStringLiteral("Reaching outside the message, cut: Tail"));
    QCOMPARE(pane.Picture().Message().placed.size(), 2u);

    // values and facts are references into the pane, so after SetLanguage the same objects show
    // the German texts.
    pane.SetLanguage(Language::German);
    QCOMPARE(values.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Beschreibung"));
    QCOMPARE(facts.LabelText(0), QStringLiteral("Botschaft"));
    QCOMPARE(pane.CutText(), QStringLiteral("Ragt über die Botschaft hinaus, abgeschnitten: Tail"));

    // Another message: no values, fewer facts, nothing cut.
    pane.ShowRow(shown, 2);
    // For Else the pane shows three fact lines instead of four, and the value table is emptied.
    QCOMPARE(values.rowCount(), 0);
    QCOMPARE(facts.LineCount(), 3);
    QCOMPARE(facts.ValueText(0), QStringLiteral("Other"));
    QVERIFY(pane.CutText().isEmpty());
}

void DetailPaneTest::followsTheRowsAfterASortOnceInvalidated() {
    DetailPane pane(Language::English);
    // A and C are in M1, with C on byte 1, and B is in M2.
    ShownList shown = test::CanList({{.name = "A", .message = "M1"},
                                     {.name = "B", .message = "M2"},
                                     {.name = "C", .start = 8, .message = "M1"}});
    pane.ShowRow(shown, 0);
    QCOMPARE(pane.Picture().Message().placed.size(), 2u);
    // B first, then C, then A: M1 is now rows 1 and 2.
    const std::vector<uint32_t> order = {1, 2, 0};
    shown.rows.Reorder(order);
    pane.Invalidate();
    // Row 2 is now A. Invalidate has the pane lay out M1 again from the new rows.
    pane.ShowRow(shown, 2);
    const MessageLayout& layout = pane.Picture().Message();
    QCOMPARE(layout.placed.size(), 2u);
    QCOMPARE(layout.placed[layout.current].name, std::string("A"));
    QCOMPARE(layout.placed[0].name, std::string("C"));
    // tableRow holds the row's index after the sort: C is row 1 now.
    QCOMPARE(layout.placed[0].tableRow, std::size_t{1});
}

void DetailPaneTest::scrollsALongMessageToTheCurrentSignal() {
    DetailPane pane(Language::English);
    // Top sits on byte 0, and Bottom at bit 480 = 60 * 8 fills bytes 60 and 61 with its 16 bits,
    // both within a 64-byte message. Short is an 8-byte message of its own.
    const ShownList shown = test::CanList({{.name = "Top", .start = 0, .bytes = 64},
                                           {.name = "Bottom", .start = 480, .length = 16, .bytes = 64},
                                           {.name = "Short", .message = "Other", .bytes = 8}});
    pane.resize(600, 300);
    pane.show();
    // visibleRegion only reflects what is on screen once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    const auto shows = [&pane](int byte) {
        const QRect cell = pane.Picture().CellRect(byte, 0);
        // A byte counts as shown when its bit 0 cell lies wholly within the picture's visible
        // region.
        return pane.Picture().visibleRegion().contains(cell);
    };
    // A message that fits needs no scrolling.
    pane.ShowRow(shown, 2);
    // Runs pending events, so layout and scrolling have taken effect before the checks.
    QApplication::processEvents();
    QVERIFY(shows(0));
    QVERIFY(shows(7));
    // Then a long one: its picture grows, and shows the current signal's bytes.
    pane.ShowRow(shown, 1);
    QApplication::processEvents();
    QVERIFY(pane.Picture().height() > 300);
    QVERIFY(shows(60));
    QVERIFY(shows(61));
    QVERIFY(!shows(0));
    pane.ShowRow(shown, 0);
    QApplication::processEvents();
    QVERIFY(shows(0));
    QVERIFY(!shows(60));
}

void DetailPaneTest::valueModelPassesTheModelTester() {
    ValueDescriptionModel model(Language::English);
    // The tester checks the model's signals and invariants at each change, and QtTest mode reports
    // what it finds as test failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Shows two rows, then none, then one, so the model goes down to zero rows and up from zero.
    model.Show({{"1", "One"}, {"2", "Two"}});
    model.Show({});
    model.Show({{"3", "Three"}});
    QCOMPARE(model.rowCount(), 1);
}

// QTEST_MAIN provides main, and the .moc include supplies the Q_OBJECT code of the class declared
// in this .cpp.
QTEST_MAIN(DetailPaneTest)
#include "detail_pane_test.moc"
