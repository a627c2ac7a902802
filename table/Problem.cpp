/*
 * Classifies each problem kind as error or warning and keeps the problem list. Entries are
 * appended as they are found, each with its text cut without splitting a UTF-8 character. A tail
 * of the list from a given position can be re-sorted by line and column. HasErrors is true as soon
 * as one entry classifies as an error.
 */
#include "table/Problem.h"

#include <algorithm>

namespace morvalen {

Severity SeverityOf(ProblemKind kind) {
    switch (kind) {
        case ProblemKind::EmptyFile:
        case ProblemKind::NotUtf8:
        case ProblemKind::UnknownSignal:
        case ProblemKind::UnknownMessage:
        case ProblemKind::SignalsShareBits:  // some files lay signals over others on purpose
        case ProblemKind::ClusterWithoutSignals:
        case ProblemKind::MoreFieldsThanHeader:  // kept and written back, only not shown
        case ProblemKind::NotANumber:            // shown and sorted as it stands
            return Severity::Warning;
        case ProblemKind::StringNotClosed:
        case ProblemKind::MessageLineNotRead:
        case ProblemKind::SignalLineNotRead:
        case ProblemKind::SignalOutsideMessage:
        case ProblemKind::SignalNameAgain:
        case ProblemKind::MessageIdAgain:
        case ProblemKind::Utf16Text:
        case ProblemKind::XmlNotWellFormed:
        case ProblemKind::EncodingNotSupported:
        case ProblemKind::FibexVersionTooOld:
        case ProblemKind::NoClusters:
        case ProblemKind::UnknownReference:
        case ProblemKind::SignalWithoutCoding:
        case ProblemKind::NotText:
        case ProblemKind::FileMissing:
        case ProblemKind::FileUnreadable:
            return Severity::Error;
    }
    // Reached only for a value outside the named kinds, which counts as an error.
    return Severity::Error;
}

void ProblemList::Add(ProblemKind kind, std::size_t line, std::size_t column, std::string_view text,
                      std::size_t row) {
    std::size_t size = std::min(text.size(), kTextBytes);
    // Back to the start of a UTF-8 sequence the cut would split.
    while (size < text.size() && size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    m_items.push_back({line, column, kind, std::string(text.substr(0, size)), row});
}

void ProblemList::SortByPlace(std::size_t from) {
    // from is clamped to the size, so a position past the end sorts nothing.
    std::stable_sort(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(from, m_items.size())),
                     m_items.end(), [](const Problem& a, const Problem& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
}

bool ProblemList::HasErrors() const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const Problem& problem) { return SeverityOf(problem.kind) == Severity::Error; });
}

}  // namespace morvalen
