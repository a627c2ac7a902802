#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "table/ShownList.h"

namespace morvalen {

// The rows a filter text shows: those holding the text in any shown column, compared
// case-insensitively (umlauts included). Searches a folded copy of the shown columns (one
// store for the whole table, built once after the rows change), so typing never reads the
// rows again; a text that extends the previous one searches only the rows it showed.
// Shown rows keep the table's order. With no text every row is shown.
class RowFilter {
  public:
    // shown must outlive the filter.
    explicit RowFilter(const ShownList& shown) : m_shown(shown) {}

    // The rows or columns changed (fill, sort, edit): the folded copy is built again and the
    // text applied again. Rows kept shown by KeepShown stay shown when they still exist.
    void RowsChanged();
    // A new list: as RowsChanged, and no row is kept shown any more.
    void ListReplaced();

    // Sets the filter text (UTF-8) and applies it; false when the shown rows stay the same.
    bool SetText(std::string_view utf8);
    const std::string& Text() const { return m_text; }
    bool Active() const { return !m_needle.empty(); }

    // Builds the folded copy now when it is out of date (before the first key is typed).
    void Prepare();
    bool Prepared() const { return m_foldedCurrent; }

    // Number of rows shown; the table's row count without a text.
    std::size_t ShownCount() const;
    // The table row of shown row i (i < ShownCount()).
    int TableRow(int shownRow) const;
    // The shown row of a table row; -1 when the filter hides it.
    int ShownRow(int tableRow) const;

    // Keeps a table row shown whatever the text, until the text or the list changes: a row the
    // program selects for an edit (a new, empty row) does not vanish under the filter.
    void KeepShown(int tableRow);

  private:
    void BuildFoldedCopy();
    void Apply(bool narrowing);
    void SearchAll();
    void SearchShown();
    void PrefetchRow(std::size_t row) const;
    void AddKeptRows();
    std::size_t RarestNeedleByte() const;
    std::size_t Find(std::size_t from, std::size_t to, std::size_t rarest) const;

    const ShownList& m_shown;
    std::string m_text;
    std::string m_needle;  // m_text folded
    // The folded shown columns of every row, cells ended by '\n'; row r is
    // [m_rowStart[r], m_rowStart[r + 1]).
    std::string m_folded;
    std::vector<std::size_t> m_rowStart;
    std::array<std::size_t, 256> m_byteCounts{};  // how often each byte occurs in a sample of m_folded
    bool m_foldedCurrent = false;
    std::vector<int> m_shownRows;  // ascending table rows, valid while Active()
    std::vector<int> m_kept;
};

}  // namespace morvalen
