/*
 * Drives vaxito-cli in-process through VoerCli with today fixed at 15102021, each test on
 * declaration files in a fresh temporary folder of its own. Most tests first import one of the
 * example clients' JSON documents into a declaration, then run export, show, set, warnings, xbrl,
 * print or help on it and check the exit code (kGelukt, kMislukt or kGebruik), standard output and
 * standard error. Pad puts every file in the fixture's folder, and Lees reads a file whole as
 * bytes, so a declaration can be compared before and after a command that must leave it as it was.
 * One test runs the built executable through the shell instead, and one compares the output byte
 * for byte with golden files from the test data.
 */
#include "cli/Cli.h"
#include "cli/CliVoer.h"
#include "support/Omgeving.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace vaxito::cli;
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

using vaxito::test::Uitvoer;

// Each test gets a new temporary folder named after the test, so files left by one test never
// reach another.
struct CliTest : ::testing::Test {
    vaxito::test::TijdelijkeOmgeving omgeving{vaxito::test::TijdelijkeOmgeving::TestNaam(), false};
    fs::path map = omgeving.root;

    // With the date fixed, deadlines and days left (17 in the monthly example) do not depend on
    // the clock; invoer becomes standard input, which import reads when its source is "-".
    Uitvoer Voer(std::vector<std::string> args, const std::string& invoer = "") {
        return vaxito::test::VoerCli("15102021", std::move(args), invoer);
    }
    // Names are given without extension; the CLI adds it, so Pad("m") leads to the files m.O21a
    // and, after a second save, m.O21a~.
    std::string Pad(const std::string& naam) const { return (map / naam).string(); }
    // The example documents are found through VAXITO_PROJECT, so the tests do not depend on the
    // folder they run in.
    static std::string Voorbeeld(const std::string& naam) {
        return std::string(VAXITO_PROJECT) + "/examples/" + naam + ".json";
    }
    // Read in binary so that a byte comparison sees every byte; a file that cannot be opened reads
    // as an empty string.
    static std::string Lees(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

} // namespace

// The second example is imported over the files a and b of the first, so this also shows that
// import replaces an existing declaration.
TEST_F(CliTest, ImportThenExportGivesTheSameDocument) {
    for (const char* voorbeeld : {"maandaangever", "kwartaalaangever"}) {
        ASSERT_EQ(Voer({"import", Voorbeeld(voorbeeld), Pad("a")}).code, kGelukt);
        const Uitvoer eerste = Voer({"export", Pad("a")});
        ASSERT_EQ(eerste.code, kGelukt) << eerste.err;
        // The first export is fed back through standard input; the outputs are compared as parsed
        // JSON, so key order and spacing do not count, only content.
        ASSERT_EQ(Voer({"import", "-", Pad("b")}, eerste.out).code, kGelukt);
        const Uitvoer tweede = Voer({"export", Pad("b")});
        EXPECT_EQ(json::parse(tweede.out), json::parse(eerste.out)) << voorbeeld;
        // Every key of the document is there.
        const json d = json::parse(eerste.out);
        // Keys are checked on the first export, so a section left out of both exports would still
        // be caught here.
        for (const char* sleutel :
             {"btwPeriodeKeuze", "icpPeriodeKeuze", "algemeen", "vlaggen", "perioden", "icp",
              "supplementOverzicht", "suppleties", "notities"})
            EXPECT_TRUE(d.contains(sleutel)) << sleutel;
    }
}

TEST_F(CliTest, ShowJsonOfTheMonthlyExample) {
    ASSERT_EQ(Voer({"import", Voorbeeld("maandaangever"), Pad("m")}).code, kGelukt);
    const Uitvoer u = Voer({"show", Pad("m"), "--json"});
    ASSERT_EQ(u.code, kGelukt) << u.err;
    const json d = json::parse(u.out);
    // berekend holds the values show computes; the stored slots sit beside it under perioden, icp
    // and so on.
    const json& b = d["berekend"];
    EXPECT_EQ(b["huidigeBtwPeriode"], 9);
    EXPECT_EQ(b["betalingskenmerk"], "1123 4567 8110 1090");
    EXPECT_EQ(b["aangifteVerzendbaar"], true);
    EXPECT_EQ(b["opgaafVerzendbaar"], true);
    // The days left and the status text agree: 17 in both, measured from the fixed date.
    EXPECT_EQ(b["btwDagenOver"], 17);
    EXPECT_EQ(b["btwStatus"], "september: de aangifte moet binnen 17 dagen zijn ingezonden");
    EXPECT_EQ(b["icpRegelsTekst"], "Aantal regels 4 (max  10000)");
    // ICP amounts are keyed by period as a string, "9", then by slot, and come out as
    // floating-point numbers.
    EXPECT_EQ(b["icpBedragen"]["9"]["E1017"], 45050.0);
    EXPECT_EQ(b["icpBedragen"]["9"]["E1016"], 750.0);
    // 1a 184500 + small correction 1500 = 186000; 5a = 38745 + 1080 + 6678 = 46503, + 315
    // correction
    EXPECT_EQ(d["perioden"]["9"]["bedragen"]["6072"], 46503);
    EXPECT_EQ(d["perioden"]["9"]["bedragen"]["6025"], 315);
    EXPECT_EQ(d["perioden"]["9"]["bedragen"]["6028"], 16888);
    // The boxes as submitted, each with its small correction, and only the columns it has.
    EXPECT_EQ(b["rubrieken"]["1a"], (json{{"omzet", 186000}, {"btw", 38745 + 315}}));
    EXPECT_EQ(b["rubrieken"]["3b"], (json{{"omzet", 46250}}));
    EXPECT_EQ(b["rubrieken"]["5b"], (json{{"btw", 29930}}));
    // Only boxes that have a value are listed; the monthly example gives 16 of them.
    EXPECT_EQ(b["rubrieken"].size(), 16u);
    const Uitvoer tekst = Voer({"show", Pad("m")});
    // The text layout is fixed: the label, 13 padding spaces, then right-aligned columns with a
    // dot as thousands separator.
    EXPECT_NE(tekst.out.find("  1a  Leveringen/diensten hoog belast (21%)" + std::string(13, ' ') +
                             "     186.000      39.060\n"),
              std::string::npos)
        << tekst.out;
    EXPECT_EQ(d["icp"]["9"][2]["Status"], "V");
    ASSERT_TRUE(d["waarschuwingen"].is_array());
    // Warnings come in a fixed order; entry 3 points at the page of the supplementary return by
    // its backslash path.
    EXPECT_EQ(d["waarschuwingen"][0]["tekst"], "Info m.b.t. huidige BTW-aangifte");
    EXPECT_EQ(d["waarschuwingen"][3]["pagina"], "\\BTW aangifte\\Suppletie");
}

TEST_F(CliTest, QuarterlyExampleWithASupplementaryReturn) {
    ASSERT_EQ(Voer({"import", Voorbeeld("kwartaalaangever"), Pad("k")}).code, kGelukt);
    const json d = json::parse(Voer({"show", Pad("k"), "--json"}).out);
    EXPECT_EQ(d["berekend"]["suppletieVerzendbaar"], true);
    EXPECT_EQ(d["suppleties"]["1"]["PdfSup_5a"], 7920);
    // 5g of the supplementary return is 5a less the two other amounts: 7920 - 5480 - 2140 = 300.
    EXPECT_EQ(d["suppleties"]["1"]["PdfSup_5g"], 7920 - 5480 - 2140);
    EXPECT_EQ(d["algemeen"]["144"], "INT");
    const Uitvoer w = Voer({"warnings", Pad("k"), "--soort", "4", "--json"});
    EXPECT_EQ(json::parse(w.out)["verzendbaar"], true);
    // With -o the instance goes to a file; its message reference joins the fiscal number, the kind
    // and the period.
    const Uitvoer x = Voer({"xbrl", Pad("k"), "--soort", "suppletie", "-o", Pad("s.xbrl")});
    ASSERT_EQ(x.code, kGelukt) << x.err;
    EXPECT_NE(
        Lees(Pad("s.xbrl"))
            .find("<bd-i:MessageReferenceSupplierVAT contextRef=\"SupOB\">811111106B01S2421-01<"),
        std::string::npos);
    // A Becon number of five digits passes the writer but not the taxonomy: nothing is written.
    ASSERT_EQ(Voer({"set", Pad("k"), "#103=12345"}).code, kGelukt);
    // The instance is checked against the taxonomy before it is kept, so a value the writer
    // accepts can still fail here, and then no file is left behind.
    const Uitvoer fout = Voer({"xbrl", Pad("k"), "--soort", "suppletie", "-o", Pad("f.xbrl")});
    EXPECT_EQ(fout.code, kMislukt);
    EXPECT_EQ(fout.err, "Het XBRL-bestand voldoet niet aan de taxonomie:\n"
                        "regel 21, bd-i:TaxConsultantNumber: value '12345' does not match regular "
                        "expression facet '[0-9]{6}'\n");
    EXPECT_FALSE(fs::exists(Pad("f.xbrl")));
}

// A fiscal number kept without its leading zero is written with all nine digits: in every context
// identifier and in the division number of a fiscal unit's ICP statement.
TEST_F(CliTest, XbrlPadsAFiscalNumberOfEightDigits) {
    ASSERT_EQ(Voer({"import", Voorbeeld("maandaangever"), Pad("m")}).code, kGelukt);
    // The first value has eight digits; the test expects it written with a leading zero as
    // 012345672.
    ASSERT_EQ(Voer({"set", Pad("m"), "#145=12345672", "#156=811111106"}).code, kGelukt);
    for (const std::string soort : {"aangifte", "icp"}) {
        SCOPED_TRACE(soort);
        const Uitvoer u = Voer({"xbrl", Pad("m"), "--soort", soort});
        ASSERT_EQ(u.code, kGelukt) << u.err;
        EXPECT_NE(u.out.find("omzetbelastingnummer\">012345672B01</xbrli:identifier>"),
                  std::string::npos);
        // The unpadded form must appear nowhere, not even in one context of many.
        EXPECT_EQ(u.out.find(">12345672B01<"), std::string::npos);
    }
    EXPECT_NE(Voer({"xbrl", Pad("m"), "--soort", "icp"})
                  .out.find("<bd-i:VATIdentificationNumberNLFiscalEntityDivision "
                            "contextRef=\"PDecl\">012345672B01<"),
              std::string::npos);
}

// A box plus its small correction beyond the 32-bit range is refused with a message, not shown
// wrapped round.
TEST_F(CliTest, ShowRefusesABoxPlusCorrectionThatOverflows) {
    ASSERT_EQ(Voer({"import", Voorbeeld("maandaangever"), Pad("m")}).code, kGelukt);
    // The total turnover overflows too: set says so, and saves all the same.
    ASSERT_EQ(Voer({"set", Pad("m"), "#6057@9=2147483647", "#6014@9=1"}).code, kMislukt);
    const Uitvoer u = Voer({"show", Pad("m")});
    EXPECT_EQ(u.code, kMislukt);
    // Nothing at all goes to standard output, not a partial listing up to the box that overflows.
    EXPECT_TRUE(u.out.empty());
    EXPECT_NE(u.err.find(
                  "Een rubriek met de suppletie van gering belang erbij is te groot om te tonen\n"),
              std::string::npos);
}

// The instance never replaces the declaration it is made from, nor its backup, however the path
// is spelled.
TEST_F(CliTest, XbrlRefusesToWriteOverTheDeclarationOrItsBackup) {
    ASSERT_EQ(Voer({"import", Voorbeeld("maandaangever"), Pad("m")}).code, kGelukt);
    // The second save of m is what leaves the backup m.O21a~ beside it.
    ASSERT_EQ(Voer({"set", Pad("m"), "#6049@9=100"}).code, kGelukt); // leaves a backup
    ASSERT_TRUE(fs::exists(Pad("m.O21a~")));
    const std::string aangifte = Lees(Pad("m.O21a")), backup = Lees(Pad("m.O21a~"));
    fs::create_directories(map / "sub");
    // Plain and roundabout spellings of both files; each is refused, and the message repeats the
    // path as it was given.
    for (const std::string& uit : {Pad("m.O21a"), Pad("m.O21a~"), Pad("sub/../m.O21a"),
                                   (map / "sub" / ".." / "m.O21a~").string()}) {
        SCOPED_TRACE(uit);
        const Uitvoer u = Voer({"xbrl", Pad("m"), "--soort", "aangifte", "-o", uit});
        EXPECT_EQ(u.code, kMislukt);
        EXPECT_EQ(u.err,
                  "Het XBRL-bestand mag de aangifte, haar reservekopie of haar Lockbestand niet "
                  "overschrijven: " +
                      uit + "\n");
    }
    EXPECT_EQ(Lees(Pad("m.O21a")), aangifte);
    EXPECT_EQ(Lees(Pad("m.O21a~")), backup);
    // Another name in the same folder is accepted, so the refusal depends on which file the path
    // reaches, not on -o itself.
    EXPECT_EQ(Voer({"xbrl", Pad("m"), "--soort", "aangifte", "-o", Pad("m.xbrl")}).code, kGelukt);
}

TEST_F(CliTest, SetChangesSlotsAndRecalculates) {
    ASSERT_EQ(Voer({"new", Pad("n")}).code, kGelukt);
    // A second new on the same name fails instead of replacing the declaration.
    EXPECT_EQ(Voer({"new", Pad("n")}).code, kMislukt); // never overwrites
    // One set takes several assignments of different forms: a slot, a slot at a period after @, a
    // flag and the period choice; Café shows that an accented letter fits, unlike the Japanese
    // text refused at import.
    ASSERT_EQ(Voer({"set", Pad("n"), "#121=Café", "#6049@13=1000", "#6069@13=210", "F30=n",
                    "btwperiode=41", "#1013@2=x"})
                  .code,
              kGelukt);
    // export takes the name with its extension as well as without.
    const json d = json::parse(Voer({"export", Pad("n.O21a")}).out);
    EXPECT_EQ(d["algemeen"]["121"], "Café");
    EXPECT_EQ(d["perioden"]["13"]["bedragen"]["6072"], 210);
    EXPECT_EQ(d["vlaggen"]["F30"], "n");
    // A text slot of period 1 is filled by the recalculation after set, not by the assignments.
    EXPECT_EQ(d["perioden"]["1"]["teksten"]["1006"], "31 maart 2021"); // the deadline abroad
}

// A recalculation that fails is told once on standard error and fails set and import; what was
// given is saved all the same, so nothing is lost.
TEST_F(CliTest, ACalculationErrorFailsSetAndImport) {
    const std::string fout = "Fout in CalcOmzetbelasting:\nInteger overflow\n";
    // Counts non-overlapping occurrences, so a message told twice gives 2 and fails the check.
    auto keer = [&](const std::string& tekst) {
        std::size_t n = 0;
        for (std::size_t i = 0; (i = tekst.find(fout, i)) != std::string::npos; i += fout.size())
            ++n;
        return n;
    };
    ASSERT_EQ(Voer({"new", Pad("n")}).code, kGelukt);
    // 2147483647 plus 10 overflows in the calculation, not in the slots themselves, which each fit
    // in 32 bits.
    const Uitvoer set = Voer({"set", Pad("n"), "#6069@13=2147483647", "#6065@13=10"});
    EXPECT_EQ(set.code, kMislukt);
    EXPECT_EQ(keer(set.err), 1u) << set.err;
    const Uitvoer uit = Voer({"export", Pad("n")});
    ASSERT_EQ(uit.code, kGelukt) << uit.err;
    // The value given is in the saved file although set failed.
    EXPECT_EQ(json::parse(uit.out)["perioden"]["13"]["bedragen"]["6069"], 2147483647);

    // The export from before still holds the value that overflows, so importing it fails the same
    // calculation, yet i.O21a is written.
    const Uitvoer import = Voer({"import", "-", Pad("i")}, uit.out);
    EXPECT_EQ(import.code, kMislukt);
    EXPECT_EQ(keer(import.err), 1u) << import.err;
    EXPECT_TRUE(fs::exists(Pad("i.O21a")));
}

// Whether a return may be sent is decided once, by its check list: a reduction above 10.000 is a
// warning of level 9, and show, JSON and warnings all say it may not be sent (show said it might,
// from the calculation's conditions alone).
TEST_F(CliTest, SendabilityIsDecidedOnce) {
    ASSERT_EQ(Voer({"import", Voorbeeld("maandaangever"), Pad("m")}).code, kGelukt);
    // The level-9 warning this sets off decides sendability for all three views checked below.
    ASSERT_EQ(Voer({"set", Pad("m"), "#6064@9=20000"}).code, kGelukt);
    const json w = json::parse(Voer({"warnings", Pad("m"), "--soort", "2", "--json"}).out);
    EXPECT_EQ(w["verzendbaar"], false);
    EXPECT_EQ(
        json::parse(Voer({"show", Pad("m"), "--json"}).out)["berekend"]["aangifteVerzendbaar"],
        false);
    // The text view gives both verdicts on one line, and the statement stays sendable.
    EXPECT_NE(Voer({"show", Pad("m")}).out.find("Verzendbaar: aangifte nee, opgaaf ja\n"),
              std::string::npos);
}

// Every case must fail with its message and leave d.O21a byte for byte as it was, whether the bad
// input came through import or set.
TEST_F(CliTest, BadInputNeverChangesTheFile) {
    ASSERT_EQ(Voer({"import", Voorbeeld("maandaangever"), Pad("d")}).code, kGelukt);
    const std::string voor = Lees(Pad("d.O21a"));
    struct {
        std::vector<std::string> args;
        std::string invoer;
        int code;
        const char* melding;
    } gevallen[] = {
        {{"import", "-", Pad("d")}, "{\"algemeen\": ", kMislukt, "Geen geldige JSON"},
        {{"import", "-", Pad("d")},
         "{\"algemeen\": {\"176\": \"x\"}}",
         kMislukt,
         "algemeen.176: onbekende sleutel"},
        {{"import", "-", Pad("d")}, "{\"onbekend\": 1}", kMislukt, "onbekend: onbekende sleutel"},
        {{"import", "-", Pad("d")},
         "{\"algemeen\": {\"121\": \"" + std::string(41, 'x') + "\"}}",
         kMislukt,
         "algemeen.121: tekst langer dan 40 tekens"},
        {{"import", "-", Pad("d")},
         "{\"perioden\": {\"1\": {\"bedragen\": {\"6001\": 2147483648}}}}",
         kMislukt,
         "perioden.1.bedragen.6001: past niet in 32 bits"},
        {{"import", "-", Pad("d")},
         "{\"perioden\": {\"1\": {\"bedragen\": {\"6001\": \"12\"}}}}",
         kMislukt,
         "perioden.1.bedragen.6001: geen geheel getal"},
        {{"import", "-", Pad("d")},
         "{\"algemeen\": {\"121\": \"日本\"}}",
         kMislukt,
         "algemeen.121: bevat tekens die niet in een aangifte passen"},
        // Period tags that name no period, texts cut by a NUL, keys given twice.
        {{"import", "-", Pad("d")},
         "{\"btwPeriodeKeuze\": 13}",
         kMislukt,
         "Fout in -: btwPeriodeKeuze: geen bestaande periode: 13\n"},
        {{"import", "-", Pad("d")},
         "{\"btwPeriodeKeuze\": -7}",
         kMislukt,
         "Fout in -: btwPeriodeKeuze: geen bestaande periode: -7\n"},
        {{"import", "-", Pad("d")},
         "{\"icpPeriodeKeuze\": 0}",
         kMislukt,
         "Fout in -: icpPeriodeKeuze: geen bestaande periode: 0\n"},
        {{"import", "-", Pad("d")},
         "{\"icpPeriodeKeuze\": 12345}",
         kMislukt,
         "Fout in -: icpPeriodeKeuze: geen bestaande periode: 12345\n"},
        {{"import", "-", Pad("d")},
         "{\"algemeen\": {\"121\": \"Jansen\\u0000Zonen\"}}",
         kMislukt,
         "Fout in -: algemeen.121: bevat een NUL-teken (\\u0000)\n"},
        {{"import", "-", Pad("d")},
         "{\"icp\": {\"1\": [{\"Naam\": \"Jansen\\u0000Zonen\"}]}}",
         kMislukt,
         "Fout in -: icp.1[0].Naam: bevat een NUL-teken (\\u0000)\n"},
        {{"import", "-", Pad("d")},
         "{\"btwPeriodeKeuze\": 1, \"btwPeriodeKeuze\": 2}",
         kMislukt,
         "Fout in -: btwPeriodeKeuze: sleutel komt meer dan eens voor\n"},
        {{"import", "-", Pad("d")},
         "{\"algemeen\": {\"121\": \"a\", \"122\": \"b\", \"121\": \"c\"}}",
         kMislukt,
         "Fout in -: algemeen.121: sleutel komt meer dan eens voor\n"},
        {{"import", "-", Pad("d")},
         "{\"icp\": {\"1\": [{\"Naam\": \"a\"}, [], {\"Naam\": \"b\", \"Naam\": \"c\"}]}}",
         kMislukt,
         "Fout in -: icp.1[2].Naam: sleutel komt meer dan eens voor\n"},
        {{"set", Pad("d"), "#6049@30=1"}, "", kMislukt, "geen periode"},
        {{"set", Pad("d"), "#121=" + std::string(41, 'y')},
         "",
         kMislukt,
         "tekst langer dan 40 tekens"},
        {{"set", Pad("d"), "btwperiode=45"}, "", kMislukt, "geen bestaande periode"},
        {{"set", Pad("d"), "zomaar"}, "", kGebruik, "Toewijzing zonder '='"},
        {{"show", Pad("bestaat-niet")}, "", kMislukt, "Bestand niet gevonden"},
        {{"xbrl", Pad("d"), "--soort", "x"}, "", kGebruik, "Gebruik: vaxito-cli xbrl"},
        {{"onzin"}, "", kGebruik, "Onbekend commando: onzin"},
    };
    // The file is read back after each case, so one case that wrote the file would show at once
    // rather than at the end.
    for (const auto& g : gevallen) {
        const Uitvoer u = Voer(g.args, g.invoer);
        EXPECT_EQ(u.code, g.code) << g.args[0] << " " << g.invoer;
        EXPECT_NE(u.err.find(g.melding), std::string::npos) << u.err;
        EXPECT_EQ(Lees(Pad("d.O21a")), voor) << g.args[0] << " " << g.invoer;
    }
    // A damaged file: reported, and left as it is.
    std::string kapot = voor.substr(0, voor.size() / 2);
    std::ofstream(Pad("kapot.O21a"), std::ios::binary) << kapot;
    const Uitvoer u = Voer({"show", Pad("kapot")});
    EXPECT_EQ(u.code, kMislukt);
    EXPECT_NE(u.err.find("is beschadigd of geen aangiftebestand"), std::string::npos) << u.err;
    // set on a damaged file fails as well and leaves the half file as it is, without writing a
    // repaired or new one.
    EXPECT_EQ(Voer({"set", Pad("kapot"), "#121=x"}).code, kMislukt);
    EXPECT_EQ(Lees(Pad("kapot.O21a")), kapot);
}

TEST_F(CliTest, HelpForEveryCommand) {
    EXPECT_EQ(Voer({"--help"}).code, kGelukt);
    // Commandos() lists every command the CLI knows, so a newly added command gets this help check
    // without a change here.
    for (const auto& c : Commandos()) {
        const Uitvoer u = Voer({c.naam, "--help"});
        EXPECT_EQ(u.code, kGelukt);
        EXPECT_EQ(u.out.rfind("Gebruik: vaxito-cli ", 0), 0u) << c.naam;
    }
    // No arguments at all is a usage error, not help.
    EXPECT_EQ(Voer({}).code, kGebruik);
    for (const char* versie : {"--version", "-V"}) {
        const Uitvoer u = Voer({versie});
        EXPECT_EQ(u.code, kGelukt) << versie;
        // The version line uses VAXITO_VERSIE, the same definition the build passes to the
        // program.
        EXPECT_EQ(u.out, std::string("vaxito-cli ") + VAXITO_VERSIE + "\n") << versie;
    }
}

// The built program itself, on files in a temporary folder.
TEST_F(CliTest, EndToEndThroughTheExecutable) {
    const std::string cli = VAXITO_CLI;
    const std::string bestand = Pad("e2e");
    // std::system returns a wait status, so WEXITSTATUS is needed below to get the exit code.
    auto sh = [](const std::string& opdracht) { return std::system(opdracht.c_str()); };
    ASSERT_EQ(sh(cli + " --today 15102021 import " + Voorbeeld("maandaangever") + " " + bestand),
              0);
    ASSERT_EQ(sh(cli + " --today 15102021 xbrl " + bestand + " --soort icp -o " + Pad("icp.xbrl")),
              0);
    EXPECT_NE(
        Lees(Pad("icp.xbrl"))
            .find("<bd-i:MessageReferenceSupplierICP contextRef=\"PDecl\">123456782B01C0921-01<"),
        std::string::npos);
    // A --today of four digits is a usage error; standard error is thrown away so the shell output
    // stays quiet.
    EXPECT_EQ(WEXITSTATUS(sh(cli + " --today 1510 show " + bestand + " 2>/dev/null")), kGebruik);
    // Without --today, show of a missing file gives kMislukt.
    EXPECT_EQ(WEXITSTATUS(sh(cli + " show " + Pad("geen") + " 2>/dev/null")), kMislukt);
}

// The files and instances made from the example clients are kept byte for byte: a change to the
// model, the file writer or the XBRL writer that alters one byte of them shows here.
TEST_F(CliTest, ExampleFilesAndInstancesAreByteForByteAsBefore) {
    // VAXITO_TESTDATA points at the test data; the golden files must be replaced on purpose
    // whenever the output is meant to change.
    const fs::path golden = fs::path(VAXITO_TESTDATA) / "golden";
    for (const std::string voorbeeld : {"maandaangever", "kwartaalaangever"}) {
        SCOPED_TRACE(voorbeeld);
        ASSERT_EQ(Voer({"import", Voorbeeld(voorbeeld), Pad(voorbeeld)}).code, kGelukt);
        EXPECT_EQ(Lees(Pad(voorbeeld) + ".O21a"), Lees(golden / (voorbeeld + ".O21a")));
        for (const std::string soort : {"aangifte", "icp", "suppletie"}) {
            SCOPED_TRACE(soort);
            const Uitvoer u = Voer({"xbrl", Pad(voorbeeld), "--soort", soort});
            const fs::path verwacht = golden / (voorbeeld + "-" + soort + ".xbrl");
            // A missing golden file marks the combination that must fail; the only one is the
            // monthly client's supplementary return.
            if (!fs::exists(verwacht)) {
                // The monthly client has no supplementary return: its empty period is refused
                // by the schema check and nothing is written.
                EXPECT_EQ(u.code, kMislukt);
                EXPECT_NE(u.err.find("voldoet niet aan de taxonomie"), std::string::npos);
                // Failure leaves standard output empty, so no half-written instance reaches a
                // caller.
                EXPECT_TRUE(u.out.empty());
                continue;
            }
            ASSERT_EQ(u.code, kGelukt) << u.err;
            EXPECT_EQ(u.out, Lees(verwacht));
        }
    }
}
namespace {

TEST_F(CliTest, PrintAsTextRtfAndPdf) {
    ASSERT_EQ(Voer({"import", Voorbeeld("maandaangever"), Pad("m")}).code, kGelukt);
    const auto tekst = Voer({"print", Pad("m"), "--rapport", "aangifte", "--formaat", "txt"});
    ASSERT_EQ(tekst.code, kGelukt) << tekst.err;
    EXPECT_NE(tekst.out.find("Gegevens omzet en omzetbelasting"), std::string::npos);
    // Without --akkoord the declaration of agreement is left out of the print.
    EXPECT_EQ(tekst.out.find("Akkoordverklaring"), std::string::npos);
    const auto engels = Voer({"print", Pad("m"), "--rapport", "icp", "--rapport", "aangifte",
                              "--engels", "--akkoord", "--formaat", "txt"});
    ASSERT_EQ(engels.code, kGelukt) << engels.err;
    // icp is asked for before aangifte, yet the VAT return comes first, so the program's order
    // decides, not the order of the options.
    EXPECT_LT(engels.out.find("VAT return"), engels.out.find("ICP statement"));
    EXPECT_NE(engels.out.find("Declaration of agreement"), std::string::npos);

    ASSERT_EQ(Voer({"print", Pad("m"), "--rapport", "suppletie", "--suppletie", "2", "--formaat",
                    "rtf", "-o", Pad("s.rtf")})
                  .code,
              kGelukt);
    EXPECT_EQ(Lees(Pad("s.rtf")).rfind("{\\rtf1\\ansi", 0), 0u);
    // Printed files are readable and writable by their owner only, whatever the process umask
    // would give.
    EXPECT_EQ(fs::status(Pad("s.rtf")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    const auto pdf = Voer(
        {"print", Pad("m"), "--rapport", "icp-totalen", "--formaat", "pdf", "-o", Pad("t.pdf")});
    ASSERT_EQ(pdf.code, kGelukt) << pdf.err;
    // The PDF is checked by its header alone; its content is not compared.
    EXPECT_EQ(Lees(Pad("t.pdf")).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(fs::status(Pad("t.pdf")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CliTest, PrintUsageAndMissingFile) {
    // Nothing is imported here, so m does not exist: the usage errors below are found before the
    // file is looked up.
    const auto onbekend = Voer({"print", Pad("m"), "--rapport", "onzin", "--formaat", "txt"});
    EXPECT_EQ(onbekend.code, kGebruik);
    EXPECT_EQ(onbekend.err.rfind("Onbekend rapport: onzin\n", 0), 0u);
    // A missing --formaat is a usage error, as is a missing --rapport on the next line.
    EXPECT_EQ(Voer({"print", Pad("m"), "--rapport", "aangifte"}).code, kGebruik);
    EXPECT_EQ(Voer({"print", Pad("m"), "--formaat", "pdf"}).code, kGebruik);
    const auto weg = Voer({"print", Pad("weg"), "--rapport", "aangifte", "--formaat", "txt"});
    EXPECT_EQ(weg.code, kMislukt);
    // With valid options the missing file is reported as a failure, not as wrong usage.
    EXPECT_NE(weg.err.find("Bestand niet gevonden"), std::string::npos);
}

} // namespace
