#include "foundation/AtomischBestand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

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

void SyncMap(const std::filesystem::path& map) {
    const int fd = ::open(map.empty() ? "." : map.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool SchrijfAtomisch(const std::filesystem::path& doel, std::string_view inhoud, std::string& fout,
                     const SchrijfOpties& opties) {
    const std::filesystem::path map = doel.parent_path();
    std::random_device rd;
    const std::filesystem::path tijdelijk =
        doel.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000);
    mode_t modus = 0644;
    struct stat st {};
    if (::stat(doel.c_str(), &st) == 0) modus = st.st_mode & 07777;

    const int fd = ::open(tijdelijk.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
    if (fd < 0) {
        fout = Reden("Kan niet schrijven in", map.empty() ? std::filesystem::path(".") : map);
        return false;
    }
    if (!SchrijfAlles(fd, inhoud) || ::fsync(fd) != 0) {
        fout = Reden("Fout bij schrijven van", doel);
        ::close(fd);
        ::unlink(tijdelijk.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        fout = Reden("Fout bij schrijven van", doel);
        ::unlink(tijdelijk.c_str());
        return false;
    }
    if (!opties.backup.empty() && std::filesystem::exists(doel)) {
        // The old file keeps its name until the rename below; the backup is a second link to
        // it, or a copy where the file system has no links.
        ::unlink(opties.backup.c_str());
        if (::link(doel.c_str(), opties.backup.c_str()) != 0) {
            std::error_code ec;
            std::filesystem::copy_file(doel, opties.backup,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }
    if (::rename(tijdelijk.c_str(), doel.c_str()) != 0) {
        fout = Reden("Kan niet vervangen:", doel);
        ::unlink(tijdelijk.c_str());
        return false;
    }
    SyncMap(map);
    return true;
}

bool LeesBestand(const std::filesystem::path& pad, std::string& inhoud, std::string& fout,
                 std::uintmax_t maxGrootte) {
    std::FILE* f = std::fopen(pad.c_str(), "rb");
    if (!f) {
        fout = Reden("Kan niet openen:", pad);
        return false;
    }
    struct stat st {};
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        fout = "Geen gewoon bestand: " + pad.string();
        std::fclose(f);
        return false;
    }
    const auto grootte = static_cast<std::uintmax_t>(st.st_size);
    if (grootte > maxGrootte) {
        fout = "Bestand te groot: " + pad.string();
        std::fclose(f);
        return false;
    }
    inhoud.resize(static_cast<std::size_t>(grootte));
    const std::size_t gelezen = grootte ? std::fread(inhoud.data(), 1, inhoud.size(), f) : 0;
    const bool fout_ = std::ferror(f) != 0;
    std::fclose(f);
    if (fout_ || gelezen != inhoud.size()) {
        fout = Reden("Fout bij lezen van", pad);
        return false;
    }
    return true;
}

} // namespace vaxito
