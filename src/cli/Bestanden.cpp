#include "cli/Bestanden.h"

#include "foundation/AtomischBestand.h"
#include "foundation/Cp1252.h"
#include "storage/Slotbestand.h"
#include "storage/TBtwStream.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace vaxito::cli {
namespace fs = std::filesystem;
namespace {

// Messages are Windows-1252 in the core; the terminal gets UTF-8, one line per message.
void Meld(Omgeving& env, const std::string& tekst) {
    std::string t = Cp1252NaarUtf8(tekst);
    for (std::size_t i = 0; (i = t.find("\r\n", i)) != std::string::npos;) t.replace(i, 2, "\n");
    env.err << t << "\n";
}

std::unique_ptr<AangifteDocument> Open(const std::string& pad, Omgeving& env,
                                       AangifteDocument::Toegang toegang) {
    auto doc = std::make_unique<AangifteDocument>();
    const auto r = doc->Open(pad, toegang);
    if (!r.gelukt) {
        Meld(env, r.fout);
        return nullptr;
    }
    Rekenfouten(env, doc->aangifte().berekend().fouten);
    return doc;
}

// The declaration file, its backup and its lock file: what no output may replace.
std::vector<fs::path> Beschermd(const fs::path& aangifte) {
    if (aangifte.empty()) return {};
    const fs::path bestand = AangifteBestand(aangifte);
    const std::string s = bestand.string();
    return {bestand, s.substr(0, s.size() - kProgrammaExtensie.size()) + kBackupExtensie,
            SlotbestandVan(bestand)};
}

bool ZelfdeBestand(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the file st (when it exists) or the path doel is one of the protected files: the same
// inode (a hard or symbolic link, another spelling) or the same canonical path (also for a
// protected file that does not exist yet, such as a first backup).
bool IsBeschermd(const fs::path& doel, const struct stat* st, const std::vector<fs::path>& paden) {
    for (const fs::path& p : paden) {
        struct stat ps {};
        if (st && ::stat(p.c_str(), &ps) == 0 && ZelfdeBestand(*st, ps)) return true;
        std::error_code ec;
        const fs::path q = fs::weakly_canonical(fs::absolute(p, ec), ec);
        if (!ec && !doel.empty() && q == doel) return true;
    }
    return false;
}

// The descriptor that a path names: /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N and
// /proc/self/fd/N (or /proc/<this process>/fd/N); -1 for any other path. Such a path is a
// descriptor this program already has, not a file to replace.
int DescriptorVan(const fs::path& absoluut) {
    const std::string s = absoluut.lexically_normal().string();
    if (s == "/dev/stdin") return 0;
    if (s == "/dev/stdout") return 1;
    if (s == "/dev/stderr") return 2;
    for (const std::string& begin :
         {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
          std::string("/proc/thread-self/fd/"), "/proc/" + std::to_string(::getpid()) + "/fd/"}) {
        if (s.size() <= begin.size() || s.compare(0, begin.size(), begin) != 0) continue;
        const std::string n = s.substr(begin.size());
        if (n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stoi(n);
    }
    return -1;
}

// Writes all bytes to fd. A pipe or FIFO whose reader went away gives EPIPE instead of ending
// the program with SIGPIPE.
bool SchrijfNaarDescriptor(int fd, std::string_view inhoud) {
    sigset_t pijp, vorige;
    sigemptyset(&pijp);
    sigaddset(&pijp, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pijp, &vorige);
    bool goed = true;
    int fout = 0;
    for (std::size_t gedaan = 0; gedaan < inhoud.size();) {
        const ssize_t n = ::write(fd, inhoud.data() + gedaan, inhoud.size() - gedaan);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            goed = false;
            fout = n < 0 ? errno : ENOSPC;
            break;
        }
        gedaan += static_cast<std::size_t>(n);
    }
    if (fout == EPIPE && !sigismember(&vorige, SIGPIPE)) {
        // The SIGPIPE that the failed write raised is taken, so it does not arrive once the
        // mask is restored.
        const timespec nu{0, 0};
        while (sigtimedwait(&pijp, nullptr, &nu) == SIGPIPE) {}
    }
    pthread_sigmask(SIG_SETMASK, &vorige, nullptr);
    errno = fout;
    return goed;
}

bool SchrijfNaarStroom(std::ostream& stroom, std::string_view inhoud) {
    stroom.write(inhoud.data(), static_cast<std::streamsize>(inhoud.size()));
    stroom.flush();
    return static_cast<bool>(stroom);
}

// The final target of a path: symbolic links followed (also one whose target does not exist
// yet), the folders made canonical. A descriptor path on the way stops there: fd gets its number.
fs::path Eindbestemming(const fs::path& pad, int& fd, std::string& fout) {
    std::error_code ec;
    fs::path p = fs::absolute(pad, ec);
    fd = -1;
    for (int stap = 0; stap < 40; ++stap) {
        fd = DescriptorVan(p);
        if (fd >= 0) return p;
        if (!fs::is_symlink(p, ec)) {
            fs::path doel = fs::weakly_canonical(p, ec);
            if (ec) fout = ec.message();
            return ec ? fs::path() : doel;
        }
        const fs::path doel = fs::read_symlink(p, ec);
        if (ec) break;
        p = doel.is_absolute() ? doel : p.parent_path() / doel;
    }
    fout = "te veel verwijzingen of een onleesbare verwijzing";
    return {};
}

} // namespace

bool LeesInvoer(const std::string& pad, std::string& inhoud, Omgeving& env) {
    std::string fout;
    if (LeesBestand(pad, inhoud, fout)) return true;
    env.err << Zichtbaar(fout) << "\n";
    return false;
}

bool SchrijfUitvoer(const std::string& uit, std::string_view inhoud, const fs::path& aangifte,
                    const std::string& wat, Omgeving& env) {
    const std::string naam = Zichtbaar(uit);
    auto weiger = [&](const std::string& reden) {
        env.err << wat << " wordt niet geschreven: " << naam << " " << reden << "\n";
        return false;
    };
    auto schrijffout = [&](int fout) {
        env.err << "Fout bij schrijven naar " << naam << ": " << std::strerror(fout) << "\n";
        return false;
    };
    const std::vector<fs::path> beschermd = Beschermd(aangifte);
    const std::string overschrijven =
        wat + " mag de aangifte, haar reservekopie of haar Lockbestand niet overschrijven: " + naam;
    int fd = -1;
    std::string fout;
    const fs::path doel = Eindbestemming(uit, fd, fout);
    if (doel.empty()) return weiger(fout);

    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && IsBeschermd({}, &st, beschermd)) {
            env.err << overschrijven << "\n";
            return false;
        }
        // Standard output and error are the command's own streams.
        if (fd == 1 || fd == 2) {
            std::ostream& stroom = fd == 1 ? env.out : env.err;
            if (SchrijfNaarStroom(stroom, inhoud)) return true;
            return schrijffout(EIO);
        }
        if (::fcntl(fd, F_GETFD) < 0) return weiger("is geen open descriptor");
        return SchrijfNaarDescriptor(fd, inhoud) || schrijffout(errno);
    }

    struct stat st {};
    const bool bestaat = ::stat(doel.c_str(), &st) == 0;
    if (IsBeschermd(doel, bestaat ? &st : nullptr, beschermd)) {
        env.err << overschrijven << "\n";
        return false;
    }
    if (!bestaat || S_ISREG(st.st_mode)) {
        // Written under the name given: a link there is replaced, never written through.
        if (SchrijfAtomisch(uit, inhoud, fout)) return true;
        env.err << Zichtbaar(fout) << "\n";
        return false;
    }
    if (S_ISDIR(st.st_mode)) return weiger("is een map");
    if (S_ISSOCK(st.st_mode)) return weiger("is een socket");
    if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) return weiger("is geen gewoon bestand");

    // A device or FIFO is written as a stream and never replaced. Opening a FIFO without
    // O_NONBLOCK would wait for a reader that may never come; with it, no reader is ENXIO.
    const int uitFd = ::open(doel.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (uitFd < 0) {
        if (errno == ENXIO && S_ISFIFO(st.st_mode)) return weiger("is een FIFO die niemand leest");
        return schrijffout(errno);
    }
    struct stat open {};
    if (::fstat(uitFd, &open) != 0 || !(S_ISCHR(open.st_mode) || S_ISFIFO(open.st_mode))) {
        ::close(uitFd);
        return weiger("is tijdens het openen vervangen");
    }
    // From here the writes wait for the reader, as every stream does.
    ::fcntl(uitFd, F_SETFL, ::fcntl(uitFd, F_GETFL) & ~O_NONBLOCK);
    const bool goed = SchrijfNaarDescriptor(uitFd, inhoud);
    const int schrijfFout = errno;
    if (::close(uitFd) != 0 && goed) return schrijffout(errno);
    return goed || schrijffout(schrijfFout);
}

std::string Zichtbaar(std::string_view tekst) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uit;
    uit.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const auto c = static_cast<unsigned char>(tekst[i]);
        if (c == '\\') {
            uit += "\\\\";
        } else if (c == '\n') {
            uit += "\\n";
        } else if (c == '\r') {
            uit += "\\r";
        } else if (c == '\t') {
            uit += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            uit += "\\x";
            uit += kHex[c >> 4];
            uit += kHex[c & 0xF];
        } else if (c == 0xC2 && i + 1 < tekst.size() &&
                   static_cast<unsigned char>(tekst[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(tekst[i + 1]) <= 0x9F) {
            // U+0080..U+009F in UTF-8: control characters that terminals act on.
            const auto d = static_cast<unsigned char>(tekst[++i]);
            uit += "\\u00";
            uit += kHex[d >> 4];
            uit += kHex[d & 0xF];
        } else {
            uit += static_cast<char>(c);
        }
    }
    return uit;
}

std::string AlsUtf8(const std::string& tekst) {
    return PastInCp1252(tekst) ? tekst : Cp1252NaarUtf8(tekst);
}

bool Rekenfouten(Omgeving& env, const std::vector<std::string>& fouten) {
    for (const auto& f : fouten) Meld(env, f);
    return !fouten.empty();
}

std::unique_ptr<AangifteDocument> OpenLezen(const std::string& pad, Omgeving& env) {
    return Open(pad, env, AangifteDocument::Toegang::Lezen);
}

std::unique_ptr<AangifteDocument> OpenSchrijven(const std::string& pad, Omgeving& env) {
    auto doc = Open(pad, env, AangifteDocument::Toegang::Schrijven);
    if (doc && doc->AlleenLezen()) {
        Meld(env, "De aangifte " + doc->Bestand().string() +
                      " is alleen te lezen en wordt niet gewijzigd");
        return nullptr;
    }
    return doc;
}

bool Bewaar(AangifteDocument& doc, Omgeving& env) {
    std::string fout;
    if (!doc.Bewaar(&fout)) {
        Meld(env, fout);
        return false;
    }
    return true;
}

bool BewaarAls(AangifteDocument& doc, const std::string& pad, Omgeving& env) {
    std::string fout;
    if (!doc.BewaarAls(pad, &fout)) {
        Meld(env, fout);
        return false;
    }
    return true;
}

} // namespace vaxito::cli
