#pragma once

#include <QString>
#include <QStringList>

#include "document/BrenaDoc.h"
#include "resources/Strings.h"

class QFileDialog;
class QWidget;

namespace morvalen {

// Runs a file dialog of Qt's own, its texts in the UI language; the chosen path, or empty when
// cancelled.
QString RunDialog(QFileDialog& dialog, Language language);

// The file type of the catalogue dialogs: the catalogue file's own name (Morvalen.ini) and
// *.kdx, described in the UI language; then all files.
QString CatalogueFileFilter(Language language, const QString& cataloguePath);

// The open dialog of the catalogue (Ctrl+O), starting in the catalogue file's folder; the chosen
// path, or empty when cancelled. Its own texts are in the UI language.
QString ChooseCatalogueToOpen(QWidget* parent, Language language, const QString& cataloguePath);

// The save dialog of the catalogue; a name typed without extension gets defaultSuffix.
QString ChooseCatalogueToSave(QWidget* parent, Language language, const QString& cataloguePath,
                              const QString& defaultSuffix);

// The file types of the add dialog: all four kinds of catalogued files together, then each
// kind, then all files; patterns in lower and upper case, described in the UI language.
QString AddFilesFilter(Language language);

// Where the add dialog starts: the folder files were last added from, of the first category
// that has one (CAN, FIBEX, measurement points, sensors); empty for the working folder.
QString AddFilesStartFolder(const CBrenaDoc& doc);

// The add dialog of the File menu, starting in startFolder: any number of existing files of the
// four kinds at once; the chosen paths, or none when cancelled.
QStringList ChooseFilesToAdd(QWidget* parent, Language language, const QString& startFolder);

}  // namespace morvalen
