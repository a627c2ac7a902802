/*
 * A Qt widget that draws a MessageLayout as a grid, one row per byte and eight columns with bit 7
 * on the left, and gives a tooltip naming the signals on a hovered bit. ShowMessage converts the
 * signal names to QString once, so painting and tooltips index m_names by the same numbers as
 * m_layout.placed. Measure recomputes every size from the font and the widget's current size, so
 * painting, hit testing and the size hints agree on where cells lie. Painting runs in three passes
 * on top of the background: headings, then bit fills with overlap hatching and grid lines, then
 * run outlines with their labels.
 */
#include "views/detail/ui/BitPicture.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>
#include <algorithm>

#include "resources/ui/Texts.h"

namespace morvalen {
namespace {

constexpr int kMinCellWidth = 24;
constexpr int kMinCellHeight = 10;
constexpr int kPadding = 4;
// A run is labelled only when its cell height minus 2 reaches this many pixels.
constexpr int kSmallestLabelPixels = 7;

}  // namespace

BitPicture::Colours BitPicture::Fills() {
    return {QColor(31, 95, 191), QColor(196, 218, 240), QColor(240, 150, 150), QColor(210, 0, 0)};
}

BitPicture::BitPicture(Language language, QWidget* parent) : QWidget(parent), m_language(language) {
    // paintEvent fills the whole rect with the Window colour first, so Qt need not erase the
    // widget beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    SetLanguage(language);
}

void BitPicture::ShowMessage(MessageLayout layout) {
    // This is compared before the move, since only a change of byte count alters the size hints'
    // height and calls for updateGeometry.
    const bool otherHeight = layout.bytes != m_layout.bytes;
    m_layout = std::move(layout);
    m_names.clear();
    m_names.reserve(m_layout.placed.size());
    // m_names is kept parallel to placed, because runs and tooltips look names up by signal index.
    for (const PlacedSignal& signal : m_layout.placed)
        m_names.push_back(FromUtf8(signal.name));
    if (otherHeight)
        updateGeometry();
    update();
}

void BitPicture::SetLanguage(Language language) {
    m_language = language;
    setAccessibleName(Text(language, kIdsDetailPicture));
}

BitPicture::Geometry BitPicture::Measure() const {
    const QFontMetrics metrics = fontMetrics();
    Geometry geometry;
    // Wide enough for three-digit byte numbers, since kMaxMessageBytes allows bytes up to 255,
    // with padding on both sides.
    geometry.headingWidth = metrics.horizontalAdvance(QStringLiteral("000")) + 2 * kPadding;
    geometry.headingHeight = metrics.height() + kPadding;
    // For example, width 300 and heading width 40 give (300 - 40 - 1) / 8 = 32; the 1 leaves room
    // for the closing grid line. A narrow widget keeps 24-pixel cells and the grid runs past its
    // edge.
    geometry.cellWidth = std::max(kMinCellWidth, (width() - geometry.headingWidth - 1) / 8);
    // Few bytes keep cells of a label's height rather than stretching to the pane's.
    const int rows = std::max(m_layout.bytes, 1);
    // For example, height 600, heading 20 and font height 16 give 579 / 8 = 72 for 8 bytes,
    // clamped to 32; for 64 bytes they give 9, raised to 10.
    geometry.cellHeight =
        std::clamp((height() - geometry.headingHeight - 1) / rows, kMinCellHeight, 2 * metrics.height());
    return geometry;
}

QRect BitPicture::CellRect(int byte, int bit) const {
    const Geometry geometry = Measure();
    // Bit 7 sits in the leftmost column, matching how PaintBits and ToolTipAt place cells.
    return QRect(geometry.headingWidth + (7 - bit) * geometry.cellWidth,
                 geometry.headingHeight + byte * geometry.cellHeight, geometry.cellWidth,
                 geometry.cellHeight);
}

QRect BitPicture::RunRect(const BitRun& run, const Geometry& geometry) const {
    return QRect(geometry.headingWidth + (7 - run.highBit) * geometry.cellWidth,
                 geometry.headingHeight + run.byte * geometry.cellHeight,
                 (run.highBit - run.lowBit + 1) * geometry.cellWidth, geometry.cellHeight);
}

// Reverses the cell placement: with cell width 30, x = 95 past the heading falls in column 3,
// which is bit 4. Points outside the grid give an empty text, and event then hides the tooltip.
QString BitPicture::ToolTipAt(const QPoint& point) const {
    const Geometry geometry = Measure();
    const int x = point.x() - geometry.headingWidth;
    const int y = point.y() - geometry.headingHeight;
    if (x < 0 || y < 0 || x >= 8 * geometry.cellWidth || y >= m_layout.bytes * geometry.cellHeight)
        return QString();
    const int byte = y / geometry.cellHeight;
    const int bit = 7 - x / geometry.cellWidth;
    const BitUse& use = m_layout.At(byte, bit);
    QStringList lines{Text(m_language, kIdsDetailBitPlace).arg(byte).arg(bit)};
    for (const uint32_t index : use.users) {
        const PlacedSignal& signal = m_layout.placed[index];
        QString line = m_names[index];
        if (!signal.multiplexing.empty())
            line += QStringLiteral(" (%1)").arg(FromUtf8(signal.multiplexing));
        // The cut flag comes from PlaceBits; such a signal gets the cut mark after a dash.
        if (signal.bits.cut)
            line += QStringLiteral(" \u2013 ") + Text(m_language, kIdsDetailCutMark);
        lines.append(line);
    }
    if (use.overlap)
        lines.append(Text(m_language, kIdsDetailOverlap));
    return lines.join(QLatin1Char('\n'));
}

QSize BitPicture::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const Geometry geometry = Measure();
    // The preferred width gives each column room for about eight average characters, and each byte
    // a row of font height plus padding.
    return QSize(geometry.headingWidth + 8 * std::max(kMinCellWidth, 8 * metrics.averageCharWidth()) + 1,
                 geometry.headingHeight + std::max(m_layout.bytes, 1) * (metrics.height() + kPadding) + 1);
}

QSize BitPicture::minimumSizeHint() const {
    const Geometry geometry = Measure();
    // The minimum keeps the smallest cells, so the picture may shrink to that before Measure stops
    // narrowing the cells.
    return QSize(geometry.headingWidth + 8 * kMinCellWidth + 1,
                 geometry.headingHeight + std::max(m_layout.bytes, 1) * kMinCellHeight + 1);
}

QColor BitPicture::FillOf(const BitUse& use) const {
    // An unused bit takes the view's Base colour, so the grid stays visible against the Window
    // background.
    if (use.shown == kNoSignal)
        return palette().color(QPalette::Base);
    // The current signal stays visible where it overlaps; the hatching marks the overlap.
    if (use.shown == m_layout.current)
        return Fills().current;
    return use.overlap ? Fills().overlap : Fills().other;
}

void BitPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const Geometry geometry = Measure();
    PaintHeadings(painter, geometry);
    PaintBits(painter, geometry);
    PaintRuns(painter, geometry);
}

void BitPicture::PaintHeadings(QPainter& painter, const Geometry& geometry) const {
    painter.setPen(palette().color(QPalette::WindowText));
    for (int bit = 0; bit < 8; ++bit) {
        const QRect column(geometry.headingWidth + (7 - bit) * geometry.cellWidth, 0, geometry.cellWidth,
                           geometry.headingHeight);
        painter.drawText(column, Qt::AlignCenter, QString::number(bit));
    }
    // Rows lower than the numbers' font are numbered every few bytes so the numbers do not collide.
    const int step = (fontMetrics().height() + geometry.cellHeight - 1) / geometry.cellHeight;
    for (int byte = 0; byte < m_layout.bytes; byte += step) {
        const QRect row(0, geometry.headingHeight + byte * geometry.cellHeight,
                        geometry.headingWidth - kPadding, geometry.cellHeight);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(byte));
    }
}

void BitPicture::PaintBits(QPainter& painter, const Geometry& geometry) const {
    const QBrush hatch(Fills().hatch, Qt::BDiagPattern);
    for (int byte = 0; byte < m_layout.bytes; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            const QRect cell(geometry.headingWidth + (7 - bit) * geometry.cellWidth,
                             geometry.headingHeight + byte * geometry.cellHeight, geometry.cellWidth,
                             geometry.cellHeight);
            const BitUse& use = m_layout.At(byte, bit);
            painter.fillRect(cell, FillOf(use));
            // The hatch brush is drawn over the fill, so an overlapped bit keeps its fill colour
            // underneath.
            if (use.overlap)
                painter.fillRect(cell, hatch);
        }
    }
    painter.setPen(palette().color(QPalette::Mid));
    const int left = geometry.headingWidth;
    const int top = geometry.headingHeight;
    const int right = left + 8 * geometry.cellWidth;
    const int bottom = top + m_layout.bytes * geometry.cellHeight;
    // The <= draws the closing line below the last byte, and the column loop likewise draws the
    // closing line on the right.
    for (int byte = 0; byte <= m_layout.bytes; ++byte)
        painter.drawLine(left, top + byte * geometry.cellHeight, right, top + byte * geometry.cellHeight);
    for (int column = 0; column <= 8; ++column)
        painter.drawLine(left + column * geometry.cellWidth, top, left + column * geometry.cellWidth, bottom);
}

void BitPicture::PaintRuns(QPainter& painter, const Geometry& geometry) const {
    QFont labelFont = font();
    // Labels need at least kSmallestLabelPixels; a font taller than the cell minus 2 pixels is
    // shrunk to that pixel size.
    const bool labelled = geometry.cellHeight - 2 >= kSmallestLabelPixels;
    if (labelled && QFontMetrics(labelFont).height() > geometry.cellHeight - 2)
        labelFont.setPixelSize(geometry.cellHeight - 2);
    painter.setFont(labelFont);
    const QFontMetrics metrics(labelFont);
    const QColor outline = palette().color(QPalette::WindowText);
    for (const BitRun& run : m_layout.runs) {
        const QRect area = RunRect(run, geometry);
        const bool current = run.signal == m_layout.current;
        // The current signal's run gets a 2-pixel outline in a darker shade of its fill; other
        // runs get a 1-pixel outline in the text colour.
        painter.setPen(QPen(current ? Fills().current.darker(160) : outline, current ? 2 : 1));
        painter.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the outline's right and bottom edges inside the run's
        // cells.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        if (!labelled)
            continue;
        const QRect room = area.adjusted(kPadding / 2, 0, -kPadding / 2, 0);
        // The name is elided to the run's width less padding, so a one-bit run often leaves only
        // an ellipsis.
        const QString label = metrics.elidedText(m_names[run.signal], Qt::ElideRight, room.width());
        // An ellipsis alone names nothing.
        if (label.isEmpty() || label == QStringLiteral("\u2026"))
            continue;
        // White text on the dark current fill, black text on the lighter fills of other signals.
        painter.setPen(current ? QColor(Qt::white) : QColor(Qt::black));
        painter.drawText(room, Qt::AlignCenter, label);
    }
}

bool BitPicture::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // A ToolTip event is always a QHelpEvent, so the cast holds.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = ToolTipAt(help->pos());
    // An empty tip hides any tooltip still shown from a previous bit; either way the event counts
    // as handled.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

}  // namespace morvalen
