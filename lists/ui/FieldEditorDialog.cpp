/*
 * Shows one list row as labelled line edits at the fixed pixel rectangles that LayoutFieldEditor
 * computes for the field count, with the model's code page 1252 labels and values converted for
 * Qt. The layout may have more rows than the model has fields, and the edits past the field count
 * stay hidden and empty. On OK the typed texts go to the model's Accept, which alone decides
 * whether the dialog closes. Any fault shows a warning and moves the focus to the field it names.
 * The model is held by reference, so it must outlive the dialog.
 */
#include "lists/ui/FieldEditorDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"
#include "text/CodePage.h"

namespace morvalen {
namespace {

// Stored bytes go from code page 1252 to UTF-8 and then into a QString.
QString FromCp1252(const std::string& bytes) {
    return FromUtf8(text::Cp1252ToUtf8(bytes));
}

QRect ToRect(const PixelRect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

CFieldEditorDialog::CFieldEditorDialog(Language language, const QString& title, FieldEditorModel& model,
                                       QWidget* parent)
    : QDialog(parent), m_language(language), m_model(model) {
    setWindowTitle(title);
    const std::size_t fieldCount = model.values.size();
    const FieldEditorLayout layout = LayoutFieldEditor(fieldCount);

    auto* content = new QWidget;
    content->setFixedSize(layout.width, layout.height);
    // Runs over every row of the layout, not only over the fields, so layout.labels needs at least
    // as many entries as layout.edits.
    for (std::size_t i = 0; i < layout.edits.size(); ++i) {
        const bool used = i < fieldCount;
        auto* label = new QLabel(used ? FromCp1252(model.labels[i]) : QString(), content);
        label->setGeometry(ToRect(layout.labels[i]));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = new QLineEdit(used ? FromCp1252(model.values[i]) : QString(), content);
        edit->setGeometry(ToRect(layout.edits[i]));
        edit->setVisible(used);
        // The label's mnemonic moves the focus to its edit.
        label->setBuddy(edit);
        m_labels.push_back(label);
        m_edits.push_back(edit);
    }
    m_ok = new QPushButton(Text(language, kIdsButtonOk), content);
    m_ok->setGeometry(ToRect(layout.ok));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(Text(language, kIdsButtonCancel), content);
    m_cancel->setGeometry(ToRect(layout.cancel));
    connect(m_ok, &QPushButton::clicked, this, &CFieldEditorDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CFieldEditorDialog::reject);

    // A list wider than the screen holds scrolls instead of running off it.
    auto* scroll = new QScrollArea;
    // The area itself takes no focus, so typing starts in the first field and Tab walks the
    // fields in order.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scroll);
    // The height is capped at four fifths of the primary screen's free height. A 1000 px list on a
    // screen with 900 px free gets 720 px.
    int height = layout.height;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height() * 4 / 5);
    // Only a capped dialog scrolls, and it is widened by the scroll bar's width so the bar does
    // not cover the fields.
    const int scrollBar = height < layout.height ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    resize(layout.width + scrollBar, height);
    // With no fields the first edit is hidden, so the focus stays where Qt puts it.
    if (fieldCount > 0)
        m_edits.front()->setFocus();
}

void CFieldEditorDialog::accept() {
    std::vector<std::string> typed;
    // Only the edits of real fields are read, and the hidden ones past the field count are
    // ignored.
    for (std::size_t i = 0; i < m_model.values.size(); ++i)
        typed.push_back(ToUtf8(m_edits[i]->text()));
    const FieldEditorCheck check = m_model.Accept(typed);
    switch (check.fault) {
        case FieldEditorCheck::Fault::None:
            QDialog::accept();
            return;
        case FieldEditorCheck::Fault::Empty:
            ShowMessage(
                Text(m_language, kIdsFieldMustNotBeEmpty).arg(FromCp1252(m_model.labels[check.field])));
            break;
        case FieldEditorCheck::Fault::Refused:
            ShowMessage(Text(m_language, kIdsCharacterNotStorable).arg(FromUtf8(check.refused)));
            break;
        case FieldEditorCheck::Fault::NotANumber:
            ShowMessage(Text(m_language, kIdsFieldNeedsNumber).arg(FromCp1252(m_model.labels[check.field])));
            break;
    }
    // Every fault keeps the dialog open and puts the cursor in the field at fault.
    m_edits[check.field]->setFocus();
}

void CFieldEditorDialog::ShowMessage(const QString& text) {
    UserMessages().Warning(this, Text(m_language, kIdsAppName), text);
}

}  // namespace morvalen
