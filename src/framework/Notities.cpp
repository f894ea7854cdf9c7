/*
 * Writes and reads the notes block of the declaration, and attaches its notes to sub-form pages. A
 * block is a flat list of lines: each note is its sub-form line, its page line, its text lines and
 * then one form-feed line. Reading splits the block again at the form-feed lines. Attaching hands
 * the notes it finds to the caller with a page index, keeps notes for other or missing sub-forms
 * in the store, and loses notes whose page is gone.
 */
#include "framework/Notities.h"

#include "foundation/Teksten.h"

#include <charconv>

namespace vaxito {

bool NotitieLeeg(const std::vector<std::string>& regels) {
    // An empty list also counts as empty, because the loop then finds no line with text.
    for (const auto& r : regels)
        if (!Trim(r).empty()) return false;
    return true;
}

std::vector<std::string> SchrijfNotitieBlok(const std::vector<TNotitie>& notities) {
    std::vector<std::string> uit;
    for (const auto& n : notities) {
        uit.push_back(n.subform);
        uit.push_back(n.pagina);
        uit.insert(uit.end(), n.regels.begin(), n.regels.end());
        uit.push_back(kNotitieEinde);
    }
    return uit;
}

std::vector<TNotitie> LeesNotitieBlok(const std::vector<std::string>& regels) {
    std::vector<TNotitie> uit;
    std::vector<std::string> groep;
    auto sluit = [&] {
        // Two form feeds in a row give an empty group, and an empty group yields no note. A group
        // of one line becomes a note with only a sub-form.
        if (groep.empty()) return;
        TNotitie n;
        n.subform = groep[0];
        if (groep.size() > 1) n.pagina = groep[1];
        if (groep.size() > 2) n.regels.assign(groep.begin() + 2, groep.end());
        uit.push_back(std::move(n));
        groep.clear();
    };
    for (const auto& r : regels) {
        if (r == kNotitieEinde) {
            sluit();
            continue;
        }
        groep.push_back(r);
    }
    sluit();
    return uit;
}

std::vector<GehechteNotitie>
VoorzieVanNotities(std::vector<TNotitie>& opslag, const std::string& naam,
                   const std::function<bool(const std::string&)>& bestaat,
                   const std::function<int(const std::string&, const std::string&)>& zoekPagina,
                   const std::function<int(const std::string&)>& aantalPaginas) {
    std::vector<GehechteNotitie> gehecht;
    std::vector<TNotitie> blijft;
    for (auto& n : opslag) {
        // These notes go back into the store unchanged, so a later call for another sub-form can
        // still attach them.
        if (!bestaat(n.subform) || (!naam.empty() && !GelijkTekst(n.subform, naam))) {
            blijft.push_back(std::move(n));
            continue;
        }
        int pagina = zoekPagina(n.subform, n.pagina);
        if (pagina < 0) {
            const std::string getal = Trim(n.pagina);
            int nr = -1;
            // The whole trimmed text must be a number: " 2 " gives page 2 when the sub-form has at
            // least three pages. "2a" fails because p stops before the end, and "-1" fails the nr
            // >= 0 test.
            const auto [p, ec] = std::from_chars(getal.data(), getal.data() + getal.size(), nr);
            // An old file names the page by its number; the page must exist.
            if (!getal.empty() && ec == std::errc() && p == getal.data() + getal.size() &&
                nr >= 0 && nr < aantalPaginas(n.subform))
                pagina = nr;
        }
        if (pagina < 0) continue; // the page is gone: the note is dropped
        gehecht.push_back({n.subform, pagina, std::move(n.regels)});
    }
    // The store now holds only the notes kept above, so attached notes and dropped notes both
    // leave it.
    opslag = std::move(blijft);
    return gehecht;
}

} // namespace vaxito
