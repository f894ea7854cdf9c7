#pragma once
// Messages to the user. ToonMelding sends a text through the installed sink: message boxes in the
// program, standard error on the command line, a recorder in tests. Texts are Windows-1252 bytes,
// as everywhere in the core; CR LF separates their lines.
//
// ToonMelding, the silence switch and replacing the sink are safe from any thread: a worker (the
// VIES run) may report while the main thread installs another sink. A sink that shows windows must
// itself pass a message from a worker to the thread that owns the windows.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vaxito {

enum class MeldingSoort { Fout, Informatie, Bevestiging, Waarschuwing };

// Buttons a message offers, and the answer codes (the platform's modal results).
enum Knoppen : unsigned {
    kOk = 1,
    kAnnuleren = 2,
    kJa = 4,
    kNee = 8,
};
enum Antwoord : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

// The answer a message gets without a person: OK, or Yes when offered.
int StandaardAntwoord(unsigned knoppen);

class MeldingSink {
public:
    virtual ~MeldingSink() = default;
    virtual int Toon(const std::string& tekst, MeldingSoort soort, unsigned knoppen,
                     int helpContext) = 0;
};

// Writes the text to standard error in UTF-8 and answers with the default.
class StderrSink final : public MeldingSink {
public:
    int Toon(const std::string& tekst, MeldingSoort soort, unsigned knoppen,
             int helpContext) override;
};

// Keeps every message; answers with a preset answer or the default. Messages from several
// threads are recorded one at a time; read the list when those threads have finished.
class MeldingRecorder final : public MeldingSink {
public:
    struct Melding {
        std::string tekst;
        MeldingSoort soort;
    };
    int Toon(const std::string& tekst, MeldingSoort soort, unsigned knoppen,
             int helpContext) override;
    std::vector<Melding> meldingen;
    int volgendAntwoord = mrNone;

private:
    std::mutex slot_;
};

void ZetMeldingSink(std::shared_ptr<MeldingSink> sink);
// The sink in use. The reference is for the thread that installed it; another thread keeps the
// sink alive with GeefMeldingSink.
MeldingSink& HuidigeMeldingSink();
std::shared_ptr<MeldingSink> GeefMeldingSink();

// The silence switch (batch and quiet modes): while it is on, every message is answered at once
// with its default and nothing is shown.
void ZetStil(bool stil);
bool IsStil();

int ToonMelding(const std::string& tekst, MeldingSoort soort = MeldingSoort::Informatie,
                unsigned knoppen = kOk, int helpContext = 0);

// Installs a recorder for the lifetime of the object (tests).
class MeldingOpname {
public:
    MeldingOpname();
    ~MeldingOpname();
    MeldingOpname(const MeldingOpname&) = delete;
    MeldingOpname& operator=(const MeldingOpname&) = delete;
    std::vector<MeldingRecorder::Melding>& meldingen() { return recorder_->meldingen; }
    std::vector<std::string> teksten() const;
    MeldingRecorder& recorder() { return *recorder_; }

private:
    std::shared_ptr<MeldingRecorder> recorder_;
    std::shared_ptr<MeldingSink> vorige_;
};

} // namespace vaxito
