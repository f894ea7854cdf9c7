/*
 * Drives TMaakVerzending end to end in a temporary environment with a fixed clock. The fixture
 * points the settings at a fake communication module folder and a web folder, then stores a client
 * declaration and opens it for writing. Each test submits the declaration and checks the
 * submission files, the report, the module's waiting list byte for byte, the stamps written back
 * to disk and the settings. The last tests cover the duplicate-tuple check and the check list
 * prepared before sending.
 */
#include "submission/TMaakVerzending.h"

#include "XbrlFixture.h"
#include "foundation/ErrorLog.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "model/AangifteSchrijver_p.h"
#include "printing/ui/TPainterRenderer.h"
#include "storage/TBtwStream.h"
#include "submission/SchemaValidatie.h"
#include "submission/TXbrlDblBTW.h"
#include "support/Omgeving.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vaxito;
namespace fs = std::filesystem;

namespace {

struct VerzendingTest : ::testing::Test {
    // Named after the running test, so each test works in its own temporary root.
    test::TijdelijkeOmgeving omgeving{
        std::string("verz-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // Every stamp in these tests comes from this time, either as "2021-11-05T10:00:00" or as the
    // date "05112021".
    KlokVervanger klok{{2021, 11, 5, 10, 0, 0}};
    MeldingOpname opname;
    fs::path zoz = omgeving.root / "zoz";
    fs::path web = omgeving.root / "web";
    fs::path verzend = zoz / "Verzenden" / "EDIfact";
    fs::path verslag = zoz / "Verzendverslagen";
    fs::path wachtlijst = zoz / "Status" / "Waiting.bpi";
    AangifteDocument doc;
    Instellingen instellingen;

    VerzendingTest() {
        fs::create_directories(zoz);
        fs::create_directories(web);
        // Settings layer A names the module's data folder and the web folder, and it is written
        // before CreateIniBestanden runs.
        test::TijdelijkeOmgeving::Schrijf(omgeving.LaagA(), "[Bapi]\r\nBapi_DIR=" + zoz.string() +
                                                                "\r\nWeb_dir=" + web.string() +
                                                                "\r\n");
        instellingen.CreateIniBestanden();
        ZetInstellingenMap(omgeving.root / "data");
    }

    void Module(const std::string& versie) {
        // ZOZ.INI holds the version that the version checks compare, and the empty ZozSolo made
        // executable lets the module count as installed. Without this call, the direct route
        // reports the module as missing.
        test::TijdelijkeOmgeving::Schrijf(zoz / "DLL" / "ZOZ.INI",
                                          "[ZOZ]\r\nZozMode=solo\r\nVersie=" + versie + "\r\n");
        test::TijdelijkeOmgeving::Schrijf(zoz / "DLL" / "ZozSolo", "");
        fs::permissions(zoz / "DLL" / "ZozSolo", fs::perms::owner_all);
    }
    // The client's file holds a; the document opens it for writing.
    void Open(const Aangifte& a) {
        std::string fout;
        ASSERT_TRUE(BewaarAangifte(AangifteBestand(omgeving.root / "klant"), a, fout)) << fout;
        ASSERT_TRUE(doc.Open(omgeving.root / "klant", AangifteDocument::Toegang::Schrijven).gelukt);
    }
    // Route "d" sends through the module and "w" is the web service route. Report format "r" gives
    // an .rtf, "p" gives a .pdf, and "g" gives no report in the ICP test.
    VerzendUitkomst Verzend(int soort, const std::string& route = "d",
                            const std::string& formaat = "r") {
        VerzendOpties o;
        o.soort = soort;
        o.route = route;
        o.verslag = formaat;
        // A sleep that does nothing keeps any waiting for the module from slowing the test down.
        o.wachten.slaap = [](int) {};
        TMaakVerzending v(doc, instellingen);
        return v.Voer(o);
    }
    // The declaration as it is stored now.
    std::unique_ptr<AangifteDocument> Opgeslagen() {
        // A separate read-only document shows what reached disk, independent of the state held in
        // doc.
        auto d = std::make_unique<AangifteDocument>();
        EXPECT_TRUE(d->Open(omgeving.root / "klant", AangifteDocument::Toegang::Lezen).gelukt);
        return d;
    }
    static std::vector<std::string> Bestanden(const fs::path& map) {
        std::vector<std::string> namen;
        // A folder that does not exist reads as empty, and the names are sorted so comparisons do
        // not depend on directory order.
        if (!fs::exists(map)) return namen;
        for (const auto& e : fs::directory_iterator(map))
            if (e.is_regular_file()) namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
    static std::unique_ptr<Aangifte> IcpMetRegels(int aantalGelijk) {
        auto a = test::XbrlKlant();
        a->ZetIcpPeriodeKeuze(43);
        // Each call appends an ICP line on page 15 of the declaration. aantalGelijk identical DE
        // lines are followed by one FR line, so 2 gives a duplicate and 0 gives a single line.
        auto regel = [&](const char* land, const char* nr, std::int32_t lev) {
            IcpRegel& r = AangifteSchrijver(*a).Icp(15).NieuweRegel();
            r.Naam = "Klant";
            r.Landcode = land;
            r.BtwNummer = nr;
            r.Leveringen = lev;
        };
        for (int i = 0; i < aantalGelijk; ++i) regel("DE", "113866163", 1500);
        regel("FR", "04409414364", 200);
        BerekenAlles(*a);
        return a;
    }
};

// The status record as the communication module reads it, byte for byte.
std::string VerwachtStatusRec(const std::string& naam, const std::string& bestand, int run,
                              int code, const std::string& referentie, int periode, int sub,
                              const std::string& kenmerk) {
    // A zeroed record of 753 bytes. Text fields are a length byte followed by the characters,
    // numbers are four raw bytes, and each field sits at a fixed offset.
    std::string b(753, '\0');
    auto tekst = [&](std::size_t pos, const std::string& t) {
        // For example, the route "d" at offset 687 becomes the bytes 1 and 'd'.
        b[pos] = static_cast<char>(t.size());
        b.replace(pos + 1, t.size(), t);
    };
    auto getal = [&](std::size_t pos, std::int32_t g) { std::memcpy(b.data() + pos, &g, 4); };
    tekst(0, naam);
    tekst(41, naam);
    tekst(82, "123456782");
    tekst(92, bestand);
    tekst(262, "05112021");
    tekst(271, "1000");
    b[276] = 1;
    getal(277, run);
    getal(541, code);
    tekst(545, referentie);
    tekst(568, "1000");
    getal(575, 2021);
    getal(579, periode);
    getal(583, sub);
    getal(587, 1);
    tekst(603, "05112021");
    tekst(659, kenmerk);
    tekst(687, "d");
    return b;
}

TEST_F(VerzendingTest, VatReturnGoesToTheModuleAndIsStamped) {
    Module("13.2");
    Open(*test::OktoberAangifte());
    const VerzendUitkomst uit = Verzend(kVerzendAangifte);
    ASSERT_TRUE(uit.gelukt) << ::testing::PrintToString(uit.fouten);
    EXPECT_TRUE(uit.gestempeld);
    // The message reference combines the tax identifier, period 10 of 21 and run number 01; runs 9
    // and 10 in the next test give -09 and -10.
    const std::string kenmerk = "123456782B01-1021-01";
    EXPECT_EQ(uit.berichtkenmerk, kenmerk);
    EXPECT_EQ(Bestanden(verzend), std::vector<std::string>{kenmerk + ".xbrl"});
    EXPECT_EQ(Bestanden(verslag), std::vector<std::string>{kenmerk + ".rtf"});

    const std::string xbrl = test::TijdelijkeOmgeving::Lees(verzend / (kenmerk + ".xbrl"));
    EXPECT_EQ(ValideerXbrl(xbrl), std::vector<std::string>{});
    EXPECT_NE(xbrl.find(">" + kenmerk + "</bd-i:MessageReferenceSupplierVAT>"), std::string::npos);
    EXPECT_NE(xbrl.find(">123456782B01</xbrli:identifier>"), std::string::npos);
    EXPECT_EQ(test::TijdelijkeOmgeving::Lees(verslag / (kenmerk + ".rtf")).rfind("{\\rtf", 0), 0u);
    // The submission file is left readable and writable by its owner only.
    EXPECT_EQ(fs::status(verzend / (kenmerk + ".xbrl")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // For this VAT return the module receives run 1, code 196, the reference, period 10 and sub 3.
    EXPECT_EQ(test::TijdelijkeOmgeving::Lees(wachtlijst),
              VerwachtStatusRec("Bakkerij De Vries B.V.", "klant.O21a", 1, 196, "123456782B01", 10,
                                3, kenmerk));
    const auto d = Opgeslagen();
    const Aangifte& a = d->aangifte();
    EXPECT_EQ(a.Getal(10, B_VolgnummerBtw), 1);
    EXPECT_EQ(a.Tekst(10, T_BerichtkenmerkBtw).str(), kenmerk);
    EXPECT_EQ(a.Tekst(10, T_AanmaakBtw).str(), "2021-11-05T10:00:00");
    // The last VAT submission is recorded as the period followed by the day and month of the
    // clock.
    EXPECT_EQ(a.Algemeen(G_LaatsteBtwVerzending), "10 0511");
    EXPECT_EQ(a.VlagTekst(F_Transport), "d");
    // The direct route sets UseXBRL and clears UseHSP; the web service route in a later test sets
    // UseHSP instead.
    EXPECT_EQ(instellingen.LeesInstelling(kProgrammaSectie, "UseXBRL", ""), "1");
    EXPECT_EQ(instellingen.LeesInstelling(kProgrammaSectie, "UseHSP", ""), "0");
}

TEST_F(VerzendingTest, RunNineThenTenReplacesTheWaitingSubmission) {
    Module("13.1");
    auto a = test::OktoberAangifte();
    // Starting at sequence number 8 makes the first send run 9 and the second run 10.
    AangifteSchrijver(*a).Getal(10, B_VolgnummerBtw) = 8;
    Open(*a);
    const VerzendUitkomst negen = Verzend(kVerzendAangifte);
    ASSERT_TRUE(negen.gelukt) << ::testing::PrintToString(negen.fouten);
    EXPECT_EQ(negen.berichtkenmerk, "123456782B01-1021-09");
    const VerzendUitkomst tien = Verzend(kVerzendAangifte);
    ASSERT_TRUE(tien.gelukt) << ::testing::PrintToString(tien.fouten);
    EXPECT_EQ(tien.berichtkenmerk, "123456782B01-1021-10");
    // The waiting run 9 and its files made way for run 10.
    EXPECT_EQ(Bestanden(verzend), std::vector<std::string>{"123456782B01-1021-10.xbrl"});
    EXPECT_EQ(Bestanden(verslag), std::vector<std::string>{"123456782B01-1021-10.rtf"});
    TStatuslijst lijst;
    lijst.SetFileNaam(wachtlijst);
    ASSERT_TRUE(lijst.ReadLijst(2, true));
    ASSERT_EQ(lijst.Count(), 1u);
    EXPECT_EQ(static_cast<int>(lijst[0].run), 10);
    EXPECT_EQ(Opgeslagen()->aangifte().Getal(10, B_VolgnummerBtw), 10);
}

TEST_F(VerzendingTest, IcpStatementAndSupplementaryReturnGoToTheModule) {
    Module("13.1.2");
    Open(*IcpMetRegels(1));
    const VerzendUitkomst icp = Verzend(kVerzendIcp, "d", "g");
    ASSERT_TRUE(icp.gelukt) << ::testing::PrintToString(icp.fouten);
    EXPECT_EQ(icp.berichtkenmerk, "123456782B01C2721-01");
    EXPECT_EQ(Bestanden(verzend), std::vector<std::string>{icp.berichtkenmerk + ".xbrl"});
    EXPECT_EQ(Bestanden(verslag), std::vector<std::string>{}); // no report asked for
    {
        const auto d = Opgeslagen();
        EXPECT_EQ(d->aangifte().Getal(15, B_VolgnummerIcp), 1);
        EXPECT_EQ(d->aangifte().Tekst(15, T_BerichtkenmerkIcp).str(), icp.berichtkenmerk);
        EXPECT_EQ(d->aangifte().Tekst(15, T_AanmaakIcp).str(), "2021-11-05T10:00:00");
        EXPECT_EQ(d->aangifte().Algemeen(G_LaatsteIcpVerzending), "27 0511");
    }

    // The copy of supplementary record 1 gets a period and amounts. It is written back through an
    // edit whose block closes before the next send.
    SuppletieRecord s = doc.aangifte().Suppletie(1);
    s.PdfSup_TijdvakVan = "01042021";
    s.PdfSup_TijdvakTem = "30062021";
    s.PdfSup_1a = 1000;
    s.PdfSup_1aBTW = 210;
    {
        auto bewerking = doc.Bewerk();
        bewerking->ZetSuppletie(1, s);
        bewerking->ZetHuidigeSuppletie(1);
    }
    const VerzendUitkomst sup = Verzend(kVerzendSuppletie, "d", "r");
    ASSERT_TRUE(sup.gelukt) << ::testing::PrintToString(sup.fouten);
    EXPECT_EQ(sup.berichtkenmerk.substr(0, 13), "123456782B01S");
    TStatuslijst lijst;
    lijst.SetFileNaam(wachtlijst);
    ASSERT_TRUE(lijst.ReadLijst(2, true));
    ASSERT_EQ(lijst.Count(), 2u);
    // Both submissions wait in the list in the order they were sent. The ICP statement comes
    // first, with code 197 and its reference, then the supplementary return with code 195 and
    // sub-kind 9.
    EXPECT_EQ(static_cast<int>(lijst[0].soortCode), 197);
    EXPECT_EQ(lijst[0].referentie.str(), "123456782B01");
    EXPECT_EQ(static_cast<int>(lijst[1].soortCode), 195);
    EXPECT_EQ(lijst[1].referentie.str(), ""); // supplementary returns carry none
    EXPECT_EQ(static_cast<int>(lijst[1].subSoort), 9);
    const SuppletieRecord na = Opgeslagen()->aangifte().Suppletie(1);
    EXPECT_EQ(static_cast<int>(na.Volgnummer), 1);
    EXPECT_EQ(na.Berichtkenmerk.str(), sup.berichtkenmerk);
    EXPECT_EQ(na.Aanmaaktijd.str(), "2021-11-05T10:00:00");
    EXPECT_EQ(Bestanden(verslag), std::vector<std::string>{sup.berichtkenmerk + ".rtf"});
}

TEST_F(VerzendingTest, TwoEqualIcpLinesBlockTheSubmission) {
    Module("13.1");
    Open(*IcpMetRegels(2));
    const VerzendUitkomst uit = Verzend(kVerzendIcp);
    EXPECT_FALSE(uit.gelukt);
    // Two separate checks each report the duplicate: one on the entered lines, and one on repeated
    // tuples in the generated instance, worded like TXbrlDblBTW's message.
    EXPECT_EQ(uit.fouten,
              (std::vector<std::string>{
                  "Dubbele invoer leveringen DE-113866163 levering 1500 komt dubbel voor  !?",
                  "Meerdere regels met dezelfde inhoud (DE 1500 113866163) in Intracommunautaire "
                  "leveringen"}));
    EXPECT_EQ(Bestanden(verzend), std::vector<std::string>{});
    // A blocked submission writes no file, adds nothing to the waiting list and leaves the
    // sequence number at 0.
    EXPECT_FALSE(fs::exists(wachtlijst));
    EXPECT_EQ(Opgeslagen()->aangifte().Getal(15, B_VolgnummerIcp), 0);
}

TEST_F(VerzendingTest, ALevelNineWarningBlocks) {
    Module("13.1");
    // The first open, with one FR line, is replaced by a declaration without any ICP lines, which
    // triggers the level 9 block.
    Open(*IcpMetRegels(0));
    auto a = test::XbrlKlant();
    a->ZetIcpPeriodeKeuze(43);
    BerekenAlles(*a);
    Open(*a); // no lines at all
    const VerzendUitkomst uit = Verzend(kVerzendIcp);
    EXPECT_FALSE(uit.gelukt);
    EXPECT_EQ(uit.fouten, std::vector<std::string>{"Lege ICP-opgaaf mag niet verzonden worden"});
    EXPECT_EQ(Bestanden(verzend), std::vector<std::string>{});
}

TEST_F(VerzendingTest, WebServiceWithoutModuleLeavesFilesUnstamped) {
    Open(*test::OktoberAangifte());
    // Module is not called here, so the web route writes the file into the web folder itself and
    // nothing is stamped.
    const VerzendUitkomst uit = Verzend(kVerzendAangifte, "w", "r");
    ASSERT_TRUE(uit.gelukt) << ::testing::PrintToString(uit.fouten);
    EXPECT_FALSE(uit.gestempeld);
    const std::string kenmerk = "123456782B01-1021-01";
    EXPECT_EQ(Bestanden(web), std::vector<std::string>{kenmerk + ".xbrl"});
    EXPECT_EQ(Bestanden(verslag), std::vector<std::string>{kenmerk + ".rtf"});
    EXPECT_FALSE(fs::exists(wachtlijst));
    // The single message names both written paths, joined with \r\n.
    EXPECT_EQ(
        opname.teksten(),
        std::vector<std::string>{
            "Verzendbestand aangemaakt\r\nVerzendbestand: " + (web / (kenmerk + ".xbrl")).string() +
            "\r\nVerzendverslag: " + (verslag / (kenmerk + ".rtf")).string()});
    const auto d = Opgeslagen();
    // Without a stamp, the creation time stays empty and the sequence number stays 0.
    EXPECT_EQ(d->aangifte().Tekst(10, T_AanmaakBtw).str(), "");
    EXPECT_EQ(d->aangifte().Getal(10, B_VolgnummerBtw), 0);
    EXPECT_EQ(instellingen.LeesInstelling(kProgrammaSectie, "UseHSP", ""), "1");
}

TEST_F(VerzendingTest, WebServiceWithAModuleGoesThroughTheModule) {
    // With a module installed, even the web route goes through it, and version 9.2 is accepted for
    // this route.
    Module("9.2");
    Open(*test::OktoberAangifte());
    const VerzendUitkomst uit = Verzend(kVerzendAangifte, "w", "g");
    ASSERT_TRUE(uit.gelukt) << ::testing::PrintToString(uit.fouten);
    EXPECT_TRUE(uit.gestempeld);
    EXPECT_EQ(Bestanden(verzend), std::vector<std::string>{uit.berichtkenmerk + ".xbrl"});
    EXPECT_EQ(Bestanden(web), std::vector<std::string>{});
    // Offset 687 holds the route as a length byte followed by 'w'.
    EXPECT_EQ(test::TijdelijkeOmgeving::Lees(wachtlijst).substr(687, 2), "\x01w");
}

TEST_F(VerzendingTest, DigipoortNeedsARecentModule) {
    Open(*test::OktoberAangifte());
    // Module has not been called yet, so no module exists at this point.
    EXPECT_EQ(
        Verzend(kVerzendAangifte).fouten,
        std::vector<std::string>{
            "Elektronische Communicatie Module is niet aanwezig of is niet correct "
            "ge\xEFnstalleerd.\r\nDownload en installeer Elektronische Communicatie Module."});
    Module("12.7.5");
    EXPECT_EQ(Verzend(kVerzendAangifte).fouten,
              std::vector<std::string>{
                  "Voor het verzenden van BTW-aangiften 2021 heeft u minimaal \r\nElektronische "
                  "Communicatie Module versie  13.1 nodig. \r\nDownload en installeer de "
                  "nieuwste versie van Elektronische Communicatie Module."});
    EXPECT_EQ(Bestanden(verzend), std::vector<std::string>{});
    // A version string becomes a number by joining the digits after the first dot, so 12.7.5 gives
    // 12.75.
    EXPECT_EQ(ZozVersieGetal("12.7.5"), 12.75);
    EXPECT_EQ(ZozVersieGetal("13.1"), 13.1);
    EXPECT_EQ(ZozStartMelding(12.75), "");
    EXPECT_EQ(ZozStartMelding(12.6), "U heeft een verouderde versie van de Elektronische "
                                     "Communicatie Module (12.6)\r\nDownload en/of installeer "
                                     "de meest recente versie.");
}

// Another data folder for the module: the settings name it, and an installed module's ZOZ.INI
// learns it. A folder that cannot be written is refused with the reason.
TEST_F(VerzendingTest, TheModuleGetsAnotherDataFolder) {
    const fs::path nieuw = omgeving.root / "zoz2";
    fs::create_directories(nieuw);
    test::TijdelijkeOmgeving::Schrijf(nieuw / "DLL" / "ZOZ.INI", "[ZOZ]\r\nVersie=13.1\r\n");
    test::TijdelijkeOmgeving::Schrijf(nieuw / "DLL" / "ZozSolo", "");
    fs::permissions(nieuw / "DLL" / "ZozSolo", fs::perms::owner_all);
    std::string fout;
    // Setting the folder also writes it as Bapi_DIR into the module's own ZOZ.INI, as checked
    // below.
    ASSERT_TRUE(ZetZozDataMap(instellingen, nieuw, fout)) << fout;
    ZozMappen m;
    ASSERT_TRUE(LeesZozMappen(instellingen, m, fout)) << fout;
    EXPECT_EQ(m.data, nieuw);
    EXPECT_EQ(m.wachtlijst, nieuw / "Status" / "Waiting.bpi");
    EXPECT_EQ(TIniFile(nieuw / "DLL" / "ZOZ.INI").ReadString("ZOZ", "Bapi_DIR", ""),
              nieuw.string());

    // A missing folder is refused with a reason in fout, and the folder read back afterwards is
    // still the earlier one.
    EXPECT_FALSE(ZetZozDataMap(instellingen, omgeving.root / "bestaat-niet", fout));
    EXPECT_FALSE(fout.empty());
    ASSERT_TRUE(LeesZozMappen(instellingen, m, fout));
    EXPECT_EQ(m.data, nieuw);
}

TEST_F(VerzendingTest, ABusyWaitingListLeavesNoFileAndNoStamp) {
    Module("13.1");
    Open(*test::OktoberAangifte());
    fs::create_directories(wachtlijst.parent_path());
    // The Waiting.inf written beside the list makes the waiting list count as in use, as the
    // expected message shows.
    test::TijdelijkeOmgeving::Schrijf(zoz / "Status" / "Waiting.inf",
                                      std::string("\x01\0\0\0\0", 5));
    const VerzendUitkomst uit = Verzend(kVerzendAangifte);
    EXPECT_FALSE(uit.gelukt);
    EXPECT_EQ(uit.fouten, std::vector<std::string>{
                              "Fout in ZetInZOZ\r\nKon Statusrec niet in Statuslijst zetten\r\n"
                              "Het bestand (" +
                              wachtlijst.string() +
                              ")\r\nis momenteel in gebruik door een andere applicatie."});
    EXPECT_EQ(Bestanden(verzend), std::vector<std::string>{});
    EXPECT_EQ(Bestanden(verslag), std::vector<std::string>{});
    // Neither the stored declaration nor the open document keeps a sequence number from the failed
    // attempt.
    EXPECT_EQ(Opgeslagen()->aangifte().Getal(10, B_VolgnummerBtw), 0);
    EXPECT_EQ(doc.aangifte().Getal(10, B_VolgnummerBtw), 0);
}

TEST_F(VerzendingTest, PdfReportThroughThePainter) {
    // A GUI application and the PDF renderer are set up before the send, so format "p" can paint
    // the report into a .pdf.
    afdruk::ZorgVoorGuiApplicatie();
    afdruk::InstalleerPdfRenderer();
    Module("13.1");
    Open(*test::OktoberAangifte());
    const VerzendUitkomst uit = Verzend(kVerzendAangifte, "d", "p");
    ASSERT_TRUE(uit.gelukt) << ::testing::PrintToString(uit.fouten);
    EXPECT_EQ(
        test::TijdelijkeOmgeving::Lees(verslag / (uit.berichtkenmerk + ".pdf")).rfind("%PDF", 0),
        0u);
}

TEST(DubbeleTuples, FindsTheFirstRepeatPerTupleAndCanBeStopped) {
    // Three services tuples, in which the first and third are identical, context included, and the
    // second differs only in its context.
    const std::string inst =
        "<xbrli:xbrl xmlns:xbrli=\"x\" xmlns:bd-t=\"t\" xmlns:bd-i=\"i\">"
        "<bd-t:IntraCommunityServices><bd-i:CountryCodeISO-EC>BE</bd-i:CountryCodeISO-EC>"
        "<bd-i:ServicesAmount "
        "contextRef=\"a\">5</bd-i:ServicesAmount></bd-t:IntraCommunityServices>"
        "<bd-t:IntraCommunityServices><bd-i:CountryCodeISO-EC>BE</bd-i:CountryCodeISO-EC>"
        "<bd-i:ServicesAmount "
        "contextRef=\"b\">5</bd-i:ServicesAmount></bd-t:IntraCommunityServices>"
        "<bd-t:IntraCommunityServices><bd-i:CountryCodeISO-EC>BE</bd-i:CountryCodeISO-EC>"
        "<bd-i:ServicesAmount "
        "contextRef=\"a\">5</bd-i:ServicesAmount></bd-t:IntraCommunityServices>"
        "</xbrli:xbrl>";
    TXbrlDblBTW check;
    std::vector<std::string> voortgang;
    check.voortgang = [&](const std::string& t) {
        voortgang.push_back(t);
        return true;
    };
    // Findings make Controleer return false and fill meldingen with one message per tuple kind;
    // the progress callback returns true so the check continues.
    EXPECT_FALSE(check.Controleer(inst));
    EXPECT_EQ(check.meldingen, std::vector<std::string>{"Meerdere regels met dezelfde inhoud (BE "
                                                        "5) in Intracommunautaire diensten"});
    EXPECT_EQ(voortgang, std::vector<std::string>{"Check dubbele tuples: 10 van 3"});

    // With the cancel flag already set, the check stops and reports only the stop message.
    std::atomic<bool> stop{true};
    check.annuleer = &stop;
    EXPECT_FALSE(check.Controleer(inst));
    EXPECT_EQ(check.meldingen, std::vector<std::string>{"Check op dubbele tuples is gestopt."});
    // Not XML: no findings.
    check.annuleer = nullptr;
    // Text that does not parse yields no findings, so the check passes.
    EXPECT_TRUE(check.Controleer("<xbrli:xbrl"));
}

} // namespace

namespace {

TEST_F(VerzendingTest, TheCheckListIsGroupedAndABlockKeepsVerderDisabled) {
    Open(*test::OktoberAangifte());
    // This clock is created after the fixture's and sets a date before the October period has
    // ended.
    KlokVervanger vroeg{{2021, 10, 15, 12, 0, 0}}; // before the period has ended
    // Flag 15 is set to "j" so the test can later see it cleared.
    doc.Bewerk()->ZetVlag(15, "j");
    TMaakVerzending v(doc, instellingen);
    VerzendOpties o;
    o.soort = kVerzendAangifte;
    VerzendControle c;
    std::vector<std::string> fouten;
    // Start fills c with a title, the warnings and whether Verder may be pressed.
    ASSERT_TRUE(v.Start(o, c, fouten)) << ::testing::PrintToString(fouten);
    EXPECT_EQ(c.titel, "Verzenden BTW aangifte oktober 2021");
    EXPECT_FALSE(c.verderMogelijk);
    ASSERT_FALSE(c.waarschuwingen.empty());
    EXPECT_EQ(c.waarschuwingen.front().niveau, 9);
    const std::vector<int> volgorde = {9, 8, 6, 7, 0, 1, 2, 3, 4, 5, 10};
    // A level missing from volgorde gets the rank after all listed levels, so it may only come
    // last.
    auto rang = [&](int n) {
        return std::find(volgorde.begin(), volgorde.end(), n) - volgorde.begin();
    };
    for (std::size_t i = 1; i < c.waarschuwingen.size(); ++i)
        EXPECT_LE(rang(c.waarschuwingen[i - 1].niveau), rang(c.waarschuwingen[i].niveau));
    // The approval flags are cleared before the dialog opens.
    EXPECT_EQ(doc.aangifte().VlagTekst(15), "");
}

} // namespace
