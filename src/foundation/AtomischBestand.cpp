#include "foundation/AtomischBestand.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <random>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vaxito {
namespace {

std::string Reden(const char* wat, const std::filesystem::path& pad) {
    return std::string(wat) + " " + pad.string() + ": " + std::strerror(errno);
}

bool SchrijfAlles(int fd, std::string_view inhoud) {
    std::size_t gedaan = 0;
    while (gedaan < inhoud.size()) {
        const ssize_t n = ::write(fd, inhoud.data() + gedaan, inhoud.size() - gedaan);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        gedaan += static_cast<std::size_t>(n);
    }
    return true;
}

// Declarations and settings hold taxpayers' numbers and proxy users: only the owner reads them.
// A file that already has a stricter mode keeps it.
mode_t PriveModus(const std::filesystem::path& bestaand, bool gedeeld) {
    struct stat st {};
    if (::stat(bestaand.c_str(), &st) == 0) return st.st_mode & (gedeeld ? 07777 : 0600);
    return gedeeld ? 0644 : 0600;
}

void SyncMap(const std::filesystem::path& map) {
    const int fd = ::open(map.empty() ? "." : map.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// "<target>.tmp<pid>-<n>": the temporary name of a write by process pid.
bool TijdelijkVanProces(const std::string& naam, const std::string& doelNaam, pid_t& pid) {
    const std::string begin = doelNaam + ".tmp";
    if (naam.size() <= begin.size() || naam.compare(0, begin.size(), begin) != 0) return false;
    const std::string rest = naam.substr(begin.size());
    const auto streep = rest.find('-');
    if (streep == 0 || streep == std::string::npos || streep + 1 == rest.size() || streep > 9)
        return false;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != streep && (rest[i] < '0' || rest[i] > '9')) return false;
    pid = static_cast<pid_t>(std::stol(rest.substr(0, streep)));
    return pid > 0;
}

} // namespace

void RuimVerlatenTijdelijkeOp(const std::filesystem::path& doel) {
    const auto map = doel.parent_path().empty() ? std::filesystem::path(".") : doel.parent_path();
    const std::string doelNaam = doel.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator it(map, ec), einde;
    for (; !ec && it != einde; it.increment(ec)) {
        pid_t pid = 0;
        if (!TijdelijkVanProces(it->path().filename().string(), doelNaam, pid)) continue;
        // A process that still runs may be writing it; only a vanished writer's file is left
        // over. Our own process never leaves one behind while it runs.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code weg;
        std::filesystem::remove(it->path(), weg);
    }
}

AtomischeSchrijver::AtomischeSchrijver(std::filesystem::path doel, bool gedeeld)
    : doel_(std::move(doel)), gedeeld_(gedeeld) {}

AtomischeSchrijver::~AtomischeSchrijver() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(tijdelijk_.c_str());
    }
}

bool AtomischeSchrijver::Open(std::string& fout) {
    std::random_device rd;
    tijdelijk_ =
        doel_.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000);
    RuimVerlatenTijdelijkeOp(doel_);
    const bool bestaat = ::access(doel_.c_str(), F_OK) == 0;
    const mode_t modus = PriveModus(doel_, gedeeld_);
    fd_ = ::open(tijdelijk_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
    if (fd_ < 0) {
        const auto map = doel_.parent_path();
        fout = Reden("Kan niet schrijven in", map.empty() ? std::filesystem::path(".") : map);
        return false;
    }
    // The replacement gets exactly the mode decided above, whatever the umask takes away.
    if (bestaat) ::fchmod(fd_, modus);
    return true;
}

bool AtomischeSchrijver::Schrijf(std::string_view deel, std::string& fout) {
    if (fd_ < 0 || !SchrijfAlles(fd_, deel)) {
        fout = Reden("Fout bij schrijven van", doel_);
        return false;
    }
    return true;
}

bool AtomischeSchrijver::Voltooi(std::string& fout, const SchrijfOpties& opties) {
    if (fd_ < 0) return false;
    const bool goed = ::fsync(fd_) == 0;
    const bool dicht = ::close(fd_) == 0;
    fd_ = -1;
    if (!goed || !dicht) {
        fout = Reden("Fout bij schrijven van", doel_);
        ::unlink(tijdelijk_.c_str());
        return false;
    }
    if (!opties.backup.empty() && std::filesystem::exists(doel_)) {
        // The old file keeps its name until the rename below; the new backup is a second link
        // to it (or a copy where the file system has no links) under a temporary name, renamed
        // over the old backup. A backup exists at every moment, whenever the program is killed.
        const std::filesystem::path nieuw = opties.backup.string() + ".tmp" +
                                            std::to_string(::getpid()) + "-" +
                                            std::to_string(std::random_device{}() % 1000000);
        RuimVerlatenTijdelijkeOp(opties.backup);
        const mode_t modus = PriveModus(doel_, gedeeld_);
        bool gemaakt = ::link(doel_.c_str(), nieuw.c_str()) == 0;
        if (!gemaakt) {
            std::error_code ec;
            gemaakt = std::filesystem::copy_file(doel_, nieuw, ec) && !ec;
        }
        if (gemaakt) {
            // A file written before files were private still has its old mode; its backup
            // does not.
            ::chmod(nieuw.c_str(), modus);
            // A rename between two links of one file (the backup already is the old file, after
            // a save that was killed at the wrong moment) does nothing and leaves the new name:
            // it goes too.
            ::rename(nieuw.c_str(), opties.backup.c_str());
            ::unlink(nieuw.c_str());
        }
    }
    if (::rename(tijdelijk_.c_str(), doel_.c_str()) != 0) {
        fout = Reden("Kan niet vervangen:", doel_);
        ::unlink(tijdelijk_.c_str());
        return false;
    }
    SyncMap(doel_.parent_path());
    return true;
}

bool SchrijfAtomisch(const std::filesystem::path& doel, std::string_view inhoud, std::string& fout,
                     const SchrijfOpties& opties) {
    AtomischeSchrijver s(doel, opties.gedeeld);
    return s.Open(fout) && s.Schrijf(inhoud, fout) && s.Voltooi(fout, opties);
}

namespace {

// Opens a regular file of at most maxGrootte bytes and reads all of it into the memory that
// geheugen(size) provides (nullptr: not enough memory).
template <typename Geheugen>
bool LeesHeel(const std::filesystem::path& pad, std::string& fout, std::uintmax_t maxGrootte,
              Geheugen&& geheugen) {
    // Opening a FIFO without O_NONBLOCK waits for a writer that may never come, and opening a
    // device can have effects of its own; so the file is opened without blocking and anything
    // that is not a regular file is refused before a byte is read.
    const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        fout = Reden("Kan niet openen:", pad);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        fout = "Geen gewoon bestand: " + pad.string();
        ::close(fd);
        return false;
    }
    // Regular files ignore O_NONBLOCK, but a read should not depend on that.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const auto grootte = static_cast<std::uintmax_t>(st.st_size);
    if (grootte > maxGrootte) {
        fout = "Bestand te groot: " + pad.string();
        ::close(fd);
        return false;
    }
    const auto n = static_cast<std::size_t>(grootte);
    char* doel = geheugen(n);
    if (!doel && n > 0) {
        fout = "Onvoldoende geheugen om " + pad.string() + " te lezen";
        ::close(fd);
        return false;
    }
    std::size_t gelezen = 0;
    bool goed = true;
    while (gelezen < n) {
        const ssize_t k = ::read(fd, doel + gelezen, n - gelezen);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) {
            goed = false;
            break;
        }
        gelezen += static_cast<std::size_t>(k);
    }
    ::close(fd);
    if (!goed) {
        fout = Reden("Fout bij lezen van", pad);
        return false;
    }
    return true;
}

} // namespace

bool LeesBestand(const std::filesystem::path& pad, std::string& inhoud, std::string& fout,
                 std::uintmax_t maxGrootte) {
    return LeesHeel(pad, fout, maxGrootte, [&](std::size_t n) -> char* {
        try {
            inhoud.resize(n);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        return inhoud.data();
    });
}

Leesbuffer::Leesbuffer(Leesbuffer&& ander) noexcept
    : data_(std::exchange(ander.data_, nullptr)), grootte_(std::exchange(ander.grootte_, 0)),
      gereserveerd_(std::exchange(ander.gereserveerd_, 0)) {}

Leesbuffer& Leesbuffer::operator=(Leesbuffer&& ander) noexcept {
    if (this != &ander) {
        Vrij();
        data_ = std::exchange(ander.data_, nullptr);
        grootte_ = std::exchange(ander.grootte_, 0);
        gereserveerd_ = std::exchange(ander.gereserveerd_, 0);
    }
    return *this;
}

void Leesbuffer::Vrij() {
    if (data_ && gereserveerd_ > 0)
        ::munmap(data_, gereserveerd_);
    else
        std::free(data_);
    data_ = nullptr;
    grootte_ = gereserveerd_ = 0;
}

namespace {
constexpr std::size_t kGrootLezen = 32u << 20;
} // namespace

bool LeesBestand(const std::filesystem::path& pad, Leesbuffer& inhoud, std::string& fout,
                 std::uintmax_t maxGrootte) {
    inhoud.Vrij();
    const bool goed = LeesHeel(pad, fout, maxGrootte, [&](std::size_t n) -> char* {
        if (n == 0) return nullptr;
        if (n < kGrootLezen) {
            // Small files come from the heap, whose memory a next read reuses; a mapping of
            // its own would cost more in system calls than it saves.
            inhoud.data_ = static_cast<char*>(std::malloc(n));
            inhoud.grootte_ = inhoud.data_ ? n : 0;
            return inhoud.data_;
        }
        void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        // Large pages take one fault per 2 MB instead of one per 4 KiB; filling the mapping in
        // one call saves the faults altogether. Both are hints: without them read() faults the
        // pages in as it goes.
        ::madvise(p, n, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
        ::madvise(p, n, MADV_POPULATE_WRITE);
#endif
        inhoud.data_ = static_cast<char*>(p);
        inhoud.grootte_ = inhoud.gereserveerd_ = n;
        return inhoud.data_;
    });
    if (!goed) inhoud.Vrij();
    return goed;
}

} // namespace vaxito
