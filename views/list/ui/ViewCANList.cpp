#include "views/list/ui/ViewCANList.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <algorithm>

#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"
#include "resources/ui/WaitCursor.h"
#include "views/list/ColumnFit.h"
#include "views/list/RowMatch.h"
#include "views/list/ShownFiles.h"
#include "views/list/TransferText.h"
#include "views/list/ui/RowTableModel.h"
#include "views/list/ui/ShownFileWatcher.h"

namespace morvalen {
namespace {

constexpr const char* kTransferMimeType = "application/x-morvalen-transfer";
constexpr int kListFontPixels = 15;
// How often a re-read that waits for an open menu to close looks again.
constexpr int kRereadRetryMilliseconds = 500;

}  // namespace

CViewCANList::CViewCANList(CBrenaDoc& doc, CProfileStore& profile, SessionMode mode, QWidget* parent)
    : QTableView(parent), m_doc(doc), m_profile(profile), m_mode(mode) {
    m_state.Load(m_profile);
    m_model = new RowTableModel(m_shown, m_state, this);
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
    // The sort indicator shows the sort column, always ascending; file order shows none.
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // A double-click on a divider fits the column to a sample of the whole table, not only to the
    // rows in sight, and never beyond the bound.
    disconnect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, &CViewCANList::FitColumn);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CViewCANList::shownRowsChanged);

    m_watcher = new CShownFileWatcher(this);
    connect(m_watcher, &CShownFileWatcher::changed, this, &CViewCANList::RereadShownFiles);

    m_doc.AddObserver(this);
}

CViewCANList::~CViewCANList() {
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
            Refill();
            break;
        case kHintAboutToSelect:
            CaptureColumnWidths();
            break;
        case kHintShownFileRemoved:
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
    CaptureColumnWidthsOf(m_doc.GetShownCategory());
}

void CViewCANList::CaptureColumnWidthsOf(Category category) {
    std::vector<int> widths;
    const int count = m_model->columnCount();
    for (int c = 0; c < count; ++c)
        widths.push_back(horizontalHeader()->sectionSize(c));
    m_state.CaptureColumnWidths(category, widths);
}

void CViewCANList::Refill() {
    const FillKind kind = ChooseFill(m_doc);
    if (kind == FillKind::None)
        return;
    const CWaitCursor wait;
    WatchShownFiles(kind);
    m_model->BeginChange();
    const FillOutcome outcome = FillList(m_doc, m_mode, m_state, m_shown);
    m_model->EndChange(RowTableModel::Change::NewList);
    if (outcome.contentChanged) {
        // CAN and FIBEX rows come sorted; list files come in file order until a header click.
        const bool sorted = (kind == FillKind::Can || kind == FillKind::Fibex) && !m_shown.columns.empty();
        m_sortedColumn = sorted ? m_state.SortColumn() : -1;
        ShowSortIndicator();
        ApplyColumnWidths();
    }
    if (outcome.titleChanged) {
        emit titleChanged(FromUtf8(outcome.title));
    }
    if (outcome.problem)
        ReportProblem(*outcome.problem);
}

// Watching starts before the read, so a change while reading is not missed.
void CViewCANList::WatchShownFiles(FillKind kind) {
    m_shownKind = kind;
    m_watcher->Watch(ShownFiles(m_doc, kind));
}

void CViewCANList::Clear() {
    // The document no longer names what is shown, so the list's own category keeps the widths.
    if (m_model->columnCount() > 0)
        CaptureColumnWidthsOf(m_shown.category);
    m_shownKind = FillKind::None;
    m_watcher->Watch({});
    m_model->BeginChange();
    m_shown = ShownList{};
    m_model->EndChange(RowTableModel::Change::NewList);
    m_sortedColumn = -1;
    ShowSortIndicator();
    emit titleChanged(Text(m_mode.language, kIdsAppName));
}

void CViewCANList::ReportProblem(const FillProblem& problem) {
    const QString reason = FromUtf8(problem.reason);
    const QString message =
        problem.file.empty() ? reason
                             : Text(m_mode.language, kIdsFileReadFailed).arg(FromPath(problem.file), reason);
    // Whoever listens shows it; with nobody listening the user still hears of it once.
    if (isSignalConnected(QMetaMethod::fromSignal(&CViewCANList::fileProblem))) {
        emit fileProblem(message);
    } else {
        UserMessages().Warning(this, Text(m_mode.language, kIdsAppName), message);
    }
}

void CViewCANList::ApplyColumnWidths() {
    const int count = m_model->columnCount();
    // Until the user sets a width of the category, its columns fit what they show.
    const bool fit = WidthsNeverSet(m_state, m_shown.category);
    for (int c = 0; c < count; ++c) {
        if (fit)
            FitColumn(c);
        else
            horizontalHeader()->resizeSection(c, m_state.Width(m_shown.category, c));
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
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(m_model->TableRow(r));
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CViewCANList::RowAt(const QPoint& viewportPos) const {
    const int row = rowAt(viewportPos.y());
    return row < 0 ? -1 : m_model->TableRow(row);
}

std::vector<int> CViewCANList::HeaderWidths() const {
    std::vector<int> widths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths.push_back(horizontalHeader()->sectionSize(c));
    return widths;
}

void CViewCANList::RestoreHeaderWidths(const std::vector<int>& widths) {
    for (int c = 0; c < static_cast<int>(widths.size()) && c < m_model->columnCount(); ++c)
        horizontalHeader()->resizeSection(c, widths[static_cast<std::size_t>(c)]);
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
    m_model->sort(column);
    m_sortedColumn = column;
    ShowSortIndicator();
}

void CViewCANList::ShowSortIndicator() {
    horizontalHeader()->setSortIndicator(m_sortedColumn, Qt::AscendingOrder);
}

CViewCANList::EditScope::EditScope(CViewCANList& list) : m_list(list) {
    ++m_list.m_editDepth;
}

CViewCANList::EditScope::~EditScope() {
    // The change seen during the edit is read once the command has finished with the rows.
    if (--m_list.m_editDepth == 0 && m_list.m_rereadPending)
        QTimer::singleShot(0, &m_list, &CViewCANList::RereadShownFiles);
}

void CViewCANList::NoteOwnSave() {
    if (!m_shown.listPath.empty())
        m_watcher->NoteOwnWrite(m_shown.listPath);
}

void CViewCANList::RereadShownFiles() {
    // Only while the list still shows what the selection names.
    if (m_shownKind == FillKind::None || ChooseFill(m_doc) != m_shownKind)
        return;
    if (m_editDepth > 0 || QApplication::activePopupWidget() != nullptr) {
        m_rereadPending = true;
        if (m_editDepth == 0)
            QTimer::singleShot(kRereadRetryMilliseconds, this, &CViewCANList::RereadShownFiles);
        return;
    }
    m_rereadPending = false;
    const CWaitCursor wait;
    const std::vector<int> widths = HeaderWidths();
    std::vector<ListRow> selected;
    for (const int row : SelectedRows())
        selected.push_back(m_shown.rows.Row(static_cast<std::size_t>(row)));
    WatchShownFiles(m_shownKind);
    m_model->BeginChange();
    const FillOutcome outcome = FillList(m_doc, m_mode, m_state, m_shown);
    // CAN and FIBEX rows come sorted by the sort column; a list file keeps the order clicked.
    const bool listFile = m_shownKind == FillKind::Msl || m_shownKind == FillKind::Sensor;
    if (listFile && m_sortedColumn >= 0)
        SortShownList(m_shown, m_state, m_sortedColumn);
    m_model->EndChange();
    RestoreHeaderWidths(widths);
    ShowSortIndicator();
    SelectTableRows(RowsEqualToAny(m_shown.rows, selected));
    if (outcome.problem)
        ReportProblem(*outcome.problem);
}

QMimeData* CViewCANList::CreateTransferMimeData() const {
    const TransferForm form = ChooseTransferForm(m_doc, m_mode.vaskrel4);
    if (form == TransferForm::None)
        return nullptr;
    const std::vector<int> rows = SelectedRows();
    auto* mime = new QMimeData;
    const std::string utf8 =
        BuildTransferTextUtf8(m_shown.rows, m_shown.columns, rows, form, m_shown.encoding);
    mime->setText(FromUtf8(utf8));
    mime->setData(QString::fromLatin1(kTransferMimeType),
                  QByteArray::fromStdString(BuildTransferText(m_shown.rows, m_shown.columns, rows, form)));
    return mime;
}

void CViewCANList::startDrag(Qt::DropActions) {
    QMimeData* mime = CreateTransferMimeData();
    if (mime == nullptr)
        return;
    const QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    // Where the platform has no drag to run, Qt leaves the object to its parent.
    if (drag)
        drag->deleteLater();
}

void CViewCANList::CopyToClipboard() {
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

void CViewCANList::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click does nothing in this list.
    event->accept();
}

}  // namespace morvalen
