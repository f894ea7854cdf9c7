#pragma once
// The lock file that claims an open declaration: its path without extension plus ".O21$". The
// first line is the declaration's path, as every program of the family writes it; the lines after
// it name the host, process and user that hold it, so that a lock left by a process that no longer
// runs on this machine is recognised as stale and taken over.
//
// The holder also keeps the lock file open with an exclusive advisory lock (flock) on it for as
// long as it holds it. The operating system drops that lock when the process ends, however it
// ends, so a program that wants to take over a stale lock first takes the advisory lock of that
// very file: it can only get it when the holder is gone, and while it has it nobody else can
// release or replace that file. Without this, a program that read the lock of a holder that was
// just releasing it could find that holder's process gone and replace the fresh lock of a third
// program, and two programs would write the same declaration.

#include <filesystem>
#include <string>

namespace vaxito {

inline const std::string kSlotExtensie = "O21$";

// The lock file of a declaration file, for this year's and last year's files alike
// ("klant.O21a" -> "klant.O21$", "klant.O20a" -> "klant.O20$").
std::filesystem::path SlotbestandVan(const std::filesystem::path& aangifte);
// True when the declaration's lock file exists: it is open elsewhere. Every test of the lock in
// the file manager and the year conversion goes through this one function.
bool AangifteInGebruik(const std::filesystem::path& aangifte);

struct SlotHouder {
    std::string pad;       // first line: the declaration
    std::string host;      // empty when the lock was written without it
    long pid = 0;          // 0 when unknown
    std::string gebruiker; // login name
    std::string sinds;     // "yyyy-mm-dd hh:nn:ss"
};

// "gebruiker op host (proces 123) sinds ..." or, for a lock without those lines, its first line.
std::string HouderTekst(const SlotHouder& h);

class Slotbestand {
public:
    enum class Uitkomst {
        Genomen, // the lock is ours now (created, or a stale one taken over)
        Bezet,   // held by a process that runs, or whose state cannot be known
        Fout,    // the lock file could not be made or read
    };

    // The lock of a declaration path (with or without its extension).
    static std::filesystem::path PadVoor(const std::filesystem::path& aangifte);
    static bool Bestaat(const std::filesystem::path& aangifte);
    // Reads a lock file; false when it cannot be read.
    static bool LeesHouder(const std::filesystem::path& slot, SlotHouder& houder);
    // A lock is stale when it was made on this host by a process that no longer runs.
    static bool IsVerlaten(const SlotHouder& houder);

    explicit Slotbestand(std::filesystem::path aangifte);
    ~Slotbestand();
    Slotbestand(const Slotbestand&) = delete;
    Slotbestand& operator=(const Slotbestand&) = delete;

    // Creates the lock, or takes over a stale one. On Bezet, houder tells who holds it.
    Uitkomst Neem(SlotHouder* houder, std::string* fout);
    // Takes the lock whoever holds it (the user chose to release it and open).
    bool NeemOver(std::string* fout);
    // Deletes the lock when it is ours.
    bool Vrijgeven(std::string* fout);
    bool Eigen() const { return eigen_; }
    const std::filesystem::path& Pad() const { return slot_; }

private:
    std::string Inhoud() const;
    // Writes a new lock of this program beside the lock and renames it over it.
    bool VervangDoorEigen(std::string* fout);
    std::filesystem::path aangifte_, slot_;
    bool eigen_ = false;
    int fd_ = -1; // the lock file this program holds, with its advisory lock
};

} // namespace vaxito
