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

AtomischeSchrijver::AtomischeSchrijver(std::filesystem::path doel) : doel_(std::move(doel)) {}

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
    mode_t modus = 0644;
    struct stat st {};
    if (::stat(doel_.c_str(), &st) == 0) modus = st.st_mode & 07777;
    fd_ = ::open(tijdelijk_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
    if (fd_ < 0) {
        const auto map = doel_.parent_path();
        fout = Reden("Kan niet schrijven in", map.empty() ? std::filesystem::path(".") : map);
        return false;
    }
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
        // The old file keeps its name until the rename below; the backup is a second link to
        // it, or a copy where the file system has no links.
        ::unlink(opties.backup.c_str());
        if (::link(doel_.c_str(), opties.backup.c_str()) != 0) {
            std::error_code ec;
            std::filesystem::copy_file(doel_, opties.backup,
                                       std::filesystem::copy_options::overwrite_existing, ec);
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
    AtomischeSchrijver s(doel);
    return s.Open(fout) && s.Schrijf(inhoud, fout) && s.Voltooi(fout, opties);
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
