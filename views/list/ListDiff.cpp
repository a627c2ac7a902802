#include "views/list/ListDiff.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "formats/dbc/CanRowIndex.h"
#include "table/CanSlots.h"
#include "text/BothAtOnce.h"
#include "text/FileIo.h"
#include "views/list/CellText.h"
#include "views/list/FillRequest.h"
#include "views/list/ListFill.h"

namespace morvalen {
namespace {

constexpr uint32_t kNoRow = 0xFFFFFFFFu;

// What identifies a record in its list: a CAN signal's id cell and bare name, any other
// record's first field.
struct IdentityParts {
    std::string_view first;
    std::string_view second;

    bool operator==(const IdentityParts&) const = default;
};

IdentityParts PartsOf(const ShownList& shown, std::size_t row) {
    const RowView cells = shown.rows[row];
    if (shown.category != Category::Can)
        return {cells[0], {}};
    return {cells[kCanSlotId], CanRowIndex::BareName(cells[kCanSlotName])};
}

uint64_t HashOf(const IdentityParts& parts) {
    const std::hash<std::string_view> hash;
    return hash(parts.first) * 0x9E3779B97F4A7C15ull ^ hash(parts.second);
}

// How a reader names a record; occurrence counts its namesakes before it.
std::string NameOf(const ShownList& shown, std::size_t row, uint32_t occurrence) {
    const RowView cells = shown.rows[row];
    std::string name;
    if (shown.category != Category::Can) {
        name = CellUtf8(cells, 0, shown.encoding);
    } else {
        const std::string_view hex = cells[kCanSlotIdHex];
        name = std::string(hex.empty() ? cells[kCanSlotId] : hex) + " " +
               std::string(CanRowIndex::BareName(cells[kCanSlotName]));
    }
    if (occurrence > 0)
        name += " #" + std::to_string(occurrence + 1);
    return name;
}

// Each row's identity hash, sorted by hash and then row: the rows of one identity come together
// in the order of the list, without a text made for each row.
struct KeyedRow {
    uint64_t hash;
    uint32_t row;
};

std::vector<KeyedRow> SortedKeys(const ShownList& shown) {
    std::vector<KeyedRow> keys(shown.rows.size());
    for (std::size_t row = 0; row < keys.size(); ++row)
        keys[row] = {HashOf(PartsOf(shown, row)), static_cast<uint32_t>(row)};
    std::sort(keys.begin(), keys.end(), [](const KeyedRow& a, const KeyedRow& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.row < b.row;
    });
    return keys;
}

// Which record of the second list each record of the first is (kNoRow: removed), which records
// of the second were matched, and each record's place among its namesakes.
struct Matching {
    std::vector<uint32_t> afterOfBefore;
    std::vector<bool> matchedAfter;
    std::vector<uint32_t> occurrenceBefore;
    std::vector<uint32_t> occurrenceAfter;
};

// Pairs the rows of one hash, a group of each list in row order: rows of one identity pair in
// their order (the second namesake with the second); a hash shared by two identities is split.
void MatchGroup(const ShownList& before, const ShownList& after, std::vector<uint32_t>& groupBefore,
                std::vector<uint32_t>& groupAfter, Matching& matching) {
    while (!groupBefore.empty() || !groupAfter.empty()) {
        const IdentityParts parts =
            groupBefore.empty() ? PartsOf(after, groupAfter.front()) : PartsOf(before, groupBefore.front());
        uint32_t countBefore = 0;
        uint32_t countAfter = 0;
        std::vector<uint32_t> restBefore;
        std::vector<uint32_t> restAfter;
        std::vector<uint32_t> sameAfter;
        for (const uint32_t row : groupAfter) {
            if (PartsOf(after, row) == parts) {
                matching.occurrenceAfter[row] = countAfter++;
                sameAfter.push_back(row);
            } else {
                restAfter.push_back(row);
            }
        }
        for (const uint32_t row : groupBefore) {
            if (!(PartsOf(before, row) == parts)) {
                restBefore.push_back(row);
                continue;
            }
            matching.occurrenceBefore[row] = countBefore;
            if (countBefore < sameAfter.size()) {
                matching.afterOfBefore[row] = sameAfter[countBefore];
                matching.matchedAfter[sameAfter[countBefore]] = true;
            }
            ++countBefore;
        }
        groupBefore.swap(restBefore);
        groupAfter.swap(restAfter);
    }
}

// Pairs the records of the two lists by their sorted keys. A hash that one record of each list
// has pairs them without a look at their identities where lonePairsTrusted: PairsHoldOneIdentity
// then checks them.
Matching MatchByHashes(const ShownList& before, const ShownList& after,
                       const std::vector<KeyedRow>& keysBefore, const std::vector<KeyedRow>& keysAfter,
                       bool lonePairsTrusted) {
    Matching matching{
        std::vector<uint32_t>(before.rows.size(), kNoRow), std::vector<bool>(after.rows.size(), false),
        std::vector<uint32_t>(before.rows.size(), 0), std::vector<uint32_t>(after.rows.size(), 0)};
    std::vector<uint32_t> groupBefore;
    std::vector<uint32_t> groupAfter;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < keysBefore.size() || j < keysAfter.size()) {
        const uint64_t hash = j == keysAfter.size()    ? keysBefore[i].hash
                              : i == keysBefore.size() ? keysAfter[j].hash
                                                       : std::min(keysBefore[i].hash, keysAfter[j].hash);
        std::size_t endBefore = i;
        std::size_t endAfter = j;
        while (endBefore < keysBefore.size() && keysBefore[endBefore].hash == hash)
            ++endBefore;
        while (endAfter < keysAfter.size() && keysAfter[endAfter].hash == hash)
            ++endAfter;
        // Most identities are one record in each list or a record in one of them: paired, or left
        // as the first of its name (added or removed), without a group made.
        const std::size_t countBefore = endBefore - i;
        const std::size_t countAfter = endAfter - j;
        if (countBefore == 1 && countAfter == 1 && lonePairsTrusted) {
            matching.afterOfBefore[keysBefore[i].row] = keysAfter[j].row;
            matching.matchedAfter[keysAfter[j].row] = true;
        } else if (countBefore + countAfter > 1) {
            groupBefore.clear();
            groupAfter.clear();
            for (std::size_t k = i; k < endBefore; ++k)
                groupBefore.push_back(keysBefore[k].row);
            for (std::size_t k = j; k < endAfter; ++k)
                groupAfter.push_back(keysAfter[k].row);
            MatchGroup(before, after, groupBefore, groupAfter, matching);
        }
        i = endBefore;
        j = endAfter;
    }
    return matching;
}

// Whether each pair holds one identity. Looked at in the order of the lists, where the rows are
// read in turn, not in the order of their hashes, where every row is a miss of the cache.
bool PairsHoldOneIdentity(const ShownList& before, const ShownList& after, const Matching& matching) {
    for (std::size_t row = 0; row < before.rows.size(); ++row) {
        const uint32_t match = matching.afterOfBefore[row];
        if (match != kNoRow && !(PartsOf(before, row) == PartsOf(after, match)))
            return false;
    }
    return true;
}

Matching MatchRecords(const ShownList& before, const ShownList& after) {
    std::vector<KeyedRow> keysBefore;
    std::vector<KeyedRow> keysAfter;
    text::RunBothAtOnce([&] { keysBefore = SortedKeys(before); }, [&] { keysAfter = SortedKeys(after); });
    Matching matching = MatchByHashes(before, after, keysBefore, keysAfter, true);
    // Two identities of one hash, each a lone record of its list, were paired: matched again with
    // every identity looked at.
    if (!PairsHoldOneIdentity(before, after, matching))
        matching = MatchByHashes(before, after, keysBefore, keysAfter, false);
    return matching;
}

// The slot each column title shows in shown; none for a title it lacks.
std::unordered_map<std::string, std::size_t> SlotsByTitle(const ShownList& shown) {
    std::unordered_map<std::string, std::size_t> slots;
    for (std::size_t c = 0; c < shown.columns.size(); ++c)
        slots.emplace(shown.columns[c].title, SlotOfColumn(shown.columns, c));
    return slots;
}

struct ColumnPair {
    std::string title;
    std::ptrdiff_t before;  // slot in the first list, -1 for none
    std::ptrdiff_t after;
};

std::vector<ColumnPair> PairColumns(const ShownList& before, const ShownList& after) {
    const auto slotsBefore = SlotsByTitle(before);
    const auto slotsAfter = SlotsByTitle(after);
    const auto slotIn = [](const std::unordered_map<std::string, std::size_t>& slots,
                           const std::string& title) {
        const auto found = slots.find(title);
        return found == slots.end() ? std::ptrdiff_t{-1} : static_cast<std::ptrdiff_t>(found->second);
    };
    std::vector<ColumnPair> pairs;
    for (const ColumnSpec& column : before.columns)
        pairs.push_back({column.title, slotIn(slotsBefore, column.title), slotIn(slotsAfter, column.title)});
    for (const ColumnSpec& column : after.columns)
        if (!slotsBefore.contains(column.title))
            pairs.push_back({column.title, -1, slotIn(slotsAfter, column.title)});
    return pairs;
}

std::string_view CellBytes(RowView row, std::ptrdiff_t slot) {
    return slot < 0 ? std::string_view() : row[static_cast<std::size_t>(slot)];
}

std::string CellShown(const ShownList& shown, RowView row, std::ptrdiff_t slot) {
    return slot < 0 ? std::string() : CellUtf8(row, static_cast<std::size_t>(slot), shown.encoding);
}

// The columns of the table: the second list's, then those only the first has.
std::vector<ColumnPair> TableColumns(const ShownList& before, const ShownList& after) {
    std::vector<ColumnPair> columns;
    const auto slotsBefore = SlotsByTitle(before);
    const auto slotsAfter = SlotsByTitle(after);
    for (const ColumnSpec& column : after.columns) {
        const auto found = slotsBefore.find(column.title);
        columns.push_back(
            {column.title,
             found == slotsBefore.end() ? std::ptrdiff_t{-1} : static_cast<std::ptrdiff_t>(found->second),
             static_cast<std::ptrdiff_t>(slotsAfter.at(column.title))});
    }
    for (const ColumnSpec& column : before.columns)
        if (!slotsAfter.contains(column.title))
            columns.push_back({column.title, static_cast<std::ptrdiff_t>(slotsBefore.at(column.title)), -1});
    return columns;
}

// Fills shown with every column of the file as its list shows it; false with the reason in err
// when the file cannot be opened or read.
bool FillToCompare(const std::string& path, Category category, int32_t cluster, SessionMode mode,
                   ShownList& shown, std::string& err) {
    if (!text::CanOpenRegularFile(path)) {
        err = "cannot open " + path;
        return false;
    }
    ListViewState state;
    const FillOutcome outcome = FillList(FillRequestForFile(category, path, cluster), mode, state, shown,
                                         FillOrder::ReadingOrder, ProblemCollection::Skip);
    // A FIBEX file with an XML problem still gives the rows read up to it.
    if (outcome.problem && category != Category::Fibex) {
        err = "cannot read " + path + ": " + outcome.problem->reason;
        return false;
    }
    return true;
}

}  // namespace

bool FillPairToCompare(const CompareFile& first, const CompareFile& second, Category category,
                       SessionMode mode, ShownList& before, ShownList& after, std::string& err) {
    std::string firstErr;
    std::string secondErr;
    bool firstRead = false;
    bool secondRead = false;
    text::RunBothAtOnce(
        [&] { firstRead = FillToCompare(first.path, category, first.cluster, mode, before, firstErr); },
        [&] { secondRead = FillToCompare(second.path, category, second.cluster, mode, after, secondErr); });
    err = !firstRead ? firstErr : secondErr;
    return firstRead && secondRead;
}

CompareTable MakeCompareTable(const ShownList& before, const ShownList& after,
                              const std::vector<RecordChange>& changes) {
    CompareTable table;
    const std::vector<ColumnPair> columns = TableColumns(before, after);
    for (const ColumnPair& column : columns)
        table.columns.push_back(column.title);
    for (const RecordChange& change : changes) {
        CompareRow row{change.kind, change.record, {}};
        const bool removed = change.kind == RecordChangeKind::Removed;
        const ShownList& shown = removed ? before : after;
        const RowView cells = shown.rows[removed ? change.rowBefore : change.rowAfter];
        for (const ColumnPair& column : columns)
            row.cells.push_back({CellShown(shown, cells, removed ? column.before : column.after), false, {}});
        for (const FieldChange& field : change.fields) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (columns[c].title == field.column) {
                    row.cells[c].changed = true;
                    row.cells[c].before = field.before;
                }
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<RecordChange> CompareLists(const ShownList& before, const ShownList& after) {
    const Matching matching = MatchRecords(before, after);
    // Cells of one encoding compare as bytes; across encodings only the texts shown tell.
    const bool sameBytes = before.encoding == after.encoding;
    const std::vector<ColumnPair> columns = PairColumns(before, after);

    std::vector<RecordChange> changes;
    for (std::size_t row = 0; row < before.rows.size(); ++row) {
        const uint32_t match = matching.afterOfBefore[row];
        if (match == kNoRow) {
            changes.push_back(
                {RecordChangeKind::Removed, NameOf(before, row, matching.occurrenceBefore[row]), row, 0, {}});
            continue;
        }
        const RowView a = before.rows[row];
        const RowView b = after.rows[match];
        RecordChange change{RecordChangeKind::Changed, {}, row, match, {}};
        for (const ColumnPair& column : columns) {
            if (sameBytes && CellBytes(a, column.before) == CellBytes(b, column.after))
                continue;
            std::string old = CellShown(before, a, column.before);
            std::string now = CellShown(after, b, column.after);
            if (old != now)
                change.fields.push_back({column.title, std::move(old), std::move(now)});
        }
        if (change.fields.empty())
            continue;
        change.record = NameOf(before, row, matching.occurrenceBefore[row]);
        changes.push_back(std::move(change));
    }
    for (std::size_t row = 0; row < after.rows.size(); ++row)
        if (!matching.matchedAfter[row])
            changes.push_back(
                {RecordChangeKind::Added, NameOf(after, row, matching.occurrenceAfter[row]), 0, row, {}});
    return changes;
}

}  // namespace morvalen
