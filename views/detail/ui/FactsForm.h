#pragma once

#include <QWidget>
#include <vector>

#include "resources/Strings.h"
#include "views/detail/MessageFacts.h"

class QFormLayout;
class QLabel;

namespace morvalen {

// The message's facts as a small form: a label and a selectable value a line.
class FactsForm : public QWidget {
    Q_OBJECT

  public:
    explicit FactsForm(Language language, QWidget* parent = nullptr);

    void Show(std::vector<MessageFact> facts);
    void SetLanguage(Language language);

    // The label and value texts of the lines shown, for tests.
    QString LabelText(int line) const;
    QString ValueText(int line) const;
    int LineCount() const { return static_cast<int>(m_facts.size()); }

  private:
    void ShowTexts();

    struct Line {
        QLabel* label;
        QLabel* value;
    };

    Language m_language;
    QFormLayout* m_form;
    std::vector<Line> m_lines;  // grown as needed, kept hidden past the facts shown
    std::vector<MessageFact> m_facts;
};

}  // namespace morvalen
