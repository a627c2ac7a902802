/*
 * Tests CXmlTokenizer through subclasses that write each callback as one text line, and tests the
 * XmlText helpers for the declared encoding and reference decoding. Parameterized cases feed a
 * document to ParseBytes and compare the recorded events, and the problem cases also check the
 * problem text and offset of the first fault. The expected events show that prefixes are split off
 * but never resolved, and that attribute values arrive raw with their quotes. Character data is
 * joined across comments, instructions, CDATA and entities, while text around child elements is
 * mostly dropped, with the exceptions the cases list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/fibex/XmlText.h"
#include "formats/fibex/XmlTokenizer.h"

namespace morvalen {
namespace {

// Writes every event as one line: "S prefix:name [attrPrefix:attrName=value]...", "T text", "E prefix:name".
class Recorder final : public CXmlTokenizer {
  public:
    // Events are kept in arrival order, and attributes are listed in document order.
    std::vector<std::string> events;

  protected:
    void OnStartElement(std::string_view prefix, std::string_view name,
                        std::span<const XmlAttribute> attributes) override {
        // An element without a prefix has an empty prefix, so its line reads "S :A".
        std::string line = "S " + std::string(prefix) + ":" + std::string(name);
        for (const XmlAttribute& a : attributes) {
            line +=
                " [" + std::string(a.prefix) + ":" + std::string(a.name) + "=" + std::string(a.value) + "]";
        }
        events.push_back(line);
    }
    void OnCharacterData(std::string_view text) override { events.push_back("T " + std::string(text)); }
    void OnEndElement(std::string_view prefix, std::string_view name) override {
        events.push_back("E " + std::string(prefix) + ":" + std::string(name));
    }
};

// The label also becomes the generated test's name.
struct EventCase {
    const char* label;
    std::string input;
    std::vector<std::string> events;
};

class TokenizerEvents : public testing::TestWithParam<EventCase> {};

TEST_P(TokenizerEvents, GivesTheDocumentedEvents) {
    Recorder recorder;
    // Each of these inputs must open and report no problem.
    const XmlParseResult result = recorder.ParseBytes(GetParam().input, "t.xml");
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(recorder.events, GetParam().events);
}

// In "a:b:c", the prefix is b and the name is c. The explicit length 13 keeps the zero byte and
// what follows it. In "b=c//", the value is c and the tag still counts as self-closing.
const EventCase kEventCases[] = {
    {"DeclarationAndCommentGiveNothing", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- note -->", {}},
    {"PrefixesSplitNeverResolved",
     "<fx:FRAME ID=\"F_1\" xsi:type=\"fx:FRAME-TYPE\">",
     {"S fx:FRAME [:ID=\"F_1\"] [xsi:type=\"fx:FRAME-TYPE\"]"}},
    {"NamespaceDeclarationsAreAttributes",
     "<R xmlns:fx=\"u\" xmlns=\"v\"/>",
     {"S :R [xmlns:fx=\"u\"] [:xmlns=\"v\"]", "E :R"}},
    {"SelfClosingWithQuotedBlank", "<ho:DESC TEXT=\"a b\"/>", {"S ho:DESC [:TEXT=\"a b\"]", "E ho:DESC"}},
    {"SelfClosingWithoutAttributes", "<A/>", {"S :A", "E :A"}},
    {"TextBeforeChildAndAfterSelfClosingDropped", "<A>text<B/>tail</A>", {"S :A", "S :B", "E :B", "E :A"}},
    {"OnlyLeafTextReported", "<A><B>x</B></A>", {"S :A", "S :B", "T x", "E :B", "E :A"}},
    {"TextAfterEndTagNotCounted", "<A><B>x</B> y </A>", {"S :A", "S :B", "T x", "E :B", "E :A"}},
    {"CommentInLeafKeepsTextAroundIt", "<A>abc<!-- c -->def</A>", {"S :A", "T abcdef", "E :A"}},
    {"CommentsAndInstructionsInLeafJoinWithEntities",
     "<A>a&amp;<!--c-->b<?p x?>&lt;c</A>",
     {"S :A", "T a&b<c", "E :A"}},
    {"CommentAndCdataInLeaf", "<A>a<!--c--><![CDATA[<b>]]>c</A>", {"S :A", "T a<b>c", "E :A"}},
    {"WhitespaceAfterCommentGoesToParent",
     "<A><B>x</B><!-- c -->\n </A>",
     {"S :A", "S :B", "T x", "E :B", "T \n ", "E :A"}},
    {"WhitespaceKept", "<A>  </A>", {"S :A", "T   ", "E :A"}},
    {"EmptyLeafGivesNoText", "<A></A>", {"S :A", "E :A"}},
    {"PredefinedEntitiesDecoded", "<A>&lt;1&gt; &amp; &quot;&apos;</A>", {"S :A", "T <1> & \"'", "E :A"}},
    {"NumericReferencesDecodedToUtf8",
     "<A>&#65;&#x20AC;&#xe4;</A>",
     {"S :A", "T A\xE2\x82\xAC\xC3\xA4", "E :A"}},
    {"UnknownEntityKeptAsWritten", "<A>a &nbsp; & b &#xZZ;</A>", {"S :A", "T a &nbsp; & b &#xZZ;", "E :A"}},
    {"AttributeValuesStayRaw", "<A v=\"&lt;\"/>", {"S :A [:v=\"&lt;\"]", "E :A"}},
    {"LineBreaksAndTabsSeparateAttributes", "<A\n\tb=\"1\"\r\n  c = '2'\n>", {"S :A [:b=\"1\"] [:c='2']"}},
    {"GreaterThanInsideQuotedValue", "<A v=\"a>b\">t</A>", {"S :A [:v=\"a>b\"]", "T t", "E :A"}},
    {"EndTagPrefixIsBetweenLastTwoColons", "</a:b:c >", {"E b:c"}},
    {"EndTagWithoutPrefix", "</NAME\tjunk>", {"E :NAME"}},
    {"DoctypeWithInternalSubsetSkipped",
     "<!DOCTYPE r [ <!ENTITY e \"x>y]\"> <!-- ] > --> <?pi > ?> ]><r>t</r>",
     {"S :r", "T t", "E :r"}},
    {"CommentContainingGreaterThan", "<A>x<!-- a > b -->y</A>", {"S :A", "T xy", "E :A"}},
    {"CdataIsLeafText", "<A>a&amp;<![CDATA[<b>&amp;]]>c</A>", {"S :A", "T a&<b>&amp;c", "E :A"}},
    {"CdataAloneInLeaf", "<A><![CDATA[x > y]]></A>", {"S :A", "T x > y", "E :A"}},
    {"EmptyCdataGivesNoText", "<A><![CDATA[]]></A>", {"S :A", "E :A"}},
    {"CdataAfterEndTagNotCounted", "<A><B/><![CDATA[x]]></A>", {"S :A", "S :B", "E :B", "E :A"}},
    {"FirstZeroByteEndsTheScan", std::string("<A>x</A>\0<B/>", 13), {"S :A", "T x", "E :A"}},
    {"UnterminatedTagGivesNoEvent", "<A>x</A><B c=\"1\"", {"S :A", "T x", "E :A"}},
    {"EmptyTagGivesNoEvent", "<><A>t</A>", {"S :A", "T t", "E :A"}},
    {"SelfClosingUnquotedValueLosesSlash", "<A b=c//>", {"S :A [:b=c]", "E :A"}},
};

// gtest requires parameter names to be unique and made of letters, digits and underscores, so the
// labels must follow that rule.
INSTANTIATE_TEST_SUITE_P(Xml, TokenizerEvents, testing::ValuesIn(kEventCases),
                         [](const testing::TestParamInfo<EventCase>& param) { return param.param.label; });

// Checking well-formedness adds the fault to the result and leaves events and problem alone.
TEST(XmlTokenizer, CheckingChangesNoEvent) {
    // Each event case is parsed twice, without and with CheckWellFormed, and the events and
    // problem must match.
    for (const EventCase& c : kEventCases) {
        Recorder plain;
        const XmlParseResult plainResult = plain.ParseBytes(c.input, "t.xml");
        Recorder checking;
        checking.CheckWellFormed(true);
        const XmlParseResult checkedResult = checking.ParseBytes(c.input, "t.xml");
        EXPECT_EQ(checking.events, plain.events) << c.label;
        EXPECT_EQ(checkedResult.problem, plainResult.problem) << c.label;
        // Only the plain run's fault is checked, and it must be empty.
        EXPECT_EQ(plainResult.fault, "") << c.label;
    }
}

// Writes the offset each event is told, after the event as Recorder writes it.
class OffsetRecorder final : public CXmlTokenizer {
  public:
    std::vector<std::string> events;

  protected:
    void OnStartElement(std::string_view, std::string_view name, std::span<const XmlAttribute>) override {
        Add("S " + std::string(name));
    }
    void OnCharacterData(std::string_view text) override { Add("T " + std::string(text)); }
    void OnEndElement(std::string_view, std::string_view name) override { Add("E " + std::string(name)); }

  private:
    // CurrentOffset is read while the callback runs, so each event records the offset the
    // tokenizer reports at that moment.
    void Add(std::string event) { events.push_back(event + " @" + std::to_string(CurrentOffset())); }
};

TEST(XmlTokenizer, EachEventKnowsTheOffsetOfItsTag) {
    const std::string document = "<?xml version=\"1.0\"?>\n<A>\n <B x='1'>t<!-- c -->u</B><C/></A>";
    OffsetRecorder recorder;
    recorder.ParseBytes(document, "t.xml");
    // find returns the first match, so each tag searched for must first occur where its event is
    // expected.
    const auto at = [&](std::string_view tag) { return std::to_string(document.find(tag)); };
    // Character data comes with the offset of its element's start tag.
    const std::vector<std::string> expected = {
        "S A @" + at("<A>"),  "S B @" + at("<B"),   "T tu @" + at("<B"),  "E B @" + at("</B>"),
        "S C @" + at("<C/>"), "E C @" + at("<C/>"), "E A @" + at("</A>"),
    };
    EXPECT_EQ(recorder.events, expected);
}

TEST(XmlTokenizer, LongCharacterDataArrivesWhole) {
    // Text of 65535, 65536 and a million characters must each arrive as a single character event.
    for (std::size_t length : {65535u, 65536u, 1000000u}) {
        const std::string text(length, 'x');
        Recorder recorder;
        recorder.ParseBytes("<A>" + text + "</A>", "t.xml");
        ASSERT_EQ(recorder.events.size(), 3u);
        EXPECT_EQ(recorder.events[1], "T " + text);
    }
}

TEST(XmlTokenizer, LongTagsAndManyAttributes) {
    // The tag has a 100000-character name and 300 attributes of 300 characters each.
    std::string tag = "<" + std::string(100000, 'N');
    for (int i = 0; i < 300; ++i)
        tag += " a" + std::to_string(i) + "=\"" + std::string(300, 'v') + "\"";
    tag += "/>";
    Recorder recorder;
    recorder.ParseBytes(tag, "t.xml");
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1], "E :" + std::string(100000, 'N'));
    // The last attribute must come through complete.
    EXPECT_NE(recorder.events[0].find("[:a299=\"" + std::string(300, 'v') + "\"]"), std::string::npos);
}

struct ProblemCase {
    const char* label;
    std::string input;
    std::string problem;
    // The expected problemOffset.
    std::size_t offset;
    std::vector<std::string> events;
};

class TokenizerProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(TokenizerProblems, ReportsOnlyTheFirstProblemNamingTheFile) {
    Recorder recorder;
    // The problem text must begin with the file name exactly as it was given, directory included.
    const XmlParseResult result = recorder.ParseBytes(GetParam().input, "dir/bad.xml");
    EXPECT_EQ(result.problem, GetParam().problem);
    EXPECT_EQ(result.problemOffset, GetParam().offset);
    EXPECT_EQ(recorder.events, GetParam().events);
}

// The attribute case reports the name b at offset 3, where b starts. b, d and e are left out, and
// parsing goes on to B.
const ProblemCase kProblemCases[] = {
    {"UnterminatedComment", "<A/><!-- open", "dir/bad.xml: Error:5", 4, {"S :A", "E :A"}},
    {"UnterminatedProcessingInstruction", "<?xml version=\"1.0\">", "dir/bad.xml: Error:5", 0, {}},
    {"UnknownDeclarationSkipped", "<!ELEMENT x><!OTHER><A/>", "dir/bad.xml: Error:5", 0, {"S :A", "E :A"}},
    {"UnterminatedCdata", "<A><![CDATA[x</A>", "dir/bad.xml: Error:5", 3, {"S :A"}},
    {"UnterminatedDoctype", "<!DOCTYPE r [ <A/>", "dir/bad.xml: Error:5", 0, {}},
    {"AttributeWithoutValueLeftOut",
     "<A b c=\"1\" d><B e/>",
     "dir/bad.xml: b",
     3,
     {"S :A [:c=\"1\"]", "S :B", "E :B"}},
};

INSTANTIATE_TEST_SUITE_P(Xml, TokenizerProblems, testing::ValuesIn(kProblemCases),
                         [](const testing::TestParamInfo<ProblemCase>& param) { return param.param.label; });

TEST(XmlTokenizer, MissingFileIsNotOpenedAndGivesNoEvents) {
    Recorder recorder;
    // A missing file is not opened, and that is not counted as a problem, so the problem stays
    // empty.
    const XmlParseResult result = recorder.ParseFile("no/such/file.xml");
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.problem, "");
    EXPECT_TRUE(recorder.events.empty());
}

TEST(XmlTokenizer, EmptyDocumentIsFine) {
    Recorder recorder;
    // An empty document opens with no problem and gives no events.
    const XmlParseResult result = recorder.ParseBytes("", "e.xml");
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.problem, "");
    EXPECT_TRUE(recorder.events.empty());
}

TEST(XmlText, DeclaredEncoding) {
    // Only an XML declaration at the very start counts, read with any case and either quote. An
    // encoding attribute on an element, or a declaration after a comment, leaves UTF-8. The
    // windows-1252 case begins with three extra bytes and still counts.
    const struct {
        std::string_view document;
        CellEncoding encoding;
    } cases[] = {
        {"", CellEncoding::Utf8},
        {"<A/>", CellEncoding::Utf8},
        {"<?xml version=\"1.0\"?>", CellEncoding::Utf8},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", CellEncoding::Utf8},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", CellEncoding::Latin1},
        {"<?xml version='1.0' encoding = 'iso-8859-1' ?>", CellEncoding::Latin1},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?>", CellEncoding::Cp1252},
        {"<?xml version=\"1.0\"?><A encoding=\"ISO-8859-1\"/>", CellEncoding::Utf8},
        {"<!-- x --><?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", CellEncoding::Utf8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeclaredEncoding(c.document), c.encoding) << c.document;
}

// In Latin1 and Cp1252, a numeric reference becomes one byte when that encoding has its code point
// and otherwise stays as written. In UTF-8, zero, a surrogate and values past the Unicode range
// stay as written, while a character beyond the basic plane becomes four bytes.
TEST(XmlText, ReferencesInEightBitDocumentsBecomeSingleBytesWhenTheyFit) {
    const struct {
        CellEncoding encoding;
        std::string_view raw;
        std::string_view decoded;
    } cases[] = {
        {CellEncoding::Latin1, "&#228;&#xFF;", "\xE4\xFF"},
        {CellEncoding::Latin1, "&#x20AC;", "&#x20AC;"},
        {CellEncoding::Cp1252, "&#x20AC;&#228;", "\x80\xE4"},
        {CellEncoding::Cp1252, "&#x4E2D;", "&#x4E2D;"},
        {CellEncoding::Utf8, "&#0;&#xD800;&#x110000;", "&#0;&#xD800;&#x110000;"},
        {CellEncoding::Utf8, "&#x1F600;", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendDecodedText(c.raw, c.encoding, out);
        EXPECT_EQ(out, c.decoded) << c.raw;
    }
}

// Raw 8-bit bytes pass through unchanged and &#252; becomes a single byte, so the text stays in
// the document's own encoding.
TEST(XmlTokenizer, EightBitDocumentDecodesToItsOwnBytes) {
    Recorder recorder;
    const XmlParseResult result =
        recorder.ParseBytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A>\xE4&#252;</A>", "l.xml");
    EXPECT_EQ(result.encoding, CellEncoding::Latin1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"S :A", "T \xE4\xFC", "E :A"}));
}

}  // namespace
}  // namespace morvalen
