#pragma once
// The error log and the shared error reporter. ErrorMessage always writes the log and, unless
// asked only to log, shows the text through the message sink.

#include "foundation/Melding.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vaxito {

// An append-only text file. Input/output errors mark it broken; later writes are skipped, and
// nothing is ever reported: logging must never break the program.
class TLogFile {
public:
    TLogFile(std::filesystem::path naam, bool overschrijven);
    ~TLogFile() { Sluit(); }
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Writes a text as lines: reduced to printable ASCII and line feeds, split at the line feeds,
    // each piece trimmed and written when not empty.
    void Regel(const std::string& tekst);
    // Writes one log entry (time-stamp line, message, empty line) in a single append, so that two
    // processes appending at once never interleave their entries.
    void Entry(const std::string& tekst);
    void Sluit();
    bool Kapot() const { return kapot_; }

private:
    bool Open();
    void Schrijf(const std::string& bytes);
    std::filesystem::path naam_;
    int fd_ = -1;
    bool kapot_ = false;
};

// The error log: the settings folder's "Instellingen" subfolder, program name, ".log".
std::filesystem::path LogBestandsNaam();
// Where the settings folder lies; set by the settings at start-up.
void ZetInstellingenMap(const std::filesystem::path& map);

int ErrorMessage(const std::string& tekst, MeldingSoort soort, unsigned knoppen, int alleenLoggen,
                 int helpContext = 0);
inline int ErrorMessage(const std::string& tekst, int alleenLoggen = 0) {
    return ErrorMessage(tekst, MeldingSoort::Fout, kOk, alleenLoggen);
}
// Shows and logs the failed steps of a recalculation ("Fout in ..."), one after the other in one
// message; nothing when there are none.
void MeldRekenfouten(const std::vector<std::string>& fouten);

} // namespace vaxito
