#pragma once

#include <QString>

class QWidget;

namespace morvalen {

// What the program says to the user and asks: every message box goes through the one instance
// in use, so that a widget test replaces all of them in one place (CScopedUserMessages).
class CUserMessages {
  public:
    virtual ~CUserMessages() = default;

    // A warning with an OK button; returns once the user has closed it.
    virtual void Warning(QWidget* parent, const QString& title, const QString& text) = 0;
    // A note with an OK button (what the user chose takes effect later, say); a warning unless
    // the instance shows notes of its own.
    virtual void Information(QWidget* parent, const QString& title, const QString& text) {
        Warning(parent, title, text);
    }
    // A question with Yes and No buttons; true for Yes.
    virtual bool Question(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The instance in use: modal message boxes unless another one is installed.
CUserMessages& UserMessages();

// Installs replacement as the instance in use for its own lifetime, then restores the one
// before; replacement must outlive it.
class CScopedUserMessages {
  public:
    explicit CScopedUserMessages(CUserMessages& replacement);
    ~CScopedUserMessages();

    CScopedUserMessages(const CScopedUserMessages&) = delete;
    CScopedUserMessages& operator=(const CScopedUserMessages&) = delete;

  private:
    CUserMessages* m_previous;
};

}  // namespace morvalen
