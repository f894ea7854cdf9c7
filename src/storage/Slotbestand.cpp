#include "storage/Slotbestand.h"

#include "foundation/AtomischBestand.h"
#include "foundation/Klok.h"
#include "foundation/Teksten.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vaxito {
namespace {

std::string HostNaam() {
    char naam[256] = {};
    if (::gethostname(naam, sizeof naam - 1) != 0) return {};
    return naam;
}

std::string Gebruiker() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
    return std::to_string(::getuid());
}

std::string Moment() {
    const DatumTijd n = HuidigeKlok().Nu();
    char t[32];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d %02d:%02d:%02d", n.jaar, n.maand, n.dag, n.uur,
                  n.minuut, n.seconde);
    return t;
}

// Reads a lock file from an open descriptor, from its start.
bool LeesVan(int fd, std::string& inhoud) {
    inhoud.clear();
    char buf[4096];
    off_t plek = 0;
    // A lock file is a few lines; anything larger is not ours and is read in part only.
    while (inhoud.size() < 64 * 1024) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, plek);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        inhoud.append(buf, static_cast<std::size_t>(n));
        plek += n;
    }
    return true;
}

// Whether the path still names the file that fd has open.
bool IsZelfdeBestand(int fd, const std::filesystem::path& pad) {
    struct stat open {
    }, nu{};
    return ::fstat(fd, &open) == 0 && ::stat(pad.c_str(), &nu) == 0 && open.st_dev == nu.st_dev &&
           open.st_ino == nu.st_ino;
}

// The exclusive advisory lock, waiting through signals.
bool Vergrendel(int fd, bool wachten) {
    while (::flock(fd, LOCK_EX | (wachten ? 0 : LOCK_NB)) != 0)
        if (errno != EINTR) return false;
    return true;
}

bool ProcesLeeft(long pid) {
    if (pid <= 0) return true; // unknown: assume it runs
    if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
    return errno != ESRCH;
}

} // namespace

std::filesystem::path SlotbestandVan(const std::filesystem::path& aangifte) {
    // The lock shares the declaration's year letters: "O21a" -> "O21$", "O20a" -> "O20$".
    std::string ext = aangifte.extension().string();
    if (ext.size() >= 4)
        ext = ext.substr(0, 4) + "$";
    else
        ext += "$";
    std::filesystem::path slot = aangifte;
    slot.replace_extension(ext);
    return slot;
}

bool AangifteInGebruik(const std::filesystem::path& aangifte) {
    std::error_code ec;
    return std::filesystem::exists(SlotbestandVan(aangifte), ec);
}

std::string HouderTekst(const SlotHouder& h) {
    if (h.host.empty() && h.pid == 0 && h.gebruiker.empty())
        return h.pad.empty() ? "een onbekend programma" : "een ander programma (" + h.pad + ")";
    std::string t = h.gebruiker.empty() ? "een onbekende gebruiker" : h.gebruiker;
    if (!h.host.empty()) t += " op " + h.host;
    if (h.pid > 0) t += " (proces " + std::to_string(h.pid) + ")";
    if (!h.sinds.empty()) t += " sinds " + h.sinds;
    return t;
}

std::filesystem::path Slotbestand::PadVoor(const std::filesystem::path& aangifte) {
    std::filesystem::path p = aangifte;
    const std::string ext = p.extension().string();
    if (!ext.empty() && Hoofdletters(ext) == Hoofdletters(".O21a")) p.replace_extension();
    return p.string() + "." + kSlotExtensie;
}

bool Slotbestand::Bestaat(const std::filesystem::path& aangifte) {
    std::error_code ec;
    return std::filesystem::exists(PadVoor(aangifte), ec);
}

namespace {

void ZetHouder(const std::string& inhoud, SlotHouder& houder) {
    houder = SlotHouder{};
    const auto regels = TekstRegels(inhoud);
    for (std::size_t i = 0; i < regels.size(); ++i) {
        const std::string& r = regels[i];
        if (i == 0) {
            houder.pad = r;
            continue;
        }
        const auto is = r.find('=');
        if (is == std::string::npos) continue;
        const std::string k = r.substr(0, is), w = r.substr(is + 1);
        if (k == "host")
            houder.host = w;
        else if (k == "pid")
            houder.pid = std::strtol(w.c_str(), nullptr, 10);
        else if (k == "gebruiker")
            houder.gebruiker = w;
        else if (k == "sinds")
            houder.sinds = w;
    }
}

} // namespace

bool Slotbestand::LeesHouder(const std::filesystem::path& slot, SlotHouder& houder) {
    std::string inhoud, fout;
    // A lock file is a few lines; anything larger is not ours and is read in part only.
    if (!LeesBestand(slot, inhoud, fout, 64 * 1024)) return false;
    ZetHouder(inhoud, houder);
    return true;
}

bool Slotbestand::IsVerlaten(const SlotHouder& houder) {
    if (houder.host.empty() || houder.pid <= 0) return false;
    if (houder.host != HostNaam()) return false;
    return !ProcesLeeft(houder.pid);
}

Slotbestand::Slotbestand(std::filesystem::path aangifte)
    : aangifte_(std::move(aangifte)), slot_(PadVoor(aangifte_)) {}

Slotbestand::~Slotbestand() {
    if (eigen_) Vrijgeven(nullptr);
}

std::string Slotbestand::Inhoud() const {
    std::string document = slot_.string();
    document.resize(document.size() - kSlotExtensie.size() - 1);
    return document + "\r\nhost=" + HostNaam() + "\r\npid=" + std::to_string(::getpid()) +
           "\r\ngebruiker=" + Gebruiker() + "\r\nsinds=" + Moment() + "\r\n";
}

Slotbestand::Uitkomst Slotbestand::Neem(SlotHouder* houder, std::string* fout) {
    if (eigen_) return Uitkomst::Genomen;
    // A lock that disappears between the attempts (its holder released it) is tried again.
    for (int poging = 0; poging < 3; ++poging) {
        const int fd = ::open(slot_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The advisory lock comes before the contents: whoever reads them under it reads
            // them whole, or an empty file.
            const std::string inhoud = Inhoud();
            const bool goed = Vergrendel(fd, true) && ::write(fd, inhoud.data(), inhoud.size()) ==
                                                          static_cast<ssize_t>(inhoud.size());
            if (!goed) {
                ::unlink(slot_.c_str());
                ::close(fd);
                if (fout) *fout = "Fout bij het maken van het Lockbestand:\r\n" + slot_.string();
                return Uitkomst::Fout;
            }
            fd_ = fd;
            eigen_ = true;
            return Uitkomst::Genomen;
        }
        if (errno != EEXIST) {
            if (fout)
                *fout = "Fout bij het maken van het Lockbestand:\r\n" + slot_.string() + ": " +
                        std::strerror(errno);
            return Uitkomst::Fout;
        }
        // A FIFO in the lock's place would make a blocking open wait for a writer for ever.
        const int oud = ::open(slot_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (oud < 0) {
            if (errno == ENOENT) continue;
            if (fout) *fout = "Het Lockbestand " + slot_.string() + " is niet te lezen";
            return Uitkomst::Fout;
        }
        struct stat st {};
        if (::fstat(oud, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(oud);
            if (fout) *fout = "Het Lockbestand " + slot_.string() + " is geen gewoon bestand";
            return Uitkomst::Fout;
        }
        ::fcntl(oud, F_SETFL, ::fcntl(oud, F_GETFL) & ~O_NONBLOCK);
        std::string inhoud;
        SlotHouder h;
        if (LeesVan(oud, inhoud)) ZetHouder(inhoud, h);
        // Stale only when nobody holds this very file: its holder's process is gone, on this
        // host, and the path still names the file that was judged.
        if (Vergrendel(oud, false)) {
            if (LeesVan(oud, inhoud)) ZetHouder(inhoud, h);
            const bool verlaten = IsVerlaten(h) && IsZelfdeBestand(oud, slot_);
            if (verlaten && VervangDoorEigen(fout)) {
                ::close(oud);
                return Uitkomst::Genomen;
            }
        }
        ::close(oud);
        if (houder) *houder = h;
        return Uitkomst::Bezet;
    }
    if (houder) *houder = SlotHouder{};
    return Uitkomst::Bezet;
}

bool Slotbestand::NeemOver(std::string* fout) {
    if (eigen_) return true;
    return VervangDoorEigen(fout);
}

bool Slotbestand::VervangDoorEigen(std::string* fout) {
    const std::filesystem::path tijdelijk = slot_.string() + ".tmp" + std::to_string(::getpid());
    ::unlink(tijdelijk.c_str()); // left by an earlier process of the same number
    const int fd = ::open(tijdelijk.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const std::string inhoud = Inhoud();
    const bool goed =
        fd >= 0 && Vergrendel(fd, true) &&
        ::write(fd, inhoud.data(), inhoud.size()) == static_cast<ssize_t>(inhoud.size()) &&
        ::rename(tijdelijk.c_str(), slot_.c_str()) == 0;
    if (!goed) {
        const std::string reden = std::strerror(errno);
        if (fd >= 0) {
            ::unlink(tijdelijk.c_str());
            ::close(fd);
        }
        if (fout)
            *fout = "Fout bij het maken van het Lockbestand:\r\n" + slot_.string() + ": " + reden;
        return false;
    }
    fd_ = fd;
    eigen_ = true;
    return true;
}

bool Slotbestand::Vrijgeven(std::string* fout) {
    if (!eigen_) return true;
    eigen_ = false;
    const int fd = fd_;
    fd_ = -1;
    // A lock that another program took over since is theirs now. While this program holds the
    // advisory lock of its file nobody else can release or replace it, so the check holds.
    const bool vanMij = IsZelfdeBestand(fd, slot_);
    bool goed = true;
    std::string reden;
    if (vanMij && ::unlink(slot_.c_str()) != 0 && errno != ENOENT) {
        goed = false;
        reden = std::strerror(errno);
    }
    ::close(fd);
    if (!goed && fout) *fout = "Fout in BestandVrijgeven(): \r\n" + reden + "\r\n" + slot_.string();
    return goed;
}

} // namespace vaxito
