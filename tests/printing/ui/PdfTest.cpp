/*
 * Checks that the report pages built from a loaded VAT return come out right on paper: texts,
 * column alignment, currency signs, underlines, embedded fonts, page sizes and repeated page
 * headers. Reports are turned into PDF bytes and written to a per-process temporary folder. The
 * bytes are then read back through the command-line tools pdftotext, pdfinfo and pdffonts, whose
 * standard output is captured by Voer and split into lines. The fixture holds a KlokVervanger
 * built from a fixed DatumTijd, loads the monthly test return and calculates it in its
 * constructor, and deletes the folder in its destructor. Other tests render pages to a QImage or a
 * QPrinter instead and inspect pixels or the printer's PDF.
 */
#include "foundation/Klok.h"
#include "model/BtwBerekening.h"
#include "model/Slots.h"
#include "printing/Afdrukregel.h"
#include "printing/Afdrukuitvoer.h"
#include "printing/Rapporten.h"
#include "printing/TAfdruk.h"
#include "printing/ui/TPainterRenderer.h"
#include "storage/TBtwStream.h"
#include "support/Aangiften.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace vaxito;
using namespace vaxito::afdruk;
namespace fs = std::filesystem;

namespace {

// Returns everything the shell command writes to standard output, or an empty string if popen
// fails. The exit status is ignored, so a missing tool shows up as empty text and the later find
// expectations fail.
std::string Voer(const std::string& opdracht) {
    std::string uit;
    FILE* p = ::popen(opdracht.c_str(), "r");
    if (p == nullptr) return uit;
    char buf[4096];
    // Reads in chunks of at most 4096 bytes until fread returns 0, which happens at end of stream
    // or on a read error.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) uit.append(buf, n);
    ::pclose(p);
    return uit;
}

// Splits on '\n' only; getline drops the newline itself, so no empty element follows a final
// newline, but a '\r' would stay in the line.
std::vector<std::string> Regels(const std::string& tekst) {
    std::vector<std::string> r;
    std::istringstream in(tekst);
    for (std::string l; std::getline(in, l);) r.push_back(l);
    return r;
}

// Gives the first line containing deel, or an empty string; an empty result makes the caller's
// find return npos, so the expectation fails and prints the empty line.
std::string RegelMetTekst(const std::string& tekst, const std::string& deel) {
    for (const auto& r : Regels(tekst))
        if (r.find(deel) != std::string::npos) return r;
    return {};
}

struct PdfTest : ::testing::Test {
    KlokVervanger klok{DatumTijd{2021, 10, 15, 12, 0, 0, 0}};
    // The process id in the folder name keeps concurrently running test processes from writing
    // into or removing each other's folder.
    fs::path map = fs::temp_directory_path() / ("vaxito-pdf-" + std::to_string(::getpid()));
    std::unique_ptr<Aangifte> a = MaakAangifte();

    PdfTest() {
        fs::create_directories(map);
        // A constructor cannot use the fatal ASSERT macros, so a failed load is only recorded and
        // the test body still runs.
        EXPECT_TRUE(test::LeesEnBereken(
            fs::path(VAXITO_TESTDATA) / "aangiften" / "maandaangever.O21a", *a));
        BerekenAlles(*a);
    }
    ~PdfTest() override { fs::remove_all(map); }

    // Builds the reports for the options, converts them to PDF bytes and requires the result to
    // start with "%PDF-" (rfind at position 0 is 0 only for a prefix). It then writes the bytes to
    // naam inside the folder, replacing any earlier file of that name.
    fs::path Pdf(const std::string& naam, const AfdrukOpties& o) {
        std::string pdf, fout;
        EXPECT_TRUE(PdfBytes(BouwRapporten(*a, o, Kantoor{}, {}), pdf, fout)) << fout;
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        std::ofstream(map / naam, std::ios::binary) << pdf;
        return map / naam;
    }
    static std::string Tekst(const fs::path& pdf, int pagina = 0) {
        // Page 0 means the whole document; any other number limits pdftotext to that single page
        // through -f and -l. The -layout option keeps text in its horizontal position, which the
        // column checks rely on.
        const std::string bereik =
            pagina ? " -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) : "";
        return Voer("pdftotext -layout" + bereik + " '" + pdf.string() + "' -");
    }
    static int Paginas(const fs::path& pdf) {
        const std::string info = Voer("pdfinfo '" + pdf.string() + "'");
        const auto p = info.find("Pages:");
        // Reads the number after "Pages:"; stoi skips the spaces in front of it. The answer is 0
        // when pdfinfo printed nothing, for example when the tool is absent.
        return p == std::string::npos ? 0 : std::stoi(info.substr(p + 6));
    }
};

// Where a number ends on the line that holds the label.
std::size_t EindeVan(const std::vector<std::string>& regels, const std::string& label,
                     const std::string& getal) {
    // Only the first line that contains the label is searched, and the number must appear after
    // the label. The result is the byte offset just past the number, or 0 when either is missing.
    // Example: label ending at offset 30 and "184.500" starting at 50 gives 57.
    for (const auto& r : regels)
        if (r.find(label) != std::string::npos) {
            const auto p = r.find(getal, r.find(label) + label.size());
            return p == std::string::npos ? 0 : p + getal.size();
        }
    return 0;
}

TEST_F(PdfTest, VatReturnTextsAndAmountsInTheirColumns) {
    const fs::path pdf = Pdf("aangifte.pdf", LeesPrintOpties("1"));
    EXPECT_EQ(Paginas(pdf), 2);
    const std::string eerste = Tekst(pdf, 1);
    EXPECT_NE(eerste.find("BTW-aangifte"), std::string::npos);
    EXPECT_NE(eerste.find("NL86 INGB 0002 4455 88"), std::string::npos);
    const auto regels = Regels(Tekst(pdf, 2));
    // The turnover column: 1a and 1b end in the same place, the VAT column further right.
    const std::size_t omzet1a = EindeVan(regels, "belast (21%)", "184.500");
    const std::size_t omzet1b = EindeVan(regels, "belast (9%)", "12.000");
    const std::size_t btw1a = EindeVan(regels, "belast (21%)", "38.745");
    const std::size_t btw1b = EindeVan(regels, "belast (9%)", "1.080");
    ASSERT_GT(omzet1a, 0u);
    EXPECT_EQ(omzet1a, omzet1b);
    EXPECT_EQ(btw1a, btw1b);
    EXPECT_GT(btw1a, omzet1a);
    // The small-correction columns follow on the same line.
    EXPECT_GT(EindeVan(regels, "belast (21%)", "1.500"), btw1a);
    // The 5e amount must end exactly where the VAT amounts of 1a and 1b end.
    EXPECT_EQ(EindeVan(regels, "5e", "16.573"), btw1a);
    bool kop = false;
    // Both texts must be found on one and the same line, not merely somewhere on the page.
    for (const auto& r : regels)
        if (r.find("Betalingskenmerk") != std::string::npos &&
            r.find("1123 4567 8110 1090") != std::string::npos)
            kop = true;
    EXPECT_TRUE(kop);
}

// A return without small corrections: each currency sign stands with its own amount, and labels
// that fit beside their amounts keep one line.
TEST_F(PdfTest, CurrencySignsWithTheirAmountsAndLabelsOnOneLine) {
    // Replacing the pointer destroys the return loaded by the fixture, so this test uses the
    // quarterly return only.
    a = MaakAangifte();
    ASSERT_TRUE(
        test::LeesEnBereken(fs::path(VAXITO_TESTDATA) / "aangiften" / "kwartaalaangever.O21a", *a));
    const std::string t = Tekst(Pdf("kwartaal.pdf", LeesPrintOpties("1")), 2);
    const std::string r1a = RegelMetTekst(t, "1a");
    EXPECT_NE(r1a.find("\u20ac 4.200"), std::string::npos) << r1a;
    EXPECT_NE(r1a.find("\u20ac 882"), std::string::npos) << r1a;
    // Guards against the sign being placed after the amount instead of before it.
    EXPECT_EQ(r1a.find("4.200 \u20ac"), std::string::npos) << r1a;
    EXPECT_NE(RegelMetTekst(t, "3a").find("Leveringen naar landen buiten de EU (uitvoer)"),
              std::string::npos);
    EXPECT_NE(RegelMetTekst(t, "5d").find("kleineondernemersregeling"), std::string::npos);
}

// An underlined heading: the line under it leaves gaps where the descenders of g cross it.
TEST_F(PdfTest, UnderlinesSkipTheDescenders) {
    // Called before any rendering to an image or printer in these tests.
    ZorgVoorGuiApplicatie();
    TAfdruk uit;
    uit.StartRapport();
    uit.DrukRegel(StijlTekst(kKop2, "gggggggg"));
    const AfdrukDocument d = uit.Neem();
    // Page 0 is rendered at factor 4.0; at factor 1.0 the same call gives a width of 793, as the
    // preview test checks, so here each gap spans several pixels.
    const QImage beeld = TPainterRenderer(d).Afbeelding(0, 4.0);
    // The underline is the row with the longest dark run below the top margin.
    int besteRij = -1, besteLengte = 0, links = 0;
    // Only the top quarter of the image is scanned, so longer dark runs lower on the page cannot
    // win over the underline.
    for (int y = 0; y < beeld.height() / 4; ++y) {
        int lengte = 0, start = 0;
        for (int x = 0; x < beeld.width(); ++x) {
            if (qGray(beeld.pixel(x, y)) < 128) {
                // A run starting at this pixel records its start; the best values update while the
                // run grows, so links is the start of the longest run.
                if (lengte++ == 0) start = x;
                if (lengte > besteLengte) {
                    besteLengte = lengte;
                    besteRij = y;
                    links = start;
                }
            } else {
                lengte = 0;
            }
        }
    }
    ASSERT_GE(besteRij, 0);
    // From the start of the line to the end of the text, the row has light gaps.
    int licht = 0, donkerNaGat = 0;
    bool inGat = false;
    // Scans the chosen row from the start of the line to the middle of the image, counting each
    // light-to-dark change. Four gaps each followed by ink give 4, which passes the check of more
    // than 3.
    for (int x = links; x < beeld.width() / 2; ++x) {
        const bool isLicht = qGray(beeld.pixel(x, besteRij)) >= 128;
        if (isLicht) ++licht;
        if (inGat && !isLicht) ++donkerNaGat;
        inGat = isLicht;
    }
    EXPECT_GT(donkerNaGat, 3) << "row " << besteRij << ", " << licht << " light pixels";
}

TEST_F(PdfTest, FontsAreEmbedded) {
    AfdrukOpties o = LeesPrintOpties("111111");
    o.akkoord = true;
    const fs::path pdf = Pdf("alles.pdf", o);
    const auto regels = Regels(Voer("pdffonts '" + pdf.string() + "'"));
    ASSERT_GT(regels.size(), 2u);
    // The first two lines of pdffonts output are column headings, so font rows start at index 2.
    // Each font row must name a Liberation font and contain " yes ".
    for (std::size_t i = 2; i < regels.size(); ++i) {
        EXPECT_NE(regels[i].find("Liberation"), std::string::npos) << regels[i];
        EXPECT_NE(regels[i].find(" yes "), std::string::npos) << regels[i];
    }
    // Landscape pages for the totals, the input report and the ICP totals.
    const std::string info = Voer("pdfinfo -f 1 -l 20 '" + pdf.string() + "'");
    EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos);
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos);
}

TEST_F(PdfTest, LongIcpStatementBreaksPagesWithItsHeader) {
    TICPData& lijst = test::IcpLijst(*a, a->HuidigeIcpPeriode());
    // 250 rows with amounts 2000 to 2249 force several pages; the largest, 2249, is printed as
    // "2.249", which the last check looks for.
    for (int i = 0; i < 250; ++i) {
        IcpRegel& r = lijst.NieuweRegel();
        r.InGebruik = 1;
        r.Landcode = "FR";
        r.BtwNummer = "04409414364";
        r.Naam = "Client " + std::to_string(i);
        r.Leveringen = 2000 + i;
    }
    BerekenAlles(*a);
    const fs::path pdf = Pdf("icp.pdf", LeesPrintOpties("0001"));
    const int n = Paginas(pdf);
    ASSERT_GT(n, 4);
    // From page 2 on, each page must repeat the header and show its own number after "blad".
    for (int p = 2; p <= n; ++p) {
        const std::string t = Tekst(pdf, p);
        EXPECT_NE(t.find("Opgaaftijdvak"), std::string::npos) << "page " << p;
        EXPECT_NE(t.find("blad " + std::to_string(p)), std::string::npos) << "page " << p;
        EXPECT_NE(t.find("Houthandel Van der Meer B.V."), std::string::npos) << "page " << p;
    }
    EXPECT_NE(Tekst(pdf).find("2.249"), std::string::npos);
}

TEST_F(PdfTest, PreviewImageAndSubmissionReport) {
    ZorgVoorGuiApplicatie();
    const AfdrukDocument d = BouwRapporten(*a, LeesPrintOpties("1"), Kantoor{}, {});
    const QImage beeld = TPainterRenderer(d).Afbeelding(0, 1.0);
    // 793 pixels wide at factor 1.0.
    EXPECT_EQ(beeld.width(), 793);
    int donker = 0;
    // Samples every second pixel in both directions; more than 200 dark samples show the page is
    // not blank.
    for (int y = 0; y < beeld.height(); y += 2)
        for (int x = 0; x < beeld.width(); x += 2)
            if (qGray(beeld.pixel(x, y)) < 128) ++donker;
    EXPECT_GT(donker, 200);

    // Installed before asking whether PDF printing is possible and before building the submission
    // report.
    InstalleerPdfRenderer();
    EXPECT_TRUE(KanPdfPrinten());
    std::string bytes, fout;
    ASSERT_TRUE(MaakVerzendRapport(*a, kVerzendIcpInvoer, "p", Kantoor{}, {}, bytes, fout)) << fout;
    std::ofstream(map / "invoer.pdf", std::ios::binary) << bytes;
    const std::string t = Tekst(map / "invoer.pdf");
    EXPECT_NE(t.find("ICP Invoerverslag"), std::string::npos);
    EXPECT_NE(t.find("Holzbau Schneider GmbH"), std::string::npos);
}

// The printer takes the same pages: a QPrinter writing its PDF format shows the same texts.
TEST_F(PdfTest, PrinterDrawsTheSamePages) {
    ZorgVoorGuiApplicatie();
    const AfdrukDocument d = BouwRapporten(*a, LeesPrintOpties("010001"), Kantoor{}, {});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((map / "printer.pdf").string()));
    QString fout;
    ASSERT_TRUE(TPainterRenderer(d).NaarPrinter(printer, fout)) << fout.toStdString();
    // Each page of the document must become exactly one page in the printer's PDF.
    EXPECT_EQ(Paginas(map / "printer.pdf"), static_cast<int>(d.paginas.size()));
    const std::string t = Tekst(map / "printer.pdf");
    EXPECT_NE(t.find("BTW Totalen"), std::string::npos);
    EXPECT_NE(t.find("ICP Totalen"), std::string::npos);
    EXPECT_NE(RegelMetTekst(t, "5e").find("16.573"), std::string::npos);
}

} // namespace
