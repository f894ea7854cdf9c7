/*
 * Tests the VAT calculator: BerekenBtw works out the other two amounts from the first usable one
 * of amount, VAT and total, and reports which one it used. The helpers for whole numbers, cents,
 * cutting off and VAT are tested on their own. The table test copies each case's input, lets
 * BerekenBtw change the copy in place, then compares what it returned, the three amounts, and the
 * percentage, which must stay as it was.
 */
#include "tools/BtwCalculator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vaxito;

namespace {

// One table row: a name for the failure trace, the input, the amount the calculator should say it
// started from, and the three amounts expected afterwards.
struct Geval {
    const char* naam;
    // Brace-initialised in the order amount, VAT, total, percentage, whole-amounts flag, which
    // every row below relies on.
    BtwCalculatorWaarden in;
    BtwGegeven gegeven;
    long double bedrag, btw, totaal;
};

// Amounts compared to the cent (or closer): the calculator shows two decimals.
void VerwachtBedrag(long double werkelijk, long double verwacht, const char* wat) {
    // EXPECT_NEAR takes doubles, so both sides are converted; 0.000001 is far below the half cent
    // that would tell two shown amounts apart.
    EXPECT_NEAR(static_cast<double>(werkelijk), static_cast<double>(verwacht), 0.000001) << wat;
}

} // namespace

TEST(BtwCalculator, RekentVanuitHetEersteGevuldeBedrag) {
    const Geval gevallen[] = {
        {"bedrag 100 tegen 21%", {100, 0, 0, 21, false}, BtwGegeven::Bedrag, 100, 21, 121},
        {"totaal 121 tegen 21%", {0, 0, 121, 21, false}, BtwGegeven::Totaal, 100, 21, 121},
        {"bedrag wint van btw", {100, 5, 0, 21, false}, BtwGegeven::Bedrag, 100, 21, 121},
        {"btw wint van totaal", {0, 21, 500, 21, false}, BtwGegeven::Btw, 100, 21, 121},
        // 10 / 21 x 100 = 47,619.. is cut to 47,61 (VAT 9,99); 47,62 gives exactly 10,00.
        {"btw 10 tegen 21%", {0, 10, 0, 21, false}, BtwGegeven::Btw, 47.62L, 10, 57.62L},
        {"btw 10 gehele bedragen", {0, 10, 0, 21, true}, BtwGegeven::Btw, 48, 10, 58},
        {"gehele bedragen ronden 99,50 af",
         {99.5L, 0, 0, 21, true},
         BtwGegeven::Bedrag,
         100,
         21,
         121},
        {"gehele bedragen kappen de btw af", {10, 0, 0, 21, true}, BtwGegeven::Bedrag, 10, 2, 12},
        {"btw in centen afgekapt", {10, 0, 0, 21, false}, BtwGegeven::Bedrag, 10, 2.1L, 12.1L},
        // 100 x 100 / 109 = 91,743..: 91,74 gives VAT 8,25 and total 99,99; 91,75 gives 8,25
        // and 100,00.
        {"totaal 100 tegen 9%", {0, 0, 100, 9, false}, BtwGegeven::Totaal, 91.75L, 8.25L, 100},
        // 1100 / 121 = 9,09: 9 gives VAT 1 (not 2) and 10 gives a total of 12, so 9 and 2 stay.
        {"totaal zonder passend bedrag", {0, 0, 11, 21, true}, BtwGegeven::Totaal, 9, 2, 11},
        {"percentage 0 laat alles staan", {100, 7, 3, 0, false}, BtwGegeven::Geen, 100, 7, 3},
        {"geen bedrag", {0, 0, 0, 21, false}, BtwGegeven::Geen, 0, 0, 0},
        {"negatieve bedragen tellen niet", {-5, 0, 0, 21, false}, BtwGegeven::Geen, -5, 0, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A copy, because BerekenBtw writes into its argument and g.in is still needed to check
        // the percentage.
        BtwCalculatorWaarden w = g.in;
        EXPECT_EQ(BerekenBtw(w), g.gegeven);
        VerwachtBedrag(w.bedrag, g.bedrag, "bedrag");
        VerwachtBedrag(w.btw, g.btw, "btw");
        VerwachtBedrag(w.totaal, g.totaal, "totaal");
        EXPECT_EQ(w.percentage, g.in.percentage);
    }
}

TEST(BtwCalculator, HulpfunctiesKappenAfNaEenZetjeVanNul) {
    EXPECT_EQ(Geheel(2.9999999L), 3); // the nudge lifts it over 3
    EXPECT_EQ(Geheel(2.99L), 2);
    // Negative values are cut towards zero, as -2.5 giving -2 shows, with the nudge acting on the
    // size of the value.
    EXPECT_EQ(Geheel(-2.9999999L), -3);
    EXPECT_EQ(Geheel(-2.5L), -2);
    EXPECT_EQ(Geheel(3e9L), 2147483647);
    EXPECT_EQ(Geheel(-3e9L), 2147483647);
    // 0.29 * 100 is 28.999.. in binary; the nudge keeps it at 29 cents.
    EXPECT_EQ(Centen(0.29L), 0.29L);
    // Without whole amounts the cut is to cents; with them it is to whole units, so 47.619 becomes
    // 47.
    EXPECT_EQ(Afkappen(47.619L, false), Centen(47.619L));
    EXPECT_EQ(Afkappen(47.619L, true), 47);
    // The VAT with whole amounts is cut without the nudge.
    EXPECT_EQ(BtwOver(21, 4.7619047L, true), 0);
    // 21% of 47.61 is 9.9981, cut to 9.99.
    EXPECT_NEAR(static_cast<double>(BtwOver(21, 47.61L, false)), 9.99, 1e-9);
}

TEST(BtwCalculator, LegenLaatHetPercentageStaan) {
    BtwCalculatorWaarden w{100, 21, 121, 21, true};
    LeegBedragen(w);
    EXPECT_EQ(w.bedrag, 0);
    EXPECT_EQ(w.btw, 0);
    EXPECT_EQ(w.totaal, 0);
    // Clearing touches only the three amounts; the percentage and the whole-amounts flag stay for
    // the next calculation.
    EXPECT_EQ(w.percentage, 21);
    EXPECT_TRUE(w.geheleBedragen);
}
