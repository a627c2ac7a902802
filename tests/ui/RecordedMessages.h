#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "resources/ui/UserMessages.h"

namespace morvalen::test {

// Takes the place of the message boxes while it lives: keeps every message and question and
// answers each question with answer (No unless a test says otherwise), so no modal box waits.
class RecordedMessages : public CUserMessages {
  public:
    enum class Kind { Warning, Question };
    struct Message {
        Kind kind;
        QString title;
        QString text;
    };

    RecordedMessages() : m_installed(*this) {}

    void Warning(QWidget*, const QString& title, const QString& text) override {
        shown.append({Kind::Warning, title, text});
    }

    bool Question(QWidget*, const QString& title, const QString& text) override {
        shown.append({Kind::Question, title, text});
        return answer();
    }

    // The texts shown so far, in order.
    QStringList Texts() const {
        QStringList texts;
        for (const Message& message : shown)
            texts.append(message.text);
        return texts;
    }

    QList<Message> shown;
    std::function<bool()> answer = [] { return false; };

  private:
    CScopedUserMessages m_installed;
};

}  // namespace morvalen::test
