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

bool Slotbestand::LeesHouder(const std::filesystem::path& slot, SlotHouder& houder) {
    std::string inhoud, fout;
    // A lock file is a few lines; anything larger is not ours and is read in part only.
    if (!LeesBestand(slot, inhoud, fout, 64 * 1024)) return false;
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

bool Slotbestand::IsVanMij() const {
    SlotHouder h;
    return LeesHouder(slot_, h) && h.pid == ::getpid() && h.host == HostNaam();
}

Slotbestand::Uitkomst Slotbestand::Neem(SlotHouder* houder, std::string* fout) {
    if (eigen_) return Uitkomst::Genomen;
    const int fd = ::open(slot_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const std::string inhoud = Inhoud();
        const bool goed =
            ::write(fd, inhoud.data(), inhoud.size()) == static_cast<ssize_t>(inhoud.size());
        ::close(fd);
        if (!goed) {
            ::unlink(slot_.c_str());
            if (fout) *fout = "Fout bij het maken van het Lockbestand:\r\n" + slot_.string();
            return Uitkomst::Fout;
        }
        eigen_ = true;
        return Uitkomst::Genomen;
    }
    if (errno != EEXIST) {
        if (fout)
            *fout = "Fout bij het maken van het Lockbestand:\r\n" + slot_.string() + ": " +
                    std::strerror(errno);
        return Uitkomst::Fout;
    }
    SlotHouder h;
    if (!LeesHouder(slot_, h)) {
        if (fout) *fout = "Het Lockbestand " + slot_.string() + " is niet te lezen";
        return Uitkomst::Fout;
    }
    if (IsVerlaten(h)) {
        // Two programs may both find the lock stale: each replaces it whole, and only the one
        // whose lock is there afterwards goes on.
        if (NeemOver(fout) && IsVanMij()) return Uitkomst::Genomen;
        eigen_ = false;
        if (!LeesHouder(slot_, h)) h = SlotHouder{};
    }
    if (houder) *houder = h;
    return Uitkomst::Bezet;
}

bool Slotbestand::NeemOver(std::string* fout) {
    std::string f;
    if (!SchrijfAtomisch(slot_, Inhoud(), f)) {
        if (fout) *fout = "Fout bij het maken van het Lockbestand:\r\n" + f;
        return false;
    }
    eigen_ = true;
    return true;
}

bool Slotbestand::Vrijgeven(std::string* fout) {
    if (!eigen_) return true;
    eigen_ = false;
    // A lock that another program took over since is theirs now.
    if (!IsVanMij()) return true;
    if (::unlink(slot_.c_str()) != 0 && errno != ENOENT) {
        if (fout)
            *fout = "Fout in BestandVrijgeven(): \r\n" + std::string(std::strerror(errno)) +
                    "\r\n" + slot_.string();
        return false;
    }
    return true;
}

} // namespace vaxito
