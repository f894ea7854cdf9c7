/*
 * Checks the cleaning of single CSV cells before import. Amounts become whole euros with their
 * sign, country codes and VAT numbers are stripped and upper-cased, texts lose their accents, and
 * period codes are checked against a declaration year. Each amount case goes through
 * NormaliseerBedrag and then LeesBedrag, so the cleaned text must also parse to the expected
 * number.
 */
#include "import/CsvNormalisatie.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(CsvNormalisatie, AmountsAsBookkeepingWritesThem) {
    struct Geval {
        const char* cel;
        const char* schoon;
        std::int32_t waarde;
    };
    // Either separator style is read and the thousands separator dropped, so '1,234' and '1.234'
    // both give 1234. Cents are cut, not rounded: '12.99' gives 12 and '0,99' gives 0. Brackets or
    // a trailing minus make the amount negative, and text without digits becomes empty.
    const Geval gevallen[] = {
        {"1.234,56", "1234", 1234},
        {"1,234.56", "1234", 1234},
        {"1.234", "1234", 1234},
        {"1,234", "1234", 1234},
        {"12,5", "12", 12},
        {" 12.99 ", "12", 12},
        {"(12,50)", "-12", -12},
        {"12-", "-12", -12},
        {"-12,50", "-12", -12},
        {"EUR 1 000", "1000", 1000},
        {"()", "", 0},
        {"-", "-", 0},
        {"", "", 0},
        {"abc", "", 0},
        {"0,99", "0", 0},
        {"999999999", "999999999", 999999999},
    };
    for (const auto& g : gevallen) {
        const std::string s = NormaliseerBedrag(g.cel);
        EXPECT_EQ(s, g.schoon) << g.cel;
        std::int32_t w = -1;
        // w starts at -1 and the default passed is 0, so the empty cases prove that LeesBedrag
        // wrote the default.
        EXPECT_TRUE(LeesBedrag(s, 0, w)) << g.cel;
        EXPECT_EQ(w, g.waarde) << g.cel;
    }
}

TEST(CsvNormalisatie, LeesBedragRefusesWhatIsNoWholeNumber) {
    std::int32_t w = 0;
    // An empty text takes the default, 7 here, while a lone '-' reads as 0. The lowest int32 is
    // accepted, but one past the highest is refused, as are misplaced or doubled minus signs.
    EXPECT_TRUE(LeesBedrag("", 7, w));
    EXPECT_EQ(w, 7);
    EXPECT_TRUE(LeesBedrag("-", 7, w));
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(LeesBedrag("(12)", 0, w));
    EXPECT_EQ(w, -12);
    EXPECT_TRUE(LeesBedrag("-2147483648", 0, w));
    EXPECT_EQ(w, INT32_MIN);
    for (const char* fout : {"12-34", "--5", "-5-", "2147483648", "99999999999999999999"})
        EXPECT_FALSE(LeesBedrag(fout, 0, w)) << fout;
}

TEST(CsvNormalisatie, CodesNumbersAndTexts) {
    // A country code keeps only its letters, upper-cased; a hyphen and a byte above 127 are
    // dropped.
    EXPECT_EQ(NormaliseerLandcode(" d-e "), "DE");
    EXPECT_EQ(NormaliseerLandcode("\xE9s"), "S");
    EXPECT_EQ(NormaliseerNummer(" de 123.456.789 "), "DE123456789");
    // A VAT number is upper-cased and loses its blanks and dots, while '*' and '+' stay.
    EXPECT_EQ(NormaliseerNummer("ie1234*+x"), "IE1234*+X");
    // Letters with accents lose them and keep their case; other characters above 127 become "?".
    EXPECT_EQ(NormaliseerTekst("  Soci\xE9t\xE9 G\xC9N\xC9RALE "), "Societe GENERALE");
    EXPECT_EQ(NormaliseerTekst("Hauptstra\xDF"
                               "e \x80 \xC6"),
              "Hauptstrase ? ?");
    EXPECT_EQ(NormaliseerTekst("K\xD6LN k\xF6ln \x8A\x9A"), "KOLN koln Ss");
}

TEST(CsvNormalisatie, PeriodCodesForAYear) {
    struct Geval {
        int jaar;
        const char* code;
        const char* schoon;
    };
    // Codes are lower-cased, stripped of blanks and hyphens, and cut to three characters, so
    // 'Jaar' becomes 'jaa'. In 2009 and 2015 a quarter code keeps only its digit, and an invalid
    // 'k5' keeps only its letter. For year 9, 'k1' is kept as typed.
    const Geval gevallen[] = {
        {2021, " K1 ", "k1"}, {2021, "M-01", "m01"}, {2020, "MJF", "mjf"}, {21, "Jaar", "jaa"},
        {2009, "K1", "1"},    {2009, "k5", "k"},     {9, "k1", "k1"},      {2015, "q3", "3"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(NormaliseerTijdvak(g.jaar, g.code), g.schoon) << g.jaar << " " << g.code;
}

TEST(CsvNormalisatie, CountryTypedInFrontOfTheNumber) {
    std::string land, nummer;
    // With a blank country cell, two leading letters from the list become the country, with their
    // case kept, and the rest becomes the number. It refuses when a country is already given, when
    // no number remains, or when the letters are not in the list.
    ASSERT_TRUE(SplitsLandcode("", "DE123456789", land, nummer));
    EXPECT_EQ(land, "DE");
    EXPECT_EQ(nummer, "123456789");
    ASSERT_TRUE(SplitsLandcode(" ", " fr12345678901", land, nummer));
    EXPECT_EQ(land, "fr");
    EXPECT_EQ(nummer, "12345678901");
    EXPECT_FALSE(SplitsLandcode("DE", "DE123456789", land, nummer));  // a country is there
    EXPECT_FALSE(SplitsLandcode("", "DE", land, nummer));             // too short
    EXPECT_FALSE(SplitsLandcode("", "NL123456789B01", land, nummer)); // not a country of the list
    EXPECT_FALSE(SplitsLandcode("", "EU372123456", land, nummer));
}
