/*
 * Checks ReadAhead, which hands out bytes from a ReadInto callback that it calls in pieces of a
 * given size, ahead of the caller. Source stands in for a file: it copies from its string, gives
 * at most shortRead bytes a call, can fail on a chosen call and counts its calls. This lets the
 * tests check byte order, how a failure is carried and how far ahead reading goes. Each ReadAhead
 * lives in an inner scope, so it is destroyed before the source's bytes and counts are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "text/ReadAhead.h"

namespace morvalen::text {
namespace {

std::string Numbered(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t k = 0; k < size; ++k)
        bytes[k] = static_cast<char>('a' + k % 23);
    return bytes;
}

// Gives bytes as a file does, at most shortRead bytes a call, failing on call failOn where given;
// counts its calls.
struct Source {
    explicit Source(std::string text, std::size_t shortest = std::string::npos)
        : bytes(std::move(text)), shortRead(shortest) {}

    std::string bytes;
    std::size_t shortRead;
    std::optional<int> failOn;
    std::size_t position = 0;
    int calls = 0;

    ReadInto Read() {
        return [this](char* data, std::size_t size, std::size_t& got) {
            ++calls;
            got = 0;
            if (failOn == calls)
                return FileResult{FileStatus::ReadError, "Input/output error"};
            // The least of the room given, the short-read limit and what is left. npos as
            // shortRead means no limit, and at the end got is 0, which marks the end of the bytes.
            got = std::min({size, shortRead, bytes.size() - position});
            std::memcpy(data, bytes.data() + position, got);
            position += got;
            return FileResult{};
        };
    }
};

// Every read is filled whole until the end, whatever the pieces and the source's short reads.
TEST(ReadAhead, HandsOutEveryByteInOrder) {
    struct Case {
        std::size_t size, piece, wanted, shortRead;
    };
    const Case cases[] = {
        {1000, 7, 1, 1000}, {1000, 7, 10, 1000}, {1000, 64, 3000, 1000}, {1000, 100, 100, 1000},
        {1000, 64, 50, 5},  {0, 16, 8, 16},      {1, 16, 8, 16},
    };
    for (const Case& c : cases) {
        Source source(Numbered(c.size), c.shortRead);
        std::string received;
        {
            ReadAhead ahead(source.Read(), c.piece);
            std::string buffer(c.wanted, '\0');
            std::size_t got = 0;
            do {
                ASSERT_TRUE(ahead.Read(buffer.data(), c.wanted, got).ok());
                received.append(buffer, 0, got);
                // Only the read that reaches the end may come short. For example, 1000 bytes read
                // 3000 at a time give one read of 1000 that already holds everything, and then 0.
                if (got > 0 && received.size() < source.bytes.size()) {
                    EXPECT_EQ(got, c.wanted) << "a read short before the end";
                }
            } while (got > 0);
            EXPECT_TRUE(ahead.Read(buffer.data(), c.wanted, got).ok());
            EXPECT_EQ(got, 0u);
        }
        EXPECT_EQ(received, source.bytes) << c.size << " bytes in pieces of " << c.piece;
    }
}

TEST(ReadAhead, AFailedReadComesAfterTheBytesBeforeItAndStays) {
    Source source(Numbered(1000));
    source.failOn = 3;
    std::string buffer(10, '\0');
    std::size_t got = 0;
    {
        ReadAhead ahead(source.Read(), 10);
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(ahead.Read(buffer.data(), 10, got).ok());
            EXPECT_EQ(buffer, source.bytes.substr(static_cast<std::size_t>(k) * 10, 10));
        }
        for (int k = 0; k < 2; ++k) {
            const FileResult failed = ahead.Read(buffer.data(), 10, got);
            EXPECT_EQ(failed.status, FileStatus::ReadError);
            EXPECT_EQ(failed.reason, "Input/output error");
            EXPECT_EQ(got, 0u);
        }
    }
    // Two successful reads plus the failing third; the repeated failure made no further call to
    // the source.
    EXPECT_EQ(source.calls, 3);
}

// Reading stops a few pieces ahead of what was handed out, and when the reader is gone.
TEST(ReadAhead, ReadsOnlyAFewPiecesAhead) {
    Source source(Numbered(1 << 20));
    {
        ReadAhead ahead(source.Read(), 16);
        std::string buffer(10, '\0');
        std::size_t got = 0;
        ASSERT_TRUE(ahead.Read(buffer.data(), 10, got).ok());
        EXPECT_EQ(buffer, source.bytes.substr(0, 10));
    }
    EXPECT_LE(source.calls, 4);
}

}  // namespace
}  // namespace morvalen::text
