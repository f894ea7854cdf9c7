/*
 * Moves a file into the user's home trash. DataMap finds the data folder. Verplaats first checks
 * the source, creates the Trash, files and info folders, and builds the info text with the
 * TrashPad-encoded path and the deletion time. It then claims a free name by creating the
 * .trashinfo file and only afterwards moves the file under that name. Each failure after the claim
 * removes the info file again.
 */
#include "storage/Prullenbak.h"

#include "foundation/Klok.h"
#include "foundation/Teksten.h"
#include "storage/BestandsOperaties.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vaxito {
namespace fs = std::filesystem;
namespace {

fs::path DataMap() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used. An empty or relative one falls back to HOME, or to
    // "/" when HOME is unset.
    if (xdg && *xdg == '/') return xdg;
    const char* thuis = std::getenv("HOME");
    return fs::path(thuis && *thuis ? thuis : "/") / ".local" / "share";
}

std::string Twee(int n) {
    return NulOpvullen(n, 2);
}

bool MaakMap(const fs::path& map, std::string& fout) {
    std::error_code ec;
    fs::create_directories(map, ec);
    if (ec) {
        fout = "Kan de map " + map.string() + " niet maken: " + ec.message();
        return false;
    }
    // The trash holds other people's business: only the owner may look inside.
    ::chmod(map.c_str(), 0700);
    return true;
}

} // namespace

Prullenbak::Prullenbak() : map_(DataMap() / "Trash") {}

std::string TrashPad(const std::string& pad) {
    static const char* hex = "0123456789ABCDEF";
    std::string uit;
    for (unsigned char c : pad) {
        const bool vrij = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~' ||
                          c == '/';
        if (vrij) {
            uit += static_cast<char>(c);
        } else {
            uit += '%';
            uit += hex[c >> 4];
            // Worked example: a blank is byte 32, giving 32>>4 = 2 and 32&15 = 0, so it becomes
            // "%20".
            uit += hex[c & 15];
        }
    }
    return uit;
}

bool Prullenbak::Verplaats(const fs::path& bestand, std::string& fout) const {
    std::error_code ec;
    const fs::path bron = fs::absolute(bestand, ec).lexically_normal();
    // Checked with symlink_status, so a symbolic link is not followed. Links, folders and missing
    // paths are refused.
    if (ec || !fs::is_regular_file(fs::symlink_status(bron, ec))) {
        fout = "Geen bestand: " + bestand.string();
        return false;
    }
    const fs::path files = map_ / "files", info = map_ / "info";
    if (!MaakMap(map_, fout) || !MaakMap(files, fout) || !MaakMap(info, fout)) return false;

    const DatumTijd nu = HuidigeKlok().Nu();
    const std::string inhoud = "[Trash Info]\nPath=" + TrashPad(bron.string()) +
                               "\nDeletionDate=" + std::to_string(nu.jaar) + "-" + Twee(nu.maand) +
                               "-" + Twee(nu.dag) + "T" + Twee(nu.uur) + ":" + Twee(nu.minuut) +
                               ":" + Twee(nu.seconde) + "\n";

    // The name in the trash is claimed by creating its info file exclusively; a name already
    // taken (the same file name deleted before) gets a number.
    const std::string stam = bron.stem().string(), ext = bron.extension().string();
    for (int n = 1; n < 10000; ++n) {
        const std::string naam =
            n == 1 ? bron.filename().string() : stam + "." + std::to_string(n) + ext;
        const fs::path infoBestand = info / (naam + ".trashinfo");
        // O_EXCL makes the claim atomic: two processes trashing the same name cannot both create
        // this info file.
        const int fd = ::open(infoBestand.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            fout = "Kan niet schrijven in " + info.string() + ": " + std::strerror(errno);
            return false;
        }
        const bool geschreven =
            ::write(fd, inhoud.data(), inhoud.size()) == static_cast<ssize_t>(inhoud.size()) &&
            ::fsync(fd) == 0;
        ::close(fd);
        if (!geschreven) {
            fout = "Kan niet schrijven: " + infoBestand.string();
            ::unlink(infoBestand.c_str());
            return false;
        }
        if (fs::exists(files / naam, ec)) {
            // A file without its info file; leave both alone and take the next name.
            ::unlink(infoBestand.c_str());
            continue;
        }
        // If the move fails, the claimed info file is removed, so the trash lists no entry for a
        // file that stayed where it was.
        if (!VerplaatsZonderOverschrijven(bron, files / naam, fout)) {
            ::unlink(infoBestand.c_str());
            return false;
        }
        return true;
    }
    // Reached after the names numbered 1 to 9999 were all taken.
    fout = "Geen vrije naam in de prullenbak voor " + bron.string();
    return false;
}

} // namespace vaxito
