#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "resources/Strings.h"
#include "views/detail/MessageLayout.h"

namespace morvalen {

// The picture of a message's bits as engineers draw a CAN message: bytes down (byte 0 at the
// top), bits across (bit 7 at the left), byte and bit numbers at the edges. The current signal's
// bits are filled strongly, the other signals' lightly, each run of a signal's bits in a byte is
// outlined and labelled with its name where it fits; bits two signals use at the same time are
// hatched in red (and filled red where the current signal is not among them). A bit's tool tip names its
// signals. The picture fills the widget; rows get lower down to a minimum, below which a scroll area around
// the picture scrolls.
class BitPicture : public QWidget {
    Q_OBJECT

  public:
    // The fills of the bits and the overlaps' hatching; an unused bit shows the palette's base
    // colour.
    struct Colours {
        QColor current;
        QColor other;
        QColor overlap;
        QColor hatch;
    };
    static Colours Fills();

    explicit BitPicture(Language language, QWidget* parent = nullptr);

    void ShowMessage(MessageLayout layout);
    const MessageLayout& Message() const { return m_layout; }
    void SetLanguage(Language language);

    // Where bit bit of byte byte is drawn at the widget's present size.
    QRect CellRect(int byte, int bit) const;
    // The tool tip of the bit under a point; empty where there is no bit.
    QString ToolTipAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    struct Geometry {
        int headingWidth;
        int headingHeight;
        int cellWidth;
        int cellHeight;
    };
    Geometry Measure() const;
    QRect RunRect(const BitRun& run, const Geometry& geometry) const;
    QColor FillOf(const BitUse& use) const;
    void PaintHeadings(QPainter& painter, const Geometry& geometry) const;
    void PaintBits(QPainter& painter, const Geometry& geometry) const;
    void PaintRuns(QPainter& painter, const Geometry& geometry) const;

    Language m_language;
    MessageLayout m_layout;
    std::vector<QString> m_names;  // of m_layout's signals, decoded once per message
};

}  // namespace morvalen
