/*
 * Runs the command-line check mode. ParseArguments turns the arguments into a CheckRequest and
 * rejects unknown options or a missing file. For each path, ReadProblems picks the catalogue
 * category from the extension and collects problems through CheckFile. Each problem is written as
 * a CompilerLine through DumpOutput. The exit code gives precedence to files that could not be
 * checked, then to errors, then to a clean result. Messages about bad arguments and unreadable
 * files build up in err.
 */
#include "views/list/Check.h"

#include <optional>

#include "document/CatalogueCommands.h"
#include "views/list/DumpOutput.h"
#include "views/list/FileCheck.h"
#include "views/list/ProblemText.h"

namespace morvalen {
namespace {

constexpr int kExitClean = 0;
constexpr int kExitErrors = 1;
constexpr int kExitCannotCheck = 2;

constexpr const char* kUsage = "usage: morvalen --check FILE... [--lang de|en] [--vaskrel4]\n";

struct CheckRequest {
    std::vector<std::string> paths;
    Language language = Language::English;
    bool vaskrel4 = false;
};

std::optional<CheckRequest> ParseArguments(const std::vector<std::string>& args, std::string& err) {
    CheckRequest request;
    // Starts at 1 because args[0] is "--check", as IsCheckCommand requires.
    for (std::size_t k = 1; k < args.size(); ++k) {
        // A missing or unknown language falls through to the bad-argument branch. "--lang fr"
        // reports "--lang" as bad, and "fr" is never read as a path.
        if (args[k] == "--lang" && k + 1 < args.size() && (args[k + 1] == "de" || args[k + 1] == "en")) {
            request.language = args[++k] == "de" ? Language::German : Language::English;
        } else if (args[k] == "--vaskrel4") {
            request.vaskrel4 = true;
        } else if (args[k].starts_with("--")) {
            err = "morvalen: bad argument " + args[k] + "\n";
            return std::nullopt;
        } else {
            // Anything not starting with "--", including a single dash, is taken as a path.
            request.paths.push_back(args[k]);
        }
    }
    if (request.paths.empty()) {
        err = "morvalen: --check needs a file\n";
        return std::nullopt;
    }
    return request;
}

// Reads the file at path into problems; false with a message in err when it cannot be read.
bool ReadProblems(const std::string& path, bool vaskrel4, ProblemList& problems, std::string& err) {
    const std::optional<Category> category = CategoryByExtension(path);
    if (!category) {
        err += "morvalen: " + path + ": only .dbc, .xml, .msl and .snl files are checked\n";
        return false;
    }
    const text::FileResult result = CheckFile(path, *category, vaskrel4, problems);
    if (!result.ok()) {
        err += "morvalen: cannot read " + path + ": " + result.reason + "\n";
        return false;
    }
    return true;
}

}  // namespace

bool IsCheckCommand(const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "--check";
}

int RunCheckCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err) {
    return RunCheckCommand(args, write, err, kUsage);
}

int RunCheckCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err,
                    std::string_view usage) {
    const std::optional<CheckRequest> request = ParseArguments(args, err);
    if (!request) {
        err += usage;
        return kExitCannotCheck;
    }
    DumpOutput out(write);
    bool cannotCheck = false;
    bool errors = false;
    for (const std::string& path : request->paths) {
        ProblemList problems;
        // An unreadable file or an unchecked kind sets the exit code to 2, but the remaining files
        // are still checked and their messages are added to err.
        if (!ReadProblems(path, request->vaskrel4, problems, err)) {
            cannotCheck = true;
            continue;
        }
        for (const Problem& problem : problems.Items()) {
            out.Append(CompilerLine(path, problem, request->language));
            out.Append('\n');
        }
        // Once set, errors stays true for the rest of the files.
        errors = errors || problems.HasErrors();
    }
    out.Flush();
    // Cannot-check outranks errors: one unreadable file plus another file with errors returns 2.
    return cannotCheck ? kExitCannotCheck : errors ? kExitErrors : kExitClean;
}

}  // namespace morvalen
