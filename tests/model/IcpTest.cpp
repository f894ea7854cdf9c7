/*
 * Checks the ICP statement calculation. The IcpTest fixture fixes the clock and the period choice,
 * and its helpers add lines to period 14 and run Bereken. Tests then read each line's status,
 * messages and inclusion flag, the period totals and the sendability in berekend(). Other tests
 * call the code normalisers, the call-off-stock check, duplicate search, sorting, copying between
 * periods, the line limit and the fiscal-unit check directly. The last test checks that a
 * declaration copy shares lines until a recalculation changes them.
 */
#include "Fixture.h"
#include "model/AangifteSchrijver_p.h"
#include "pages/IcpPagina.h"

#include "foundation/Klok.h"
#include "model/BtwBerekening.h"
#include "model/Icp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

using namespace vaxito;

namespace {
// An ICP statement for the second quarter of 2021, calculated on 15 July 2021.
struct IcpTest : ::testing::Test {
    KlokVervanger klok{{2021, 7, 15}};
    std::unique_ptr<Aangifte> a = test::Bedrijf();
    // The period choice is set before any test body runs, and Regel always adds to period 14.
    IcpTest() { a->ZetIcpPeriodeKeuze(42); }
    IcpRegel& Regel(const char* land, const char* nummer, std::int32_t lev, std::int32_t dnst = 0) {
        return test::Regel(*a, 14, land, nummer, lev, dnst);
    }
    void Bereken() { vaxito::Bereken(*a); }
};
} // namespace

TEST_F(IcpTest, IncludedAndExcludedLines) {
    // Adding a line may move the others: they are looked up by position once all are in.
    Regel("de", " 123 456 789 ", 1000);
    Regel("EU", "372123456", 500);
    Regel("", "", 0);
    Regel("", "123456789", 100);
    Regel("DE", "1234567890123", 100);
    Regel("DE", "DE123456789", 100);
    Regel("XX", "123", 100);
    Bereken();
    const TICPData& lijst = a->Icp(14);
    const IcpRegel& de = lijst.Regel(1);
    const IcpRegel& eu = lijst.Regel(2);
    const IcpRegel& naam = lijst.Regel(3);
    const IcpRegel& zonderLand = lijst.Regel(4);
    const IcpRegel& lang = lijst.Regel(5);
    const IcpRegel& twijfel = lijst.Regel(6);
    const IcpRegel& onbekend = lijst.Regel(7);
    // The first line is normalised in place: the country code is upper-cased and the spaces are
    // stripped from the number.
    EXPECT_EQ(de.Landcode.str(), "DE");
    EXPECT_EQ(de.BtwNummer.str(), "123456789");
    EXPECT_EQ(de.Status.str(), "V");
    EXPECT_EQ(de.InVerzending.str(), "Ja");
    EXPECT_TRUE(de.Opgenomen);

    EXPECT_FALSE(eu.Opgenomen);
    EXPECT_EQ(eu.InVerzending.str(), "Nee");
    EXPECT_EQ(eu.Status.str(), "");

    // The third line still counts as in use because the fixture gives every line the name Klant,
    // but with no country or number it is not included.
    EXPECT_TRUE(naam.InGebruik);
    EXPECT_FALSE(naam.Opgenomen);

    EXPECT_EQ(zonderLand.LandMelding.str(), " Landcode? Ctrl+L");
    EXPECT_FALSE(zonderLand.Verzendbaar);

    EXPECT_EQ(lang.Status.str(), " ");
    EXPECT_FALSE(lang.Opgenomen);

    // A number carrying its own country prefix is kept but marked doubtful with a lower-case v,
    // and it is still sent.
    EXPECT_EQ(twijfel.Status.str(), "v");
    EXPECT_EQ(twijfel.InVerzending.str(), "Ja (twijfelachtig BTW-nummer)");
    EXPECT_EQ(twijfel.NummerMelding.str(), " moet 9 tekens lang zijn (is nu 11)");
    EXPECT_EQ(twijfel.LandInNummer.str(), "Land (DE) niet in nummer!");

    EXPECT_EQ(onbekend.LandMelding.str(), " Landcode? Ctrl+L");
    EXPECT_FALSE(onbekend.Opgenomen);

    EXPECT_EQ(a->IcpBedrag(14, E_Leveringen), 1100);
    EXPECT_EQ(a->IcpBedrag(14, E_NietLeveringen), 500 + 100 + 100 + 100);
    EXPECT_EQ(a->Getal(14, B_IcpRegelsInGebruik), 7);
    EXPECT_EQ(a->Getal(14, B_IcpTwijfelachtig), 1);
    EXPECT_EQ(IcpRegelsTekst(*a), "Aantal regels 7 (max  10000)  [1 twijfelachtig =v]");
    // Excluded lines do not stop the statement being sent while an included line has an amount.
    EXPECT_TRUE(a->berekend().OpgaafVerzendbaar);
}

TEST_F(IcpTest, StatementWithoutAmountsIsNotSendable) {
    Regel("DE", "123456789", 0);
    Bereken();
    // A statement whose only line has no amount cannot be sent.
    EXPECT_FALSE(a->berekend().OpgaafVerzendbaar);
}

TEST_F(IcpTest, Corrections) {
    struct {
        const char *jaar, *code;
        bool dienst;
        const char* melding;
    } gevallen[] = {
        {"2021", "k1", false, ""},
        {"2021", "1", false, ""},
        {"21", "m03", false, ""},
        {"2021", "k2", false, "in huidige periode ?"},
        {"2021", "m5", false, "in huidige periode ?"},
        // Messages are stored in 30 characters.
        {"2021", "k3", false, " periode in toekomst/niet lega"},
        {"2013", "k1", false, " te lang geleden"},
        {"2020", "j", false, ""},
        {"2021", "j", false, " ICP-periode?"},
        {"2022", "k1", false, " ICP-periode?"},
        {"2009", "m1", false, " ICP-periode?"},
        {"2009", "k1", true, "Diensten vanaf 2010 "},
        {"2012", "k1", true, "Jaar?"},
        {"2012", "x", true, " ICP-periode?Jaar?"},
        {"2015", "mjf", true, ""},
    };
    for (const auto& g : gevallen) {
        // Emptying the list each round makes r the first line again, with no corrections left from
        // the previous row.
        AangifteSchrijver(*a).Icp(14).Leeg();
        IcpRegel& r = Regel("DE", "123456789", 0);
        test::Correctie(g.dienst ? r.CorrDiensten[0] : r.CorrLeveringen[0], -250, g.jaar, g.code);
        Bereken();
        const IcpCorrectie& c = g.dienst ? r.CorrDiensten[0] : r.CorrLeveringen[0];
        EXPECT_EQ(c.Melding.str(), g.melding) << g.jaar << " " << g.code;
        // For every row an empty message goes with Fout being zero and the line being included, so
        // any message blocks the line.
        EXPECT_EQ(c.Fout != 0, g.melding[0] != 0);
        EXPECT_EQ(r.Opgenomen != 0, g.melding[0] == 0) << g.jaar << " " << g.code;
    }
}

TEST_F(IcpTest, SamePeriodTwiceInALineExcludesIt) {
    IcpRegel& r = Regel("DE", "123456789", 100);
    test::Correctie(r.CorrLeveringen[0], 10, "2021", "k1");
    test::Correctie(r.CorrLeveringen[1], 20, "2021", "1");
    Bereken();
    // k1 and 1 normalise to the same period, so the second correction is flagged. Both amounts
    // still count in the sum, 10 + 20 = 30.
    EXPECT_EQ(r.CorrLeveringen[1].Melding.str(), " Periode dubbel ingevoerd ");
    EXPECT_EQ(r.SomCorrLeveringen + 0, 30);
    EXPECT_FALSE(r.Opgenomen);
    EXPECT_EQ(r.Status.str(), "");
}

TEST_F(IcpTest, CallOffStock) {
    struct {
        const char *jaar, *code;
        const char* melding;
    } gevallen[] = {
        {"", "k1", "Jaar vanaf 2020"},
        {"2019", "k1", "Niet eerder dan 2020"},
        {"2020", "q", " Periode?"},
        {"2021", "k1", ""},
        {"2021", "k2", " Niet in huidige periode "},
        {"2021", "k3", " Niet in toekomst"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ValideerVoorraad(false, g.jaar, g.code, 14), g.melding) << g.jaar << g.code;
    // With true as the first argument, the same k2 in the current period passes.
    EXPECT_EQ(ValideerVoorraad(true, "2021", "k2", 14), "");

    Regel("FR", "XX123456789", 0).VoorraadDezePeriode = "j";
    IcpRegel& tweede = Regel("FR", "XX123456780", 0);
    tweede.CorrVoorraad[0].Jaar = "2021";
    tweede.CorrVoorraad[0].Periode = "k2";
    Bereken();
    const IcpRegel& stock = a->Icp(14).Regel(1);
    const IcpRegel& fout = a->Icp(14).Regel(2);
    EXPECT_EQ(stock.AfroepMarker.str(), "j");
    EXPECT_TRUE(stock.Opgenomen); // empty correction rows do not block it
    EXPECT_EQ(fout.CorrVoorraad[0].Melding.str(), " Niet in huidige periode ");
    EXPECT_FALSE(fout.Opgenomen);
    // Only the first line counts as a call-off line, so the count is 1.
    EXPECT_EQ(a->Getal(14, B_IcpAfroep), 1);
}

TEST_F(IcpTest, ChangeOfCustomer) {
    IcpRegel& r = Regel("BE", "0123456789", 0);
    IcpWijzigingAfnemer& w = r.WijzigingAfnemer[0];
    w.Jaar = "2021";
    w.Periode = "k1";
    w.Landcode = "de";
    w.BtwNummer = "12345678";
    IcpWijzigingAfnemer& zonderKlant = r.WijzigingAfnemer[1];
    zonderKlant.Jaar = "2021";
    zonderKlant.Periode = "k1";
    Bereken();
    // The 8-digit number only gives a remark truncated to 30 characters, and the country code is
    // upper-cased.
    EXPECT_EQ(w.Melding.str(), " moet 9 tekens lang zijn (is n"); // a remark, not an error
    EXPECT_FALSE(w.Fout);
    EXPECT_EQ(w.Landcode.str(), "DE");
    EXPECT_EQ(zonderKlant.Melding.str(), "Land nr afnemer?");
    EXPECT_NE(r.FoutWijziging + 0, 0);
    EXPECT_FALSE(r.Opgenomen);
    // Resetting the second entry to a default one removes it, which leaves one change and lets the
    // line be included again.
    zonderKlant = IcpWijzigingAfnemer{};
    Bereken();
    EXPECT_EQ(r.AantalWijzigingen + 0, 1);
    EXPECT_TRUE(r.Opgenomen);
}

TEST_F(IcpTest, ViesResultIsClearedWhenTheNumberChanges) {
    IcpRegel& r = Regel("DE", "123456789", 10);
    r.GecontroleerdNummer = "DE123456789";
    r.ViesC = "C";
    r.ViesResultaat = "A";
    Bereken();
    // The VIES result stays while the checked number still matches the line's country and number,
    // and both fields are cleared once the number changes.
    EXPECT_EQ(r.ViesC.str(), "C");
    r.BtwNummer = "123456780";
    Bereken();
    EXPECT_EQ(r.ViesC.str(), "");
    EXPECT_EQ(r.ViesResultaat.str(), "");
}

TEST_F(IcpTest, DuplicatesAndTotals) {
    Regel("DE", "123456789", 500);
    Regel("de", "123456789", 500);
    Regel("FR", "XX123456789", 100, 40);
    Regel("FR", "XX123456789", 200, 40);
    IcpRegel& c1 = Regel("BE", "0123456789", 0);
    test::Correctie(c1.CorrLeveringen[0], 10, "2020", "k4");
    IcpRegel& c2 = Regel("BE", "0123456789", 0);
    test::Correctie(c2.CorrLeveringen[0], 20, "2020", "k4");
    Bereken();
    std::vector<std::string> lev, corr, dnst;
    ZoekDubbeleInvoer(*a, 1, lev);
    ZoekDubbeleInvoer(*a, 3, corr);
    ZoekDubbeleInvoer(*a, 5, dnst);
    // DE and de with the same number and amount count as one duplicate delivery. The two FR lines
    // differ in deliveries, so their key is listed without an amount, but their equal services of
    // 40 are reported.
    EXPECT_EQ(lev, (std::vector<std::string>{"DE-123456789 levering 500 komt dubbel voor  !?",
                                             "FR-XX123456789"}));
    EXPECT_EQ(corr, std::vector<std::string>{" ! BE-0123456789 - 2020k4-"});
    EXPECT_EQ(dnst, std::vector<std::string>{"FR-XX123456789 dienst 40 komt dubbel voor  !?"});

    EXPECT_EQ(a->IcpBedrag(14, E_AlleLeveringen), 1300);
    EXPECT_EQ(a->IcpBedrag(14, E_Correcties), 30);
    // All deliveries are 500 + 500 + 100 + 200 = 1300, the corrections are 10 + 20, and the
    // services add 2 × 40.
    EXPECT_EQ(a->IcpBedrag(14, E_Totaal), 1300 + 30 + 80);
    IcpJaarTotalen(*a);
    EXPECT_EQ(a->berekend().icpJaar[4].kwartalen, 1410); // E1018
    EXPECT_EQ(a->berekend().icpJaar[4].totaal, 1410);
}

TEST_F(IcpTest, NegativeAmountsAreCounted) {
    IcpRegel& r = Regel("DE", "123456789", -100);
    test::Correctie(r.CorrLeveringen[0], -50, "2020", "k4");
    Bereken();
    // Negative amounts are counted by size: 100 plus 50 gives 150.
    EXPECT_EQ(a->IcpBedrag(14, E_Negatief), 150);
}

TEST_F(IcpTest, CopyFromAnotherPeriodTakesOnlyTheCustomer) {
    IcpRegel& bron = test::Regel(*a, 13, "DE", "123456789", 700);
    bron.Straat = "Hauptstr. 1";
    bron.Plaats = "Berlin";
    test::Regel(*a, 13, "", "", 0);
    Bereken();
    // Only the first line of period 13 can be copied, because the second is empty.
    EXPECT_EQ(KopieerbareRegels(*a, 13), std::vector<std::size_t>{1});
    EXPECT_EQ(KopieerUitAnderePeriode(*a, 13, {1}), 1u);
    const IcpRegel& kopie = a->Icp(14).Regel(1);
    EXPECT_EQ(kopie.Naam.str(), "Klant");
    EXPECT_EQ(kopie.Straat.str(), "Hauptstr. 1");
    EXPECT_EQ(kopie.Plaats.str(), "Berlin");
    // The copy takes the customer's name and address but not the amounts.
    EXPECT_EQ(kopie.Leveringen + 0, 0);
}

TEST_F(IcpTest, SortingKeepsUnusedLinesLast) {
    Regel("DE", "3", 30).Naam = "b";
    AangifteSchrijver(*a).Icp(14).NieuweRegel();
    Regel("DE", "1", 10).Naam = "C";
    Regel("DE", "2", 20).Naam = "a";
    Bereken();
    SorteerIcpRegels(*a, 14, IcpKolom::Leveringen, false);
    // Sorting descending by deliveries gives 30, 20, 10, and the unused line stays after them.
    EXPECT_EQ(a->Icp(14).Regel(1).Leveringen + 0, 30);
    EXPECT_EQ(a->Icp(14).Regel(3).Leveringen + 0, 10);
    EXPECT_FALSE(a->Icp(14).Regel(4).InGebruik);
    SorteerIcpRegels(*a, 14, IcpKolom::Naam, true);
    // Sorting by name ignores case: a, b, C, although C comes before a in ASCII.
    EXPECT_EQ(a->Icp(14).Regel(1).Naam.str(), "a");
    EXPECT_EQ(a->Icp(14).Regel(3).Naam.str(), "C");
    AangifteSchrijver(*a).Icp(14).Opschonen();
    // Opschonen removes the unused line and renumbers the rest from 1.
    EXPECT_EQ(a->Icp(14).Count(), 3u);
    EXPECT_EQ(a->Icp(14).Regel(3).RegelNr + 0, 3);
}

TEST_F(IcpTest, LineLimit) {
    Bereken();
    TICPData& lijst = AangifteSchrijver(*a).Icp(14);
    for (std::size_t i = 0; i < kMaxIcpRegels - 1; ++i) lijst.NieuweRegel().InGebruik = 1;
    // One line below kMaxIcpRegels another is still allowed, and at the limit it is refused.
    EXPECT_TRUE(NieuweIcpRegelToegestaan(lijst));
    lijst.NieuweRegel().InGebruik = 1;
    EXPECT_FALSE(NieuweIcpRegelToegestaan(lijst));
    test::Regel(*a, 13, "DE", "123456789", 1);
    // Copying into a full period copies nothing and returns 0.
    EXPECT_EQ(KopieerUitAnderePeriode(*a, 13, {1}), 0u); // the period is full
}

TEST_F(IcpTest, FiscalUnit) {
    a->ZetAlgemeneTekst(P_BTWiclFE, "123456782");
    a->ZetAlgemeneTekst(P_NummerICLEenheidFE, "1");
    Regel("DE", "123456789", 10);
    Bereken();
    // A fiscal-unit number equal to the company's own is questioned and blocks the statement.
    EXPECT_EQ(a->berekend().fiscaleEenheidMelding, "= nummer werkmaatschappij ?");
    EXPECT_FALSE(a->berekend().OpgaafVerzendbaar);
    a->ZetAlgemeneTekst(P_BTWiclFE, "123456789");
    Bereken();
    EXPECT_EQ(a->berekend().fiscaleEenheidMelding, "Onjuist OB-nummer");
    // A number failing the check is called wrong, and the text pads the unit to two digits.
    EXPECT_EQ(a->berekend().fiscaleEenheidTekst, "123456789 B 01");
}

TEST(IcpCodes, NormaliseAndPeriodCodes) {
    EXPECT_EQ(NormaliseerPeriode("K1"), "k1");
    // A bare digit becomes a quarter code and leading zeros of months are dropped: 3 gives k3 and
    // M01 gives m1.
    EXPECT_EQ(NormaliseerPeriode("3"), "k3");
    EXPECT_EQ(NormaliseerPeriode("M01"), "m1");
    EXPECT_EQ(NormaliseerPeriode("m10"), "m10");
    EXPECT_EQ(NormaliseerJaar("'21"), "2021");
    EXPECT_EQ(NormaliseerJaar("2020"), "2020");
    // In 2009 the two-digit 04 is a valid period but m4 is not. In 2020 mon is valid but mjfx is
    // not, and under the fixed clock the current year's j and the future year 2022 are rejected.
    EXPECT_TRUE(CorrectiePeriodeGeldig("2009", "04"));
    EXPECT_FALSE(CorrectiePeriodeGeldig("2009", "m4"));
    EXPECT_TRUE(CorrectiePeriodeGeldig("2020", "mon"));
    EXPECT_FALSE(CorrectiePeriodeGeldig("2020", "mjfx"));
    EXPECT_FALSE(CorrectiePeriodeGeldig("2021", "j"));
    EXPECT_FALSE(CorrectiePeriodeGeldig("2022", "k1"));
}

// While a copy of the declaration (a snapshot being saved) shares a period's lines, recalculating
// gives the same lines and totals as in place, copies the lines only when one changes, and never
// changes the copy.
TEST_F(IcpTest, RecalculatingASharedListChangesOnlyTheOwnCopy) {
    Regel("de", " 123 456 789 ", 1000);
    Regel("FR", "XX123456789", 0).VoorraadDezePeriode = "j";
    Regel("XX", "123", 100);
    // Copying the declaration shares the lines of period 14 instead of duplicating them.
    const Aangifte ongerekend = *a; // shares the lines of period 14
    ASSERT_TRUE(a->Icp(14).Gedeeld());
    Bereken(); // un-shares: the lines change
    EXPECT_FALSE(a->Icp(14).Gedeeld());
    // Normalising de to DE changes the lines, so the recalculation un-shares them and the copy
    // keeps its raw text.
    EXPECT_EQ(ongerekend.Icp(14).Regel(1).Landcode.str(), "de");

    Aangifte inPlaats = ongerekend; // shares with ongerekend only
    vaxito::Bereken(inPlaats);      // the same lines, calculated while shared and then in place
    // Calculating from the shared copy gives byte-for-byte the same lines as the earlier
    // calculation.
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(std::memcmp(&a->Icp(14).Regel(i), &inPlaats.Icp(14).Regel(i), sizeof(IcpRegel)),
                  0)
            << i;
    EXPECT_EQ(a->IcpBedrag(14, E_Leveringen), inPlaats.IcpBedrag(14, E_Leveringen));

    const Aangifte snapshot = *a;
    const IcpRegel* voor = &std::as_const(*a).Icp(14).Regel(1);
    Bereken(); // nothing changes: the lines stay shared
    EXPECT_TRUE(a->Icp(14).Gedeeld());
    // When nothing changes, the lines stay shared at the same address.
    EXPECT_EQ(&std::as_const(*a).Icp(14).Regel(1), voor);
    IcpRegel r = a->Icp(14).Regel(3);
    r.Landcode = "BE";
    a->ZetIcpRegel(14, 3, r);
    Bereken();
    EXPECT_FALSE(a->Icp(14).Gedeeld());
    EXPECT_EQ(snapshot.Icp(14).Regel(3).Landcode.str(), "XX");
    EXPECT_EQ(snapshot.Icp(14).Regel(3).LandMelding.str(), " Landcode? Ctrl+L");
    EXPECT_EQ(a->Icp(14).Regel(3).LandMelding.str(), "");
}
