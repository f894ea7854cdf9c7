/*
 * Checks number and amount formatting in Dutch and English style, parsing of text into numbers,
 * and the rounding helpers with their overflow flag.
 */
#include "foundation/Getallen.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(Getallen, GetalOpmaak) {
    struct {
        long long waarde;
        int lengte;
        const char* uit;
    } gevallen[] = {
        {-1234, 10, "    -1.234"}, {1234567, 7, "1234567"},   {1000000000, 14, " 1.000.000.000"},
        {-123, 10, "      -123"},  {0, 6, "     0"},          {123456, 6, "123456"},
        {123456, 8, " 123.456"},   {1234567, 8, "1.234.567"}, {-100000, 10, "  -100.000"},
    };
    for (const auto& g : gevallen) {
        // Output is right-aligned to the width with dots between thousands; when the bare digits
        // exactly fill the width, as 1234567 in 7, no separators are added.
        EXPECT_EQ(Getal64Opmaak(g.waarde, g.lengte), g.uit) << g.waarde;
        // Values inside the 32-bit range must come out the same from the 32-bit variant.
        if (g.waarde > -2147483648LL && g.waarde < 2147483647LL) {
            EXPECT_EQ(GetalOpmaak(static_cast<std::int32_t>(g.waarde), g.lengte), g.uit);
        }
    }
}

TEST(Getallen, BedragOpmaak) {
    // Halves round away from zero: 12.345 becomes 12,35, and -2.5 with no decimals becomes -3.
    EXPECT_EQ(BedragOpmaak(12.345L, 10, 2), "     12,35");
    EXPECT_EQ(BedragOpmaak(-2.5L, 6, 0), "    -3");
    EXPECT_EQ(BedragOpmaak(1234.5L, 10, 2), "  1.234,50");
    EXPECT_EQ(BedragOpmaak(1234567.0L, 10, 0), " 1.234.567");
    EXPECT_EQ(BedragOpmaak(0.0L, 10, 0), "         0");
    // The style is a shared setting, so it is switched back to Dutch before the test ends.
    ZetTaalOpmaak(false);
    EXPECT_EQ(BedragOpmaak(1234.5L, 10, 2), "  1,234.50");
    EXPECT_EQ(GetalOpmaak(-1234, 10), "    -1,234");
    EXPECT_EQ(HuidigeOpmaak().nihilWoord, "NIL");
    ZetTaalOpmaak(true);
    EXPECT_EQ(HuidigeOpmaak().nihilWoord, "NIHIL");
}

TEST(Getallen, TextToNumber) {
    std::int32_t w = 0;
    EXPECT_TRUE(TekstNaarGetal("  -42 ", w));
    EXPECT_EQ(w, -42);
    EXPECT_TRUE(TekstNaarGetal("-2147483648", w));
    EXPECT_FALSE(TekstNaarGetal("2147483648", w));
    EXPECT_FALSE(TekstNaarGetal("12a", w));
    EXPECT_FALSE(TekstNaarGetal("", w));
    EXPECT_EQ(GetalOfNul("x"), 0);
    // Only the leading whole part is taken: the dot ends the number, and a prefix such as EUR is
    // skipped.
    EXPECT_EQ(BedragUitTekst("-12.500"), -12);
    EXPECT_EQ(BedragUitTekst("1.234"), 1);
    EXPECT_EQ(BedragUitTekst("EUR 1234,56"), 1234);
    EXPECT_EQ(BedragUitTekst("abc"), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(TekstNaarReal(" 12,5 ")), 12.5);
    // TekstNaarReal expects a decimal comma and gives 0 for a dot; PuntTekstNaarReal takes the
    // dot.
    EXPECT_DOUBLE_EQ(static_cast<double>(TekstNaarReal("12.5")), 0.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(PuntTekstNaarReal("1234.56")), 1234.56);
    EXPECT_EQ(RealNaarTekst(2.345L, 2, ','), "2,35");
    EXPECT_EQ(RealNaarTekst(-0.001L, 2, '.'), "0.00");
}

TEST(Getallen, RoundingAndTruncation) {
    EXPECT_EQ(RondAf(2.5L), 3);
    EXPECT_EQ(RondAf(-2.5L), -3);
    EXPECT_EQ(RondAf(2.4999L), 2);
    EXPECT_FALSE(RondAfOverflow());
    // 3e9 lies beyond the 32-bit range, so the result is 0 and the overflow flag is set.
    EXPECT_EQ(RondAf(3e9L), 0);
    EXPECT_TRUE(RondAfOverflow());
    EXPECT_EQ(RondAf(1.0L), 1);
    EXPECT_FALSE(RondAfOverflow()); // cleared at every call
    // A value within a tiny margin below the next integer counts as that integer; otherwise the
    // fraction is dropped.
    EXPECT_EQ(KapAf(12.99999999999L), 13);
    EXPECT_EQ(KapAf(12.5L), 12);
    EXPECT_EQ(KapAf(-12.99999999999L), -13);
    EXPECT_TRUE(GelijkOngeveer(1.0L, 1.000000005L));
    EXPECT_FALSE(GelijkOngeveer(1.0L, 1.0001L));
    EXPECT_EQ(NietNegatief(-5), 0);
}
