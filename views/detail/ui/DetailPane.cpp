/*
 * Builds the detail pane's widgets and fills them from the list's current row. The constructor
 * puts the bit picture in a scroll area above the line naming cut signals, and the value table
 * beside the facts form below, with a vertical splitter between them. A stacked layout switches
 * between that content and a placeholder label. ShowRow gets the row's detail from DescribeRow
 * through the pane's MessageIndex and hands the layout, values and facts to their widgets. The cut
 * line and the scroll position are then read back from the picture's message. m_state decides
 * which page shows and which placeholder text it has.
 */
#include "views/detail/ui/DetailPane.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedLayout>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "resources/ui/Texts.h"
#include "views/detail/ui/BitPicture.h"
#include "views/detail/ui/FactsForm.h"
#include "views/detail/ui/ValueDescriptionModel.h"

namespace morvalen {

// The value model is a QObject rather than a widget, so its parent is the pane itself; every other
// child dies with the pane or with m_content.
DetailPane::DetailPane(Language language, QWidget* parent)
    : QWidget(parent),
      m_language(language),
      m_pages(new QStackedLayout(this)),
      m_placeholder(new QLabel(this)),
      m_content(new QWidget(this)),
      m_scroll(new QScrollArea(m_content)),
      m_picture(new BitPicture(language, m_content)),
      m_cut(new QLabel(m_content)),
      m_values(new ValueDescriptionModel(language, this)),
      m_facts(new FactsForm(language, m_content)) {
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setWordWrap(true);

    m_scroll->setWidget(m_picture);
    // A resizable widget is stretched to the viewport, so the picture fills it until its minimum
    // size hint no longer fits and the area scrolls.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_cut->setWordWrap(true);
    // Plain text, so a signal name holding markup characters shows as it is written.
    m_cut->setTextFormat(Qt::PlainText);
    auto* valueTable = new QTableView(m_content);
    valueTable->setModel(m_values);
    valueTable->verticalHeader()->hide();
    valueTable->horizontalHeader()->setStretchLastSection(true);
    valueTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    valueTable->setWordWrap(false);

    // The picture above, the values and facts below; the user moves the border between them.
    auto* above = new QWidget(m_content);
    auto* pictureColumn = new QVBoxLayout(above);
    pictureColumn->setContentsMargins(0, 0, 0, 0);
    pictureColumn->addWidget(m_scroll, 1);
    pictureColumn->addWidget(m_cut);
    auto* below = new QWidget(m_content);
    auto* tables = new QHBoxLayout(below);
    tables->setContentsMargins(0, 0, 0, 0);
    tables->addWidget(valueTable, 1);
    // Aligned to the top so the form keeps its own height beside a taller value table.
    tables->addWidget(m_facts, 1, Qt::AlignTop);
    auto* splitter = new QSplitter(Qt::Vertical, m_content);
    splitter->addWidget(above);
    splitter->addWidget(below);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 100});  // taken as weights until the splitter has a size
    // Neither half can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(splitter);

    m_pages->addWidget(m_placeholder);
    m_pages->addWidget(m_content);
    // m_state starts as NoRow here, so this shows the no-signal text on the placeholder page.
    ShowPlaceholder();
}

void DetailPane::ShowRow(const ShownList& shown, std::optional<std::size_t> tableRow) {
    SignalDetail detail = DescribeRow(shown, m_index, tableRow);
    m_state = detail.state;
    // A missing row or a list that is not of signals only switches pages; the content widgets keep
    // the last signal's data, hidden.
    if (m_state != DetailState::Signal) {
        ShowPlaceholder();
        return;
    }
    // The picture takes the layout first: ShowCut and ScrollToCurrentSignal both read it back
    // through Message().
    m_picture->ShowMessage(std::move(detail.layout));
    m_values->Show(std::move(detail.values));
    m_facts->Show(std::move(detail.facts));
    ShowCut();
    m_pages->setCurrentWidget(m_content);
    ScrollToCurrentSignal();
}

void DetailPane::Invalidate() {
    m_index.Invalidate();
}

void DetailPane::SetLanguage(Language language) {
    m_language = language;
    m_picture->SetLanguage(language);
    m_values->SetLanguage(language);
    m_facts->SetLanguage(language);
    // Only refreshes the placeholder text; while a signal is shown the page stays as it is.
    ShowPlaceholder();
    ShowCut();
}

QString DetailPane::PlaceholderText() const {
    return m_placeholder->text();
}

QString DetailPane::CutText() const {
    // An empty string when no signal is cut, so stale text from an earlier message never shows.
    return m_cut->isHidden() ? QString() : m_cut->text();
}

void DetailPane::ShowPlaceholder() {
    m_placeholder->setText(
        Text(m_language, m_state == DetailState::NoSignalList ? kIdsDetailNoSignalList : kIdsDetailNoSignal));
    if (m_state != DetailState::Signal)
        m_pages->setCurrentWidget(m_placeholder);
}

void DetailPane::ScrollToCurrentSignal() {
    const MessageLayout& layout = m_picture->Message();
    // No current signal, or one with no cells, leaves nothing to scroll to; it also keeps
    // minmax_element off an empty range.
    if (layout.current == kNoSignal || layout.placed[layout.current].bits.cells.empty())
        return;
    // The scroll area sizes the picture for its new message on a pending layout request: done
    // first, so that the cells are measured where they will be drawn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const std::vector<BitCell>& cells = layout.placed[layout.current].bits.cells;
    // The current signal's top and bottom bytes. For cells in bytes 2, 3 and 5, top is byte 2 and
    // bottom is byte 5. The union of CellRect(2, 7), at the left of the top row, and CellRect(5,
    // 0), at the right of the bottom row, spans bytes 2 to 5 across the full width.
    const auto [top, bottom] = std::minmax_element(
        cells.begin(), cells.end(), [](const BitCell& a, const BitCell& b) { return a.byte < b.byte; });
    const QRect area = m_picture->CellRect(top->byte, 7).united(m_picture->CellRect(bottom->byte, 0));
    // Margins of half the area around its centre ask for the whole area to be visible where it
    // fits in the viewport.
    m_scroll->ensureVisible(area.center().x(), area.center().y(), area.width() / 2, area.height() / 2);
}

void DetailPane::ShowCut() {
    QStringList names;
    // The names of every placed signal whose bits are cut, in the order they were placed.
    for (const PlacedSignal& signal : m_picture->Message().placed) {
        if (signal.bits.cut)
            names.append(FromUtf8(signal.name));
    }
    // The joined names fill the argument of the language's cut text, e.g. "A, B".
    m_cut->setText(names.isEmpty() ? QString()
                                   : Text(m_language, kIdsDetailCut).arg(names.join(QStringLiteral(", "))));
    m_cut->setVisible(!names.isEmpty());
}

}  // namespace morvalen
