#pragma once
// Files are never half-written: the new content goes to a temporary file in the same folder, is
// flushed to disk, and is then renamed over the target. A crash, a full disk or a lost network
// share at any moment leaves either the old file or the new one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vaxito {

struct SchrijfOpties {
    // When set, the file that is replaced is kept under this name (one generation).
    std::filesystem::path backup;
    // A file that several users share by design (the central and all-users settings, the office
    // data): it keeps the mode it has, and a new one is readable for all (0644).
    bool gedeeld = false;
};

// Every file written is private to its owner (mode 0600, or stricter when the file it replaces
// already has a stricter mode); a backup gets the same mode. Shared files keep their mode.
//
// Writes a file in parts to a temporary file beside the target; Voltooi flushes it to disk and
// renames it over the target. Without Voltooi (an error, an exception) the temporary file goes
// and the target stays as it was.
class AtomischeSchrijver {
public:
    explicit AtomischeSchrijver(std::filesystem::path doel, bool gedeeld = false);
    ~AtomischeSchrijver();
    AtomischeSchrijver(const AtomischeSchrijver&) = delete;
    AtomischeSchrijver& operator=(const AtomischeSchrijver&) = delete;

    bool Open(std::string& fout);
    bool Schrijf(std::string_view deel, std::string& fout);
    bool Voltooi(std::string& fout, const SchrijfOpties& opties = {});

private:
    std::filesystem::path doel_, tijdelijk_;
    bool gedeeld_ = false;
    int fd_ = -1;
};

// Writes the bytes atomically. On failure the target is untouched, the temporary file is removed
// and fout says why.
bool SchrijfAtomisch(const std::filesystem::path& doel, std::string_view inhoud, std::string& fout,
                     const SchrijfOpties& opties = {});

// Removes the temporary files that writes of doel left behind when their process was killed:
// those whose process no longer runs on this machine. Every write does this before it starts.
void RuimVerlatenTijdelijkeOp(const std::filesystem::path& doel);

// Reads a whole file; false with a reason when it cannot be read. Files larger than maxGrootte
// are refused before anything is allocated.
bool LeesBestand(const std::filesystem::path& pad, std::string& inhoud, std::string& fout,
                 std::uintmax_t maxGrootte = UINTMAX_MAX);

// The bytes of a whole file in memory of their own: the memory is not cleared before the file is
// read into it, and for files of many megabytes it is a mapping backed by large pages where the
// system offers them, so reading costs little more than the copy from the page cache.
class Leesbuffer {
public:
    Leesbuffer() = default;
    ~Leesbuffer() { Vrij(); }
    Leesbuffer(Leesbuffer&& ander) noexcept;
    Leesbuffer& operator=(Leesbuffer&& ander) noexcept;
    Leesbuffer(const Leesbuffer&) = delete;
    Leesbuffer& operator=(const Leesbuffer&) = delete;

    std::string_view view() const { return {data_, grootte_}; }
    // The bytes are the buffer's own and may be changed in place.
    char* data() { return data_; }
    bool empty() const { return grootte_ == 0; }
    void Vrij();

private:
    friend bool LeesBestand(const std::filesystem::path&, Leesbuffer&, std::string&,
                            std::uintmax_t);
    char* data_ = nullptr;
    // gereserveerd_ is the size of a mapping; 0 for memory from the heap.
    std::size_t grootte_ = 0, gereserveerd_ = 0;
};

// As above, into a Leesbuffer; the same checks and messages.
bool LeesBestand(const std::filesystem::path& pad, Leesbuffer& inhoud, std::string& fout,
                 std::uintmax_t maxGrootte = UINTMAX_MAX);

} // namespace vaxito
