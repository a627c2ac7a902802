/*
 * Exports the rows the list view currently shows to a CSV, TSV or JSON file chosen in a save
 * dialog. kTypes is the one table of types: its order gives the dialog's filters, the default
 * suffix and the fallback format, so filter index i stands for kTypes[i]. The table is written
 * into memory through a DumpOutput whose writer appends to a string. The whole string then goes to
 * the file with WriteFileAtomically.
 */
#include "app/ListExportCommand.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <string>

#include "app/CatalogueDialogs.h"
#include "resources/StringIds.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"
#include "resources/ui/WaitCursor.h"
#include "views/list/ui/ViewCANList.h"

namespace morvalen {
namespace {

struct ExportType {
    int textId;
    const char* pattern;
    const char* suffix;
    TableFormat format;
};

// The order matters: the index of a filter in the dialog is used as an index into this array.
constexpr std::array<ExportType, 3> kTypes = {{
    {kIdsExportCsvType, "*.csv", "csv", TableFormat::Csv},
    {kIdsExportTsvType, "*.tsv *.txt", "tsv", TableFormat::Tsv},
    {kIdsExportJsonType, "*.json", "json", TableFormat::Json},
}};

QStringList TypeFilters(Language language) {
    QStringList filters;
    for (const ExportType& type : kTypes)
        filters << Text(language, type.textId).arg(QLatin1String(type.pattern));
    return filters;
}

}  // namespace

TableFormat ExportFormatFor(const QString& path, int chosenType) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // "txt" is checked separately because the TSV type offers it in its pattern but has "tsv" as
    // its suffix.
    if (suffix == QLatin1String("txt"))
        return TableFormat::Tsv;
    for (const ExportType& type : kTypes)
        if (suffix == QLatin1String(type.suffix))
            return type.format;
    // The extension wins over the filter: "list.json" saved under the CSV filter gives JSON.
    // Without a known extension the chosen filter decides, and an index of -1 (filter not found)
    // clamps to 0, which is CSV.
    return kTypes[static_cast<std::size_t>(std::clamp(chosenType, 0, static_cast<int>(kTypes.size()) - 1))]
        .format;
}

text::FileResult WriteShownList(const CViewCANList& list, const QString& path, TableFormat format) {
    std::string bytes;
    const DumpWrite collect = [&bytes](std::string_view piece) { bytes += piece; };
    DumpOutput out(collect);
    // Passing these rows limits the output to the rows the view shows.
    const std::vector<std::size_t> rows = list.ShownTableRows();
    WriteTable(list.Shown(), format, out, &rows);
    // Flushed before the file is written, so that every piece has reached bytes.
    out.Flush();
    return text::WriteFileAtomically(ToPath(path), bytes);
}

void ExportShownList(QWidget* parent, const CViewCANList& list, Language language) {
    const QString title = Text(language, kIdsExportListTitle);
    // A list without columns has nothing to export, so a message is shown and no dialog opens.
    if (list.Shown().columns.empty()) {
        UserMessages().Information(parent, title, Text(language, kIdsExportNothing));
        return;
    }
    const QStringList filters = TypeFilters(language);
    // Beside the list file shown, else in the user's home folder.
    const std::string& listFile = list.Shown().listPath;
    const QString folder = listFile.empty() ? QDir::homePath() : QFileInfo(FromPath(listFile)).absolutePath();
    QFileDialog dialog(parent, title, folder, filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QLatin1String(kTypes[0].suffix));
    // Picking another filter changes the default suffix, so a name typed without an extension gets
    // the chosen type's extension. The dialog is captured by reference, which holds because it
    // lives in this scope.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters](const QString& filter) {
                         dialog.setDefaultSuffix(
                             QLatin1String(kTypes[static_cast<std::size_t>(filters.indexOf(filter))].suffix));
                     });
    const QString path = RunDialog(dialog, language);
    if (path.isEmpty())
        return;
    const TableFormat format =
        ExportFormatFor(path, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));

    // The wait cursor is shown only while the file is written, after the dialog has closed.
    const CWaitCursor wait;
    const text::FileResult written = WriteShownList(list, path, format);
    // A failed write leaves only this message; the function has no return value to report it.
    if (!written.ok())
        UserMessages().Warning(parent, title,
                               Text(language, kIdsFileWriteFailed).arg(path, FromUtf8(written.reason)));
}

}  // namespace morvalen
