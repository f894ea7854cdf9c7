/*
 * Answers system questions from the environment and the kernel. The home and XDG folders come from
 * environment variables, with fixed fallbacks when a variable is missing. The system text comes
 * from uname and the computer name from gethostname. The program version is the one the program
 * was built with. The program name is a single process-wide text: ZetProgrammaNaam replaces it and
 * ProgrammaNaam reads it.
 */
#include "foundation/Systeem.h"

#include "foundation/Teksten.h"

#include <cstdlib>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace vaxito {
namespace {

std::filesystem::path Thuis() {
    // An unset or empty HOME falls back to /tmp, so the folders built on it always have a
    // non-empty base.
    const char* h = std::getenv("HOME");
    return h && *h ? std::filesystem::path(h) : std::filesystem::path("/tmp");
}

std::filesystem::path XdgVar(const char* var, const char* standaard) {
    const char* w = std::getenv(var);
    // A relative value is ignored, as the XDG rules require, and the fallback is taken under the
    // home folder, e.g. HOME/.config.
    if (w && *w && std::filesystem::path(w).is_absolute()) return w;
    return Thuis() / standaard;
}

std::string& Naam() {
    // A function-local static is initialised on first use, so a caller sees the default until
    // ZetProgrammaNaam replaces it.
    static std::string naam = "Vaxito2021";
    return naam;
}

} // namespace

int WindowsVersie() {
    return 0;
}

std::string WindowsVersieTekst() {
    struct utsname u {};
    if (::uname(&u) != 0) return "onbekend systeem";
    return std::string(u.sysname) + " " + u.release;
}

std::string ComputerNaam() {
    char buf[256] = {};
    // The buffer is zero-filled and one byte is held back, so the name stays terminated even when
    // it is cut off.
    if (::gethostname(buf, sizeof buf - 1) != 0) return "";
    std::string n = buf;
    // Only the first 15 characters of the host name are returned.
    return n.substr(0, 15);
}

std::string BestandsVersie(const std::filesystem::path& bestand) {
    // Programs here carry no version resource: only the program itself knows its version.
    if (!bestand.empty()) {
        std::error_code ec;
        if (!std::filesystem::exists(bestand, ec))
            return "Bestand niet gevonden: " + bestand.string();
        const auto zelf = std::filesystem::read_symlink("/proc/self/exe", ec);
        // Only a path that names this very executable gets a version; an error from either call
        // also counts as no match.
        if (ec || !std::filesystem::equivalent(bestand, zelf, ec))
            return "Geen versie-informatie in " + bestand.string();
    }
    int ma = 0, mi = 0, re = 0;
    std::sscanf(VAXITO_VERSIE, "%d.%d.%d", &ma, &mi, &re);
    // The release part is shown only when it is non-zero: "2.3.0" gives "2.3" and "2.3.1" gives
    // "2.3.1".
    return re != 0 ? std::to_string(ma) + "." + std::to_string(mi) + "." + std::to_string(re)
                   : std::to_string(ma) + "." + std::to_string(mi);
}

std::filesystem::path ShellMap(int soort) {
    switch (soort) {
    case kLokaalProfiel:
        return XdgVar("XDG_DATA_HOME", ".local/share");
    case kZwervendProfiel:
        return XdgVar("XDG_CONFIG_HOME", ".config");
    case kMijnDocumenten: {
        // The user's documents folder as xdg-user-dirs records it.
        if (const char* w = std::getenv("XDG_DOCUMENTS_DIR"); w && *w) return w;
        std::ifstream in(XdgVar("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
        std::string regel;
        while (std::getline(in, regel)) {
            if (regel.rfind("XDG_DOCUMENTS_DIR=", 0) != 0) continue;
            // 18 is the length of the "XDG_DOCUMENTS_DIR=" prefix, and the value after it may be
            // quoted.
            std::string w = regel.substr(18);
            if (w.size() >= 2 && w.front() == '"' && w.back() == '"') w = w.substr(1, w.size() - 2);
            // "$HOME/Docs" becomes the home path followed by "/Docs"; a value that is neither this
            // nor absolute is skipped, and the scan goes on.
            if (w.rfind("$HOME", 0) == 0) return Thuis().string() + w.substr(5);
            if (!w.empty() && w[0] == '/') return w;
        }
        return Thuis() / "Documents";
    }
    default:
        return {};
    }
}

std::filesystem::path AlleGebruikersMap() {
    const char* w = std::getenv("XDG_CONFIG_DIRS");
    if (w && *w) {
        std::vector<std::string> delen;
        SplitsOpTeken(w, ':', delen);
        // SplitsOpTeken has already trimmed spaces and dropped empty entries; relative entries are
        // skipped here as well.
        for (const auto& d : delen)
            if (!d.empty() && d[0] == '/') return d;
    }
    return "/etc/xdg";
}

void ZetProgrammaNaam(const std::string& naam) {
    Naam() = naam;
}
const std::string& ProgrammaNaam() {
    return Naam();
}

} // namespace vaxito
