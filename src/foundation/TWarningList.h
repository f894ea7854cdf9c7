#pragma once
// Warnings collected by the plausibility checks, with their level, text and the page they
// concern. A level-9 warning blocks sending.

#include <memory>
#include <string>
#include <vector>

namespace vaxito {

struct TWaarschuwing {
    std::string tekst;
    int niveau = 0;
    int index = -1; // table-of-contents entry, -1 for none
    int getal = 0;
    std::string pagina; // page path, kept while no entry is resolved for it
    std::string sleutel;
    bool lokaal = false;
};

class TWarningList {
public:
    void Wis() {
        items_.clear();
        verzendbaar = true;
    }
    void VoegToe(int niveau, std::string tekst, std::string sleutel, bool lokaal, int getal,
                 std::string pagina, int index) {
        if (niveau == 9) verzendbaar = false;
        items_.push_back({std::move(tekst), niveau, index, getal, std::move(pagina),
                          std::move(sleutel), lokaal});
    }
    const TWaarschuwing& Item(std::size_t i) const { return items_.at(i); }
    std::size_t Count() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool verzendbaar = true; // no level-9 warning since the last clearing

private:
    std::vector<TWaarschuwing> items_;
};

} // namespace vaxito
