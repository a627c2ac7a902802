/*
 * Shows a message's facts as label and value rows of a form layout. Show stores the facts and
 * SetLanguage stores the language, and both then rebuild the texts through ShowTexts. ShowTexts
 * keeps every row it has ever created: it adds rows only when there are more facts than rows, and
 * hides the ones beyond the current facts.
 */
#include "views/detail/ui/FactsForm.h"

#include <QFormLayout>
#include <QLabel>

#include "resources/ui/Texts.h"

namespace morvalen {

FactsForm::FactsForm(Language language, QWidget* parent)
    : QWidget(parent), m_language(language), m_form(new QFormLayout(this)) {
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
}

void FactsForm::Show(std::vector<MessageFact> facts) {
    m_facts = std::move(facts);
    ShowTexts();
}

void FactsForm::SetLanguage(Language language) {
    m_language = language;
    ShowTexts();
}

void FactsForm::ShowTexts() {
    // The lines are kept and relabelled: stepping through a list changes texts, not widgets.
    while (m_lines.size() < m_facts.size()) {
        Line line{new QLabel(this), new QLabel(this)};
        line.value->setWordWrap(true);
        line.value->setTextFormat(Qt::PlainText);
        line.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_form->addRow(line.label, line.value);
        m_lines.push_back(line);
    }
    // Walks all rows, spare ones included, so each row is shown or hidden. With 5 rows and 3
    // facts, rows 3 and 4 are hidden and keep their old texts.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const bool used = i < m_facts.size();
        if (used) {
            m_lines[i].label->setText(Text(m_language, m_facts[i].labelId));
            m_lines[i].value->setText(FromUtf8(m_facts[i].value));
        }
        m_form->setRowVisible(static_cast<int>(i), used);
    }
}

QString FactsForm::LabelText(int line) const {
    // at() throws std::out_of_range for an index past the rows created; a negative line wraps to a
    // huge index and throws too.
    return m_lines.at(static_cast<std::size_t>(line)).label->text();
}

QString FactsForm::ValueText(int line) const {
    return m_lines.at(static_cast<std::size_t>(line)).value->text();
}

}  // namespace morvalen
