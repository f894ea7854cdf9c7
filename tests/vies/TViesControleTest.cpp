/*
 * Tests TViesControle against NepVies, one scenario per test, with a fixed clock. Each test adds
 * ICP lines to a fresh Aangifte, starts a fake whose answers come from a per-number table, runs
 * VerifieerIcpNummers on what VerzamelViesVragen collects, and writes the outcome back with
 * SchrijfViesUitkomsten. The checks then look at what the fake received, at the run's per-line
 * results, at the fields written to the lines and period, and at the notices that were raised.
 * Pauses are recorded instead of waited for, except in the cancel test, which runs the check on a
 * worker thread.
 */
#include "model/AangifteSchrijver_p.h"
#include "support/Omgeving.h"
#include "vies/NepVies.h"

#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "model/Icp.h"
#include "model/Slots.h"
#include "net/ProxyInstellingen.h"
#include "settings/Instellingen.h"
#include "vies/TViesControle.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace vaxito;
using namespace std::chrono_literals;
using test::NepAntwoord;
using test::NepVerzoek;
using test::NepVies;
using test::ViesVoorbeeld;

namespace {

// The notice expected once each time the run finds the German service down.
const std::string kDeNiet = "VIES service DE is (tijdelijk) niet beschikbaar.";

// An answer built from a sample file with no delay; status defaults to 200, since faults can come
// with 200 as well as 500.
NepAntwoord Xml(const std::string& bestand, int status = 200) {
    return {status, "text/xml;charset=UTF-8", ViesVoorbeeld(bestand), 0ms, false};
}

// Answers by number; a number not in the table is valid.
NepVies::Afhandeling Tabel(std::map<std::string, std::vector<NepAntwoord>> tabel) {
    // The map and mutex are held by shared_ptr so every copy of the returned std::function uses
    // one queue per number, and each call's front removal is seen by the next call.
    auto staat =
        std::make_shared<std::map<std::string, std::vector<NepAntwoord>>>(std::move(tabel));
    auto mutex = std::make_shared<std::mutex>();
    // Looks up by number only, without the country. An absent or empty entry gets the valid sample
    // of the operation actually asked.
    return [staat, mutex](const NepVerzoek& v) {
        std::lock_guard<std::mutex> slot(*mutex);
        auto it = staat->find(v.nummer);
        const char* geldig = v.operatie == "checkVatApprox" ? "checkVatApprox-response-valid.xml"
                                                            : "checkVat-response-valid.xml";
        if (it == staat->end() || it->second.empty()) return Xml(geldig);
        NepAntwoord a = it->second.front();
        // The last answer stays for further calls.
        if (it->second.size() > 1) it->second.erase(it->second.begin());
        return a;
    };
}

struct ViesRunTest : ::testing::Test {
    // Each test starts from a new return; the loop tests reassign it per case.
    std::unique_ptr<Aangifte> a = MaakAangifte();
    MeldingOpname opname;
    KlokVervanger klok{DatumTijd{2021, 10, 15, 9, 5, 0, 0}};
    // The pauses the run asked for, in order, filled by the callback that Voer installs.
    std::vector<std::chrono::milliseconds> pauzes;

    IcpRegel& Regel(const std::string& land, const std::string& nummer,
                    const std::string& naam = "", const std::string& plaats = "") {
        // Adds a line to the current ICP period with deliveries and the in-use flag set, so
        // VerzamelViesVragen can pick it up when it has a number.
        IcpRegel& r = AangifteSchrijver(*a).Icp(a->HuidigeIcpPeriode()).NieuweRegel();
        r.Landcode = land;
        r.BtwNummer = nummer;
        r.Naam = naam;
        r.Plaats = plaats;
        r.Leveringen = 1000;
        r.InGebruik = 1;
        return r;
    }
    // One-based, in the order lines were added: Lijn(1) is the first Regel.
    const IcpRegel& Lijn(std::size_t i) { return a->Icp(a->HuidigeIcpPeriode()).Regel(i); }

    // Points the check at the fake with an empty controleAdressen and a one-second leesTijd. With
    // that limit the ten-second delayed answer in the outage test ends well before the fake
    // answers.
    TViesControle Controle(const NepVies& nep, bool geavanceerd = true) {
        ViesInstellingen inst;
        inst.adres = nep.Url();
        inst.controleAdressen.clear();
        inst.geavanceerd = geavanceerd;
        inst.userAgent = "Vaxito2021/test";
        inst.leesTijd = 1s;
        return TViesControle(inst);
    }
    ViesRun Voer(TViesControle& c, bool alleenNieuwe = false) {
        // Returns true after recording, so the run carries on at once and the test only checks the
        // requested lengths.
        c.ZetPauze([this](std::chrono::milliseconds p) {
            pauzes.push_back(p);
            return true;
        });
        ViesRun run = c.VerifieerIcpNummers(VerzamelViesVragen(*a, alleenNieuwe));
        SchrijfViesUitkomsten(*a, run, KlokNu());
        return run;
    }
    static std::vector<std::string> Nummers(const NepVies& nep) {
        std::vector<std::string> uit;
        // Country plus number of every request, in arrival order, as the fake read them from the
        // envelope.
        for (const auto& v : nep.Verzoeken()) uit.push_back(v.land + v.nummer);
        return uit;
    }
};

} // namespace

TEST_F(ViesRunTest, ValidInvalidSpainAndGreatBritain) {
    // "\xFC" is the Latin-1 byte of the city's umlaut; the request must carry it as the UTF-8 pair
    // "\xC3\xBC".
    Regel("DE", "113866163", "Holzbau Schneider GmbH", "M\xFCnster");
    Regel("NL", " 85187947B01 ", "Oud BV", "Utrecht");
    Regel("ES", "B83891812", "Rodrisa", "Madrid");
    Regel("GB", "980780684");
    Regel("FR", ""); // no number: not a line to check
    // Index 4 is the GB line; its earlier C and A marks must survive a run that cannot check it.
    IcpRegel& gb = AangifteSchrijver(*a).Icp(a->HuidigeIcpPeriode()).Regel(4);
    gb.ViesC = "C";
    gb.ViesResultaat = "A";
    std::string spanje = ViesVoorbeeld("checkVatApprox-response-valid-with-match.xml");
    // 22 is the length of "<ns2:traderNameMatch>1", so only the match value changes from 1 to 2,
    // and the run then reports the name and address with the "INVALID: " prefix.
    spanje.replace(spanje.find("<ns2:traderNameMatch>1"), 22, "<ns2:traderNameMatch>2");
    NepVies nep(Tabel({{"85187947B01", {Xml("checkVatApprox-response-invalid.xml")}},
                       {"B83891812", {{200, "text/xml", spanje, 0ms, false}}}}));
    TViesControle c = Controle(nep);
    std::vector<std::string> voortgang;
    // Set directly because this test calls VerifieerIcpNummers itself to pass a progress callback.
    c.ZetPauze([](auto) { return true; });
    const ViesRun run = c.VerifieerIcpNummers(
        VerzamelViesVragen(*a, false), {},
        [&](std::size_t k, std::size_t n, const std::string& tekst) {
            voortgang.push_back(std::to_string(k) + "/" + std::to_string(n) + " " + tekst);
        });
    SchrijfViesUitkomsten(*a, run, KlokNu());

    EXPECT_EQ(Nummers(nep),
              (std::vector<std::string>{"DE113866163", "NL85187947B01", "ESB83891812"}));
    // Four steps, not five: the FR line without a number is not counted, and GB appears in
    // progress although it is never sent.
    EXPECT_EQ(voortgang, (std::vector<std::string>{"1/4 DE 113866163", "2/4 NL 85187947B01",
                                                   "3/4 ES B83891812", "4/4 GB 980780684"}));
    const auto verzoeken = nep.Verzoeken();
    const std::string& kop = verzoeken[0].kop;
    // The path of Url must reach the fake unchanged, and the headers must pass the fake's own
    // checks.
    EXPECT_EQ(kop.rfind("POST /taxation_customs/vies/services/checkVatService HTTP/1.1", 0), 0u);
    EXPECT_NE(kop.find("Content-Type: text/xml; charset=UTF-8"), std::string::npos);
    EXPECT_NE(kop.find("SOAPAction: \"\""), std::string::npos);
    EXPECT_NE(kop.find("User-Agent: Vaxito2021/test"), std::string::npos);
    EXPECT_NE(verzoeken[0].inhoud.find("<urn:traderCity>M\xC3\xBCnster</urn:traderCity>"),
              std::string::npos);

    ASSERT_EQ(run.regels.size(), 4u);
    EXPECT_EQ(run.verwerkt, 4u);
    const auto& de = run.regels[0];
    EXPECT_EQ(de.staat, ViesStaat::Geldig);
    EXPECT_EQ(de.geldigTekst, "Ja");
    EXPECT_EQ(de.naam, "GITHUB B.V.");
    EXPECT_EQ(de.adres, "VIJZELSTRAAT 00068 1017HL AMSTERDAM");
    EXPECT_EQ(run.regels[1].geldigTekst, "Nee");
    EXPECT_EQ(run.regels[1].staat, ViesStaat::Ongeldig);
    EXPECT_EQ(run.regels[2].naam, "INVALID: Rodrisa Automoviles");
    EXPECT_EQ(run.regels[2].adres, "INVALID: Madrid");
    EXPECT_EQ(run.regels[3].geldigTekst, "?");
    EXPECT_EQ(run.regels[3].foutTekst, "VIES (tijdelijk) niet beschikbaar");
    EXPECT_EQ(run.regels[3].staat, ViesStaat::Onbekend);

    EXPECT_EQ(Lijn(1).ViesC, "C");
    EXPECT_EQ(Lijn(1).ViesResultaat, "A");
    EXPECT_EQ(Lijn(1).GecontroleerdNummer, "DE113866163");
    // Reference and date come from the advanced valid sample; ViesFout 0 means no fault.
    EXPECT_EQ(Lijn(1).ViesKenmerk, "WAPIAAAAWVymNggi");
    EXPECT_EQ(Lijn(1).ViesDatum, "25-08-2018");
    EXPECT_EQ(Lijn(1).ViesFout, 0);
    EXPECT_EQ(Lijn(2).ViesResultaat, "X");
    // The request carried the number without spaces, but the line keeps the form it was entered
    // in.
    EXPECT_EQ(Lijn(2).GecontroleerdNummer, "NL 85187947B01 "); // as the line holds it
    EXPECT_EQ(Lijn(4).ViesResultaat, "?"); // GB: never sent, its mark otherwise kept
    EXPECT_EQ(Lijn(4).ViesC, "C");
    EXPECT_EQ(Lijn(5).GecontroleerdNummer, "");
    // The period stamp comes from the replaced clock, in three formats.
    EXPECT_EQ(a->Tekst(a->HuidigeIcpPeriode(), T_ViesDatum), "15102021");
    EXPECT_EQ(a->Tekst(a->HuidigeIcpPeriode(), T_ViesTijd), "0905");
    EXPECT_EQ(a->Tekst(a->HuidigeIcpPeriode(), T_ViesVoluit), "15-10-2021 09:05");
    EXPECT_EQ(ViesStatusTekst(run, *a), "Verificatie gedaan op 15-10-2021 09:05");
    EXPECT_TRUE(opname.teksten().empty());

    // A number changed afterwards counts as unchecked again.
    ASSERT_TRUE(CalcICP(*a));
    EXPECT_EQ(Lijn(1).ViesC, "C");
    IcpRegel gewijzigd = Lijn(1);
    gewijzigd.BtwNummer = "113866164";
    a->ZetIcpRegel(a->HuidigeIcpPeriode(), 1, gewijzigd);
    ASSERT_TRUE(CalcICP(*a));
    EXPECT_EQ(Lijn(1).ViesC, "");
    EXPECT_EQ(Lijn(1).ViesResultaat, "");
}

TEST_F(ViesRunTest, ThePlainCheckWhenTheAdvancedOneIsOff) {
    // With geavanceerd off the run must use the plain operation, whose sample gives a date but an
    // empty reference.
    Regel("BE", "0403170701", "Electrabel", "Brussel");
    NepVies nep(Tabel({}));
    TViesControle c = Controle(nep, false);
    const ViesRun run = Voer(c);
    ASSERT_EQ(nep.Verzoeken().size(), 1u);
    EXPECT_EQ(nep.Verzoeken()[0].operatie, "checkVat");
    EXPECT_EQ(run.regels[0].naam, "SA ELECTRABEL");
    EXPECT_EQ(run.regels[0].adres, "Boulevard Simon Bolivar 36 1000 Bruxelles");
    EXPECT_EQ(Lijn(1).ViesDatum, "07-01-2024");
    EXPECT_EQ(Lijn(1).ViesKenmerk, "");
}

TEST_F(ViesRunTest, ACountryThatIsDownIsAskedOnce) {
    const std::string html = ViesVoorbeeld("fout-502.html");
    // Five ways a country can fail: an error page, HTML with status 200, bytes that are not XML,
    // an answer slower than leesTijd, and a closed connection without an answer.
    const std::vector<std::pair<const char*, NepAntwoord>> storingen = {
        {"HTML error page", {502, "text/html", html, 0ms, false}},
        {"HTML page with status 200", {200, "text/html", html, 0ms, false}},
        {"garbage", {200, "text/xml", "\x01\x02 not xml at all", 0ms, false}},
        {"time-out", {200, "text/xml", ViesVoorbeeld("checkVat-response-valid.xml"), 10s, false}},
        {"connection closed", {200, "", "", 0ms, true}},
    };
    for (const auto& [naam, storing] : storingen) {
        SCOPED_TRACE(naam);
        // A fresh return and a cleared notice list for each case, so counts from earlier cases do
        // not carry over.
        a = MaakAangifte();
        opname.meldingen().clear();
        Regel("DE", "111111111");
        IcpRegel& tweede = Regel("DE", "222222222");
        tweede.ViesC = "C";
        tweede.ViesResultaat = "A";
        Regel("NL", "854265259B01");
        Regel("DE", "333333333");
        // Only the two German numbers that are asked fail; the Dutch number falls back to the
        // valid sample.
        NepVies nep(Tabel({{"111111111", {storing}}, {"333333333", {storing}}}));
        TViesControle c = Controle(nep);
        const ViesRun run = Voer(c);
        // The second German line is not asked; after a Dutch line Germany is tried again.
        EXPECT_EQ(Nummers(nep),
                  (std::vector<std::string>{"DE111111111", "NL854265259B01", "DE333333333"}));
        // One notice per outage found, and both German failures are found on separate attempts.
        EXPECT_EQ(opname.teksten(), (std::vector<std::string>{kDeNiet, kDeNiet}));
        ASSERT_EQ(run.regels.size(), 4u);
        for (std::size_t i : {0u, 1u, 3u}) {
            EXPECT_EQ(run.regels[i].geldigTekst, "?");
            EXPECT_EQ(run.regels[i].foutTekst, "VIES (tijdelijk) niet beschikbaar");
            EXPECT_EQ(run.regels[i].staat, ViesStaat::Onbekend);
        }
        EXPECT_EQ(run.regels[2].staat, ViesStaat::Geldig);
        // The lines keep what they had; they are marked as processed.
        EXPECT_EQ(Lijn(1).ViesC, "");
        EXPECT_EQ(Lijn(2).ViesC, "C");
        EXPECT_EQ(Lijn(2).ViesResultaat, "A");
        EXPECT_EQ(Lijn(2).GecontroleerdNummer, "DE222222222");
        // None of these failures is retried, so no pause is asked for.
        EXPECT_TRUE(pauzes.empty());
    }
}

TEST_F(ViesRunTest, BusyAnswersAreRetriedWithGrowingPauses) {
    Regel("DE", "111111111");
    Regel("FR", "04409414364");
    // A busy fault with status 500.
    const NepAntwoord bezet = Xml("fault-MS_MAX_CONCURRENT_REQ.xml", 500);
    // Busy twice, then an answer; and a number for which the service stays busy.
    NepVies nep(Tabel({{"111111111", {bezet, bezet, Xml("checkVatApprox-response-valid.xml")}},
                       {"04409414364", {bezet}}}));
    TViesControle c = Controle(nep);
    const ViesRun run = Voer(c);
    EXPECT_EQ(Nummers(nep), (std::vector<std::string>{"DE111111111", "DE111111111", "DE111111111",
                                                      "FR04409414364", "FR04409414364",
                                                      "FR04409414364", "FR04409414364"}));
    // Each retry doubles the pause from two seconds. DE succeeds on its third call after 2 s and 4
    // s; FR stays busy, so after 2, 4 and 8 seconds the fourth call is its last.
    EXPECT_EQ(pauzes, (std::vector<std::chrono::milliseconds>{2s, 4s, 2s, 4s, 8s}));
    EXPECT_EQ(run.regels[0].staat, ViesStaat::Geldig);
    EXPECT_EQ(Lijn(1).ViesResultaat, "A");
    const ViesRegelUitkomst& fr = run.regels[1];
    EXPECT_EQ(fr.staat, ViesStaat::Onbekend);
    EXPECT_EQ(fr.geldigTekst, "");
    EXPECT_EQ(fr.foutTekst, "MS_MAX_CONCURRENT_REQ");
    EXPECT_EQ(fr.foutCode, "MS_MAX_CONCURRENT_REQ");
    // A line left unchecked gets ViesC " ", result "?" and ViesFout 1.
    EXPECT_EQ(Lijn(2).ViesC, " ");
    EXPECT_EQ(Lijn(2).ViesResultaat, "?");
    EXPECT_EQ(Lijn(2).ViesFout, 1);
    EXPECT_TRUE(opname.teksten().empty());
}

TEST_F(ViesRunTest, EveryTemporaryFaultLeavesTheLineUnchecked) {
    for (const char* code : {"SERVER_BUSY", "MS_MAX_CONCURRENT_REQ", "GLOBAL_MAX_CONCURRENT_REQ",
                             "TIMEOUT", "SERVICE_UNAVAILABLE", "MS_UNAVAILABLE"}) {
        SCOPED_TRACE(code);
        a = MaakAangifte();
        pauzes.clear();
        opname.meldingen().clear();
        IcpRegel& r = Regel("IT", "01739710307");
        r.ViesC = "C";
        r.ViesResultaat = "A";
        r.GecontroleerdNummer = "IT01739710307";
        Regel("IT", "00000000000");
        std::string fout = ViesVoorbeeld("fault-MS_UNAVAILABLE.xml");
        // 14 is the length of "MS_UNAVAILABLE", so the sample's code is swapped for the case's
        // code.
        fout.replace(fout.find("MS_UNAVAILABLE"), 14, code);
        NepVies nep(Tabel({{"01739710307", {{500, "text/xml", fout, 0ms, false}}}}));
        TViesControle c = Controle(nep);
        const ViesRun run = Voer(c);
        // Three pauses, so four calls for the first line, whatever the temporary code.
        EXPECT_EQ(pauzes.size(), 3u);
        EXPECT_EQ(Lijn(1).ViesC, " ");
        EXPECT_EQ(Lijn(1).ViesResultaat, "?");
        EXPECT_EQ(run.regels[0].foutCode, code);
        // A member state that stays unavailable is down for the rest of the run.
        const bool land = std::string(code) == "MS_UNAVAILABLE";
        // Four calls for the first line, plus one for the second line unless the country is held
        // down.
        EXPECT_EQ(nep.Verzoeken().size(), land ? 4u : 5u);
        EXPECT_EQ(run.regels[1].staat, land ? ViesStaat::Onbekend : ViesStaat::Geldig);
        EXPECT_EQ(opname.teksten().size(), land ? 1u : 0u);
    }
}

TEST_F(ViesRunTest, RefusedInputIsInvalidAndNotRetried) {
    Regel("EL", "X1");
    // The service has sent faults with status 200 as well as 500.
    NepVies nep(Tabel({{"X1", {Xml("fault-INVALID_INPUT.xml", 200)}}}));
    TViesControle c = Controle(nep);
    const ViesRun run = Voer(c);
    EXPECT_EQ(nep.Verzoeken().size(), 1u);
    EXPECT_TRUE(pauzes.empty());
    // INVALID_INPUT marks the number invalid at once: C with result X and ViesFout 1, with no
    // retry and no pause.
    EXPECT_EQ(run.regels[0].staat, ViesStaat::Ongeldig);
    EXPECT_EQ(run.regels[0].foutTekst, "INVALID_INPUT");
    EXPECT_EQ(Lijn(1).ViesC, "C");
    EXPECT_EQ(Lijn(1).ViesResultaat, "X");
    EXPECT_EQ(Lijn(1).ViesFout, 1);
}

TEST_F(ViesRunTest, ServerFaultsNamingTheEndpointGetAPlainText) {
    Regel("AT", "U14243102");
    std::string fout = ViesVoorbeeld("fault-MS_UNAVAILABLE.xml");
    // The same 14-character swap puts an endpoint message in place of the code; the run shows a
    // fixed Dutch text in its place.
    fout.replace(fout.find("MS_UNAVAILABLE"), 14, "Could not connect to endpoint");
    NepVies nep(Tabel({{"U14243102", {{500, "text/xml", fout, 0ms, false}}}}));
    TViesControle c = Controle(nep);
    const ViesRun run = Voer(c);
    EXPECT_EQ(run.regels[0].foutTekst, "Server fout : Probeer het later nogmaals");
    EXPECT_EQ(Lijn(1).ViesResultaat, "?");
}

TEST_F(ViesRunTest, NewNumbersOnlyAndNothingToCheck) {
    // Already checked under the same number, so a run for new numbers only leaves it out; the BE
    // line has no number at all.
    IcpRegel& oud = Regel("DE", "111111111");
    oud.ViesC = "C";
    oud.ViesResultaat = "A";
    oud.GecontroleerdNummer = "DE111111111";
    Regel("BE", "");
    NepVies nep(Tabel({}));
    TViesControle c = Controle(nep);
    const ViesRun run = Voer(c, true);
    EXPECT_TRUE(nep.Verzoeken().empty());
    EXPECT_TRUE(run.regels.empty());
    EXPECT_EQ(opname.teksten(),
              (std::vector<std::string>{"Er zijn geen ICP records om te controleren."}));
    // Even with nothing to check the period stamp is written.
    EXPECT_EQ(a->Tekst(a->HuidigeIcpPeriode(), T_ViesVoluit), "15-10-2021 09:05");
    // All numbers: the checked line is asked again.
    Voer(c, false);
    EXPECT_EQ(nep.Verzoeken().size(), 1u);
}

TEST_F(ViesRunTest, WithoutAConnectionNothingIsWritten) {
    Regel("DE", "111111111");
    // The fake is destroyed at the end of this block, so its port no longer accepts connections.
    int poort = 0;
    {
        NepVies weg(Tabel({}));
        poort = weg.Poort();
    }
    ViesInstellingen inst;
    inst.adres = "http://127.0.0.1:" + std::to_string(poort) + "/";
    // Here the dead address is also the connectivity check, so the run must report no connection
    // rather than per-line outages.
    inst.controleAdressen = {inst.adres};
    TViesControle c(inst);
    const ViesRun run = Voer(c);
    EXPECT_TRUE(run.geenVerbinding);
    ASSERT_EQ(opname.meldingen().size(), 1u);
    EXPECT_EQ(opname.meldingen()[0].soort, MeldingSoort::Waarschuwing);
    EXPECT_EQ(
        opname.teksten()[0],
        "Het programma kan niet vaststellen of\n\rer een actieve internet verbinding is."
        "\n\r\n\rIs bij gebruik van een proxy server deze goed geconfigureerd?\n\r(zie menu "
        "Instellingen > Proxy server).\n\r\n\rOf probeer het op een later tijdstip nogmaals.");
    // Neither the lines nor the period stamp are written when there is no connection.
    EXPECT_EQ(Lijn(1).GecontroleerdNummer, "");
    EXPECT_EQ(a->Tekst(a->HuidigeIcpPeriode(), T_ViesDatum), "");
}

TEST_F(ViesRunTest, AnErrorThatEndsTheRunIsReportedAndLeavesNoStamp) {
    Regel("DE", "111111111");
    Regel("DE", "222222222");
    NepVies nep(Tabel({}));
    TViesControle c = Controle(nep);
    // The per-line callback throws after the first answer, which ends the run.
    const ViesRun run =
        c.VerifieerIcpNummers(VerzamelViesVragen(*a, false), [](const ViesRegelUitkomst&) {
            throw std::runtime_error("de lijst is weg");
        });
    SchrijfViesUitkomsten(*a, run, KlokNu());
    EXPECT_TRUE(run.fout);
    EXPECT_EQ(opname.teksten(),
              (std::vector<std::string>{"Fout in VerifieerIcpNummers:\r\nde lijst is weg"}));
    EXPECT_EQ(nep.Verzoeken().size(), 1u);
    // Lijn(1) keeps the A that its answer gave before the throw.
    EXPECT_EQ(Lijn(1).ViesResultaat, "A"); // the line processed before the error keeps its answer
    // No period stamp after a run that ended in an error.
    EXPECT_EQ(a->Tekst(a->HuidigeIcpPeriode(), T_ViesDatum), "");
}

// The run on a worker thread, as the dialog drives it: a cancel stops a slow call and a pause.
TEST_F(ViesRunTest, ACancelStopsTheRunWithinASecond) {
    struct Geval {
        const char* naam;
        NepAntwoord antwoord;
        bool echtePauze;
    };
    const Geval gevallen[] = {
        {"during a slow answer",
         {200, "text/xml", ViesVoorbeeld("checkVat-response-valid.xml"), 30s, false},
         false},
        {"during the pause after a busy answer", Xml("fault-MS_MAX_CONCURRENT_REQ.xml", 500), true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        a = MaakAangifte();
        Regel("DE", "111111111");
        Regel("DE", "222222222");
        // Only the first number gets the slow or busy answer; the second would be valid but must
        // never be asked.
        NepVies nep(Tabel({{"111111111", {g.antwoord}}}));
        ViesInstellingen inst;
        inst.adres = nep.Url();
        inst.controleAdressen.clear();
        // A 60-second read limit, so only the cancel can end the slow call within the one-second
        // bound.
        inst.leesTijd = 60s;
        // No ZetPauze here, so the pause after a busy answer is the run's own and the cancel must
        // cut it short.
        TViesControle c(inst);
        const auto vragen = VerzamelViesVragen(*a, false);
        ViesRun run;
        std::vector<std::string> rijen;
        std::thread werker([&] {
            run = c.VerifieerIcpNummers(
                vragen, [&](const ViesRegelUitkomst& u) { rijen.push_back(u.vraag.nummer); });
        });
        const auto uiterlijk = std::chrono::steady_clock::now() + 10s;
        // Waits up to ten seconds for the first request to reach the fake; Verzoeken shows it
        // before the fake's delay begins.
        while (nep.Verzoeken().empty() && std::chrono::steady_clock::now() < uiterlijk)
            std::this_thread::sleep_for(10ms);
        // Cancels and joins before failing, so the worker thread never outlives the locals it
        // captured.
        if (nep.Verzoeken().empty()) {
            c.Onderbreek();
            werker.join();
            FAIL() << "the run never asked the service";
        }
        // Gives the run time to get into the slow read or the pause before the cancel.
        std::this_thread::sleep_for(200ms);
        const auto begin = std::chrono::steady_clock::now();
        c.Onderbreek();
        werker.join();
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 1s);
        EXPECT_TRUE(run.onderbroken);
        // No line completed, and the second number was never sent.
        EXPECT_TRUE(rijen.empty());
        EXPECT_EQ(nep.Verzoeken().size(), 1u);
        SchrijfViesUitkomsten(*a, run, KlokNu());
        EXPECT_EQ(Lijn(1).GecontroleerdNummer, "");
        EXPECT_EQ(ViesStatusTekst(run, *a), "Verificatie onderbroken door gebruiker ");
        // The flag is cleared for the next run.
        EXPECT_FALSE(c.Onderbroken());
    }
}

TEST_F(ViesRunTest, TheConfiguredProxyCarriesTheCallWithItsPassword) {
    test::TijdelijkeOmgeving omgeving("vies-proxy");
    Instellingen inst;
    inst.CreateIniBestanden();
    // The fake stands in for the proxy: it gets the whole address and the proxy's credentials.
    NepVies proxy([](const NepVerzoek& v) {
        // Answers 407 with a Proxy-Authenticate challenge until the request carries the expected
        // Basic credentials, as a proxy would.
        if (v.kop.find("Proxy-Authorization: Basic YW5uYTpnZWhlaW0=") == std::string::npos)
            return NepAntwoord{407, "text/plain", "",
                               0ms, false,        "Proxy-Authenticate: Basic realm=\"proxy\"\r\n"};
        return Xml("checkVat-response-valid.xml");
    });
    ProxyGegevens p;
    p.gebruik = true;
    p.naam = " 127.0.0.1 ";
    p.poort = proxy.Poort();
    p.gebruiker = "anna";
    p.wachtwoord = "geheim";
    // The first dialog call sees the defaults, with the proxy off and port 80, and saves the new
    // values by returning true.
    ASSERT_TRUE(ProxyInstellingen(inst, [&](ProxyGegevens& g) {
        EXPECT_FALSE(g.gebruik);
        EXPECT_EQ(g.poort, 80);
        g = p;
        return true;
    }));
    // A dialog that returns false must leave the saved values as they were.
    EXPECT_FALSE(ProxyInstellingen(inst, [](ProxyGegevens& g) {
        g.naam = "niet bewaard";
        return false;
    }));
    const std::string ini = test::TijdelijkeOmgeving::Lees(omgeving.LaagA());
    // The host name is stored trimmed; the password does not appear as plain text in the ini.
    EXPECT_NE(ini.find("ProxyNaam=127.0.0.1"), std::string::npos);
    EXPECT_EQ(ini.find("geheim"), std::string::npos);
    inst.SchrijfInstelling(kProgrammaSectie, "GeavanceerdeViesCheck", "0");
    // A host under .invalid cannot be reached directly, so the call can only succeed through the
    // proxy.
    inst.SchrijfInstelling(kProgrammaSectie, "ViesAdres",
                           "http://vies.invalid/taxation_customs/vies/services/checkVatService");

    ViesInstellingen v = LeesViesInstellingen(inst);
    EXPECT_FALSE(v.geavanceerd);
    EXPECT_EQ(v.proxy.wachtwoord, "geheim");
    v.controleAdressen.clear();
    Regel("BE", "0403170701");
    TViesControle c(v);
    const ViesRun run = Voer(c);
    EXPECT_EQ(run.regels.at(0).staat, ViesStaat::Geldig);
    const auto verzoeken = proxy.Verzoeken();
    ASSERT_FALSE(verzoeken.empty());
    // Through a proxy the request line must carry the full address instead of the path.
    EXPECT_EQ(verzoeken.back().kop.rfind(
                  "POST http://vies.invalid/taxation_customs/vies/services/checkVatService", 0),
              0u);
}
