/*
 * Builds and runs the file dialogs for opening and saving the catalogue and for adding catalogued
 * files. Every dialog goes through RunDialogForFiles, which switches to Qt's non-native dialog and
 * holds a DialogLanguage for the dialog's lifetime, so Qt's German translation is installed only
 * while the dialog runs. The filter strings are made from translated type descriptions with their
 * patterns put in by arg, and are joined by ";;", the separator QFileDialog splits filter entries
 * on.
 */
#include "app/CatalogueDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <initializer_list>

#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"

namespace morvalen {
namespace {

// The dialog's own buttons and labels come from Qt's translation of the UI language, installed
// only while the dialog is open (the program's texts come from its string tables).
class DialogLanguage {
  public:
    // Only German loads a translation; for English Qt's own texts are used as they are. A failed
    // load leaves m_installed false, so the destructor then removes nothing.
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
    // Qt registers the translator by its address, so the object stays where it was made.
    DialogLanguage(const DialogLanguage&) = delete;
    DialogLanguage& operator=(const DialogLanguage&) = delete;

  private:
    QTranslator m_translator;
    bool m_installed = false;
};

QStringList RunDialogForFiles(QFileDialog& dialog, Language language) {
    // Lives until the function returns, so the translation covers exec() and is removed
    // afterwards.
    const DialogLanguage texts(language);
    // Qt's own dialog, so that its texts follow the UI language rather than the desktop's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A cancelled dialog gives an empty list, which callers take as "nothing chosen".
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

}  // namespace

QString RunDialog(QFileDialog& dialog, Language language) {
    const QStringList files = RunDialogForFiles(dialog, language);
    // The first selected file, or an empty string when cancelled.
    return files.isEmpty() ? QString() : files.constFirst();
}

namespace {

// "*.dbc *.DBC" for "dbc": the dialog tells letter case apart where the file system does.
QString Patterns(std::initializer_list<const char*> extensions) {
    QStringList patterns;
    for (const char* extension : extensions) {
        const QString lower = QStringLiteral("*.") + QLatin1String(extension);
        // Only the all-lower and all-upper forms are listed, so a mixed-case name is not matched
        // where the file system tells case apart.
        patterns << lower << lower.toUpper();
    }
    return patterns.join(QLatin1Char(' '));
}

}  // namespace

QString CatalogueFileFilter(Language language, const QString& cataloguePath) {
    QStringList patterns;
    // For ".../Morvalen.ini" the pattern becomes "Morvalen.ini *.kdx"; an empty path gives an
    // empty name, and only "*.kdx" is offered.
    const QString name = QFileInfo(cataloguePath).fileName();
    if (!name.isEmpty())
        patterns.append(name);
    patterns.append(QStringLiteral("*.kdx"));
    return Text(language, kIdsCatalogueFileType).arg(patterns.join(QLatin1Char(' '))) + QStringLiteral(";;") +
           Text(language, kIdsAllFilesType);
}

QString AddFilesFilter(Language language) {
    // The extensions CategoryByExtension catalogues, in the tree's order of categories.
    const QStringList types{
        Text(language, kIdsAddFilesAllKinds).arg(Patterns({"dbc", "xml", "msl", "snl"})),
        Text(language, kIdsAddFilesCanType).arg(Patterns({"dbc"})),
        Text(language, kIdsAddFilesFibexType).arg(Patterns({"xml"})),
        Text(language, kIdsAddFilesMslType).arg(Patterns({"msl"})),
        Text(language, kIdsAddFilesSensorType).arg(Patterns({"snl"})),
        Text(language, kIdsAllFilesType),
    };
    return types.join(QStringLiteral(";;"));
}

QString AddFilesStartFolder(const CBrenaDoc& doc) {
    // The order of this list decides which category's folder wins when several have one.
    for (const Category category : {Category::Can, Category::Fibex, Category::Msl, Category::Sensor}) {
        const std::string& folder = doc.List(category).lastLocation;
        // The first non-empty folder is returned; when none has one the result is empty.
        if (!folder.empty())
            return FromPath(folder);
    }
    return {};
}

QStringList ChooseFilesToAdd(QWidget* parent, Language language, const QString& startFolder) {
    QFileDialog dialog(parent, Text(language, kIdsAddFilesTitle), startFolder, AddFilesFilter(language));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFiles lets the user pick several files, all of which must exist.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return RunDialogForFiles(dialog, language);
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
    // A name typed without an extension gets this suffix.
    dialog.setDefaultSuffix(defaultSuffix);
    return RunDialog(dialog, language);
}

}  // namespace morvalen
