// The document: the notices a window will turn into signals, the lock that keeps two writers from
// losing each other's changes, and the files it refuses to replace.

#include "document/AangifteDocument.h"
#include "cli/AangifteJson.h"
#include "cli/Cli.h"
#include "model/Slots.h"
#include "storage/Slotbestand.h"
#include "storage/TBtwStream.h"
#include "support/Gelijktijdig.h"

#include <chrono>
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vaxito;
namespace fs = std::filesystem;
using Soort = Wijziging::Soort;

namespace {

// Records the announcements of a document, and the VAT due of box 5a of the quarter as it stood
// when the last one came.
struct Opname : DocumentWaarnemer {
    AangifteDocument& doc;
    std::vector<Aankondiging> aankondigingen;
    std::int32_t btwBijAankondiging = 0;
    explicit Opname(AangifteDocument& d) : doc(d) { doc.VoegWaarnemerToe(this); }
    ~Opname() override { doc.VerwijderWaarnemer(this); }
    void DocumentGewijzigd(const Aankondiging& a) override {
        aankondigingen.push_back(a);
        btwBijAankondiging = doc.aangifte().Getal(15, B_omzetbelasting);
    }
};

struct DocumentTest : ::testing::Test {
    fs::path map = fs::temp_directory_path() /
                   ("vaxito-doc-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    DocumentTest() { fs::create_directories(map); }
    ~DocumentTest() override {
        std::error_code ec;
        fs::permissions(map / "klant.O21a", fs::perms::owner_all, ec);
        fs::remove_all(map);
    }
    // A saved client: the monthly example, made as `vaxito-cli import` makes it.
    fs::path Klant() {
        std::istringstream in;
        std::ostringstream out, err;
        cli::Omgeving env{in, out, err};
        const std::string json = std::string(VAXITO_PROJECT) + "/examples/maandaangever.json";
        EXPECT_EQ(cli::Voer({"import", json, (map / "klant").string()}, env), cli::kGelukt)
            << err.str();
        return map / "klant";
    }
    int Set(const std::vector<std::string>& toewijzingen, std::string* fout = nullptr) {
        std::vector<std::string> args{"set", (map / "klant").string()};
        args.insert(args.end(), toewijzingen.begin(), toewijzingen.end());
        std::istringstream in;
        std::ostringstream out, err;
        cli::Omgeving env{in, out, err};
        const int code = cli::Voer(args, env);
        if (fout) *fout = err.str();
        return code;
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

} // namespace

// One batch, one announcement: the notices of every write that took effect, in order, after one
// recalculation (the derived boxes are still the old ones while the batch is open).
TEST_F(DocumentTest, ABatchIsAnnouncedOnceAfterOneRecalculation) {
    const fs::path pad = Klant();
    AangifteDocument doc;
    Opname opname(doc);
    ASSERT_TRUE(doc.Open(pad, AangifteDocument::Toegang::Schrijven).gelukt);
    ASSERT_EQ(opname.aankondigingen.size(), 1u);
    EXPECT_TRUE(opname.aankondigingen[0].vervangen);
    EXPECT_TRUE(opname.aankondigingen[0].wijzigingen.empty());
    EXPECT_FALSE(doc.Gewijzigd());

    // The command line's set path, through the document.
    opname.aankondigingen.clear();
    const std::int32_t btw = doc.aangifte().Getal(15, B_omzetbelasting);
    {
        auto bewerking = doc.Bewerk();
        cli::Toewijzing(bewerking.aangifte(), "#6049@15=5000");
        cli::Toewijzing(bewerking.aangifte(), "#6069@15=1050");
        cli::Toewijzing(bewerking.aangifte(), "#121=Bakkerij Jansen");
        cli::Toewijzing(bewerking.aangifte(), "F22=j");
        cli::Toewijzing(bewerking.aangifte(), "btwperiode=42");
        cli::Toewijzing(bewerking.aangifte(), "#6049@15=5000"); // the same value: no notice
        EXPECT_TRUE(opname.aankondigingen.empty());
        EXPECT_EQ(doc.aangifte().Getal(15, B_omzetbelasting), btw) << "not recalculated yet";
        EXPECT_TRUE(doc.Gewijzigd());
    }
    ASSERT_EQ(opname.aankondigingen.size(), 1u);
    EXPECT_EQ(opname.aankondigingen[0].wijzigingen,
              (std::vector<Wijziging>{{Soort::Getal, 15, 6049},
                                      {Soort::Getal, 15, 6069},
                                      {Soort::Algemeen, 0, 121},
                                      {Soort::Vlag, 0, 22},
                                      {Soort::PeriodeKeuze, 0, 1}}));
    EXPECT_FALSE(opname.aankondigingen[0].vervangen);
    EXPECT_EQ(opname.btwBijAankondiging, btw + 1050) << "recalculated before the announcement";

    // ICP lines edited, added and removed in the current ICP period.
    const int p = doc.aangifte().HuidigeIcpPeriode();
    const std::size_t n = doc.aangifte().Icp(p).Count();
    ASSERT_GE(n, 2u);
    opname.aankondigingen.clear();
    {
        auto bewerking = doc.Bewerk();
        IcpRegel r = doc.aangifte().Icp(p).Regel(2);
        r.Leveringen += 100;
        bewerking->ZetIcpRegel(p, 2, r);
        bewerking->ZetIcpRegel(p, 2, r); // unchanged
        EXPECT_EQ(bewerking->VoegIcpRegelToe(p, r), n + 1);
        bewerking->VerwijderIcpRegel(p, 1);
    }
    ASSERT_EQ(opname.aankondigingen.size(), 1u);
    EXPECT_EQ(opname.aankondigingen[0].wijzigingen,
              (std::vector<Wijziging>{{Soort::IcpRegel, p, 0, 2},
                                      {Soort::IcpToegevoegd, p, 0, n + 1},
                                      {Soort::IcpVerwijderd, p, 0, 1}}));

    // A batch that changes nothing announces nothing; saving announces nothing either, and the
    // saved file holds the changes.
    opname.aankondigingen.clear();
    EXPECT_TRUE(doc.Bewerk().Sluit().empty());
    std::string fout;
    ASSERT_TRUE(doc.Bewaar(&fout)) << fout;
    EXPECT_TRUE(opname.aankondigingen.empty());
    EXPECT_FALSE(doc.Gewijzigd());
    AangifteDocument terug;
    ASSERT_TRUE(terug.Open(pad, AangifteDocument::Toegang::Lezen).gelukt);
    EXPECT_EQ(terug.aangifte().Getal(15, B_NettoOmzetEenentwintig), 5000);
    EXPECT_EQ(terug.aangifte().Getal(15, B_omzetbelasting), btw + 1050);
    EXPECT_EQ(terug.aangifte().Algemeen(Bedrijfsnaam), "Bakkerij Jansen");
    EXPECT_EQ(terug.aangifte().Icp(p).Count(), n);
}

// Nested batches close as one: the inner one neither recalculates nor announces, the outer one
// announces both; the calculation's failed steps come out of the outermost close, once.
TEST_F(DocumentTest, NestedBatchesCloseAsOneAndHandTheirErrorsOutOnce) {
    AangifteDocument doc;
    doc.Nieuw();
    Opname opname(doc);
    const int p = doc.aangifte().HuidigeBtwPeriode();
    auto buiten = doc.Bewerk();
    buiten->ZetGetal(p, B_btwBedragEenentwintig, INT_MAX);
    {
        auto binnen = doc.Bewerk();
        binnen->ZetGetal(p, B_btwBedragnegen, 10);
        EXPECT_TRUE(binnen.Sluit().empty());
        EXPECT_TRUE(binnen.Sluit().empty());
    }
    EXPECT_TRUE(opname.aankondigingen.empty());
    EXPECT_TRUE(doc.BewerkingOpen());
    const std::vector<std::string> fout{"Fout in CalcOmzetbelasting:\r\nInteger overflow"};
    EXPECT_EQ(buiten.Sluit(), fout);
    EXPECT_TRUE(buiten.Sluit().empty()) << "handed out once";
    EXPECT_FALSE(doc.BewerkingOpen());
    ASSERT_EQ(opname.aankondigingen.size(), 1u);
    EXPECT_EQ(opname.aankondigingen[0].wijzigingen,
              (std::vector<Wijziging>{{Soort::Getal, p, B_btwBedragEenentwintig},
                                      {Soort::Getal, p, B_btwBedragnegen}}));
    EXPECT_EQ(opname.aankondigingen[0].fouten, fout);

    // Mended: the next batch hands out no error.
    auto herstel = doc.Bewerk();
    herstel->ZetGetal(p, B_btwBedragEenentwintig, 210);
    EXPECT_TRUE(herstel.Sluit().empty());
    EXPECT_EQ(doc.aangifte().Getal(p, B_omzetbelasting), 220);
}

// An exception inside a batch still closes it: what was written before is recalculated and
// announced, and the document takes the next batch as usual.
TEST_F(DocumentTest, AnExceptionInsideABatchClosesIt) {
    AangifteDocument doc;
    doc.Nieuw();
    Opname opname(doc);
    const int p = doc.aangifte().HuidigeBtwPeriode();
    EXPECT_THROW(
        {
            auto bewerking = doc.Bewerk();
            bewerking->ZetGetal(p, B_btwBedragEenentwintig, 210);
            bewerking->ZetGetal(p, 9999, 1); // no such slot
        },
        std::out_of_range);
    EXPECT_FALSE(doc.BewerkingOpen());
    ASSERT_EQ(opname.aankondigingen.size(), 1u);
    EXPECT_EQ(opname.aankondigingen[0].wijzigingen,
              (std::vector<Wijziging>{{Soort::Getal, p, B_btwBedragEenentwintig}}));
    EXPECT_EQ(doc.aangifte().Getal(p, B_omzetbelasting), 210);
    EXPECT_TRUE(doc.Gewijzigd());

    doc.Bewerk()->ZetGetal(p, B_btwBedragnegen, 9);
    ASSERT_EQ(opname.aankondigingen.size(), 2u);
    EXPECT_EQ(doc.aangifte().Getal(p, B_omzetbelasting), 219);
}

TEST_F(DocumentTest, SavingLeavesTheDeclarationAsItWas) {
    const fs::path pad = Klant();
    AangifteDocument doc;
    ASSERT_TRUE(doc.Open(pad, AangifteDocument::Toegang::Schrijven).gelukt);
    doc.Bewerk()->ZetBtwPeriodeKeuze(3);
    const Aangifte voor = doc.aangifte();
    std::string fout;
    ASSERT_TRUE(doc.Bewaar(&fout)) << fout;
    std::string a, b;
    Aangifte na = doc.aangifte();
    TBtwStream sa(const_cast<Aangifte&>(voor)), sb(na);
    ASSERT_TRUE(sa.PutDataToStream() && sb.PutDataToStream());
    EXPECT_EQ(sa.Bytes(), sb.Bytes());
    EXPECT_EQ(doc.aangifte().Algemeen(G_BtwPeriodeTag), voor.Algemeen(G_BtwPeriodeTag));
}

// Two writers never lose each other's change: the second meets the first one's lock and is told
// who holds it; a lock left by a process that no longer runs is taken over.
TEST_F(DocumentTest, WritersTakeTheLockAndStaleLocksAreTakenOver) {
    Klant();
    int pijp[2];
    ASSERT_EQ(::pipe(pijp), 0);
    const pid_t houder = ::fork();
    ASSERT_GE(houder, 0);
    if (houder == 0) {
        AangifteDocument doc;
        const bool open = doc.Open(map / "klant", AangifteDocument::Toegang::Schrijven).gelukt;
        const char c = open ? '1' : '0';
        (void)!::write(pijp[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(pijp[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    const std::string voor = Bytes(map / "klant.O21a");
    std::string fout;
    EXPECT_EQ(Set({"#6049@15=1"}, &fout), cli::kMislukt);
    EXPECT_NE(fout.find("wordt momenteel bewerkt door"), std::string::npos) << fout;
    EXPECT_NE(fout.find("(proces " + std::to_string(houder) + ")"), std::string::npos) << fout;
    EXPECT_EQ(Bytes(map / "klant.O21a"), voor);

    // Reading needs no lock.
    AangifteDocument lezer;
    EXPECT_TRUE(lezer.Open(map / "klant", AangifteDocument::Toegang::Lezen).gelukt);

    // The holder dies without releasing its lock: the next writer takes it over.
    ::kill(houder, SIGKILL);
    ::waitpid(houder, nullptr, 0);
    ::close(pijp[0]);
    ::close(pijp[1]);
    ASSERT_TRUE(fs::exists(map / "klant.O21$"));
    EXPECT_EQ(Set({"#6049@15=2"}, &fout), cli::kGelukt) << fout;
    EXPECT_FALSE(fs::exists(map / "klant.O21$")) << "the command released its lock";
    AangifteDocument doc;
    ASSERT_TRUE(doc.Open(map / "klant", AangifteDocument::Toegang::Lezen).gelukt);
    EXPECT_EQ(doc.aangifte().Getal(15, B_NettoOmzetEenentwintig), 2);
}

// Concurrent set commands: every change that reports success is in the file.
TEST_F(DocumentTest, ConcurrentWritersLoseNoChange) {
    Klant();
    constexpr int kSchrijvers = 6;
    std::vector<pid_t> kinderen;
    for (int i = 0; i < kSchrijvers; ++i) {
        const pid_t k = ::fork();
        ASSERT_GE(k, 0);
        if (k == 0) {
            // Each writer retries while another holds the lock, as a batch script would, for up
            // to a minute: on a loaded machine six writers in turn can take a few seconds.
            const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (std::chrono::steady_clock::now() < einde) {
                std::string fout;
                if (Set({"#" + std::to_string(6049) + "@" + std::to_string(1 + i) + "=" +
                         std::to_string(100 + i)},
                        &fout) == cli::kGelukt)
                    ::_exit(0);
                ::usleep(5000);
            }
            ::_exit(1);
        }
        kinderen.push_back(k);
    }
    for (pid_t k : kinderen) {
        int status = 0;
        ::waitpid(k, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    AangifteDocument doc;
    ASSERT_TRUE(doc.Open(map / "klant", AangifteDocument::Toegang::Lezen).gelukt);
    for (int i = 0; i < kSchrijvers; ++i)
        EXPECT_EQ(doc.aangifte().Getal(1 + i, B_NettoOmzetEenentwintig), 100 + i) << i;
}

// The lock alone, under short-lived processes: each round is a process that takes the lock, adds
// one to a counter file without any other protection, releases the lock and ends. Holders end all
// the time, so a waiting process often finds the process named in the lock gone; it must never
// take over a lock that a live process has just made, or two processes count at once and a count
// is lost.
TEST_F(DocumentTest, TheLockIsNeverHeldTwiceWhileHoldersComeAndGo) {
    const fs::path aangifte = map / "teller.O21a";
    const long n =
        test::TelOnderClaim(map / "teller.txt", 4, 60, true, [&](const std::function<void()>& tel) {
            Slotbestand slot(aangifte);
            const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (slot.Neem(nullptr, nullptr) != Slotbestand::Uitkomst::Genomen) {
                if (std::chrono::steady_clock::now() > einde) return false;
                ::usleep(200);
            }
            tel();
            return slot.Vrijgeven(nullptr);
        });
    EXPECT_EQ(n, 4 * 60);
    EXPECT_FALSE(fs::exists(map / "teller.O21$"));
}

// A declaration without write permission is read-only: writing commands refuse it and the file
// stays as it is, even for a user (root) whom the system would let write it.
TEST_F(DocumentTest, WriteProtectedDeclarationIsNeverReplaced) {
    Klant();
    const fs::path bestand = map / "klant.O21a";
    fs::permissions(bestand, fs::perms::owner_read | fs::perms::group_read);
    const std::string voor = Bytes(bestand);
    struct stat st {};
    ::stat(bestand.c_str(), &st);
    std::string fout;
    EXPECT_EQ(Set({"#6049@15=5000"}, &fout), cli::kMislukt);
    EXPECT_NE(fout.find("is alleen te lezen"), std::string::npos) << fout;
    EXPECT_EQ(Bytes(bestand), voor);
    struct stat na {};
    ::stat(bestand.c_str(), &na);
    EXPECT_EQ(na.st_ino, st.st_ino) << "the file was replaced";

    AangifteDocument doc;
    ASSERT_TRUE(doc.Open(map / "klant", AangifteDocument::Toegang::Schrijven).gelukt);
    EXPECT_TRUE(doc.AlleenLezen());
    EXPECT_FALSE(doc.Bewaar(&fout));
    EXPECT_FALSE(fs::exists(map / "klant.O21$")) << "a read-only document takes no lock";
}

// The 12000th line of a period is refused wherever a line is added: a file can hold only 11999,
// because line number 12000 marks the end of a list.
TEST_F(DocumentTest, APeriodNeverHoldsMoreLinesThanAFileCanKeep) {
    AangifteDocument doc;
    doc.Nieuw();
    TICPData vol;
    for (std::size_t i = 0; i < kMaxIcpRegels; ++i) {
        IcpRegel& r = vol.NieuweRegel();
        r.Landcode = "DE";
        r.BtwNummer = std::to_string(100000000 + i);
        r.Leveringen = 1;
        r.InGebruik = 1;
    }
    ASSERT_TRUE(doc.Bewerk()->VervangIcpRegels(13, vol));
    IcpRegel r = doc.aangifte().Icp(13).Regel(1);
    EXPECT_EQ(doc.Bewerk()->VoegIcpRegelToe(13, r), 0u);
    vol.NieuweRegel();
    EXPECT_FALSE(doc.Bewerk()->VervangIcpRegels(13, vol));
    std::string fout;
    ASSERT_TRUE(doc.BewaarAls(map / "vol", &fout)) << fout;
    AangifteDocument terug;
    ASSERT_TRUE(terug.Open(map / "vol", AangifteDocument::Toegang::Lezen).gelukt);
    EXPECT_EQ(terug.aangifte().Icp(13).Count(), kMaxIcpRegels);
}

namespace {

// A gate the background writer waits at until the test opens it.
struct Poort {
    std::mutex m;
    std::condition_variable cv;
    bool open = false, bereikt = false;
    void Wacht() {
        std::unique_lock l(m);
        bereikt = true;
        cv.notify_all();
        cv.wait(l, [this] { return open; });
    }
    void WachtTotBereikt() {
        std::unique_lock l(m);
        cv.wait(l, [this] { return bereikt; });
    }
    void Open() {
        std::lock_guard l(m);
        open = true;
        cv.notify_all();
    }
};

IcpRegel Klantregel(const char* naam) {
    IcpRegel r{};
    r.Naam = naam;
    r.Landcode = "DE";
    r.BtwNummer = "113866163";
    r.Leveringen = 100;
    return r;
}

} // namespace

// The snapshot taken when the save starts is what reaches the file; edits made while the worker
// writes (a text, a changed and an added ICP line) stay in the document, stay marked modified and
// go with the next save.
TEST_F(DocumentTest, BackgroundSaveWritesTheSnapshotAndKeepsLaterEdits) {
    const fs::path pad = Klant();
    AangifteDocument doc;
    ASSERT_TRUE(doc.Open(pad, AangifteDocument::Toegang::Schrijven).gelukt);
    const int p = doc.aangifte().HuidigeIcpPeriode();
    doc.Bewerk()->ZetAlgemeneTekst(Bedrijfsnaam, "Voor");
    doc.Bewerk()->VoegIcpRegelToe(p, Klantregel("Eerste"));
    Poort poort;
    int klaar = 0;
    doc.ZetAchtergrondHaak([&] { poort.Wacht(); });
    doc.ZetAchtergrondKlaar([&] { ++klaar; });
    std::string fout;
    ASSERT_TRUE(doc.BewaarOpAchtergrond(&fout)) << fout;
    poort.WachtTotBereikt();
    EXPECT_TRUE(doc.AchtergrondBezig());
    EXPECT_FALSE(doc.BewaarOpAchtergrond(&fout));
    EXPECT_EQ(fout, "De aangifte wordt al opgeslagen");
    const std::size_t n = doc.aangifte().Icp(p).Count();
    doc.Bewerk()->ZetAlgemeneTekst(Bedrijfsnaam, "Na");
    doc.Bewerk()->ZetIcpRegel(p, n, Klantregel("Gewijzigd"));
    doc.Bewerk()->VoegIcpRegelToe(p, Klantregel("Tweede"));
    poort.Open();
    const auto uitkomst = doc.NeemAchtergrondUitkomst();
    ASSERT_TRUE(uitkomst);
    EXPECT_TRUE(uitkomst->gelukt) << uitkomst->fout;
    EXPECT_EQ(uitkomst->bestand, AangifteBestand(pad));
    EXPECT_EQ(klaar, 1);
    EXPECT_FALSE(doc.NeemAchtergrondUitkomst()) << "reported once";
    EXPECT_TRUE(doc.Gewijzigd()) << "edits after the snapshot are not saved yet";
    EXPECT_EQ(doc.aangifte().Algemeen(Bedrijfsnaam), "Na");
    EXPECT_EQ(doc.aangifte().Icp(p).Regel(n).Naam.str(), "Gewijzigd");

    AangifteDocument lezer;
    ASSERT_TRUE(lezer.Open(pad, AangifteDocument::Toegang::Lezen).gelukt);
    EXPECT_EQ(lezer.aangifte().Algemeen(Bedrijfsnaam), "Voor");
    ASSERT_EQ(lezer.aangifte().Icp(p).Count(), n);
    EXPECT_EQ(lezer.aangifte().Icp(p).Regel(n).Naam.str(), "Eerste");

    // Nothing changed during the next one: the document is saved.
    doc.ZetAchtergrondHaak({});
    ASSERT_TRUE(doc.BewaarOpAchtergrond(&fout)) << fout;
    doc.WachtOpAchtergrond();
    EXPECT_FALSE(doc.Gewijzigd());
    ASSERT_TRUE(lezer.Open(pad, AangifteDocument::Toegang::Lezen).gelukt);
    EXPECT_EQ(lezer.aangifte().Algemeen(Bedrijfsnaam), "Na");
    EXPECT_EQ(lezer.aangifte().Icp(p).Count(), n + 1);
    EXPECT_EQ(lezer.aangifte().Icp(p).Regel(n).Naam.str(), "Gewijzigd");
}

// Saving, saving under another name, opening and closing wait for a running background save:
// there is never a second writer, and the later save holds the later state. The lock is kept
// until the background save is done.
TEST_F(DocumentTest, EverythingThatTouchesTheFileWaitsForTheBackgroundSave) {
    const fs::path pad = Klant();
    const std::vector<std::pair<const char*, std::function<void(AangifteDocument&)>>> gevallen = {
        {"Bewaar", [](AangifteDocument& d) { EXPECT_TRUE(d.Bewaar(nullptr)); }},
        {"Sluit", [](AangifteDocument& d) { d.Sluit(); }},
        {"Nieuw", [](AangifteDocument& d) { d.Nieuw(); }},
        {"Open",
         [&](AangifteDocument& d) {
             EXPECT_TRUE(d.Open(pad, AangifteDocument::Toegang::Schrijven).gelukt);
         }},
        {"BewaarAls",
         [&](AangifteDocument& d) { EXPECT_TRUE(d.BewaarAls(map / "ander", nullptr)); }},
    };
    for (const auto& [naam, doe] : gevallen) {
        AangifteDocument doc;
        ASSERT_TRUE(doc.Open(pad, AangifteDocument::Toegang::Schrijven).gelukt);
        doc.Bewerk()->ZetAlgemeneTekst(Bedrijfsnaam, naam);
        std::atomic<bool> schrijft{false};
        doc.ZetAchtergrondHaak([&] {
            schrijft = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            EXPECT_TRUE(fs::exists(fs::path(pad.string() + ".O21$"))) << naam;
            schrijft = false;
        });
        ASSERT_TRUE(doc.BewaarOpAchtergrond(nullptr));
        while (!schrijft) std::this_thread::yield();
        doe(doc);
        EXPECT_FALSE(doc.AchtergrondBezig()) << naam;
        const auto uitkomst = doc.NeemAchtergrondUitkomst();
        ASSERT_TRUE(uitkomst) << naam;
        EXPECT_TRUE(uitkomst->gelukt) << naam;
        AangifteDocument lezer;
        ASSERT_TRUE(lezer.Open(pad, AangifteDocument::Toegang::Lezen).gelukt);
        EXPECT_EQ(lezer.aangifte().Algemeen(Bedrijfsnaam), naam);
        for (const auto& e : fs::directory_iterator(map))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
                << naam << ": " << e.path();
        fs::remove(map / "ander.O21a");
    }
}

// A failing background save is reported with its reason and leaves the document modified; a
// document that cannot be saved does not start one.
TEST_F(DocumentTest, BackgroundSaveFailuresAreReportedAndNothingIsLost) {
    const fs::path pad = Klant();
    AangifteDocument doc;
    ASSERT_TRUE(doc.Open(pad, AangifteDocument::Toegang::Schrijven).gelukt);
    doc.Bewerk()->ZetAlgemeneTekst(Bedrijfsnaam, "Niet kwijt");
    const fs::path bestand = AangifteBestand(pad);
    // The file is replaced by a folder of the same name while the worker starts: the rename that
    // completes the save fails.
    doc.ZetAchtergrondHaak([&] {
        fs::rename(bestand, map / "bewaard.O21a");
        fs::create_directory(bestand);
    });
    std::string fout;
    ASSERT_TRUE(doc.BewaarOpAchtergrond(&fout)) << fout;
    const auto uitkomst = doc.NeemAchtergrondUitkomst();
    ASSERT_TRUE(uitkomst);
    EXPECT_FALSE(uitkomst->gelukt);
    EXPECT_EQ(uitkomst->fout.rfind("Fout bij opslaan van " + bestand.string() + ":\r\n", 0), 0u)
        << uitkomst->fout;
    EXPECT_TRUE(doc.Gewijzigd());
    EXPECT_EQ(doc.aangifte().Algemeen(Bedrijfsnaam), "Niet kwijt");
    fs::remove(bestand);
    fs::rename(map / "bewaard.O21a", bestand);

    doc.ZetAchtergrondHaak({});
    AangifteDocument lezen;
    ASSERT_TRUE(lezen.Open(pad, AangifteDocument::Toegang::Lezen).gelukt);
    EXPECT_FALSE(lezen.BewaarOpAchtergrond(&fout));
    EXPECT_EQ(fout, "De aangifte " + bestand.string() +
                        " is geopend zonder het Lockbestand en wordt niet opgeslagen");
    AangifteDocument naamloos;
    EXPECT_FALSE(naamloos.BewaarOpAchtergrond(&fout));
    EXPECT_EQ(fout, "De aangifte heeft nog geen naam");
    EXPECT_FALSE(lezen.AchtergrondBezig());
    EXPECT_FALSE(naamloos.NeemAchtergrondUitkomst());
}

namespace {

// Everything the calculation derives, compared between two declarations: the stored data with the
// derived line fields, the derived values, and what BerekendJson leaves out.
void VerwachtZelfdeBerekening(const Aangifte& x, const Aangifte& y, int stap) {
    SCOPED_TRACE("na wijziging " + std::to_string(stap));
    EXPECT_EQ(NaarJson(x), NaarJson(y));
    EXPECT_EQ(BerekendJson(x), BerekendJson(y));
    EXPECT_EQ(x.berekend().fouten, y.berekend().fouten);
    EXPECT_EQ(x.berekend().OpgaafVerzendbaar, y.berekend().OpgaafVerzendbaar);
    EXPECT_EQ(x.berekend().fiscaleEenheidMelding, y.berekend().fiscaleEenheidMelding);
    for (int i = 1; i <= kAantalIcpPerioden; ++i) {
        SCOPED_TRACE("ICP-periode " + std::to_string(i));
        for (int n = 1000; n <= 1040; ++n) EXPECT_EQ(x.IcpBedrag(i, n), y.IcpBedrag(i, n)) << n;
        for (int s = 6001; s <= 6120; ++s) EXPECT_EQ(x.Getal(i, s), y.Getal(i, s)) << s;
        ASSERT_EQ(x.Icp(i).Count(), y.Icp(i).Count());
        for (std::size_t k = 1; k <= x.Icp(i).Count(); ++k)
            EXPECT_EQ(std::memcmp(&x.Icp(i).Regel(k), &y.Icp(i).Regel(k), sizeof(IcpRegel)), 0)
                << "regel " << k;
    }
}

} // namespace

// A change recalculates only the lines of the ICP periods it touched; whatever the edits, every
// figure is what recalculating the whole declaration gives. The edits cover lines of the current
// and of other periods (amounts, numbers, corrections, one that overflows and fails the step),
// added and removed lines, a replaced list, another current period and the company data that
// the statement reads.
TEST_F(DocumentTest, RecalculatingTheChangedPeriodsGivesWhatTheWholeRecalculationGives) {
    const fs::path pad = Klant();
    AangifteDocument doc;
    ASSERT_TRUE(doc.Open(pad, AangifteDocument::Toegang::Schrijven).gelukt);
    const char* const landen[] = {"DE", "be", " FR", "XX", "EU", ""};
    const char* const nummers[] = {"113866163", "0468561072", "12",
                                   "",          "U14243102",  "1234567890123"};
    const char* const jaren[] = {"2020", "20", "2009", "2021", ""};
    const char* const codes[] = {"k4", "3", "m13", "j", "mjf", ""};
    const int tags[] = {1, 7, 41, 42, 43, 44, 71, 99, 50};
    std::mt19937 rnd(20210401);
    auto kies = [&](std::size_t n) { return static_cast<std::size_t>(rnd() % n); };
    {
        auto b = doc.Bewerk();
        for (int i : {1, 5, 13, 14, 15, 16, 21})
            for (int k = 0; k < 4; ++k) {
                auto r = LegeIcpRegel();
                r->Naam = "Klant";
                r->Landcode = landen[k % 2];
                r->BtwNummer = nummers[k % 2];
                r->Leveringen = 100 * (k + 1);
                b->VoegIcpRegelToe(i, *r);
            }
    }
    {
        Aangifte geheel(doc.aangifte());
        BerekenAlles(geheel);
        VerwachtZelfdeBerekening(doc.aangifte(), geheel, -1);
        if (::testing::Test::HasFailure()) return;
    }
    for (int stap = 0; stap < 150; ++stap) {
        {
            auto b = doc.Bewerk();
            const int aantal = 1 + static_cast<int>(kies(3));
            for (int w = 0; w < aantal; ++w) {
                const int i = 1 + static_cast<int>(kies(kAantalIcpPerioden));
                const std::size_t n = b->Icp(i).Count();
                switch (kies(10)) {
                case 0:
                case 1:
                case 2:
                case 3: {
                    if (n == 0) break;
                    const std::size_t k = 1 + kies(n);
                    IcpRegel r = b->Icp(i).Regel(k);
                    r.Landcode = landen[kies(6)];
                    r.BtwNummer = nummers[kies(6)];
                    r.Leveringen = static_cast<std::int32_t>(kies(3)) * 500 - 400;
                    r.Diensten = kies(2) ? 0 : 75;
                    IcpCorrectie& c = r.CorrLeveringen[kies(4)];
                    c.Bedrag = kies(3) == 0 ? 0 : -30;
                    c.Jaar = jaren[kies(5)];
                    c.Periode = codes[kies(6)];
                    // Four corrections whose sum does not fit the line's total: the step fails.
                    if (kies(12) == 0)
                        for (auto& e : r.CorrAbc) e.Bedrag = 2'000'000'000;
                    else if (kies(3) == 0)
                        for (auto& e : r.CorrAbc) e.Bedrag = 0;
                    r.VoorraadDezePeriode = kies(4) == 0 ? "j" : "";
                    b->ZetIcpRegel(i, k, r);
                    break;
                }
                case 4: {
                    auto r = LegeIcpRegel();
                    r->Naam = "Nieuw";
                    r->Landcode = landen[kies(6)];
                    r->BtwNummer = nummers[kies(6)];
                    r->AbcLeveringen = 60;
                    b->VoegIcpRegelToe(i, *r);
                    break;
                }
                case 5:
                    if (n > 0) b->VerwijderIcpRegel(i, 1 + kies(n));
                    break;
                case 6: {
                    TICPData lijst = b->Icp(1 + static_cast<int>(kies(kAantalIcpPerioden)));
                    b->VervangIcpRegels(i, std::move(lijst));
                    break;
                }
                case 7:
                    b->ZetIcpPeriodeKeuze(tags[kies(std::size(tags))]);
                    break;
                case 8:
                    b->ZetGetal(i, kies(2) ? B_IcpTwijfelachtig : B_NettoOmzetEenentwintig,
                                static_cast<std::int32_t>(kies(1000)));
                    break;
                default:
                    b->ZetAlgemeneTekst(kies(2) ? P_BTWiclFE : p_postcodeverzendIcl,
                                        kies(2) ? "" : "123456782");
                    break;
                }
            }
        }
        Aangifte geheel(doc.aangifte());
        BerekenAlles(geheel);
        VerwachtZelfdeBerekening(doc.aangifte(), geheel, stap);
        if (::testing::Test::HasFailure()) break;
    }
}
