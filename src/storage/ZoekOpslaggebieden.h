#pragma once
// The search for storage areas ("Zoeken opslaggebied"): every folder below a starting folder (a
// drive there, a mount point here) that holds at least one file of the chosen kind. The dialog
// keeps this object for the session, so the results are still there when it opens again.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vaxito {

class ZoekOpslaggebieden {
public:
    static constexpr const char* kTitel = "Zoeken opslaggebied";
    static constexpr const char* kKeuzeTitel = "Zoeken naar bestanden van:";

    struct Soort {
        std::string weergaveNaam;
        std::string extensie; // without the dot
    };
    void Registreer(const std::string& weergaveNaam, const std::string& extensie);
    const std::vector<Soort>& Soorten() const { return soorten_; }
    // The choice of kind is shown only when there is more than one.
    bool KeuzeZichtbaar() const { return soorten_.size() > 1; }

    // Breadth-first from the starting folder, hidden folders included; symbolic links are not
    // followed (no loops) and folders that cannot be read are passed over. voortgang gets each
    // folder before it is read and answers false to stop the search there. The results are
    // sorted.
    void Zoek(const std::filesystem::path& begin, std::size_t soort,
              const std::function<bool(const std::filesystem::path&)>& voortgang = {});

    const std::vector<std::string>& Resultaten() const { return resultaten_; }
    // The label after a search.
    std::string Label() const;
    // The printed list of the folders found.
    std::vector<std::string> PrintRegels() const;

private:
    std::vector<Soort> soorten_;
    std::vector<std::string> resultaten_;
    std::string begin_;
    std::size_t soort_ = 0;
};

} // namespace vaxito
