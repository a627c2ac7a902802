/*
 * Checks a file according to its category and, for catalogue entries, turns a failed read into a
 * problem of its own. CAN files are read into a throwaway table and index only for the problems
 * they give; FIBEX and list files go to their own checkers.
 */
#include "views/list/FileCheck.h"

#include <filesystem>

#include "formats/dbc/DbcReader.h"
#include "formats/fibex/FibexCheck.h"
#include "lists/ListProblems.h"

namespace morvalen {

text::FileResult CheckFile(const std::string& path, Category category, bool vaskrel4, ProblemList& problems) {
    switch (category) {
        case Category::Can: {
            RowTable rows;
            CanRowIndex index;
            return ReadDbcFile(path, rows, index, &problems);
        }
        case Category::Fibex:
            return CheckFibexFile(path, problems);
        case Category::Msl:
        case Category::Sensor:
            return CheckListFile(path, category, vaskrel4, problems);
    }
    // A category value outside the enumerators listed gives a default-constructed result.
    return {};
}

void CheckCatalogueFile(const std::string& path, Category category, bool vaskrel4, ProblemList& problems) {
    const text::FileResult result = CheckFile(path, category, vaskrel4, problems);
    if (result.ok())
        return;
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    // A file that exists, or whose existence could not be tested, counts as unreadable; only a
    // file confirmed absent is missing.
    problems.Add(exists || error ? ProblemKind::FileUnreadable : ProblemKind::FileMissing, 0, 0,
                 result.reason);
}

}  // namespace morvalen
