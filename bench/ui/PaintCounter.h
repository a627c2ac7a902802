#pragma once

#include <QEvent>
#include <QObject>

namespace morvalen::bench {

// Counts the paint events a widget receives (installed as its event filter): a step that painted
// nothing would measure nothing.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

}  // namespace morvalen::bench
