#pragma once

#include <QString>

#include "resources/Strings.h"

class QWidget;

namespace morvalen {

// The file type of the catalogue dialogs: the catalogue file's own name (Morvalen.ini) and
// *.kdx, described in the UI language; then all files.
QString CatalogueFileFilter(Language language, const QString& cataloguePath);

// The open dialog of the catalogue (Ctrl+O), starting in the catalogue file's folder; the chosen
// path, or empty when cancelled. Its own texts are in the UI language.
QString ChooseCatalogueToOpen(QWidget* parent, Language language, const QString& cataloguePath);

// The save dialog of the catalogue; a name typed without extension gets defaultSuffix.
QString ChooseCatalogueToSave(QWidget* parent, Language language, const QString& cataloguePath,
                              const QString& defaultSuffix);

}  // namespace morvalen
