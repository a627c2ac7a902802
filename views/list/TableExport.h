#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "table/ShownList.h"
#include "views/list/DumpOutput.h"

namespace morvalen {

// The forms a list is written in as text, every cell in UTF-8 as the list shows it.
enum class TableFormat {
    Dump,  // fields between tabs; tab, LF, CR and backslash in a field as \t, \n, \r, \\; lines end LF
    Csv,   // as spreadsheets read it: fields between commas, one holding a comma, quote, CR or LF in
           // quotes with its quotes doubled; lines end CR LF
    Tsv,   // as Csv with tabs between the fields (and a field holding a tab quoted)
    Json,  // an array of one object per row, the column names as keys, every value a string
};

// The format named "csv", "tsv" or "json"; none for any other name.
std::optional<TableFormat> TableFormatNamed(std::string_view name);

// Writes the list's column names (Dump, Csv, Tsv: as a header line) and its rows, all of them in
// their order, or those rows names, in that order.
void WriteTable(const ShownList& shown, TableFormat format, DumpOutput& out,
                const std::vector<std::size_t>* rows = nullptr);

}  // namespace morvalen
