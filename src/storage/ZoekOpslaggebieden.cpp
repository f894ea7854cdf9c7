/*
 * Runs the storage-area search. Registreer builds the list of kinds, Zoek walks the folders from a
 * starting folder and keeps each folder that directly holds a file of the chosen kind, and Label
 * and PrintRegels turn the kept start folder, kind index and results into display text. Zoek
 * stores begin and kind before any check, so Label and PrintRegels describe the last search even
 * when nothing was searched.
 */
#include "storage/ZoekOpslaggebieden.h"

#include "foundation/Teksten.h"

#include <algorithm>
#include <deque>

namespace vaxito {
namespace fs = std::filesystem;

void ZoekOpslaggebieden::Registreer(const std::string& weergaveNaam, const std::string& extensie) {
    soorten_.push_back({weergaveNaam, extensie});
}

void ZoekOpslaggebieden::Zoek(const fs::path& begin, std::size_t soort,
                              const std::function<bool(const fs::path&)>& voortgang) {
    resultaten_.clear();
    begin_ = begin.string();
    soort_ = soort;
    // An unknown kind leaves the results empty; Label then reports that none were found, with an
    // empty kind name.
    if (soort >= soorten_.size()) return;
    // For an extensie of "xyz" this is ".xyz", because path::extension includes the dot.
    const std::string ext = "." + soorten_[soort].extensie;
    std::deque<fs::path> rij{begin};
    while (!rij.empty()) {
        const fs::path map = rij.front();
        rij.pop_front();
        // Stopping ends the whole search, but the folders found so far are still sorted and kept.
        if (voortgang && !voortgang(map)) break;
        bool gevonden = false;
        std::error_code ec;
        // The error_code overloads never throw: an unreadable folder just ends its own loop, and
        // the search goes on with the rest of the queue.
        for (fs::directory_iterator it(map, fs::directory_options::skip_permission_denied, ec),
             eind;
             !ec && it != eind; it.increment(ec)) {
            std::error_code ec2;
            // symlink_status describes the link itself, so a link to a folder is not a directory
            // here and is never queued.
            const auto status = it->symlink_status(ec2);
            if (ec2) continue;
            if (fs::is_directory(status))
                rij.push_back(it->path());
            else if (!gevonden && GelijkTekst(it->path().extension().string(), ext))
                gevonden = fs::is_regular_file(it->status(ec2));
        }
        // Each folder is added at most once, however many matching files it holds.
        if (gevonden) resultaten_.push_back(map.string());
    }
    std::sort(resultaten_.begin(), resultaten_.end());
}

std::string ZoekOpslaggebieden::Label() const {
    const std::string naam = soort_ < soorten_.size() ? soorten_[soort_].weergaveNaam : "";
    if (resultaten_.empty()) return "Geen opslaggebieden " + naam + " in " + begin_ + " gevonden.";
    return "Gevonden opslaggebieden " + naam + " in " + begin_;
}

std::vector<std::string> ZoekOpslaggebieden::PrintRegels() const {
    const std::string naam = soort_ < soorten_.size() ? soorten_[soort_].weergaveNaam : "";
    std::vector<std::string> uit{
        Spaties(5) + "Gevonden opslaggebieden van " + naam + " op station " + begin_, ""};
    for (const auto& r : resultaten_) uit.push_back(Spaties(5) + r);
    return uit;
}

} // namespace vaxito
