#pragma once

#include "document/BrenaDoc.h"
#include "document/SessionMode.h"

class QWidget;

namespace morvalen {

// The commands of the tree's category menus. Each opens its file dialog over parent;
// cancelling changes nothing. The add commands take several files at once; the create
// commands ask before replacing a file, write the new list's header and report a file
// that cannot be written (which is then not catalogued).
void OnAddMslLists(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent);
void OnNewMslList(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent);
void OnAddSensorLists(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent);
void OnNewSensorList(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent);
void OnAddCanFiles(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent);
void OnAddFibexFiles(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent);

// Runs the command of that id (see document/CatalogueCommands.h); false for any other id.
bool RunCatalogueCommand(int command, CBrenaDoc& doc, const SessionMode& mode, QWidget* parent);

}  // namespace morvalen
