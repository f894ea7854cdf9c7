/*
 * Tests of the printing layer. OntleedRegel splits a composed print line into fields with a
 * column, text, alignment and style. TAfdruk buffers lines into pages with headers, page numbers,
 * blocks, orientation and amount formatting, and Neem hands over the finished AfdrukDocument.
 * WinPrinterLees and SchrijfAfdrukInstellingen read and rewrite the printer settings file, while
 * TWinRtf::Schrijf and Paragraaf write RTF. Lines are built with RechtsVeld, MiddenVeld,
 * VullerVeld and StijlTekst, and the checks look at parsed fields, at pages, or at text found in
 * the NaarTekst or RTF output.
 */
#include "foundation/Melding.h"
#include "printing/AfdrukInstellingen.h"
#include "printing/Afdrukregel.h"
#include "printing/TAfdruk.h"
#include "printing/TWinRtf.h"
#include "printing/TekstUitvoer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace vaxito;
using namespace vaxito::afdruk;
namespace fs = std::filesystem;

namespace {

// One expected field: the column where it starts, its text with padding, and its alignment.
struct VeldVerwacht {
    int kolom;
    std::string tekst;
    Uitlijning uitlijning;
};

// One table row: a name for failure messages, the composed line, and the fields it must parse
// into, in order.
struct RegelGeval {
    const char* naam;
    std::string regel;
    std::vector<VeldVerwacht> velden;
};

TEST(Afdrukregel, FieldsAndColumns) {
    // In the first case "Betalingskenmerk" is 16 characters plus 3 blanks, and the underscore at
    // position 19 becomes a blank. That makes the label field 20 wide and starts the value at
    // column 20. In the fourth case the style codes take no column, so the centred field starts at
    // 5, the length of "Titel".
    const std::vector<RegelGeval> gevallen = {
        {"label, underscore and value",
         "Betalingskenmerk   _1234",
         {{0, "Betalingskenmerk    ", Uitlijning::Links}, {20, "1234", Uitlijning::Links}}},
        {"right-aligned field after text",
         "1a" + RechtsVeld("12", 6),
         {{0, "1a", Uitlijning::Links}, {2, "    12", Uitlijning::Rechts}}},
        {"underscore inside an explicit field starts a left field",
         RechtsVeld("ab_cd", 5),
         {{0, "ab ", Uitlijning::Rechts}, {3, "cd", Uitlijning::Links}}},
        {"control codes take no column",
         StijlTekst(kKop1, "Titel") + MiddenVeld("x", 3),
         {{0, "Titel", Uitlijning::Links}, {5, " x ", Uitlijning::Midden}}},
        {"filler",
         "ab" + VullerVeld('-', 4),
         {{0, "ab", Uitlijning::Links}, {2, "----", Uitlijning::Vuller}}},
    };
    for (const auto& g : gevallen) {
        const OntledenRegel r = OntleedRegel(g.regel);
        ASSERT_EQ(r.velden.size(), g.velden.size()) << g.naam;
        for (std::size_t i = 0; i < g.velden.size(); ++i) {
            EXPECT_EQ(r.velden[i].kolom, g.velden[i].kolom) << g.naam << " field " << i;
            EXPECT_EQ(r.velden[i].tekst, g.velden[i].tekst) << g.naam << " field " << i;
            EXPECT_EQ(r.velden[i].uitlijning, g.velden[i].uitlijning) << g.naam << " field " << i;
        }
    }
    // kLageRegel sets lageRegel and kPaginaSprong sets formFeed. "x" followed by 43 dashes counts
    // as a thin line, but 42 dashes alone do not.
    EXPECT_EQ(OntleedRegel(StijlTekst(kKop1, "T")).velden[0].stijl, Stijl::Kop1);
    EXPECT_TRUE(OntleedRegel(kLageRegel).lageRegel);
    EXPECT_TRUE(OntleedRegel(kPaginaSprong).formFeed);
    EXPECT_TRUE(OntleedRegel("x" + std::string(43, '-')).dunneLijn);
    EXPECT_FALSE(OntleedRegel(std::string(42, '-')).dunneLijn);
}

TEST(TAfdruk, BufferFlushesAtHundredLines) {
    // Lines wait in a buffer: after 99 there is still no page, the hundredth empties the buffer,
    // and Neem still places the one buffered after it, so all 101 lines reach the pages.
    TAfdruk uit;
    for (int i = 1; i <= 99; ++i) uit.DrukRegel("r" + std::to_string(i));
    EXPECT_EQ(uit.BufferGrootte(), 99u);
    EXPECT_TRUE(uit.Document().paginas.empty());
    uit.DrukRegel("r100");
    EXPECT_EQ(uit.BufferGrootte(), 0u);
    uit.DrukRegel("r101");
    EXPECT_EQ(uit.BufferGrootte(), 1u);
    const AfdrukDocument d = uit.Neem();
    std::size_t regels = 0;
    for (const auto& p : d.paginas) regels += p.regels.size();
    EXPECT_EQ(regels, 101u);
}

TEST(TAfdruk, PagesRepeatTheHeaderAndNumberFromOnePerReport) {
    TAfdruk uit;
    uit.StartRapport();
    uit.DrukKopRegel("Kop blad ###");
    // With one header line, perPagina body lines fit a page, so 2 * perPagina + 3 lines fill two
    // pages and spill onto a third.
    const int perPagina = uit.MaxOpPagina() - 1;
    for (int i = 0; i < perPagina * 2 + 3; ++i) uit.DrukRegel("regel");
    uit.EindeRapport();
    uit.StartRapport();
    uit.DrukRegel("tweede rapport");
    uit.DrukRegel(kPaginaSprong);
    uit.DrukRegel(kPaginaSprong); // a break on an empty page makes no blank page
    uit.DrukRegel("tweede pagina");
    const AfdrukDocument d = uit.Neem();
    // That gives five pages: three for the first report, then the second report as document 2,
    // numbered from 1 again and without a header, plus one page for its break.
    ASSERT_EQ(d.paginas.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.paginas[i].kop, std::vector<std::string>{"Kop blad ###"});
        EXPECT_EQ(d.paginas[i].paginanummer, i + 1);
        EXPECT_LE(static_cast<int>(d.paginas[i].regels.size()), perPagina);
    }
    EXPECT_EQ(d.paginas[3].document, 2);
    EXPECT_EQ(d.paginas[3].paginanummer, 1);
    EXPECT_TRUE(d.paginas[3].kop.empty());
    EXPECT_EQ(d.paginas[4].regels, std::vector<std::string>{"tweede pagina"});

    const std::string tekst = NaarTekst(d);
    // In the text output "###" becomes the page number, and five pages are separated by four form
    // feeds.
    EXPECT_NE(tekst.find("Kop blad 3\n"), std::string::npos);
    EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\f'), 4);
}

// A block starts a new page when the rest of the page cannot hold it, blank lines at its end not
// counted; a blank line never opens a page of its own.
TEST(TAfdruk, BlocksStayOnOnePage) {
    TAfdruk uit;
    uit.StartRapport();
    // No header is used here, so MaxOpPagina() - 3 lines leave three rows. The first block needs
    // only two because its trailing blank does not count, so it stays and ends the page with "".
    // The second needs two with none left and opens page two. Page two's MaxOpPagina() - 2 "vol"
    // lines then fill it, and kLageRegel opens no page.
    for (int i = 0; i < uit.MaxOpPagina() - 3; ++i) uit.DrukRegel("regel");
    uit.BeginBlok();
    uit.DrukRegel("past");
    uit.DrukRegel("nog");
    uit.DrukRegel("");
    uit.EindeBlok();
    uit.BeginBlok();
    uit.DrukRegel("volgend");
    uit.DrukRegel("blad");
    uit.EindeBlok();
    for (int i = 0; i < uit.MaxOpPagina() - 2; ++i) uit.DrukRegel("vol");
    uit.DrukRegel(kLageRegel);
    const AfdrukDocument d = uit.Neem();
    ASSERT_EQ(d.paginas.size(), 2u);
    EXPECT_EQ(d.paginas[0].regels.back(), "");
    EXPECT_EQ(d.paginas[1].regels.front(), "volgend");
    EXPECT_EQ(d.paginas[1].regels.back(), "vol");
}

TEST(TAfdruk, OrientationSetsWidthSizeAndMargin) {
    TAfdruk uit;
    // Portrait is 75 columns wide and landscape 152. Switching after a line forces a new page, and
    // the landscape page gets size 8 and left margin 3.
    EXPECT_EQ(uit.Breedte(), 75);
    uit.DrukRegel("staand");
    uit.Liggend();
    EXPECT_EQ(uit.Breedte(), 152);
    uit.DrukRegel("liggend");
    const AfdrukDocument d = uit.Neem();
    ASSERT_EQ(d.paginas.size(), 2u); // a page has one orientation
    EXPECT_FALSE(d.paginas[0].liggend);
    EXPECT_TRUE(d.paginas[1].liggend);
    EXPECT_EQ(d.paginas[1].grootte, 8);
    EXPECT_EQ(d.paginas[1].linkerMarge, 3);
    // A new TAfdruk's full line is 75 characters once PlatteTekst strips its codes.
    EXPECT_EQ(PlatteTekst(TAfdruk().VolleLijn()).size(), 75u);
}

TEST(TAfdruk, Amounts) {
    TAfdruk uit;
    // Amounts are right-aligned in the given width with dot separators. A zero prints as "0"
    // unless the third argument asks for blanks.
    EXPECT_EQ(uit.Bedrag(1234567, 12), "   1.234.567");
    EXPECT_EQ(uit.Bedrag(-1234, 8), "  -1.234");
    EXPECT_EQ(uit.Bedrag(0, 6, true), "      ");
    EXPECT_EQ(uit.Bedrag(0, 6), "     0");
    // Wide columns carry the currency symbol directly before their amount, so two columns side
    // by side read "1.234  € 5.678" and never "1.234 €  5.678".
    EXPECT_EQ(uit.Bedrag(1234, 15), "        \x80 1.234");
    EXPECT_EQ(uit.Bedrag(-1234, 15), "       \x80 -1.234");
    EXPECT_EQ(PlatteTekst(uit.BedragVeld(1234, 15) + uit.BedragVeld(5678, 15)),
              "        \x80 1.234        \x80 5.678");
    // A BedragVeld, symbol included, parses as one field, so the symbol stays with its amount.
    EXPECT_EQ(OntleedRegel(uit.BedragVeld(1234, 15)).velden.size(), 1u);
    // No room for the symbol and a blank column: the number alone.
    EXPECT_EQ(uit.Bedrag(1234567890, 14), " 1.234.567.890");
    // With valSymAfdruk at 0 no symbol is printed even at width 15, and with nulAfdruk false a
    // zero is blank without the third argument.
    AfdrukInstellingen zonder;
    zonder.valSymAfdruk = 0;
    zonder.nulAfdruk = false;
    TAfdruk kaal(zonder);
    EXPECT_EQ(kaal.Bedrag(1234, 15), "          1.234");
    EXPECT_EQ(kaal.Bedrag(0, 4), "    ");
}

// Each test gets a folder named after the process id, created in the constructor and removed in
// the destructor. Schrijf writes in binary so CR LF and NUL bytes reach the reader as given.
struct InstellingenTest : ::testing::Test {
    fs::path map = fs::temp_directory_path() / ("vaxito-prs-" + std::to_string(::getpid()));
    InstellingenTest() { fs::create_directories(map); }
    ~InstellingenTest() override { fs::remove_all(map); }
    void Schrijf(const std::string& inhoud) {
        std::ofstream(map / kAfdrukInstellingenBestand, std::ios::binary) << inhoud;
    }
};

TEST_F(InstellingenTest, MissingOrDamagedFileGivesDefaults) {
    MeldingOpname opname;
    const AfdrukInstellingen standaard;
    // With no file at all the defaults come back, such as the font Arial.
    EXPECT_EQ(WinPrinterLees(map).lettertype, "Arial");
    // The explicit length makes std::string keep the leading NUL and what follows it, which the
    // plain constructor would stop at.
    Schrijf(std::string("\0\xff\x01garbage\n[Printer\nLinkerM=abc\nStandaardGr=999\n", 40));
    // The damaged content leaves margin and size at their defaults and lijnSoort at 1, and records
    // no message.
    const AfdrukInstellingen i = WinPrinterLees(map);
    EXPECT_EQ(i.linkerMarge, standaard.linkerMarge);
    EXPECT_EQ(i.standaardGrootte, standaard.standaardGrootte);
    EXPECT_EQ(i.lijnSoort, 1);
    EXPECT_TRUE(opname.teksten().empty());
}

TEST_F(InstellingenTest, ValuesAreReadAndWrittenBackWithOtherKeys) {
    // The file holds a comment line, a [Printer] section with known keys and one unknown key, and
    // another section. After bovenMarge changes and the file is written, the new value reads back
    // and the unknown key, the other section and the RKopIB text are still there.
    Schrijf("; gedeeld\r\n[Printer]\r\nHetFont=Courier New\r\nLinkerM=5\r\nLijnSoort=0\r\n"
            "RKopIB=Toelichting inkomen 2019\r\nOnbekend=7\r\n[Ander]\r\nx=1\r\n");
    AfdrukInstellingen i = WinPrinterLees(map);
    EXPECT_EQ(i.lettertype, "Courier New");
    EXPECT_EQ(i.linkerMarge, 5);
    EXPECT_EQ(i.lijnSoort, 0);
    EXPECT_EQ(i.rKopIB, "Toelichting inkomen 2019");
    i.bovenMarge = 6;
    ASSERT_TRUE(SchrijfAfdrukInstellingen(map, i));
    EXPECT_EQ(WinPrinterLees(map).bovenMarge, 6);
    std::ifstream in(map / kAfdrukInstellingenBestand, std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(inhoud.find("Onbekend=7"), std::string::npos);
    EXPECT_NE(inhoud.find("[Ander]"), std::string::npos);
    EXPECT_NE(inhoud.find("RKopIB=Toelichting inkomen 2019"), std::string::npos);
}

// A header "###" becomes an RTF PAGE field showing 1. Braces and backslashes get a backslash, byte
// 0xe9 is written as \'e9, a line of 43 dashes becomes a bottom-border paragraph, and kLageRegel
// becomes a blank paragraph at \fs13.
TEST(TWinRtf, HeaderPageNumberRulesAndEscapes) {
    TAfdruk uit;
    uit.StartRapport();
    uit.DrukKopRegel("Opgaaftijdvak_blad ###");
    uit.DrukRegel("tekst {met} \\haken\\ en \xe9");
    uit.DrukRegel("x" + std::string(43, '-') + "y");
    uit.DrukRegel(kLageRegel);
    const std::string rtf = TWinRtf::Schrijf(uit.Neem());
    EXPECT_EQ(
        rtf.rfind("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ Arial;}{\\f1\\fswiss MS Sans "
                  "Serif;}{\\f2\\fmodern\\fcharset0 Courier New;}",
                  0),
        0u);
    EXPECT_NE(rtf.find("\\paperw11909\\paperh16834"), std::string::npos);
    EXPECT_NE(
        rtf.find("blad {\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024\\cgrid0 "
                 "1}}}"),
        std::string::npos);
    EXPECT_NE(rtf.find("tekst \\{met\\} \\\\haken\\\\ en \\'e9"), std::string::npos);
    EXPECT_NE(rtf.find("{\\pard\\brdrb\\brdrs\\brdrw15\\brsp20\\par}"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs13  \\par}"), std::string::npos);
    EXPECT_EQ(rtf.back(), '}');
}

// Counts occurrences of deel, overlapping ones too, because each search resumes one past the last
// match. So "\sect" is also found inside "\sectd".
std::size_t Telling(const std::string& tekst, const std::string& deel) {
    std::size_t n = 0;
    for (std::size_t p = tekst.find(deel); p != std::string::npos; p = tekst.find(deel, p + 1)) ++n;
    return n;
}

// Each report is one section: its header group follows its last paragraph, \titlepg keeps a
// first page without header free of it, and a landscape document starts at the landscape
// standard size.
TEST(TWinRtf, OneSectionPerReportWithItsHeaderAtTheEnd) {
    // The first report has a page without a header before one with a header, which calls for
    // \titlepg. The landscape second report makes the second section.
    TAfdruk uit;
    uit.StartRapport();
    uit.DrukRegel("eerste blad");
    uit.DrukRegel(kPaginaSprong);
    uit.DrukKopRegel("Kop blad ###");
    uit.DrukRegel("tweede blad");
    uit.EindeRapport();
    uit.Liggend();
    uit.StartRapport();
    uit.DrukKopRegel("Liggend ###");
    uit.DrukRegel("liggend");
    const std::string twee = TWinRtf::Schrijf(uit.Neem());
    // Two reports give one "\sect\sectd" pair, so "\sect" is counted twice, and the only \page is
    // the explicit break in the first report.
    EXPECT_EQ(Telling(twee, "\\sect\\sectd"), 1u);
    EXPECT_EQ(Telling(twee, "\\sect"), 2u); // \sect and \sectd once each
    EXPECT_EQ(Telling(twee, "\\titlepg"), 1u);
    EXPECT_EQ(Telling(twee, "\\page"), 1u);
    // Each report's header group comes after its last paragraph and, for the first report, before
    // the next section starts.
    const std::size_t tweede = twee.find("tweede blad\\par}");
    const std::size_t titel = twee.find("\\titlepg{\\header\\f0\\fs20\\i ");
    ASSERT_NE(tweede, std::string::npos);
    EXPECT_GT(titel, tweede);
    EXPECT_LT(titel, twee.find("\\sect\\sectd\\lndscpsxn"));
    EXPECT_LT(twee.find("Kop blad {\\field"), twee.find("\\sect\\sectd"));
    EXPECT_GT(twee.find("{\\header\\f0\\fs20\\i {\\pard\\sl-192\\slmult0 {\\fs16 Liggend "),
              twee.find("{\\fs16 liggend}\\par}"));

    // A single landscape report puts \landscape in the document header, writes no \sect and no
    // \titlepg, and still places its header after the body.
    TAfdruk liggend;
    liggend.Liggend();
    liggend.StartRapport();
    liggend.DrukKopRegel("Kop");
    liggend.DrukRegel("regel");
    const std::string een = TWinRtf::Schrijf(liggend.Neem());
    EXPECT_NE(een.find("\\landscape"), std::string::npos);
    EXPECT_NE(een.find("\\deflang1033\\pard\\plain\\f0\\fs16\n"), std::string::npos);
    EXPECT_EQ(een.find("\\sect"), std::string::npos);
    EXPECT_EQ(een.find("\\titlepg"), std::string::npos);
    EXPECT_GT(een.find("{\\header"), een.find("regel"));
}

// With lijnSoort 0 a tilde filler gets no en dashes. With 1 it is underlined, and with 2 it is
// plain. With 2 a dash filler reads the same way, and a five-wide filler shows as four en dashes.
// A thirty-wide "=" filler becomes a thick bottom-border paragraph.
TEST(TWinRtf, FillersFollowLijnSoort) {
    AfdrukInstellingen inst;
    const std::string tilde = "a" + VullerVeld('~', 5);
    const std::string streep = "a" + VullerVeld('-', 5);
    const std::string endash4 = "\\endash \\endash \\endash \\endash ";
    inst.lijnSoort = 0;
    EXPECT_EQ(TWinRtf::Paragraaf(tilde, inst, 10).find("endash"), std::string::npos);
    inst.lijnSoort = 1;
    EXPECT_NE(
        TWinRtf::Paragraaf(tilde, inst, 10).find("{\\ul\\f3\\fs20 " + endash4 + "  \\f3\\ulnone}"),
        std::string::npos);
    inst.lijnSoort = 2;
    EXPECT_NE(TWinRtf::Paragraaf(tilde, inst, 10).find("{\\f3\\fs20 " + endash4 + "}"),
              std::string::npos);
    EXPECT_NE(TWinRtf::Paragraaf(streep, inst, 10).find("{\\f3\\fs20 " + endash4 + "}"),
              std::string::npos);
    EXPECT_NE(TWinRtf::Paragraaf("a" + VullerVeld('=', 30), inst, 10)
                  .find("{\\pard\\brdrb\\brdrth\\brdrw30\\brsp20\\par}"),
              std::string::npos);
    // A right-aligned field gets a right tab at its right edge: column 10 + 4 = 14 * 120 twips.
    EXPECT_NE(TWinRtf::Paragraaf("Label     " + RechtsVeld("12", 4), inst, 10)
                  .find("\\tqr\\tx1680 Label\\tab 12\\par}"),
              std::string::npos);
}

} // namespace
