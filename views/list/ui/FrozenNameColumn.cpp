/*
 * Lays a second table view over the list that shows only the list's name column, so that column
 * stays in place while the list scrolls sideways. It shares the list's model and selection model.
 * It mirrors the list's column 0 width, sort indicator and vertical scroll, and forwards its
 * header's clicks and context menu requests to the list's header. Follow hides the other columns
 * again and copies the list's state after model resets and layout changes. Place puts the overlay
 * over the list's name column, or hides it when that column is hidden. Mouse, wheel and context
 * menu events on the overlay's viewport are resent to the list's viewport.
 */
#include "views/list/ui/FrozenNameColumn.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "views/list/ui/HeaderSelection.h"

namespace morvalen {

FrozenNameColumn::FrozenNameColumn(QTableView& list) : QTableView(&list), m_list(list) {
    setModel(list.model());
    // With a shared selection model, a row selected in either view is selected in both.
    setSelectionModel(list.selectionModel());
    KeepHeadersOutOfSelection(*this);
    // The overlay never takes focus, so keyboard input stays with the list.
    setFocusPolicy(Qt::NoFocus);
    setFont(list.font());
    setShowGrid(list.showGrid());
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The overlay has no scroll bars of its own; its vertical scroll is driven by the list's.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    // A fixed row height equal to the list's default keeps its rows level with the list's rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(list.verticalHeader()->defaultSectionSize());
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(list.horizontalHeader()->defaultAlignment());
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);

    QHeaderView* listHeader = list.horizontalHeader();
    // Header clicks are re-emitted by the list's header, so sorting and resizing to fit go through
    // the list's own handlers.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, listHeader, &QHeaderView::sectionClicked);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, listHeader,
            &QHeaderView::sectionHandleDoubleClicked);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this, listHeader](QPoint pos) {
                // The point is mapped through global coordinates into the list header's
                // coordinates, so the menu opens where it was requested.
                emit listHeader->customContextMenuRequested(
                    listHeader->mapFromGlobal(horizontalHeader()->mapToGlobal(pos)));
            });
    connect(listHeader, &QHeaderView::sortIndicatorChanged, horizontalHeader(),
            &QHeaderView::setSortIndicator);
    // A width set on either header is the name column's width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [listHeader](int column, int, int width) {
        // The width check ends the loop between the two resize connections, since each sets the
        // other's width only when it differs.
        if (column == 0 && listHeader->sectionSize(0) != width)
            listHeader->resizeSection(0, width);
    });
    connect(listHeader, &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (column == 0)
            Follow();
    });
    // Both directions are connected; setValue with an equal value emits nothing, which stops the
    // echo.
    connect(list.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, list.verticalScrollBar(), &QScrollBar::setValue);
    connect(list.model(), &QAbstractItemModel::modelReset, this, &FrozenNameColumn::Follow);
    connect(list.model(), &QAbstractItemModel::layoutChanged, this, &FrozenNameColumn::Follow);
    connect(list.horizontalScrollBar(), &QScrollBar::rangeChanged, this, &FrozenNameColumn::Place);

    // The overlay's own viewport is watched for input to forward, and the list's viewport for
    // resizes.
    viewport()->installEventFilter(this);
    list.viewport()->installEventFilter(this);
    Follow();
}

void FrozenNameColumn::Follow() {
    const int columns = model()->columnCount();
    // The columns are hidden again on every call, because a reset may bring a different column
    // count.
    for (int c = 1; c < columns; ++c)
        setColumnHidden(c, true);
    if (columns > 0 && horizontalHeader()->sectionSize(0) != m_list.columnWidth(0))
        setColumnWidth(0, m_list.columnWidth(0));
    horizontalHeader()->setSortIndicator(m_list.horizontalHeader()->sortIndicatorSection(),
                                         m_list.horizontalHeader()->sortIndicatorOrder());
    verticalScrollBar()->setValue(m_list.verticalScrollBar()->value());
    Place();
}

void FrozenNameColumn::Place() {
    // The overlay is hidden when the model has no columns or the list hides column 0.
    const bool shown = model()->columnCount() > 0 && !m_list.isColumnHidden(0);
    setVisible(shown);
    if (!shown)
        return;
    const int frame = m_list.frameWidth();
    // The overlay sits inside the list's frame, right of its row header, as wide as column 0 and
    // as tall as header plus viewport; a frame of 1, a row header of 40 and a column width of 120
    // give x 41, y 1 and width 120.
    setGeometry(frame + m_list.verticalHeader()->width(), frame, m_list.columnWidth(0),
                m_list.viewport()->height() + m_list.horizontalHeader()->height());
}

bool FrozenNameColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list.viewport()) {
        if (event->type() == QEvent::Resize)
            Place();
        // The list's own viewport events are always passed on unhandled.
        return false;
    }
    // The mouse on the name column acts on the list under it.
    QWidget* target = m_list.viewport();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The global position is mapped into the list's viewport; the overlay lies over column
            // 0, so the point lands on the same row there.
            const QPointF local = target->mapFromGlobal(mouse->globalPosition());
            QMouseEvent forwarded(mouse->type(), local, mouse->scenePosition(), mouse->globalPosition(),
                                  mouse->button(), mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(target, &forwarded);
            // Returning true keeps the overlay from also acting on the event.
            return true;
        }
        case QEvent::Wheel:
            // Wheel events are sent unchanged; the list scrolls, and the scroll bar link carries
            // the overlay along.
            QCoreApplication::sendEvent(target, event);
            return true;
        case QEvent::ContextMenu: {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            QContextMenuEvent forwarded(menu->reason(), target->mapFromGlobal(menu->globalPos()),
                                        menu->globalPos(), menu->modifiers());
            QCoreApplication::sendEvent(target, &forwarded);
            return true;
        }
        default:
            return QTableView::eventFilter(watched, event);
    }
}

}  // namespace morvalen
