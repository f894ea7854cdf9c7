/*
 * Places files without ever replacing an existing one. Renames try renameat2 with
 * RENAME_NOREPLACE, then link plus unlink, then an existence check before a plain rename. Copies
 * are written to a uniquely named temporary file beside the target and linked into place. Moves
 * rename, or across file systems copy and then remove the source. Every failing path fills fout
 * with the action, the path and the system error text, and returns false.
 */
#include "storage/BestandsOperaties.h"

#include "foundation/Teksten.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vaxito {
namespace fs = std::filesystem;
namespace {

// The system's text for the error number ends the message, for example after "Bestaat al: /pad:".
std::string Reden(const std::string& wat, const fs::path& pad, int fout) {
    return wat + " " + pad.string() + ": " + std::strerror(fout);
}

// link() refuses an existing target; a file system without hard links gets renameat2's
// RENAME_NOREPLACE, and failing that a check just before the rename.
bool PlaatsZonderOverschrijven(const fs::path& tijdelijk, const fs::path& naar, std::string& fout) {
    // On success the temporary name is unlinked, so only the target name remains for the file.
    if (::link(tijdelijk.c_str(), naar.c_str()) == 0) {
        ::unlink(tijdelijk.c_str());
        return true;
    }
    if (errno == EEXIST) {
        fout = Reden("Bestaat al:", naar, EEXIST);
        return false;
    }
    return HernoemZonderOverschrijven(tijdelijk, naar, fout);
}

} // namespace

std::string JaarLetters(const std::string& extensie) {
    // Extensions of three characters or fewer come back unchanged.
    return extensie.size() > 3 ? extensie.substr(0, 3) : extensie;
}

std::vector<fs::path> FamilieBestanden(const fs::path& map, const std::string& basis,
                                       const std::string& jaarLetters) {
    std::vector<fs::path> uit;
    std::error_code ec;
    const std::string begin = basis + ".";
    for (fs::directory_iterator it(map, ec), eind; !ec && it != eind; it.increment(ec)) {
        const std::string naam = it->path().filename().string();
        // Skips names that do not start with basis plus a dot, or that consist only of it: for
        // basis "x", "x.O21" passes but "x." and "xy.O21" do not.
        if (naam.size() <= begin.size() || naam.compare(0, begin.size(), begin) != 0) continue;
        const std::string ext = naam.substr(begin.size());
        // A second dot means a further extension, so "x.O21.bak" is not counted.
        if (ext.find('.') != std::string::npos) continue;
        if (!GelijkTekst(ext.substr(0, jaarLetters.size()), jaarLetters)) continue;
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        uit.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives callers a stable order.
    std::sort(uit.begin(), uit.end());
    return uit;
}

bool HernoemZonderOverschrijven(const fs::path& van, const fs::path& naar, std::string& fout) {
    if (::renameat2(AT_FDCWD, van.c_str(), AT_FDCWD, naar.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL or ENOSYS, meaning the flag or call is not supported, fall through to the
    // fallbacks; any other error, EEXIST included, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        fout = Reden("Kan niet hernoemen naar", naar, errno);
        return false;
    }
    // A file system that does not know the flag: link and unlink keep the no-replace promise.
    if (::link(van.c_str(), naar.c_str()) == 0) {
        ::unlink(van.c_str());
        return true;
    }
    // Only a file system that refuses hard links reaches the last step; an EEXIST from link is
    // reported here with its own error text.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) {
        fout = Reden("Kan niet hernoemen naar", naar, errno);
        return false;
    }
    std::error_code ec;
    // The last step checks for the target just before rename, because a plain rename would replace
    // it.
    if (fs::exists(naar, ec)) {
        fout = Reden("Kan niet hernoemen naar", naar, EEXIST);
        return false;
    }
    if (::rename(van.c_str(), naar.c_str()) != 0) {
        fout = Reden("Kan niet hernoemen naar", naar, errno);
        return false;
    }
    return true;
}

bool KopieerZonderOverschrijven(const fs::path& van, const fs::path& naar, std::string& fout) {
    std::error_code ec;
    // Checking first avoids reading the whole source when the target is already there; the final
    // link still refuses a target created meanwhile.
    if (fs::exists(naar, ec)) {
        fout = Reden("Bestaat al:", naar, EEXIST);
        return false;
    }
    const int in = ::open(van.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        fout = Reden("Kan niet lezen:", van, errno);
        return false;
    }
    std::random_device rd;
    const fs::path tijdelijk =
        naar.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000);
    const int uit = ::open(tijdelijk.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (uit < 0) {
        fout = Reden("Kan niet schrijven:", tijdelijk, errno);
        ::close(in);
        return false;
    }
    bool goed = true;
    std::string buffer(1 << 20, '\0');
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        // Reads and writes interrupted by a signal are retried, and a short write continues from
        // gedaan until all n bytes are out.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            fout = Reden("Kan niet lezen:", van, errno);
            goed = false;
            break;
        }
        if (n == 0) break;
        for (ssize_t gedaan = 0; gedaan < n && goed;) {
            const ssize_t w = ::write(uit, buffer.data() + gedaan, static_cast<size_t>(n - gedaan));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                fout = Reden("Kan niet schrijven:", tijdelijk, errno);
                goed = false;
            } else {
                gedaan += w;
            }
        }
        if (!goed) break;
    }
    // fsync before placing means the target only appears once its contents are on disk.
    if (goed && ::fsync(uit) != 0) {
        fout = Reden("Kan niet schrijven:", tijdelijk, errno);
        goed = false;
    }
    ::close(in);
    // An error from close counts only when nothing failed earlier, so fout keeps the first error.
    if (::close(uit) != 0 && goed) {
        fout = Reden("Kan niet schrijven:", tijdelijk, errno);
        goed = false;
    }
    if (goed) goed = PlaatsZonderOverschrijven(tijdelijk, naar, fout);
    // On any failure the temporary file is removed; on success PlaatsZonderOverschrijven has
    // already unlinked it.
    if (!goed) ::unlink(tijdelijk.c_str());
    return goed;
}

bool VerplaatsZonderOverschrijven(const fs::path& van, const fs::path& naar, std::string& fout) {
    if (::renameat2(AT_FDCWD, van.c_str(), AT_FDCWD, naar.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EXDEV means source and target are on different file systems; other errors go through the
    // rename fallbacks.
    if (errno != EXDEV) return HernoemZonderOverschrijven(van, naar, fout);
    if (!KopieerZonderOverschrijven(van, naar, fout)) return false;
    // If the source cannot be removed, the copy stays and false is returned with a message saying
    // so.
    if (::unlink(van.c_str()) != 0) {
        fout = Reden("Gekopieerd, maar kan het origineel niet verwijderen:", van, errno);
        return false;
    }
    return true;
}

} // namespace vaxito
