#pragma once

#include <QApplication>
#include <QCursor>

namespace morvalen {

// Shows the wait cursor for its lifetime; guards nest and are balanced on every path,
// exceptions included.
class CWaitCursor {
  public:
    CWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }

    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace morvalen
