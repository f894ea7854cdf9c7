/*
 * Tests of the report builder: BouwRapporten turns a declaration, AfdrukOpties and the office data
 * into an AfdrukDocument, which NaarTekst and TWinRtf::Schrijf render. The fixture fixes the
 * clock, records messages and loads a test declaration from VAXITO_TESTDATA with BerekenAlles run,
 * and Bouw builds a single chosen report. Tests compare whole outputs with golden files, look for
 * single lines with runs of blanks collapsed, and check print options, PDF names, quarter indexes
 * and the submission report per format. One test converts the RTF through LibreOffice when the
 * tools are installed.
 */
#include "printing/Rapporten.h"
#include "foundation/Cp1252.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "model/BtwBerekening.h"
#include "model/Slots.h"
#include "printing/Afdrukregel.h"
#include "printing/Afdrukuitvoer.h"
#include "printing/RapportBouwer.h"
#include "printing/TWinRtf.h"
#include "printing/TekstUitvoer.h"
#include "storage/TBtwStream.h"
#include "support/Aangiften.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

using namespace vaxito;
using namespace vaxito::afdruk;
namespace fs = std::filesystem;

namespace {

// The golden file base names, indexed by report kind, so their order must follow the report
// constants from 0 upward.
const char* const kNamen[] = {"aangifte", "totalen",    "suppletie",
                              "icp",      "icp-invoer", "icp-totalen"};

// Reads in binary so line endings compare byte for byte with the freshly built output.
std::string Lees(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct RapportenTest : ::testing::Test {
    // KlokVervanger fixes the time at 15-10-2021 12:00 for the fixture's lifetime, which is why
    // "Vandaag" prints as 15-10-2021.
    KlokVervanger klok{DatumTijd{2021, 10, 15, 12, 0, 0, 0}};
    // Records every message raised while reports are built; the golden test requires none.
    MeldingOpname meldingen;
    std::unique_ptr<Aangifte> a = Laad("maandaangever");
    Kantoor kantoor = MaakKantoor();

    // EXPECT rather than ASSERT lets a missing data file show as a failure while a declaration is
    // still returned. BerekenAlles runs after the read so the reports see computed totals.
    static std::unique_ptr<Aangifte> Laad(const std::string& naam) {
        auto a = MaakAangifte();
        EXPECT_TRUE(
            test::LeesEnBereken(fs::path(VAXITO_TESTDATA) / "aangiften" / (naam + ".O21a"), *a));
        BerekenAlles(*a);
        return a;
    }
    // Only the name, street, postcode, town and telephone lines are filled; the name shows up on
    // the first pages.
    static Kantoor MaakKantoor() {
        Kantoor k;
        k.regels[0] = "Administratiekantoor De Rekenaar";
        k.regels[2] = "Stationsplein 2";
        k.regels[4] = "8011 CW";
        k.regels[5] = "Zwolle";
        k.regels[11] = "038-4000000";
        return k;
    }
    // Only the chosen report is switched on. akkoord defaults to true and default
    // AfdrukInstellingen are used, so the output does not depend on a settings file.
    AfdrukDocument Bouw(int soort, bool engels = false, bool akkoord = true) {
        AfdrukOpties o;
        o.rapporten[static_cast<std::size_t>(soort)] = true;
        o.engels = engels;
        o.akkoord = akkoord;
        return BouwRapporten(*a, o, kantoor, AfdrukInstellingen{});
    }
    std::string Tekst(int soort, bool engels = false) { return NaarTekst(Bouw(soort, engels)); }
    // The line of the text that contains the label.
    static std::string RegelMet(const std::string& tekst, const std::string& label) {
        std::istringstream in(tekst);
        for (std::string r; std::getline(in, r);)
            if (r.find(label) != std::string::npos) return r;
        return {};
    }
};

// The text and RTF of every report, in both languages, for a monthly client with small
// corrections and a quarterly client with an adviser, against the files in
// tests/data/print/<client>/. VAXITO_GOLDEN_SCHRIJF=1 writes them anew after an intended change.
TEST_F(RapportenTest, GoldenTextAndRtf) {
    // Only the variable's presence is checked, so any value, even "0", switches the test to
    // writing the files.
    const bool schrijf = std::getenv("VAXITO_GOLDEN_SCHRIJF") != nullptr;
    for (const char* klant : {"maandaangever", "kwartaalaangever"}) {
        a = Laad(klant);
        const fs::path map = fs::path(VAXITO_TESTDATA) / "print" / klant;
        // Each client, report kind and language gives one text file and one RTF file, named like
        // "suppletie-en.rtf".
        for (int soort = 0; soort < kAantalRapporten; ++soort) {
            for (bool engels : {false, true}) {
                const AfdrukDocument d = Bouw(soort, engels);
                const std::string basis = std::string(kNamen[soort]) + (engels ? "-en" : "-nl");
                const std::pair<std::string, std::string> uitvoer[] = {
                    {basis + ".txt", NaarTekst(d)}, {basis + ".rtf", TWinRtf::Schrijf(d)}};
                for (const auto& [naam, inhoud] : uitvoer) {
                    if (schrijf) {
                        fs::create_directories(map);
                        std::ofstream(map / naam, std::ios::binary) << inhoud;
                        // When writing, nothing is compared, so the run checks only that no
                        // message was raised.
                        continue;
                    }
                    EXPECT_EQ(inhoud, Lees(map / naam)) << klant << "/" << naam;
                }
            }
        }
    }
    // Messages collect over every build in the loops, so one message from any report fails the
    // test.
    EXPECT_TRUE(meldingen.teksten().empty());
}

// Lines that must read as given (runs of blanks taken as one), each with the client, the report,
// the language and a change of the declaration before printing.
TEST_F(RapportenTest, LinesOfTheReports) {
    // A case names a client, a report, a language and a change applied before printing, and lists
    // lines that must appear whole.
    struct Geval {
        const char* naam;
        const char* klant;
        int soort;
        bool engels;
        std::function<void(Aangifte&)> wijzig;
        std::vector<std::string> regels;
    };
    auto geen = [](Aangifte&) {};
    // Call-off stock moved this period, with two changes of customer; the second stands in the
    // record's third place.
    auto afroep = [](Aangifte& a) {
        IcpRegel& r = test::IcpLijst(a, a.HuidigeIcpPeriode()).Regel(1);
        r.VoorraadDezePeriode = "j";
        for (int k : {0, 2}) {
            IcpWijzigingAfnemer& w = r.WijzigingAfnemer[k];
            w.Jaar = "2021";
            w.Periode = "m9";
            w.Landcode = "DE";
            w.BtwNummer = k == 0 ? "111111125" : "222222226";
        }
    };
    const std::vector<Geval> gevallen = {
        {"totals and the payable pair without small corrections",
         "kwartaalaangever",
         kRapportAangifte,
         false,
         geen,
         {"Omzetbelasting deze periode \x80 3.402",
          "Omzetbelasting i.v.m. suppletie gering belang \x80 0",
          "Totaal omzetbelasting \x80 3.402", "Totaal te betalen omzetbelasting \x80 3.402",
          "Te betalen omzetbelasting deze periode \x80 3.402"}},
        {"the refund pair in full",
         "maandaangever",
         kRapportAangifte,
         false,
         [](Aangifte& a) { a.ZetGetal(a.HuidigeBtwPeriode(), B_voorbelasting, 100000); },
         {"Totaal omzetbelasting \x80 -53.182",
          "Totaal terug te ontvangen omzetbelasting \x80 53.182",
          "Terug te ontvangen omzetbelasting deze periode \x80 53.182"}},
        {"submission labels before a submission",
         "kwartaalaangever",
         kRapportAangifte,
         false,
         geen,
         {"Berichtkenmerk", "Tijdstip aanmaak verzendbestand"}},
        {"submission stamps",
         "kwartaalaangever",
         kRapportAangifte,
         true,
         [](Aangifte& a) {
             // Filling the message ID and production time makes the English report print them
             // after their labels.
             a.ZetTekst(a.HuidigeBtwPeriode(), T_BerichtkenmerkBtw, "VX-0001");
             a.ZetTekst(a.HuidigeBtwPeriode(), T_AanmaakBtw, "2021-10-15T12:00:00");
         },
         {"Message ID VX-0001", "Time of production of VAT file 2021-10-15T12:00:00"}},
        {"ICP submission labels before a submission",
         "kwartaalaangever",
         kRapportIcp,
         false,
         geen,
         {"Te verzenden identificatiegegevens", "MessageReferenceSupplierICP",
          "Tijdstip aanmaak verzendbestand"}},
        {"English thousands",
         "maandaangever",
         kRapportAangifte,
         true,
         geen,
         {"VAT this period \x80 16,573", "5a VAT due 46,503 315"}},
        {"labels on one line where there is room, 1c broken where the form breaks it",
         "kwartaalaangever",
         kRapportAangifte,
         false,
         geen,
         {"1a Leveringen/diensten hoog belast (21%) \x80 4.200 \x80 882",
          "3a Leveringen naar landen buiten de EU (uitvoer) \x80 0",
          "5d Vermindering volgens de kleineondernemersregeling \x80 0",
          "1c Leveringen/diensten belast met overige", "tarieven behalve 0% \x80 0 \x80 0"}},
        {"the supplementary form's labels on one line",
         "kwartaalaangever",
         kRapportSuppletie,
         false,
         geen,
         {"5f Saldo al aangegeven bedrag over betreffend tijdvak \x80 2.140"}},
        {"the year table with one quarter in use",
         "maandaangever",
         kRapportTotalen,
         false,
         geen,
         {"september 2021", "Totaal 2021 (met ingevulde suppleties gering belang als totalen)",
          "5e Totaal \x80 16.573 \x80 16.573 \x80 16.888"}},
        {"every change of customer of call-off stock in the input report",
         "maandaangever",
         kRapportIcpInvoer,
         false,
         afroep,
         {"DE 113866163 DE 111111125 ja Holzbau Schneider GmbH V",
          "DE 113866163 DE 222222226 Holzbau Schneider GmbH V"}},
        {"every change of customer of call-off stock in the statement",
         "maandaangever",
         kRapportIcp,
         false,
         afroep,
         {"DE 113866163 ja", "DE 113866163 DE 111111125 2021 m9",
          "DE 113866163 DE 222222226 2021 m9"}},
    };
    // Each case reloads its client, so one case's change never reaches the next, and BerekenAlles
    // runs after the change.
    for (const auto& g : gevallen) {
        a = Laad(g.klant);
        g.wijzig(*a);
        BerekenAlles(*a);
        std::istringstream in(Tekst(g.soort, g.engels));
        std::vector<std::string> gelezen;
        for (std::string r; std::getline(in, r);) {
            // Trims the line and keeps only the first blank of each run, then converts to Cp1252
            // so the "\x80" in the expected lines can match.
            std::string kort;
            for (char c : Trim(r))
                if (c != ' ' || kort.empty() || kort.back() != ' ') kort += c;
            gelezen.push_back(Utf8NaarCp1252(kort));
        }
        // Each expected line must equal a whole collapsed line somewhere in the report; their
        // order is not checked.
        for (const auto& r : g.regels)
            EXPECT_NE(std::find(gelezen.begin(), gelezen.end(), r), gelezen.end())
                << g.naam << ": " << r;
    }
}

// The header of a report with one stands on its first page too, above the office's name.
TEST_F(RapportenTest, FirstPageCarriesTheHeader) {
    for (int soort : {kRapportTotalen, kRapportIcpInvoer, kRapportIcpTotalen}) {
        const AfdrukDocument d = Bouw(soort);
        ASSERT_FALSE(d.Leeg());
        ASSERT_GE(d.paginas.front().kop.size(), 3u) << kNamen[soort];
        EXPECT_EQ(d.paginas.front().kop[1], "Onderneming                      _Houthandel Van der "
                                            "Meer B.V.");
        EXPECT_NE(PlatteTekst(d.paginas.front().regels.front()).find("De Rekenaar"),
                  std::string::npos);
    }
}

TEST_F(RapportenTest, PrintOptionsChooseReportsInDialogOrder) {
    // Each position of the string chooses the report with that index: "1010000000" picks the
    // declaration (0) and the supplementary form (2). In "0000011111" only position 5 comes back,
    // so positions 6 to 9 choose nothing.
    AfdrukOpties o = LeesPrintOpties("1010000000");
    EXPECT_TRUE(o.rapporten[kRapportAangifte]);
    EXPECT_TRUE(o.rapporten[kRapportSuppletie]);
    EXPECT_FALSE(o.rapporten[kRapportTotalen] || o.rapporten[kRapportIcp] ||
                 o.rapporten[kRapportIcpInvoer] || o.rapporten[kRapportIcpTotalen]);
    EXPECT_EQ(PrintOptiesTekst(o), "1010000000");
    EXPECT_EQ(PrintOptiesTekst(LeesPrintOpties("0000011111")), "0000010000");
    const AfdrukDocument d = BouwRapporten(*a, o, kantoor, {});
    ASSERT_FALSE(d.Leeg());
    // Document numbers follow the report order: the declaration is document 1, the supplementary
    // form 2, and the text has them in that order.
    EXPECT_EQ(d.paginas.front().document, 1);
    EXPECT_EQ(d.paginas.back().document, 2);
    const std::string tekst = NaarTekst(d);
    EXPECT_LT(tekst.find("BTW-aangifte"), tekst.find("Suppletie Omzetbelasting"));
    EXPECT_TRUE(BouwRapporten(*a, LeesPrintOpties("0000000000"), kantoor, {}).Leeg());
    // The PDF name drops the folder and ".O21a", then adds "- " and a title. With the declaration
    // alone the title carries the period.
    EXPECT_EQ(PdfBestandsnaam(*a, o, "/data/klant.O21a"), "klant- Suppletiebiljet.pdf");
    EXPECT_EQ(PdfBestandsnaam(*a, LeesPrintOpties("1"), "klant.O21a"),
              "klant- BTW Aangifte (september 2021).pdf");
}

TEST_F(RapportenTest, SmallCorrectionsPrintFourAmountColumns) {
    // The monthly client has small corrections, so its 21% line shows 184.500 and 38.745 plus
    // 1.500 and 315. The quarterly client shows two amounts and no "Suppletie" text.
    const std::string met = RegelMet(Tekst(kRapportAangifte), "belast (21%)");
    EXPECT_NE(met.find("184.500"), std::string::npos) << met;
    EXPECT_NE(met.find("38.745"), std::string::npos) << met;
    EXPECT_NE(met.find("1.500"), std::string::npos) << met;
    EXPECT_NE(met.find("315"), std::string::npos) << met;
    a = Laad("kwartaalaangever");
    const std::string zonder = RegelMet(Tekst(kRapportAangifte), "belast (21%)");
    EXPECT_NE(zonder.find("4.200"), std::string::npos) << zonder;
    EXPECT_NE(zonder.find("882"), std::string::npos) << zonder;
    EXPECT_EQ(Tekst(kRapportAangifte).find("Suppletie"), std::string::npos);
}

TEST_F(RapportenTest, NegativeTotalPrintsRefundLines) {
    const std::string betalen = Tekst(kRapportAangifte);
    EXPECT_NE(betalen.find("Totaal te betalen omzetbelasting"), std::string::npos);
    // With 100000 input tax both spellings of the payable line disappear, and the refund total
    // shows 53.182.
    a->ZetGetal(a->HuidigeBtwPeriode(), B_voorbelasting, 100000);
    BerekenAlles(*a);
    const std::string terug = Tekst(kRapportAangifte);
    EXPECT_EQ(terug.find("te betalen omzetbelasting"), std::string::npos);
    EXPECT_EQ(terug.find("Te betalen omzetbelasting"), std::string::npos);
    const std::string r = RegelMet(terug, "Totaal terug te ontvangen omzetbelasting");
    EXPECT_NE(r.find("53.182"), std::string::npos) << r;
}

TEST_F(RapportenTest, EnglishHeadersAndBoxes) {
    const std::string en = Tekst(kRapportAangifte, true);
    // In the English text the header label is padded with blanks, and the page header as composed
    // still holds the underscore.
    EXPECT_NE(en.find("\nCompany                    Houthandel Van der Meer B.V.\n"),
              std::string::npos);
    EXPECT_NE(en.find("Payment identification     "), std::string::npos);
    EXPECT_NE(en.find("Turnover and VAT"), std::string::npos);
    EXPECT_NE(en.find("  IBAN"), std::string::npos);
    EXPECT_NE(en.find("INGB NL2A"), std::string::npos);
    EXPECT_EQ(en.find("Onderneming"), std::string::npos);
    // The header line as composed keeps the label, the underscore and the value.
    const AfdrukDocument d = Bouw(kRapportAangifte, true);
    EXPECT_EQ(d.paginas.back().kop[1], "Company                   _Houthandel Van der Meer B.V.");
}

TEST_F(RapportenTest, SigningDateTodayAndAgreement) {
    // "Vandaag" prints as the fixed clock's date. Tekst builds with akkoord on, while AfdrukOpties
    // left at its defaults prints no Akkoordverklaring.
    a->ZetAlgemeneTekst(G_DatumOndertekening, "Vandaag");
    const std::string t = Tekst(kRapportIcp);
    EXPECT_NE(RegelMet(t, " Datum ").find("15-10-2021"), std::string::npos);
    EXPECT_NE(t.find("opgaafbestand elektronisch aan de belastingdienst toe te sturen."),
              std::string::npos);
    EXPECT_NE(t.find("Totaalbedragen ICP Opgaaf (niet in verzending)"), std::string::npos);
    AfdrukOpties o;
    o.rapporten[kRapportIcp] = true;
    EXPECT_EQ(NaarTekst(BouwRapporten(*a, o, kantoor, {})).find("Akkoordverklaring"),
              std::string::npos);
}

TEST_F(RapportenTest, LongIcpStatementRepeatsItsHeaderOnEveryPage) {
    // Adds 400 lines straight to the list with InGebruik set and Leveringen from 1000 to 1399, so
    // "1.399" is the last line's amount.
    TICPData& lijst = test::IcpLijst(*a, a->HuidigeIcpPeriode());
    for (int i = 0; i < 400; ++i) {
        IcpRegel& r = lijst.NieuweRegel();
        r.InGebruik = 1;
        r.Landcode = "DE";
        r.BtwNummer = "113866163";
        r.Naam = "Klant " + std::to_string(i);
        r.Leveringen = 1000 + i;
    }
    BerekenAlles(*a);
    const AfdrukDocument d = Bouw(kRapportIcp);
    ASSERT_GT(d.paginas.size(), 6u);
    // The statement's lines follow the submission data, which takes the first page or two.
    std::size_t p = 1;
    while (p < d.paginas.size() && d.paginas[p].kop.empty()) ++p;
    ASSERT_LE(p, 2u);
    for (; p < d.paginas.size(); ++p) {
        // Renders each page alone. Its "blad" number is p + 1, so the numbers count the submission
        // pages before the statement too.
        const std::string tekst = NaarTekst(AfdrukDocument{{}, {d.paginas[p]}, {}});
        EXPECT_NE(tekst.find("Opgaaftijdvak                     september 2021           blad " +
                             std::to_string(p + 1)),
                  std::string::npos)
            << "page " << p + 1;
    }
    EXPECT_NE(NaarTekst(d).find("1.399"), std::string::npos);
}

TEST_F(RapportenTest, SupplementaryFormOfTheQuarterlyClient) {
    a = Laad("kwartaalaangever");
    const std::string t = Tekst(kRapportSuppletie);
    // The quarterly client's supplementary form covers the second quarter of 2021 and shows 300
    // payable in both languages.
    EXPECT_NE(RegelMet(t, "Suppletietijdvak").find("01-04-2021 - 30-06-2021"), std::string::npos);
    EXPECT_NE(RegelMet(t, "Tijdvak ").find("2e kwartaal 2021"), std::string::npos);
    EXPECT_NE(RegelMet(t, "belast met laag tarief").find("88.000"), std::string::npos);
    EXPECT_NE(RegelMet(t, "Suppletie te betalen").find("300"), std::string::npos);
    EXPECT_NE(RegelMet(t, "5g").find("300"), std::string::npos);
    const std::string en = Tekst(kRapportSuppletie, true);
    EXPECT_NE(en.find("Suppletion VAT form"), std::string::npos);
    EXPECT_NE(RegelMet(en, "Suppletion payable").find("300"), std::string::npos);
}

TEST(Kwartaalindex, MonthsOutsideTheYearAreAnError) {
    // With a second argument of 0, months 1 to 12 map to quarters 1 to 4. With 1, month 11 gives
    // 0, and with 2, month 11 gives 4. Month 13 throws runtime_error, and its message includes the
    // month.
    EXPECT_EQ(CorrespondeertmetKwartaalindex(1, 0), 1);
    EXPECT_EQ(CorrespondeertmetKwartaalindex(12, 0), 4);
    EXPECT_EQ(CorrespondeertmetKwartaalindex(1, 1), 1);
    EXPECT_EQ(CorrespondeertmetKwartaalindex(4, 1), 2);
    EXPECT_EQ(CorrespondeertmetKwartaalindex(11, 1), 0);
    EXPECT_EQ(CorrespondeertmetKwartaalindex(2, 2), 1);
    EXPECT_EQ(CorrespondeertmetKwartaalindex(11, 2), 4);
    try {
        CorrespondeertmetKwartaalindex(13, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Foutieve maand in CorrespondeertmetKwartaalindex: 13");
    }
}

TEST_F(RapportenTest, SubmissionReportFollowsTheFormatFlag) {
    std::string bytes, fout;
    // The format flag decides the output: "g" succeeds with no bytes, "r" gives RTF with the
    // supplementary data, and after ZetPdfRenderer(nullptr) "p" fails with a message.
    ASSERT_TRUE(MaakVerzendRapport(*a, kVerzendAangifte, "g", kantoor, {}, bytes, fout));
    EXPECT_TRUE(bytes.empty());
    ASSERT_TRUE(MaakVerzendRapport(*a, kVerzendSuppletie, "r", kantoor, {}, bytes, fout));
    EXPECT_EQ(bytes.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(bytes.find("Gegevens suppletie: omzet en  omzetbelasting"), std::string::npos);
    EXPECT_NE(bytes.find("5g"), std::string::npos);
    ZetPdfRenderer(nullptr);
    EXPECT_FALSE(KanPdfPrinten());
    EXPECT_FALSE(MaakVerzendRapport(*a, kVerzendIcpInvoer, "p", kantoor, {}, bytes, fout));
    EXPECT_EQ(fout, "Er is geen PDF-uitvoer beschikbaar.");
}

// The RTF opens in a word processor: LibreOffice turns it into a PDF with the same texts.
TEST_F(RapportenTest, RtfOpensInLibreOffice) {
    // Skipped when either tool is missing; "command -v" asks the shell whether it can find each
    // one.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0 ||
        std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "soffice or pdftotext is not installed";
    // "111111" chooses all six report kinds, with akkoord on so the agreement text is printed.
    AfdrukOpties o = LeesPrintOpties("111111");
    o.akkoord = true;
    const std::string rtf = TWinRtf::Schrijf(BouwRapporten(*a, o, kantoor, {}));
    const fs::path map = fs::temp_directory_path() / ("vaxito-lo-" + std::to_string(::getpid()));
    fs::create_directories(map);
    std::ofstream(map / "alles.rtf", std::ios::binary) << rtf;
    // A profile folder inside the temporary folder keeps LibreOffice from using the user's own
    // profile, and pdftotext -layout keeps the page layout in the text.
    const std::string opdracht = "cd '" + map.string() +
                                 "' && soffice -env:UserInstallation=file://" + map.string() +
                                 "/profiel --headless --convert-to pdf alles.rtf >/dev/null 2>&1 "
                                 "&& pdftotext -layout alles.pdf alles.txt";
    // Both the conversion and the text extraction must succeed before anything is read.
    ASSERT_EQ(std::system(opdracht.c_str()), 0);
    const std::string tekst = Lees(map / "alles.txt");
    fs::remove_all(map);
    for (const char* t : {"BTW-aangifte", "Gegevens omzet en omzetbelasting", "184.500", "38.745",
                          "Houthandel Van der Meer B.V.", "BTW Totalen", "Suppletie Omzetbelasting",
                          "Intracommunautaire prestaties", "Holzbau Schneider GmbH", "ICP Totalen",
                          "Akkoordverklaring", "blad 2"})
        EXPECT_NE(tekst.find(t), std::string::npos) << t;
}

} // namespace
