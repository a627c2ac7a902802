#pragma once

#include <QString>

#include "resources/Strings.h"
#include "text/FileIo.h"
#include "views/list/TableExport.h"

class QWidget;

namespace morvalen {

class CViewCANList;

// File > Export list...: asks where to write the shown list (filter and sort as shown) as CSV,
// TSV or JSON, every column, and writes it whole or not at all; a failure is said in a message.
void ExportShownList(QWidget* parent, const CViewCANList& list, Language language);

// Writes the rows the list shows (filter and sort as shown), every column, in format to the file
// at path, whole or not at all.
text::FileResult WriteShownList(const CViewCANList& list, const QString& path, TableFormat format);

// The format of an export file: its extension decides (.csv, .tsv, .txt, .json, any case), else
// the file type chosen in the dialog (0 CSV, 1 TSV, 2 JSON).
TableFormat ExportFormatFor(const QString& path, int chosenType);

}  // namespace morvalen
