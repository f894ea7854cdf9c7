/*
 * Runs the icp-import subcommand in the test's own process on a new declaration made by "new" in
 * the fixture's constructor, importing CSV files from the test data folder. Bytes reads the saved
 * file raw, so a test can show that a failed import left it byte for byte the same. Regels exports
 * the file and returns the ICP lines under key "13", or an empty array when there are none. The
 * tests cover the question that --ja answers, the modes toevoegen, overschrijven and samenvoegen,
 * error and warning reports, and usage errors.
 */
#include "cli/Cli.h"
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

struct IcpImportCli : ::testing::Test {
    vaxito::test::TijdelijkeOmgeving omgeving{vaxito::test::TijdelijkeOmgeving::TestNaam(), false};
    fs::path map = omgeving.root;
    // Every test starts from a fresh file, and Bytes reads "klant.O21a" from the same folder.
    IcpImportCli() { EXPECT_EQ(Voer({"new", Klant()}).code, kGelukt); }

    struct Uitvoer {
        int code;
        std::string out, err;
    };
    Uitvoer Voer(std::vector<std::string> args) {
        // A fixed date keeps the current period the same in every run: the first quarter of 2021,
        // as the report below shows.
        args.insert(args.begin(), {"--today", "15102021"});
        std::istringstream in;
        std::ostringstream out, err;
        Omgeving env{in, out, err};
        const int code = vaxito::cli::Voer(args, env);
        return {code, out.str(), err.str()};
    }
    std::string Klant() const { return (map / "klant").string(); }
    static std::string Csv(const std::string& naam) {
        return std::string(VAXITO_TESTDATA) + "/csv/" + naam;
    }
    std::string Bytes() const {
        std::ifstream in(map / "klant.O21a", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    json Regels() {
        const Uitvoer u = Voer({"export", Klant()});
        EXPECT_EQ(u.code, kGelukt) << u.err;
        const json d = json::parse(u.out);
        // A file with no ICP lines has no "13" key in its export, so Regels returns an empty array
        // rather than null.
        return d["icp"].contains("13") ? d["icp"]["13"] : json::array();
    }
};

} // namespace

TEST_F(IcpImportCli, TheQuestionNeedsAnAnswer) {
    const std::string voor = Bytes();
    const Uitvoer nee = Voer({"icp-import", Klant(), Csv("basis.csv"), "--modus", "toevoegen"});
    // Without --ja the question stays unanswered and the import fails. Stderr quotes the question
    // and names the option that answers it.
    EXPECT_EQ(nee.code, kMislukt);
    EXPECT_EQ(nee.err, "Niet ge\xC3\xAFmporteerd: deze vraag is niet beantwoord:\n"
                       "  Import data (1 records) via \"Toevoegen aan reeds ingevoerde ICP\". "
                       "Doorgaan?\nGeef --ja om haar met ja te beantwoorden.\n");
    EXPECT_EQ(Bytes(), voor);

    const Uitvoer ja =
        Voer({"icp-import", Klant(), Csv("basis.csv"), "--modus", "toevoegen", "--ja"});
    ASSERT_EQ(ja.code, kGelukt) << ja.err;
    // The report gives the period, the count of lines already there, the detected encoding and
    // separator, the records read, the question with its answer, and the end.
    EXPECT_EQ(ja.out, "Huidige periode: 1e kwartaal 2021\n"
                      "Reeds ingevoerde regels: 0\n"
                      "Bestand: " +
                          Csv("basis.csv") +
                          " (Windows-1252, scheidingsteken puntkomma)\n"
                          "1 record gelezen\n"
                          "Import data (1 records) via \"Toevoegen aan reeds ingevoerde ICP\". "
                          "Doorgaan? ja\n"
                          "ICP importeren voltooid\n");
    const json regels = Regels();
    ASSERT_EQ(regels.size(), 1u);
    EXPECT_EQ(regels[0]["Landcode"], "DE");
    EXPECT_EQ(regels[0]["BtwNummer"], "123456789");
    // Leveringen comes out of the export as a number, not a string.
    EXPECT_EQ(regels[0]["Leveringen"], 1234);
    EXPECT_EQ(regels[0]["Status"], "V");
}

TEST_F(IcpImportCli, ReportsWhatWasReadAndRefused) {
    ASSERT_EQ(
        Voer({"icp-import", Klant(), Csv("basis.csv"), "--modus", "overschrijven", "--ja"}).code,
        kGelukt);
    // Snapshot after the one-line overwrite, to show that the failed import below leaves the file
    // as it was.
    const std::string voor = Bytes();
    const Uitvoer fout =
        Voer({"icp-import", Klant(), Csv("fouten.csv"), "--modus", "overschrijven", "--ja"});
    EXPECT_EQ(fout.code, kMislukt);
    EXPECT_NE(fout.out.find("Reeds ingevoerde regels: 1\n"), std::string::npos) << fout.out;
    EXPECT_NE(fout.out.find("9 records gelezen\n"), std::string::npos) << fout.out;
    // The header with the error count comes first; 29 is its length, newline included. Eight of
    // the nine records read were refused.
    EXPECT_EQ(fout.err.substr(0, 29), "Er zijn FOUTEN gevonden (8).\n");
    EXPECT_NE(fout.err.find("\nRegel 1 Landcode: DEU. Land code lengte moet 2 zijn.\n"),
              std::string::npos)
        << fout.err;
    // With any error nothing is written, not even the records that were correct.
    EXPECT_EQ(Bytes(), voor);

    const Uitvoer kolommen = Voer({"icp-import", Klant(), Csv("alle_kolommen_utf8bom.csv"),
                                   "--modus", "samenvoegen", "--ja"});
    ASSERT_EQ(kolommen.code, kGelukt) << kolommen.err;
    // The BOM gives the encoding and the separator is found to be a comma. A column with no target
    // only warns, and the import goes on.
    EXPECT_NE(kolommen.out.find("(UTF-8 met BOM, scheidingsteken komma)\n2 records gelezen\n"
                                "Waarschuwingen:\nKolom omschrijving wordt niet ge\xC3\xAF"
                                "mporteerd\n\nTip:"),
              std::string::npos)
        << kolommen.out;
    // Merging two records into the file that already held one line leaves three lines.
    EXPECT_EQ(Regels().size(), 3u);

    const Uitvoer zonder = Voer({"icp-import", Klant(), Csv("zonder_iclnummer.csv"), "--modus",
                                 "toevoegen", "--ja", "--scheidingsteken", "puntkomma"});
    EXPECT_EQ(zonder.code, kMislukt);
    EXPECT_NE(zonder.out.find("Kolom iclnummer is niet gevonden"), std::string::npos);
    EXPECT_EQ(zonder.err, "Kan kolom \"iclnummer\" niet vinden\n");
}

TEST_F(IcpImportCli, WrongUsage) {
    for (const std::vector<std::string>& args : {
             // Usage errors: no --modus, an unknown mode, no CSV path, and an unknown separator
             // name.
             std::vector<std::string>{"icp-import", Klant(), Csv("basis.csv")},
             std::vector<std::string>{"icp-import", Klant(), Csv("basis.csv"), "--modus", "erbij"},
             std::vector<std::string>{"icp-import", Klant(), "--modus", "toevoegen"},
             std::vector<std::string>{"icp-import", Klant(), Csv("basis.csv"), "--modus",
                                      "toevoegen", "--scheidingsteken", "pipe"},
         })
        EXPECT_EQ(Voer(args).code, kGebruik) << args.size();
    const Uitvoer geen =
        Voer({"icp-import", Klant(), Csv("bestaat-niet.csv"), "--modus", "toevoegen", "--ja"});
    EXPECT_EQ(geen.code, kMislukt);
    EXPECT_FALSE(geen.err.empty());
}
