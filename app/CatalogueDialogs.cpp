#include "app/CatalogueDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "resources/ui/Texts.h"

namespace morvalen {
namespace {

// The dialog's own buttons and labels come from Qt's translation of the UI language, installed
// only while the dialog is open (the program's texts come from its string tables).
class DialogLanguage {
  public:
    explicit DialogLanguage(Language language) {
        if (language == Language::German &&
            m_translator.load(QStringLiteral("qtbase_de"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            m_installed = QCoreApplication::installTranslator(&m_translator);
        }
    }
    ~DialogLanguage() {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    DialogLanguage(const DialogLanguage&) = delete;
    DialogLanguage& operator=(const DialogLanguage&) = delete;

  private:
    QTranslator m_translator;
    bool m_installed = false;
};

QString RunDialog(QFileDialog& dialog, Language language) {
    const DialogLanguage texts(language);
    // Qt's own dialog, so that its texts follow the UI language rather than the desktop's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString CatalogueFileFilter(Language language, const QString& cataloguePath) {
    QStringList patterns;
    const QString name = QFileInfo(cataloguePath).fileName();
    if (!name.isEmpty())
        patterns.append(name);
    patterns.append(QStringLiteral("*.kdx"));
    return Text(language, kIdsCatalogueFileType).arg(patterns.join(QLatin1Char(' '))) + QStringLiteral(";;") +
           Text(language, kIdsAllFilesType);
}

QString ChooseCatalogueToOpen(QWidget* parent, Language language, const QString& cataloguePath) {
    QFileDialog dialog(parent, Text(language, kIdsOpenCatalogueTitle),
                       QFileInfo(cataloguePath).absolutePath(), CatalogueFileFilter(language, cataloguePath));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunDialog(dialog, language);
}

QString ChooseCatalogueToSave(QWidget* parent, Language language, const QString& cataloguePath,
                              const QString& defaultSuffix) {
    QFileDialog dialog(parent, Text(language, kIdsSaveCatalogueTitle),
                       QFileInfo(cataloguePath).absolutePath(), CatalogueFileFilter(language, cataloguePath));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    return RunDialog(dialog, language);
}

}  // namespace morvalen
