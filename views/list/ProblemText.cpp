/*
 * Turns a problem found in a read file into text: StringIdOf maps each kind to a string resource,
 * ProblemMessage loads that string in the requested language, and CompilerLine wraps it in the
 * path, place and severity, quoting the problem's text when it has any.
 */
#include "views/list/ProblemText.h"

#include "resources/StringIds.h"
#include "text/CodePage.h"

namespace morvalen {
namespace {

// One case per kind; the result is the resource id that LoadString looks up, not the text itself.
int StringIdOf(ProblemKind kind) {
    switch (kind) {
        case ProblemKind::EmptyFile:
            return kIdsProblemEmptyFile;
        case ProblemKind::NotUtf8:
            return kIdsProblemNotUtf8;
        case ProblemKind::StringNotClosed:
            return kIdsProblemStringNotClosed;
        case ProblemKind::MessageLineNotRead:
            return kIdsProblemMessageLineNotRead;
        case ProblemKind::SignalLineNotRead:
            return kIdsProblemSignalLineNotRead;
        case ProblemKind::UnknownSignal:
            return kIdsProblemUnknownSignal;
        case ProblemKind::UnknownMessage:
            return kIdsProblemUnknownMessage;
        case ProblemKind::Utf16Text:
            return kIdsProblemUtf16Text;
        case ProblemKind::XmlNotWellFormed:
            return kIdsProblemXmlNotWellFormed;
        case ProblemKind::EncodingNotSupported:
            return kIdsProblemEncodingNotSupported;
        case ProblemKind::FibexVersionTooOld:
            return kIdsProblemFibexVersionTooOld;
        case ProblemKind::NoClusters:
            return kIdsProblemNoClusters;
        case ProblemKind::UnknownReference:
            return kIdsProblemUnknownReference;
        case ProblemKind::SignalWithoutCoding:
            return kIdsProblemSignalWithoutCoding;
        case ProblemKind::ClusterWithoutSignals:
            return kIdsProblemClusterWithoutSignals;
        case ProblemKind::MoreFieldsThanHeader:
            return kIdsProblemMoreFieldsThanHeader;
        case ProblemKind::NotANumber:
            return kIdsProblemNotANumber;
        case ProblemKind::NotText:
            return kIdsProblemNotText;
        case ProblemKind::FileMissing:
            return kIdsProblemFileMissing;
        case ProblemKind::FileUnreadable:
            return kIdsProblemFileUnreadable;
        case ProblemKind::SignalOutsideMessage:
            return kIdsProblemSignalOutsideMessage;
        case ProblemKind::SignalsShareBits:
            return kIdsProblemSignalsShareBits;
        case ProblemKind::SignalNameAgain:
            return kIdsProblemSignalNameAgain;
        case ProblemKind::MessageIdAgain:
            return kIdsProblemMessageIdAgain;
    }
    // Reached only by a value outside the listed kinds, which then reads as the empty-file message
    // rather than as an id with no string.
    return kIdsProblemEmptyFile;
}

}  // namespace

std::string_view ProblemMessage(ProblemKind kind, Language language) {
    return LoadString(language, StringIdOf(kind));
}

std::string CompilerLine(std::string_view path, const Problem& problem, Language language) {
    std::string line(path);
    line += ':' + std::to_string(problem.line) + ':' + std::to_string(problem.column) + ": ";
    // Every severity other than Error prints as a warning.
    line += SeverityOf(problem.kind) == Severity::Error ? "error: " : "warning: ";
    line += ProblemMessage(problem.kind, language);
    // A problem without offending text ends at the message, with no colon and no empty quotes.
    if (!problem.text.empty()) {
        line += ": \"";
        // A line of a file in code page 1252 shows as the list shows that file.
        line += text::DisplayUtf8(problem.text);
        line += '"';
    }
    return line;
}

}  // namespace morvalen
