/*
 * Writes error messages to a per-program log file and then, unless it is asked only to log, shows
 * them to the user. ErrorMessage takes the log path from the settings folder set by
 * ZetInstellingenMap, opens a TLogFile for appending and writes one entry. TLogFile opens its
 * descriptor when first needed, keeps the file private to its owner, and stops writing after its
 * first failure.
 */
#include "foundation/ErrorLog.h"

#include "foundation/Klok.h"
#include "foundation/Systeem.h"
#include "foundation/Teksten.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vaxito {
namespace {

// The path is a function-local static, so it is constructed on first use.
std::filesystem::path& InstellingenMap() {
    static std::filesystem::path map;
    return map;
}

// Keeps only printable ASCII and line feeds, then writes each trimmed, non-empty piece followed by
// a line feed; for example "a\r\n  b \n\n" becomes "a\nb\n".
std::string Lijnen(const std::string& tekst) {
    std::string schoon;
    for (char c : tekst) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n' || (b >= 32 && b <= 126)) schoon += c;
    }
    std::vector<std::string> stukken;
    std::string uit;
    std::size_t begin = 0;
    // The test is <= so that the piece after the last line feed is taken as well.
    while (begin <= schoon.size()) {
        auto einde = schoon.find('\n', begin);
        if (einde == std::string::npos) einde = schoon.size();
        const std::string stuk = Trim(schoon.substr(begin, einde - begin));
        if (!stuk.empty()) uit += stuk + "\n";
        begin = einde + 1;
    }
    return uit;
}

} // namespace

TLogFile::TLogFile(std::filesystem::path naam, bool overschrijven) : naam_(std::move(naam)) {
    std::error_code ec;
    // Truncating or creating happens here with a separate descriptor; the descriptor that is kept
    // is always opened for appending.
    if (overschrijven || !std::filesystem::exists(naam_, ec)) {
        const int fd = ::open(naam_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            kapot_ = true;
            return;
        }
        ::close(fd);
    }
    Open();
}

bool TLogFile::Open() {
    if (fd_ >= 0) return true;
    // After a failure the file is never opened again.
    if (kapot_) return false;
    fd_ = ::open(naam_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        kapot_ = true;
        return false;
    }
    // The log quotes declarations (names, numbers): a log made readable for others earlier
    // becomes private again.
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ::fchmod(fd_, st.st_mode & 0700);
    return fd_ >= 0;
}

void TLogFile::Schrijf(const std::string& bytes) {
    if (!Open()) return;
    // One write with O_APPEND: the kernel places it whole at the end, also with other writers.
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    // A short or failed write marks the log broken, so later writes are skipped.
    if (n != static_cast<ssize_t>(bytes.size())) kapot_ = true;
}

void TLogFile::Regel(const std::string& tekst) {
    Schrijf(Lijnen(tekst));
}

void TLogFile::Entry(const std::string& tekst) {
    const DatumTijd t = HuidigeKlok().Nu();
    char kop[64];
    std::snprintf(kop, sizeof kop, "%02d-%02d-%04d %02d:%02d:%02d ", t.dag, t.maand, t.jaar, t.uur,
                  t.minuut, t.seconde);
    // The header also passes through Lijnen, and the final extra line feed leaves an empty line
    // after each entry.
    Schrijf(Lijnen(kop + ProgrammaNaam() + " " + BestandsVersie()) + Lijnen(tekst) + "\n");
}

void TLogFile::Sluit() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void ZetInstellingenMap(const std::filesystem::path& map) {
    InstellingenMap() = map;
}

std::filesystem::path LogBestandsNaam() {
    std::filesystem::path map = InstellingenMap();
    if (map.empty()) map = ShellMap(kLokaalProfiel) / "Vynmoor" / "Instellingen";
    return map / (ProgrammaNaam() + ".log");
}

int ErrorMessage(const std::string& tekst, MeldingSoort soort, unsigned knoppen, int alleenLoggen,
                 int helpContext) {
    try {
        const auto pad = LogBestandsNaam();
        std::error_code ec;
        std::filesystem::create_directories(pad.parent_path(), ec);
        TLogFile log(pad, false);
        log.Entry(tekst);
    } catch (const std::exception& e) {
        // When logging throws, the message is shown once, together with the logging error, and is
        // not shown a second time.
        return ToonMelding("wtAlg32 - ErrorMessage()\r\n" + tekst +
                               "\r\nFout bij schrijven Logbestand\r\n" + e.what(),
                           MeldingSoort::Fout, kOk);
    }
    // When alleenLoggen is 1, nothing is shown and the answer is 1.
    if (alleenLoggen == 1) return 1;
    return ToonMelding(tekst, soort, knoppen, helpContext);
}

void MeldRekenfouten(const std::vector<std::string>& fouten) {
    if (fouten.empty()) return;
    std::string tekst;
    for (const std::string& f : fouten) tekst += (tekst.empty() ? "" : "\r\n") + f;
    ErrorMessage(tekst);
}

} // namespace vaxito
