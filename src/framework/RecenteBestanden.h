#pragma once
// The recent-files list of the main window: entry 0 is the open document (empty when none), the
// entries after it earlier documents. Kept in the program's settings section under
// "Bestandsnaam0" to "Bestandsnaam9". Entries are document paths without extension.

#include <functional>
#include <string>
#include <vector>

namespace vaxito {

class TRecenteBestanden {
public:
    static constexpr int kMax = 10;
    using Lezer = std::function<std::string(const std::string& sleutel)>;
    using Schrijver = std::function<void(const std::string& sleutel, const std::string& waarde)>;

    // Reads the ten keys and keeps the non-empty ones.
    void Lees(const Lezer& lees);
    // Writes the ten keys, empty for missing entries.
    void Schrijf(const Schrijver& schrijf) const;
    // After open, save as and new: an open document goes in front (or into an empty entry 0);
    // without one an empty entry 0 is put in front unless entry 0 is empty already. Duplicates
    // go (case-insensitive; the later one), and the list keeps at most ten entries.
    void Bijwerken(const std::string& document);
    // Drops, from the last entry down to entry 1, empty entries and entries whose declaration
    // file is gone, except entries on removable media (whose medium may just be out).
    void Opschonen(const std::function<bool(const std::string&)>& bestaat,
                   const std::function<bool(const std::string&)>& verwisselbaar);
    // Crash-free start without a document: an empty entry 0.
    void LegeEersteRegel();

    const std::vector<std::string>& Items() const { return items_; }
    std::string Item(int i) const;

private:
    std::vector<std::string> items_;
};

// Whether a path lies on removable media (a mount point under /media, /run/media or /mnt).
bool OpVerwisselbareSchijf(const std::string& pad);

} // namespace vaxito
