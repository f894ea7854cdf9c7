// The built vaxito-cli against FIFOs, devices, sockets, folders and links where it reads or
// writes a file that the user named. Each run is watched: a run that does not end is killed and
// fails the test instead of blocking it.

#include "cli/Cli.h"
#include "support/Omgeving.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vaxito::cli;
namespace fs = std::filesystem;

namespace {

struct Afloop {
    int code = -1;
    bool hing = false;
    std::string out, err;
};

enum class Soort { Fifo, Map, NulApparaat, Socket };

const char* SoortNaam(Soort s) {
    switch (s) {
    case Soort::Fifo:
        return "FIFO";
    case Soort::Map:
        return "map";
    case Soort::NulApparaat:
        return "link naar /dev/zero";
    case Soort::Socket:
        return "socket";
    }
    return "";
}

struct SpecialeBestanden : ::testing::Test {
    vaxito::test::TijdelijkeOmgeving omgeving{vaxito::test::TijdelijkeOmgeving::TestNaam(), false};
    fs::path map = omgeving.root;
    std::vector<int> sockets;

    ~SpecialeBestanden() override {
        for (int fd : sockets) ::close(fd);
    }

    static std::string Lees(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // A declaration made in-process from the monthly example.
    void Aangifte(const fs::path& pad) {
        std::istringstream in;
        std::ostringstream out, err;
        Omgeving env{in, out, err};
        ASSERT_EQ(Voer({"import", std::string(VAXITO_PROJECT) + "/examples/maandaangever.json",
                        pad.string()},
                       env),
                  kGelukt)
            << err.str();
    }

    void Maak(Soort soort, const fs::path& p) {
        switch (soort) {
        case Soort::Fifo:
            ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p;
            break;
        case Soort::Map:
            fs::create_directory(p);
            break;
        case Soort::NulApparaat:
            fs::create_symlink("/dev/zero", p);
            break;
        case Soort::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un adres{};
            adres.sun_family = AF_UNIX;
            ASSERT_LT(p.string().size(), sizeof adres.sun_path) << p;
            std::strcpy(adres.sun_path, p.c_str());
            ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0) << p;
            sockets.push_back(fd);
            break;
        }
        }
    }

    static bool IsSoort(Soort soort, const fs::path& p) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) return false;
        switch (soort) {
        case Soort::Fifo:
            return S_ISFIFO(st.st_mode);
        case Soort::Map:
            return S_ISDIR(st.st_mode);
        case Soort::NulApparaat:
            return S_ISLNK(st.st_mode) && fs::read_symlink(p) == "/dev/zero";
        case Soort::Socket:
            return S_ISSOCK(st.st_mode);
        }
        return false;
    }

    // Runs the program in folder map with standard input from /dev/null; standard output goes to
    // stdoutNaar (a file of the test when empty), standard error to a file of the test.
    Afloop Draai(std::vector<std::string> args, const fs::path& stdoutNaar = {}) {
        args.insert(args.begin(), {VAXITO_CLI, "--today", "15102021"});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const fs::path uit = stdoutNaar.empty() ? map / "stdout.txt" : stdoutNaar;
        const fs::path fout = map / "stderr.txt";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int in = ::open("/dev/null", O_RDONLY);
            const int o = ::open(uit.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = ::open(fout.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || o < 0 || e < 0 || ::chdir(map.c_str()) != 0) ::_exit(126);
            ::dup2(in, 0);
            ::dup2(o, 1);
            ::dup2(e, 2);
            ::execv(VAXITO_CLI, argv.data());
            ::_exit(127);
        }
        Afloop a;
        int status = 0;
        const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > grens) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                a.hing = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        a.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (stdoutNaar.empty()) a.out = Lees(uit);
        a.err = Lees(fout);
        return a;
    }
};

} // namespace

// Every command that reads a file the user named refuses a FIFO, a folder, a device or a socket
// at once with a message, and leaves it as it is; none waits for a writer while it holds a lock.
TEST_F(SpecialeBestanden, EveryReaderRefusesASpecialFileWithoutWaiting) {
    for (Soort soort : {Soort::Fifo, Soort::Map, Soort::NulApparaat, Soort::Socket}) {
        SCOPED_TRACE(SoortNaam(soort));
        const fs::path k = map / (std::string("k") + std::to_string(static_cast<int>(soort)));
        fs::create_directories(k / "vorig");
        Aangifte(k / "m");
        Aangifte(k / "l");
        const std::string m = Lees(k / "m.O21a"), l = Lees(k / "l.O21a");
        struct Geval {
            std::vector<std::string> args;
            fs::path speciaal; // made of this kind
            std::string melding;
        };
        const std::string p = k.string() + "/";
        const std::vector<Geval> gevallen = {
            {{"show", p + "s"}, k / "s.O21a", "s.O21a"},
            {{"set", p + "s", "#121=x"}, k / "s.O21a", "s.O21a"},
            {{"set", p + "l", "#121=x"}, k / "l.O21$", "l.O21$"},
            {{"import", p + "invoer.json", p + "nieuw"}, k / "invoer.json", "invoer.json"},
            {{"icp-import", p + "m", p + "regels.csv", "--modus", "toevoegen", "--ja"},
             k / "regels.csv",
             "regels.csv"},
            {{"convert", p + "v.O20a", "--naar", p + "dit"}, k / "v.O20a", "v.O20a"},
            {{"convert", p + "vorig", "--naar", p + "dit"},
             k / "vorig" / "w.O20a",
             "Er zijn geen converteerbare aangiften geselecteerd"},
        };
        for (const auto& g : gevallen)
            if (!fs::exists(fs::symlink_status(g.speciaal))) Maak(soort, g.speciaal);
        for (const auto& g : gevallen) {
            SCOPED_TRACE(g.args[0] + " " + g.speciaal.filename().string());
            const Afloop a = Draai(g.args);
            EXPECT_FALSE(a.hing);
            EXPECT_EQ(a.code, kMislukt) << a.err;
            EXPECT_NE(a.err.find(g.melding), std::string::npos) << a.err;
            EXPECT_TRUE(IsSoort(soort, g.speciaal));
        }
        EXPECT_TRUE(Lees(k / "m.O21a") == m);
        EXPECT_TRUE(Lees(k / "l.O21a") == l);
        EXPECT_FALSE(fs::exists(k / "nieuw.O21a"));
        EXPECT_FALSE(fs::exists(k / "dit" / "v.O21a"));
    }
}

// An output file never replaces the declaration, its backup or its lock, however it is named; a
// device or FIFO gets the bytes as a stream and stays what it is; a socket or folder is refused.
TEST_F(SpecialeBestanden, OutputGoesThroughOneGuard) {
    struct stat nulVoor {};
    struct stat volVoor {};
    ASSERT_EQ(::stat("/dev/null", &nulVoor), 0);
    ASSERT_EQ(::stat("/dev/full", &volVoor), 0);
    ASSERT_TRUE(S_ISCHR(nulVoor.st_mode) && S_ISCHR(volVoor.st_mode));

    Aangifte(map / "m");
    Aangifte(map / "m"); // the second save leaves a backup
    ASSERT_TRUE(fs::exists(map / "m.O21a~"));
    const std::string aangifte = Lees(map / "m.O21a"), backup = Lees(map / "m.O21a~");
    fs::create_directories(map / "sub");
    fs::create_symlink(map / "m.O21a", map / "link");
    fs::create_hard_link(map / "m.O21a", map / "hard");
    fs::create_symlink("m.O21$", map / "naar-slot"); // a lock that does not exist yet
    Maak(Soort::Fifo, map / "fifo");
    Maak(Soort::Socket, map / "sock");
    const std::string tekst =
        Draai({"print", "m", "--rapport", "aangifte", "--formaat", "txt"}).out;
    ASSERT_NE(tekst.find("Gegevens omzet en omzetbelasting"), std::string::npos);

    const std::vector<std::string> print = {"print",     "m",   "--rapport", "aangifte",
                                            "--formaat", "txt", "-o"};
    const std::vector<std::string> xbrl = {"xbrl", "m", "--soort", "aangifte", "-o"};
    const std::string beschermd = "mag de aangifte, haar reservekopie of haar Lockbestand niet";
    // Every spelling for print; xbrl, through the same guard, for those its own check missed.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> namen = {
        {print,
         {"m.O21a", "./m.O21a", "sub/../m.O21a~", (map / "m.O21a~").string(), "m.O21$", "link",
          "hard", "naar-slot"}},
        {xbrl, {"m.O21$", "hard", "naar-slot"}},
    };
    for (const auto& [opdracht, uitvoer] : namen) {
        for (const std::string& uit : uitvoer) {
            SCOPED_TRACE(opdracht[0] + " -o " + uit);
            auto args = opdracht;
            args.push_back(uit);
            const Afloop a = Draai(args);
            EXPECT_FALSE(a.hing);
            EXPECT_EQ(a.code, kMislukt);
            EXPECT_NE(a.err.find(beschermd), std::string::npos) << a.err;
        }
    }
    EXPECT_TRUE(Lees(map / "m.O21a") == aangifte);
    EXPECT_TRUE(Lees(map / "m.O21a~") == backup);
    EXPECT_FALSE(fs::exists(map / "m.O21$"));
    EXPECT_TRUE(fs::is_symlink(map / "link"));
    EXPECT_TRUE(fs::equivalent(map / "hard", map / "m.O21a"));

    struct Geval {
        std::string uit;
        int code;
        std::string melding;
    } gevallen[] = {
        {"/dev/null", kGelukt, ""},
        {"/dev/full", kMislukt, "Fout bij schrijven naar /dev/full: "},
        {"fifo", kMislukt, "fifo is een FIFO die niemand leest"},
        {"sock", kMislukt, "sock is een socket"},
        {"sub", kMislukt, "sub is een map"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.uit);
        auto args = print;
        args.push_back(g.uit);
        const Afloop a = Draai(args);
        EXPECT_FALSE(a.hing);
        EXPECT_EQ(a.code, g.code) << a.err;
        EXPECT_NE(a.err.find(g.melding), std::string::npos) << a.err;
    }

    // A FIFO that is read gets the print-out. The reader opens without waiting and reads until
    // the program has ended, so that it never blocks the test.
    std::string gelezen;
    std::atomic<bool> klaar{false};
    const int lezerFd = ::open((map / "fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(lezerFd, 0);
    std::thread lezer([&] {
        char buf[4096];
        for (;;) {
            const bool laatste = klaar.load();
            const ssize_t n = ::read(lezerFd, buf, sizeof buf);
            if (n > 0) {
                gelezen.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (laatste) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    auto args = print;
    args.push_back("fifo");
    const Afloop gelukt = Draai(args);
    klaar = true;
    lezer.join();
    ::close(lezerFd);
    EXPECT_FALSE(gelukt.hing);
    EXPECT_EQ(gelukt.code, kGelukt) << gelukt.err;
    EXPECT_EQ(gelezen, tekst);

    // Standard output by its name, also when it is a file: written, and /dev/stdout stays.
    const bool stdoutLink = fs::is_symlink("/dev/stdout");
    args = print;
    args.push_back("/dev/stdout");
    const Afloop stdoutNaam = Draai(args);
    EXPECT_EQ(stdoutNaam.code, kGelukt) << stdoutNaam.err;
    EXPECT_EQ(stdoutNaam.out, tekst);
    EXPECT_EQ(fs::is_symlink("/dev/stdout"), stdoutLink);
    EXPECT_TRUE(fs::exists("/dev/stdout"));
    // Output that cannot be written is a failure, also without -o.
    const Afloop vol = Draai({"export", "m"}, "/dev/full");
    EXPECT_EQ(vol.code, kMislukt);
    EXPECT_EQ(vol.err, "Fout bij schrijven naar standaarduitvoer\n");

    EXPECT_TRUE(IsSoort(Soort::Fifo, map / "fifo"));
    EXPECT_TRUE(IsSoort(Soort::Socket, map / "sock"));
    struct stat nul {};
    struct stat vol2 {};
    ASSERT_EQ(::stat("/dev/null", &nul), 0);
    ASSERT_EQ(::stat("/dev/full", &vol2), 0);
    EXPECT_TRUE(S_ISCHR(nul.st_mode));
    EXPECT_EQ(nul.st_rdev, nulVoor.st_rdev);
    EXPECT_TRUE(S_ISCHR(vol2.st_mode));
    EXPECT_EQ(vol2.st_rdev, volVoor.st_rdev);
}
