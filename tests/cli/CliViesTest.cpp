/*
 * Runs the vies subcommand in the test's own process against a fake VIES server and checks what it
 * prints, which requests it sends, and what it stores in a declaration file. The fixture picks
 * each answer by country and number. A Swedish request gets a 502 error page while zweedsePagina
 * is set. A French request gets a not-valid answer, number "1" gets an INVALID_INPUT fault, and
 * any other request is valid. Every run goes through Voer, which points --vies-url at the fake.
 * The first test relies on its order of runs: import, check, clear the Swedish flag, then check
 * again without and with --alle.
 */
#include "cli/Cli.h"
#include "cli/CliVoer.h"
#include "document/AangifteDocument.h"
#include "support/Omgeving.h"
#include "vies/NepVies.h"

#include "storage/TBtwStream.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

using namespace vaxito::cli;
using namespace std::chrono_literals;
using vaxito::test::NepAntwoord;
using vaxito::test::NepVerzoek;
using vaxito::test::NepVies;
using vaxito::test::ViesVoorbeeld;
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

using vaxito::test::Uitvoer;

struct CliViesTest : ::testing::Test {
    // Temporary environment named after the running test; map is its root, so each test keeps its
    // declaration files in a folder of its own.
    vaxito::test::TijdelijkeOmgeving omgeving{vaxito::test::TijdelijkeOmgeving::TestNaam(), false};
    fs::path map = omgeving.root;
    // SE answers with a proxy's error page until told otherwise; FR is not valid; the rest is.
    bool zweedsePagina = true;
    // The checks run top to bottom, so while the flag is set a Swedish request gets the 502 page
    // even if it is French-looking or has number "1".
    NepVies nep{[this](const NepVerzoek& v) {
        if (v.land == "SE" && zweedsePagina)
            return NepAntwoord(502, "text/html", ViesVoorbeeld("fout-502.html"));
        if (v.land == "FR")
            return NepAntwoord(200, "text/xml",
                               ViesVoorbeeld("checkVatApprox-response-invalid.xml"));
        if (v.nummer == "1")
            return NepAntwoord(500, "text/xml", ViesVoorbeeld("fault-INVALID_INPUT.xml"));
        return NepAntwoord(200, "text/xml", ViesVoorbeeld("checkVatApprox-response-valid.xml"));
    }};

    // Puts --vies-url first, and VoerCli then puts --today 15102021 before that, so every run sees
    // the same date and the fake server.
    Uitvoer Voer(std::vector<std::string> args) {
        args.insert(args.begin(), {"--vies-url", nep.Url()});
        return vaxito::test::VoerCli("15102021", std::move(args));
    }
    std::string Pad(const std::string& naam) const { return (map / naam).string(); }
};

} // namespace

TEST_F(CliViesTest, TheLinesOfTheCurrentPeriodAreCheckedAndSaved) {
    ASSERT_EQ(
        Voer({"import", std::string(VAXITO_PROJECT) + "/examples/maandaangever.json", Pad("m")})
            .code,
        kGelukt);
    // One line stays unknown, so the run reports failure, yet the JSON with all four results is
    // still printed on stdout.
    const Uitvoer eerste = Voer({"vies", Pad("m"), "--json"});
    EXPECT_EQ(eerste.code, kMislukt); // Sweden stayed unknown
    EXPECT_EQ(eerste.err, "VIES service SE is (tijdelijk) niet beschikbaar.\n");
    const json d = json::parse(eerste.out);
    // Entry 0 is the valid German line, entry 1 the French one the fake calls not valid, and entry
    // 3 the Swedish line that got the error page.
    ASSERT_EQ(d["resultaten"].size(), 4u);
    EXPECT_EQ(d["resultaten"][0],
              json::parse(R"({"regel": 1, "land": "DE", "nummer": "113866163", "staat": "geldig",
                              "naam": "GITHUB B.V.", "adres": "VIJZELSTRAAT 00068 1017HL AMSTERDAM",
                              "kenmerk": "WAPIAAAAWVymNggi"})"));
    EXPECT_EQ(d["resultaten"][1]["staat"], "ongeldig");
    EXPECT_EQ(d["resultaten"][3]["staat"], "onbekend");
    EXPECT_EQ(d["resultaten"][3]["foutmelding"], "VIES (tijdelijk) niet beschikbaar");
    // The status line takes the --today date with a time of 12:00.
    EXPECT_EQ(d["status"], "Verificatie gedaan op 15-10-2021 12:00");
    // The German line was asked with its name and city, in UTF-8.
    EXPECT_NE(nep.Verzoeken()[0].inhoud.find("<urn:traderCity>M\xC3\xBCnster</urn:traderCity>"),
              std::string::npos);

    // The outcome is in the saved file, as the lines and the period hold it.
    vaxito::AangifteDocument doc;
    ASSERT_TRUE(doc.Open(Pad("m"), vaxito::AangifteDocument::Toegang::Lezen).gelukt);
    const vaxito::Aangifte* a = &doc.aangifte();
    const auto& lijst = a->Icp(a->HuidigeIcpPeriode());
    // The stored code pairs are "CA" for the valid line and "CX" for the not-valid one. The failed
    // line stores nothing, so it counts as unchecked afterwards.
    EXPECT_EQ(lijst.Regel(1).ViesC.str() + lijst.Regel(1).ViesResultaat.str(), "CA");
    EXPECT_EQ(lijst.Regel(1).ViesKenmerk, "WAPIAAAAWVymNggi");
    EXPECT_EQ(lijst.Regel(1).ViesDatum, "25-08-2018");
    EXPECT_EQ(lijst.Regel(2).ViesC.str() + lijst.Regel(2).ViesResultaat.str(), "CX");
    EXPECT_EQ(lijst.Regel(4).ViesC.str() + lijst.Regel(4).ViesResultaat.str(), "");
    // Field 1015 of the current ICP period holds the time of the check as text.
    EXPECT_EQ(a->Tekst(a->HuidigeIcpPeriode(), 1015), "15-10-2021 12:00");
    // The export carries them too, and an import takes them back.
    const json regel = json::parse(Voer({"export", Pad("m")}).out)["icp"]["9"][0];
    EXPECT_EQ(regel["ViesKenmerk"], "WAPIAAAAWVymNggi");
    EXPECT_EQ(regel["ViesDatum"], "25-08-2018");

    // Without --alle only the line that is still unchecked is asked again.
    zweedsePagina = false;
    // The count is taken before the second run, so the checks below see only new requests.
    const std::size_t voor = nep.Verzoeken().size();
    const Uitvoer tweede = Voer({"vies", Pad("m")});
    EXPECT_EQ(tweede.code, kGelukt) << tweede.err;
    EXPECT_EQ(tweede.out, "Land\tBTW-nummers\tGeldig\tNaam\tAdresgegevens\tFoutmelding\t\n"
                          "SE\t202100500001\tJa\tGITHUB B.V.\tVIJZELSTRAAT 00068 1017HL "
                          "AMSTERDAM\t\t\nVerificatie gedaan op 15-10-2021 12:00\n");
    // One new request: the Swedish line, the only one with no stored result, while the others keep
    // their answers from the first run.
    EXPECT_EQ(nep.Verzoeken().size(), voor + 1);
    // With --alle every line is asked; "not valid" is an answer too.
    EXPECT_EQ(Voer({"vies", Pad("m"), "--alle"}).code, kGelukt);
    // With --alle all four lines are asked again; together with the one before, that makes five
    // since the count was taken.
    EXPECT_EQ(nep.Verzoeken().size(), voor + 5);
}

TEST_F(CliViesTest, NumbersFromTheCommandLine) {
    // Country "de" is accepted in lower case. "DE 111.111.111" loses its prefix, spaces and dots
    // and becomes 111111111. The fault for "1" counts as an answer, so the run still succeeds.
    const Uitvoer u = Voer({"vies", "de", "DE 111.111.111", "1", "--json"});
    EXPECT_EQ(u.code, kGelukt) << u.err;
    EXPECT_EQ(json::parse(u.out), json::parse(R"({"resultaten": [
        {"land": "DE", "nummer": "111111111", "staat": "geldig", "naam": "GITHUB B.V.",
         "adres": "VIJZELSTRAAT 00068 1017HL AMSTERDAM", "kenmerk": "WAPIAAAAWVymNggi"},
        {"land": "DE", "nummer": "1", "staat": "ongeldig", "foutcode": "INVALID_INPUT",
         "foutmelding": "INVALID_INPUT"}]})"));
    // Without --json the output is a tab-separated table; an unreachable service shows "?" under
    // Geldig and the run fails.
    const Uitvoer se = Voer({"vies", "SE", "202100500001"});
    EXPECT_EQ(se.code, kMislukt);
    EXPECT_EQ(se.out, "Land\tBTW-nummers\tGeldig\tNaam\tAdresgegevens\tFoutmelding\t\n"
                      "SE\t202100500001\t?\t\t\tVIES (tijdelijk) niet beschikbaar\t\n");
}

TEST_F(CliViesTest, WrongUsage) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"vies"},
                                                 {"vies", "DE", "1", "--alle"},
                                                 {"vies", "a", "b"},
                                                 {"vies", "a", "--snel"}}) {
        // Each of these argument lists is refused with the usage code.
        EXPECT_EQ(Voer(args).code, kGebruik) << args.back();
    }
    std::istringstream in;
    std::ostringstream out, err;
    Omgeving env{in, out, err};
    // Calls Voer directly to give a file: URL in place of the fake's address; it is refused as a
    // usage error.
    EXPECT_EQ(vaxito::cli::Voer({"--vies-url", "file:///etc/passwd", "vies", "DE", "1"}, env),
              kGebruik);
    // None of the refused runs reached the fake server.
    EXPECT_TRUE(nep.Verzoeken().empty());
}
