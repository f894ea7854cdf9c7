/*
 * Checks the date helpers on DDMMYYYY and DDMMYY strings: validity, a day count, ordering,
 * written-out and separated forms, and today's date and time read from a replaceable clock.
 */
#include "foundation/Datum.h"
#include "foundation/Klok.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(Datum, DatumGeldig) {
    struct {
        const char* tekst;
        bool geldig;
    } gevallen[] = {
        {"29022021", false}, {"31042021", false}, {"29022020", true},  {"01010021", false},
        {"31122021", true},  {"00012021", false}, {"01132021", false}, {"290200", true},
        {"290201", false},   {"0101202", false},  {"", false},         {"0a012021", false},
        {"30022024", false}, {"31062021", false}, {"31072021", true},  {"29021900", false},
    };
    // 29022020 passes but 29021900 does not, since 1900 is not a leap year; the short year 00 is
    // read as 2000, so 290200 passes and 290201 fails.
    for (const auto& g : gevallen) EXPECT_EQ(DatumGeldig(g.tekst), g.geldig) << g.tekst;
}

TEST(Datum, DagNummer) {
    // Counting starts at 0 on 1 January 1600, so 1 March 1600 is 31 + 29 = 60 with 1600 a leap
    // year; invalid input below also gives 0.
    EXPECT_EQ(DagNummer("01031600"), 60);
    EXPECT_EQ(DagNummer("01011601"), 366);
    EXPECT_EQ(DagNummer("01011600"), 0);
    EXPECT_EQ(DagNummer("01021600"), 31);
    EXPECT_EQ(DagNummer("010321"), DagNummer("01031921")); // 20 and above is 19yy
    EXPECT_EQ(DagNummer("010319"), DagNummer("01032019"));
    EXPECT_EQ(DagNummer("01032021") - DagNummer("28022021"), 1);
    EXPECT_EQ(DagNummer("01012022") - DagNummer("01012021"), 365);
    EXPECT_EQ(DagNummer("31042021"), 0);
    EXPECT_EQ(DagNummer("1234"), 0);
}

TEST(Datum, TodayComesFromTheClock) {
    KlokVervanger klok({2021, 2, 5, 9, 7, 30, 0});
    EXPECT_EQ(DatumVandaag(), "05022021");
    EXPECT_EQ(DatumVandaagKort(), "050221");
    EXPECT_EQ(TijdNu(), "0907");
}

TEST(Datum, WrittenOutAndSeparated) {
    EXPECT_EQ(DatumVoluit("05012021"), "5 januari 2021");
    // Here the two-digit years 99 and 79 become 1999 and 2079.
    EXPECT_EQ(DatumVoluit("311299"), "31 december 1999");
    EXPECT_EQ(DatumVoluit("010179"), "1 januari 2079");
    EXPECT_EQ(DatumMetTeken("05012021", '-'), "05-01-2021");
    EXPECT_EQ(DatumMetTeken("", '-'), "");
}

TEST(Datum, DatumVoor) {
    EXPECT_TRUE(DatumVoor("31012020", "01022020"));
    EXPECT_FALSE(DatumVoor("01022020", "01022020"));
    EXPECT_TRUE(DatumVoor("31122020", "01012021"));
    EXPECT_TRUE(DatumVoor("3112", "0101") == false);
    EXPECT_TRUE(DatumVoor("0101", "3112"));
    EXPECT_TRUE(DatumVoor("311220", "010121"));
}
