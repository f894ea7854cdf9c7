#include "import/CsvLezer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vaxito;

namespace {

std::vector<std::string> Velden(std::string_view regel, char teken) {
    std::vector<std::string> lijst;
    SplitsRegel(regel, teken, lijst);
    return lijst;
}

} // namespace

TEST(SplitsRegel, FieldsOfOneLine) {
    using V = std::vector<std::string>;
    struct Geval {
        const char* regel;
        char teken;
        V velden;
    };
    const Geval gevallen[] = {
        {"de;123456789;1.234,56", ';', {"de", "123456789", "1.234,56"}},
        // Blanks around the line and the fields go; empty fields become one blank; a delimiter at
        // the end adds no field.
        {"  a ; b ;;c;  ", ';', {"a", "b", " ", "c"}},
        {"a;;", ';', {"a", " "}},
        {";a", ';', {" ", "a"}},
        {"", ';', {}},
        // Quoted fields keep the delimiter; "" stands for one quote.
        {"\"Müller, GmbH\",\"1.234,56\",x", ',', {"Müller, GmbH", "1.234,56", "x"}},
        {"\"vaste klant, \"\"A\"\"\",b", ',', {"vaste klant, \"A\"", "b"}},
        {"\"\";b", ';', {" ", "b"}},
        {" \"a;b\" ;c", ';', {"a;b", "c"}},
        // A quote that is not closed, or text after the closing quote: the field runs to the next
        // delimiter, without its leading quote and without a closing quote at its end.
        {"\"abc;def", ';', {"abc", "def"}},
        {"\"abc\"def;x", ';', {"abc\"def", "x"}},
        {"12\" buis;x", ';', {"12\" buis", "x"}},
        {"abc\";x", ';', {"abc", "x"}},
        // With TAB as delimiter an empty first cell keeps its place.
        {"\tDE123456789\tCafé\t100\t", '\t', {" ", "DE123456789", "Café", "100"}},
        {"a\t\tb", '\t', {"a", " ", "b"}},
        {"a;b", '\t', {"a;b"}},
    };
    for (const auto& g : gevallen) EXPECT_EQ(Velden(g.regel, g.teken), g.velden) << g.regel;
}

TEST(SplitsRegel, StopsAfterTheMostFieldsALineMayHave) {
    std::vector<std::string> lijst;
    EXPECT_FALSE(SplitsRegel("a;b;c", ';', lijst, 2));
    EXPECT_EQ(lijst, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SplitsRegel("a;b;", ';', lijst, 2)); // a delimiter at the end adds no field

    std::string regel;
    for (std::size_t i = 0; i < kMaxCsvVelden; ++i) regel += "x;";
    EXPECT_TRUE(SplitsRegel(regel, ';', lijst));
    EXPECT_EQ(lijst.size(), kMaxCsvVelden);
    // A header of 60 MB of "a;" once became 30 million fields; reading stops after one too many.
    for (int i = 0; i < 100000; ++i) regel += "a;";
    EXPECT_FALSE(SplitsRegel(regel, ';', lijst));
    EXPECT_EQ(lijst.size(), kMaxCsvVelden);
}

TEST(BepaalScheidingsteken, MostFrequentWithTiesInOrder) {
    using R = std::vector<std::string>;
    EXPECT_EQ(BepaalScheidingsteken(R{"a;b;c", "1,5;2,5;3"}), ';');
    EXPECT_EQ(BepaalScheidingsteken(R{"a,b,c", "\"1,5\",x;y,z"}), ',');
    EXPECT_EQ(BepaalScheidingsteken(R{"a\tb\tc", "d,e"}), '\t');
    EXPECT_EQ(BepaalScheidingsteken(R{"a;b", "c,d"}), ';');
    EXPECT_EQ(BepaalScheidingsteken(R{"a,b", "c\td"}), ',');
    EXPECT_EQ(BepaalScheidingsteken(R{"abc"}), ';');
    EXPECT_EQ(BepaalScheidingsteken(R{}), ';');
}

TEST(DecodeerCsv, CharacterSetsAndLineEnds) {
    using R = std::vector<std::string>;
    struct Geval {
        std::string bytes;
        CsvCodering codering;
        R regels;
    };
    const Geval gevallen[] = {
        {"a;b\r\nc;d\r\n", CsvCodering::Cp1252, {"a;b", "c;d"}},
        {"a\nb", CsvCodering::Cp1252, {"a", "b"}},
        {"a\rb\r\rc", CsvCodering::Cp1252, {"a", "b", "", "c"}},
        {"a\r\n\r\nb\n\rc", CsvCodering::Cp1252, {"a", "", "b", "", "c"}},
        {"", CsvCodering::Cp1252, {}},
        // Windows-1252 bytes that are no UTF-8 stay as they are.
        {"Caf\xE9;K\xF6ln", CsvCodering::Cp1252, {"Caf\xE9;K\xF6ln"}},
        // UTF-8 without mark is recognised by its characters outside ASCII.
        {"Caf\xC3\xA9 \xE2\x82\xAC", CsvCodering::Utf8, {"Caf\xE9 \x80"}},
        {"\xEF\xBB\xBF"
         "a;\xC3\xB6\r\nb",
         CsvCodering::Utf8Bom,
         {"a;\xF6", "b"}},
        // Characters that Windows-1252 lacks become "?".
        {"\xEF\xBB\xBF\xE4\xB8\xAD", CsvCodering::Utf8Bom, {"?"}},
        {std::string("\xFF\xFE"
                     "a\0;\0\xE9\0\r\0\n\0b\0",
                     14),
         CsvCodering::Utf16LE,
         {"a;\xE9", "b"}},
        {std::string("\xFE\xFF\0a\0;\x20\xAC", 8), CsvCodering::Utf16BE, {"a;\x80"}},
        // A lone surrogate and an odd last byte.
        {std::string("\xFF\xFE\x00\xD8"
                     "a\0x",
                     7),
         CsvCodering::Utf16LE,
         {"?a?"}},
    };
    for (const auto& g : gevallen) {
        const CsvTekst t = DecodeerCsv(g.bytes);
        EXPECT_EQ(t.codering, g.codering) << g.bytes;
        EXPECT_EQ(t.regels, g.regels) << g.bytes;
    }
}
