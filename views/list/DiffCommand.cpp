/*
 * Runs the --diff command: it parses two paths and options into a DiffRequest and requires both
 * files to map to one category by extension. It then fills both lists through FillPairToCompare
 * and compares them with CompareLists. Differences go to a DumpOutput as readable text or as TSV.
 * The output is flushed once when the run ends, and the exit code tells equal, different or error.
 */
#include "views/list/DiffCommand.h"

#include <optional>
#include <utility>

#include "document/CatalogueCommands.h"
#include "document/SessionMode.h"
#include "formats/fibex/FibexClusterScan.h"
#include "text/NumberRead.h"
#include "views/list/DumpOutput.h"
#include "views/list/ListDiff.h"

namespace morvalen {
namespace {

// Exit codes: 0 means the files hold the same records, 1 means they differ, and 2 means bad
// arguments or an unreadable file.
constexpr int kExitEqual = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitError = 2;

enum class DiffFormat { Text, Tsv };

// Both cluster indexes default to 0. The mode carries the language and the vaskrel4 flag into the
// fill.
struct DiffRequest {
    std::string before;
    std::string after;
    int32_t clusterBefore = 0;
    int32_t clusterAfter = 0;
    DiffFormat format = DiffFormat::Text;
    SessionMode mode;
};

// Accepts only a whole decimal number with an optional minus sign that is not below kNoCluster.
// For example, "3" gives 3, while "3x" fails because end stops at 1, and "", " 3" and "+3" are
// rejected.
std::optional<int32_t> ClusterNumber(std::string_view text) {
    std::size_t end = 0;
    const int32_t value = text::ReadInteger(text, 0, &end);
    if (text.empty() || end != text.size() || text.front() == ' ' || text.front() == '+' ||
        value < kNoCluster)
        return std::nullopt;
    return value;
}

// "N" for both files or "N:M".
bool ReadClusters(std::string_view text, DiffRequest& request) {
    const std::size_t colon = text.find(':');
    // Without a colon, substr(0, npos) is the whole text and both files get the same cluster.
    // "2:5" gives 2 and 5, and "2:" fails because its second part is empty.
    const std::optional<int32_t> first = ClusterNumber(text.substr(0, colon));
    const std::optional<int32_t> second =
        colon == std::string_view::npos ? first : ClusterNumber(text.substr(colon + 1));
    if (!first || !second)
        return false;
    request.clusterBefore = *first;
    request.clusterAfter = *second;
    return true;
}

std::optional<DiffRequest> ParseArguments(const std::vector<std::string>& args, std::string& err) {
    DiffRequest request;
    std::vector<std::string> files;
    // Starts at 1 to skip "--diff". An option whose value does not pass its check falls through to
    // the "--" branch and is reported as a bad argument. Every other argument counts as a file.
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& arg = args[k];
        const bool hasValue = k + 1 < args.size();
        if (arg == "--format" && hasValue && (args[k + 1] == "text" || args[k + 1] == "tsv")) {
            // Pre-incrementing k consumes the value, so the loop does not treat it as a file.
            request.format = args[++k] == "tsv" ? DiffFormat::Tsv : DiffFormat::Text;
        } else if (arg == "--cluster" && hasValue && ReadClusters(args[k + 1], request)) {
            ++k;
        } else if (arg == "--lang" && hasValue && (args[k + 1] == "de" || args[k + 1] == "en")) {
            request.mode.language = args[++k] == "en" ? Language::English : Language::German;
        } else if (arg == "--vaskrel4") {
            request.mode.vaskrel4 = true;
        } else if (arg.starts_with("--")) {
            // The message also quotes the next argument when there is one, even if that argument
            // is another option.
            err = "morvalen: bad argument " + arg + (hasValue ? " " + args[k + 1] : std::string()) + "\n";
            return std::nullopt;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        err = "morvalen: --diff compares two files\n";
        return std::nullopt;
    }
    request.before = std::move(files[0]);
    request.after = std::move(files[1]);
    return request;
}

void AppendQuoted(std::string_view value, DumpOutput& out) {
    out.Append('"');
    out.AppendEscaped(value);
    out.Append('"');
}

std::string_view KindWord(RecordChangeKind kind) {
    switch (kind) {
        case RecordChangeKind::Added:
            return "added";
        case RecordChangeKind::Removed:
            return "removed";
        case RecordChangeKind::Changed:
            break;
    }
    return "changed";
}

void WriteText(const std::vector<RecordChange>& changes, DumpOutput& out) {
    // Counts are indexed by the kind's underlying value. The summary line reads slots 0, 1 and 2
    // as added, removed and changed.
    std::size_t counts[3] = {0, 0, 0};
    for (const RecordChange& change : changes) {
        ++counts[static_cast<int>(change.kind)];
        out.Append(KindWord(change.kind));
        out.Append(' ');
        out.AppendEscaped(change.record);
        out.Append('\n');
        for (const FieldChange& field : change.fields) {
            out.Append("  ");
            out.AppendEscaped(field.column);
            out.Append(": ");
            AppendQuoted(field.before, out);
            out.Append(" -> ");
            AppendQuoted(field.after, out);
            out.Append('\n');
        }
    }
    // For example, two added records and one changed record write "3 records differ: 2 added, 0
    // removed, 1 changed".
    out.Append(std::to_string(changes.size()) + " records differ: " + std::to_string(counts[0]) + " added, " +
               std::to_string(counts[1]) + " removed, " + std::to_string(counts[2]) + " changed\n");
}

void WriteTsvLine(std::string_view kind, std::string_view record, const FieldChange& field, DumpOutput& out) {
    for (const std::string_view cell : {kind, record, std::string_view(field.column),
                                        std::string_view(field.before), std::string_view(field.after)}) {
        // The kind cell is recognised by its data pointer, so a tab goes before every other cell
        // but not before the first.
        if (cell.data() != kind.data())
            out.Append('\t');
        out.AppendEscaped(cell);
    }
    out.Append('\n');
}

void WriteTsv(const std::vector<RecordChange>& changes, DumpOutput& out) {
    out.Append("change\trecord\tcolumn\tbefore\tafter\n");
    for (const RecordChange& change : changes) {
        // An added or removed record with no field changes still gets one line, with column,
        // before and after taken empty from a default FieldChange.
        if (change.fields.empty())
            WriteTsvLine(KindWord(change.kind), change.record, {}, out);
        for (const FieldChange& field : change.fields)
            WriteTsvLine(KindWord(change.kind), change.record, field, out);
    }
}

int RunDiff(const std::vector<std::string>& args, DumpOutput& out, std::string& err, std::string_view usage) {
    const std::optional<DiffRequest> request = ParseArguments(args, err);
    if (!request) {
        err += usage;
        return kExitError;
    }
    const std::optional<Category> category = CategoryByExtension(request->before);
    // Comparing against the optional means an unknown second extension (nullopt) never matches the
    // first file's category.
    if (!category || CategoryByExtension(request->after) != category) {
        err = "morvalen: --diff compares two .dbc, .xml, .msl or .snl files of one kind\n";
        return kExitError;
    }
    ShownList before;
    ShownList after;
    std::string reason;
    if (!FillPairToCompare({request->before, request->clusterBefore}, {request->after, request->clusterAfter},
                           *category, request->mode, before, after, reason)) {
        err = "morvalen: " + reason + "\n";
        return kExitError;
    }
    const std::vector<RecordChange> changes = CompareLists(before, after);
    // Equal files write nothing at all, not even the TSV header or the count line.
    if (changes.empty())
        return kExitEqual;
    if (request->format == DiffFormat::Tsv)
        WriteTsv(changes, out);
    else
        WriteText(changes, out);
    return kExitDifferent;
}

}  // namespace

bool IsDiffCommand(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "--diff";
}

int RunDiffCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err,
                   std::string_view usage) {
    // One output buffer serves the whole run, and it is flushed on every return path, including
    // error codes.
    DumpOutput out(write);
    const int code = RunDiff(args, out, err, usage);
    out.Flush();
    return code;
}

}  // namespace morvalen
