/*
 * Reads a CM_ line as a signal comment. It finds the string's opening and closing quotes, then
 * reads the words before the opening quote as SG_, a message id and a name, and records the id,
 * plus the name and the string's bytes as offsets into the line.
 */
#include "formats/dbc/CommentLine.h"

namespace morvalen::dbc {

CommentTarget ReadCommentTarget(std::string_view line, LinePos open) {
    const LinePos signal = Find(line, "SG_", 3);
    // An SG_ found at or after the opening quote lies inside the comment's text, so the line names
    // no signal.
    if (signal == kNone || signal > open)
        return {};
    CommentTarget target;
    target.signal = true;
    target.id = ReadIdAt(line, static_cast<std::size_t>(signal) + 3);
    const LinePos idEnd = static_cast<LinePos>(target.id.end);
    // The name is whatever lies between the id's digits and the quote, trimmed of blanks and tabs.
    target.name = TrimBlanks(Take(line, idEnd, open - idEnd));
    return target;
}

bool ParseSignalComment(std::string_view line, ParsedComment& parsed) {
    // The first quote opens the comment's string, whatever kind of comment it is.
    const LinePos open = Find(line, '"', 3);
    if (open == kNone)
        return false;
    const std::size_t first = static_cast<std::size_t>(open) + 1;
    const std::size_t close = FindClosingQuote(line, first);
    if (close == std::string_view::npos)
        return false;
    const CommentTarget target = ReadCommentTarget(line, open);
    if (!target.Complete())
        return false;
    parsed.id = target.id.id;
    parsed.nameOffset = static_cast<uint32_t>(target.name.data() - line.data());
    parsed.nameLength = static_cast<uint32_t>(target.name.size());
    parsed.quotedOffset = static_cast<uint32_t>(first);
    parsed.quotedLength = static_cast<uint32_t>(close - first);
    return true;
}

}  // namespace morvalen::dbc
