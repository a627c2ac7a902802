/*
 * Routes every message box through one replaceable CUserMessages pointer. By default it points at
 * a function-local CMessageBoxes that shows modal QMessageBox dialogs. CScopedUserMessages saves
 * the pointer and swaps it in its constructor, then puts the saved one back in its destructor, so
 * nested guards unwind in reverse order.
 */
#include "resources/ui/UserMessages.h"

#include <QMessageBox>

namespace morvalen {
namespace {

class CMessageBoxes : public CUserMessages {
  public:
    void Warning(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    }

    void Information(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    }

    bool Question(QWidget* parent, const QString& title, const QString& text) override {
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
};

// Returns the pointer itself by reference, so the scoped guard can assign through it; both statics
// are built on the first call.
CUserMessages*& Installed() {
    static CMessageBoxes boxes;
    static CUserMessages* installed = &boxes;
    return installed;
}

}  // namespace

CUserMessages& UserMessages() {
    return *Installed();
}

CScopedUserMessages::CScopedUserMessages(CUserMessages& replacement) : m_previous(Installed()) {
    Installed() = &replacement;
}

CScopedUserMessages::~CScopedUserMessages() {
    Installed() = m_previous;
}

}  // namespace morvalen
