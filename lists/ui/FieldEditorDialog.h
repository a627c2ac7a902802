#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "lists/FieldEditorModel.h"
#include "resources/Strings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvalen {

// Edits one list row as labelled text fields, one per header name; 16 rows at least, more when
// the list has more fields (the dialog then scrolls when the screen is too small).
class CFieldEditorDialog : public QDialog {
    Q_OBJECT

  public:
    CFieldEditorDialog(Language language, const QString& title, FieldEditorModel& model,
                       QWidget* parent = nullptr);

    // The field editors, one per row of the layout (those past the field count are hidden).
    QLineEdit* Edit(int field) const { return m_edits[static_cast<std::size_t>(field)]; }
    QLabel* Label(int field) const { return m_labels[static_cast<std::size_t>(field)]; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

  public slots:
    // OK: the model takes the trimmed texts and the dialog closes, or a message names the first
    // field at fault and the dialog stays open.
    void accept() override;

  private:
    // A warning titled with the application name.
    void ShowMessage(const QString& text);

    Language m_language;
    FieldEditorModel& m_model;
    std::vector<QLabel*> m_labels;
    std::vector<QLineEdit*> m_edits;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace morvalen
