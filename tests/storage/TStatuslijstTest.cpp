#include "storage/TStatuslijst.h"

#include "foundation/ErrorLog.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "support/Gelijktijdig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using namespace vaxito;
namespace fs = std::filesystem;

namespace {

struct StatuslijstTest : ::testing::Test {
    fs::path map = fs::temp_directory_path() /
                   ("vaxito-status-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path lijst = map / "Waiting.bpi";
    fs::path inf = map / "Waiting.inf";
    MeldingOpname opname;
    int geslapen = 0; // milliseconds the list would have slept
    std::time_t nu = std::time(nullptr);
    // A date set for the declaration's rules does not change the age of a lock file.
    KlokVervanger klok{{2021, 11, 5, 12, 0}};

    StatuslijstTest() {
        fs::create_directories(map);
        ZetInstellingenMap(map);
    }
    ~StatuslijstTest() override { fs::remove_all(map); }

    StatusWachten Wachten(std::function<bool()> tussendoor = {}) {
        StatusWachten w;
        w.tussendoor = std::move(tussendoor);
        w.slaap = [this](int ms) { geslapen += ms; };
        return w;
    }
    static void Schrijf(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string Lees(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static std::string Lock(bool vlag, std::int32_t teller) {
        std::string b(5, '\0');
        b[0] = vlag ? 1 : 0;
        std::memcpy(b.data() + 1, &teller, 4);
        return b;
    }
    void ZetTijd(const fs::path& p, std::time_t t) {
        const utimbuf tijden{t, t};
        ASSERT_EQ(::utime(p.c_str(), &tijden), 0);
    }
    static TStatusRec Rec(std::int32_t soort, const char* fi, std::int32_t periode,
                          std::int32_t run, const char* id) {
        TStatusRec r = LeegStatusRec();
        r.soortCode = soort;
        r.inGebruik = 1;
        r.fiscaalNummer = fi;
        r.jaar = 2021;
        r.periode = periode;
        r.subSoort = 3;
        r.volgnummer = 1;
        r.run = run;
        r.berichtId = id;
        return r;
    }
    static std::string Bytes(const TStatusRec& r) {
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }
};

TEST_F(StatuslijstTest, ReadsRecordsAndSkipsEmptyOnes) {
    TStatusRec leeg = LeegStatusRec();
    Schrijf(lijst, Bytes(Rec(196, "123456782", 10, 1, "A-01")) + Bytes(leeg) + "xyz");
    TStatuslijst l(Wachten());
    l.SetFileNaam(lijst);
    ASSERT_TRUE(l.ReadLijst(2, true));
    EXPECT_EQ(l.Count(), 1u);
    EXPECT_EQ(l.Overgeslagen(), 1u);
    EXPECT_EQ(l[0].berichtId.str(), "A-01");
    // Reading without the lock leaves nothing to write back.
    try {
        l.WriteLijst();
        FAIL() << "WriteLijst without the lock";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "InGebruik = FALSE");
    }
}

TEST_F(StatuslijstTest, NamesAndRightsAreChecked) {
    TStatuslijst l;
    try {
        l.GetHeeftRechten();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "GetHeeftRechten: setfilenaam niet uitgevoerd");
    }
    try {
        l.SetFileNaam("");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "SetFileNaam: Lege AnsiString");
    }
    try {
        l.WriteLijst();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Lijstgelezen = FALSE");
    }
}

TEST_F(StatuslijstTest, WriteCountsAndReleasesTheLock) {
    Schrijf(inf, Lock(false, 41));
    {
        TStatuslijst l(Wachten());
        l.SetFileNaam(lijst);
        ASSERT_TRUE(l.ReadLijst(1, true));
        EXPECT_TRUE(l.InGebruik());
        EXPECT_EQ(Lees(inf), Lock(true, 41));
        TStatusRec r = Rec(196, "123456782", 10, 1, "A-01");
        r.route.clear();
        r.teken640 = "j";
        l.VoegStatusRecToe(r);
        l.WriteLijst();
        EXPECT_FALSE(l.InGebruik());
    }
    EXPECT_EQ(Lees(inf), Lock(false, 42));
    const std::string bytes = Lees(lijst);
    ASSERT_EQ(bytes.size(), 753u);
    EXPECT_EQ(bytes.substr(687, 2), std::string("\x01n", 2)); // empty route on insertion
    EXPECT_EQ(fs::status(lijst).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Processes of this program that claim the list at the same moment get it one after the other:
// each round adds one to a counter file while it holds the list.
TEST_F(StatuslijstTest, TwoProgramsNeverHoldTheListAtOnce) {
    Schrijf(inf, Lock(false, 1));
    StatusWachten wachten;
    wachten.slaap = [](int) { ::usleep(100); };
    const long n = test::TelOnderClaim(map / "teller.txt", 4, 50, false,
                                       [&](const std::function<void()>& tel) {
                                           TStatuslijst l(wachten);
                                           l.SetFileNaam(lijst);
                                           while (!l.ReadLijst(1, true)) {}
                                           tel();
                                           l.WriteLijst();
                                           return true;
                                       });
    EXPECT_EQ(n, 4 * 50);
    EXPECT_EQ(Lees(inf)[0], '\0');
}

// Another process creates the list while this one waits for the lock: its records are read
// under the lock, not overwritten with an empty list decided before.
TEST_F(StatuslijstTest, AListCreatedWhileWaitingForTheLockIsKept) {
    Schrijf(inf, Lock(true, 7));
    int tries = 0;
    const StatusWachten w = Wachten([&] {
        if (++tries == 1) {
            Schrijf(lijst, Bytes(Rec(196, "123456782", 10, 1, "A-01")));
            Schrijf(inf, Lock(false, 8));
        }
        return true;
    });
    ASSERT_TRUE(
        StatusRecInStatusLijstZetten(lijst, Rec(197, "123456782", 10, 1, "B-01"), map, map, w));
    TStatuslijst l;
    l.SetFileNaam(lijst);
    ASSERT_TRUE(l.ReadLijst(2, true));
    ASSERT_EQ(l.Count(), 2u);
    EXPECT_EQ(l[0].berichtId.str(), "A-01");
    EXPECT_EQ(l[1].berichtId.str(), "B-01");
    EXPECT_EQ(Lees(inf), Lock(false, 9));
}

// Processes that put their records into an empty waiting list at the same moment, as
// submissions started together do: every record is in the list afterwards.
TEST_F(StatuslijstTest, RecordsPutAtOnceIntoAnEmptyListAreAllKept) {
    constexpr int kProcessen = 6, kRondes = 3;
    for (int ronde = 0; ronde < kRondes; ++ronde) {
        SCOPED_TRACE(ronde);
        fs::remove(lijst);
        fs::remove(inf);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> processen;
        for (int i = 0; i < kProcessen; ++i) {
            const pid_t p = ::fork();
            if (p == 0) {
                // Every process waits until the parent closes the pipe, so that all begin at once.
                ::close(start[1]);
                char c;
                while (::read(start[0], &c, 1) < 0 && errno == EINTR) {}
                StatusWachten w;
                w.slaap = [](int) { ::usleep(2000); };
                w.bezet = [](const std::string&) { return StatusWachten::Opnieuw; };
                const std::string id = "R" + std::to_string(i);
                ::_exit(StatusRecInStatusLijstZetten(
                            lijst, Rec(196, "123456782", i + 1, 1, id.c_str()), map, map, w)
                            ? 0
                            : 1);
            }
            ASSERT_GT(p, 0);
            processen.push_back(p);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t p : processen) {
            int status = 0;
            ASSERT_EQ(::waitpid(p, &status, 0), p);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        TStatuslijst l;
        l.SetFileNaam(lijst);
        ASSERT_TRUE(l.ReadLijst(2, true));
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < l.Count(); ++i) ids.push_back(l[i].berichtId.str());
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<std::string>{"R0", "R1", "R2", "R3", "R4", "R5"}));
    }
}

// A list that is not a whole number of records keeps its bytes: it is never written, and every
// reader names the file and the damage.
TEST_F(StatuslijstTest, ADamagedListIsReportedAndNeverWritten) {
    const std::string bytes = Bytes(Rec(196, "123456782", 10, 1, "A-01")) +
                              Bytes(Rec(196, "123456782", 9, 1, "A-02")).substr(0, 100);
    Schrijf(lijst, bytes);
    {
        TStatuslijst l(Wachten());
        l.SetFileNaam(lijst);
        ASSERT_TRUE(l.ReadLijst(2, true));
        EXPECT_EQ(l.Count(), 1u);
        EXPECT_TRUE(l.Beschadigd());
        EXPECT_EQ(l.Fout(), "De statuslijst " + lijst.string() +
                                " is beschadigd: 853 bytes is geen veelvoud van 753 "
                                "(de recordlengte)");
    }
    std::string fout;
    EXPECT_FALSE(StatusRecInStatusLijstZetten(lijst, Rec(196, "123456782", 11, 1, "A-03"), map, map,
                                              Wachten(), &fout));
    EXPECT_NE(fout.find("De statuslijst " + lijst.string() + " is beschadigd"), std::string::npos)
        << fout;
    EXPECT_EQ(Lees(lijst), bytes);
    EXPECT_EQ(Lees(inf)[0], '\0'); // the lock was given back
}

// A FIFO or a device under the name of a list or its lock record would stall or mislead every
// reader: it is refused at once, without waiting and retrying, and the message names it.
TEST_F(StatuslijstTest, SpecialFilesAreRefusedAtOnce) {
    struct Geval {
        const char* naam;
        fs::path pad;
        bool fifo; // else a symbolic link to /dev/zero
        bool leesbaarZonderLock;
    };
    const Geval gevallen[] = {
        {"list is a FIFO", lijst, true, false},
        {"lock record is a FIFO", inf, true, true},
        {"list is /dev/zero", lijst, false, false},
        {"lock record is /dev/zero", inf, false, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        fs::remove(lijst);
        fs::remove(inf);
        if (g.fifo)
            ASSERT_EQ(::mkfifo(g.pad.c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/zero", g.pad);
        geslapen = 0;
        for (int mode : {1, 0, 2}) {
            TStatuslijst l(Wachten());
            l.SetFileNaam(lijst);
            if (mode == 2 && g.leesbaarZonderLock) {
                EXPECT_TRUE(l.ReadLijst(mode, true));
                continue;
            }
            EXPECT_FALSE(l.ReadLijst(mode, true)) << mode;
            EXPECT_EQ(l.Fout(), "ReadLijst(" + lijst.string() + "): " + g.pad.string() +
                                    " is geen gewoon bestand")
                << mode;
        }
        EXPECT_EQ(geslapen, 0);
        EXPECT_EQ(fs::symlink_status(g.pad).type(),
                  g.fifo ? fs::file_type::fifo : fs::file_type::symlink);
    }
}

TEST_F(StatuslijstTest, AHeldLockIsWaitedForBetweenTries) {
    Schrijf(inf, Lock(true, 7));
    int tries = 0;
    // The other process lets go while this one waits; the callback runs between the tries.
    TStatuslijst l(Wachten([&] {
        if (++tries == 2) Schrijf(inf, Lock(false, 8));
        return true;
    }));
    l.SetFileNaam(lijst);
    ASSERT_TRUE(l.ReadLijst(1, false));
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(geslapen, 1000);
    EXPECT_EQ(Lees(inf), Lock(true, 8));
}

TEST_F(StatuslijstTest, ALockThatStaysHeldEndsInTheQuestionOrFails) {
    Schrijf(inf, Lock(true, 7));
    {
        TStatuslijst l(Wachten());
        l.SetFileNaam(lijst);
        EXPECT_FALSE(l.ReadLijst(1, true));
        EXPECT_EQ(geslapen, 1500); // three more tries, 500 ms apart
    }
    EXPECT_EQ(Lees(inf), Lock(true, 7)); // someone else's lock stays

    // Cancelling the wait ends it at once.
    std::atomic<bool> stop{true};
    StatusWachten w = Wachten();
    w.annuleer = &stop;
    {
        TStatuslijst l(w);
        l.SetFileNaam(lijst);
        EXPECT_FALSE(l.ReadLijst(1, true));
    }

    // "Negeren" frees the list and claims it.
    std::string gevraagd;
    w = Wachten();
    w.bezet = [&](const std::string& melding) {
        gevraagd = melding;
        return StatusWachten::Negeren;
    };
    TStatuslijst l(w);
    l.SetFileNaam(lijst);
    ASSERT_TRUE(l.ReadLijst(1, false));
    EXPECT_EQ(gevraagd, "Het bestand (" + lijst.string() +
                            ")\r\nis momenteel in gebruik door een andere applicatie.\r\n\r\n"
                            "Afbreken \t Verwerken van dit bestand overslaan\r\n"
                            "Opnieuw \t Nogmaals proberen dit bestand te verwerken\r\n"
                            "Negeren \t Geeft het bestand vrij");
    EXPECT_TRUE(l.InGebruik());
}

TEST_F(StatuslijstTest, AStaleLockIsTakenOver) {
    Schrijf(inf, Lock(true, 3));
    ZetTijd(inf, nu - 3 * 3600);
    TStatuslijst l(Wachten());
    l.SetFileNaam(lijst);
    ASSERT_TRUE(l.ReadLijst(1, true));
    EXPECT_EQ(geslapen, 0);
    EXPECT_EQ(Lees(inf), Lock(true, 3));
}

TEST_F(StatuslijstTest, AnEmptyLockFileIsReadAgainThenFree) {
    Schrijf(inf, "");
    TStatuslijst l(Wachten());
    l.SetFileNaam(lijst);
    ASSERT_TRUE(l.ReadLijst(1, true));
    EXPECT_EQ(geslapen, 800); // five reads, 200 ms apart
}

TEST_F(StatuslijstTest, AnEarlierRunOfTheSameReturnIsReplacedWithItsFiles) {
    const fs::path verzend = map / "verzend", verslag = map / "verslag";
    fs::create_directories(verzend);
    fs::create_directories(verslag);
    Schrijf(verzend / "123456782B01-1021-01.xbrl", "x");
    Schrijf(verslag / "123456782B01-1021-01.pdf", "x");
    Schrijf(verzend / "123456782B01-0921-01.xbrl", "x");
    Schrijf(lijst, Bytes(Rec(196, "123456782", 10, 1, "123456782B01-1021-01")) +
                       Bytes(Rec(196, "123456782", 9, 1, "123456782B01-0921-01")) +
                       Bytes(Rec(197, "123456782", 10, 1, "123456782B01C1021-01")));
    // A name in the list that would lead out of the folders deletes nothing.
    Schrijf(map / "buiten.xbrl", "x");
    TStatusRec kwaad = Rec(196, "999999999", 10, 1, "../buiten");
    Schrijf(lijst, Lees(lijst) + Bytes(kwaad));

    ASSERT_TRUE(StatusRecInStatusLijstZetten(
        lijst, Rec(196, "123456782", 10, 2, "123456782B01-1021-02"), verzend, verslag, Wachten()));
    ASSERT_TRUE(StatusRecInStatusLijstZetten(
        lijst, Rec(196, "999999999", 10, 2, "999999999B01-1021-02"), verzend, verslag, Wachten()));
    TStatuslijst l;
    l.SetFileNaam(lijst);
    ASSERT_TRUE(l.ReadLijst(2, true));
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < l.Count(); ++i) ids.push_back(l[i].berichtId.str());
    EXPECT_EQ(ids, (std::vector<std::string>{"123456782B01-0921-01", "123456782B01C1021-01",
                                             "123456782B01-1021-02", "999999999B01-1021-02"}));
    EXPECT_FALSE(fs::exists(verzend / "123456782B01-1021-01.xbrl"));
    EXPECT_FALSE(fs::exists(verslag / "123456782B01-1021-01.pdf"));
    EXPECT_TRUE(fs::exists(verzend / "123456782B01-0921-01.xbrl"));
    EXPECT_TRUE(fs::exists(map / "buiten.xbrl"));
}

TEST_F(StatuslijstTest, OverviewOfWaitingSubmissions) {
    TStatusRec a = Rec(196, "123456782", 10, 3, "A");
    a.naam = "Bakkerij De Vries B.V.";
    a.datum = "05112021";
    TStatusRec b = Rec(195, "123456782", 10, 1, "B");
    b.naam = "Bakkerij";
    b.datum = "06112021";
    b.foutVlag = 1;
    b.foutTekst = "Geweigerd";
    Schrijf(lijst, Bytes(a) + Bytes(b));
    const auto regels = OverzichtWachtend(lijst);
    ASSERT_EQ(regels.size(), 4u);
    EXPECT_EQ(regels[0], "Soort       Naam                      Fisc.Nr    Run  Datum      ");
    EXPECT_EQ(regels[1], std::string(65, '-'));
    EXPECT_EQ(regels[2], "OB 2021     Bakkerij De Vries B.V.    123456782  3    05-11-2021  Ok");
    EXPECT_EQ(regels[3],
              "OBSUP 2021  Bakkerij                  123456782  1    06-11-2021  Geweigerd");
}

} // namespace
