/*
 * Tests the creation of XBRL instances for VAT returns, ICP statements and supplementary returns
 * through one TXbrl_Btw per test. The fixture holds the clock at a fixed moment and records the
 * messages that failed creations report. Most tests build a declaration, call MakeXBRL through
 * Maak, and then inspect x.tekst or x.meldingen. Full instances are compared with golden files and
 * passed to the schema validator. The remaining tests cover the helper functions, the context
 * list, the read-back check, and the validator on its own.
 */
#include "XbrlFixture.h"
#include "model/AangifteSchrijver_p.h"
#include "submission/SchemaValidatie.h"

#include "foundation/Bedrag.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "model/Rubrieken.h"
#include "submission/TContextList_p.h"
#include "submission/XbrlBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace vaxito;

namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, which the
// sample test guards against.
std::string Lees(const std::string& pad) {
    std::ifstream in(pad, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Compares with a golden file; VAXITO_GOLDEN=1 writes the file instead.
void VergelijkGolden(const std::string& naam, const std::string& tekst) {
    const std::string pad = std::string(VAXITO_TESTDATA) + "/xbrl/" + naam;
    // The temporary stream is flushed and closed at the end of this statement, so in golden mode
    // the read below sees the new file and the comparison passes.
    if (std::getenv("VAXITO_GOLDEN")) std::ofstream(pad, std::ios::binary) << tekst;
    EXPECT_EQ(tekst, Lees(pad)) << naam;
}

// Each test gets a fresh instance, so x.tekst and x.meldingen always describe only the last Maak
// of that test.
struct XbrlTest : ::testing::Test {
    // Fixed moment for the test's lifetime, so time-dependent output can match the golden files on
    // every run.
    KlokVervanger klok{{2021, 11, 15, 12, 54}};
    // Collects the messages that a failed creation reports; the tests read the last one through
    // teksten().back().
    MeldingOpname opname;
    TXbrl_Btw x;
    // Always passes the same fiscal number, which must appear in the instance; the result is
    // MakeXBRL's answer, and the output is left in x.tekst and x.meldingen.
    bool Maak(const Aangifte& a, int soort, const std::string& kenmerk = "KENMERK-01") {
        return x.MakeXBRL(a, soort, "123456782B01", test::Gegevens(kenmerk));
    }
};

} // namespace

// Every column of every box of the table is an item of the instance, once, except the subtotal
// 5c, which the taxonomy does not carry (5a and 5b are there); and every item names a column a
// box has.
TEST(Xbrl, EveryBoxOfTheTableHasAnItem) {
    using Kolom = XbrlRubriek::Kolom;
    // Multisets, so an item listed twice no longer equals the single entry its box contributes.
    std::multiset<std::pair<std::string, Kolom>> items;
    for (const XbrlRubriek& i : XbrlRubrieken()) {
        const Rubriek& r = ZoekRubriek(i.code);
        // The item's column must exist on the box: an Omzet item needs a nonzero omzet field, and
        // a Btw item needs a nonzero btw field.
        EXPECT_NE(i.kolom == Kolom::Omzet ? r.omzet : r.btw, 0) << i.code;
        items.insert({i.code, i.kolom});
    }
    std::multiset<std::pair<std::string, Kolom>> boxen;
    for (const Rubriek& r : Rubrieken()) {
        // Skipped because no item carries it, so the two sets can only match without it.
        if (std::string(r.code) == "5c") continue;
        if (r.omzet) boxen.insert({r.code, Kolom::Omzet});
        if (r.btw) boxen.insert({r.code, Kolom::Btw});
    }
    EXPECT_EQ(items, boxen);
}

TEST(Xbrl, CleanTextAndDates) {
    // Runs of spaces collapse, the ends are trimmed, a line break becomes '|', and markup
    // characters are dropped.
    EXPECT_EQ(CleanText("  De  Vries\r\nB.V. "), "De Vries|B.V.");
    EXPECT_EQ(CleanText("A<b>&c"), "Abc");
    EXPECT_EQ(CleanText("Caf\xE9"), "Cafe");
    EXPECT_EQ(CleanText("\x80 \xA3 \xE5\xEA\xF6\xFC \xE7\xDF"), "E P aeou ");
    // A ddmmyyyy date becomes yyyy-mm-dd; a blank value gives an empty string; an already dashed
    // date is kept as it is.
    EXPECT_EQ(MakeXBRLDate("31122021"), "2021-12-31");
    EXPECT_EQ(MakeXBRLDate(" "), "");
    EXPECT_EQ(MakeXBRLDate("1700-01-01"), "1700-01-01");
    // FAIL is reached only when no exception is thrown; a seven-character date must throw
    // EXbrlFout with the value in its text.
    try {
        MakeXBRLDate("3112021");
        FAIL();
    } catch (const EXbrlFout& e) {
        EXPECT_STREQ(e.what(), "MakeXBRLDate: Fout VynDatum format niet ddmmyyyy maar 3112021");
    }
}

TEST_F(XbrlTest, VatReturnGoldenAndValid) {
    auto a = test::OktoberAangifte();
    // Berichtkenmerk derives the message reference from the declaration and the kind; an empty
    // vector from ValideerXbrl means the validator found no fault.
    ASSERT_TRUE(Maak(*a, kXbrlAangifte, Berichtkenmerk(*a, kXbrlAangifte, 1)));
    VergelijkGolden("aangifte-oktober.xbrl", x.tekst);
    EXPECT_EQ(ValideerXbrl(x.tekst), std::vector<std::string>{});
}

TEST_F(XbrlTest, NilReturnWritesZeroBoxesAndNoOptionalFacts) {
    auto a = test::XbrlKlant();
    // With this flag value, TaxConsultantNumber must be absent even though XbrlKlant filled in a
    // contact number.
    a->ZetVlag(janeeBPL,
               "1"); // the business files itself: no Becon number, even when one is filled
    BerekenAlles(*a);
    auto g = test::Gegevens("K");
    // An empty association name drops the whole ProfessionalAssociation tuple, as checked below.
    g.koepelorganisatie = "";
    ASSERT_TRUE(x.MakeXBRL(*a, kXbrlAangifte, "123456782B01", g));
    // The owed box is written as 0 even though no box was filled, unlike the optional facts that
    // follow.
    EXPECT_NE(
        x.tekst.find(
            "<bd-i:ValueAddedTaxOwed contextRef=\"ODecl\" unitRef=\"EUR\" decimals=\"INF\">0<"),
        std::string::npos);
    EXPECT_EQ(x.tekst.find("InstallationDistanceSalesWithinTheEC"), std::string::npos);
    EXPECT_EQ(x.tekst.find("SmallEntrepreneurProvisionReduction"), std::string::npos);
    EXPECT_EQ(x.tekst.find("TaxConsultantNumber"), std::string::npos);
    EXPECT_EQ(x.tekst.find("ProfessionalAssociation"),
              std::string::npos); // the empty tuple is gone
    // A missing "pure" shows that no unit other than EUR is written.
    EXPECT_EQ(x.tekst.find("pure"), std::string::npos);
    // find equals rfind only when at most one context element exists; the ODecl fact above needs
    // one.
    EXPECT_EQ(x.tekst.find("<xbrli:context"), x.tekst.rfind("<xbrli:context"));
    EXPECT_EQ(ValideerXbrl(x.tekst), std::vector<std::string>{});
}

TEST_F(XbrlTest, NegativeAmountAndCorrection) {
    auto a = test::XbrlKlant();
    a->ZetBtwPeriodeKeuze(41);
    // Traced: 1000 in the box plus the correction of -200 is written as 800 taxed turnover.
    a->ZetGetal(13, B_NettoOmzetEenentwintig, 1000);
    a->ZetGetal(13, b_SG_1a21, -200);
    // With only input tax and no tax due, the amount to be paid back comes out as -1234.
    a->ZetGetal(13, B_voorbelasting, 1234);
    BerekenAlles(*a);
    ASSERT_TRUE(Maak(*a, kXbrlAangifte));
    EXPECT_NE(x.tekst.find(">800</bd-i:TaxedTurnoverSuppliesServicesGeneralTariff>"),
              std::string::npos);
    EXPECT_NE(
        x.tekst.find("<bd-i:ValueAddedTaxOwedToBePaidBack contextRef=\"ODecl\" unitRef=\"EUR\" "
                     "decimals=\"INF\">-1234</bd-i:ValueAddedTaxOwedToBePaidBack>"),
        std::string::npos);
}

// A box plus its small correction that leaves the 32-bit range stops the creation instead of
// writing a sum the declaration cannot hold.
TEST_F(XbrlTest, BoxPlusCorrectionThatOverflowsStopsTheCreation) {
    auto a = test::XbrlKlant();
    a->ZetBtwPeriodeKeuze(41);
    BerekenAlles(*a);
    // The maximum int32 plus a correction of 1 cannot be represented, so BoxMetCorrectie throws
    // IntOverflow.
    AangifteSchrijver(*a).Getal(13, B_buitenEU) = std::numeric_limits<std::int32_t>::max();
    AangifteSchrijver(*a).Getal(13, b_SG_3a) = 1;
    EXPECT_THROW(BoxMetCorrectie(*a, 13, B_buitenEU, b_SG_3a), IntOverflow);
    // Maak catches the overflow, reports it through the message recorder with the header below,
    // and answers false instead of writing a value.
    EXPECT_FALSE(Maak(*a, kXbrlAangifte, "KENMERK-01"));
    EXPECT_EQ(opname.teksten().back(), "Fout bij aanmaken XBRL-bestand:\r\nInteger overflow");
    // A negative correction keeps the sum in range: the maximum minus 1 is returned unchanged.
    AangifteSchrijver(*a).Getal(13, b_SG_3a) = -1;
    EXPECT_EQ(BoxMetCorrectie(*a, 13, B_buitenEU, b_SG_3a),
              std::numeric_limits<std::int32_t>::max() - 1);
}

TEST_F(XbrlTest, ValueChecksMakeTheCreationFail) {
    // Each case changes one field of an otherwise acceptable client and names a message that must
    // appear among x.meldingen.
    struct {
        void (*wijzig)(Aangifte&);
        const char* melding;
    } gevallen[] = {
        {[](Aangifte& a) { a.ZetAlgemeneTekst(p_IdNumContact, "12345"); },
         "Bij Beconnummer: Tekst lengte van [12345] is niet 6"},
        {[](Aangifte& a) { a.ZetAlgemeneTekst(p_IdNumContact, "12345a"); },
         "Beconnummer: Bedrag [12345a] mag alleen cijfer bevatten."},
        {[](Aangifte& a) { a.ZetAlgemeneTekst(p_IdNumContact, "-12345"); },
         "Beconnummer: Bedrag [-12345] mag niet negatief zijn."},
        {[](Aangifte& a) { a.ZetAlgemeneTekst(p_VoorlContact, "A.B.C.D.E.F."); },
         "Bij Voorletters contactpersoon: Tekst A.B.C.D.E.F. moet worden afgekort tot bijv. "
         "A.B.C.D.E."},
        {[](Aangifte& a) { a.ZetAlgemeneTekst(p_TelnrContact, "+31 20 123 45 67"); },
         "Telefoonnummer contactpersoon: De tekst lengte van [+31 20 123 45 67] is langer dan 14"},
    };
    for (const auto& g : gevallen) {
        // A fresh client for each case, so only the one change under test can cause the failure.
        auto a = test::XbrlKlant();
        g.wijzig(*a);
        BerekenAlles(*a);
        EXPECT_FALSE(Maak(*a, kXbrlAangifte));
        EXPECT_NE(std::find(x.meldingen.begin(), x.meldingen.end(), g.melding), x.meldingen.end())
            << g.melding;
    }
    ASSERT_FALSE(opname.teksten().empty());
    // rfind at position 0 checks only that the last recorded text starts with the header that
    // collects all faults.
    EXPECT_EQ(opname.teksten().back().rfind("Fouten bij aanmaken XBRL-bestand\r\n", 0), 0u);
    auto a = test::XbrlKlant();
    BerekenAlles(*a);
    // An empty message reference makes creation fail, yet no value message is added.
    EXPECT_FALSE(Maak(*a, kXbrlAangifte, "")); // no message reference: failure without a message
    EXPECT_TRUE(x.meldingen.empty());
}

namespace {
std::unique_ptr<Aangifte> IcpAangifte() {
    auto a = test::XbrlKlant();
    a->ZetIcpPeriodeKeuze(43);                    // third quarter
    a->ZetAlgemeneTekst(P_BTWiclFE, "811111106"); // filed for one division of a fiscal unit
    // Appends a line to the ICP list and fills its name, country, VAT number and the three
    // amounts; the returned reference lets a case add corrections.
    auto regel = [&](const char* land, const char* nr, std::int32_t lev, std::int32_t dnst,
                     std::int32_t abc) -> IcpRegel& {
        IcpRegel& r = AangifteSchrijver(*a).Icp(15).NieuweRegel();
        r.Naam = "Klant";
        r.Landcode = land;
        r.BtwNummer = nr;
        r.Leveringen = lev;
        r.Diensten = dnst;
        r.AbcLeveringen = abc;
        return r;
    };
    regel("DE", "113866163", 1500, 300, 0);
    IcpRegel& be = regel("BE", "0468561072", 0, 0, 750);
    // The BE and FR lines both correct the fourth quarter of 2020, which the golden test expects
    // in one shared context.
    be.CorrLeveringen[0] = {-250, {}, {}, {}, {}, 0};
    be.CorrLeveringen[0].Jaar = "2020";
    be.CorrLeveringen[0].Periode = "k4";
    IcpRegel& fr = regel("FR", "04409414364", 200, 0, 0);
    fr.CorrLeveringen[0].Bedrag = 40;
    fr.CorrLeveringen[0].Jaar = "2020";
    fr.CorrLeveringen[0].Periode = "k4";
    fr.CorrDiensten[0].Bedrag = -10;
    fr.CorrDiensten[0].Jaar = "2021";
    fr.CorrDiensten[0].Periode = "k1";
    fr.CorrAbc[0].Bedrag = 5;
    fr.CorrAbc[0].Jaar = "2021";
    fr.CorrAbc[0].Periode = "m2";
    // A line with no amounts that still takes part through its stock flag, a stock correction and
    // a change of customer.
    IcpRegel& stock = regel("AT", "U14243102", 0, 0, 0);
    stock.VoorraadDezePeriode = "j";
    stock.CorrVoorraad[0].Jaar = "2021";
    stock.CorrVoorraad[0].Periode = "k2";
    // The change of customer falls in 2021 k3, the statement's own period, which the golden test
    // expects under the section with no separate context.
    stock.WijzigingAfnemer[0].Jaar = "2021";
    stock.WijzigingAfnemer[0].Periode = "k3";
    stock.WijzigingAfnemer[0].Landcode = "DE";
    stock.WijzigingAfnemer[0].BtwNummer = "231969187";
    regel("EU", "372123456", 999, 0, 0); // never in the submission
    BerekenAlles(*a);
    return a;
}
} // namespace

TEST_F(XbrlTest, IcpStatementGoldenAndValid) {
    auto a = IcpAangifte();
    ASSERT_TRUE(Maak(*a, kXbrlIcp, Berichtkenmerk(*a, kXbrlIcp, 1)))
        << ::testing::PrintToString(x.meldingen);
    VergelijkGolden("icp-kwartaal3.xbrl", x.tekst);
    EXPECT_EQ(ValideerXbrl(x.tekst), std::vector<std::string>{});
    // Two corrections of the fourth quarter of 2020 share one context.
    EXPECT_EQ(std::count(x.tekst.begin(), x.tekst.end(), '\n') > 0, true);
    // The shared context must exist, and find equal to rfind shows it is written only once.
    EXPECT_NE(x.tekst.find("<xbrli:context id=\"ICP2020k4\">"), std::string::npos);
    EXPECT_EQ(x.tekst.find("<xbrli:context id=\"ICP2020k4\">"),
              x.tekst.rfind("<xbrli:context id=\"ICP2020k4\">"));
    // Start date of the context for the fourth quarter of 2020.
    EXPECT_NE(x.tekst.find("<xbrli:startDate>2020-10-01</xbrli:startDate>"), std::string::npos);
    // The change of customer in the statement's own quarter is written under the section itself.
    EXPECT_EQ(x.tekst.find("ICP2021k3"), std::string::npos);
    EXPECT_EQ(x.tekst.find(">EU<"), std::string::npos);
    // The division fact carries the fiscal number passed to Maak, not the P_BTWiclFE text that
    // IcpAangifte set.
    EXPECT_NE(x.tekst.find("<bd-i:VATIdentificationNumberNLFiscalEntityDivision "
                           "contextRef=\"PDecl\">123456782B01<"),
              std::string::npos);
}

// The read-back check of an ICP statement finds every fact of the included lines, exactly once
// and exactly as written; any other instance is refused.
TEST_F(XbrlTest, IcpReadBackRefusesAnInstanceThatSaysSomethingElse) {
    auto a = IcpAangifte();
    ASSERT_TRUE(Maak(*a, kXbrlIcp));
    // The unchanged instance is the baseline: ControleerXbrl answers an empty string when it
    // accepts the text.
    const std::string goed = x.tekst;
    EXPECT_EQ(ControleerXbrl(*a, kXbrlIcp, goed), "");
    const std::string levering = "<bd-t:IntraCommunitySupplies>\r\n"
                                 "  <bd-i:CountryCodeISO-EC contextRef=\"PDecl\">DE<";
    ASSERT_NE(goed.find(levering), std::string::npos);
    const std::string bedrag = "decimals=\"INF\">1500<";
    ASSERT_NE(goed.find(bedrag), std::string::npos);
    auto vervang = [&](const std::string& oud, const std::string& nieuw) {
        std::string t = goed;
        t.replace(t.find(oud), oud.size(), nieuw);
        return t;
    };
    // The tuple runs from its opening tag to the end of its closing tag; 32 is the length of
    // "</bd-t:IntraCommunitySupplies>\r\n" including the line break.
    const std::string tuple = goed.substr(
        goed.find(levering), goed.find("</bd-t:IntraCommunitySupplies>\r\n", goed.find(levering)) +
                                 32 - goed.find(levering));
    // The tuple of that fact under another name, its closing tag too.
    auto hernoem = [&](const std::string& naam) {
        std::string t = tuple;
        // 23 is the length of "IntraCommunitySupplies>". The placeholder byte keeps the loop from
        // matching the name it has just written; the placeholder is turned into '>' afterwards.
        for (std::size_t p; (p = t.find("IntraCommunitySupplies>")) != std::string::npos;)
            t.replace(p, 23, naam + "\x01");
        std::replace(t.begin(), t.end(), '\x01', '>');
        return t;
    };
    // Each case alters the accepted instance in one way that the check must notice, through the
    // amount's text, the country, or the number and kind of tuples.
    const std::pair<const char*, std::string> gevallen[] = {
        {"another amount", vervang(bedrag, "decimals=\"INF\">1501<")},
        {"the amount spelt otherwise", vervang(bedrag, "decimals=\"INF\">01500<")},
        {"the amount with a sign", vervang(bedrag, "decimals=\"INF\">+1500<")},
        {"no amount", vervang(bedrag, "decimals=\"INF\"><")},
        {"another country", vervang(levering, levering.substr(0, levering.size() - 3) + "AT<")},
        {"a fact left out", vervang(tuple, "")},
        {"a fact twice", vervang(tuple, tuple + tuple)},
        {"a kind of fact the lines do not have",
         vervang(tuple, hernoem("IntraCommunitySuppliesOther"))},
        {"goods as services", vervang(tuple, hernoem("IntraCommunityServices"))},
    };
    for (const auto& [wat, tekst] : gevallen) {
        // Guards against a mutation that left the text unchanged, which would make the refusal
        // below prove nothing.
        ASSERT_NE(tekst, goed) << wat;
        // Every kind of difference is refused with the same single message.
        EXPECT_EQ(ControleerXbrl(*a, kXbrlIcp, tekst),
                  "De ICP-regels in het XBRL-bestand wijken af van de opgenomen regels\r\n")
            << wat;
    }
}

TEST_F(XbrlTest, IcpStatementWithoutLines) {
    auto a = test::XbrlKlant();
    a->ZetIcpPeriodeKeuze(43);
    BerekenAlles(*a);
    ASSERT_TRUE(Maak(*a, kXbrlIcp));
    // Without lines, no IntraCommunity element appears, but the association name from Gegevens is
    // still written.
    EXPECT_EQ(x.tekst.find("IntraCommunity"), std::string::npos);
    EXPECT_NE(x.tekst.find("ProfessionalAssociationForTaxServiceProvidersName"), std::string::npos);
}

TEST_F(XbrlTest, IcpCorrectionWithAnUnknownCodeStopsTheCreation) {
    auto a = IcpAangifte();
    // A code the validation let through cannot be: reach the writer directly through a line the
    // calculation included before its code was changed.
    IcpRegel& r = AangifteSchrijver(*a).Icp(15).Regel(2);
    // A period code the writer cannot turn into a date makes MakeXBRLDate throw; Maak reports the
    // exception text with its header and fails.
    r.CorrLeveringen[0].Periode = "q9";
    EXPECT_FALSE(Maak(*a, kXbrlIcp));
    EXPECT_EQ(opname.teksten().back(),
              "Fout bij aanmaken XBRL-bestand:\r\n"
              "MakeXBRLDate: Fout VynDatum format niet ddmmyyyy maar 2020");
}

TEST_F(XbrlTest, NamedContextsWithTheSamePeriodAreWrittenOnce) {
    TContextList lijst;
    TXContext* eerste = lijst.MakeNewContext(nullptr, "A", "X", "01012020", "31032020");
    TXContext* tweede = lijst.MakeNewContext(nullptr, "B", "X", "01012020", "31032020");
    // A second name for the same period gets a context whose Einde() points at the first, so only
    // one is written.
    EXPECT_EQ(tweede->Einde(), eerste);
    // Asking again with the same name and period returns the existing context, not a new one.
    EXPECT_EQ(lijst.MakeNewContext(nullptr, "A", "X", "01012020", "31032020"), eerste);
    try {
        // Reusing a name for a different period throws instead of silently sharing the context.
        lijst.MakeNewContext(nullptr, "A", "X", "01042020", "30062020");
        FAIL();
    } catch (const EXbrlFout& e) {
        EXPECT_STREQ(
            e.what(),
            "TContextList.MakeNewContext: De naam A is al gebruikt voor andere soort context");
    }
}

TEST_F(XbrlTest, SupplementaryReturnGoldenAndValid) {
    auto a = test::XbrlKlant();
    SuppletieRecord& s = AangifteSchrijver(*a).Suppletie(1);
    s.PdfSup_TijdvakVan = "01042021";
    s.PdfSup_TijdvakTem = "30062021";
    s.PdfSup_1a = 1000;
    s.PdfSup_1aBTW = 210;
    // A reserved field is left out of the instance even when it holds a value.
    s.PdfSup_2bBTW = 77; // reserved: never written
    s.PdfSup_5f = 0;
    BerekenAlles(*a);
    ASSERT_TRUE(Maak(*a, kXbrlSuppletie, Berichtkenmerk(*a, kXbrlSuppletie, 1)))
        << ::testing::PrintToString(x.meldingen);
    VergelijkGolden("suppletie-kwartaal2.xbrl", x.tekst);
    EXPECT_EQ(ValideerXbrl(x.tekst), std::vector<std::string>{});
    EXPECT_EQ(x.tekst.find("bd-abstr"), std::string::npos);
    // The supplementary message reference must contain the fiscal number passed to Maak.
    EXPECT_NE(x.tekst.find("123456782B01S2421-01"), std::string::npos);
    // Values of the supplementary return are not checked: the warnings block a wrong Becon number.
    a->ZetAlgemeneTekst(p_IdNumContact, "12345");
    // A five-digit number that the value checks refuse for a return is accepted here and written
    // as given.
    ASSERT_TRUE(Maak(*a, kXbrlSuppletie));
    EXPECT_NE(x.tekst.find(">12345</bd-i:TaxConsultantNumber>"), std::string::npos);
}

// The published October 2021 sample: our instance for the same figures has the same box facts.
TEST_F(XbrlTest, SameBoxFactsAsThePublishedSample) {
    const std::string sample =
        Lees(std::string(VAXITO_TESTDATA) + "/xbrl/VB-01_bd-rpt-ob-aangifte-2021.xbrl");
    ASSERT_FALSE(sample.empty());
    auto feiten = [](const std::string& t) {
        std::map<std::string, std::string> uit;
        // Captures each EUR fact as element name to integer text, so the two instances compare by
        // content and not by layout or context names.
        const std::regex r("<bd-i:([A-Za-z]+) [^>]*unitRef=\"EUR\"[^>]*>(-?[0-9]+)</bd-i:");
        for (std::sregex_iterator i(t.begin(), t.end(), r), e; i != e; ++i) uit[(*i)[1]] = (*i)[2];
        return uit;
    };
    const auto verwacht = feiten(sample);
    // The sample must yield exactly 22 EUR facts; this catches a regex that silently matches less.
    ASSERT_EQ(verwacht.size(), 22u);
    auto a = test::XbrlKlant();
    a->ZetBtwPeriodeKeuze(10);
    auto G = [&](int s) -> std::int32_t& { return AangifteSchrijver(*a).Getal(10, s); };
    G(B_afstandsverkopen) = 100;
    G(B_buitenEU) = 4000;
    G(B_binnenEU) = 100;
    G(B_NettoOmzetEenentwintig) = 15000;
    G(B_btwBedragEenentwintig) = 3150;
    G(B_NettoOmzetnegen) = 1500;
    G(B_btwBedragnegen) = 90; // the sample states 90 for 1500 at the reduced rate
    G(B_UItlandenbuitenEU) = 1200;
    G(B_vermindering_KOR) = 0;
    BerekenAlles(*a);
    ASSERT_TRUE(Maak(*a, kXbrlAangifte, "OB-KTG00-AG"));
    auto ons = feiten(x.tekst);
    // The sample writes the small-business reduction as 0; ours leaves an unforced zero out.
    ons["SmallEntrepreneurProvisionReduction"] = "0";
    EXPECT_EQ(ons, verwacht);
}

// The product's validator: the published sample passes; a fault is reported with the element it
// concerns and the validator's words.
TEST(SchemaValidatie, FaultsNameTheirElement) {
    EXPECT_EQ(ValideerXbrl(
                  Lees(std::string(VAXITO_TESTDATA) + "/xbrl/VB-01_bd-rpt-ob-aangifte-2021.xbrl")),
              std::vector<std::string>{});
    const std::string goed = Lees(std::string(VAXITO_TESTDATA) + "/xbrl/aangifte-oktober.xbrl");
    ASSERT_EQ(ValideerXbrl(goed), std::vector<std::string>{});
    auto vervang = [&](const std::string& van, const std::string& naar) {
        std::string t = goed;
        const auto p = t.find(van);
        EXPECT_NE(p, std::string::npos) << van;
        return t.replace(p, van.size(), naar);
    };
    const std::string voorbelasting =
        "<bd-i:ValueAddedTaxOnInput contextRef=\"ODecl\" unitRef=\"EUR\" decimals=\"INF\">";
    // A fraction breaks the pattern of the integer type; the fault names the line in the text and
    // the element.
    EXPECT_EQ(ValideerXbrl(vervang(voorbelasting + "10<", voorbelasting + "10.5<")),
              std::vector<std::string>{"regel 41, bd-i:ValueAddedTaxOnInput: value '10.5' does "
                                       "not match regular expression facet '(\\-)?\\d{1,10}'"});
    EXPECT_EQ(ValideerXbrl(vervang("<bd-i:TaxConsultantNumber contextRef=\"ODecl\">123456<",
                                   "<bd-i:TaxConsultantNumber contextRef=\"ODecl\">12A<")),
              std::vector<std::string>{"regel 19, bd-i:TaxConsultantNumber: value '12A' does not "
                                       "match regular expression facet '[0-9]{6}'"});
    // An unknown element inserted before a known one gives three faults: no declaration, an
    // undeclared attribute, and the enclosing element's content model.
    EXPECT_EQ(ValideerXbrl(vervang(voorbelasting, "<bd-i:Onbekend contextRef=\"ODecl\">1"
                                                  "</bd-i:Onbekend>" +
                                                      voorbelasting)),
              (std::vector<std::string>{
                  "regel 41, bd-i:Onbekend: no declaration found for element 'bd-i:Onbekend'",
                  "regel 41, bd-i:Onbekend: attribute 'contextRef' is not declared for element "
                  "'bd-i:Onbekend'",
                  "regel 51, xbrli:xbrl: element 'bd-i:Onbekend' is not allowed for content model "
                  "'(schemaRef+,linkbaseRef*,roleRef*,arcroleRef*,(item|tuple|context|unit|"
                  "footnoteLink))'"}));
    EXPECT_EQ(ValideerXbrl("<xbrli:xbrl"),
              std::vector<std::string>{"regel 1: unexpected end of input"});
}

// Nothing outside the program is read: a schema on disk that an instance names is not loaded.
TEST(SchemaValidatie, ReadsNoSchemaFromDisk) {
    const auto map =
        std::filesystem::temp_directory_path() / ("vaxito-schema-" + std::to_string(::getpid()));
    std::filesystem::create_directories(map);
    std::ofstream(map / "eigen.xsd")
        << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:eigen\">"
           "<xs:element name=\"e\" type=\"xs:string\"/></xs:schema>";
    // schemaLocation points at a real schema file on disk, yet the element stays undeclared, which
    // shows the file was not loaded.
    const std::string instantie =
        "<?xml version=\"1.0\"?><e xmlns=\"urn:eigen\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"urn:eigen "
        "file://" +
        (map / "eigen.xsd").string() + "\">x</e>";
    EXPECT_EQ(ValideerXbrl(instantie),
              std::vector<std::string>{"regel 1, e: no declaration found for element 'e'"});
    std::filesystem::remove_all(map);
}
