/*
 * Runs the headless --dump and --clusters commands. Arguments are parsed into a DumpRequest, the
 * file kind comes from the extension, and the file must open before anything is read. --clusters
 * writes the names of the FIBEX cluster tree's nodes. --dump fills the list through the same
 * FillList the view uses, optionally keeps only the base columns and sorts by one column, then
 * writes the transfer text or a table in the chosen format. All output passes through one
 * DumpOutput, which is flushed when the run ends, whatever the exit code.
 */
#include "views/list/Dump.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "document/CatalogueCommands.h"
#include "document/SessionMode.h"
#include "formats/fibex/FibexReader.h"
#include "text/FileIo.h"
#include "text/NumberRead.h"
#include "views/list/CellText.h"
#include "views/list/DumpOutput.h"
#include "views/list/FillRequest.h"
#include "views/list/ListFill.h"
#include "views/list/ListViewState.h"
#include "views/list/TableExport.h"
#include "views/list/TransferText.h"

namespace morvalen {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitError = 2;

// Appended to the error message whenever the arguments are bad.
constexpr const char* kUsage =
    "usage: morvalen --dump FILE [--columns all] [--sort COLUMN] [--lang de|en] [--cluster INDEX]\n"
    "                [--vaskrel4] [--transfer | --format csv|tsv|json]\n"
    "       morvalen --clusters FILE.xml\n";

struct DumpRequest {
    bool clusters = false;
    std::string path;
    std::optional<int> sortColumn;
    int32_t clusterIndex = 0;
    bool transfer = false;
    bool allColumns = false;
    TableFormat format = TableFormat::Dump;
    SessionMode mode;
};

// A whole argument of decimal digits with an optional minus; none for anything else.
std::optional<int> ReadNumberArgument(std::string_view text) {
    // For example, "-1" gives -1 and "12" gives 12, while "+1", " 1" and "1a" give none.
    std::size_t end = 0;
    const int32_t value = text::ReadInteger(text, 0, &end);
    if (text.empty() || end != text.size() || text.front() == ' ' || text.front() == '+')
        return std::nullopt;
    return value;
}

// Parses args into request; false with a message in err for anything it does not know.
bool ParseArguments(const std::vector<std::string>& args, DumpRequest& request, std::string& err) {
    // args[0] is the command and args[1] the file, so the message names whichever command was
    // given.
    if (args.size() < 2) {
        err = "morvalen: " + (args.empty() ? std::string("--dump") : args[0]) + " needs a file\n";
        return false;
    }
    request.clusters = args[0] == "--clusters";
    request.path = args[1];
    for (std::size_t k = 2; k < args.size(); ++k) {
        const std::string& option = args[k];
        const bool hasValue = k + 1 < args.size();
        // --clusters accepts nothing after its file, so the first extra argument already fails.
        if (request.clusters) {
            err = "morvalen: --clusters takes no option " + option + "\n";
            return false;
        }
        if (option == "--vaskrel4") {
            request.mode.vaskrel4 = true;
        } else if (option == "--transfer") {
            request.transfer = true;
        } else if (option == "--format" && hasValue && TableFormatNamed(args[k + 1])) {
            request.format = *TableFormatNamed(args[++k]);
        } else if (option == "--columns" && hasValue && args[k + 1] == "all") {
            request.allColumns = true;
            ++k;
        } else if (option == "--lang" && hasValue && (args[k + 1] == "de" || args[k + 1] == "en")) {
            request.mode.language = args[++k] == "en" ? Language::English : Language::German;
        } else if (option == "--sort" && hasValue && ReadNumberArgument(args[k + 1])) {
            request.sortColumn = ReadNumberArgument(args[++k]);
        } else if (option == "--cluster" && hasValue &&
                   ReadNumberArgument(args[k + 1]).value_or(kNoCluster - 1) >= kNoCluster) {
            request.clusterIndex = *ReadNumberArgument(args[++k]);
        } else {
            err = "morvalen: bad argument " + option + (hasValue ? " " + args[k + 1] : std::string()) + "\n";
            return false;
        }
    }
    // The transfer text has a form of its own, so it only combines with the default dump format.
    if (request.transfer && request.format != TableFormat::Dump) {
        err = "morvalen: --transfer and --format do not go together\n";
        return false;
    }
    return true;
}

int DumpClusters(const DumpRequest& request, DumpOutput& out) {
    CFibexReader reader;
    // Writes one line per node of the scanned tree, in the order the scan gives them.
    for (const FibexClusterNode& node : reader.ScanClusters(request.path).nodes) {
        // The node for a file without clusters is named after the project, else the file.
        out.AppendEscaped(node.name.empty() ? text::FileNamePart(request.path) : std::string_view(node.name));
        out.Append('\n');
    }
    return kExitOk;
}

// Keeps the columns every list of the category has had: those the profile knows by number,
// which come before the columns of a signal's context.
void KeepFirstColumns(ColumnSet& columns) {
    // Columns with a key are the ones added for a signal's context. Everything from the first such
    // column on is dropped, which relies on the base columns all coming before them.
    const auto added = std::find_if(columns.begin(), columns.end(),
                                    [](const ColumnSpec& column) { return !column.key.empty(); });
    columns.erase(added, columns.end());
}

int DumpList(const DumpRequest& request, Category category, DumpOutput& out, std::string& err) {
    const FillRequest fill = FillRequestForFile(category, request.path, request.clusterIndex);
    ListViewState state;
    ShownList shown;
    const FillOutcome outcome =
        FillList(fill, request.mode, state, shown, FillOrder::ReadingOrder, ProblemCollection::Skip);
    // A FIBEX problem is written to err but the dump continues and can still return 0. For any
    // other kind, a problem ends the run.
    if (outcome.problem) {
        // A FIBEX file with an XML problem still gives the rows read up to it.
        if (category == Category::Fibex) {
            err = "morvalen: " + outcome.problem->reason + "\n";
        } else {
            err = "morvalen: cannot read " + request.path + ": " + outcome.problem->reason + "\n";
            return kExitError;
        }
    }
    if (!request.allColumns)
        KeepFirstColumns(shown.columns);
    if (request.sortColumn) {
        // The index is checked after the columns are trimmed, so a context column can only be
        // sorted on with --columns all.
        if (*request.sortColumn < 0 || *request.sortColumn >= static_cast<int>(shown.columns.size())) {
            err = "morvalen: the list has no column " + std::to_string(*request.sortColumn) + "\n";
            return kExitError;
        }
        SortShownList(shown, state, *request.sortColumn);
    }
    if (request.transfer) {
        // Selects every row in the order shown, so the transfer text covers the whole list.
        std::vector<int> all(shown.rows.size());
        for (std::size_t r = 0; r < all.size(); ++r)
            all[r] = static_cast<int>(r);
        out.Append(BuildTransferText(shown.rows, shown.columns, all,
                                     TransferFormOf(fill.kind, request.mode.vaskrel4)));
    } else {
        WriteTable(shown, request.format, out);
    }
    return kExitOk;
}

int RunDump(const std::vector<std::string>& args, DumpOutput& out, std::string& err, std::string_view usage) {
    DumpRequest request;
    if (!IsDumpCommand(args)) {
        err = usage;
        return kExitError;
    }
    if (!ParseArguments(args, request, err)) {
        err += usage;
        return kExitError;
    }
    const std::optional<Category> category = CategoryByExtension(request.path);
    // For --clusters on a file that is not FIBEX, the general message is replaced by the one
    // naming --clusters.
    if (!category || (request.clusters && *category != Category::Fibex)) {
        err = "morvalen: " + request.path + ": not a .dbc, .xml, .msl or .snl file\n";
        if (request.clusters)
            err = "morvalen: " + request.path + ": --clusters needs a .xml file\n";
        return kExitError;
    }
    // Checked before any parsing, so a missing file gives one plain message whatever its kind.
    if (!text::CanOpenRegularFile(request.path)) {
        err = "morvalen: cannot open " + request.path + "\n";
        return kExitError;
    }
    if (request.clusters)
        return DumpClusters(request, out);
    return DumpList(request, *category, out, err);
}

}  // namespace

bool IsDumpCommand(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "--dump" || args[0] == "--clusters");
}

int RunDumpCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err) {
    // Uses this program's own usage text.
    return RunDumpCommand(args, write, err, kUsage);
}

int RunDumpCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err,
                   std::string_view usage) {
    DumpOutput out(write);
    const int code = RunDump(args, out, err, usage);
    out.Flush();
    return code;
}

}  // namespace morvalen
