#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/ColumnSet.h"

namespace morvalen {

// One attribute of a start tag; the views point into the document and live for the call only.
struct XmlAttribute {
    std::string_view prefix;   // before the first ':' of the attribute name, "" without one
    std::string_view name;     // local name, after the first ':'
    std::string_view value;    // raw value as written, quote characters included
    std::size_t position = 0;  // place among all attributes of the tag, from 0
};

// What a parse reports besides its events.
struct XmlParseResult {
    bool opened = false;            // false: the file could not be read and no event was sent
    std::string readError;          // the system's reason when the file opened but reading failed
    std::string problem;            // the first problem as "<file>: <text>" (UTF-8), empty when none
    std::size_t problemOffset = 0;  // byte offset of that problem in the document
    CellEncoding encoding = CellEncoding::Utf8;  // as the XML declaration names it
    // Only from a scan that checks well-formedness: the first rule of XML the document breaks, in
    // short English words (with the element left open where the document ends early), and the
    // byte offset where it breaks; empty when it breaks none.
    std::string fault;
    std::size_t faultOffset = 0;
};

// A non-validating XML scanner: start tags with their attributes, the character data of leaf
// elements and end tags go to the overrides in document order. Prefixes are split off, never
// resolved; attribute values stay raw. Not reentrant: an event must not start another parse.
class CXmlTokenizer {
  public:
    virtual ~CXmlTokenizer() = default;

    // Clears a derived reader's results; ParseFile and ParseBytes do not call it.
    virtual void Reset() {}

    // Reads the whole file and scans it; opened is false (and no event sent) when it cannot be read.
    XmlParseResult ParseFile(const std::string& path);

    // Scans bytes held in memory; fileName only names the document in a problem text.
    XmlParseResult ParseBytes(std::string_view document, std::string_view fileName);

    // Whether the following scans also check that the document is well-formed (the result's
    // fault); the events are the same either way.
    void CheckWellFormed(bool on) { m_checking = on; }

  protected:
    // Every start tag; a self-closing tag is followed at once by OnEndElement.
    virtual void OnStartElement(std::string_view prefix, std::string_view name,
                                std::span<const XmlAttribute> attributes) = 0;
    // The text of a leaf element (entities decoded, CDATA included), delivered before its end tag.
    virtual void OnCharacterData(std::string_view text) = 0;
    // Every end tag, never matched against a start tag.
    virtual void OnEndElement(std::string_view prefix, std::string_view name) = 0;

    // Whether a start tag's attribute of this local name goes into the list, given how many the
    // list holds already; a reader that needs few keeps a tag of millions of attributes small.
    virtual bool KeepsAttribute(std::string_view, std::size_t) const { return true; }

    // Ends the scan after the current event: a reader that has what it needs reads no further.
    void StopScan() { m_stopped = true; }
    // Whether the last scan ended by StopScan.
    bool Stopped() const { return m_stopped; }
    // During an event, the byte offset in the document of the '<' of its tag; during character
    // data, that of its element's start tag.
    std::size_t CurrentOffset() const { return m_tagOffset; }

  private:
    struct Scan;
    // cutAtZero: the document ended at a zero byte, not at the end of its bytes.
    void ScanDocument(std::string_view document, std::string_view fileName, bool cutAtZero,
                      XmlParseResult& result);
    // Checking: the fault of a document that ends inside what, and inside the open element.
    void EndsEarly(Scan& scan, std::string_view what);
    // Checking: the rules of nesting and of where markup may stand.
    void OpenElement(Scan& scan, const char* tag, std::string_view element, bool selfClosing);
    void CheckEndTag(Scan& scan, const char* tag, std::string_view qualified);
    void CheckMarkup(Scan& scan, const char* tag, bool known, const char* past);
    // Sends the events of the start tag at tag; the position past its '>', nullptr when unterminated.
    const char* StartTag(Scan& scan, const char* tag, bool& selfClosing);
    // Moves the pending text up to runEnd into m_text; the run goes on at resume.
    void JoinText(Scan& scan, const char* runEnd, const char* resume);
    void DeliverText(Scan& scan, const char* runEnd);

    std::vector<XmlAttribute> m_attributes;  // reused for every tag
    std::string m_text;                      // decoded or joined character data
    bool m_stopped = false;
    bool m_checking = false;
    std::size_t m_tagOffset = 0;
    std::vector<std::string_view> m_open;  // checking: the qualified names of the open elements
};

}  // namespace morvalen
