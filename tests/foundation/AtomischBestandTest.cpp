#include "foundation/AtomischBestand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vaxito;
namespace fs = std::filesystem;

namespace {

struct Map {
    fs::path map = fs::temp_directory_path() /
                   ("vaxito-atomisch-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Map() { fs::create_directories(map); }
    ~Map() { fs::remove_all(map); }
};

unsigned Modus(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

void Maak(const fs::path& p, mode_t modus) {
    { std::ofstream(p) << "oud"; }
    ::chmod(p.c_str(), modus);
}

// The id of a process that has ended: a child that exits at once.
pid_t VerdwenenProces() {
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    ::waitpid(kind, nullptr, 0);
    return kind;
}

} // namespace

TEST(AtomischBestand, FilesAndBackupsAreOnlyForTheOwner) {
    Map m;
    std::string fout;
    const fs::path nieuw = m.map / "nieuw.O21a";
    ASSERT_TRUE(SchrijfAtomisch(nieuw, "a", fout)) << fout;
    EXPECT_EQ(Modus(nieuw), 0600u);

    // A file others could read becomes private, and so does the backup that keeps it.
    const fs::path open = m.map / "open.O21a", backup = m.map / "open.O21a~";
    Maak(open, 0644);
    SchrijfOpties opties;
    opties.backup = backup;
    ASSERT_TRUE(SchrijfAtomisch(open, "nieuw", fout, opties)) << fout;
    EXPECT_EQ(Modus(open), 0600u);
    EXPECT_EQ(Modus(backup), 0600u);

    // A stricter mode stays.
    const fs::path streng = m.map / "streng.ini";
    Maak(streng, 0400);
    ASSERT_TRUE(SchrijfAtomisch(streng, "nieuw", fout)) << fout;
    EXPECT_EQ(Modus(streng), 0400u);

    // A file shared by design keeps its mode; a new one is readable for all.
    SchrijfOpties gedeeld;
    gedeeld.gedeeld = true;
    const fs::path centraal = m.map / "VynmoorNetwerk.ini", kantoor = m.map / "Kant2021";
    Maak(centraal, 0664);
    ASSERT_TRUE(SchrijfAtomisch(centraal, "nieuw", fout, gedeeld)) << fout;
    EXPECT_EQ(Modus(centraal), 0664u);
    ASSERT_TRUE(SchrijfAtomisch(kantoor, "nieuw", fout, gedeeld)) << fout;
    EXPECT_EQ(Modus(kantoor), 0644u);
}

TEST(AtomischBestand, TemporaryFilesOfVanishedWritersAreRemovedAtTheNextWrite) {
    Map m;
    const std::string dood = std::to_string(VerdwenenProces());
    const std::string levend = std::to_string(::getppid());
    const fs::path doel = m.map / "klant.O21a";
    const std::vector<std::string> weg = {"klant.O21a.tmp" + dood + "-12345",
                                          "klant.O21a.tmp" + dood + "-0"};
    const std::vector<std::string> blijft = {
        "klant.O21a.tmp" + levend + "-77",                    // its writer still runs
        "klant.O21a.tmp" + std::to_string(::getpid()) + "-1", // this process
        "ander.O21a.tmp" + dood + "-3",                       // another file's
        "klant.O21a.tmp" + dood + "-3x",
        "klant.O21a.tmp" + dood, // not our names
        "klant.O21a.tmp-3",
        "klant.O21a"};
    for (const auto& n : weg) Maak(m.map / n, 0600);
    for (const auto& n : blijft) Maak(m.map / n, 0600);
    std::string fout;
    ASSERT_TRUE(SchrijfAtomisch(doel, "nieuw", fout)) << fout;
    for (const auto& n : weg) EXPECT_FALSE(fs::exists(m.map / n)) << n;
    for (const auto& n : blijft) EXPECT_TRUE(fs::exists(m.map / n)) << n;
}

// Both ways of reading a whole file give the same bytes and the same refusals, for a small file
// (heap memory) and a large one (a mapping of its own).
TEST(AtomischBestand, ReadingIntoAStringOrAReadBufferAgrees) {
    Map m;
    std::string groot(33u << 20, '\0'); // beyond 32 MB a file is read into a mapping
    for (std::size_t i = 0; i < groot.size(); ++i) groot[i] = static_cast<char>(i * 7 % 251);
    { std::ofstream(m.map / "groot", std::ios::binary) << groot; }
    { std::ofstream(m.map / "leeg", std::ios::binary); }
    { std::ofstream(m.map / "klein", std::ios::binary) << "abc"; }
    // A FIFO without a writer would block the open for ever; it is refused at once.
    ASSERT_EQ(::mkfifo((m.map / "fifo").c_str(), 0600), 0);
    struct Geval {
        const char* naam;
        std::uintmax_t max;
        bool goed;
        std::string melding; // the start of the message
    };
    const Geval gevallen[] = {
        {"groot", UINTMAX_MAX, true, ""},
        {"klein", UINTMAX_MAX, true, ""},
        {"leeg", UINTMAX_MAX, true, ""},
        {"klein", 2, false, "Bestand te groot: "},
        {"ontbreekt", UINTMAX_MAX, false, "Kan niet openen: "},
        {"", UINTMAX_MAX, false, "Geen gewoon bestand: "},
        {"fifo", UINTMAX_MAX, false, "Geen gewoon bestand: "},
    };
    for (const auto& g : gevallen) {
        const fs::path pad = m.map / g.naam;
        std::string tekst, fout1, fout2;
        Leesbuffer buffer;
        const bool goed1 = LeesBestand(pad, tekst, fout1, g.max);
        const bool goed2 = LeesBestand(pad, buffer, fout2, g.max);
        EXPECT_EQ(goed1, g.goed) << g.naam;
        EXPECT_EQ(goed2, g.goed) << g.naam;
        EXPECT_EQ(fout1, fout2) << g.naam;
        EXPECT_EQ(fout1.substr(0, g.melding.size()), g.melding) << g.naam;
        if (g.goed) {
            EXPECT_EQ(buffer.view(), tekst) << g.naam;
            if (std::string(g.naam) == "groot") {
                EXPECT_TRUE(tekst == groot);
            }
        } else {
            EXPECT_TRUE(buffer.empty()) << g.naam;
        }
    }
    // A buffer that is moved keeps its bytes; the one moved from is empty.
    Leesbuffer a, b;
    std::string fout;
    ASSERT_TRUE(LeesBestand(m.map / "klein", a, fout));
    b = std::move(a);
    EXPECT_EQ(b.view(), "abc");
    EXPECT_TRUE(a.empty());
}

// The backup is replaced by a rename, never removed first: a process killed at any moment of a
// save leaves a backup behind. A child saves again and again while the parent looks.
TEST(AtomischBestand, ABackupExistsAtEveryMomentOfASave) {
    Map m;
    const fs::path doel = m.map / "klant.O21a", backup = m.map / "klant.O21a~";
    SchrijfOpties opties;
    opties.backup = backup;
    std::string fout;
    ASSERT_TRUE(SchrijfAtomisch(doel, "0", fout)) << fout;
    ASSERT_TRUE(SchrijfAtomisch(doel, "1", fout, opties)) << fout;
    const pid_t kind = ::fork();
    if (kind == 0) {
        std::string f;
        for (int i = 0; i < 100; ++i) SchrijfAtomisch(doel, std::to_string(i), f, opties);
        ::_exit(0);
    }
    int ontbrak = 0;
    int status = 0;
    while (::waitpid(kind, &status, WNOHANG) == 0)
        if (::access(backup.c_str(), F_OK) != 0) ++ontbrak;
    EXPECT_EQ(ontbrak, 0);
    std::string inhoud;
    ASSERT_TRUE(LeesBestand(backup, inhoud, fout)) << fout;
    EXPECT_EQ(inhoud, "98");
    // No temporary backup name is left over.
    for (const auto& e : fs::directory_iterator(m.map))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}
