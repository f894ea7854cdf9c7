/*
 * Checks TCsvImport, which turns a CSV file into ICP lines of a declaration in fixed steps.
 * LaadBytes decodes the bytes and detects a delimiter, LeesKolommen splits the header and rows and
 * keeps the known columns, ValideerRegels checks and cleans each row, and ImporteerRegels asks for
 * confirmation through a callback and writes rows by appending, overwriting or merging. Each step
 * replaces Meldingen with its own messages. The fixture gives each case a calculated company
 * declaration and reaches the current ICP period through AangifteSchrijver.
 */
#include "import/TCsvImport.h"
#include "model/AangifteSchrijver_p.h"

#include "foundation/AtomischBestand.h"
#include "model/BtwBerekening.h"
#include "model/Fixture.h"
#include "model/Slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

using namespace vaxito;

namespace {

std::string Fixture(const std::string& naam) {
    std::string bytes, fout;
    // Reads a file from the csv folder of the test data. A failed read fails the case and shows
    // the reader's error.
    EXPECT_TRUE(LeesBestand(std::string(VAXITO_TESTDATA) + "/csv/" + naam, bytes, fout)) << fout;
    return bytes;
}

// Confirms every question the import asks.
const auto kJa = [](const std::string&) { return true; };

// A file of n rows, each a different German customer with goods of 1 euro.
std::string Rijen(std::size_t n, std::size_t eerste = 0) {
    // Customer i gets number 100000000 + i. With eerste 0 the rows name the customers that
    // VulPeriode creates, and a higher eerste gives new customers.
    std::string t = "landcode;iclnummer;bedrag_levering\r\n";
    for (std::size_t i = eerste; i < eerste + n; ++i)
        t += "DE;" + std::to_string(100000000 + i) + ";1\r\n";
    return t;
}

// A period holding n lines in use, the customers of Rijen(n).
void VulPeriode(Aangifte& a, std::size_t n) {
    // Each line holds 5 euros of goods and is marked in use, so it counts toward the period's
    // maximum and can be matched by a merge.
    TICPData& lijst = AangifteSchrijver(a).Icp(a.HuidigeIcpPeriode());
    for (std::size_t i = 0; i < n; ++i) {
        IcpRegel& r = lijst.NieuweRegel();
        r.Landcode = "DE";
        r.BtwNummer = std::to_string(100000000 + i);
        r.Leveringen = 5;
        r.InGebruik = 1;
    }
}

struct ImportTest : ::testing::Test {
    std::unique_ptr<Aangifte> a = test::Bedrijf();
    TCsvImport imp;

    // The declaration is calculated once, before any import runs.
    ImportTest() { Bereken(*a); }
    TICPData& Lijst() { return AangifteSchrijver(*a).Icp(a->HuidigeIcpPeriode()); }
    // LeesKolommen must succeed here. ValideerRegels is not called, so ImporteerRegels has to
    // check the rows itself, and its result is returned for the case to judge.
    bool Importeer(const std::string& bytes, ImportModus modus = ImportModus::Toevoegen) {
        imp.LaadBytes(bytes);
        EXPECT_TRUE(imp.LeesKolommen());
        return imp.ImporteerRegels(*a, modus, kJa);
    }
};

} // namespace

TEST_F(ImportTest, TheExampleFileGivesOneLine) {
    // The delimiter is known right after loading, before any column is read.
    imp.LaadBytes(Fixture("basis.csv"));
    EXPECT_EQ(imp.Scheidingsteken(), ';');
    // VolgendeMogelijk tells whether the wizard may leave page 0. Loaded bytes allow it; an empty
    // file does not.
    EXPECT_TRUE(VolgendeMogelijk(0, imp));
    ASSERT_TRUE(imp.LeesKolommen());
    EXPECT_TRUE(imp.Meldingen().empty());
    EXPECT_EQ(imp.Kolommen(),
              (std::vector<std::string>{"landcode", "iclnummer", "bedrag_levering"}));
    // The count text counts data rows, not the header.
    EXPECT_EQ(imp.AantalTekst(), "1 record gelezen");
    ASSERT_TRUE(imp.ValideerRegels());
    // Validation cleans the amount cell to whole euros, giving '1234'.
    EXPECT_EQ(imp.Rijen()[0].cellen, (std::vector<std::string>{"DE", "123456789", "1234"}));

    std::vector<std::string> vragen;
    // The question names the row count and the mode's text, and answering yes writes the line.
    ASSERT_TRUE(imp.ImporteerRegels(*a, ImportModus::Toevoegen, [&](const std::string& v) {
        vragen.push_back(v);
        return true;
    }));
    EXPECT_EQ(vragen, (std::vector<std::string>{"Import data (1 records) via \"Toevoegen aan "
                                                "reeds ingevoerde ICP\". Doorgaan?"}));
    EXPECT_TRUE(imp.Geimporteerd());
    ASSERT_EQ(Lijst().Count(), 1u);
    EXPECT_EQ(Lijst().Regel(1).Landcode.str(), "DE");
    EXPECT_EQ(Lijst().Regel(1).BtwNummer.str(), "123456789");
    EXPECT_EQ(std::int32_t{Lijst().Regel(1).Leveringen}, 1234);
    // The next calculation takes the new line into the statement.
    Bereken(*a);
    EXPECT_EQ(ImportReedsIngevoerd(*a), 1);
    EXPECT_EQ(Lijst().Regel(1).Status.str(), "V");
}

TEST_F(ImportTest, CharacterSetsDelimitersAndQuoting) {
    struct Verwacht {
        const char* land;
        const char* nummer;
        const char* naam;
        std::int32_t leveringen, diensten;
    };
    struct Geval {
        const char* bestand;
        char scheidingsteken;
        std::vector<Verwacht> regels;
    };
    // Each fixture uses a different encoding, delimiter and line end. The expected names carry no
    // accents, and a character with no equivalent arrives as '?'.
    const Geval gevallen[] = {
        {"alle_kolommen_utf8bom.csv",
         ',',
         {{"AT", "U12345678", "Muller, GmbH", 1234, 500},
          {"BE", "0123456789", "Societe Generale", 2500, 0}}},
        {"tab_cr_cp1252.txt",
         '\t',
         {{"DE", "123456789", "Cafe Koln", 100, 0}, {"FR", "12345678901", "Eleve", -12, 0}}},
        {"unicode_utf16le.txt", '\t', {{"DK", "12345678", "Kobenhavn ? A/S", 0, 750}}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.bestand);
        // Each case empties the period and starts from a new importer, so lines or state from an
        // earlier file do not shift the expected lines.
        Lijst().Leeg();
        TCsvImport nieuw;
        imp = std::move(nieuw);
        ASSERT_TRUE(Importeer(Fixture(g.bestand))) << imp.WaarschuwingenTekst();
        EXPECT_EQ(imp.Scheidingsteken(), g.scheidingsteken);
        ASSERT_EQ(Lijst().Count(), g.regels.size());
        for (std::size_t i = 0; i < g.regels.size(); ++i) {
            const IcpRegel& r = Lijst().Regel(i + 1);
            EXPECT_EQ(r.Landcode.str(), g.regels[i].land);
            EXPECT_EQ(r.BtwNummer.str(), g.regels[i].nummer);
            EXPECT_EQ(r.Naam.str(), g.regels[i].naam);
            EXPECT_EQ(std::int32_t{r.Leveringen}, g.regels[i].leveringen);
            EXPECT_EQ(std::int32_t{r.Diensten}, g.regels[i].diensten);
        }
    }
    // Every column of the first file reached its field.
    imp = TCsvImport();
    Lijst().Leeg();
    ASSERT_TRUE(Importeer(Fixture("alle_kolommen_utf8bom.csv")));
    // The first file has 17 columns. The case then checks that the address and the three kinds of
    // correction reached their fields.
    EXPECT_EQ(imp.Kolommen().size(), 17u);
    const IcpRegel& at = Lijst().Regel(1);
    EXPECT_EQ(at.Straat.str(), "Hauptstrase 1");
    EXPECT_EQ(at.Plaats.str(), "Wien");
    // The first correction entry of each kind gets the file's amount, year and lower-case period.
    // A kind the row leaves empty keeps an empty year.
    EXPECT_EQ(std::int32_t{at.CorrLeveringen[0].Bedrag}, -100);
    EXPECT_EQ(at.CorrLeveringen[0].Jaar.str(), "2020");
    EXPECT_EQ(at.CorrLeveringen[0].Periode.str(), "k2");
    EXPECT_EQ(std::int32_t{at.CorrDiensten[0].Bedrag}, -25);
    EXPECT_EQ(at.CorrDiensten[0].Jaar.str(), "2020");
    EXPECT_EQ(at.CorrDiensten[0].Periode.str(), "k4");
    EXPECT_TRUE(at.CorrAbc[0].Jaar.empty());
    const IcpRegel& be = Lijst().Regel(2);
    EXPECT_EQ(std::int32_t{be.CorrAbc[0].Bedrag}, -12);
    EXPECT_EQ(be.CorrAbc[0].Jaar.str(), "2021");
    EXPECT_EQ(be.CorrAbc[0].Periode.str(), "m1");
}

TEST_F(ImportTest, UnknownAndMissingColumns) {
    imp.LaadBytes(Fixture("alle_kolommen_utf8bom.csv"));
    ASSERT_TRUE(imp.LeesKolommen());
    // An unknown column is a warning, not a failure: LeesKolommen still succeeds and every row
    // keeps all 17 cells.
    EXPECT_EQ(imp.Meldingen(),
              (std::vector<std::string>{
                  "Kolom omschrijving wordt niet ge\xEFmporteerd\r\n\r\nTip: Zie de help bij "
                  "Onderwerp \"Importeren externe ICP-gegevens\"\r\nonder het kopje \"Eisen aan "
                  "inleesbestand\"\r\n"}));
    for (const auto& r : imp.Rijen()) EXPECT_EQ(r.cellen.size(), 17u);

    // Without the column of the number the file reads, but validation stops.
    TCsvImport zonder;
    zonder.LaadBytes(Fixture("zonder_iclnummer.csv"));
    ASSERT_TRUE(zonder.LeesKolommen());
    // A missing required column is only reported while reading. ValideerRegels then refuses and
    // replaces that message with its own, and importing writes nothing.
    EXPECT_EQ(zonder.Meldingen(), (std::vector<std::string>{"Kolom iclnummer is niet gevonden"}));
    EXPECT_FALSE(zonder.ValideerRegels());
    EXPECT_EQ(zonder.Meldingen(),
              (std::vector<std::string>{"Kan kolom \"iclnummer\" niet vinden"}));
    EXPECT_FALSE(zonder.ImporteerRegels(*a, ImportModus::Toevoegen, kJa));
    EXPECT_EQ(Lijst().Count(), 0u);

    // An empty file offers nothing to read, and has neither columns nor rows.
    TCsvImport leeg;
    leeg.LaadBytes(Fixture("leeg.csv"));
    // An empty file cannot leave page 0, yet reading succeeds with one message per required column
    // and a count of 0. Validation then fails because there are no data rows.
    EXPECT_FALSE(VolgendeMogelijk(0, leeg));
    ASSERT_TRUE(leeg.LeesKolommen());
    EXPECT_EQ(leeg.Meldingen(), (std::vector<std::string>{"Kolom landcode is niet gevonden",
                                                          "Kolom iclnummer is niet gevonden"}));
    EXPECT_EQ(leeg.AantalTekst(), "0 records gelezen");
    EXPECT_FALSE(leeg.ValideerRegels());
    EXPECT_EQ(leeg.Meldingen(), (std::vector<std::string>{"Geen data records gevonden"}));
    EXPECT_FALSE(leeg.ImporteerRegels(*a, ImportModus::Overschrijven, kJa));

    // Rows shorter or longer than the header.
    TCsvImport ongelijk;
    // Rows hold only the known columns, landcode and iclnummer. A short row gets an empty cell for
    // the missing one, and 'extra' and fields past the header are dropped.
    ongelijk.LaadBytes("landcode;extra;iclnummer\nDE\nDE;x;123456789;y;z\n");
    ASSERT_TRUE(ongelijk.LeesKolommen());
    EXPECT_EQ(ongelijk.Rijen()[0].cellen, (std::vector<std::string>{"DE", ""}));
    EXPECT_EQ(ongelijk.Rijen()[1].cellen, (std::vector<std::string>{"DE", "123456789"}));

    // A header that repeats known names without end is refused.
    std::string kop;
    // 101 copies of a known name pass the limit of 100 known columns, so reading fails with the
    // count in the message.
    for (int i = 0; i < 101; ++i) kop += "landcode;";
    TCsvImport breed;
    breed.LaadBytes(kop + "\nDE\n");
    EXPECT_FALSE(breed.LeesKolommen());
    EXPECT_EQ(breed.Meldingen(),
              (std::vector<std::string>{"Het bestand heeft 101 kolommen met een bekende naam; er "
                                        "kunnen er niet meer dan 100 worden ingelezen."}));

    // Typed text without a delimiter chosen.
    TCsvImport getypt;
    // Lines set as raw text have no delimiter detected, so reading fails until ZetScheidingsteken
    // supplies one.
    getypt.ZetRuweRegels({"landcode;iclnummer", "DE;123456789"});
    EXPECT_FALSE(getypt.LeesKolommen());
    EXPECT_EQ(getypt.Meldingen(), (std::vector<std::string>{"Een karakter delimiter is nodig"}));
    getypt.ZetScheidingsteken(';');
    EXPECT_TRUE(getypt.LeesKolommen());
}

TEST_F(ImportTest, EveryRuleOfValidation) {
    // fouten.csv holds eight faulty rows and a good ninth. The messages open with a count and four
    // lines of advice, then give one line per fault, with the data row numbered from 1 and, for a
    // cell, its column.
    imp.LaadBytes(Fixture("fouten.csv"));
    ASSERT_TRUE(imp.LeesKolommen());
    EXPECT_FALSE(imp.ValideerRegels());
    EXPECT_EQ(imp.AantalFouten(), 8u);
    EXPECT_EQ(imp.Meldingen(),
              (std::vector<std::string>{
                  "Er zijn FOUTEN gevonden (8).",
                  "Verwijder de foutieve records (knop Verwijderen) of",
                  "pas de records aan (bijv. in het eerste scherm.) of",
                  "controleer het importbestand",
                  "",
                  "Regel 1 Landcode: DEU. Land code lengte moet 2 zijn.",
                  "Regel 2 ICP nummer: 1234567890123 nummer moet min. 2 en max. 12 tekens zijn.",
                  "Regel 3 ICP nummer: 1 nummer moet min. 2 en max. 12 tekens zijn.",
                  "Regel 4 , kolom 3: Cijfer: 1,5E+3: E-notatie kan niet worden verwerkt.",
                  "Regel 5 , kolom 3: Cijfer (1234567890) is te groot.",
                  "Regel 6 , kolom 7: Jaar (123) is ongeldig.",
                  "Regel 7 , kolom 8: Tijdvak (j) is ongeldig .",
                  "Regel 8 , kolom 13: Cijfer (12-34) is geen geheel getal.",
              }));
    // Faulty rows are marked and checked; the good row is cleaned.
    for (std::size_t i = 0; i < 8; ++i) {
        // Every faulty row is also checked, so one press of Verwijderen removes them all.
        EXPECT_TRUE(imp.Rijen()[i].fout) << i;
        EXPECT_TRUE(imp.Rijen()[i].aangevinkt) << i;
    }
    EXPECT_FALSE(imp.Rijen()[8].fout);
    EXPECT_EQ(imp.Rijen()[8].cellen,
              (std::vector<std::string>{"DE", "123456789", "100", "2021", "1", "-5", "0"}));
    EXPECT_EQ(imp.Rijen()[3].cellen[2], "1,5E+3"); // keeps the text it had
    // Any faulty row blocks the whole import, so the period stays empty.
    EXPECT_FALSE(imp.ImporteerRegels(*a, ImportModus::Toevoegen, kJa));
    EXPECT_EQ(Lijst().Count(), 0u);

    // Removing the checked rows leaves the good one, which imports.
    EXPECT_EQ(imp.VerwijderVraag(), "Verwijderen 8 geselecteerde records?");
    // Removal returns the count and leaves nothing checked, so the removal question turns into a
    // notice.
    EXPECT_EQ(imp.VerwijderAangevinkt(), 8u);
    EXPECT_FALSE(imp.VerwijderenMogelijk());
    EXPECT_EQ(imp.VerwijderVraag(), "Geen geselecteerd record gevonden");
    ASSERT_TRUE(imp.ValideerRegels());
    ASSERT_TRUE(imp.ImporteerRegels(*a, ImportModus::Toevoegen, kJa));
    const IcpRegel& r = Lijst().Regel(1);
    EXPECT_EQ(std::int32_t{r.CorrLeveringen[0].Bedrag}, -5);
    EXPECT_EQ(r.CorrLeveringen[0].Jaar.str(), "2021");
    EXPECT_EQ(r.CorrLeveringen[0].Periode.str(), "k1");
}

TEST_F(ImportTest, OversizedInputIsRefusedWithOneShortMessage) {
    // The suffix every refusal message ends with.
    const std::string niet = " Het bestand kan niet worden ingelezen.";
    std::string kop; // the header of 60 MB that once took 23 GB, at a smaller scale
    for (int i = 0; i < 200000; ++i) kop += "a;";
    std::string rij = "DE;123456789";
    for (int i = 0; i < 1000; ++i) rij += ";x";
    struct Geval {
        std::string bytes;
        std::string melding;
    };
    const Geval gevallen[] = {
        {kop + "\r\nDE;123456789\r\n",
         "Regel 1 van het bestand heeft meer dan 1000 kolommen." + niet},
        {Fixture("veel_kolommen.csv"),
         "Regel 1 van het bestand heeft meer dan 1000 kolommen." + niet},
        {"landcode;iclnummer\r\n\r\n" + rij + "\r\n",
         "Regel 3 van het bestand heeft meer dan 1000 kolommen." + niet},
        {"landcode;iclnummer\r\n" + std::string(1000000, 'D') + ";123456789\r\n",
         "Regel 2 van het bestand: de cel in kolom landcode is langer dan 255 tekens." + niet},
        {Fixture("lange_cel.csv"),
         "Regel 3 van het bestand: de cel in kolom bedrijf is langer dan 255 tekens." + niet},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.melding);
        TCsvImport t;
        t.LaadBytes(g.bytes);
        // Reading stops at the first line over a limit, gives one message and keeps no rows.
        EXPECT_FALSE(t.LeesKolommen());
        EXPECT_EQ(t.Meldingen(), std::vector<std::string>{g.melding});
        EXPECT_TRUE(t.Rijen().empty());
    }

    // Up to the limits a file reads: a cell of 255 characters, a line of 1000 fields, and an
    // unknown caption of any length, shown cut short.
    std::string breed = "DE;123456789;" + std::string(255, 'B');
    // The three fields before these 997 make exactly 1000.
    for (int i = 0; i < 997; ++i) breed += ";x";
    imp.LaadBytes("landcode;iclnummer;bedrijf;" + std::string(300, 'o') + "\r\n" + breed);
    ASSERT_TRUE(imp.LeesKolommen()) << imp.WaarschuwingenTekst();
    // An unknown caption of 300 characters is shown as its first 255 characters followed by '...'.
    EXPECT_EQ(imp.Meldingen(),
              std::vector<std::string>{"Kolom " + std::string(255, 'o') +
                                       "... wordt niet ge\xEFmporteerd\r\n\r\nTip: Zie de help bij "
                                       "Onderwerp \"Importeren externe ICP-gegevens\"\r\nonder het "
                                       "kopje \"Eisen aan inleesbestand\"\r\n"});
    ASSERT_TRUE(imp.ImporteerRegels(*a, ImportModus::Toevoegen, kJa));
    // The name field keeps 30 of the cell's 255 characters.
    EXPECT_EQ(Lijst().Regel(1).Naam.str(), std::string(30, 'B'));
}

TEST_F(ImportTest, AStepKeepsAThousandMessagesAndCountsTheRest) {
    imp.LaadBytes(Fixture("veel_meldingen.csv"));
    ASSERT_TRUE(imp.LeesKolommen());
    EXPECT_FALSE(imp.ValideerRegels());
    EXPECT_EQ(imp.AantalFouten(), 2200u);
    // There are five header lines, kMaxMeldingen fault lines and one line counting the rest: 2200
    // faults minus the 1000 shown leaves 1200.
    ASSERT_EQ(imp.Meldingen().size(), 5 + kMaxMeldingen + 1);
    EXPECT_EQ(imp.Meldingen()[0], "Er zijn FOUTEN gevonden (2200).");
    EXPECT_EQ(imp.Meldingen()[5], "Regel 1 Landcode: X. Land code lengte moet 2 zijn.");
    EXPECT_EQ(imp.Meldingen().back(), "... en 1200 meldingen meer");
    EXPECT_TRUE(std::all_of(imp.Rijen().begin(), imp.Rijen().end(),
                            [](const CsvRij& r) { return r.fout && r.aangevinkt; }));

    // The information of an import: corrections that find no free entry.
    VulPeriode(*a, 1);
    // Every delivery correction entry of the one line is given a period, so none is free for the
    // rows that follow.
    for (IcpCorrectie& c : Lijst().Regel(1).CorrLeveringen) {
        c.Jaar = "2020";
        c.Periode = "k1";
    }
    std::string t = "landcode;iclnummer;jaar_correctie_leveringen;tijdvak_correctie_leveringen;"
                    "bedrag_correctie_leveringen\r\n";
    // Each of the 1002 rows merges into that line but finds no free entry. 1000 messages are kept
    // and the last one says 2 more, yet the import itself still succeeds.
    for (int i = 0; i < 1002; ++i) t += "DE;100000000;2021;k2;1\r\n";
    TCsvImport vol;
    vol.LaadBytes(t);
    ASSERT_TRUE(vol.LeesKolommen());
    ASSERT_TRUE(vol.ImporteerRegels(*a, ImportModus::Samenvoegen, kJa));
    ASSERT_EQ(vol.Meldingen().size(), kMaxMeldingen + 1);
    EXPECT_EQ(vol.Meldingen()[0],
              "Icl correctie record vol\r\nCorrectie over 2021, k2 twv 1\r\nis NIET opgenomen !");
    EXPECT_EQ(vol.Meldingen().back(), "... en 2 meldingen meer");
}

TEST_F(ImportTest, ControlCharactersInsideACellAreRefused) {
    // A NUL inside a name was imported, and then cut the stored text and made the declaration's
    // own export unreadable; other control characters have no place in a line either. At the
    // ends of a cell they are trimmed, as blanks are.
    imp.LaadBytes(Fixture("stuurtekens.csv"));
    ASSERT_TRUE(imp.LeesKolommen());
    EXPECT_FALSE(imp.ValideerRegels());
    // From the sixth message on come the faults, not sorted by row. A control byte is reported by
    // its code, and a NUL by name.
    EXPECT_EQ(std::vector<std::string>(imp.Meldingen().begin() + 5, imp.Meldingen().end()),
              (std::vector<std::string>{
                  "Regel 2 , kolom 1: Cel bevat een stuurteken (0x01).",
                  "Regel 1 , kolom 2: Cel bevat een NUL-teken.",
                  "Regel 3 , kolom 11: Cel bevat een stuurteken (0x09).",
              }));
    EXPECT_EQ(imp.Rijen()[0].cellen[2], std::string("Foo\0Bar", 7)); // keeps the text it had
    EXPECT_FALSE(imp.ImporteerRegels(*a, ImportModus::Toevoegen, kJa));
    EXPECT_EQ(Lijst().Count(), 0u);

    // Removing the three faulty rows leaves the good one, which then imports.
    EXPECT_EQ(imp.VerwijderAangevinkt(), 3u);
    ASSERT_TRUE(imp.ImporteerRegels(*a, ImportModus::Toevoegen, kJa));
    const IcpRegel& r = Lijst().Regel(1);
    EXPECT_EQ(r.Naam.str(), "Goed BV");
    EXPECT_EQ(r.Straat.str(), "Kade 3");
    EXPECT_EQ(std::int32_t{r.Leveringen}, 1);
}

TEST_F(ImportTest, APeriodIsCheckedAgainstTheYearOfItsOwnCorrection) {
    // The period column comes first, its year column later.
    imp.LaadBytes("tijdvak_correctie_leveringen;landcode;iclnummer;jaar_correctie_leveringen;"
                  "bedrag_correctie_leveringen\r\n"
                  "j;DE;123456789;2020;-5\r\n"
                  "j;DE;123456789;2021;-5\r\n"
                  "m13;DE;123456789;;-5\r\n");
    // 'j' passes with 2020 but not with 2021, and 'm13' fails without a year. The message names
    // column 8 although the period is the file's first column, so that number does not follow the
    // file's order.
    ASSERT_TRUE(imp.LeesKolommen());
    EXPECT_FALSE(imp.ValideerRegels());
    EXPECT_EQ(std::vector<std::string>(imp.Meldingen().begin() + 5, imp.Meldingen().end()),
              (std::vector<std::string>{"Regel 2 , kolom 8: Tijdvak (j) is ongeldig .",
                                        "Regel 3 , kolom 8: Tijdvak (m13) is ongeldig ."}));
}

TEST_F(ImportTest, AppendOverwriteAndMerge) {
    struct Geval {
        ImportModus modus;
        std::size_t regels;
    };
    // samenvoegen.csv has four rows, two for the German customer, one Belgian and one French,
    // against two existing lines. Appending gives 2 + 4 = 6, overwriting keeps the file's 4, and
    // merging gives 3 by adding one line for the French customer.
    for (const Geval g : {Geval{ImportModus::Toevoegen, 6}, Geval{ImportModus::Overschrijven, 4},
                          Geval{ImportModus::Samenvoegen, 3}}) {
        SCOPED_TRACE(ModusTekst(g.modus));
        a = test::Bedrijf();
        IcpRegel& de = test::Regel(*a, a->HuidigeIcpPeriode(), "DE", "123456789", 1000);
        test::Correctie(de.CorrLeveringen[0], -10, "2021", "k1");
        test::Regel(*a, a->HuidigeIcpPeriode(), "BE", "0468561072", 200).Naam = "Oud";
        Bereken(*a);
        imp = TCsvImport();
        std::string vraag;
        imp.LaadBytes(Fixture("samenvoegen.csv"));
        ASSERT_TRUE(imp.LeesKolommen());
        ASSERT_TRUE(imp.ImporteerRegels(*a, g.modus, [&](const std::string& v) {
            vraag = v;
            return true;
        })) << imp.WaarschuwingenTekst();
        EXPECT_EQ(vraag, std::string("Import data (4 records) via \"") + ModusTekst(g.modus) +
                             "\". Doorgaan?");
        ASSERT_EQ(Lijst().Count(), g.regels);
        if (g.modus != ImportModus::Samenvoegen) continue;

        // Both rows of the known customer went into its line, and so did the Belgian row, whose
        // number the file gives without its leading 0.
        const IcpRegel& d = Lijst().Regel(1);
        // 1000 plus the file's deliveries gives 1150. The existing -10 correction over 2021 k1
        // grows to -35 in the same entry, and the second entry stays free.
        EXPECT_EQ(std::int32_t{d.Leveringen}, 1150);
        EXPECT_EQ(std::int32_t{d.Diensten}, 10);
        EXPECT_EQ(d.Naam.str(), "Nieuwe naam");
        EXPECT_EQ(std::int32_t{d.CorrLeveringen[0].Bedrag}, -35);
        EXPECT_TRUE(d.CorrLeveringen[1].Jaar.empty());
        const IcpRegel& b = Lijst().Regel(2);
        EXPECT_EQ(std::int32_t{b.Leveringen}, 500);
        // The Belgian line keeps its name 'Oud' while its amount becomes 500.
        EXPECT_EQ(b.Naam.str(), "Oud");
        const IcpRegel& f = Lijst().Regel(3);
        EXPECT_EQ(f.Landcode.str(), "FR");
        EXPECT_EQ(f.Naam.str(), "Nouveau");
        EXPECT_EQ(std::int32_t{f.Leveringen}, 70);
    }
}

TEST_F(ImportTest, MergedCorrectionsFillTheFirstFreeEntry) {
    IcpRegel& de = test::Regel(*a, a->HuidigeIcpPeriode(), "DE", "123456789", 1000);
    test::Correctie(de.CorrLeveringen[0], -1, "2021", "k1");
    test::Correctie(de.CorrLeveringen[1], -2, "2021", "k1"); // the same period entered twice
    test::Correctie(de.CorrLeveringen[2], -3, "2020", "k4");
    test::Correctie(de.CorrDiensten[0], -1, "2020", "k1");
    test::Correctie(de.CorrDiensten[1], -1, "2020", "k2");
    test::Correctie(de.CorrDiensten[2], -1, "2020", "k3");
    test::Correctie(de.CorrDiensten[3], -1, "2020", "k4");
    // Row 1 adds -10 to the first 2021 k1 entry. Row 2 puts 2020 k3 into the fourth delivery
    // entry, the first free one, and finds every service entry taken.
    ASSERT_TRUE(
        Importeer("landcode;iclnummer;jaar_correctie_leveringen;tijdvak_correctie_leveringen;"
                  "bedrag_correctie_leveringen;jaar_correctie_diensten;"
                  "tijdvak_correctie_diensten;bedrag_correctie_diensten\r\n"
                  "DE;123456789;2021;k1;-10;;;\r\n"
                  "DE;123456789;2020;k3;-20;2019;k4;-30\r\n",
                  ImportModus::Samenvoegen));
    const IcpRegel& r = Lijst().Regel(1);
    EXPECT_EQ(std::int32_t{r.CorrLeveringen[0].Bedrag}, -11); // added once, to the first of the two
    EXPECT_EQ(std::int32_t{r.CorrLeveringen[1].Bedrag}, -2);
    EXPECT_EQ(std::int32_t{r.CorrLeveringen[3].Bedrag}, -20);
    EXPECT_EQ(r.CorrLeveringen[3].Periode.str(), "k3");
    EXPECT_EQ(r.CorrDiensten[3].Jaar.str(), "2020");
    // Only the correction that found no entry is reported; the import still succeeds.
    EXPECT_EQ(imp.Meldingen(),
              (std::vector<std::string>{"Dienstencorrectie record vol\r\nCorrectie over 2019, k4 "
                                        "twv -30\r\nis NIET opgenomen !"}));
}

TEST_F(ImportTest, NeverAboveTheMaximumNumberOfLines) {
    // Each case fills the period with inGebruik lines for customers from 0, then imports rijen
    // rows for customers from eersteRij.
    const std::string max = std::to_string(kMaxIcpRegels);
    struct Geval {
        ImportModus modus;
        std::size_t inGebruik, rijen, eersteRij;
        std::size_t ingelezen; // the first rows that fit; 0: refused
        std::size_t totaal;    // lines in use afterwards
    };
    // Appending 100 rows to kMaxIcpRegels - 50 lines reads the first 50, and a full period refuses
    // 5 more outright. Overwriting drops the 10 old lines and reads kMaxIcpRegels of the
    // kMaxIcpRegels + 1 rows.
    const Geval gevallen[] = {
        {ImportModus::Toevoegen, kMaxIcpRegels - 50, 50, kMaxIcpRegels, 50, kMaxIcpRegels},
        {ImportModus::Toevoegen, kMaxIcpRegels - 50, 100, kMaxIcpRegels, 50, kMaxIcpRegels},
        {ImportModus::Toevoegen, kMaxIcpRegels, 5, kMaxIcpRegels, 0, kMaxIcpRegels},
        {ImportModus::Overschrijven, 10, kMaxIcpRegels + 1, 0, kMaxIcpRegels, kMaxIcpRegels},
        // Merging: existing customers add no lines, new ones do; rows of existing customers after
        // the last new line that fits are left out with it.
        {ImportModus::Samenvoegen, kMaxIcpRegels - 1, 10, kMaxIcpRegels - 10, 10, kMaxIcpRegels},
        {ImportModus::Samenvoegen, kMaxIcpRegels - 1, 10, kMaxIcpRegels - 9, 9, kMaxIcpRegels},
    };
    // In the last merge case the rows run from kMaxIcpRegels - 9 to kMaxIcpRegels. Eight match
    // existing customers, kMaxIcpRegels - 1 is the one new line that fits, and the last row would
    // be a second new line, so 9 of the 10 are read.
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(ModusTekst(g.modus)) + " " + std::to_string(g.rijen));
        a = test::Bedrijf();
        VulPeriode(*a, g.inGebruik);
        imp = TCsvImport();
        std::vector<std::string> vragen;
        imp.LaadBytes(Rijen(g.rijen, g.eersteRij));
        ASSERT_TRUE(imp.LeesKolommen());
        const bool gelukt = imp.ImporteerRegels(*a, g.modus, [&](const std::string& v) {
            vragen.push_back(v);
            return true;
        });
        EXPECT_EQ(gelukt, g.ingelezen > 0);
        EXPECT_EQ(Lijst().AantalInGebruik(), g.totaal);
        const std::string import = "Import data (" + std::to_string(g.ingelezen) +
                                   " records) via \"" + ModusTekst(g.modus) + "\". Doorgaan?";
        // When all rows fit there is one question. When some fit there is first a question about
        // the cut, then the import question with the reduced count. When none fit there is no
        // question, one message, and nothing is written.
        if (g.ingelezen == g.rijen) {
            EXPECT_EQ(vragen, std::vector<std::string>{import});
        } else if (g.ingelezen > 0) {
            EXPECT_EQ(vragen,
                      (std::vector<std::string>{
                          "Omdat het maximum aantal regels per periode " + max +
                              " is, kunnen slechts " + std::to_string(g.ingelezen) + " van de " +
                              std::to_string(g.rijen) + " regels worden ingelezen. Doorgaan?",
                          import}));
        } else {
            EXPECT_TRUE(vragen.empty());
            EXPECT_EQ(imp.Meldingen(), (std::vector<std::string>{
                                           "Omdat het maximum aantal regels per periode " + max +
                                           " is, kunnen deze " + std::to_string(g.rijen) +
                                           " regels niet worden ingelezen: de periode zou dan " +
                                           std::to_string(g.inGebruik + g.rijen) +
                                           " regels hebben. Er is niets ge\xEFmporteerd."}));
        }
    }
    // Not confirmed: nothing changes.
    a = test::Bedrijf();
    VulPeriode(*a, kMaxIcpRegels - 1);
    imp = TCsvImport();
    imp.LaadBytes(Rijen(5, kMaxIcpRegels));
    ASSERT_TRUE(imp.LeesKolommen());
    // The callback answers no, so the import returns false and the period keeps its kMaxIcpRegels
    // - 1 lines.
    EXPECT_FALSE(
        imp.ImporteerRegels(*a, ImportModus::Toevoegen, [](const std::string&) { return false; }));
    EXPECT_EQ(Lijst().Count(), kMaxIcpRegels - 1);
}

// Every way an import can stop must leave the period byte for byte as it was.
TEST_F(ImportTest, RefusedCancelledOrNotConfirmedChangesNothing) {
    VulPeriode(*a, 3);
    // 2000000000 + 999999999 is past the int32 maximum of 2147483647, so merging the third row
    // cannot fit.
    Lijst().Regel(1).Leveringen = 2000000000;
    // A copy of the lines, compared byte for byte after each refused attempt.
    const TICPData voor = Lijst();
    auto ongewijzigd = [&] {
        ASSERT_EQ(Lijst().Count(), voor.Count());
        for (std::size_t i = 1; i <= voor.Count(); ++i)
            EXPECT_EQ(std::memcmp(&Lijst().Regel(i), &voor.Regel(i), sizeof(IcpRegel)), 0) << i;
    };

    // A sum that would not fit, after rows that did.
    imp.LaadBytes("landcode;iclnummer;bedrag_levering\r\nDE;100000002;1\r\nFR;12345678901;7\r\n"
                  "DE;100000000;999999999\r\n");
    ASSERT_TRUE(imp.LeesKolommen());
    // The first two rows would fit, yet the refusal of the third leaves the period exactly as
    // before. The message numbers the data row.
    EXPECT_FALSE(imp.ImporteerRegels(*a, ImportModus::Samenvoegen, kJa));
    EXPECT_EQ(imp.Meldingen(),
              (std::vector<std::string>{"Regel 3: het bedrag past niet bij de bedragen van de "
                                        "bestaande regel. Er is niets ge\xEFmporteerd."}));
    ongewijzigd();

    // The question answered with no.
    EXPECT_FALSE(imp.ImporteerRegels(*a, ImportModus::Overschrijven,
                                     [](const std::string&) { return false; }));
    // Answering no to the question leaves Geimporteerd false.
    EXPECT_FALSE(imp.Geimporteerd());
    ongewijzigd();

    // Cancelled halfway through the rows.
    imp = TCsvImport();
    imp.LaadBytes(Rijen(1000, 500));
    std::atomic<bool> afbreken{false};
    std::size_t laatste = 0;
    // Progress reports rows done against the total. Once validation has run and 512 rows are done,
    // the callback sets the cancel flag, which the import reads through the pointer passed beside
    // it.
    CsvVoortgang voortgang{[&](std::size_t gedaan, std::size_t totaal) {
                               laatste = gedaan;
                               EXPECT_LE(gedaan, totaal);
                               if (imp.Gevalideerd() && gedaan >= 512) afbreken = true;
                           },
                           &afbreken};
    ASSERT_TRUE(imp.LeesKolommen(voortgang));
    // Reading is never cancelled, because Gevalideerd is still false then; progress reached at
    // least 768 of the 1000 rows.
    EXPECT_GE(laatste, 768u);
    // The import is cancelled at 512 rows with one message and no change to the declaration.
    EXPECT_FALSE(imp.ImporteerRegels(*a, ImportModus::Toevoegen, kJa, voortgang));
    EXPECT_EQ(imp.Meldingen(),
              (std::vector<std::string>{"Importeren afgebroken; de aangifte is niet gewijzigd."}));
    ongewijzigd();

    // A cancelled reading keeps the table it had.
    TCsvImport lezen;
    lezen.LaadBytes(Rijen(10));
    ASSERT_TRUE(lezen.LeesKolommen());
    lezen.ZetScheidingsteken(';');
    lezen.ZetRuweRegels({"landcode;iclnummer", "DE;1"});
    // The flag is still set, so this read stops at once. All 10 rows of the earlier read stay, but
    // Gelezen turns false.
    EXPECT_FALSE(lezen.LeesKolommen(CsvVoortgang{{}, &afbreken}));
    EXPECT_EQ(lezen.Meldingen(), (std::vector<std::string>{"Inlezen afgebroken"}));
    EXPECT_EQ(lezen.Rijen().size(), 10u);
    EXPECT_FALSE(lezen.Gelezen());
}

TEST(ImportWizard, ButtonsAndTexts) {
    // The wizard's page 0 has no Previous button, and page 2 finishes.
    EXPECT_FALSE(VorigeMogelijk(0));
    EXPECT_TRUE(VorigeMogelijk(1));
    EXPECT_STREQ(VolgendeTekst(1), "Volgende");
    EXPECT_STREQ(VolgendeTekst(2), "Voltooien");
    // Row numbers are shown from 1, so index 0 reads 'Regel: 1'.
    EXPECT_EQ(TCsvImport::RegelTekst(0), "Regel: 1");
    TCsvImport imp;
    imp.LaadBytes(Rijen(3));
    ASSERT_TRUE(imp.LeesKolommen());
    EXPECT_EQ(imp.AantalTekst(), "3 records gelezen");

    auto a = test::Bedrijf();
    // The ISO time stored for the ICP file is shown as day-month-year.
    a->ZetTekst(13, T_AanmaakIcp, "2021-10-12T10:00:00");
    BerekenAlles(*a);
    EXPECT_EQ(ImportPeriodeOmschrijving(*a),
              a->Tekst(a->HuidigeIcpPeriode(), T_IcpOmschrijving).str());
    EXPECT_FALSE(ImportPeriodeOmschrijving(*a).empty());
    EXPECT_EQ(ImportVerzendTekst(*a), "Verzendbestand reeds aangemaakt op 12-10-2021");
    EXPECT_EQ(ImportReedsIngevoerd(*a), 0);
}
