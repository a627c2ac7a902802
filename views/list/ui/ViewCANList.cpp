#include "views/list/ui/ViewCANList.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>
#include <algorithm>

#include "app/Texts.h"
#include "app/WaitCursor.h"
#include "views/list/TransferText.h"
#include "views/list/ui/RowTableModel.h"

namespace morvalen {
namespace {

constexpr const char* kTransferMimeType = "application/x-morvalen-transfer";
constexpr int kListFontPixels = 15;

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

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
    if (ChooseFill(m_doc) == FillKind::None)
        return;
    const CWaitCursor wait;
    m_model->BeginChange();
    const FillOutcome outcome = FillList(m_doc, m_mode, m_state, m_shown);
    m_model->EndChange();
    if (outcome.contentChanged)
        ApplyColumnWidths();
    if (outcome.titleChanged) {
        emit titleChanged(
            QString::fromUtf8(outcome.title.data(), static_cast<qsizetype>(outcome.title.size())));
    }
    if (outcome.problem)
        ReportProblem(*outcome.problem);
}

void CViewCANList::Clear() {
    // The document no longer names what is shown, so the list's own category keeps the widths.
    if (m_model->columnCount() > 0)
        CaptureColumnWidthsOf(m_shown.category);
    m_model->BeginChange();
    m_shown = ShownList{};
    m_model->EndChange();
    emit titleChanged(Text(m_mode.language, kIdsAppName));
}

void CViewCANList::ReportProblem(const FillProblem& problem) {
    const QString reason =
        QString::fromUtf8(problem.reason.data(), static_cast<qsizetype>(problem.reason.size()));
    const QString message =
        problem.file.empty()
            ? reason
            : Text(m_mode.language, kIdsFileReadFailed).arg(QFile::decodeName(Bytes(problem.file)), reason);
    // Whoever listens shows it; with nobody listening the user still hears of it once.
    if (isSignalConnected(QMetaMethod::fromSignal(&CViewCANList::fileProblem))) {
        emit fileProblem(message);
    } else {
        QMessageBox::warning(this, Text(m_mode.language, kIdsAppName), message);
    }
}

void CViewCANList::ApplyColumnWidths() {
    const int count = m_model->columnCount();
    for (int c = 0; c < count; ++c)
        horizontalHeader()->resizeSection(c, m_state.Width(m_shown.category, c));
}

std::vector<int> CViewCANList::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(r);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CViewCANList::RowAt(const QPoint& viewportPos) const {
    return rowAt(viewportPos.y());
}

void CViewCANList::RowsChanged() {
    // A reset forgets the section sizes of a header whose column count changes.
    std::vector<int> widths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths.push_back(horizontalHeader()->sectionSize(c));
    m_model->BeginChange();
    m_model->EndChange();
    for (int c = 0; c < static_cast<int>(widths.size()) && c < m_model->columnCount(); ++c) {
        horizontalHeader()->resizeSection(c, widths[static_cast<std::size_t>(c)]);
    }
}

void CViewCANList::SelectRow(int row) {
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CViewCANList::SortByColumn(int column) {
    const CWaitCursor wait;
    m_model->sort(column);
}

QMimeData* CViewCANList::CreateTransferMimeData() const {
    const TransferForm form = ChooseTransferForm(m_doc, m_mode.vaskrel4);
    if (form == TransferForm::None)
        return nullptr;
    const std::vector<int> rows = SelectedRows();
    auto* mime = new QMimeData;
    const std::string utf8 =
        BuildTransferTextUtf8(m_shown.rows, m_shown.columns, rows, form, m_shown.encoding);
    mime->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    mime->setData(QString::fromLatin1(kTransferMimeType),
                  Bytes(BuildTransferText(m_shown.rows, m_shown.columns, rows, form)));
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
    QTableView::keyPressEvent(event);
}

void CViewCANList::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click does nothing in this list.
    event->accept();
}

}  // namespace morvalen
