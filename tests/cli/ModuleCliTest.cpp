// vaxito-cli module: the contract that scripts rely on, in-process, against the fake Digipoort.
// The submissions are made by vaxito-cli submit, as an office's scheduled job would.

#include "cli/Cli.h"
#include "cli/CliVoer.h"
#include "module/ModuleInstallatie.h"
#include "module/NepDigipoort.h"
#include "module/TestPki.h"
#include "settings/TIniFile.h"
#include "submission/Zoz.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace vaxito::cli;
using namespace vaxito::module::test;
namespace fs = std::filesystem;

namespace {

using vaxito::test::Uitvoer;

// Each test gets its own folder under the temp directory, named by process id and test name.
// Environment variables point the data, config and program settings at that folder, so the CLI
// reads and writes only there.
struct ModuleCliTest : ::testing::Test {
    fs::path map = fs::temp_directory_path() /
                   ("vaxito-modulecli-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path zoz = map / "zoz";
    const TestPki& pki = TestPki::Geef();
    // The fake server is built on the shared test PKI, whose client certificate and CA the module
    // commands are given.
    NepDigipoort nep{pki};

    ModuleCliTest() {
        // Builds what the module lookup reads: a local settings file whose Bapi_DIR points at zoz,
        // ZOZ.INI with a version and short waits, and ZozSolo.
        fs::create_directories(zoz / "DLL");
        ::setenv("XDG_DATA_HOME", (map / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (map / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (map / "etc").c_str(), 1);
        ::setenv("VAXITO_PROGRAMMA_INI", (map / "vaxito.ini").c_str(), 1);
        ::setenv("VAXITO_CERTIFICAAT_WACHTWOORD", pki.wachtwoord.c_str(), 1);
        ::unsetenv("VAXITO_WINDOWS_DIR");
        // Like the other INI files here, it is written with CRLF line endings.
        Schrijf(map / "data" / "Vynmoor" / "Instellingen" / "VynmoorLokaal.ini",
                "[Bapi]\r\nBapi_DIR=" + zoz.string() + "\r\n");
        // The module's own settings: short waits for the test.
        Schrijf(zoz / "DLL" / "ZOZ.INI",
                "[ZOZ]\r\nVersie=13.1\r\n[Digipoort]\r\nLeesTijd=1\r\nPauze=0.01\r\n"
                "StatusPauze=0.01\r\nStatusRondes=2\r\n");
        // An empty file, then given owner read, write and execute permission.
        Schrijf(zoz / "DLL" / "ZozSolo", "");
        fs::permissions(zoz / "DLL" / "ZozSolo", fs::perms::owner_all);
    }
    // Clears the password variable and removes the folder; the other variables stay set until the
    // next fixture sets them again.
    ~ModuleCliTest() override {
        ::unsetenv("VAXITO_CERTIFICAAT_WACHTWOORD");
        fs::remove_all(map);
    }

    static void Schrijf(const fs::path& p, const std::string& inhoud) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << inhoud;
    }
    Uitvoer Voer(std::vector<std::string> args) {
        return vaxito::test::VoerCli("05112021", std::move(args));
    }
    // Module commands get the fake's URL, the client certificate and the server CA; the status
    // calls in the tests give none of these.
    Uitvoer Module(const std::string& opdracht) {
        return Voer({"--digipoort-url", nep.Basis(), "--certificaat", pki.clientP12.string(),
                     "--server-ca", pki.caPem.string(), "module", opdracht, "--json"});
    }
    std::string Klant() {
        const std::string pad = (map / "klant").string();
        const auto r =
            Voer({"import", std::string(VAXITO_PROJECT) + "/examples/kwartaalaangever.json", pad});
        EXPECT_EQ(r.code, 0) << r.err;
        return pad;
    }
};

TEST_F(ModuleCliTest, AReturnAnIcpStatementAndASupplementaryReturnGoToAcceptance) {
    const std::string klant = Klant();
    // One submission per kind (return, ICP statement and supplementary return 1), each by route d
    // and with no report.
    for (const std::vector<std::string>& soort :
         {std::vector<std::string>{"aangifte"}, {"icp"}, {"suppletie", "--suppletie", "1"}}) {
        std::vector<std::string> args = {"submit", klant, "--soort"};
        args.insert(args.end(), soort.begin(), soort.end());
        args.insert(args.end(), {"--route", "d", "--verslag", "geen"});
        const auto r = Voer(args);
        ASSERT_EQ(r.code, 0) << soort[0] << ": " << r.err;
    }
    // After submit the three deliveries wait; status only reads them, which the zero request count
    // of the fake confirms.
    const auto wachtend = Voer({"module", "status", "--json"});
    EXPECT_EQ(wachtend.code, 0) << wachtend.err;
    const auto w = nlohmann::json::parse(wachtend.out)["verzendingen"];
    ASSERT_EQ(w.size(), 3u);
    for (const auto& v : w) EXPECT_EQ(v["toestand"], "wachtend");
    EXPECT_EQ(nep.Verzoeken(), 0) << "status fetches nothing";

    // verzend sends every waiting delivery and then polls for its status; the short pauses and two
    // rounds in ZOZ.INI keep this quick.
    const auto verzonden = Module("verzend");
    EXPECT_EQ(verzonden.code, 0) << verzonden.err;
    EXPECT_TRUE(nep.Controlefouten().empty());
    const auto s = Voer({"module", "status", "--json"});
    EXPECT_EQ(s.code, 0) << s.err;
    const auto lijst = nlohmann::json::parse(s.out)["verzendingen"];
    ASSERT_EQ(lijst.size(), 3u);
    std::set<std::string> soorten;
    for (const auto& v : lijst) {
        soorten.insert(v["soort"].get<std::string>());
        EXPECT_EQ(v["toestand"], "geaccepteerd") << v.dump();
        EXPECT_EQ(v["fiscaalnummer"], "811111106");
        // Every delivery ends accepted, with the fake's status code 500, a reference and a status
        // time.
        EXPECT_EQ(v["statuscode"], "500");
        EXPECT_FALSE(v["kenmerk"].get<std::string>().empty());
        EXPECT_FALSE(v["statustijd"].get<std::string>().empty());
    }
    // Each kind is labelled with its tax type and year.
    EXPECT_EQ(soorten, (std::set<std::string>{"OB 2021", "ICP 2021", "OBSUP 2021"}));
    // Three deliveries reached the fake, one for each submission.
    EXPECT_EQ(nep.Aanleveringen(), 3);
}

TEST_F(ModuleCliTest, ARefusedDeliveryExitsOneWithTheReasonAndStaysWaiting) {
    const auto r =
        Voer({"submit", Klant(), "--soort", "aangifte", "--route", "d", "--verslag", "geen"});
    ASSERT_EQ(r.code, 0) << r.err;
    // From here the fake refuses deliveries; the refusal code ALS100 must reach stderr.
    nep.weigerAanlevering = true;
    const auto v = Module("verzend");
    EXPECT_EQ(v.code, kMislukt);
    EXPECT_NE(v.err.find("ALS100"), std::string::npos) << v.err;
    const auto s = Voer({"module", "status", "--json"});
    // Status also fails while a delivery waits with a reason, and the JSON keeps that reason.
    EXPECT_EQ(s.code, kMislukt);
    const auto lijst = nlohmann::json::parse(s.out)["verzendingen"];
    ASSERT_EQ(lijst.size(), 1u);
    EXPECT_EQ(lijst[0]["toestand"], "wachtend");
    EXPECT_NE(lijst[0]["reden"].get<std::string>().find("ALS100"), std::string::npos);
}

TEST_F(ModuleCliTest, WrongUsage) {
    // No subcommand, an unknown subcommand, an unknown output option and a --digipoort-url given
    // with status are each refused with the usage code.
    EXPECT_EQ(Voer({"module"}).code, kGebruik);
    EXPECT_EQ(Voer({"module", "verstuur"}).code, kGebruik);
    EXPECT_EQ(Voer({"module", "status", "--xml"}).code, kGebruik);
    EXPECT_EQ(Voer({"--digipoort-url", "http://127.0.0.1:1", "module", "status"}).code, kGebruik);
}

} // namespace

namespace {

// Installed beside the program, the module is found as any module: its program in the program
// folder, ZOZ.INI with a version for Digipoort and the data folder.
TEST(ModuleInstallatieTest, TheMainWindowFindsTheInstalledModule) {
    // A test of its own, with a folder named by process id. The program folder sits inside the
    // data folder, and an earlier ZOZ.INI is left there to show that its settings survive.
    const fs::path map =
        fs::temp_directory_path() / ("vaxito-installatie-" + std::to_string(::getpid()));
    const fs::path data = map / "data", programma = map / "data" / "DLL";
    fs::create_directories(data);
    std::ofstream(map / "vaxito-module") << "#!/bin/sh\n";
    fs::permissions(map / "vaxito-module", fs::perms::owner_all);
    // Settings of an earlier installation stay.
    fs::create_directories(programma);
    std::ofstream(programma / "ZOZ.INI") << "[Digipoort]\r\nOmgeving=preproductie\r\n";

    std::string fout;
    // Installation writes the absolute data path as Bapi_DIR into ZOZ.INI and keeps the keys
    // already there, such as Omgeving.
    ASSERT_TRUE(vaxito::module::InstalleerModule(map / "vaxito-module", programma, data, fout))
        << fout;
    EXPECT_TRUE(vaxito::ZozGeinstalleerd(programma));
    // The version written is at least the one the module needs for Digipoort.
    EXPECT_GE(vaxito::ZozVersie(programma), vaxito::kZozVersieDigipoort);
    EXPECT_EQ(vaxito::TIniFile(programma / "ZOZ.INI").ReadString("ZOZ", "Bapi_DIR", ""),
              fs::absolute(data).string());
    EXPECT_EQ(vaxito::TIniFile(programma / "ZOZ.INI").ReadString("Digipoort", "Omgeving", ""),
              "preproductie");
    // Installing again replaces the link.
    EXPECT_TRUE(vaxito::module::InstalleerModule(map / "vaxito-module", programma, data, fout));
    // A program path that does not exist makes installation fail.
    EXPECT_FALSE(vaxito::module::InstalleerModule(map / "ontbreekt", programma, data, fout));
    fs::remove_all(map);
}

} // namespace
