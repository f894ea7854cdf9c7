/*
 * Checks the period model of a return: how period tags map to internal indexes and period codes,
 * how each index gets its dates, texts and filing deadline, and how the calculation reports the
 * chosen period's status. Cases that depend on today's date install a KlokVervanger for their
 * scope, so Bereken and the deadline helpers read that date. Most cases start from the fixture
 * company and run Bereken before reading derived texts, statuses and overlap data from berekend().
 */
#include "Fixture.h"

#include "foundation/Klok.h"
#include "model/BtwBerekening.h"
#include "model/Perioden.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vaxito;

// A fresh declaration starts both current periods at index 13, with every amount zero.
TEST(Aangifte, NewDeclarationDefaults) {
    auto a = MaakAangifte();
    EXPECT_EQ(a->HuidigeBtwPeriode(), 13);
    EXPECT_EQ(a->HuidigeIcpPeriode(), 13);
    EXPECT_EQ(a->VlagTekst(23), "1");
    EXPECT_EQ(a->Algemeen(150), "2021");
    EXPECT_EQ(a->Algemeen(129), "vandaag");
    // ASSERT stops at the first nonzero amount, so one bad default gives one failure instead of
    // thousands over 29 periods and 120 slots.
    for (int p = 1; p <= 29; ++p)
        for (int s = 6001; s <= 6120; ++s) ASSERT_EQ(a->Getal(p, s), 0);
    // One past the last period and one past the last slot each throw, so the valid ranges end at
    // period 29 and slot 6120.
    EXPECT_THROW(a->Getal(30, 6001), std::out_of_range);
    EXPECT_THROW(a->Getal(1, 6121), std::out_of_range);
    EXPECT_THROW(a->AlgemeneTekst(176), std::out_of_range);
    EXPECT_THROW(a->Vlag(0), std::out_of_range);
}

TEST(Aangifte, SuffixesBecome01AfterCalculation) {
    // Each suffix gets a fresh company, so one run's "01" cannot carry into the next case.
    for (const char* suffix : {"", "00", "1"}) {
        auto a = test::Bedrijf();
        a->ZetAlgemeneTekst(P_Nummereenheid, suffix);
        a->ZetAlgemeneTekst(P_NummerICLEenheidFE, suffix);
        Bereken(*a);
        EXPECT_EQ(a->Algemeen(P_Nummereenheid), "01") << suffix;
        EXPECT_EQ(a->Algemeen(P_NummerICLEenheidFE), "01") << suffix;
    }
}

// Record index 17 serves the VAT tag 59 and the ICP tag 71 at once; the VAT total, the ICP amount
// and the two descriptions must each follow their own series.
TEST(Aangifte, RecordServesVatAndIcpPeriodWithoutInterference) {
    auto a = test::Bedrijf();
    a->ZetGetal(17, B_NettoOmzetEenentwintig, 1000);
    a->ZetGetal(17, B_btwBedragEenentwintig, 210);
    test::Regel(*a, 17, "DE", "123456789", 500);
    a->ZetBtwPeriodeKeuze(59);
    a->ZetIcpPeriodeKeuze(71);
    BerekenAlles(*a);
    EXPECT_EQ(a->HuidigeBtwPeriode(), 17);
    EXPECT_EQ(a->HuidigeIcpPeriode(), 17);
    EXPECT_EQ(a->Getal(17, B_Totaalbedrag), 210);
    EXPECT_EQ(a->IcpBedrag(17, E_Leveringen), 500);
    EXPECT_EQ(a->Tekst(17, T_BtwOmschrijving).str(), "november 2020 - januari 2021");
    // The same index gives a November–January VAT text but a January/February ICP text, with a
    // leading space.
    EXPECT_EQ(a->Tekst(17, T_IcpOmschrijving).str(), " Januari/februari 2021");
}

// Tags 1..12 are months and 41..44 map to 13..16 in both series. Tags 59..66 exist only for VAT
// (17..24) and 71..74 only for ICP (17..20). Tag 99 is index 25 for VAT but 21 for ICP. Unknown
// tags give 0.
TEST(Perioden, TagsToIndexes) {
    struct {
        int tag, btw, icp;
    } gevallen[] = {{1, 1, 1},   {12, 12, 12}, {41, 13, 13}, {44, 16, 16}, {59, 17, 0},
                    {63, 21, 0}, {66, 24, 0},  {71, 0, 17},  {74, 0, 20},  {99, 25, 21},
                    {0, 0, 0},   {13, 0, 0},   {45, 0, 0},   {75, 0, 0}};
    for (const auto& g : gevallen) {
        EXPECT_EQ(BtwTagNaarIndex(g.tag), g.btw) << g.tag;
        EXPECT_EQ(IcpTagNaarIndex(g.tag), g.icp) << g.tag;
        // Index 0 means no period, so only real indexes are checked on the way back to their tag.
        if (g.btw) {
            EXPECT_EQ(BtwIndexNaarTag(g.btw), g.tag);
        }
        if (g.icp) {
            EXPECT_EQ(IcpIndexNaarTag(g.icp), g.tag);
        }
    }
}

// An invalid tag keeps the previous period and asks for another, here keeping index 21 from tag
// 63. Tag 0 falls back to index 1 instead of keeping it.
TEST(Perioden, WrongTagKeepsThePeriodAndAsksForAnother) {
    auto a = test::Bedrijf();
    a->ZetBtwPeriodeKeuze(63);
    Bereken(*a);
    EXPECT_EQ(a->HuidigeBtwPeriode(), 21);
    EXPECT_EQ(a->berekend().btwKeuzeMelding, "");
    a->ZetBtwPeriodeKeuze(50);
    Bereken(*a);
    EXPECT_EQ(a->HuidigeBtwPeriode(), 21);
    EXPECT_EQ(a->berekend().btwKeuzeMelding, "Kies juiste periode");
    a->ZetBtwPeriodeKeuze(0);
    Bereken(*a);
    EXPECT_EQ(a->HuidigeBtwPeriode(), 1);
    a->ZetIcpPeriodeKeuze(71);
    Bereken(*a);
    EXPECT_EQ(a->HuidigeIcpPeriode(), 17);
    EXPECT_EQ(a->Algemeen(G_PeriodeSoort), "m");
}

// Indexes map to codes and back; VAT index 13 is code 21 and index 17 is code 19, ICP index 17 is
// code 71, and both series end with code 40.
TEST(Perioden, PeriodCodesBothWays) {
    const int btw[25] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 21,
                         24, 27, 30, 19, 20, 22, 23, 25, 26, 28, 29, 40};
    for (int i = 1; i <= 25; ++i) {
        EXPECT_EQ(InterneCoderingNaarBTWperiode(i), btw[i - 1]);
        EXPECT_EQ(BtwCodeNaarIndex(btw[i - 1]), i);
    }
    const int icp[21] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 24, 27, 30, 71, 72, 73, 74, 40};
    for (int i = 1; i <= 21; ++i) {
        EXPECT_EQ(InterneCoderingNaarICPperiode(i), icp[i - 1]);
        EXPECT_EQ(IcpCodeNaarIndex(icp[i - 1]), i);
    }
    // Returns the runtime_error message, or an empty string when nothing is thrown, so the exact
    // wording can be compared.
    auto melding = [](auto f) {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // One past each series (VAT 26, ICP 22) and codes missing from the tables throw, each with its
    // own message format.
    EXPECT_EQ(melding([] { InterneCoderingNaarBTWperiode(26); }),
              "InterneCoderingNaarBTWperiode(): Foutieve interne codering 26");
    EXPECT_EQ(melding([] { InterneCoderingNaarICPperiode(22); }),
              "InterneCoderingNaarICPperiode(): Foutieve interne codering 22");
    EXPECT_EQ(melding([] { BtwCodeNaarIndex(31); }), "BTWperiode niet om te zetten: 31");
    EXPECT_EQ(melding([] { IcpCodeNaarIndex(75); }), "Foutieve IcpPeriode75");
}

// Index 18 spans two calendar years, so both years appear in its texts.
TEST(Perioden, PeriodTexts) {
    auto a = test::Bedrijf();
    Bereken(*a);
    struct {
        int i;
        const char *nl, *kort, *en, *termijn;
    } gevallen[] = {
        {1, "januari 2021", "januari", "january 2021", "28 februari 2021"},
        {13, "1e kwartaal 2021", "1e kwartaal", "1st quarter 2021", "30 april 2021"},
        {16, "4e kwartaal 2021", "4e kwartaal", "4th quarter 2021", "31 januari 2022"},
        {18, "december 2020 - februari 2021", "dec-feb", "december 2020 - february 2021",
         "31 maart 2021"},
        {20, "maart - mei 2021", "mrt-mei", "march - may 2021", "30 juni 2021"},
        {25, "heel 2021", "heel jaar", "Return over 2021", "31 maart 2022"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(a->Tekst(g.i, T_BtwOmschrijving).str(), g.nl);
        EXPECT_EQ(a->Tekst(g.i, T_KorteNaam).str(), g.kort);
        EXPECT_EQ(a->Tekst(g.i, T_BtwOmschrijvingEngels).str(), g.en);
        EXPECT_EQ(a->Tekst(g.i, T_Termijn).str(), g.termijn);
    }
    EXPECT_EQ(a->Tekst(14, T_IcpOmschrijvingEngels).str(), "2nd quarter 2021");
    EXPECT_EQ(a->Tekst(21, T_IcpOmschrijving).str(), " Aangifte over heel 2021");
    EXPECT_EQ(a->Tekst(20, T_IcpOmschrijvingEngels).str(), "October/november 2021");
    // Flag 30 set to "n" moves January's deadline from 28 February to 31 March.
    a->ZetVlag(30, "n");
    Bereken(*a);
    EXPECT_EQ(a->Tekst(1, T_Termijn).str(), "31 maart 2021");
}

// The company is reused, so each case sets flag 30 and both tags again before recalculating.
TEST(Perioden, DeadlinesAndStatusOnChosenDays) {
    auto a = test::Bedrijf();
    struct {
        DatumTijd vandaag;
        int btwTag, icpTag;
        const char* vlag30;
        const char *btwStatus, *icpStatus;
    } gevallen[] = {
        {{2021, 2, 28},
         1,
         1,
         "j",
         "januari: de aangifte moet binnen 1 dag zijn ingezonden",
         "de opgaaf moet binnen 1 dag zijn ingezonden"},
        {{2021, 3, 1},
         1,
         1,
         "j",
         "januari: voor inzending bent u 1 dag te laat",
         "voor inzending bent u 1 dag te laat"},
        {{2021, 3, 1},
         1,
         1,
         "n",
         "januari: de aangifte moet binnen 31 dagen zijn ingezonden",
         "voor inzending bent u 1 dag te laat"},
        {{2021, 2, 20},
         2,
         2,
         "j",
         "februari: voor inzending bent u 9 dagen te vroeg",
         "U zendt in voor afloop van de periode "},
        {{2021, 1, 1},
         41,
         41,
         "j",
         "1e kwartaal: voor inzending bent u 90 dagen te vroeg",
         "Voor inzending bent u te vroeg, u heeft nog 90 dagen"},
        {{2021, 4, 10},
         99,
         99,
         "j",
         "heel jaar: voor inzending bent u 266 dagen te vroeg",
         "U zendt in voor afloop van de periode "},
    };
    for (const auto& g : gevallen) {
        // The replaced date lasts only for this iteration.
        KlokVervanger klok(g.vandaag);
        a->ZetVlag(30, g.vlag30);
        a->ZetBtwPeriodeKeuze(g.btwTag);
        a->ZetIcpPeriodeKeuze(g.icpTag);
        Bereken(*a);
        EXPECT_EQ(a->berekend().btwStatus, g.btwStatus);
        EXPECT_EQ(a->berekend().icpStatus, g.icpStatus);
    }
    // On January's deadline day BtwTermijnDagen returns 0 days and sets its out value to 1.
    KlokVervanger klok({2021, 2, 28});
    std::int32_t over = 0;
    EXPECT_EQ(BtwTermijnDagen(*a, 1, over), 0);
    EXPECT_EQ(over, 1);
}

// A stored creation moment decides the status whatever the clock says; it is shown as
// day-month-year.
TEST(Perioden, StoredSubmissionMomentWinsWhateverTheDate) {
    auto a = test::Bedrijf();
    a->ZetBtwPeriodeKeuze(1);
    a->ZetTekst(1, T_AanmaakBtw, "2021-02-15T10:11:12");
    KlokVervanger klok({2022, 12, 31});
    Bereken(*a);
    EXPECT_EQ(a->berekend().btwStatus, "januari: verzendbestand aangemaakt op 15-02-2021");
}

// DigitaleTermijnStatus is 0 up to 31 July 2022, -1 through August and 1 from 1 September.
TEST(Perioden, DigitalDeadline) {
    struct {
        DatumTijd vandaag;
        int status;
    } gevallen[] = {{{2022, 7, 31}, 0}, {{2022, 8, 1}, -1}, {{2022, 8, 31}, -1}, {{2022, 9, 1}, 1}};
    for (const auto& g : gevallen) {
        KlokVervanger klok(g.vandaag);
        EXPECT_EQ(DigitaleTermijnStatus(), g.status);
    }
}

// Codes may carry a "k" or "m" prefix and zero-padded numbers, and letter codes cover two months.
// February's end follows the year, 29 in 2020. A month past 12, an unknown code or a three-digit
// month leaves both dates empty.
TEST(Perioden, PeriodeDatums) {
    struct {
        int jaar;
        const char *code, *begin, *eind;
    } gevallen[] = {
        {2021, "k1", "01012021", "31032021"},
        {2021, "1", "01012021", "31032021"},
        {2020, "04", "01102020", "31122020"},
        {2020, "m2", "01022020", "29022020"},
        {2021, "m02", "01022021", "28022021"},
        {2021, "m12", "01122021", "31122021"},
        {2021, "mjf", "01012021", "28022021"},
        {2021, "am", "01042021", "31052021"},
        {2021, "mon", "01102021", "30112021"},
        {2019, "j", "01012019", "31122019"},
        {2021, "m13", "", ""},
        {2021, "x", "", ""},
        {2021, "m010", "", ""},
    };
    for (const auto& g : gevallen) {
        std::string b, e;
        PeriodeDatums(g.jaar, g.code, b, e);
        EXPECT_EQ(b, g.begin) << g.code;
        EXPECT_EQ(e, g.eind) << g.code;
    }
    std::string b, e;
    // Concatenating begin and end shows VAT index 17 runs from 1 November 2020 to 31 January 2021.
    InterneCoderingNaarBtwPeriodenStr(17, b, e);
    EXPECT_EQ(b + e, "0111202031012021");
    InterneCoderingNaarBtwPeriodenStr(23, b, e);
    EXPECT_EQ(b + e, "0108202131102021");
    InterneCoderingNaarIcpPeriodenStr(19, b, e);
    EXPECT_EQ(b + e, "0107202131082021");
    // A date pair that matches no VAT period, such as April–May, gives 0.
    EXPECT_EQ(PeriodeUitDatums("01042021", "30062021"), 24);
    EXPECT_EQ(PeriodeUitDatums("01122020", "28022021"), 20);
    EXPECT_EQ(PeriodeUitDatums("01042021", "31052021"), 0);
    int van = 0, tot = 0;
    // Index 18 gives months 4 to 5, packed as 405 for one comparison.
    IcpMaanden(18, van, tot);
    EXPECT_EQ(van * 100 + tot, 405);
    // Only 1 takes the singular.
    EXPECT_EQ(DagenTekst(1), "1 dag");
    EXPECT_EQ(DagenTekst(0), "0 dagen");
}

TEST(Perioden, OverlapAndLastFilledPeriods) {
    auto a = test::Bedrijf();
    a->ZetGetal(1, B_nul, 100);          // January as a month
    a->ZetGetal(13, B_nul, 300);         // and in the first quarter
    a->ZetGetal(18, B_voorbelasting, 5); // and December-February (total -5)
    a->ZetTekst(13, T_AanmaakBtw, "2021-04-20T08:00:00");
    a->ZetBtwPeriodeKeuze(41);
    Bereken(*a);
    EXPECT_TRUE(a->berekend().overlapDubbel);
    EXPECT_EQ(a->berekend().overlapSoorten, 3);
    EXPECT_EQ(a->berekend().overlapTekst,
              "januari ingevuld bij maand +1e kwartaal + 1e boekjaarkwartaal (2); "
              "februari ingevuld bij 1e kwartaal + 1e boekjaarkwartaal (2)");
    // The quarter's send date comes from its stored creation moment, reformatted as
    // day-month-year.
    const auto& l = a->berekend().laatstIngevuld;
    EXPECT_EQ(l[0].index, 1);
    EXPECT_EQ(l[1].index, 13);
    EXPECT_EQ(l[1].naam, "1e kwartaal");
    EXPECT_EQ(l[1].verzonden, "20-04-2021");
    EXPECT_EQ(l[3].index, 0); // series bk: #6040 of index 18 is 0
}
