/*
 * Checks conversion between single-byte CP1252 text and UTF-8 in both directions, and what becomes
 * of characters and byte sequences that CP1252 cannot hold.
 */
#include "foundation/Cp1252.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(Cp1252, RoundTripsEveryByte) {
    std::string alle;
    for (int b = 1; b < 256; ++b) alle += static_cast<char>(b);
    EXPECT_EQ(Utf8NaarCp1252(Cp1252NaarUtf8(alle)), alle);
}

TEST(Cp1252, ConvertsAccentsAndTheEuroSign) {
    EXPECT_EQ(Cp1252NaarUtf8("Caf\xE9 \x80"), "Café €");
    EXPECT_EQ(Utf8NaarCp1252("Café €"), "Caf\xE9 \x80");
    EXPECT_EQ(Cp1252NaarUtf8("\x8A\x9F"), "ŠŸ");
}

TEST(Cp1252, UnrepresentableAndMalformedInputBecomesQuestionMarks) {
    // Each of these two characters takes three UTF-8 bytes yet yields one '?', while the malformed
    // inputs below give one '?' per byte.
    EXPECT_EQ(Utf8NaarCp1252("日本"), "??");
    EXPECT_EQ(Utf8NaarCp1252("a\xC3"), "a?");         // cut-off sequence
    EXPECT_EQ(Utf8NaarCp1252("\xC0\xAF"), "??");      // overlong form
    EXPECT_EQ(Utf8NaarCp1252("\xED\xA0\x80"), "???"); // surrogate
    EXPECT_FALSE(PastInCp1252("€ 日"));
    EXPECT_TRUE(PastInCp1252("één € ß"));
}
