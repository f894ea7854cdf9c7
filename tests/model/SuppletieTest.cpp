/*
 * Checks supplementary returns. The tests cover how Bereken totals each record's boxes and stops
 * at the first integer overflow, and how a record's dates map to a period code and are validated.
 * They also cover when a record can be sent, how SuppletiePagina keeps its date buffers, number
 * cell, lock and label in step with the chosen record, and how the overview compares booked
 * amounts with filed returns. Records are written through AangifteSchrijver and read back from the
 * declaration after Bereken.
 */
#include "Fixture.h"
#include "model/AangifteSchrijver_p.h"
#include "pages/SuppletiePagina.h"

#include "foundation/Melding.h"
#include "model/BtwBerekening.h"
#include "model/Suppletie.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vaxito;

// 5a sums 210 + 9 + 100 = 319, 5c is 319 − 50 = 269, 5e equals 5c here, and 5g is 269 − 200 = 69.
TEST(Suppletie, Totals) {
    auto a = test::Bedrijf();
    SuppletieRecord& s = AangifteSchrijver(*a).Suppletie(1);
    s.PdfSup_1aBTW = 210;
    s.PdfSup_1bBTW = 9;
    s.PdfSup_4aBTW = 100;
    s.PdfSup_2bBTW = 5000; // reserved: never summed
    s.PdfSup_5b = 50;
    s.PdfSup_5f = 200;
    Bereken(*a);
    EXPECT_EQ(s.PdfSup_5a + 0, 319);
    EXPECT_EQ(s.PdfSup_5c + 0, 269);
    EXPECT_EQ(s.PdfSup_5e + 0, 269);
    EXPECT_EQ(s.PdfSup_5g + 0, 69);
}

TEST(Suppletie, OverflowEndsTheRecalculationWithoutWrappedTotals) {
    // Collects any message raised during the test, so the test can check that none was shown.
    MeldingOpname opname;
    auto a = test::Bedrijf();
    AangifteSchrijver(*a).Suppletie(1).PdfSup_1aBTW = 10;
    // INT_MAX plus 1 in record 2 overflows; record 1 keeps its total of 10, while records 2 and 3
    // stay 0.
    AangifteSchrijver(*a).Suppletie(2).PdfSup_1aBTW = INT_MAX;
    AangifteSchrijver(*a).Suppletie(2).PdfSup_1bBTW = 1;
    AangifteSchrijver(*a).Suppletie(3).PdfSup_1aBTW = 30;
    test::Regel(*a, 13, "DE", "123456789", 100);
    EXPECT_FALSE(Bereken(*a));
    EXPECT_EQ(a->berekend().fouten,
              std::vector<std::string>{"Fout in SuppletieTotalen:\r\nInteger overflow"});
    EXPECT_TRUE(opname.teksten().empty());
    EXPECT_EQ(a->Suppletie(1).PdfSup_5a + 0, 10);
    EXPECT_EQ(a->Suppletie(2).PdfSup_5a + 0, 0);
    EXPECT_EQ(a->Suppletie(3).PdfSup_5a + 0, 0);
    EXPECT_EQ(a->IcpBedrag(13, E_Leveringen), 0); // later steps did not run
}

// Months give 1..12. The quarters starting in January, April and October give 21, 24 and 30. The
// other three-month spans give 22, 19 and 20, and the whole year gives 40. Two months, 29 February
// 2021, a span into 2022 or empty dates give 0.
TEST(Suppletie, PeriodCode) {
    struct {
        const char *start, *einde;
        int code;
    } gevallen[] = {
        {"01012021", "31012021", 1},  {"01022021", "28022021", 2},
        {"01122021", "31122021", 12}, {"01012021", "31032021", 21},
        {"01022021", "30042021", 22}, {"01042021", "30062021", 24},
        {"01102021", "31122021", 30}, {"01112020", "31012021", 19},
        {"01122020", "28022021", 20}, {"01012021", "31122021", 40},
        {"01042021", "31052021", 0},  {"01022021", "29022021", 0},
        {"01112021", "31012022", 0},  {"", "", 0},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(SuppletiePeriodeCode(g.start, g.einde), g.code) << g.start << "-" << g.einde;
}

// Start dates must be the first of a month, from February 2020 through December 2021. End dates
// must be a real month end in eight digits. Reversed spans are refused.
TEST(Suppletie, DateRules) {
    EXPECT_TRUE(SuppletieStartGeldig("01022020"));
    EXPECT_FALSE(SuppletieStartGeldig("01012020"));
    EXPECT_FALSE(SuppletieStartGeldig("02022020"));
    EXPECT_TRUE(SuppletieStartGeldig("01122021"));
    EXPECT_FALSE(SuppletieStartGeldig("01012022"));
    EXPECT_TRUE(SuppletieEindeGeldig("28022021"));
    EXPECT_FALSE(SuppletieEindeGeldig("29022021"));
    EXPECT_FALSE(SuppletieEindeGeldig("30012021"));
    EXPECT_FALSE(SuppletieEindeGeldig("31122020"));
    EXPECT_FALSE(SuppletieEindeGeldig("3112202"));
    EXPECT_TRUE(SuppletieTijdvakGeldig("01112020", "31012021"));
    EXPECT_FALSE(SuppletieTijdvakGeldig("01012020", "31122021"));
    EXPECT_FALSE(SuppletieTijdvakGeldig("01022021", "31012021"));
    EXPECT_FALSE(SuppletieTijdvakGeldig("01012020", "31012021")); // twelve months across a year
    EXPECT_TRUE(SuppletieTijdvakGeldig("01012021", "31122021"));
}

// A record needs both dates, a start from February 2020 on, and a nonzero 5a or 5f to be sendable.
TEST(Suppletie, Sendability) {
    struct {
        const char *start, *einde;
        std::int32_t v5a, v5f;
        bool verzendbaar;
    } gevallen[] = {
        {"01022020", "31122020", 0, 100, true}, {"01012020", "31122020", 500, 100, false},
        {"01022021", "28022021", 0, 0, false},  {"", "28022021", 10, 0, false},
        {"01022021", "", 10, 0, false},         {"01022021", "28022021", 10, 0, true},
    };
    for (const auto& g : gevallen) {
        auto a = test::Bedrijf();
        SuppletieRecord& s = AangifteSchrijver(*a).Suppletie(1);
        s.PdfSup_TijdvakVan = g.start;
        s.PdfSup_TijdvakTem = g.einde;
        s.PdfSup_1aBTW = g.v5a;
        s.PdfSup_5f = g.v5f;
        Bereken(*a);
        EXPECT_EQ(SuppletieVerzendbaar(*a), g.verzendbaar) << g.start << "-" << g.einde;
    }
    auto a = test::Bedrijf();
    // With record 21 chosen and nothing filled in, the record is not sendable.
    a->ZetHuidigeSuppletie(21);
    EXPECT_FALSE(SuppletieVerzendbaar(*a));
}

// Before switching to the number in getoondNummer, BerekenWeergave writes the date buffers back to
// the old record. It then reloads the buffers from the new record.
TEST(Suppletie, PageNumberSwitchDateLockAndLabels) {
    auto a = test::Bedrijf();
    AangifteSchrijver(*a).Suppletie(3).PdfSup_TijdvakVan = "01042021";
    AangifteSchrijver(*a).Suppletie(3).PdfSup_TijdvakTem = "30062021";
    SuppletiePagina p;
    p.StartSubForm(*a);
    p.startBuffer = "01022020";
    p.eindeBuffer = "31122020";
    p.BerekenWeergave(*a);
    EXPECT_EQ(p.label, "Kan niet met Vaxito2021 digitaal worden verzonden, wel met Vaxito2020");
    p.getoondNummer = 3;
    p.BerekenWeergave(*a);
    EXPECT_EQ(a->Suppletie(1).PdfSup_TijdvakVan.str(), "01022020");
    EXPECT_EQ(a->Suppletie(1).PdfSup_TijdvakTem.str(), "31122020");
    EXPECT_EQ(p.startBuffer, "01042021");
    EXPECT_EQ(a->HuidigeSuppletie(), 3);
    EXPECT_EQ(p.label, "");
    // An emptied number cell is restored to the current record, 3.
    p.getoondNummer = 0; // the number cell emptied
    p.BerekenWeergave(*a);
    EXPECT_EQ(p.getoondNummer, 3);

    // A missing date, an end before the start and a span from an earlier year each give their own
    // label, checked in that order.
    p.eindeBuffer = "";
    p.BerekenWeergave(*a);
    EXPECT_EQ(p.label, "Vul start- EN einddatum suppletietijdvak in");
    p.eindeBuffer = "31032021";
    p.startBuffer = "01052021";
    p.BerekenWeergave(*a);
    EXPECT_EQ(p.label, "Einddatum (31032021) na startdatum (01052021) ? ? ");
    p.eindeBuffer = "31122016";
    p.startBuffer = "01012016";
    p.BerekenWeergave(*a);
    EXPECT_EQ(p.label, "Kan niet met Vaxito2021 digitaal worden verzonden, wel met Vaxito2016");

    // A stored creation time locks the date fields. Ontgrendelen frees them only until the next
    // StartSubForm.
    AangifteSchrijver(*a).Suppletie(3).Aanmaaktijd = "2021-07-20T10:00:00";
    p.BerekenWeergave(*a);
    EXPECT_EQ(p.label, "Verzonden op 2021-07-20T10:00:00");
    EXPECT_FALSE(p.datumsIngeschakeld);
    p.Ontgrendelen(*a);
    p.BerekenWeergave(*a);
    EXPECT_TRUE(p.datumsIngeschakeld);
    p.StartSubForm(*a); // the lock returns
    p.BerekenWeergave(*a);
    EXPECT_FALSE(p.datumsIngeschakeld);
    EXPECT_EQ(p.VerzondenOp(*a), "Verzonden op 2021-07-20T10:00:00");
    // The header shows record 3's dates, the 2016 buffers written back by the last recalculation.
    EXPECT_EQ(SuppletiePagina::Kop(*a, true), "Vul het TOTAAL in van de periode 01012016-31122016");
    EXPECT_EQ(SuppletiePagina::Kop(*a, false),
              "Fill in the TOTAL in the declaration period 01012016-31122016");
}

// 1001 at 21% gives 210 and 1000 at 9% gives 90. The 6% button then overwrites 1b with 60.
TEST(Suppletie, RateButtons) {
    auto a = test::Bedrijf();
    SuppletieRecord& s = AangifteSchrijver(*a).Suppletie(1);
    s.PdfSup_1a = 1001;
    s.PdfSup_1b = 1000;
    SuppletiePagina::Tarief1a(*a, 21);
    SuppletiePagina::Tarief1b(*a, 9);
    EXPECT_EQ(s.PdfSup_1aBTW + 0, 210);
    EXPECT_EQ(s.PdfSup_1bBTW + 0, 90);
    SuppletiePagina::Tarief1b(*a, 6);
    EXPECT_EQ(s.PdfSup_1bBTW + 0, 60);
}

// 10000 at 21% fills 1321 with 2100; a negative turnover with a percentage gives 0. Booked VAT is
// 2100 + 300 = 2400, less 400 gives 2000. The returns give 1500 + 100 = 1600 VAT, less 300 is
// 1300, so the supplement is 2000 − 1300 = 700.
TEST(SuppletieOverzicht, BooksAgainstReturns) {
    auto a = test::Bedrijf();
    a->ZetSupplementBedrag(1301, 10000);
    AangifteSchrijver(*a).SupplementReeel(1311) = 21;
    a->ZetSupplementBedrag(1302, 5000);
    a->ZetSupplementBedrag(1322, 300);
    a->ZetSupplementBedrag(1303, -1000);
    AangifteSchrijver(*a).SupplementReeel(1313) = 21;
    a->ZetSupplementBedrag(1333, 400);
    a->ZetVlag(F_SuppletieKor, "n");
    a->ZetGetal(13, B_btwBedragEenentwintig, 1500);
    a->ZetGetal(13, B_voorbelasting, 300);
    a->ZetGetal(1, B_btwBedragEenentwintig, 100);
    Bereken(*a);
    const Berekend& b = a->berekend();
    EXPECT_EQ(a->SupplementBedrag(1321), 2100);
    EXPECT_EQ(a->SupplementBedrag(1323), 0); // negative turnover with a percentage
    EXPECT_EQ(b.ClTotBtwAdm, 2400);
    EXPECT_EQ(b.ClSubtotaalAdm, 2000);
    EXPECT_EQ(b.ClKorAdm, 0);
    EXPECT_EQ(b.ClTotaalAdm, 2000);
    EXPECT_EQ(b.ClTotBtwAangiften, 1600);
    EXPECT_EQ(b.ClVoorbelastingAangiften, 300);
    EXPECT_EQ(b.CltotaalAangiften, 1300);
    EXPECT_EQ(b.ClSuppletie, 700);

    // With KOR: the first filled row whose description has "S-OB" at its fourth character.
    a->ZetVlag(F_SuppletieKor, "j");
    // The matching description makes KorVermindering apply to 1700, and the result comes off the
    // subtotal of 2000.
    a->ZetAlgemeneTekst(162, "21%S-OB privé");
    Bereken(*a);
    EXPECT_EQ(b.ClKorAdm, KorVermindering(2000 - 300));
    EXPECT_EQ(b.ClTotaalAdm, 2000 - KorVermindering(1700));

    // Percentages are not stored: after a reset they are gone, the amounts they made stay.
    AangifteSchrijver(*a).SupplementReeel(1311) = 0;
    // Had the 21% survived, 20000 would give 4200 instead of 2100.
    a->ZetSupplementBedrag(1301, 20000);
    Bereken(*a);
    EXPECT_EQ(a->SupplementBedrag(1321), 2100);
}

// An overflow keeps the totals computed before it: 5a stays when 5c overflows.
TEST(Suppletie, OverflowKeepsTheTotalsBeforeIt) {
    // 100 − INT_MIN overflows in 5c, so 5a keeps its 100 and 5c stays 0.
    auto a = test::Bedrijf();
    AangifteSchrijver(*a).Suppletie(1).PdfSup_1aBTW = 100;
    AangifteSchrijver(*a).Suppletie(1).PdfSup_5b = INT_MIN;
    EXPECT_FALSE(Bereken(*a));
    EXPECT_EQ(a->Suppletie(1).PdfSup_5a + 0, 100);
    EXPECT_EQ(a->Suppletie(1).PdfSup_5c + 0, 0);
}
