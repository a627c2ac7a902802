/*
 * Runs a category command through Qt. RunCatalogueCommand finds the command's table entry; Run
 * builds a QFileDialog from its title, filter, default suffix and the category's last location.
 * The chosen paths go to AddExistingFiles or, for a create command, to CreateListFile. PathBytes
 * converts each path, so the catalogue holds native separators. The six On functions each run one
 * fixed, known id and so ignore the result.
 */
#include "document/ui/CatalogueCommandsUi.h"

#include <QDir>
#include <QFileDialog>
#include <string>
#include <vector>

#include "document/CatalogueCommands.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"

namespace morvalen {
namespace {

// Catalogue paths are file-system bytes with the platform's own separators.
std::string PathBytes(const QString& path) {
    return ToPath(QDir::toNativeSeparators(path));
}

void CreateListFile(const CatalogueCommandInfo& info, CBrenaDoc& doc, const SessionMode& mode,
                    const QString& chosen, QWidget* parent) {
    const std::string path = PathBytes(chosen);
    const std::string_view header =
        info.category == Category::Msl ? kMslListHeader : LoadString(mode.language, SensorListHeaderId(mode));
    const text::FileResult result = CreateNewListFile(doc, info.category, path, NewListFileBytes(header));
    // The list is then not catalogued; the warning names the path and the reason the write gave.
    if (!result.ok()) {
        UserMessages().Warning(
            parent, Text(mode.language, kIdsAppName),
            Text(mode.language, kIdsFileWriteFailed).arg(FromPath(path), FromSystemText(result.reason)));
    }
}

void Run(const CatalogueCommandInfo& info, CBrenaDoc& doc, const SessionMode& mode, QWidget* parent) {
    // A filter id of 0 selects the fixed text, the same in both languages.
    const std::string_view filterText =
        info.filterId != 0 ? LoadString(mode.language, info.filterId) : info.fixedFilter;
    // Given a folder the dialog starts there; given a file (the last new list) it also
    // proposes that file's name.
    QFileDialog dialog(parent, Text(mode.language, info.titleId),
                       FromPath(doc.List(info.category).lastLocation),
                       FromUtf8(NameFilterFromFilterText(filterText)));
    dialog.setDefaultSuffix(FromUtf8(info.defaultExtension));
    if (info.createsFile) {
        // Create commands take one name in a save dialog; add commands take several existing
        // files.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog with no selection is treated like a cancel.
    if (chosen.isEmpty()) {
        return;
    }
    if (info.createsFile) {
        // Only the first selected file is created.
        CreateListFile(info, doc, mode, chosen.first(), parent);
        return;
    }
    std::vector<std::string> paths;
    paths.reserve(static_cast<size_t>(chosen.size()));
    for (const QString& path : chosen) {
        paths.push_back(PathBytes(path));
    }
    AddExistingFiles(doc, info.category, paths);
}

}  // namespace

bool RunCatalogueCommand(int command, CBrenaDoc& doc, const SessionMode& mode, QWidget* parent) {
    const CatalogueCommandInfo* info = FindCatalogueCommand(command);
    if (info == nullptr) {
        return false;
    }
    Run(*info, doc, mode, parent);
    return true;
}

void OnAddMslLists(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent) {
    RunCatalogueCommand(kCmdAddMslLists, doc, mode, parent);
}

void OnNewMslList(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent) {
    RunCatalogueCommand(kCmdNewMslList, doc, mode, parent);
}

void OnAddSensorLists(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent) {
    RunCatalogueCommand(kCmdAddSensorLists, doc, mode, parent);
}

void OnNewSensorList(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent) {
    RunCatalogueCommand(kCmdNewSensorList, doc, mode, parent);
}

void OnAddCanFiles(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent) {
    RunCatalogueCommand(kCmdAddCanFiles, doc, mode, parent);
}

void OnAddFibexFiles(CBrenaDoc& doc, const SessionMode& mode, QWidget* parent) {
    RunCatalogueCommand(kCmdAddFibexFiles, doc, mode, parent);
}

}  // namespace morvalen
