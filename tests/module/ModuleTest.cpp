/*
 * Tests the sending module against a fake gateway that uses a test certificate set. Each test
 * works in its own temporary folder named after the process and the test. ZetKlaar puts an
 * instance in the send folder and its record in the waiting list, and Verzend runs the module
 * once. Results are read from the run report and from the fake's count of deliveries and its
 * processes. They are also read from the module's own overview, through Regel, and from the
 * waiting or processing list files, through Lijst. Switches on the fake turn refusals, busy
 * answers, hangs and status failures on and off between runs.
 */
#include "module/NepDigipoort.h"
#include "module/TVerzendModule.h"
#include "module/TestPki.h"
#include "module/WusBericht.h"
#include "module/WusOndertekening.h"

#include "foundation/AtomischBestand.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "storage/TStatuslijst.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace vaxito;
using namespace vaxito::module;
using namespace vaxito::module::test;
namespace fs = std::filesystem;

namespace {

// Instance with a contact type only; the first test expects the role "Bedrijf" for it.
const std::string kInstantie =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbrli:xbrl "
    "xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" "
    "xmlns:bd-i=\"http://www.nltaxonomie.nl/nt15/bd/20201209/dictionary/bd-data\">"
    "<bd-i:ContactType contextRef=\"Msg\">BPL</bd-i:ContactType></xbrli:xbrl>\n";
// Instance with a consultant number; the first test expects the role "Intermediair" for it, so the
// role comes from the instance content.
const std::string kInstantieConsulent =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbrli:xbrl "
    "xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" "
    "xmlns:bd-i=\"http://www.nltaxonomie.nl/nt15/bd/20201209/dictionary/bd-data\">"
    "<bd-i:TaxConsultantNumber contextRef=\"Msg\">123456</bd-i:TaxConsultantNumber>"
    "</xbrli:xbrl>\n";

// The error flag by value: the record is packed.
int Vlag(const TStatusRec& r) {
    return r.foutVlag;
}

struct Indiening {
    std::int32_t soortCode;
    const char* berichtId;
    // Points at one of the constant instances above, which must outlive every use.
    const std::string* instantie;
};

struct ModuleTest : ::testing::Test {
    const TestPki& pki = TestPki::Geef();
    // Process id and test name keep parallel runs and separate tests out of each other's folders.
    fs::path data = fs::temp_directory_path() /
                    ("vaxito-module-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from data, so it must stay declared after data: members are set up in declaration
    // order.
    ModuleMappen mappen = ModuleMappenVan(data);
    MeldingOpname opname;
    // Uses the same certificate set as the module settings, so the fake accepts the client and the
    // client trusts the fake.
    NepDigipoort nep{pki};
    // Never set in these tests, so each run goes to its end.
    std::atomic<bool> stop{false};

    ModuleTest() {
        fs::create_directories(mappen.verzend);
        fs::create_directories(mappen.wachtlijst.parent_path());
        // Points the settings folder at the test folder so that no run touches a real one.
        ZetInstellingenMap(data);
    }
    // Removes everything a test wrote, including journal and lists.
    ~ModuleTest() override { fs::remove_all(data); }

    // Short waits keep failing cases fast. With 3 tries, a gateway busy twice still succeeds on
    // the third, and one busy 1000 times never does.
    DigipoortInstellingen Inst() const {
        DigipoortInstellingen d;
        d.basisAdres = nep.Basis();
        d.certificaat = pki.clientP12;
        d.serverCa = pki.caPem;
        d.wachtwoord = pki.wachtwoord;
        d.verbindTijd = std::chrono::milliseconds(2000);
        d.leesTijd = std::chrono::milliseconds(1000);
        d.pogingen = 3;
        d.pauze = std::chrono::milliseconds(10);
        d.statusPauze = std::chrono::milliseconds(10);
        d.statusRondes = 2;
        return d;
    }

    // A submission as the program hands it to the module: its instance in the send folder and its
    // record in the waiting list.
    void ZetKlaar(const Indiening& i, std::int32_t run = 1) {
        std::string fout;
        // ASSERT in a helper only leaves the helper, so a failed write is reported but the test
        // goes on.
        ASSERT_TRUE(SchrijfAtomisch(mappen.verzend / (std::string(i.berichtId) + ".xbrl"),
                                    *i.instantie, fout))
            << fout;
        TStatusRec r = LeegStatusRec();
        r.naam = "Bakkerij De Korst";
        r.naam2 = "Bakkerij De Korst";
        r.fiscaalNummer = "123456782";
        r.datum = "05112021";
        r.tijd = "1200";
        r.inGebruik = 1;
        r.run = run;
        r.soortCode = i.soortCode;
        r.subSoort = SubSoortVanCode(i.soortCode);
        r.volgnummer = 1;
        r.jaar = 2021;
        r.periode = static_cast<std::int32_t>(std::string(i.berichtId).size());
        r.berichtId = i.berichtId;
        ASSERT_TRUE(StatusRecInStatusLijstZetten(mappen.wachtlijst, r, mappen.verzend, {}));
    }

    // A list that cannot be read comes back empty, so a removed file and an empty list look the
    // same here.
    std::vector<TStatusRec> Lijst(const fs::path& pad) const {
        TStatuslijst l;
        l.SetFileNaam(pad);
        std::vector<TStatusRec> recs;
        if (l.ReadLijst(2, true))
            for (std::size_t i = 0; i < l.Count(); ++i) recs.push_back(l[i]);
        return recs;
    }

    // Builds a new module each call so that it reads the overview from disk. An unknown id returns
    // a default row with an empty state.
    ModuleRegel Regel(const std::string& id) const {
        std::string fout;
        for (const auto& r : TVerzendModule(mappen, Inst()).Overzicht(fout))
            if (r.berichtId == id) return r;
        return {};
    }

    RunVerslag Verzend(DigipoortInstellingen inst) {
        TVerzendModule m(mappen, std::move(inst));
        return m.Verzend(stop);
    }
    RunVerslag Verzend() { return Verzend(Inst()); }
};

const Indiening kAangifte{kSoortCodeAangifte, "123456782B01-0321-01", &kInstantie};
const Indiening kIcp{kSoortCodeIcp, "123456782B01C1321-01", &kInstantieConsulent};
const Indiening kSuppletie{kSoortCodeSuppletie, "123456782B01S0321-01", &kInstantie};

TEST_F(ModuleTest, EachKindIsDeliveredSignedAndFollowedToAcceptance) {
    for (const auto* i : {&kAangifte, &kIcp, &kSuppletie}) ZetKlaar(*i);
    const RunVerslag v = Verzend();

    // Prints the first message only when there is one.
    EXPECT_FALSE(v.Fout()) << (v.meldingen.empty() ? "" : v.meldingen.front());
    EXPECT_EQ(v.afgeleverd, 3);
    EXPECT_EQ(v.geaccepteerd, 3);
    EXPECT_TRUE(nep.Controlefouten().empty()) << nep.Controlefouten().front();
    EXPECT_EQ(nep.Aanleveringen(), 3);
    EXPECT_TRUE(Lijst(mappen.wachtlijst).empty());
    // The processing list file itself must be gone, not just empty.
    EXPECT_FALSE(fs::exists(mappen.verwerklijst)) << "an empty processing list goes";

    // What the gateway received: the kind's message kind, the fiscal number as identity, the
    // role from the instance, the message reference as delivery reference, the instance itself.
    struct Verwacht {
        const Indiening* i;
        const char* berichtsoort;
        const char* rol;
    };
    for (const Verwacht& w :
         {Verwacht{&kAangifte, "Omzetbelasting", "Bedrijf"}, Verwacht{&kIcp, "ICP", "Intermediair"},
          Verwacht{&kSuppletie, "Omzetbelasting", "Bedrijf"}}) {
        bool gevonden = false;
        for (const auto& p : nep.Processen()) {
            if (p.aanleverkenmerk != w.i->berichtId) continue;
            gevonden = true;
            EXPECT_EQ(p.berichtsoort, w.berichtsoort);
            EXPECT_EQ(p.rol, w.rol);
            EXPECT_EQ(p.identiteitNummer, "123456782");
            EXPECT_EQ(p.identiteitType, "Fi");
            EXPECT_EQ(p.inhoud, *w.i->instantie);
            const ModuleRegel r = Regel(w.i->berichtId);
            EXPECT_EQ(r.toestand, "geaccepteerd");
            EXPECT_EQ(r.kenmerk, p.kenmerk);
            EXPECT_EQ(r.laatsteCode, "500");
            // All three kinds go through the same five status codes.
            EXPECT_EQ(r.statussen.size(), 5u) << "100, 301, 405, 400, 500";
        }
        EXPECT_TRUE(gevonden) << w.i->berichtId;
    }

    // Nothing is delivered twice: a second run finds nothing to do.
    EXPECT_FALSE(Verzend().Fout());
    EXPECT_EQ(nep.Aanleveringen(), 3);
}

TEST_F(ModuleTest, TheSignatureVerifiesWithXmlsec1) {
    if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmlsec1 is not installed (scripts/setup.sh installs it)";
    ZetKlaar(kAangifte);
    Verzend();
    const fs::path bestand = data / "verzoek.xml";
    // Saves the exact envelope the fake received so xmlsec1 checks the bytes that were sent.
    std::ofstream(bestand, std::ios::binary) << nep.LaatsteAanlevering();
    // xmlsec1 is told which attributes are IDs: wsu:Id on the signed elements.
    std::string opdracht = "xmlsec1 --verify --pubkey-cert-pem '" + pki.clientPem.string() + "'";
    for (const auto& [ns, element] : {std::pair{kNsWsu, "Timestamp"},
                                      {kNsSoap, "Body"},
                                      {kNsWsa, "To"},
                                      {kNsWsa, "Action"},
                                      {kNsWsa, "MessageID"},
                                      {kNsWsa, "ReplyTo"}})
        opdracht += " --id-attr:Id " + ns + ":" + element;
    // Output goes to a log file in the test folder so that it stays out of the test output.
    opdracht += " '" + bestand.string() + "' >'" + (data / "xmlsec1.log").string() + "' 2>&1";
    EXPECT_EQ(std::system(opdracht.c_str()), 0);

    // A changed body no longer verifies.
    std::string envelop = nep.LaatsteAanlevering();
    // The 28 characters are the tag (14) plus "Omzetbelasting" (14). The replacement has the same
    // length and changes only the last letter, so only the signed body differs.
    envelop.replace(envelop.find("<berichtsoort>Omzetbelasting"), 28,
                    "<berichtsoort>Omzetbelastinx");
    std::ofstream(bestand, std::ios::binary | std::ios::trunc) << envelop;
    EXPECT_NE(std::system(opdracht.c_str()), 0);
}

TEST_F(ModuleTest, ARefusedDeliveryWaitsWithItsReasonAndCanBeSentAgain) {
    nep.weigerAanlevering = true;
    ZetKlaar(kAangifte);
    const RunVerslag v = Verzend();
    EXPECT_TRUE(v.Fout());
    EXPECT_EQ(v.nietAfgeleverd, 1);
    const auto wachtend = Lijst(mappen.wachtlijst);
    ASSERT_EQ(wachtend.size(), 1u);
    // A refused delivery stays waiting with the error flag set and the gateway's code in its text.
    EXPECT_EQ(Vlag(wachtend[0]), 1);
    EXPECT_NE(wachtend[0].foutTekst.str().find("ALS100"), std::string::npos);
    EXPECT_EQ(Regel(kAangifte.berichtId).toestand, "wachtend");

    nep.weigerAanlevering = false;
    EXPECT_FALSE(Verzend().Fout());
    EXPECT_EQ(Regel(kAangifte.berichtId).toestand, "geaccepteerd");
    // The count includes the refused attempt, so a successful resend makes 2.
    EXPECT_EQ(nep.Aanleveringen(), 2);
}

TEST_F(ModuleTest, ARejectionIsFinalWithItsCodeAndIsNeverSentAgain) {
    // Scripted status answers: a passed validation followed by a rejection code with its reason.
    nep.stappen = {{"301", "Validatie gelukt", "", ""},
                   {"510", "Validatie uitvragende partij niet gelukt", "BD0123",
                    "Het omzetbelastingnummer is onbekend."}};
    ZetKlaar(kAangifte);
    const RunVerslag v = Verzend();
    EXPECT_TRUE(v.Fout());
    EXPECT_EQ(v.afgewezen, 1);
    const ModuleRegel r = Regel(kAangifte.berichtId);
    EXPECT_EQ(r.toestand, "fout");
    EXPECT_NE(r.reden.find("BD0123"), std::string::npos);
    // The rejected record moves to the processing list with the flag set and the gateway's reason,
    // and is never delivered again.
    const auto verwerking = Lijst(mappen.verwerklijst);
    ASSERT_EQ(verwerking.size(), 1u);
    EXPECT_EQ(Vlag(verwerking[0]), 1);
    EXPECT_NE(verwerking[0].foutTekst.str().find("Het omzetbelastingnummer is onbekend."),
              std::string::npos);
    Verzend();
    EXPECT_EQ(nep.Aanleveringen(), 1);
}

TEST_F(ModuleTest, AFailingStatusServiceNeverMakesARejection) {
    nep.statusFout = true;
    ZetKlaar(kAangifte);
    const RunVerslag v = Verzend();
    EXPECT_TRUE(v.Fout());
    EXPECT_EQ(v.afgewezen, 0);
    EXPECT_EQ(Regel(kAangifte.berichtId).toestand, "afgeleverd");
    const auto verwerking = Lijst(mappen.verwerklijst);
    ASSERT_EQ(verwerking.size(), 1u);
    // Flag 0: a status failure alone is not treated as an error on the submission.
    EXPECT_EQ(Vlag(verwerking[0]), 0);

    nep.statusFout = false;
    TVerzendModule m(mappen, Inst());
    // Fetching statuses alone settles it, without a new delivery.
    EXPECT_FALSE(m.HaalStatussen(stop).Fout());
    const ModuleRegel r = Regel(kAangifte.berichtId);
    EXPECT_EQ(r.toestand, "geaccepteerd");
    EXPECT_EQ(r.statussen.front().code, "100")
        << "the statuses are asked whole after a lost answer";
    EXPECT_EQ(nep.Aanleveringen(), 1);
}

TEST_F(ModuleTest, ABusyGatewayIsTriedAgainAndNeverFailsASubmission) {
    nep.bezet = 2;
    ZetKlaar(kAangifte);
    EXPECT_FALSE(Verzend().Fout());
    EXPECT_EQ(Regel(kAangifte.berichtId).toestand, "geaccepteerd");
    EXPECT_EQ(nep.Aanleveringen(), 1);

    // Busy at every try: the submission waits with the reason.
    nep.bezet = 1000;
    ZetKlaar(kSuppletie);
    const RunVerslag v = Verzend();
    EXPECT_EQ(v.nietAfgeleverd, 1);
    const ModuleRegel r = Regel(kSuppletie.berichtId);
    EXPECT_EQ(r.toestand, "wachtend");
    EXPECT_NE(r.reden.find("bezet"), std::string::npos) << r.reden;
    nep.bezet = 0;
}

TEST_F(ModuleTest, ALostAnswerIsSettledThroughTheStatusService) {
    // The gateway took the delivery but its answer never came: the process is found, not resent.
    nep.hangNaAanlevering = true;
    ZetKlaar(kAangifte);
    Verzend();
    // The delivery is not resent after the lost answer; the status service supplies the reference.
    EXPECT_EQ(nep.Aanleveringen(), 1);
    const ModuleRegel r = Regel(kAangifte.berichtId);
    EXPECT_EQ(r.toestand, "geaccepteerd");
    EXPECT_EQ(r.kenmerk, nep.Processen().at(0).kenmerk);

    // A server error without the interface's fault after the gateway took it: the same.
    nep.hangNaAanlevering = false;
    nep.storingNaAanlevering = true;
    ZetKlaar(kSuppletie);
    Verzend();
    // Two in total: one for each submission, none repeated.
    EXPECT_EQ(nep.Aanleveringen(), 2);
    EXPECT_EQ(Regel(kSuppletie.berichtId).toestand, "geaccepteerd");
}

TEST_F(ModuleTest, ADeliveryThatHangsBeforeTheGatewayTookItWaitsAndCanBeSentAgain) {
    nep.hangZonderAanlevering = true;
    ZetKlaar(kIcp);
    const RunVerslag v = Verzend();
    EXPECT_EQ(v.nietAfgeleverd, 1);
    const ModuleRegel icp = Regel(kIcp.berichtId);
    EXPECT_EQ(icp.toestand, "wachtend");
    // The reason must say both that there was no answer and that nothing arrived, so the user
    // knows a resend is allowed.
    EXPECT_NE(icp.reden.find("Geen antwoord van Digipoort"), std::string::npos) << icp.reden;
    EXPECT_NE(icp.reden.find("niet aangekomen"), std::string::npos) << icp.reden;
    nep.hangZonderAanlevering = false;
    EXPECT_FALSE(Verzend().Fout());
    EXPECT_EQ(Regel(kIcp.berichtId).toestand, "geaccepteerd");
}

TEST_F(ModuleTest, ACrashBetweenDeliveryAndRecordingIsRecoveredWithoutSendingAgain) {
    ZetKlaar(kAangifte);
    // What a crash right after the request left behind: the journal says the delivery started,
    // the gateway has the process, the record still waits.
    JournaalRegel j;
    j.berichtId = kAangifte.berichtId;
    j.run = 1;
    j.soortCode = kSoortCodeAangifte;
    j.fiscaalNummer = "123456782";
    j.toestand = kBezig;
    j.berichtsoort = "Omzetbelasting";
    j.identiteit = {"123456782", "Fi"};
    // A start two seconds in the past makes the entry look like a delivery already under way.
    j.aanleverStart = std::time(nullptr) - 2;
    std::string fout;
    ASSERT_TRUE(ModuleJournaal(mappen.journaal).Schrijf(j, fout)) << fout;
    // The process exists only in the fake, with no delivery counted, so the module must find it by
    // the message reference.
    const std::string kenmerk =
        nep.RegistreerProces("Omzetbelasting", "123456782", "Fi", kAangifte.berichtId);

    EXPECT_FALSE(Verzend().Fout());
    // Zero deliveries shows the recovery used the status service instead of sending again.
    EXPECT_EQ(nep.Aanleveringen(), 0);
    const ModuleRegel r = Regel(kAangifte.berichtId);
    EXPECT_EQ(r.toestand, "geaccepteerd");
    EXPECT_EQ(r.kenmerk, kenmerk);
    EXPECT_TRUE(Lijst(mappen.wachtlijst).empty());
}

TEST_F(ModuleTest, TlsAndCertificateFaultsLeaveTheSubmissionWaiting) {
    struct Geval {
        const char* naam;
        fs::path certificaat;
        std::string wachtwoord;
        fs::path serverCa;
        const char* reden;
    };
    const Geval gevallen[] = {
        {"unknown client CA", pki.vreemdeP12, pki.wachtwoord, pki.caPem, "beveiligde verbinding"},
        {"wrong password", pki.clientP12, "fout", pki.caPem,
         "wachtwoord van het certificaat is onjuist"},
        {"untrusted server", pki.clientP12, pki.wachtwoord, pki.clientPem, "beveiligde verbinding"},
        {"no certificate", "", pki.wachtwoord, pki.caPem, "geen certificaat"},
    };
    ZetKlaar(kAangifte);
    // The same waiting record goes through every case, so each failure must leave exactly that one
    // record with the flag set.
    for (const Geval& g : gevallen) {
        DigipoortInstellingen inst = Inst();
        inst.certificaat = g.certificaat;
        inst.wachtwoord = g.wachtwoord;
        inst.serverCa = g.serverCa;
        const RunVerslag v = Verzend(inst);
        EXPECT_EQ(v.nietAfgeleverd, 1) << g.naam;
        const ModuleRegel r = Regel(kAangifte.berichtId);
        EXPECT_EQ(r.toestand, "wachtend") << g.naam;
        // Under TLS 1.3 the server refuses a client certificate after the client has finished its
        // side of the handshake: the refusal may arrive as a broken connection instead.
        const bool verbroken =
            std::string(g.naam) == "unknown client CA" &&
            r.reden.find("verbinding met Digipoort is verbroken") != std::string::npos;
        EXPECT_TRUE(r.reden.find(g.reden) != std::string::npos || verbroken)
            << g.naam << ": " << r.reden;
        ASSERT_EQ(Lijst(mappen.wachtlijst).size(), 1u);
        EXPECT_EQ(Vlag(Lijst(mappen.wachtlijst)[0]), 1) << g.naam;
    }
    EXPECT_EQ(nep.Aanleveringen(), 0);
    // At least one case must be refused at the TLS level.
    EXPECT_GE(nep.TlsWeigeringen(), 1);
}

TEST_F(ModuleTest, ARequestOutsideTheSchemaNeverLeaves) {
    DigipoortInstellingen inst = Inst();
    // One character over the limit, so the request fails the schema check before it is sent.
    inst.berichtsoortAangifte = std::string(81, 'O'); // the interface allows 80
    ZetKlaar(kAangifte);
    const RunVerslag v = Verzend(inst);
    EXPECT_EQ(v.nietAfgeleverd, 1);
    // No request of any kind reached the fake.
    EXPECT_EQ(nep.Verzoeken(), 0);
    EXPECT_NE(Regel(kAangifte.berichtId).reden.find("schema"), std::string::npos);
}

TEST_F(ModuleTest, TheIdentityTypeIsASetting) {
    DigipoortInstellingen inst = Inst();
    inst.identiteitType = "BTW";
    ZetKlaar(kAangifte);
    EXPECT_FALSE(Verzend(inst).Fout());
    ASSERT_EQ(nep.Processen().size(), 1u);
    // With the type set to BTW, the identity sent is the fiscal number with the B01 suffix instead
    // of the bare fiscal number.
    EXPECT_EQ(nep.Processen()[0].identiteitNummer, "123456782B01");
    EXPECT_EQ(nep.Processen()[0].identiteitType, "BTW");
}

} // namespace
