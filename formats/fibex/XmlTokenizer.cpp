/*
 * Scans an XML document in one forward pass and reports start tags, end tags and leaf text to the
 * OnStartElement, OnEndElement and OnCharacterData handlers, without building a tree. ParseFile
 * reads the file, and ParseBytes fixes the declared encoding and cuts the document at its first
 * zero byte. ScanDocument then jumps from one '<' to the next and handles end tags, CDATA, markup
 * declarations and start tags. Text is gathered into runs in the Scan state and is delivered only
 * when an end tag closes it with no element in between. In checking mode the scan also keeps the
 * open element names in m_open and records the first well-formedness fault, apart from the first
 * lenient problem.
 */
#include "formats/fibex/XmlTokenizer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "formats/fibex/XmlText.h"
#include "text/CodePage.h"
#include "text/FileIo.h"

namespace morvalen {
namespace {

// Bit classes per byte; one byte can belong to several, and the stop classes differ in which of
// '/', '=' and '>' end a token.
enum : uint8_t {
    kSpace = 1,      // XML white space
    kNameStop = 2,   // ends an element or attribute name
    kValueStop = 4,  // ends an unquoted attribute value
    // Ends an end-tag name: only white space and '>', so '/' and '=' stay inside it.
    kEndNameStop = 8,
};

// Built at compile time; every byte not set here, all bytes of 0x80 and above included, has class
// 0 and never stops a name or value.
constexpr std::array<uint8_t, 256> kByteClass = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned char c : {' ', '\t', '\r', '\n'})
        table[c] = kSpace | kNameStop | kValueStop | kEndNameStop;
    table['/'] |= kNameStop;
    table['='] |= kNameStop;
    table['>'] |= kNameStop | kValueStop | kEndNameStop;
    return table;
}();

inline uint8_t ClassOf(char c) {
    // The cast keeps bytes of 0x80 and above from indexing with a negative value.
    return kByteClass[static_cast<unsigned char>(c)];
}

const char* SkipSpace(const char* p, const char* end) {
    while (p < end && (ClassOf(*p) & kSpace))
        ++p;
    return p;
}

const char* SkipUntil(const char* p, const char* end, uint8_t stopClass) {
    while (p < end && !(ClassOf(*p) & stopClass))
        ++p;
    return p;
}

bool StartsWith(const char* p, const char* end, std::string_view what) {
    return static_cast<std::size_t>(end - p) >= what.size() && std::memcmp(p, what.data(), what.size()) == 0;
}

// Position just past the first occurrence of what at or after p, nullptr when there is none.
const char* PastNext(const char* p, const char* end, std::string_view what) {
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    const std::size_t at = rest.find(what);
    return at == std::string_view::npos ? nullptr : p + at + what.size();
}

const char* PastQuoted(const char* quote, const char* end) {
    // Searches for the same quote character that opened the literal; an unclosed literal gives
    // nullptr.
    const void* close = std::memchr(quote + 1, *quote, static_cast<std::size_t>(end - quote - 1));
    return close ? static_cast<const char*>(close) + 1 : nullptr;
}

// Past the '>' that closes a DOCTYPE: quoted literals, the internal subset and the comments and
// processing instructions inside it may all hold '>' or ']'.
const char* PastDoctype(const char* p, const char* end) {
    bool inSubset = false;
    // p becomes nullptr when a comment, instruction or literal is unclosed, which ends the loop
    // with nullptr.
    while (p && p < end) {
        if (inSubset && StartsWith(p, end, "<!--")) {
            p = PastNext(p + 4, end, "-->");
        } else if (inSubset && StartsWith(p, end, "<?")) {
            p = PastNext(p + 2, end, "?>");
        } else if (*p == '"' || *p == '\'') {
            p = PastQuoted(p, end);
        } else if (inSubset) {
            // Inside the subset only ']' leaves it; a later '>' then closes the DOCTYPE.
            inSubset = *p != ']';
            ++p;
        } else if (*p == '[') {
            inSubset = true;
            ++p;
        } else if (*p == '>') {
            return p + 1;
        } else {
            ++p;
        }
    }
    return nullptr;
}

std::pair<std::string_view, std::string_view> SplitAtFirstColon(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    // Without a colon the whole name is local and the prefix is empty.
    if (colon == std::string_view::npos)
        return {std::string_view(), qualified};
    return {qualified.substr(0, colon), qualified.substr(colon + 1)};
}

// In an end tag every ':' starts the name again, so the prefix is the part between the last two.
std::pair<std::string_view, std::string_view> SplitEndTagName(std::string_view qualified) {
    const std::size_t last = qualified.rfind(':');
    if (last == std::string_view::npos)
        return {std::string_view(), qualified};
    // Example: "a:b:c" splits into prefix "b" and name "c"; for ":c" last is 0, so the prefix is
    // empty.
    const std::size_t before = last == 0 ? std::string_view::npos : qualified.rfind(':', last - 1);
    const std::size_t prefixStart = before == std::string_view::npos ? 0 : before + 1;
    return {qualified.substr(prefixStart, last - prefixStart), qualified.substr(last + 1)};
}

}  // namespace

struct CXmlTokenizer::Scan {
    const char* begin;
    const char* end;
    std::string_view fileName;
    CellEncoding encoding;
    XmlParseResult* result;
    // The pending leaf text: bytes from runStart on, after what m_text already holds when joined.
    const char* runStart;
    // True while the text since the last start tag can still be leaf text; every end tag and
    // self-closing tag clears it.
    bool counting = true;
    // Set once part of the run has been decoded into m_text around a comment, instruction or CDATA
    // section.
    bool joined = false;
    // The document was cut at a zero byte, so faults for an early end say "zero byte".
    bool cutAtZero = false;
    bool rootSeen = false;  // checking: a start tag at the document level was read

    void Problem(const char* at, std::string_view text) const {
        // Only the first problem is kept, with the file name in front and both parts made
        // displayable as UTF-8.
        if (!result->problem.empty())
            return;
        result->problem = text::DisplayUtf8(fileName);
        result->problem += ": ";
        result->problem += text::DisplayUtf8(text);
        result->problemOffset = static_cast<std::size_t>(at - begin);
    }

    // Checking: keeps the first fault only; what follows a broken rule is not to be trusted.
    void Fault(const char* at, std::string text) const {
        if (!result->fault.empty())
            return;
        result->fault = std::move(text);
        result->faultOffset = static_cast<std::size_t>(at - begin);
    }

    // Starts a fresh run at the given position and drops any joined text; it also turns counting
    // back on.
    void RestartRun(const char* at) {
        runStart = at;
        counting = true;
        joined = false;
    }
};

XmlParseResult CXmlTokenizer::ParseFile(const std::string& path) {
    std::string bytes;
    const text::FileResult read = text::ReadWholeFile(path, bytes);
    // A failed read other than a read error leaves readError empty in the returned result.
    if (!read.ok()) {
        XmlParseResult failed;
        if (read.status == text::FileStatus::ReadError)
            failed.readError = read.reason;
        return failed;
    }
    return ParseBytes(bytes, path);
}

XmlParseResult CXmlTokenizer::ParseBytes(std::string_view document, std::string_view fileName) {
    XmlParseResult result;
    result.opened = true;
    // The encoding is taken from the declaration before the zero-byte cut.
    result.encoding = DeclaredEncoding(document);
    // The first zero byte ends the document.
    const void* zero = std::memchr(document.data(), 0, document.size());
    if (zero) {
        // Nothing after the zero byte is scanned; cutAtZero lets the checking faults say so.
        document =
            document.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - document.data()));
    }
    ScanDocument(document, fileName, zero != nullptr, result);
    return result;
}

void CXmlTokenizer::ScanDocument(std::string_view document, std::string_view fileName, bool cutAtZero,
                                 XmlParseResult& result) {
    static constexpr std::string_view kBadDeclaration = "Error:5";
    Scan scan{document.data(), document.data() + document.size(), fileName, result.encoding, &result,
              document.data()};
    scan.cutAtZero = cutAtZero;
    // The per-document state is reset so one tokenizer can parse documents one after another.
    m_text.clear();
    m_stopped = false;
    m_open.clear();
    const char* const end = scan.end;
    const char* p = scan.begin;
    // m_stopped ends the scan early; the scan itself only clears it.
    while (p < end && !m_stopped) {
        const void* found = std::memchr(p, '<', static_cast<std::size_t>(end - p));
        // Text after the last tag belongs to no end tag and is never delivered.
        if (!found)
            break;
        const char* const tag = static_cast<const char*>(found);
        // A '<' as the last byte is an unfinished tag.
        if (tag + 1 == end) {
            if (m_checking)
                EndsEarly(scan, "a tag");
            break;
        }
        const char kind = tag[1];
        if (kind == '/') {
            // close is the first '>' after "</", and the name stops at white space or '>', so "</a
            // b>" closes with the name "a".
            const void* close = std::memchr(tag + 2, '>', static_cast<std::size_t>(end - tag - 2));
            const char* const nameEnd = SkipUntil(tag + 2, end, kEndNameStop);
            const std::string_view qualified(tag + 2, static_cast<std::size_t>(nameEnd - tag - 2));
            if (!close) {
                if (m_checking)
                    EndsEarly(scan, "end tag </" + std::string(qualified) + ">");
                break;
            }
            if (m_checking)
                CheckEndTag(scan, tag, qualified);
            // Text is delivered before the end event, so the handler sees a leaf's text while the
            // leaf is still open.
            if (scan.counting)
                DeliverText(scan, tag);
            const auto [prefix, name] = SplitEndTagName(qualified);
            m_tagOffset = static_cast<std::size_t>(tag - scan.begin);
            OnEndElement(prefix, name);
            // Text after an end tag is not leaf text: "<a><b>x</b>y</a>" delivers "x" but not "y".
            scan.counting = false;
            p = static_cast<const char*>(close) + 1;
        } else if (kind == '!' && StartsWith(tag, end, "<![CDATA[")) {
            const char* const past = PastNext(tag + 9, end, "]]>");
            if (!past) {
                scan.Problem(tag, kBadDeclaration);
                if (m_checking)
                    EndsEarly(scan, "a CDATA section");
                break;
            }
            // CDATA is character data: it joins the leaf text, undecoded.
            if (scan.counting) {
                JoinText(scan, tag, past);
                // past - 3 leaves out the "]]>". JoinText first decodes the text before the
                // section, and the section content is then added raw, without entity decoding.
                m_text.append(tag + 9, static_cast<std::size_t>(past - 3 - (tag + 9)));
            }
            p = past;
        } else if (kind == '!' || kind == '?') {
            const char* past = nullptr;
            bool known = true;
            if (kind == '?') {
                past = PastNext(tag + 2, end, "?>");
            } else if (StartsWith(tag, end, "<!--")) {
                past = PastNext(tag + 4, end, "-->");
            } else if (StartsWith(tag, end, "<!DOCTYPE")) {
                past = PastDoctype(tag + 9, end);
            } else {
                known = false;
                past = PastNext(tag + 2, end, ">");
            }
            // Unknown "<!" markup is reported even when its '>' is found, and is skipped.
            if (!known || !past)
                scan.Problem(tag, kBadDeclaration);
            if (m_checking)
                CheckMarkup(scan, tag, known, past);
            // An unclosed comment, instruction or DOCTYPE leaves no end to resume from, so the
            // scan stops.
            if (!past) {
                break;
            }
            // A comment or processing instruction inside a leaf is no part of its text: the
            // text on both sides of it is joined.
            const bool aside = kind == '?' || StartsWith(tag, end, "<!--");
            if (scan.counting && aside) {
                JoinText(scan, tag, past);
            } else {
                // A DOCTYPE or unknown markup drops the text before it and starts a new run. A
                // comment read while counting is off also lands here and turns counting back on,
                // so text after it up to the next end tag is delivered.
                scan.RestartRun(past);
            }
            p = past;
        } else {
            bool selfClosing = false;
            const char* const past = StartTag(scan, tag, selfClosing);
            // nullptr means the document ended inside the tag.
            if (!past) {
                if (m_checking) {
                    const char* const nameEnd = SkipUntil(tag + 1, end, kNameStop);
                    EndsEarly(scan, "start tag <" +
                                        std::string(tag + 1, static_cast<std::size_t>(nameEnd - tag - 1)) +
                                        ">");
                }
                break;
            }
            if (selfClosing) {
                // A self-closing element has no text, and the text after it belongs to a parent
                // that is not a leaf.
                scan.counting = false;
            } else {
                scan.RestartRun(past);
            }
            p = past;
        }
    }
    // A scan stopped on purpose has not read to the end; one that found no further tag has.
    if (m_checking && !m_stopped) {
        if (!m_open.empty()) {
            EndsEarly(scan, {});
        } else if (!scan.rootSeen) {
            // A document with no start tag at all is a fault, placed at its end.
            scan.Fault(end, "no element");
        }
    }
}

void CXmlTokenizer::EndsEarly(Scan& scan, std::string_view what) {
    // Example: an unclosed comment inside <a> gives "end of file in a comment inside <a>".
    std::string text = scan.cutAtZero ? "zero byte" : "end of file";
    if (!what.empty()) {
        text += " in ";
        text += what;
    }
    if (!m_open.empty()) {
        text += " inside <";
        text += m_open.back();
        text += '>';
    }
    // Early-end faults are placed at the end of the scanned bytes.
    scan.Fault(scan.end, std::move(text));
}

void CXmlTokenizer::OpenElement(Scan& scan, const char* tag, std::string_view element, bool selfClosing) {
    // A start tag at document level after the root has closed is a second root; a self-closing
    // root counts too, since rootSeen is set for it.
    if (m_open.empty() && scan.rootSeen)
        scan.Fault(tag, "a second root element <" + std::string(element) + ">");
    scan.rootSeen = true;
    // Self-closing elements are never pushed, since no end tag will pop them.
    if (!selfClosing)
        m_open.push_back(element);
}

void CXmlTokenizer::CheckEndTag(Scan& scan, const char* tag, std::string_view qualified) {
    if (m_open.empty()) {
        scan.Fault(tag, "</" + std::string(qualified) + "> with no element open");
        return;
    }
    // Names are compared as written, prefix included. The open name is popped even on a mismatch,
    // so checking goes on against the outer element.
    if (m_open.back() != qualified)
        scan.Fault(tag, "</" + std::string(qualified) + "> closing <" + std::string(m_open.back()) + ">");
    m_open.pop_back();
}

void CXmlTokenizer::CheckMarkup(Scan& scan, const char* tag, bool known, const char* past) {
    if (!known) {
        scan.Fault(tag, "unknown markup <!");
        return;
    }
    if (!past) {
        EndsEarly(scan, tag[1] == '?'                       ? "a processing instruction"
                        : StartsWith(tag, scan.end, "<!--") ? "a comment"
                                                            : "a DOCTYPE");
        return;
    }
    // The declaration may stand only at the very start, after a byte order mark at most.
    const bool declaration =
        StartsWith(tag, scan.end, "<?xml") && past - tag > 5 && (ClassOf(tag[5]) & kSpace || tag[5] == '?');
    const bool atStart =
        tag == scan.begin || (tag == scan.begin + 3 && StartsWith(scan.begin, scan.end, "\xEF\xBB\xBF"));
    if (declaration && !atStart)
        scan.Fault(tag, "XML declaration not at the start");
}

const char* CXmlTokenizer::StartTag(Scan& scan, const char* tag, bool& selfClosing) {
    const char* const end = scan.end;
    // The element name ends at white space, '/', '=' or '>'.
    const char* p = SkipUntil(tag + 1, end, kNameStop);
    const std::string_view element(tag + 1, static_cast<std::size_t>(p - tag - 1));
    if (m_checking && element.empty())
        scan.Fault(tag, "'<' without an element name");
    // m_attributes is reused for every tag; its views point into the document bytes and are valid
    // only while those bytes are.
    m_attributes.clear();
    std::size_t position = 0;
    for (;;) {
        p = SkipSpace(p, end);
        // Running out of bytes inside a tag returns nullptr.
        if (p == end)
            return nullptr;
        if (*p == '>') {
            ++p;
            break;
        }
        // A '/' that is not followed by '>' is skipped like white space.
        if (*p == '/') {
            if (p + 1 < end && p[1] == '>') {
                selfClosing = true;
                p += 2;
                break;
            }
            ++p;
            continue;
        }
        const char* const nameStart = p;
        p = SkipUntil(p, end, kNameStop);
        const std::string_view rawName(nameStart, static_cast<std::size_t>(p - nameStart));
        const char* const afterName = SkipSpace(p, end);
        if (afterName == end)
            return nullptr;
        if (*afterName != '=') {
            // An attribute without a value is reported and left out of the list.
            scan.Problem(nameStart, rawName);
            if (m_checking)
                scan.Fault(nameStart, "attribute " + std::string(rawName) + " without a value");
            p = afterName;
            continue;
        }
        p = SkipSpace(afterName + 1, end);
        if (p == end)
            return nullptr;
        const char* const valueStart = p;
        if (*p == '"' || *p == '\'') {
            p = PastQuoted(p, end);
            if (!p)
                return nullptr;
        } else {
            if (m_checking)
                scan.Fault(valueStart, "value of " + std::string(rawName) + " without quotes");
            // An unquoted value ends at white space, at '>' or at a "/>" that closes the tag; a
            // '/' anywhere else stays in the value.
            while (p < end && !(ClassOf(*p) & kValueStop) && !(*p == '/' && p + 1 < end && p[1] == '>'))
                ++p;
        }
        const auto [prefix, name] = SplitAtFirstColon(rawName);
        // The local name and the number of attributes kept so far decide whether this one is kept.
        if (KeepsAttribute(name, m_attributes.size())) {
            m_attributes.push_back({prefix, name,
                                    std::string_view(valueStart, static_cast<std::size_t>(p - valueStart)),
                                    position});
        }
        // position counts every attribute that has a value, kept or not; an attribute without a
        // value does not advance it.
        ++position;
    }
    if (selfClosing && !m_attributes.empty() && m_attributes.front().value.ends_with('/')) {
        m_attributes.front().value.remove_suffix(1);
    }
    // A tag without an element name ("<>", "< a>") gives no event.
    if (element.empty())
        return p;
    if (m_checking)
        OpenElement(scan, tag, element, selfClosing);
    const auto [prefix, name] = SplitAtFirstColon(element);
    m_tagOffset = static_cast<std::size_t>(tag - scan.begin);
    OnStartElement(prefix, name, m_attributes);
    // A self-closing tag gives both events at once, with the same names.
    if (selfClosing)
        OnEndElement(prefix, name);
    return p;
}

void CXmlTokenizer::JoinText(Scan& scan, const char* runEnd, const char* resume) {
    // The first join of a run discards whatever m_text held from earlier runs.
    if (!scan.joined)
        m_text.clear();
    // Decodes the text before the comment, instruction or CDATA section; the run then resumes
    // after it.
    AppendDecodedText(std::string_view(scan.runStart, static_cast<std::size_t>(runEnd - scan.runStart)),
                      scan.encoding, m_text);
    scan.joined = true;
    scan.runStart = resume;
}

void CXmlTokenizer::DeliverText(Scan& scan, const char* runEnd) {
    const std::string_view raw(scan.runStart, static_cast<std::size_t>(runEnd - scan.runStart));
    // A joined run adds its last part and is delivered only if anything is left, so
    // "<a><!--c--></a>" delivers nothing.
    if (scan.joined) {
        AppendDecodedText(raw, scan.encoding, m_text);
        if (!m_text.empty())
            OnCharacterData(m_text);
        return;
    }
    // An empty leaf gives no character data event.
    if (raw.empty())
        return;
    // Text without '&' has nothing to decode, so it is passed as a view of the raw bytes without
    // copying.
    if (std::memchr(raw.data(), '&', raw.size()) == nullptr) {
        OnCharacterData(raw);
        return;
    }
    m_text.clear();
    AppendDecodedText(raw, scan.encoding, m_text);
    OnCharacterData(m_text);
}

}  // namespace morvalen
