/*
 * Tests for TVynIOStream's item format, in which each Write call appends an item that Rewind and
 * the Read calls walk back through. The tests check the exact bytes written, truncation into a
 * fixed-size ShortString, and type and size mismatches raised as EStreamError. They also check how
 * the reader behaves at the end of the data and on sizes larger than the data.
 */
#include "storage/TVynIOStream.h"
#include "foundation/ShortString.h"

#include <functional>

#include <gtest/gtest.h>

#include <cstring>

using namespace vaxito;

namespace {
// Both transfer hooks report success without moving any data, so the tests exercise only the
// stream's own buffer.
class Stroom final : public TVynIOStream {
public:
    bool PutDataToStream() override { return true; }
    bool GetDataFromStream() override { return true; }
};

// Returns the message of an EStreamError thrown by f, or an empty string when f returns normally;
// any other exception passes through.
std::string Melding(const std::function<void()>& f) {
    try {
        f();
    } catch (const EStreamError& e) {
        return e.what();
    }
    return "";
}
} // namespace

TEST(TVynIOStream, EmptyTextAndTheItemLayout) {
    Stroom s;
    s.Reset();
    s.WriteString("");
    s.WriteInteger(-2);
    // Each item is a four-byte type and a four-byte size, followed by the payload. The empty
    // string is type 1 with a single zero length byte, and -2 is type 3 with four little-endian
    // bytes.
    EXPECT_EQ(s.Bytes(), std::string("\x01\0\0\0\x01\0\0\0\0"
                                     "\x03\0\0\0\x04\0\0\0\xFE\xFF\xFF\xFF",
                                     21));
    s.Rewind();
    std::string t = "x";
    EXPECT_TRUE(s.ReadString(t));
    EXPECT_EQ(t, "");
    std::int32_t w = 0;
    EXPECT_TRUE(s.ReadInteger(w));
    EXPECT_EQ(w, -2);
}

TEST(TVynIOStream, LongTextIsCutButTheStreamAdvancesPastIt) {
    Stroom s;
    s.Reset();
    s.WriteString(std::string(45, 'a'));
    s.WriteInteger(7);
    s.Rewind();
    ShortString<40> kort{};
    EXPECT_TRUE(s.ReadShort(kort));
    EXPECT_EQ(kort.str(), std::string(40, 'a'));
    std::int32_t w = 0;
    EXPECT_TRUE(s.ReadInteger(w));
    EXPECT_EQ(w, 7);
}

TEST(TVynIOStream, TypeAndSizeMismatches) {
    Stroom s;
    s.Reset();
    s.WriteInteger(1);
    char record[2000] = {};
    // A block item stores the caller's tag 3600 as its type and the 2000 bytes as its size.
    s.WriteBlock(record, sizeof record, 3600);
    s.Rewind();
    std::string t;
    EXPECT_EQ(Melding([&] { s.ReadString(t); }), "Datatype in ReadString is geen string");
    EXPECT_EQ(s.FDataType, 3); // did not advance
    std::int32_t w = 0;
    s.ReadInteger(w);
    // The tag matches but the requested size is 2066 against the stored 2000, so CheckRecord
    // throws.
    EXPECT_EQ(Melding([&] { s.CheckRecord(2066, 3600); }),
              "Grootte opgeslagen record wijkt af van grootte in te lezen record");
    EXPECT_FALSE(s.CheckRecord(2066, 2500)); // another tag: no error, the item stays current
    EXPECT_EQ(s.FDataType, 3600);
}

TEST(TVynIOStream, ReadingPastTheEnd) {
    Stroom s;
    s.Reset();
    s.WriteInteger(1);
    s.Rewind();
    std::int32_t w = 0;
    EXPECT_TRUE(s.ReadInteger(w));
    // After the last item, ReadHeader returns false and clears the current type and size, so a
    // later ReadInteger sees type 0 and throws.
    EXPECT_FALSE(s.ReadHeader());
    EXPECT_TRUE(s.FAtEnd);
    EXPECT_EQ(s.FDataType, 0);
    EXPECT_EQ(s.FDataSize, 0);
    EXPECT_EQ(Melding([&] { s.ReadInteger(w); }), "Datatype in ReadInteger is geen integer");
}

TEST(TVynIOStream, StringItemOfSizeZero) {
    Stroom s;
    s.Reset();
    s.WriteBlock(nullptr, 0, 1);
    s.WriteInteger(5);
    s.Rewind();
    std::string t = "x";
    EXPECT_FALSE(s.ReadString(t));
    EXPECT_EQ(t, "");
    EXPECT_FALSE(s.FAtEnd);
    EXPECT_EQ(s.FDataType, 3); // the next item is current
}

TEST(TVynIOStream, SizesBeyondTheDataNeverReadOrAllocateBeyondIt) {
    Stroom s;
    // A string item claims 0x7FFFFFFF bytes while only three follow it; reading it must fail and
    // leave the stream at its end.
    std::string bytes("\x01\0\0\0\xFF\xFF\xFF\x7F", 8);
    bytes += "abc";
    s.LoadFromBytes(bytes);
    s.Rewind();
    std::string t;
    EXPECT_FALSE(s.ReadString(t));
    EXPECT_TRUE(s.FAtEnd);
    // An integer item whose stored size is 8 instead of 4 throws the size error.
    s.LoadFromBytes(std::string("\x03\0\0\0\x08\0\0\0\1\0\0\0\0\0\0\0", 16));
    s.Rewind();
    std::int32_t w = 0;
    EXPECT_EQ(Melding([&] { s.ReadInteger(w); }),
              "Grootte opgeslagen record wijkt af van grootte in te lezen record");
}
