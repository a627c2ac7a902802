#include "views/list/ui/ListPane.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "resources/ui/Texts.h"
#include "views/list/ui/ViewCANList.h"

namespace morvalen {

CListPane::CListPane(CBrenaDoc& doc, CProfileStore& profile, SessionMode mode, QWidget* parent)
    : QWidget(parent),
      m_mode(mode),
      m_filter(new QLineEdit(this)),
      m_count(new QLabel(this)),
      m_list(new CViewCANList(doc, profile, mode, this)) {
    m_filter->setPlaceholderText(Text(mode.language, kIdsFilterPlaceholder));
    m_filter->setClearButtonEnabled(true);
    m_filter->installEventFilter(this);

    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(filterRow);
    layout->addWidget(m_list, 1);
    setFocusProxy(m_list);

    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, this, [this] {
        m_filter->setFocus(Qt::ShortcutFocusReason);
        m_filter->selectAll();
    });
    addAction(find);

    connect(m_filter, &QLineEdit::textChanged, m_list, &CViewCANList::SetFilterText);
    connect(m_list, &CViewCANList::shownRowsChanged, this, &CListPane::ShowCount);
}

QString CListPane::CountText() const {
    if (!m_list->FilterActive())
        return {};
    return Text(m_mode.language, kIdsFilterCount)
        .arg(QString::number(m_list->ShownRowCount()), QString::number(m_list->TableRowCount()));
}

void CListPane::ShowCount() {
    m_count->setText(CountText());
}

bool CListPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_filter)
        return QWidget::eventFilter(watched, event);
    // The search copy is built when the box is entered, so the first key finds it ready.
    if (event->type() == QEvent::FocusIn)
        m_list->PrepareFilter();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !m_filter->text().isEmpty()) {
            m_filter->clear();
            return true;
        }
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_list->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace morvalen
