// vaxito-cli submit and status, in-process, with the communication module's folders in a
// temporary folder.

#include "cli/Cli.h"
#include "cli/CliVoer.h"
#include "storage/TStatuslijst.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace vaxito::cli;
namespace fs = std::filesystem;

namespace {

using vaxito::test::Uitvoer;

// Each test gets its own folder, and the constructor points the XDG variables and
// VAXITO_PROGRAMMA_INI into it while clearing VAXITO_WINDOWS_DIR, so the CLI reads only the
// settings written here. The local settings name zoz as Bapi_DIR, and zoz/DLL holds a ZOZ.INI and
// an empty executable file.
struct SubmitCliTest : ::testing::Test {
    // The process id and the test's name keep parallel test processes and separate tests out of
    // each other's folders.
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
        // Lines end in CRLF. EveryHandOffTellsTheModuleItsDataFolder expects this same zoz path to
        // reappear as Bapi_DIR in ZOZ.INI.
        Schrijf(map / "data" / "Vynmoor" / "Instellingen" / "VynmoorLokaal.ini",
                "[Bapi]\r\nBapi_DIR=" + zoz.string() + "\r\n");
        Schrijf(zoz / "DLL" / "ZOZ.INI", "[ZOZ]\r\nZozMode=db\r\nVersie=13.1\r\n");
        Schrijf(zoz / "DLL" / "ZozDb.exe", "");
        // The file stays empty; it only gets owner read, write and execute permission.
        fs::permissions(zoz / "DLL" / "ZozDb.exe", fs::perms::owner_all);
    }
    // Only the folder is removed; the environment variables set above stay set for the rest of the
    // process.
    ~SubmitCliTest() override { fs::remove_all(map); }

    // Parent folders are made first, and binary mode keeps the CRLF bytes exactly as given.
    static void Schrijf(const fs::path& p, const std::string& inhoud) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << inhoud;
    }
    // Every fixture run passes the same first argument to VoerCli. ABlockingWarningWritesNothing
    // bypasses this helper so that it can put its own --today in front of the arguments.
    Uitvoer Voer(std::vector<std::string> args) {
        return vaxito::test::VoerCli("05112021", std::move(args));
    }
    // EXPECT_EQ is used rather than ASSERT_EQ because gtest's ASSERT macros only work in functions
    // returning void; on failure the path is still returned.
    std::string Klant(const std::string& naam = "klant") {
        const std::string pad = (map / naam).string();
        const auto r =
            Voer({"import", std::string(VAXITO_PROJECT) + "/examples/maandaangever.json", pad});
        EXPECT_EQ(r.code, 0) << r.err;
        return pad;
    }
    // A missing file opens as a failed stream and gives an empty string.
    static std::string Lees(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The folder holding the waiting list Waiting.bpi and its lock record Waiting.inf.
    fs::path Status() const { return zoz / "Status"; }
};

TEST_F(SubmitCliTest, SubmitsWithAPdfReportAndListsTheWaitingSubmission) {
    const std::string klant = Klant();
    const auto r =
        Voer({"submit", klant, "--soort", "aangifte", "--route", "d", "--verslag", "pdf"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The reference's last part is the run number, so 01 here matches "run": 1 in the status
    // output below.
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
    // This run passes no --route and uses --verslag geen, so only the reference and the XBRL path
    // are printed.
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
    // A separate set of streams lets the test call vaxito::cli::Voer directly and read its out and
    // err apart.
    std::istringstream in;
    std::ostringstream out, err;
    Omgeving env{in, out, err};
    // --today must come before the subcommand, so it is inserted at the front of the arguments.
    args.insert(args.begin(), {"--today", "15092021"});
    EXPECT_EQ(vaxito::cli::Voer(args, env), kMislukt);
    EXPECT_NE(err.str().find("te vroeg ingezonden"), std::string::npos) << err.str();
    // A blocked submit must not even create the EDIfact folder, and it must print nothing on
    // standard output.
    EXPECT_FALSE(fs::exists(zoz / "Verzenden" / "EDIfact"));
    EXPECT_EQ(out.str(), "");

    // An unknown route value gives kGebruik, a different code from the kMislukt of a blocked
    // submission.
    EXPECT_EQ(Voer({"submit", klant, "--soort", "aangifte", "--route", "x"}).code, kGebruik);
}

// The module learns where the files are at every hand-off, not only when the folder is set in
// the settings: its ZOZ.INI may name another folder meanwhile. The file keeps its mode.
TEST_F(SubmitCliTest, EveryHandOffTellsTheModuleItsDataFolder) {
    const fs::path ini = zoz / "DLL" / "ZOZ.INI";
    // Bapi_DIR here points elsewhere, and the mode is set to 0644 so the test can check that a
    // rewrite keeps it.
    Schrijf(ini, "[ZOZ]\r\nZozMode=db\r\nVersie=13.1\r\nBapi_DIR=/elders\r\n");
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
    const auto r =
        Voer({"submit", Klant(), "--soort", "aangifte", "--route", "d", "--verslag", "geen"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Only the Bapi_DIR value changes; every other line, and the CRLF endings, stay byte for byte.
    EXPECT_EQ(Lees(ini), "[ZOZ]\r\nZozMode=db\r\nVersie=13.1\r\nBapi_DIR=" + zoz.string() + "\r\n");
    // Masking with perms::all compares only the permission bits.
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// Texts of any Windows-1252 bytes in a list that the module or another user wrote come out as
// UTF-8.
TEST_F(SubmitCliTest, StatusJsonConvertsEveryText) {
    vaxito::TStatusRec r = vaxito::LeegStatusRec();
    r.soortCode = vaxito::kSoortCodeAangifte;
    r.inGebruik = 1;
    // Every text field gets bytes from the 0x80 to 0xFF range; the expected values below are their
    // UTF-8 forms, for example 0xE9 becoming C3 A9.
    r.naam = "Caf\xE9 \x80";
    r.fiscaalNummer = "12345678\xE9";
    r.datum = "0511202\xB0";
    // The literal is split in two so that the hex escape ends at FF; written as one string,
    // "\xFF00" would be parsed as a single longer escape.
    r.tijd = "1\xFF"
             "00";
    r.berichtId = "\x93kenmerk\x94";
    r.foutVlag = 1;
    r.foutTekst = "Geweigerd \x96 fout";
    // The record's raw bytes, sizeof r of them, are written directly, so the list holds exactly
    // one record.
    Schrijf(Status() / "Waiting.bpi", std::string(reinterpret_cast<const char*>(&r), sizeof r));
    const auto s = Voer({"status", "--json"});
    ASSERT_EQ(s.code, 0) << s.err;
    const auto j = nlohmann::json::parse(s.out)["wachtend"][0];
    EXPECT_EQ(j["naam"], "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(j["fiscaalnummer"], "12345678\xC3\xA9");
    // The status output formats the date with dashes, so "0511202°" shows as "05-11-202°".
    EXPECT_EQ(j["datum"], "05-11-202\xC2\xB0");
    EXPECT_EQ(j["tijd"], "1\xC3\xBF"
                         "00");
    EXPECT_EQ(j["berichtkenmerk"], "\xE2\x80\x9Ckenmerk\xE2\x80\x9D");
    EXPECT_EQ(j["fout"], "Geweigerd \xE2\x80\x93 fout");
    const auto t = Voer({"status"});
    ASSERT_EQ(t.code, 0) << t.err;
    EXPECT_NE(t.out.find("Caf\xC3\xA9 \xE2\x82\xAC"), std::string::npos) << t.out;
}

// A waiting list or lock record that is damaged or not a regular file: submit and status fail
// at once with the file's name and what is wrong, the declaration is not stamped and the list
// keeps its bytes.
TEST_F(SubmitCliTest, ABrokenWaitingListIsNamedAndKept) {
    const fs::path lijst = Status() / "Waiting.bpi", inf = Status() / "Waiting.inf";
    vaxito::TStatusRec r = vaxito::LeegStatusRec();
    r.soortCode = vaxito::kSoortCodeIcp;
    r.inGebruik = 1;
    r.berichtId = "123456782B01C0921-01";
    // One whole record as bytes, used both as the list's content and to build a partial record.
    const std::string heel(reinterpret_cast<const char*>(&r), sizeof r);
    struct Geval {
        const char* naam;
        std::function<void()> maak;
        std::string melding, statusMelding;
    };
    const std::string geenGewoon = " is geen gewoon bestand";
    // 753 + 247 = 1000: one whole record followed by the first 247 bytes of a second.
    const std::string schade = "De statuslijst " + lijst.string() +
                               " is beschadigd: 1000 bytes is geen veelvoud van 753 (de "
                               "recordlengte)";
    // In the lock-record case statusMelding is empty, because status still succeeds when only
    // Waiting.inf is a FIFO.
    const Geval gevallen[] = {
        {"list is a FIFO", [&] { ::mkfifo(lijst.c_str(), 0600); }, lijst.string() + geenGewoon,
         lijst.string() + geenGewoon},
        {"lock record is a FIFO", [&] { ::mkfifo(inf.c_str(), 0600); }, inf.string() + geenGewoon,
         ""},
        {"list is /dev/zero", [&] { fs::create_symlink("/dev/zero", lijst); },
         lijst.string() + geenGewoon, lijst.string() + geenGewoon},
        {"list has an incomplete record", [&] { Schrijf(lijst, heel + heel.substr(0, 247)); },
         schade, schade},
    };
    const std::string klant = Klant();
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each case starts from an empty Status folder, so no case sees files left by the one
        // before.
        fs::remove_all(Status());
        fs::create_directories(Status());
        g.maak();
        // The list is read only when it is a regular file; reading a FIFO with no writer would
        // block, and /dev/zero through the symlink is not a regular file.
        const std::string voor = fs::is_regular_file(lijst) ? Lees(lijst) : "";
        const auto u =
            Voer({"submit", klant, "--soort", "aangifte", "--route", "d", "--verslag", "geen"});
        EXPECT_EQ(u.code, kMislukt);
        EXPECT_NE(u.err.find("Kon Statusrec niet in Statuslijst zetten\n"), std::string::npos)
            << u.err;
        EXPECT_NE(u.err.find(g.melding), std::string::npos) << u.err;
        EXPECT_EQ(u.out, "");
        EXPECT_FALSE(fs::exists(zoz / "Verzenden" / "EDIfact" / "123456782B01-0921-01.xbrl"));
        // Only the incomplete-record case has bytes to compare, and those bytes must be unchanged.
        if (!voor.empty()) {
            EXPECT_EQ(Lees(lijst), voor);
        }

        const auto s = Voer({"status", "--json"});
        if (g.statusMelding.empty()) {
            EXPECT_EQ(s.code, 0) << s.err;
            continue;
        }
        EXPECT_EQ(s.code, kMislukt);
        EXPECT_NE(s.err.find(g.statusMelding), std::string::npos) << s.err;
        // What a damaged list holds whole is still shown.
        if (!voor.empty()) {
            // The whole first record is still reported; the trailing 247 bytes are ignored.
            EXPECT_EQ(nlohmann::json::parse(s.out)["wachtend"][0]["berichtkenmerk"],
                      "123456782B01C0921-01");
        }
    }
    // Nothing was stamped: the next submission is still run 1.
    fs::remove_all(Status());
    const auto u =
        Voer({"submit", klant, "--soort", "aangifte", "--route", "d", "--verslag", "geen"});
    ASSERT_EQ(u.code, 0) << u.err;
    // rfind with position 0 can only match at the start, so this checks that the output begins
    // with the run-01 reference.
    EXPECT_EQ(u.out.rfind("Berichtkenmerk: 123456782B01-0921-01\n", 0), 0u) << u.out;
}

} // namespace
