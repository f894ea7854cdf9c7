/*
 * Tests for the warning rules that BepaalAangifteWaarschuwingen applies to a company file built by
 * test::Bedrijf, with the clock fixed by a KlokVervanger. Each check changes the file through Zet*
 * calls, test::Regel or AangifteSchrijver, then asks the fixture for one kind of list. The fixture
 * recalculates with Bereken and rebuilds lijst. It then flattens the list into (level, text)
 * pairs. Tests compare either whole lists, so that order matters, or single entries by exact text.
 * They also read lijst.verzendbaar, which the same call leaves behind.
 */
#include "Fixture.h"
#include "model/AangifteSchrijver_p.h"

#include "foundation/Klok.h"
#include "model/BtwBerekening.h"
#include "model/Waarschuwingen.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vaxito;

namespace {

using Lijst = std::vector<std::pair<int, std::string>>;

// State shared by every test: the company file, a clock replacement kept alive for the whole test,
// and the warning list that each Bouw call refills and that tests read afterwards for verzendbaar,
// Item(i).pagina and Item(i).index.
struct WaarschuwingTest : ::testing::Test {
    std::unique_ptr<Aangifte> a = test::Bedrijf();
    // The clock starts at a fixed day, so every date-dependent warning is the same on each run
    // until a test calls Vandaag.
    std::unique_ptr<KlokVervanger> klok = std::make_unique<KlokVervanger>(DatumTijd{2021, 7, 15});
    TWarningList lijst;

    void Vandaag(int j, int m, int d) {
        klok.reset(); // restore the previous clock before replacing it again
        klok = std::make_unique<KlokVervanger>(DatumTijd{j, m, d});
    }
    // Runs Bereken before collecting warnings, so any value set since the previous call counts.
    // Tests that compare whole lists after repeated calls rely on each call giving only the
    // current entries.
    Lijst Bouw(int soort) {
        // Derived totals must be current before the rules read them; without this, a changed box
        // would still be checked against its old totals.
        Bereken(*a);
        BepaalAangifteWaarschuwingen(*a, lijst, soort);
        Lijst uit;
        for (const auto& w : lijst) uit.emplace_back(w.niveau, w.tekst);
        return uit;
    }
    // Matches level and text exactly, trailing spaces included. A wrong level or a one-character
    // difference makes it false, and it rebuilds the list on every call.
    bool Bevat(int soort, int niveau, const std::string& tekst) {
        for (const auto& [n, t] : Bouw(soort))
            if (n == niveau && t == tekst) return true;
        return false;
    }
};

} // namespace

TEST_F(WaarschuwingTest, SystemAndVatNumber_CompanyNumbers) {
    a->ZetAlgemeneTekst(Finummer, "123456789");
    // The same nine-digit number reappears in the fiscal-unit test as an invalid number.
    EXPECT_TRUE(Bevat(3, 9, "Het BTW-nummer is niet correct "));
    // A level-9 entry goes with a list that cannot be sent, in this test and the others.
    EXPECT_FALSE(lijst.verzendbaar);
    a->ZetAlgemeneTekst(Finummer, "123456782");
    a->ZetAlgemeneTekst(G_BtwIdNummer, "100000033");
    a->ZetAlgemeneTekst(G_BtwIdVolgnummer, "18");
    EXPECT_TRUE(Bevat(4, 8,
                      "Het Btw-identificatienummer NL100000033B18 is niet correct (is niet van "
                      "belang voor verzending)"));
    // Without a page resolver the entry keeps its page as a path and its index stays -1; compare
    // PagePathsResolveThroughTheInterface.
    EXPECT_EQ(lijst.Item(0).pagina, "Algemeen\\Bedrijfsgegevens");
    EXPECT_EQ(lijst.Item(0).index, -1);
}

TEST_F(WaarschuwingTest, ContactAndIntermediary_IncompleteContactAndBecon) {
    a->ZetAlgemeneTekst(p_VoorlContact, "A.B.C.D.E.F");
    EXPECT_TRUE(Bevat(2, 9, "Contactpersoon: maximaal 10 voorletters toegestaan"));
    a->ZetAlgemeneTekst(p_VoorlContact, "");
    EXPECT_TRUE(Bevat(4, 9, "De gegevens van de contactpersoon zijn niet compleet"));
    // The incomplete-contact warning shows for kind 4 and not for kind 3, so the kind chooses
    // which rules run.
    EXPECT_FALSE(Bevat(3, 9, "De gegevens van de contactpersoon zijn niet compleet"));
    a->ZetAlgemeneTekst(p_VoorlContact, "J.");
    a->ZetVlag(janeeBPL, "2");
    a->ZetAlgemeneTekst(p_IdNumContact, "123457");
    EXPECT_TRUE(Bevat(2, 9, "Het beconnummer van de inzendende intermediair is niet correct"));
    a->ZetAlgemeneTekst(Finummer, "811111106");
    a->ZetBtwPeriodeKeuze(99);
    // This rule is reported at level 8 in the kind-0 list after both the number and the period
    // choice change.
    EXPECT_TRUE(Bevat(0, 8, "Vanaf 2020 geen jaar-aangiften mogelijk voor rechtspersonen"));
}

TEST_F(WaarschuwingTest, ReturnAmounts_NilReturnDoesNotBlock) {
    a->ZetBtwPeriodeKeuze(42);
    // Nothing is entered in the return, so every expected line comes from the empty return and the
    // first-time-made note.
    const Lijst l = Bouw(2);
    // The doubled space in the second line is part of the expected text and must stay.
    EXPECT_EQ(l, (Lijst{{2, "BTW-aangifte over 2e kwartaal 2021"},
                        {8, "Is BTW-aangifte (nihil) correct  ingevuld? "},
                        {8, "Ook nihil BTW-aangifte moet worden ingestuurd ! "},
                        {2, "Vervaardiging BTW-aangifte over deze periode voor 1e keer"},
                        {2, "Bij verzending worden ingevoerde gegevens automatisch opgeslagen"}}));
    // The level-8 entries above do not stop sending; only level 9 blocks in these tests.
    EXPECT_TRUE(lijst.verzendbaar);
}

// For a turnover of 1000 the computed tax is 210. Entering 236 is 26 off and warns; entering 235
// is 25 off and passes, so the limit is strictly more than 25. The last case shows thousands
// written with dots: 2100 as "2.100" and 21000 as "21.000".
TEST_F(WaarschuwingTest, ReturnAmounts_Box1aDeviations) {
    a->ZetBtwPeriodeKeuze(42);
    struct {
        std::int32_t omzet, btw;
        Lijst verwacht;
    } gevallen[] = {
        {1000, 0, {{8, "1a (21%-diensten) BTW-bedrag niet ingevuld (= 0) ?"}}},
        {1000,
         236,
         {{8, "1a (21%-diensten) BTW-bedrag (236) wijkt tov berekend bedrag (210) meer af dan \x80 "
              "25."}}},
        {1000, 235, {}},
        {-100,
         21,
         {{8, "1a (21%-diensten) Omzet (-100) tov BTW-bedrag (21) niet juist ingevuld ?"},
          {8, "1a (21%-diensten) BTW-bedrag (21) wijkt tov berekend bedrag (-20) meer af dan \x80 "
              "25."}}},
        {10, 21, {{8, "1a (21%-diensten) BTW-bedrag (21) hoger dan omzet waarover (10) ? ?"}}},
        {100000,
         2100,
         {{8, "1a (21%-diensten) BTW-bedrag (2.100) wijkt tov berekend bedrag (21.000) meer af dan "
              "\x80 25."}}},
    };
    // The same file is reused across cases, so each case overwrites both boxes before rebuilding.
    for (const auto& g : gevallen) {
        a->ZetGetal(14, B_NettoOmzetEenentwintig, g.omzet);
        a->ZetGetal(14, B_btwBedragEenentwintig, g.btw);
        Lijst box;
        for (const auto& w : Bouw(2))
            if (w.second.rfind("1a", 0) == 0) box.push_back(w);
        EXPECT_EQ(box, g.verwacht) << g.omzet << "/" << g.btw;
    }
}

// From the cases, 1344 gives nothing and 1345 already gives the level-8 warning, despite its
// wording "meer dan". 10001 adds the level-9 warning and blocks sending.
TEST_F(WaarschuwingTest, ReturnAmounts_KorThresholds) {
    a->ZetBtwPeriodeKeuze(42);
    struct {
        std::int32_t kor;
        bool acht, negen;
    } gevallen[] = {{1344, false, false}, {1345, true, false}, {10001, true, true}};
    for (const auto& g : gevallen) {
        a->ZetGetal(14, B_vermindering_KOR, g.kor);
        EXPECT_EQ(Bevat(2, 8, "Vermindering KOR meer dan 1345?"), g.acht) << g.kor;
        EXPECT_EQ(Bevat(2, 9, "5d Vermindering KOR meer dan \x80 10.000 ?"), g.negen) << g.kor;
        // verzendbaar here comes from the Bouw call made inside the second Bevat.
        EXPECT_EQ(lijst.verzendbaar, !g.negen);
    }
}

// Box 5d goes into the instance as box plus small correction, with at most four digits: every
// value from 10000 up blocks sending, whether it comes from the box, the correction or both.
TEST_F(WaarschuwingTest, ReturnAmounts_KorThatDoesNotFitTheInstanceBlocks) {
    a->ZetBtwPeriodeKeuze(42);
    struct {
        std::int32_t kor, correctie;
        const char* tekst; // empty: the value fits
    } gevallen[] = {
        {9999, 0, ""},
        {10000, 0, "5d Vermindering KOR (10.000) past niet in de aangifte: maximaal \x80 9.999"},
        {6000, 3999, ""},
        {6000, 5000, "5d Vermindering KOR (11.000) past niet in de aangifte: maximaal \x80 9.999"},
        {-6000, -5000,
         "5d Vermindering KOR (-11.000) past niet in de aangifte: maximaal \x80 9.999"},
    };
    for (const auto& g : gevallen) {
        a->ZetGetal(14, B_vermindering_KOR, g.kor);
        // The correction is added to the box before the size check: 6000 + 3999 = 9999 fits, and
        // 6000 + 5000 = 11000 does not.
        a->ZetGetal(14, b_SG_5d, g.correctie);
        const Lijst l = Bouw(2);
        // An empty expected text marks a case that must stay sendable.
        const bool blokkeert = *g.tekst != 0;
        EXPECT_EQ(lijst.verzendbaar, !blokkeert) << g.kor << "+" << g.correctie;
        if (blokkeert) {
            EXPECT_NE(std::find(l.begin(), l.end(), std::make_pair(9, std::string(g.tekst))),
                      l.end())
                << g.tekst;
        }
    }
    // The loop ends on the negative case, so the file still holds -11000. The kind-0 list then
    // reports the same blocking entry, so the check on the absolute size shows in the overview
    // too.
    EXPECT_TRUE(Bevat(0, 9,
                      "5d Vermindering KOR (-11.000) past niet in de aangifte: maximaal "
                      "\x80 9.999"));
}

TEST_F(WaarschuwingTest, SupplementaryReturn_KorThatDoesNotFitTheInstanceBlocks) {
    // The supplementary record is edited in place through the writer, and later changes to s are
    // seen by the next Bouw.
    SuppletieRecord& s = AangifteSchrijver(*a).Suppletie(1);
    s.PdfSup_TijdvakVan = "01012021";
    s.PdfSup_TijdvakTem = "31032021";
    s.PdfSup_5f = 100;
    s.PdfSup_5d = 9999;
    // Only verzendbaar is needed here, so the returned list is dropped.
    Bouw(4);
    EXPECT_TRUE(lijst.verzendbaar);
    s.PdfSup_5d = 12000;
    EXPECT_TRUE(
        Bevat(4, 9, "5d Vermindering KOR (12.000) past niet in de aangifte: maximaal \x80 9.999"));
    EXPECT_FALSE(lijst.verzendbaar);
}

// Each entered value aims at one rule. The 210 of reversed tax against 100 of input tax gives the
// 5a/2a line, and the 1200 supplement gives both the total of 100 + 1200 = 1300 and the over-1000
// warning. The 12345 gives the ICP reminder.
TEST_F(WaarschuwingTest, ReturnAmounts_OtherBoxRules) {
    a->ZetBtwPeriodeKeuze(42);
    a->ZetVlag(jn_GevestigdInNederland, "n");
    a->ZetGetal(14, B_diensten, 100);
    a->ZetGetal(14, B_BTWOverigeprodukten, 0);
    a->ZetGetal(14, B_VerlegdeBTW, 1000);
    a->ZetGetal(14, B_VerlegdeBTWTotaal, 210);
    a->ZetGetal(14, B_voorbelasting, 100);
    a->ZetGetal(14, B_binnenEU, 12345);
    a->ZetGetal(14, b_SG_1e, 5);
    a->ZetGetal(14, b_SG_1a21_btw, 1200);
    a->ZetGetal(14, B_vermindering_KOR, 10);
    const Lijst l = Bouw(0);
    const Lijst verwacht = {
        {0, "Info m.b.t. huidige BTW-aangifte"},
        {2, "BTW-aangifte over 2e kwartaal 2021"},
        {2, "Bedrag 2e kwartaal 2021 \x80        100"},
        {2, "Bedrag suppletie gering belang \x80      1.200"},
        {2, "Totaalbedrag (2e kwartaal 2021 + suppletie) = \x80      1.300"},
        {2, "Denk aan de ICP opgaaf !\r\nLeveringen naar / diensten in EU-landen = \x80 12.345"},
        {8, "5d Vermindering KOR geldt alleen voor in Nederland gevestigde ondernemers !"},
        {8, "Minder voorbelasting bij 5a (\x80 100) ingevuld dan aan u is verlegd bij 2a (\x80 "
            "210) ?"},
        {8, "Onlogische invoer bij 1c (overige tarieven)"},
        {8, "Suppletie gering belang van meer dan \x80 1.000 ?"},
    };
    // Whole-list comparison, so the order in which the rules run is checked as well.
    EXPECT_EQ(l, verwacht);
}

// Each Vandaag replaces the clock and each Bevat recalculates, so one file is checked at several
// days.
TEST_F(WaarschuwingTest, ReturnTiming_EarlyAndLateFiling) {
    a->ZetGetal(13, B_voorbelasting, 1);
    a->ZetBtwPeriodeKeuze(41);
    Vandaag(2021, 3, 1); // 31 days before 1 April
    // Thirty-one days early is level 9 and blocks, while the kind-0 overview reports the same
    // lateness at level 8.
    EXPECT_TRUE(Bevat(2, 9, ">>> De BTW-aangifte wordt 31 dagen te vroeg ingezonden!!"));
    EXPECT_FALSE(lijst.verzendbaar);
    EXPECT_TRUE(Bevat(0, 8, "BTW-aangifte over huidige periode is 31 dagen te vroeg"));
    Vandaag(2021, 3, 20);
    // Twelve days early is still level 9, but with a shorter text.
    EXPECT_TRUE(Bevat(2, 9, ">>> De BTW-aangifte wordt 12 dagen te vroeg ingezonden"));
    Vandaag(2021, 5, 1);
    EXPECT_TRUE(Bevat(2, 8, "De BTW-aangifte wordt 1 dag te laat ingezonden"));
    // The same one-day delay is level 8 in the kind-2 list but only level 2 in the overview.
    EXPECT_TRUE(Bevat(0, 2, "BTW-aangifte over huidige periode is 1 dag te laat"));
    Vandaag(2021, 6, 1);
    EXPECT_TRUE(Bevat(2, 8, "De BTW-aangifte wordt 32 dagen te laat ingezonden!"));
    Vandaag(2022, 8, 15);
    EXPECT_TRUE(
        Bevat(2, 8, "De uiterste inzenddatum voor een digitale aangifte in XBRL is 31 augustus"));
    Vandaag(2022, 9, 1);
    EXPECT_TRUE(Bevat(2, 9,
                      "De uiterste inzenddatum voor een digitale aangifte is 31 augustus 2022 !\r\n"
                      "U kunt de aangifte nu alleen nog als suppletie (op papier) insturen.\r\n"
                      "Overleg vooraf met de Belastingdienst !"));
    Vandaag(2021, 4, 10);
    // The stored sequence number is one below the count in the text: with 1 stored the text reads
    // "2e keer", and without it "1e keer".
    a->ZetGetal(13, B_VolgnummerBtw, 1);
    EXPECT_TRUE(Bevat(2, 8, "Vervaardiging BTW-aangifte over deze periode voor 2e keer"));
}

TEST_F(WaarschuwingTest, IcpStatement_EmptyStatement) {
    a->ZetIcpPeriodeKeuze(42);
    test::Regel(*a, 14, "DE", "123456789", 0);
    const Lijst overzicht = Bouw(0);
    // A statement with only a zero amount leaves the kind-0 overview without any ICP line, while
    // kind 3 reports why it cannot go.
    for (const auto& w : overzicht) EXPECT_EQ(w.second.find("ICP"), std::string::npos) << w.second;
    EXPECT_TRUE(Bevat(3, 9, "Lege ICP-opgaaf mag niet verzonden worden"));
}

TEST_F(WaarschuwingTest, IcpStatement_DuplicatesAndFiscalUnit) {
    a->ZetIcpPeriodeKeuze(42);
    test::Regel(*a, 14, "DE", "123456789", 500);
    test::Regel(*a, 14, "DE", "123456789", 500);
    test::Regel(*a, 14, "BE", "0123456789", 10);
    test::Regel(*a, 14, "BE", "0123456789", 20);
    // Two identical lines (same country, number and amount) are level 9. The same number with
    // different amounts (10 and 20) is only level 8, yet the list as a whole is not sendable.
    EXPECT_TRUE(
        Bevat(3, 9, "Dubbele invoer leveringen DE-123456789 levering 500 komt dubbel voor  !?"));
    EXPECT_TRUE(Bevat(3, 8, "Dubbele invoer leveringen BE-0123456789"));
    EXPECT_FALSE(lijst.verzendbaar);
    a->ZetAlgemeneTekst(P_BTWiclFE, "123456782");
    EXPECT_TRUE(
        Bevat(3, 9,
              "Nummer holding fiscale eenheid (123456782B01) = nummer werkmaatschappij ?\r\n"
              "Laat leeg als er g\xE9\xE9n sprake is van een Fiscale Eenheid "));
    a->ZetAlgemeneTekst(P_BTWiclFE, "123456789");
    EXPECT_TRUE(Bevat(3, 9, "Nummer fiscale eenheid onjuist"));
}

// The statement's VAT numbers are digits and capitals only: the old Irish format with "+" or "*"
// passes the local check but not the tax authority's.
TEST_F(WaarschuwingTest, IcpStatement_OldIrishNumberBlocks) {
    a->ZetIcpPeriodeKeuze(42);
    // Starts from a sendable statement, so the block below comes from the changed number alone.
    test::Regel(*a, 14, "IE", "1234567FA", 500); // a valid number first
    Bouw(3);
    EXPECT_TRUE(lijst.verzendbaar);
    const std::string tekst = " (Klant) heeft het oude Ierse formaat met + of *: de ICP-opgaaf "
                              "neemt alleen cijfers en hoofdletters aan, vraag de afnemer om zijn "
                              "nieuwe BTW-nummer";
    for (const char* nummer : {"1+23456A", "1*23456A"}) {
        // The number is changed directly in the stored line, without a new line being added; Bouw
        // then rechecks it.
        AangifteSchrijver(*a).Icp(14).Regel(1).BtwNummer = nummer;
        EXPECT_TRUE(Bevat(3, 9, std::string("BTW-nummer IE") + nummer + tekst)) << nummer;
        EXPECT_FALSE(lijst.verzendbaar);
        // The kind-0 overview reports the same blocking error.
        EXPECT_TRUE(Bevat(0, 9, std::string("BTW-nummer IE") + nummer + tekst)) << nummer;
    }
}

// A number that fits its country's format but fails its check digit is an error in the overview
// (F7) and in the statement's check list alike, and the statement cannot go; a number without a
// check digit to prove it wrong, or one already marked doubtful, is no such error.
TEST_F(WaarschuwingTest, IcpStatement_WrongCheckDigitBlocksAsInTheOverview) {
    a->ZetIcpPeriodeKeuze(42);
    test::Regel(*a, 14, "DE", "113866163", 500);
    test::Regel(*a, 14, "DE", "12345678", 300); // doubtful: too short
    Bereken(*a);
    // A valid German number plus a too-short one still leaves the statement sendable, since a
    // doubtful number is not an error.
    EXPECT_TRUE(Verzendbaar(*a, 3));
    test::Regel(*a, 14, "AT", "U12345678", 100);
    const std::string fout =
        "Controlecijfer van BTW-nummer ATU12345678 (Klant) klopt niet: typefout?";
    // The same level-9 text must appear in both the overview and the statement list.
    for (int soort : {0, 3}) EXPECT_TRUE(Bevat(soort, 9, fout)) << soort;
    EXPECT_FALSE(Verzendbaar(*a, 3));
    // Kind 2 stays sendable because its rules do not look at ICP lines.
    EXPECT_TRUE(Verzendbaar(*a, 2)); // the VAT return does not list ICP lines
}
TEST_F(WaarschuwingTest, IcpStatement_UnitedKingdomAndNorthernIreland) {
    struct {
        int icpTag;
        bool blokkeert;
    } gevallen[] = {{4, true}, {3, false}};
    // Each case starts from a new company file, so the GB line from the previous case does not
    // remain.
    for (const auto& g : gevallen) {
        auto b = test::Bedrijf();
        a = std::move(b);
        a->ZetIcpPeriodeKeuze(g.icpTag);
        test::Regel(*a, g.icpTag, "GB", "123456789", 1000);
        EXPECT_EQ(
            Bevat(3, 9,
                  "Bij Groot-Britanni\xEB (GB) geen leveringen (1000) na maart 2021 toegestaan"),
            g.blokkeert);
    }
    a->ZetIcpPeriodeKeuze(42);
    // The last argument fills the services amount, which is 50 here and 5 for the XI line below.
    IcpRegel& gb = test::Regel(*a, 14, "GB", "123456789", 0, 50);
    // Correction lines are named by position plus one: index 1 is reported as "regel 2", and index
    // 2 of the stock corrections as "regel3".
    test::Correctie(gb.CorrLeveringen[1], 10, "2021", "k2");
    test::Correctie(gb.CorrLeveringen[0], 10, "2021", "m3");
    IcpRegel& xi = test::Regel(*a, 14, "XI", "123456789", 100, 5);
    test::Correctie(xi.CorrLeveringen[0], 10, "2020", "k4");
    xi.CorrVoorraad[2].Jaar = "2020";
    xi.CorrVoorraad[2].Periode = "k4";
    const Lijst l = Bouw(3);
    // Unlike Bevat, this searches one list already built and only at level 9, so the six checks
    // share one recalculation.
    auto heeft = [&](const std::string& t) {
        for (const auto& w : l)
            if (w.first == 9 && w.second == t) return true;
        return false;
    };
    EXPECT_TRUE(heeft(
        "Bij Groot-Britanni\xEB (GB) correctie leveringen (regel 2: 2021,k2) na maart 2021?"));
    // The correction dated m3 of 2021 is not after the limit and must not be flagged.
    EXPECT_FALSE(heeft(
        "Bij Groot-Britanni\xEB (GB) correctie leveringen (regel 1: 2021,m3) na maart 2021?"));
    EXPECT_TRUE(heeft("Bij Groot-Britanni\xEB (GB) geen diensten (50) toegestaan"));
    EXPECT_TRUE(heeft("Bij Noord-Ierland (XI) correctie leveringen (regel 1: 2020) voor 2021?"));
    EXPECT_TRUE(heeft("Bij Noord-Ierland (XI) geen (correctie) diensten (5/0) toegestaan"));
    EXPECT_TRUE(heeft("Bij Noord-Ierland (XI) geen correctie voorraad op afroep (regel3, "
                      "jaar=2020) eerder dan 2021 toegestaan"));
}

TEST_F(WaarschuwingTest, IcpTiming_EarlyAndLateFiling) {
    a->ZetIcpPeriodeKeuze(7);
    test::Regel(*a, 7, "DE", "123456789", 10);
    Vandaag(2021, 7, 20); // 12 days before 1 August, within the 20 days of a month
    // Twelve days early is level 8 for the statement, while 31 days early below becomes level 9.
    EXPECT_TRUE(Bevat(3, 8, "De ICP-opgaaf wordt 12 dagen voor afloop periode ingezonden"));
    EXPECT_TRUE(Bevat(0, 8, "De ICP-opgaaf verzending 12 dagen voor afloop periode ingezonden"));
    Vandaag(2021, 7, 1);
    EXPECT_TRUE(Bevat(3, 9, ">>> De ICP-opgaaf wordt te vroeg verzonden, u heeft nog 31 dagen"));
    EXPECT_TRUE(Bevat(0, 8, "De ICP-opgaaf is te vroeg, u heeft nog 31 dagen"));
    Vandaag(2021, 10, 1);
    EXPECT_TRUE(Bevat(3, 8, "De ICP-opgaaf wordt 31 dagen te laat ingezonden!"));
    // A first-time statement gets a level-2 note.
    EXPECT_TRUE(Bevat(3, 2, "Vervaardiging ICP-opgaaf over deze periode voor 1e keer"));
}

TEST_F(WaarschuwingTest, SupplementaryReturn_PeriodAndBoxes) {
    SuppletieRecord& s = AangifteSchrijver(*a).Suppletie(1);
    s.PdfSup_TijdvakVan = "01012020";
    s.PdfSup_TijdvakTem = "31032020";
    s.PdfSup_1a = 1000;
    s.PdfSup_1aBTW = 300;
    // The period starts and ends in 2020, giving three blocking date lines. The 1a tax of 300
    // against the computed 210 is 90 off and gives a level-8 line.
    const Lijst l = Bouw(4);
    const Lijst verwacht = {
        {2, "BTW suppletie over periode 01012020 - 31032020"},
        {9, "BTW suppletie: Startdatum (01012020) niet OK voor elektronische verzending met "
            "Vaxito2021"},
        {9, "BTW suppletie: Einddatum (31032020) niet OK voor elektronische verzending"},
        {9,
         "Tijdvak start voor 1 februari 2020. Suppletie kan daardoor niet met Vaxito2021 digitaal "
         "worden verzonden, mogelijk wel met Vaxito2020 of eerdere jaarversie van Vaxito"},
        {8,
         "1a (21%-diensten) BTW-bedrag (300) wijkt tov berekend bedrag (210) meer af dan \x80 25."},
        {8, "Het oude totaal moet zijn ingevuld \r\n(is dit daadwerkelijk 0, dan kunt u deze "
            "melding negeren)"},
    };
    EXPECT_EQ(l, verwacht);
    EXPECT_FALSE(lijst.verzendbaar);
    // Strings that are not eight-digit dates are reported with their own text in the message.
    s.PdfSup_TijdvakVan = "x";
    s.PdfSup_TijdvakTem = "3112";
    EXPECT_TRUE(Bevat(4, 9, "Startdatum BTW suppletie niet goed gevuld: (x)"));
    EXPECT_TRUE(Bevat(4, 9, "Einddatum BTW suppletie niet goed gevuld: (3112)"));
    s.PdfSup_TijdvakVan = "01112020";
    s.PdfSup_TijdvakTem = "31122020";
    s.PdfSup_1b = 1000;
    s.PdfSup_1bBTW = 0;
    EXPECT_TRUE(Bevat(4, 9,
                      "Tijdvak eindigt niet in 2021. Suppletie kan niet met Vaxito2021 digitaal "
                      "worden verzonden, wel met Vaxito2020"));
    // The 1b rule uses the same empty-tax check as 1a, with its own label.
    EXPECT_TRUE(Bevat(4, 8, "1b (9%-diensten) BTW-bedrag niet ingevuld (= 0) ?"));
}

TEST_F(WaarschuwingTest, PagePathsResolveThroughTheInterface) {
    a->ZetAlgemeneTekst(Finummer, "");
    Bereken(*a);
    // The fourth argument maps a page path to an index; -1 means unknown.
    BepaalAangifteWaarschuwingen(*a, lijst, 3, [](const std::string& p) {
        return p == "Algemeen\\Bedrijfsgegevens" ? 4 : -1;
    });
    // With a resolver the entry carries the index and its path is cleared, the reverse of the
    // first test.
    EXPECT_EQ(lijst.Item(0).index, 4);
    EXPECT_EQ(lijst.Item(0).pagina, "");
}

// A realistic quarterly client on the day after the second quarter's deadline (31 July): the whole
// overview list, so that any change in the order of the rules shows.
TEST_F(WaarschuwingTest, RealisticOverviewList) {
    Vandaag(2021, 8, 1);
    a->ZetBtwPeriodeKeuze(42);
    a->ZetIcpPeriodeKeuze(42);
    // Writes straight into the stored numbers through a reference, without ZetGetal.
    auto G = [&](int s) -> std::int32_t& { return AangifteSchrijver(*a).Getal(14, s); };
    G(B_NettoOmzetEenentwintig) = 85000;
    G(B_btwBedragEenentwintig) = 17850;
    G(B_NettoOmzetnegen) = 12000;
    G(B_btwBedragnegen) = 1080;
    G(B_binnenEU) = 23500;
    G(B_voorbelasting) = 9400;
    test::Regel(*a, 14, "DE", "113866163", 15000);
    test::Regel(*a, 14, "BE", "0468561072", 8500);
    test::Regel(*a, 14, "FR", "04409414364", 0, 1200);
    // Only this line counts as doubtful, giving the "1 twijfelachtige" line; the Austrian line is
    // an error instead.
    test::Regel(*a, 14, "DE", "12345678", 300);  // doubtful: too short
    test::Regel(*a, 14, "AT", "U12345678", 100); // fits the format, fails the check digit
    // The KOR amount sits in the supplementary record, and it shows in the overview at level 7.
    AangifteSchrijver(*a).Suppletie(1).PdfSup_5d = 1400;
    const Lijst l = Bouw(0);
    const Lijst verwacht = {
        {0, "Info m.b.t. huidige BTW-aangifte"},
        {2, "BTW-aangifte over 2e kwartaal 2021"},
        {2, "Bedrag BTW-aangifte \x80      9.530"},
        {2, "Denk aan de ICP opgaaf !\r\nLeveringen naar / diensten in EU-landen = \x80 23.500"},
        {7, "5d Vermindering KOR meer dan 1345?"},
        {2, "BTW-aangifte over huidige periode is 1 dag te laat"},
        {0, ""},
        {0, "Info m.b.t. huidige ICP-opgaaf"},
        {2, "ICP-opgaaf voor 2e kwartaal 2021"},
        {2, "Totaalbedrag correcties \x80          0"},
        {2, "Totaalbedrag leveringen \x80     23.900"},
        {2, "Totaalbedrag diensten \x80      1.200"},
        {8, "1 twijfelachtige ICP-nummers (v)"},
        {9, "Controlecijfer van BTW-nummer ATU12345678 (Klant) klopt niet: typefout?"},
        {2, "ICP-opgaaf over huidige periode is 1 dag te laat"},
    };
    EXPECT_EQ(l, verwacht);
    EXPECT_FALSE(lijst.verzendbaar); // the mistyped Austrian number is an error
}
