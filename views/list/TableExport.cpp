/*
 * Writes a shown list as text in one of four forms: a backslash-escaped tab dump, CSV or TSV with
 * spreadsheet quoting, or a JSON array of string-valued objects. WriteTable picks the writer, and
 * each writer puts the column titles first. Rows are walked through ForEachRow, either all of them
 * in list order or only the given indices. Each cell is found through SlotOfColumn, so a column
 * may show any slot, and it is decoded to UTF-8 only when its bytes are not plain ASCII.
 */
#include "views/list/TableExport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "views/list/CellText.h"

namespace morvalen {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A cell as the list shows it, in UTF-8: its bytes when they are ASCII (the same in every
// encoding), else decoded into scratch.
std::string_view CellShown(const ShownList& shown, RowView row, std::size_t slot, std::string& scratch) {
    const std::string_view bytes = row[slot];
    if (IsAscii(bytes))
        return bytes;
    // scratch is reused from cell to cell, so the returned view holds only until the next call
    // with the same scratch; each writer appends the cell before asking for the next one.
    scratch = CellUtf8(row, slot, shown.encoding);
    return scratch;
}

void AppendQuotedIfNeeded(std::string_view field, char separator, DumpOutput& out) {
    // Example with ',' as the separator: abc is written bare, while a"b holds a quote and becomes
    // "a""b".
    const bool quoted =
        field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos;
    if (!quoted) {
        out.Append(field);
        return;
    }
    out.Append('"');
    std::size_t plain = 0;
    // Each pass writes the text up to and including a quote, then a second quote to double it;
    // plain then moves past that quote.
    for (std::size_t quote = field.find('"'); quote != std::string_view::npos;
         quote = field.find('"', plain)) {
        out.Append(field.substr(plain, quote + 1 - plain));
        out.Append('"');
        plain = quote + 1;
    }
    out.Append(field.substr(plain));
    out.Append('"');
}

void AppendJsonString(std::string_view text, DumpOutput& out) {
    out.Append('"');
    for (const char c : text) {
        switch (c) {
            case '"':
                out.Append("\\\"");
                break;
            case '\\':
                out.Append("\\\\");
                break;
            case '\n':
                out.Append("\\n");
                break;
            case '\r':
                out.Append("\\r");
                break;
            case '\t':
                out.Append("\\t");
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out.Append(escape);
                } else {
                    out.Append(c);
                }
        }
    }
    out.Append('"');
}

// Calls visit(row) for the rows to write, in order.
template <typename Visit>
void ForEachRow(const ShownList& shown, const std::vector<std::size_t>* rows, Visit visit) {
    if (rows == nullptr) {
        for (std::size_t row = 0; row < shown.rows.size(); ++row)
            visit(shown.rows[row]);
        return;
    }
    // Indices past the end of the list are skipped, and an index given twice is written twice.
    for (const std::size_t row : *rows)
        if (row < shown.rows.size())
            visit(shown.rows[row]);
}

void WriteDump(const ShownList& shown, DumpOutput& out, const std::vector<std::size_t>* rows) {
    for (std::size_t c = 0; c < shown.columns.size(); ++c) {
        if (c > 0)
            out.Append('\t');
        out.AppendEscaped(shown.columns[c].title);
    }
    out.Append('\n');
    ForEachRow(shown, rows, [&](RowView row) {
        for (std::size_t c = 0; c < shown.columns.size(); ++c) {
            if (c > 0)
                out.Append('\t');
            const std::size_t slot = SlotOfColumn(shown.columns, c);
            // When AppendAsciiEscaped returns false, the cell is decoded with the list's encoding
            // and escaped instead.
            if (!out.AppendAsciiEscaped(row[slot]))
                out.AppendEscaped(CellUtf8(row, slot, shown.encoding));
        }
        out.Append('\n');
    });
}

void WriteSeparated(const ShownList& shown, char separator, DumpOutput& out,
                    const std::vector<std::size_t>* rows) {
    for (std::size_t c = 0; c < shown.columns.size(); ++c) {
        if (c > 0)
            out.Append(separator);
        AppendQuotedIfNeeded(shown.columns[c].title, separator, out);
    }
    out.Append("\r\n");
    std::string scratch;
    ForEachRow(shown, rows, [&](RowView row) {
        for (std::size_t c = 0; c < shown.columns.size(); ++c) {
            if (c > 0)
                out.Append(separator);
            AppendQuotedIfNeeded(CellShown(shown, row, SlotOfColumn(shown.columns, c), scratch), separator,
                                 out);
        }
        out.Append("\r\n");
    });
}

void WriteJson(const ShownList& shown, DumpOutput& out, const std::vector<std::size_t>* rows) {
    out.Append('[');
    bool first = true;
    std::string scratch;
    ForEachRow(shown, rows, [&](RowView row) {
        // A newline opens each object and a comma separates it from the one before. With no rows
        // the output is just [ and ] on separate lines.
        out.Append(first ? "\n{" : ",\n{");
        first = false;
        for (std::size_t c = 0; c < shown.columns.size(); ++c) {
            if (c > 0)
                out.Append(", ");
            AppendJsonString(shown.columns[c].title, out);
            out.Append(": ");
            AppendJsonString(CellShown(shown, row, SlotOfColumn(shown.columns, c), scratch), out);
        }
        out.Append('}');
    });
    out.Append("\n]\n");
}

}  // namespace

// Dump has no name here, so it cannot be chosen by name.
std::optional<TableFormat> TableFormatNamed(std::string_view name) {
    if (name == "csv")
        return TableFormat::Csv;
    if (name == "tsv")
        return TableFormat::Tsv;
    if (name == "json")
        return TableFormat::Json;
    return std::nullopt;
}

void WriteTable(const ShownList& shown, TableFormat format, DumpOutput& out,
                const std::vector<std::size_t>* rows) {
    switch (format) {
        case TableFormat::Dump:
            WriteDump(shown, out, rows);
            return;
        case TableFormat::Csv:
            WriteSeparated(shown, ',', out, rows);
            return;
        case TableFormat::Tsv:
            WriteSeparated(shown, '\t', out, rows);
            return;
        case TableFormat::Json:
            WriteJson(shown, out, rows);
            return;
    }
}

}  // namespace morvalen
