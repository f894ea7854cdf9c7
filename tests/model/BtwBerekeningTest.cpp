/*
 * Checks the VAT calculation end to end. Each test builds a declaration with test::Bedrijf, writes
 * input boxes for a period, runs Bereken and reads back computed boxes, flags and warning texts
 * from berekend(). The rate helpers, the number checks and the payment reference are also called
 * directly. AangifteSchrijver gives writable references to slots, while ZetGetal and Getal set and
 * read them on the declaration itself. Bereken must run before any berekend() field or computed
 * box is read, and again after each input change.
 */
#include "Fixture.h"
#include "model/AangifteSchrijver_p.h"
#include "pages/BtwAangiftePagina.h"

#include "foundation/Identificatie.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "model/BtwBerekening.h"
#include "model/Perioden.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vaxito;

// The table pins how a gross amount is split into turnover and VAT: 121 at 21% gives 100 and 21,
// 1000 gives 827 and 173, and 1 gives 1 and 0, so the VAT part of a tiny amount is zero.
TEST(BtwBerekening, RateHelpers) {
    struct {
        std::int32_t bruto;
        int tarief;
        std::int32_t omzet, btw;
    } splits[] = {{121, 21, 100, 21},
                  {109, 9, 100, 9},
                  {1000, 21, 827, 173},
                  {0, 21, 0, 0},
                  {1, 21, 1, 0},
                  // Negative amounts truncate toward zero, as every box rule does.
                  {-121, 21, -99, -22}};
    for (const auto& g : splits) {
        std::int32_t o = 0, b = 0;
        SplitsBruto(g.bruto, o, b, g.tarief);
        EXPECT_EQ(o, g.omzet) << g.bruto;
        EXPECT_EQ(b, g.btw) << g.bruto;
        // For every row the two parts add back to the gross amount, so the split neither loses nor
        // creates a cent.
        EXPECT_EQ(o + b, g.bruto);
    }
    EXPECT_EQ(BtwVanOmzet(100, 21), 21);
    EXPECT_EQ(BtwVanOmzet(1000, 9), 90);
    EXPECT_EQ(OmzetVanBtw(21, 21), 100);
    // 100/9 is about 11.1, yet 12 is expected, so this direction is neither truncated nor rounded
    // to the nearest value.
    EXPECT_EQ(OmzetVanBtw(1, 9), 12);
    // Rounding is symmetric around zero: 12.995 and -12.995 go to 13 and -13.
    EXPECT_EQ(IcpAfronding(12.995L), 13);
    EXPECT_EQ(IcpAfronding(-12.995L), -13);
    // 3e9 is beyond the 32-bit range, and the helper gives -1 for it rather than a converted
    // value.
    EXPECT_EQ(IcpAfronding(3e9L), -1);
}

TEST(BtwBerekening, OnlyInputTax) {
    auto a = test::Bedrijf();
    // With only input tax there is no VAT due, and the subtotal and the total are -500.
    // B_tebetalen holds the unsigned 500, and the label says whether it is paid or refunded.
    a->ZetGetal(13, B_voorbelasting, 500);
    Bereken(*a);
    EXPECT_EQ(a->Getal(13, B_omzetbelasting), 0);
    EXPECT_EQ(a->Getal(13, B_bedragSubtotaal), -500);
    EXPECT_EQ(a->Getal(13, B_Totaalbedrag), -500);
    EXPECT_EQ(a->Getal(13, B_tebetalen), 500);
    // Both labels are padded to 15 characters, in Dutch and in English, so the total line keeps
    // one width.
    EXPECT_EQ(TotaalLabel(*a, true), "Terug te vragen");
    EXPECT_EQ(TotaalLabel(*a, false), "To be refunded ");
    // A total of zero falls on the paying side.
    a->ZetGetal(13, B_voorbelasting, 0);
    Bereken(*a);
    EXPECT_EQ(TotaalLabel(*a, true), "Te betalen     ");
}

TEST(BtwBerekening, AllBoxesOfAPeriod) {
    auto a = test::Bedrijf();
    // The lambda returns a writable reference, so one call form both sets input boxes and reads
    // computed ones.
    auto G = [&](int s) -> std::int32_t& { return AangifteSchrijver(*a).Getal(13, s); };
    G(B_NettoOmzetEenentwintig) = 10000;
    G(B_btwBedragEenentwintig) = 2100;
    // With b_chNegen set, the 9% box is taken from its gross 1090, which gives the turnover 1000
    // and the VAT 90 checked below.
    G(b_chNegen) = 1;
    G(B_negenbruto) = 1090;
    G(B_diensten) = 500;
    G(B_BTWOverigeprodukten) = 50;
    G(B_privegebruik) = 200;
    G(B_privegebruikTotaal) = 42;
    G(B_nul) = 300;
    G(B_VerlegdeBTW) = 1000;
    G(B_VerlegdeBTWTotaal) = 210;
    G(B_buitenEU) = 700;
    G(B_binnenEU) = 800;
    G(B_afstandsverkopen) = 900;
    G(B_UItlandenbuitenEU) = 400;
    G(B_UItlandenbuitenEUTotaal) = 84;
    G(B_uitlandenbinnenEU) = 600;
    G(B_uitlandenbinnenEUTotaal) = 126;
    G(B_voorbelasting) = 1500;
    G(B_vermindering_KOR) = 12;
    Bereken(*a);
    EXPECT_EQ(G(B_NettoOmzetnegen), 1000);
    EXPECT_EQ(G(B_btwBedragnegen), 90);
    EXPECT_EQ(G(B_EenentwintigBruto), 12100);
    EXPECT_EQ(G(B_BtwBerekendEenentwintig), 2100);
    EXPECT_EQ(G(b_dienstenbruto), 550);
    EXPECT_EQ(G(b_privebruto), 242);
    EXPECT_EQ(G(b_verlegdbruto), 1210);
    // Group 1 sums the domestic VAT: 2100 at 21%, 90 at 9%, 42 for private use and 50 for other
    // products, 2282 in all.
    EXPECT_EQ(G(B_btwGroep1), 2100 + 90 + 42 + 50);
    EXPECT_EQ(G(B_subtotNaBinnenland), 2282 + 210);
    EXPECT_EQ(G(B_btwGroep4), 210);
    // 2702 is the 2492 after domestic plus group 4's 210. Less the input tax of 1500 that gives
    // the subtotal 1202, and less the KOR reduction of 12 the total 1190.
    EXPECT_EQ(G(B_omzetbelasting), 2702);
    EXPECT_EQ(G(B_bedragSubtotaal), 1202);
    EXPECT_EQ(G(B_Totaalbedrag), 1190);
    EXPECT_EQ(G(B_TotaleOmzet),
              300 + 10000 + 1000 + 500 + 200 + 1000 + 700 + 800 + 900 + 400 + 600);
    // One calculation puts the period's 2702 into both accumulator rows 1 and 4.
    EXPECT_EQ(a->berekend().accumulator[1][B_omzetbelasting - 6001], 2702);
    EXPECT_EQ(a->berekend().accumulator[4][B_omzetbelasting - 6001], 2702);
}

TEST(BtwBerekening, SmallCorrectionTotals) {
    auto a = test::Bedrijf();
    auto G = [&](int s) -> std::int32_t& { return AangifteSchrijver(*a).Getal(13, s); };
    G(B_btwBedragEenentwintig) = 1000;
    G(b_SG_1a21_btw) = 100;
    G(b_SG_1b_btw) = 9;
    G(b_SG_4b_btw) = 21;
    G(b_SG_5b) = 30;
    G(b_SG_5d) = 0;
    Bereken(*a);
    // 5a adds the three correction VAT boxes, 100 + 9 + 21 = 130. 5c is 5a less 5b's 30, and with
    // 5d at zero 5e equals 5c.
    EXPECT_EQ(G(b_SG_5a), 130);
    EXPECT_EQ(G(b_SG_5c), 100);
    EXPECT_EQ(G(b_SG_5e), 100);
    // 1100 equals the period's 1000 of VAT plus 5e's 100.
    EXPECT_EQ(G(B_TotaalMetSuppletie), 1100);
}

TEST(BtwBerekening, KorSideCalculation) {
    struct {
        std::int32_t verschuldigd, voorheffing, saldo, kor, maand, kwartaal;
    } gevallen[] = {
        {1000, 0, 1000, 1000, 83, 250}, {1345, 0, 1345, 1345, 112, 336},
        {1400, 0, 1400, 1208, 83, 250}, {1500, 0, 1500, 958, 53, 159},
        {1700, 0, 1700, 458, 23, 68},   {1800, 0, 1800, 208, 0, 0},
        {1883, 0, 1883, 0, 0, 0},       {100, 500, 0, 0, 0, 0},
    };
    for (const auto& g : gevallen) {
        // A fresh declaration per row keeps one row's boxes out of the next.
        auto a = test::Bedrijf();
        a->ZetGetal(13, b_verschuldigdvoorKOR, g.verschuldigd);
        a->ZetGetal(13, b_voorheffingVoorkor, g.voorheffing);
        Bereken(*a);
        // The saldo is the amount due less the amount prepaid, floored at zero: 100 - 500 gives 0.
        EXPECT_EQ(a->Getal(13, b_persaldoPrekor), g.saldo);
        EXPECT_EQ(a->Getal(13, b_berekendeKOR), g.kor) << g.verschuldigd;
        // Up to 1345 the whole saldo is the KOR, and the monthly and quarterly parts are integer
        // divisions, 1000/12 = 83 and 1000/4 = 250. Above it, in this table, the KOR falls by 250
        // for each 100 of saldo and reaches 0 at 1883.
        if (g.saldo <= 1345) {
            EXPECT_EQ(a->Getal(13, b_maandvermKor), g.saldo / 12);
            EXPECT_EQ(a->Getal(13, b_kwartaalvermkor), g.saldo / 4);
        } else {
            EXPECT_EQ(a->Getal(13, b_maandvermKor), g.maand) << g.verschuldigd;
            EXPECT_EQ(a->Getal(13, b_kwartaalvermkor), g.kwartaal) << g.verschuldigd;
        }
    }
}

TEST(BtwBerekening, OverflowStopsTheStepAndStoresNoWrappedValue) {
    MeldingOpname opname;
    auto a = test::Bedrijf();
    a->ZetGetal(13, B_NettoOmzetEenentwintig, 1000);
    a->ZetGetal(13, B_btwBedragEenentwintig, 210);
    Bereken(*a);
    ASSERT_EQ(a->Getal(13, B_omzetbelasting), 210);
    // INT_MAX plus 10 cannot fit when the VAT boxes are summed, so this run overflows in the
    // VAT-due step.
    a->ZetGetal(13, B_btwBedragEenentwintig, INT_MAX);
    a->ZetGetal(13, B_btwBedragnegen, 10);
    a->ZetGetal(14, B_voorbelasting, 7); // a later period is not reached
    // Earlier messages are cleared so that the check on shown texts sees only this run.
    opname.meldingen().clear();
    EXPECT_FALSE(Bereken(*a));
    ASSERT_FALSE(a->berekend().fouten.empty());
    // The error names the failing step and the overflow text, separated by CR LF, and Bereken
    // reports it by returning false.
    EXPECT_EQ(a->berekend().fouten[0], "Fout in CalcOmzetbelasting:\r\nInteger overflow");
    EXPECT_TRUE(opname.teksten().empty()) << "the calculation shows nothing itself";
    EXPECT_EQ(a->Getal(13, B_btwGroep1), 210);      // the old value, never a wrapped one
    EXPECT_EQ(a->Getal(13, B_omzetbelasting), 210); // keeps the value computed before
    EXPECT_EQ(a->Getal(14, B_Totaalbedrag), 0);     // the step stopped at period 13
    EXPECT_FALSE(a->berekend().btwStatus.empty());  // the other steps still ran
}

TEST(BtwBerekening, Becon) {
    struct {
        const char* nummer;
        bool geldig;
    } gevallen[] = {{"123456", true},   {"123457", false}, {"012346", false}, {"12345", false},
                    {"1234567", false}, {"12345a", false}, {"100006", true},  {"", false}};
    // Only 123456 and 100006 pass. Changing the last digit of 123456, the variant 012346, letters,
    // other lengths and the empty string all fail.
    for (const auto& g : gevallen) EXPECT_EQ(BeconNummerGeldig(g.nummer), g.geldig) << g.nummer;
}

// The second argument changes the rule: 123456782 passes for 0 and 1 but not for 4, while
// 811111106 passes only for 4. A dash inside the number is accepted, and all zeros, 123456789 and
// too few digits fail.
TEST(BtwBerekening, SofiNummer) {
    struct {
        const char* nummer;
        int soort;
        bool geldig;
    } gevallen[] = {
        {"123456782", 0, true},  {"123456782", 1, true},  {"123456782", 4, false},
        {"811111106", 4, true},  {"811111106", 1, false}, {"12345678", 3, false},
        {"1234567-82", 3, true}, {"000000000", 3, false}, {"999999", 0, false},
        {"123456789", 3, false}, {"001000000", 3, false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(SofiNummerGeldig(g.nummer, g.soort), g.geldig) << g.nummer << " " << g.soort;
}

TEST(BtwBerekening, SendabilityWithEachMissingPieceOfCompanyData) {
    // The fixed date keeps the sendability of period 13 independent of the day the tests run.
    KlokVervanger klok({2021, 4, 15});
    struct {
        const char* naam;
        void (*wijzig)(Aangifte&);
        bool aangifte, opgaaf, contact, nummer, becon;
    } gevallen[] = {
        {"complete", [](Aangifte&) {}, true, true, true, true, true},
        {"no VAT number", [](Aangifte& a) { AangifteSchrijver(a).AlgemeneTekst(Finummer).clear(); },
         false, false, true, false, true},
        {"zero VAT number", [](Aangifte& a) { a.ZetAlgemeneTekst(Finummer, "000000000"); }, false,
         false, true, false, true},
        {"no initials",
         [](Aangifte& a) { AangifteSchrijver(a).AlgemeneTekst(p_VoorlContact).clear(); }, false,
         false, false, true, true},
        {"no surname",
         [](Aangifte& a) { AangifteSchrijver(a).AlgemeneTekst(p_AchternContact).clear(); }, false,
         false, false, true, true},
        {"no telephone",
         [](Aangifte& a) { AangifteSchrijver(a).AlgemeneTekst(p_TelnrContact).clear(); }, false,
         false, false, true, true},
        {"consultant without Becon", [](Aangifte& a) { a.ZetVlag(janeeBPL, "2"); }, false, false,
         false, true, false},
        {"consultant with wrong Becon",
         [](Aangifte& a) {
             // With consultant flag 2 a Becon number is required. Without one the contact counts
             // as incomplete, and a wrong one keeps the contact complete but fails the Becon
             // check. Either way neither return can be sent.
             a.ZetVlag(janeeBPL, "2");
             a.ZetAlgemeneTekst(p_IdNumContact, "123457");
         },
         false, false, true, true, false},
        {"consultant with Becon",
         [](Aangifte& a) {
             a.ZetVlag(janeeBPL, "2");
             a.ZetAlgemeneTekst(p_IdNumContact, "123456");
         },
         true, true, true, true, true},
        {"wrong ICP postcode",
         [](Aangifte& a) { a.ZetAlgemeneTekst(p_postcodeverzendIcl, "0234AB"); }, true, false, true,
         true, true},
    };
    // Each row starts from the complete fixture with input tax and one ICP line in period 13 and
    // then changes a single item, so any flag that changes points at that item. A wrong ICP
    // postcode blocks only the ICP statement.
    for (const auto& g : gevallen) {
        auto a = test::Bedrijf();
        a->ZetGetal(13, B_voorbelasting, 100);
        test::Regel(*a, 13, "DE", "123456789", 1000);
        g.wijzig(*a);
        Bereken(*a);
        const Berekend& b = a->berekend();
        EXPECT_EQ(b.AangifteVerzendbaar, g.aangifte) << g.naam;
        EXPECT_EQ(b.OpgaafVerzendbaar, g.opgaaf) << g.naam;
        EXPECT_EQ(b.ContactCompleet, g.contact) << g.naam;
        EXPECT_EQ(b.BtwNummerGeldig, g.nummer) << g.naam;
        EXPECT_EQ(b.BeconGeldig, g.becon) << g.naam;
    }
    auto a = test::Bedrijf();
    // A consultant without a Becon number also gets the warning text, the role code and the
    // marker.
    a->ZetVlag(janeeBPL, "2");
    Bereken(*a);
    EXPECT_EQ(a->Algemeen(G_BeconWaarschuwing), "?? Beconnr.");
    EXPECT_EQ(a->Algemeen(G_RolCode), "INT");
    EXPECT_EQ(a->Algemeen(G_MarkeringConsulent), "**");
    // An empty VAT number asks to be filled in. A nine-digit one that fails the check, 123456789,
    // is called wrong, while the fixture's 123456782 passes.
    a->ZetAlgemeneTekst(Finummer, "");
    Bereken(*a);
    EXPECT_EQ(a->berekend().BtwNummerWaarschuwing, "Vul BTW-nummer in");
    a->ZetAlgemeneTekst(Finummer, "123456789");
    Bereken(*a);
    EXPECT_EQ(a->berekend().BtwNummerWaarschuwing, "Onjuist BTW-nummer");
}

TEST(BtwBerekening, FutureVatReturnIsNotSendableButIcpOfTheSameDayIs) {
    KlokVervanger klok({2021, 3, 1});
    auto a = test::Bedrijf();
    a->ZetBtwPeriodeKeuze(3); // March: too early
    a->ZetIcpPeriodeKeuze(2); // February: first filing day
    a->ZetGetal(3, B_voorbelasting, 1);
    test::Regel(*a, 2, "DE", "123456789", 1000);
    Bereken(*a);
    // A negative day count blocks the VAT return. Zero days still let the ICP statement go, so the
    // first filing day itself counts.
    EXPECT_LT(a->berekend().btwDagen, 0);
    EXPECT_FALSE(a->berekend().AangifteVerzendbaar);
    EXPECT_EQ(a->berekend().icpDagen, 0);
    EXPECT_TRUE(a->berekend().OpgaafVerzendbaar);
}

TEST(BtwBerekening, IdentificationNumberWarnings) {
    struct {
        const char *finummer, *id, *volg, *waarschuwing;
    } gevallen[] = {
        {"123456782", "", "", "Alleen voor administratie"},
        {"123456782", "100000033", "17", "Alleen voor administratie"},
        {"123456782", "100000033", "18", "Nummer voldoet niet aan 97-proef"},
        {"123456782", "100000033", "", "... (vul aan)"},
        {"811111106", "123456782", "01", "Persoonlijk BSN? "},
        {"811111106", "811111106", "01", ""},
        {"811111106", "811111118", "01", "BTW-id-nr ongelijk aan omzetbelastingnr? "},
        {"811111106", "123", "01", "Geen zakelijk BTW-identificatienummer "},
    };
    // With 123456782 the sequence 17 passes and 18 fails the check, and an empty sequence asks to
    // be completed. With 811111106 an equal id gives no warning, 123456782 gets the
    // personal-number question, 811111118 the unequal-number one, and 123 the not-business one.
    for (const auto& g : gevallen) {
        auto a = test::Bedrijf();
        a->ZetAlgemeneTekst(Finummer, g.finummer);
        a->ZetAlgemeneTekst(G_BtwIdNummer, g.id);
        a->ZetAlgemeneTekst(G_BtwIdVolgnummer, g.volg);
        Bereken(*a);
        EXPECT_EQ(a->berekend().BtwIdWaarschuwing, g.waarschuwing) << g.finummer << " " << g.id;
    }
}

TEST(BtwBerekening, PaymentReferenceForEveryPeriodKind) {
    auto a = test::Bedrijf();
    a->ZetAlgemeneTekst(Finummer, "001234569");
    a->ZetAlgemeneTekst(P_Nummereenheid, "02");
    // Periods 17 and 18 get references whose fixed middle digits differ from the other periods, so
    // the loop skips them.
    EXPECT_EQ(Betalingskenmerk(*a, 17), "2001 2345 6100 2310");
    EXPECT_EQ(Betalingskenmerk(*a, 18), "9001 2345 6100 2320");
    for (int i = 1; i <= 25; ++i) {
        if (i == 17 || i == 18) continue;
        const std::string k = Betalingskenmerk(*a, i);
        std::string cijfers;
        for (char c : k)
            if (c != ' ') cijfers += c;
        // Once the spaces are removed, every other period from 1 to 25 yields 16 digits. The first
        // is a check digit over the other 15, then come twelve digits shared by all these periods,
        // then two digits that are the period code from InterneCoderingNaarBTWperiode.
        ASSERT_EQ(cijfers.size(), 16u);
        EXPECT_EQ(cijfers.substr(1, 12), "001234561102");
        EXPECT_EQ(std::stoi(cijfers.substr(13, 2)), InterneCoderingNaarBTWperiode(i));
        EXPECT_EQ(cijfers[0], BetalingskenmerkCijfer(cijfers.substr(1)));
    }
    EXPECT_EQ(Betalingskenmerk(*a, 13), MaakBetalingskenmerk("001234569B02", '1', 21));
}

TEST(BtwBerekening, CalculateButtonAndTheKorReset) {
    auto a = test::Bedrijf();
    a->ZetGetal(13, B_NettoOmzetEenentwintig, 1000);
    Bereken(*a);
    // With a turnover of 1000 the button fills in the 21% VAT, 210.
    EXPECT_TRUE(BerekenBtwOfOmzet(*a, 21));
    EXPECT_EQ(a->Getal(13, B_btwBedragEenentwintig), 210);
    a->ZetGetal(13, B_NettoOmzetnegen, 0);
    a->ZetGetal(13, B_btwBedragnegen, 9);
    Bereken(*a);
    EXPECT_TRUE(BerekenBtwOfOmzet(*a, 9));
    // Going the other way, a VAT of 9 at 9% fills in a turnover of 100.
    EXPECT_EQ(a->Getal(13, B_NettoOmzetnegen), 100);
    a->ZetGetal(13, b_chNegen, 1);
    // Once gross entry is on for 9% the button refuses, and BrutoInvoer reports gross mode.
    EXPECT_FALSE(BerekenBtwOfOmzet(*a, 9));
    EXPECT_TRUE(BrutoInvoer(*a, 9));
    a->ZetGetal(13, B_vermindering_KOR, 300);
    // Showing the calculation page sets the KOR reduction back to zero.
    ToonBerekeningPagina(*a);
    EXPECT_EQ(a->Getal(13, B_vermindering_KOR), 0);
}

// The values of box 1a computed before an overflowing one are kept: the turnover and VAT worked
// out from each other stay when the gross amount overflows.
TEST(BtwBerekening, OverflowKeepsTheValuesComputedBeforeIt) {
    auto a = test::Bedrijf();
    a->ZetBtwPeriodeKeuze(41);
    a->ZetGetal(13, B_NettoOmzetEenentwintig, INT_MAX - 5);
    a->ZetGetal(13, B_btwBedragEenentwintig, 100);
    // Adding the VAT of 100 to INT_MAX - 5 overflows the gross amount, so Bereken returns false.
    // The expected turnover and VAT come from the rate helpers themselves.
    EXPECT_FALSE(Bereken(*a));
    EXPECT_EQ(a->Getal(13, B_OmzetBerekendEenentwintig), OmzetVanBtw(100, 21));
    EXPECT_EQ(a->Getal(13, B_BtwBerekendEenentwintig), BtwVanOmzet(INT_MAX - 5, 21));
    EXPECT_EQ(a->Getal(13, B_EenentwintigBruto), 0); // never a wrapped value
}
