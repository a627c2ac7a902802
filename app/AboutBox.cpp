/*
 * Builds the About dialog from widgets parented to it: the application's window icon at 32×32, a
 * version line and a description from the string tables, and an OK button that accepts.
 */
#include "app/AboutBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "resources/ui/Texts.h"

namespace morvalen {

CAboutBox::CAboutBox(Language language, QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text(language, kIdsAboutTitle));

    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    // The version text is a template whose placeholder gets the version set on the application at
    // start-up.
    auto* name = new QLabel(Text(language, kIdsAboutVersion).arg(QApplication::applicationVersion()), this);
    auto* maker = new QLabel(Text(language, kIdsAboutDescription), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(maker);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace morvalen
