// vaxito-cli submit and status, in-process, with the communication module's folders in a
// temporary folder.

#include "cli/Cli.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace vaxito::cli;
namespace fs = std::filesystem;

namespace {

struct SubmitCliTest : ::testing::Test {
    fs::path map = fs::temp_directory_path() /
                   ("vaxito-submit-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path zoz = map / "zoz";

    SubmitCliTest() {
        fs::create_directories(zoz / "DLL");
        ::setenv("XDG_DATA_HOME", (map / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (map / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (map / "etc").c_str(), 1);
        ::setenv("VAXITO_PROGRAMMA_INI", (map / "vaxito.ini").c_str(), 1);
        ::unsetenv("VAXITO_WINDOWS_DIR");
        Schrijf(map / "data" / "Vynmoor" / "Instellingen" / "VynmoorLokaal.ini",
                "[Bapi]\r\nBapi_DIR=" + zoz.string() + "\r\n");
        Schrijf(zoz / "DLL" / "ZOZ.INI", "[ZOZ]\r\nZozMode=db\r\nVersie=13.1\r\n");
        Schrijf(zoz / "DLL" / "ZozDb.exe", "");
        fs::permissions(zoz / "DLL" / "ZozDb.exe", fs::perms::owner_all);
    }
    ~SubmitCliTest() override { fs::remove_all(map); }

    static void Schrijf(const fs::path& p, const std::string& inhoud) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << inhoud;
    }
    struct Uitvoer {
        int code;
        std::string out, err;
    };
    Uitvoer Voer(std::vector<std::string> args) {
        args.insert(args.begin(), {"--today", "05112021"});
        std::istringstream in;
        std::ostringstream out, err;
        Omgeving env{in, out, err};
        const int code = vaxito::cli::Voer(args, env);
        return {code, out.str(), err.str()};
    }
    std::string Klant() {
        const std::string pad = (map / "klant").string();
        const auto r =
            Voer({"import", std::string(VAXITO_PROJECT) + "/examples/maandaangever.json", pad});
        EXPECT_EQ(r.code, 0) << r.err;
        return pad;
    }
};

TEST_F(SubmitCliTest, SubmitsWithAPdfReportAndListsTheWaitingSubmission) {
    const std::string klant = Klant();
    const auto r =
        Voer({"submit", klant, "--soort", "aangifte", "--route", "d", "--verslag", "pdf"});
    ASSERT_EQ(r.code, 0) << r.err;
    const fs::path xbrl = zoz / "Verzenden" / "EDIfact" / "123456782B01-0921-01.xbrl";
    const fs::path pdf = zoz / "Verzendverslagen" / "123456782B01-0921-01.pdf";
    EXPECT_EQ(r.out, "Berichtkenmerk: 123456782B01-0921-01\n" + xbrl.string() + "\n" +
                         pdf.string() + "\n");
    EXPECT_TRUE(fs::exists(xbrl));
    EXPECT_TRUE(fs::exists(pdf));

    const auto s = Voer({"status", "--json"});
    ASSERT_EQ(s.code, 0) << s.err;
    const auto j = nlohmann::json::parse(s.out);
    ASSERT_EQ(j["wachtend"].size(), 1u);
    EXPECT_EQ(j["wachtend"][0]["berichtkenmerk"], "123456782B01-0921-01");
    EXPECT_EQ(j["wachtend"][0]["soort"], "OB 2021");
    EXPECT_EQ(j["wachtend"][0]["run"], 1);
    EXPECT_EQ(j["in_verwerking"].size(), 0u);

    // The stamp is in the file: the next run is 2.
    const auto r2 = Voer({"submit", klant, "--soort", "aangifte", "--verslag", "geen"});
    ASSERT_EQ(r2.code, 0) << r2.err;
    EXPECT_EQ(r2.out, "Berichtkenmerk: 123456782B01-0921-02\n" +
                          (zoz / "Verzenden" / "EDIfact" / "123456782B01-0921-02.xbrl").string() +
                          "\n");
    EXPECT_FALSE(fs::exists(xbrl)); // the waiting run 1 made way
}

TEST_F(SubmitCliTest, ABlockingWarningWritesNothing) {
    const std::string klant = Klant();
    // Before the period has ended, the return is too early to send.
    std::vector<std::string> args = {"submit", klant, "--soort", "aangifte", "--route", "d"};
    std::istringstream in;
    std::ostringstream out, err;
    Omgeving env{in, out, err};
    args.insert(args.begin(), {"--today", "15092021"});
    EXPECT_EQ(vaxito::cli::Voer(args, env), kMislukt);
    EXPECT_NE(err.str().find("te vroeg ingezonden"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(zoz / "Verzenden" / "EDIfact"));
    EXPECT_EQ(out.str(), "");

    EXPECT_EQ(Voer({"submit", klant, "--soort", "aangifte", "--route", "x"}).code, kGebruik);
}

} // namespace
