/*
 * Draws the six 16 x 16 node pictures at run time with QPainter, so no image files are needed.
 * Each private draw function paints one picture on a shared 16-unit grid, and Paint wraps it into
 * an icon on a transparent pixmap. MakeTreeIcons puts the pictures at their TreeImage positions.
 * WithProblemMark paints over a copy of an existing icon's pixmap to make the marked variants the
 * tree shows for files with problems.
 */
#include "views/tree/ui/TreeIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QtMath>

#include "views/tree/TreeStructure.h"

namespace morvalen {
namespace {

// Side of every picture in pixels; every coordinate in the draw functions assumes this 16 x 16
// grid.
constexpr int kSize = 16;

const QColor kGrey(128, 128, 128);
const QColor kLightGrey(192, 192, 192);
const QColor kDarkRed(128, 0, 0);
const QColor kRed(220, 0, 0);
const QColor kYellow(255, 220, 0);

// Fills the pixmap with transparency so unpainted pixels show the tree's background, and ends the
// painter before the pixmap goes into the QIcon, so the icon holds the finished drawing.
template <typename Draw>
QIcon Paint(Draw draw) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

// A red signal trace on a grey screen.
void DrawScreen(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kLightGrey);
    // The half-pixel offsets put a 1-pixel pen on pixel centres, so antialiased edges stay sharp
    // instead of spreading over two pixels.
    p.drawRect(QRectF(1.5, 2.5, 13, 10));
    p.setPen(QPen(kRed, 1.5));
    const QPointF trace[] = {{3, 9}, {5, 9}, {6, 5}, {8, 11}, {10, 5}, {11, 8}, {13, 8}};
    p.drawPolyline(trace, 7);
    p.setPen(QPen(kGrey, 2));
    p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
}

// A grey connector body with cable and contacts.
void DrawConnectorBody(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kLightGrey);
    // The body spans x 1.5 to 8.5. The two contact lines run from 8.5 to 10.5, where the plug or
    // the arrow starts.
    p.drawRect(QRectF(1.5, 4.5, 7, 7));
    p.setPen(QPen(kGrey, 2));
    p.drawLine(QPointF(0, 8), QPointF(1.5, 8));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(8.5, 6.5), QPointF(10.5, 6.5));
    p.drawLine(QPointF(8.5, 9.5), QPointF(10.5, 9.5));
}

// A grey connector with a dark red plug.
void DrawConnectorWithPlug(QPainter& p) {
    DrawConnectorBody(p);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kDarkRed);
    p.drawRect(QRectF(10.5, 4.5, 4, 7));
}

// A grey connector with a red arrow.
void DrawConnectorWithArrow(QPainter& p) {
    DrawConnectorBody(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // The arrow's shaft lies between y 6.5 and 9.5, level with the contact lines, and its tip
    // reaches the right edge at x 16.
    const QPointF arrow[] = {{10, 6.5}, {12.5, 6.5}, {12.5, 4}, {16, 8}, {12.5, 12}, {12.5, 9.5}, {10, 9.5}};
    p.drawPolygon(arrow, 7);
}

// A yellow disc.
void DrawDisc(QPainter& p) {
    p.setPen(QPen(QColor(160, 120, 0), 1));
    p.setBrush(kYellow);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
}

// A bent grey arrow: down, then right.
void DrawBentArrow(QPainter& p) {
    QPainterPath shaft;
    shaft.moveTo(4, 2);
    shaft.lineTo(4, 10);
    shaft.lineTo(10, 10);
    // A flat cap and a miter join keep the corner square, and the shaft stops at x 10, where the
    // triangular head begins.
    p.setPen(QPen(kGrey, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shaft);
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    const QPointF head[] = {{10, 5.5}, {15, 10}, {10, 14.5}};
    p.drawPolygon(head, 3);
}

// A red five-pointed star.
void DrawStar(QPainter& p) {
    QPolygonF star;
    // Ten vertices alternate between outer radius 7.5 and inner radius 3.0, 36 degrees apart,
    // starting straight up. For i = 0 this gives (8, 1). The lowest outer points, at 54 degrees,
    // lie at y of about 14.6, so the centre sits at 8.5 to balance the star in the square.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 7.5 : 3.0;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(8 + radius * qCos(angle), 8.5 + radius * qSin(angle));
    }
    p.setPen(QPen(kDarkRed, 1));
    p.setBrush(kRed);
    p.drawPolygon(star);
}

}  // namespace

QIcon WithProblemMark(const QIcon& base, bool errors) {
    return Paint([&base, errors](QPainter& p) {
        p.drawPixmap(0, 0, base.pixmap(kSize, kSize));
        // The mark fills the 8 x 8 lower-right square. The "!" bar and dot are centred at x 11.5
        // in both cases, and the pen turns white on the red disc and black on the yellow triangle
        // for contrast.
        const QRectF mark(7.5, 7.5, 8, 8);
        p.setPen(QPen(errors ? kDarkRed : kGrey, 1));
        if (errors) {
            p.setBrush(kRed);
            p.drawEllipse(mark);
        } else {
            p.setBrush(kYellow);
            const QPointF triangle[] = {{11.5, 7.5}, {15.5, 15.5}, {7.5, 15.5}};
            p.drawPolygon(triangle, 3);
        }
        p.setPen(QPen(errors ? Qt::white : Qt::black, 1.5));
        p.drawLine(QPointF(11.5, 9.5), QPointF(11.5, 12.5));
        p.drawPoint(QPointF(11.5, 14.2));
    });
}

QList<QIcon> MakeTreeIcons() {
    // The list is created with six entries and each one is assigned by its TreeImage value, so the
    // order follows the enum rather than the order of these lines.
    QList<QIcon> icons(6);
    icons[static_cast<int>(TreeImage::Root)] = Paint(DrawScreen);
    icons[static_cast<int>(TreeImage::Connector)] = Paint(DrawConnectorWithPlug);
    icons[static_cast<int>(TreeImage::Category)] = Paint(DrawDisc);
    icons[static_cast<int>(TreeImage::MslFile)] = Paint(DrawBentArrow);
    icons[static_cast<int>(TreeImage::SensorList)] = Paint(DrawConnectorWithArrow);
    icons[static_cast<int>(TreeImage::AllFiles)] = Paint(DrawStar);
    return icons;
}

}  // namespace morvalen
