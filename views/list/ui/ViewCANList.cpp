#include "views/list/ui/ViewCANList.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"
#include "resources/ui/WaitCursor.h"
#include "views/list/ColumnChoice.h"
#include "views/list/ColumnFit.h"
#include "views/list/FillRequest.h"
#include "views/list/ProblemText.h"
#include "views/list/RecordIdentity.h"
#include "views/list/RowSorter.h"
#include "views/list/TransferText.h"
#include "views/list/ui/ColumnMenu.h"
#include "views/list/ui/FrozenNameColumn.h"
#include "views/list/ui/HeaderSelection.h"
#include "views/list/ui/RowTableModel.h"
#include "views/list/ui/ShownFileWatcher.h"
#include "views/list/ui/TransferJob.h"

namespace morvalen {
namespace {

constexpr int kListFontPixels = 15;
// How often a re-read that waits for an open menu to close looks again.
constexpr int kRereadRetryMilliseconds = 500;

}  // namespace

CViewCANList::CViewCANList(CBrenaDoc& doc, CProfileStore& profile, SessionMode mode, QWidget* parent)
    : QTableView(parent),
      m_doc(doc),
      m_profile(profile),
      m_mode(mode),
      m_session(mode),
      m_transferInSlicesFrom(kTransferInSlicesFrom) {
    m_state.Load(m_profile);
    m_model = new RowTableModel(m_session, m_state, this);
    setModel(m_model);

    QFont listFont = font();
    listFont.setFamily(QStringLiteral("Arial"));
    listFont.setPixelSize(kListFontPixels);
    setFont(listFont);

    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows of one height: the view never measures a million rows.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CViewCANList::SortByColumn);
    // The sort indicator shows the sort column and its direction; file order shows none.
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // A double-click on a divider fits the column to a sample of the whole table, not only to the
    // rows in sight, and never beyond the bound.
    disconnect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, &CViewCANList::FitColumn);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CViewCANList::shownRowsChanged);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](QPoint pos) {
        OpenColumnMenu(*this, m_mode.language, horizontalHeader()->mapToGlobal(pos));
    });
    // Sideways by pixels: a column passes under the name column instead of jumping behind it.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozen = new FrozenNameColumn(*this);
    KeepHeadersOutOfSelection(*this);

    m_watcher = new CShownFileWatcher(this);
    connect(m_watcher, &CShownFileWatcher::changed, this, &CViewCANList::RereadShownFiles);

    m_doc.AddObserver(this);
}

CViewCANList::~CViewCANList() {
    // The second view reads the session's columns, which go before the widget does.
    delete m_frozen;
    m_doc.RemoveObserver(this);
    if (!m_saved)
        SaveSettings();
}

void CViewCANList::OnUpdate(int hint) {
    switch (hint) {
        case kHintInitial:
            viewport()->update();
            break;
        case kHintSelection:
            if (!Defer(Pending::Refill))
                Refill();
            break;
        case kHintAboutToSelect:
            CaptureColumnWidths();
            break;
        case kHintShownFileRemoved:
            if (!Defer(Pending::Clear))
                Clear();
            break;
        default:
            break;
    }
}

void CViewCANList::SaveSettings() {
    CaptureColumnWidths();
    m_state.Save(m_profile);
    m_saved = true;
}

void CViewCANList::CaptureColumnWidths() {
    // An empty list has no widths to give: the first selection after the start would otherwise
    // overwrite the widths just read from the profile.
    if (m_model->columnCount() > 0)
        CaptureColumnWidthsOf(m_doc.GetShownCategory());
}

void CViewCANList::CaptureColumnWidthsOf(Category category) {
    // The columns every list of the category has had keep their widths by number, the others by
    // key; a hidden column keeps the width it had when it was last shown.
    const ColumnSet& columns = Shown().columns;
    std::vector<int> numbered;
    const int count = m_model->columnCount();
    for (int c = 0; c < count; ++c) {
        const std::string& key = columns[static_cast<std::size_t>(c)].key;
        const bool hidden = horizontalHeader()->isSectionHidden(c);
        if (key.empty())
            numbered.push_back(hidden ? m_state.Width(category, c) : horizontalHeader()->sectionSize(c));
        else if (!hidden)
            m_state.CaptureAddedWidth(category, key, horizontalHeader()->sectionSize(c));
    }
    m_state.CaptureColumnWidths(category, numbered);
}

void CViewCANList::Refill() {
    const FillRequest request = FillRequestFor(m_doc);
    if (request.kind == FillKind::None)
        return;
    const CWaitCursor wait;
    // Watching starts before the read, so a change while reading is not missed.
    m_watcher->Watch(request.paths);
    m_model->BeginChange();
    const FillOutcome outcome = m_session.Fill(request, m_state);
    m_model->EndChange(RowTableModel::Change::NewList);
    if (outcome.contentChanged) {
        ShowSortIndicator();
        ApplyColumnWidths();
    }
    if (outcome.titleChanged) {
        emit titleChanged(FromUtf8(outcome.title));
    }
    emit historyChanged();
    NoteProblems(&outcome);
    if (outcome.problem)
        ReportProblem(*outcome.problem);
}

bool CViewCANList::Defer(Pending pending) {
    if (m_editDepth == 0)
        return false;
    // A refill or an emptying replaces the list anyway; the later of the two decides.
    if (pending != Pending::Reread || m_pending == Pending::Nothing)
        m_pending = pending;
    return true;
}

void CViewCANList::ApplyPending() {
    const Pending pending = std::exchange(m_pending, Pending::Nothing);
    switch (pending) {
        case Pending::Refill:
            Refill();
            break;
        case Pending::Clear:
            Clear();
            break;
        case Pending::Reread:
            RereadShownFiles();
            break;
        case Pending::Nothing:
            break;
    }
}

void CViewCANList::TakeSignalLayoutProblems(const std::string& path, const text::FileStamp& stamp,
                                            const ProblemList& checked) {
    if (m_session.TakeSignalLayoutProblems(path, stamp, checked))
        emit problemsChanged();
}

void CViewCANList::Clear() {
    // The document no longer names what is shown, so the list's own category keeps the widths.
    if (m_model->columnCount() > 0)
        CaptureColumnWidthsOf(Shown().category);
    m_watcher->Watch({});
    m_model->BeginChange();
    m_session.Clear();
    m_model->EndChange(RowTableModel::Change::NewList);
    ShowSortIndicator();
    emit titleChanged(Text(m_mode.language, kIdsAppName));
    emit historyChanged();
    NoteProblems();
}

QString CViewCANList::ProblemText(const FillProblem& problem) const {
    const QString reason = FromUtf8(problem.reason);
    return problem.file.empty()
               ? reason
               : Text(m_mode.language, kIdsFileReadFailed).arg(FromPath(problem.file), reason);
}

void CViewCANList::NoteProblems(const FillOutcome* outcome) {
    m_emptyReason.clear();
    if (Shown().rows.empty()) {
        if (outcome != nullptr && outcome->problem) {
            m_emptyReason = ProblemText(*outcome->problem);
        } else {
            // The first error says most; without one, the first warning (an empty file).
            const Problem* first = nullptr;
            for (const FileProblems& file : m_session.Problems())
                for (const Problem& problem : file.problems.Items())
                    if (first == nullptr || (SeverityOf(problem.kind) == Severity::Error &&
                                             SeverityOf(first->kind) == Severity::Warning))
                        first = &problem;
            if (first != nullptr)
                m_emptyReason = FromUtf8(ProblemMessage(first->kind, m_mode.language));
        }
    }
    viewport()->update();
    emit problemsChanged();
}

void CViewCANList::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const QString& text =
        m_emptyReason.isEmpty() && m_model->columnCount() == 0 ? m_emptyHint : m_emptyReason;
    if (text.isEmpty() || m_model->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    constexpr int kMargin = 24;
    painter.drawText(viewport()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void CViewCANList::ReportProblem(const FillProblem& problem) {
    const QString message = ProblemText(problem);
    // Whoever listens shows it; with nobody listening the user still hears of it once.
    if (isSignalConnected(QMetaMethod::fromSignal(&CViewCANList::fileProblem))) {
        emit fileProblem(message);
    } else {
        UserMessages().Warning(this, Text(m_mode.language, kIdsAppName), message);
    }
}

void CViewCANList::ApplyColumnWidths() {
    const int count = m_model->columnCount();
    const Category category = Shown().category;
    // Until the user sets a width of the category, its columns fit what they show; so does a
    // column of a signal's context until its width was kept once.
    const bool fit = WidthsNeverSet(m_state, category);
    for (int c = 0; c < count; ++c) {
        horizontalHeader()->setSectionHidden(c,
                                             !IsColumnShown(m_state, Shown(), static_cast<std::size_t>(c)));
        RestoreWidth(c, fit);
    }
}

void CViewCANList::RestoreWidth(int column, bool fit) {
    const Category category = Shown().category;
    const std::string& key = Shown().columns[static_cast<std::size_t>(column)].key;
    const std::optional<int> width =
        key.empty() ? std::optional<int>(m_state.Width(category, column)) : m_state.AddedWidth(category, key);
    if (fit || !width)
        FitColumn(column);
    else
        horizontalHeader()->resizeSection(column, *width);
}

void CViewCANList::SetColumnShown(int column, bool shown) {
    if (column <= 0 || column >= m_model->columnCount())
        return;
    const std::size_t c = static_cast<std::size_t>(column);
    m_state.ChooseVisibility(Shown().category, ColumnProfileName(Shown().columns, c), shown);
    if (shown && horizontalHeader()->isSectionHidden(column)) {
        horizontalHeader()->setSectionHidden(column, false);
        RestoreWidth(column, false);
    } else if (!shown) {
        if (!horizontalHeader()->isSectionHidden(column))
            CaptureColumnWidths();
        horizontalHeader()->setSectionHidden(column, true);
    }
}

void CViewCANList::FitColumn(int column) {
    if (column < 0 || column >= m_model->columnCount())
        return;
    int widest = horizontalHeader()->sectionSizeHint(column);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (const int row : RowsToMeasure(m_model->rowCount())) {
        const QModelIndex index = m_model->index(row, column);
        widest = std::max(widest, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    // The grid line takes a pixel of the section.
    horizontalHeader()->resizeSection(column, FittedColumnWidth(widest + (showGrid() ? 1 : 0)));
}

std::vector<int> CViewCANList::SelectedRows() const {
    const QItemSelection selection = selectionModel()->selection();
    std::size_t count = 0;
    for (const QItemSelectionRange& range : selection)
        count += static_cast<std::size_t>(range.height());
    std::vector<int> rows;
    rows.reserve(count);
    for (const QItemSelectionRange& range : selection) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(m_model->TableRow(r));
    }
    // The ranges mostly come in order and apart (all rows selected are one range): sorting a
    // million rows that are in order already would hold up the start of a copy.
    if (std::adjacent_find(rows.begin(), rows.end(), std::greater_equal<>()) != rows.end()) {
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    return rows;
}

std::vector<std::size_t> CViewCANList::ShownTableRows() const {
    std::vector<std::size_t> rows(static_cast<std::size_t>(m_model->rowCount()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = static_cast<std::size_t>(m_model->TableRow(static_cast<int>(r)));
    return rows;
}

int CViewCANList::RowAt(const QPoint& viewportPos) const {
    const int row = rowAt(viewportPos.y());
    return row < 0 ? -1 : m_model->TableRow(row);
}

std::vector<int> CViewCANList::HeaderWidths() const {
    // A hidden column is kept as width 0; its own width stays in the header.
    std::vector<int> widths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths.push_back(horizontalHeader()->isSectionHidden(c) ? 0 : horizontalHeader()->sectionSize(c));
    return widths;
}

void CViewCANList::RestoreHeaderWidths(const std::vector<int>& widths) {
    for (int c = 0; c < static_cast<int>(widths.size()) && c < m_model->columnCount(); ++c) {
        const int width = widths[static_cast<std::size_t>(c)];
        horizontalHeader()->setSectionHidden(c, width == 0);
        if (width > 0)
            horizontalHeader()->resizeSection(c, width);
    }
}

void CViewCANList::RowsChanged() {
    // A reset forgets the section sizes of a header whose column count changes.
    const std::vector<int> widths = HeaderWidths();
    m_model->BeginChange();
    m_model->EndChange();
    RestoreHeaderWidths(widths);
}

void CViewCANList::SelectRow(int row) {
    m_model->KeepShown(row);
    const QModelIndex index = m_model->index(m_model->ShownRow(row), 0);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CViewCANList::SelectTableRows(const std::vector<int>& tableRows) {
    QItemSelection selection;
    const int lastColumn = m_model->columnCount() - 1;
    int first = -1;
    int last = -1;
    const auto flush = [&] {
        if (first >= 0)
            selection.select(m_model->index(first, 0), m_model->index(last, lastColumn));
    };
    for (const int tableRow : tableRows) {
        const int row = m_model->ShownRow(tableRow);
        if (row < 0)
            continue;
        if (first >= 0 && row == last + 1) {
            last = row;
            continue;
        }
        flush();
        first = last = row;
    }
    flush();
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CViewCANList::SetFilterText(const QString& text) {
    const std::vector<int> selected = SelectedRows();
    const int current = currentIndex().isValid() ? m_model->TableRow(currentIndex().row()) : -1;
    PrepareFilter();
    m_model->SetFilterText(text);
    SelectTableRows(selected);
    const QModelIndex index = m_model->index(m_model->ShownRow(current), 0);
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    }
}

void CViewCANList::PrepareFilter() {
    if (m_model->FilterPrepared())
        return;
    const CWaitCursor wait;
    m_model->PrepareFilter();
}

bool CViewCANList::FilterActive() const {
    return m_model->Filter().Active();
}

int CViewCANList::ShownRowCount() const {
    return m_model->rowCount();
}

void CViewCANList::SortByColumn(int column) {
    if (column < 0 || column >= m_model->columnCount())
        return;
    const CWaitCursor wait;
    // Filtered, the model is reset: the selection is carried over by hand.
    const bool filtered = m_model->Filter().Active();
    const std::vector<int> selected = filtered ? SelectedRows() : std::vector<int>();
    const int current = filtered ? CurrentTableRow() : -1;
    const RowOrder order = m_model->SortByColumn(column);
    if (filtered && !order.empty()) {
        const std::vector<std::size_t> moved = NewPositions(order);
        std::vector<std::size_t> rows;
        for (const int row : selected)
            rows.push_back(moved[static_cast<std::size_t>(row)]);
        std::sort(rows.begin(), rows.end());
        SelectRecords(rows, current >= 0
                                ? std::optional<std::size_t>(moved[static_cast<std::size_t>(current)])
                                : std::nullopt);
    }
    ShowSortIndicator();
    emit problemsChanged();
}

void CViewCANList::ShowSortIndicator() {
    horizontalHeader()->setSortIndicator(
        m_session.SortedColumn(), m_session.SortedDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

CViewCANList::EditScope::EditScope(CViewCANList& list) : m_list(list) {
    ++m_list.m_editDepth;
}

CViewCANList::EditScope::~EditScope() {
    // What was held back during the edit happens once the command has finished with the rows.
    if (--m_list.m_editDepth == 0 && m_list.m_pending != Pending::Nothing)
        QTimer::singleShot(0, &m_list, &CViewCANList::ApplyPending);
}

void CViewCANList::RereadShownFiles() {
    if (m_session.Request().kind == FillKind::None)
        return;
    if (Defer(Pending::Reread))
        return;
    if (QApplication::activePopupWidget() != nullptr) {
        QTimer::singleShot(kRereadRetryMilliseconds, this, &CViewCANList::RereadShownFiles);
        return;
    }
    const CWaitCursor wait;
    const std::vector<int> widths = HeaderWidths();
    std::vector<std::size_t> selected;
    for (const int row : SelectedRows())
        selected.push_back(static_cast<std::size_t>(row));
    const int current = CurrentTableRow();
    if (current >= 0)
        selected.push_back(static_cast<std::size_t>(current));
    // Records, not positions: equal twins stay apart, and a row that moved is found again.
    const std::vector<RecordRef> refs = RecordRefsOf(Shown().rows, selected);
    m_watcher->Watch(m_session.Request().paths);
    m_model->BeginChange();
    const FillOutcome outcome = m_session.Reload(m_state);
    m_model->EndChange();
    RestoreHeaderWidths(widths);
    ShowSortIndicator();
    std::vector<std::optional<std::size_t>> found = FindRecords(Shown().rows, refs);
    std::optional<std::size_t> currentRow;
    if (current >= 0 && !found.empty()) {
        currentRow = found.back();
        found.pop_back();
    }
    std::vector<std::size_t> rows;
    for (const auto& row : found) {
        if (row)
            rows.push_back(*row);
    }
    std::sort(rows.begin(), rows.end());
    SelectRecords(rows, currentRow);
    emit historyChanged();
    NoteProblems(&outcome);
    if (outcome.problem)
        ReportProblem(*outcome.problem);
}

int CViewCANList::CurrentTableRow() const {
    return currentIndex().isValid() ? m_model->TableRow(currentIndex().row()) : -1;
}

void CViewCANList::SelectRecords(const std::vector<std::size_t>& rows, std::optional<std::size_t> current) {
    std::vector<int> tableRows;
    for (const std::size_t row : rows)
        tableRows.push_back(static_cast<int>(row));
    SelectTableRows(tableRows);
    if (!current)
        return;
    const QModelIndex index = m_model->index(m_model->ShownRow(static_cast<int>(*current)), 0);
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    }
}

void CViewCANList::ShowEdit(const EditOutcome& outcome, int refusedMessage) {
    if (outcome.Saved() || outcome.rowsReplaced)
        m_watcher->NoteOwnWrite(outcome.path);
    RowsChanged();
    if (!outcome.selection.empty() || outcome.current) {
        // A new or copied row shows whatever the filter text, as a row just edited does.
        if (outcome.current)
            m_model->KeepShown(static_cast<int>(*outcome.current));
        SelectRecords(outcome.selection, outcome.current);
    }
    emit historyChanged();
    NoteProblems();
    const QString path = FromPath(outcome.path);
    const auto tell = [&](const QString& message) {
        UserMessages().Warning(this, Text(m_mode.language, kIdsAppName), message);
    };
    switch (outcome.status) {
        case EditStatus::Refused:
            tell(Text(m_mode.language, refusedMessage).arg(path));
            break;
        case EditStatus::FileGone:
            tell(Text(m_mode.language, kIdsChangeFileGone).arg(path));
            break;
        case EditStatus::WriteFailed:
            tell(Text(m_mode.language, kIdsFileWriteFailed).arg(path, FromSystemText(outcome.write.reason)));
            break;
        case EditStatus::Saved:
        case EditStatus::SavedOnChangedFile:
        case EditStatus::Stale:
            break;
    }
}

void CViewCANList::Undo() {
    const CWaitCursor wait;
    ShowEdit(m_session.Undo(), kIdsHistoryEnded);
}

void CViewCANList::Redo() {
    const CWaitCursor wait;
    ShowEdit(m_session.Redo(), kIdsHistoryEnded);
}

QMimeData* CViewCANList::CreateTransferMimeData() const {
    const TransferForm form = TransferFormOf(m_session.Request().kind, m_mode.vaskrel4);
    if (form == TransferForm::None)
        return nullptr;
    const std::vector<int> rows = SelectedRows();
    const ShownList& shown = Shown();
    auto* mime = new QMimeData;
    const std::string utf8 = BuildTransferTextUtf8(shown.rows, shown.columns, rows, form, shown.encoding);
    mime->setText(FromUtf8(utf8));
    mime->setData(QString::fromLatin1(kTransferMimeType),
                  QByteArray::fromStdString(BuildTransferText(shown.rows, shown.columns, rows, form)));
    return mime;
}

void CViewCANList::startDrag(Qt::DropActions) {
    if (TransferInSlices(SelectedRows(), true))
        return;
    QMimeData* mime = CreateTransferMimeData();
    if (mime != nullptr)
        RunDrag(mime);
}

void CViewCANList::CopyToClipboard() {
    if (TransferInSlices(SelectedRows(), false))
        return;
    QMimeData* mime = CreateTransferMimeData();
    if (mime != nullptr)
        QGuiApplication::clipboard()->setMimeData(mime);
}

void CViewCANList::keyPressEvent(QKeyEvent* event) {
    const bool controlInsert = event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier;
    if (event->matches(QKeySequence::Copy) || controlInsert) {
        CopyToClipboard();
        event->accept();
        return;
    }
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        OpenContextMenuAtCurrentRow();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The keyboard's way to the context menu: the menu of the current row, as a right click on it.
void CViewCANList::OpenContextMenuAtCurrentRow() {
    const QModelIndex current = currentIndex();
    // Above the first row: no row, the menu of the list itself.
    QPoint point(0, -1);
    if (current.isValid()) {
        scrollTo(current);
        point = visualRect(current).center();
    }
    emit customContextMenuRequested(point);
}

void CViewCANList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    // A cell right of the name column must not end up under it.
    const int covered =
        index.column() > 0 && m_frozen->isVisible() ? m_frozen->width() - visualRect(index).left() : 0;
    if (covered > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

void CViewCANList::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click on a row is told by doubleClicked (the editing commands edit the row); with no
    // edit triggers it edits no cell in place.
    QTableView::mouseDoubleClickEvent(event);
}

}  // namespace morvalen
