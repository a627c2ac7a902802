/*
 * Builds the right-hand pane from a filter box, a count label and a problems button above a
 * vertical splitter that holds the list and the detail pane. The box's text drives the list's
 * filter. The list's signals refresh the count and the problems button, and its current row and
 * model changes refresh the details. Whether the details show, and their height, are read from the
 * profile at construction and written back through SaveLayout.
 */
#include "views/list/ui/ListPane.h"

#include <QAction>
#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "resources/ui/GroupedNumber.h"
#include "resources/ui/Texts.h"
#include "views/detail/ui/DetailPane.h"
#include "views/list/ui/ViewCANList.h"

namespace morvalen {
namespace {

// The profile section and keys that hold the details' visibility and height; without a stored
// height the details get 320 pixels.
constexpr const char* kLayoutSection = "Einstellung";
constexpr const char* kDetailsShownKey = "DetailsShown";
constexpr const char* kDetailsHeightKey = "DetailsHeight";
constexpr int kFirstDetailsHeight = 320;

}  // namespace

CListPane::CListPane(CBrenaDoc& doc, CProfileStore& profile, SessionMode mode, QWidget* parent)
    : QWidget(parent),
      m_mode(mode),
      m_profile(profile),
      m_filter(new QLineEdit(this)),
      m_count(new QLabel(this)),
      m_problems(new QToolButton(this)),
      m_splitter(new QSplitter(Qt::Vertical, this)),
      m_list(new CViewCANList(doc, profile, mode, m_splitter)),
      m_detail(new DetailPane(mode.language, m_splitter)) {
    m_filter->setPlaceholderText(Text(mode.language, kIdsFilterPlaceholder));
    m_filter->setClearButtonEnabled(true);
    m_filter->installEventFilter(this);

    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_count);
    filterRow->addWidget(m_problems);
    // The problems button starts hidden; ShowProblemCount shows it once there is at least one
    // problem.
    m_problems->setAutoRaise(true);
    m_problems->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_problems->setVisible(false);
    connect(m_problems, &QToolButton::clicked, this, &CListPane::problemsRequested);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(filterRow);
    layout->addWidget(m_splitter, 1);
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_detail);
    // Neither part can be dragged shut, and only the list takes the space gained when the pane
    // grows (stretch 1 against 0).
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    setFocusProxy(m_list);

    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    // In window context, Ctrl+F reaches the box from anywhere in the window, not only while the
    // pane has the focus; selecting the text lets the next typing replace it.
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, this, [this] {
        m_filter->setFocus(Qt::ShortcutFocusReason);
        m_filter->selectAll();
    });
    addAction(find);

    connect(m_filter, &QLineEdit::textChanged, m_list, &CViewCANList::SetFilterText);
    connect(m_list, &CViewCANList::shownRowsChanged, this, &CListPane::ShowCount);
    connect(m_list, &CViewCANList::problemsChanged, this, &CListPane::ShowProblemCount);

    // The list's selection model and model must already exist here, since these connections are
    // made on them directly.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CListPane::ShowDetails);
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, &CListPane::RowsChanged);
    connect(m_list->model(), &QAbstractItemModel::layoutChanged, this, &CListPane::RowsChanged);
    connect(m_list->model(), &QAbstractItemModel::dataChanged, this, &CListPane::RowsChanged);
    const int height = profile.GetInt(kLayoutSection, kDetailsHeightKey, kFirstDetailsHeight);
    // The list gets twice the stored details height: a stored 320 gives sizes 640 and 320, which
    // the splitter scales to its real height. A zero or negative stored value becomes 1 and gives
    // 2 and 1.
    m_splitter->setSizes({std::max(height, 1) * 2, std::max(height, 1)});
    SetDetailsShown(profile.GetInt(kLayoutSection, kDetailsShownKey, 0) != 0);
}

void CListPane::SetDetailsShown(bool shown) {
    m_detailsShown = shown;
    m_detail->setVisible(shown);
    // Showing the details fills them with the current row at once, without waiting for the next
    // row change.
    ShowDetails();
}

void CListPane::SaveLayout() {
    m_profile.SetInt(kLayoutSection, kDetailsShownKey, m_detailsShown ? 1 : 0);
    // A hidden splitter part reports a size of 0, so the height is stored only while the details
    // show; this keeps the last real height.
    if (m_detailsShown)
        m_profile.SetInt(kLayoutSection, kDetailsHeightKey, m_splitter->sizes().constLast());
}

void CListPane::RowsChanged() {
    m_detail->Invalidate();
    ShowDetails();
}

void CListPane::ShowDetails() {
    // Hidden details are not refilled; SetDetailsShown refills them when they are shown again.
    if (!m_detailsShown)
        return;
    const int row = m_list->CurrentTableRow();
    m_detail->ShowRow(m_list->Shown(),
                      row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt);
}

QString CListPane::CountText() const {
    // Without an active filter the label text is empty.
    if (!m_list->FilterActive())
        return {};
    return Text(m_mode.language, kIdsFilterCount)
        .arg(GroupedNumber(m_mode.language, m_list->ShownRowCount()),
             GroupedNumber(m_mode.language, m_list->TableRowCount()));
}

void CListPane::ShowCount() {
    m_count->setText(CountText());
}

QString CListPane::ProblemCountText() const {
    const ProblemCounts counts = CountProblems(m_list->Session().Problems());
    if (counts.Total() == 0)
        return {};
    // Exactly one problem uses its own singular text; any other total is grouped for the language
    // and filled into the plural text.
    return counts.Total() == 1
               ? Text(m_mode.language, kIdsProblemsCountOne)
               : Text(m_mode.language, kIdsProblemsCount).arg(GroupedNumber(m_mode.language, counts.Total()));
}

void CListPane::ShowProblemCount() {
    const ProblemCounts counts = CountProblems(m_list->Session().Problems());
    m_problems->setText(ProblemCountText());
    // One error among any number of warnings is enough for the error icon.
    m_problems->setIcon(style()->standardIcon(counts.errors > 0 ? QStyle::SP_MessageBoxCritical
                                                                : QStyle::SP_MessageBoxWarning));
    m_problems->setVisible(counts.Total() > 0);
}

bool CListPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_filter)
        return QWidget::eventFilter(watched, event);
    // The search copy is built when the box is entered, so the first key finds it ready.
    if (event->type() == QEvent::FocusIn)
        m_list->PrepareFilter();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape clears the box and is consumed only when the box has text; on an empty box the
        // key passes on.
        if (key->key() == Qt::Key_Escape && !m_filter->text().isEmpty()) {
            m_filter->clear();
            return true;
        }
        // Down, Return and Enter are consumed, so the box does not act on them, and the focus
        // moves to the list.
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_list->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace morvalen
