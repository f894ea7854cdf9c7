// vaxito-cli list and convert, in-process on files in a temporary folder.

#include "cli/Cli.h"
#include "cli/CliVoer.h"
#include "support/Omgeving.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace vaxito::cli;
namespace fs = std::filesystem;
using json = nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using vaxito::test::TijdelijkeOmgeving;

namespace {

using vaxito::test::Uitvoer;

struct CliBeheer : ::testing::Test {
    vaxito::test::TijdelijkeOmgeving omgeving{vaxito::test::TijdelijkeOmgeving::TestNaam(), false};
    fs::path map = omgeving.root;
    fs::path vorig = map / "vorig", dit = map / "dit";
    CliBeheer() {
        fs::create_directories(vorig);
        fs::create_directories(dit);
    }

    Uitvoer Voer(std::vector<std::string> args) {
        return vaxito::test::VoerCli("15102021", std::move(args));
    }
    // Last year's file of an example client: the record layout of both years is the same.
    void VorigJaar(const std::string& voorbeeld, const std::string& naam) {
        ASSERT_EQ(Voer({"import", std::string(VAXITO_PROJECT) + "/examples/" + voorbeeld + ".json",
                        (map / naam).string()})
                      .code,
                  kGelukt);
        fs::rename(map / (naam + ".O21a"), vorig / (naam + ".O20a"));
    }
};

} // namespace

TEST_F(CliBeheer, ConvertAFolderThenListIt) {
    VorigJaar("maandaangever", "maand");
    VorigJaar("kwartaalaangever", "kwartaal");
    std::ofstream(vorig / "stuk.O20a", std::ios::binary) << "geen aangifte";

    Uitvoer u = Voer({"convert", vorig.string(), "--naar", dit.string()});
    EXPECT_EQ(u.code, kMislukt);
    EXPECT_EQ(u.out, "kwartaal geconverteerd\nmaand geconverteerd\n");
    EXPECT_THAT(u.err, StartsWith("stuk FOUT - ")); // a failure says why on standard error
    EXPECT_TRUE(fs::exists(dit / "maand.O21a"));
    EXPECT_FALSE(fs::exists(dit / "stuk.O21a"));

    // A second run replaces nothing unless asked.
    const auto tijd = fs::last_write_time(dit / "maand.O21a");
    u = Voer({"convert", (vorig / "maand.O20a").string(), "--naar", dit.string()});
    EXPECT_EQ(u.code, kGelukt) << u.err;
    EXPECT_EQ(u.out, "maand Nieuwe aangifte is al aanwezig, niet overschreven\n");
    EXPECT_EQ(fs::last_write_time(dit / "maand.O21a"), tijd);
    u = Voer({"convert", (vorig / "maand").string(), "--naar", dit.string(), "--overschrijven",
              "--zonder-icp"});
    EXPECT_EQ(u.code, kGelukt) << u.err;
    EXPECT_EQ(u.out, "maand geconverteerd\n");

    std::ofstream(dit / "maand.O21$") << "";
    u = Voer({"list", dit.string()});
    ASSERT_EQ(u.code, kGelukt) << u.err;
    EXPECT_THAT(u.out, HasSubstr("Bestand             Naam"));
    EXPECT_THAT(u.out, HasSubstr("In gebruik"));
    EXPECT_THAT(u.out, HasSubstr("2 bedrijven Vaxito2021\n"));

    u = Voer({"list", dit.string(), "--json"});
    ASSERT_EQ(u.code, kGelukt) << u.err;
    const json rijen = json::parse(u.out);
    ASSERT_EQ(rijen.size(), 2u);
    EXPECT_EQ(rijen[0]["bestand"], "kwartaal");
    EXPECT_EQ(rijen[1]["bestand"], "maand");
    EXPECT_EQ(rijen[1]["status"], "In gebruik");
    EXPECT_EQ(rijen[0]["leesfout"], false);
    EXPECT_FALSE(rijen[0]["naam"].get<std::string>().empty());

    u = Voer({"list", vorig.string(), "--vorig-jaar", "--json"});
    ASSERT_EQ(u.code, kGelukt);
    ASSERT_EQ(json::parse(u.out).size(), 3u);
    EXPECT_EQ(json::parse(u.out)[2]["naam"], "-- FOUT BIJ LEZEN --");
}

TEST_F(CliBeheer, WrongUsage) {
    EXPECT_EQ(Voer({"list"}).code, kGebruik);
    EXPECT_EQ(Voer({"list", (map / "nergens").string()}).code, kMislukt);
    EXPECT_EQ(Voer({"convert"}).code, kGebruik);
    // Without --naar the conversion needs this year's storage area from the settings.
    const Uitvoer u = Voer({"convert", vorig.string()});
    EXPECT_EQ(u.code, kGebruik);
    EXPECT_THAT(u.err, HasSubstr("Dir_DitJaar"));
}

// A name with a line feed or another control character stays one row of the text listing and
// one line of show, shown escaped; the JSON listing gives the names as they are.
TEST_F(CliBeheer, ControlCharactersInNamesAreShownEscaped) {
    const std::string voorbeeld = std::string(VAXITO_PROJECT) + "/examples/maandaangever.json";
    const fs::path bestand = dit / "a\nnep";
    ASSERT_EQ(Voer({"import", voorbeeld, bestand.string()}).code, kGelukt);
    ASSERT_EQ(Voer({"set", bestand.string(), "#121=Jan\tde\x1b[31mRood\\"}).code, kGelukt);

    Uitvoer u = Voer({"list", dit.string()});
    ASSERT_EQ(u.code, kGelukt) << u.err;
    EXPECT_EQ(std::count(u.out.begin(), u.out.end(), '\n'), 3) << u.out; // head, row, count
    EXPECT_THAT(u.out, HasSubstr("\na\\nnep              Jan\\tde\\x1B[31mRood\\\\ "));

    u = Voer({"show", bestand.string()});
    ASSERT_EQ(u.code, kGelukt) << u.err;
    EXPECT_EQ(u.out.rfind("Jan\\tde\\x1B[31mRood\\\\  (BTW-nummer ", 0), 0u) << u.out;

    u = Voer({"list", dit.string(), "--json"});
    ASSERT_EQ(u.code, kGelukt) << u.err;
    const json rijen = json::parse(u.out);
    ASSERT_EQ(rijen.size(), 1u);
    EXPECT_EQ(rijen[0]["bestand"], "a\nnep");
    EXPECT_EQ(rijen[0]["naam"], "Jan\tde\x1b[31mRood\\");
}

// Two of last year's files that would become one declaration are a conflict: neither is converted
// (not even with --overschrijven), both are named, and the declaration of that name stays.
TEST_F(CliBeheer, TwoFilesForOneDeclarationAreAConflict) {
    VorigJaar("maandaangever", "klant");
    VorigJaar("kwartaalaangever", "klant ");
    VorigJaar("maandaangever", "ander");
    ASSERT_EQ(Voer({"new", (dit / "klant").string()}).code, kGelukt);
    const std::string bestaand = TijdelijkeOmgeving::Lees(dit / "klant.O21a");

    const Uitvoer u = Voer({"convert", vorig.string(), "--naar", dit.string(), "--overschrijven"});
    EXPECT_EQ(u.code, kMislukt);
    EXPECT_EQ(u.out, "ander geconverteerd\n");
    const std::string conflict = " FOUT - \"" + (vorig / "klant.O20a").string() + "\" en \"" +
                                 (vorig / "klant .O20a").string() + "\" worden dezelfde aangifte " +
                                 (dit / "klant.O21a").string() + "; geen ervan is geconverteerd\n";
    EXPECT_EQ(u.err, "klant" + conflict + "klant " + conflict);
    EXPECT_TRUE(TijdelijkeOmgeving::Lees(dit / "klant.O21a") == bestaand);
}

// Last year's files are taken under the names they have; this year's file, an empty selection
// and every failure are told on standard error with exit status 1.
TEST_F(CliBeheer, ConvertNamesAndMessages) {
    VorigJaar("maandaangever", "k-hoofd");
    fs::rename(vorig / "k-hoofd.O20a", vorig / "k-hoofd.O20A");
    VorigJaar("kwartaalaangever", "oud");
    // A lock on the target left by a process of this machine that no longer runs.
    const pid_t weg = ::fork();
    if (weg == 0) ::_exit(0);
    ::waitpid(weg, nullptr, 0);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::ofstream(dit / "oud.O21$")
        << (dit / "oud").string() << "\r\nhost=" << host << "\r\npid=" << weg
        << "\r\ngebruiker=anna\r\nsinds=2021-10-01 09:00:00\r\n";

    Uitvoer u = Voer({"convert", vorig.string(), "--naar", dit.string()});
    EXPECT_EQ(u.code, kGelukt) << u.err;
    EXPECT_EQ(u.out, "k-hoofd geconverteerd\noud geconverteerd\n");
    EXPECT_TRUE(fs::exists(dit / "oud.O21a"));
    EXPECT_FALSE(fs::exists(dit / "oud.O21$"));

    const fs::path twee = map / "twee";
    u = Voer({"convert", (vorig / "k-hoofd.O20A").string(), "--naar", twee.string()});
    EXPECT_EQ(u.code, kGelukt) << u.err;
    EXPECT_EQ(u.out, "k-hoofd geconverteerd\n");
    EXPECT_TRUE(fs::exists(twee / "k-hoofd.O21a"));

    struct {
        std::vector<std::string> bronnen;
        std::string err;
    } gevallen[] = {
        {{(dit / "oud.O21a").string()},
         (dit / "oud.O21a").string() +
             " is een aangifte van dit jaar; alleen aangiften van vorig jaar (O20a) worden "
             "geconverteerd\n"},
        {{twee.string()}, "Er zijn geen converteerbare aangiften geselecteerd\n"},
        {{(vorig / "geen").string()},
         "geen FOUT - Kan niet openen: " + (vorig / "geen.O20a").string() + ": "},
    };
    for (const auto& g : gevallen) {
        auto args = g.bronnen;
        args.insert(args.begin(), "convert");
        args.insert(args.end(), {"--naar", (map / "drie").string()});
        u = Voer(args);
        EXPECT_EQ(u.code, kMislukt) << g.bronnen[0];
        EXPECT_EQ(u.out, "") << g.bronnen[0];
        EXPECT_THAT(u.err, StartsWith(g.err));
    }
}
