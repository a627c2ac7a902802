/*
 * Checks DumpOutput, which buffers escaped fields and hands them to a DumpWrite callback in
 * pieces. AppendAsciiEscaped escapes tab, line feed, CR and backslash, and it returns false and
 * writes nothing for a field with any byte of 0x80 or above. AppendEscaped takes such fields, and
 * Flush hands on what is still buffered. Collected gathers the pieces so that both their joined
 * text and their sizes can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "views/list/DumpOutput.h"

namespace morvalen {
namespace {

struct Collected {
    std::vector<std::string> pieces;
    // The lambda captures this, so a copied Collected would still write into the original's
    // pieces.
    DumpWrite write = [this](std::string_view bytes) { pieces.emplace_back(bytes); };

    std::string Whole() const {
        std::string whole;
        for (const std::string& piece : pieces)
            whole += piece;
        return whole;
    }
};

TEST(DumpOutput, FieldsArriveWholeInPiecesOfBoundedSize) {
    const std::string huge(100000, 'h');  // larger than a piece: handed on in a piece of its own
    const std::string fields[] = {"plain", "tab\there", "line\nfeed\r\n", "back\\slash", ""};
    const std::string escaped[] = {"plain", "tab\\there", "line\\nfeed\\r\\n", "back\\\\slash", ""};
    Collected collected;
    std::string expected;
    {
        DumpOutput out(collected.write);
        // Twenty thousand fields with tabs, plus the 100000-byte field at round 10000, are enough
        // for more than two pieces. Every piece must stay within 65536 bytes, unless it holds the
        // huge field alone.
        for (std::size_t round = 0; round < 20000; ++round) {
            const bool once = round == 10000;
            EXPECT_TRUE(out.AppendAsciiEscaped(once ? huge : fields[round % std::size(fields)]));
            out.Append('\t');
            expected += (once ? huge : escaped[round % std::size(escaped)]) + '\t';
        }
        // The buffered tail reaches collected only through Flush.
        out.Flush();
    }
    EXPECT_EQ(collected.Whole(), expected);
    EXPECT_GT(collected.pieces.size(), 2u);
    for (const std::string& piece : collected.pieces)
        EXPECT_TRUE(piece.size() <= 65536 || piece == huge) << piece.size();
}

// The dump's escapes, a byte at a time.
std::string Escaped(std::string_view field) {
    std::string escaped;
    for (const char c : field) {
        // The reference escapes, applied byte by byte, to compare with what DumpOutput produces
        // from fields it scans in larger steps.
        const std::string_view escape = c == '\t'   ? "\\t"
                                        : c == '\n' ? "\\n"
                                        : c == '\r' ? "\\r"
                                        : c == '\\' ? "\\\\"
                                                    : std::string_view();
        escaped += escape.empty() ? std::string(1, c) : std::string(escape);
    }
    return escaped;
}

// Fields are looked at in words and chunks that overlap: a byte that needs something is seen
// at every place of fields of every length around the word and chunk sizes.
TEST(DumpOutput, EveryByteOfEveryLengthIsSeen) {
    // Bytes 0x80 and 0xFF make the field non-ASCII, so it must be refused with nothing written;
    // 'x' needs no escape at all.
    const char specials[] = {'\t', '\n', '\r', '\\', '\x80', '\xFF', 'x'};
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const char special : specials) {
                std::string field(length, 'a');
                field[at] = special;
                const bool ascii = static_cast<unsigned char>(special) < 0x80;
                Collected collected;
                DumpOutput out(collected.write);
                EXPECT_EQ(out.AppendAsciiEscaped(field), ascii) << length << " " << at;
                out.Flush();
                EXPECT_EQ(collected.Whole(), ascii ? Escaped(field) : "") << length << " " << at;
            }
        }
    }
}

TEST(DumpOutput, FieldsBeyondAsciiAreLeftToTheCaller) {
    Collected collected;
    DumpOutput out(collected.write);
    out.Append("a|");
    // Both refused fields leave no trace, even the second, whose tab comes before its non-ASCII
    // bytes; only "a|" and the AppendEscaped field reach the output.
    EXPECT_FALSE(out.AppendAsciiEscaped("Gr\xE4nze"));
    EXPECT_FALSE(out.AppendAsciiEscaped("tab\tand \xC3\xA4"));
    out.AppendEscaped("Gr\xC3\xA4nze\t");
    out.Flush();
    EXPECT_EQ(collected.Whole(), "a|Gr\xC3\xA4nze\\t");
}

}  // namespace
}  // namespace morvalen
