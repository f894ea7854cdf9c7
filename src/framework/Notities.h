#pragma once
// Notes per page, stored inside the declaration as a block of text lines: per note the sub-form's
// registration name, the page name, the note's lines and one form-feed line. Lines are
// Windows-1252, as stored.

#include <functional>
#include <string>
#include <vector>

namespace vaxito {

inline const std::string kNotitieEinde = "\f";

struct TNotitie {
    std::string subform;
    std::string pagina; // the page name (or, in old files, its number)
    std::vector<std::string> regels;
};

// A text that is empty or only blanks is no note.
bool NotitieLeeg(const std::vector<std::string>& regels);

// The block: the notes in the order given, then the store's groups unchanged.
std::vector<std::string> SchrijfNotitieBlok(const std::vector<TNotitie>& notities);
// Splits a block into its notes; lines after the last form feed form a note without end and are
// kept as one group, so that nothing read is lost.
std::vector<TNotitie> LeesNotitieBlok(const std::vector<std::string>& regels);

struct GehechteNotitie {
    std::string subform;
    int pagina = -1;
    std::vector<std::string> regels;
};

// Attaches the notes of the store to the pages of the sub-forms: a note for a sub-form that does
// not exist, or (when naam is given) for another sub-form, stays in the store; a note whose page
// cannot be found by name, or else by its trimmed number, is dropped. zoekPagina answers the page
// index by name, or -1; aantalPaginas the number of pages of a sub-form; bestaat whether a
// sub-form exists.
std::vector<GehechteNotitie>
VoorzieVanNotities(std::vector<TNotitie>& opslag, const std::string& naam,
                   const std::function<bool(const std::string&)>& bestaat,
                   const std::function<int(const std::string&, const std::string&)>& zoekPagina,
                   const std::function<int(const std::string&)>& aantalPaginas);

} // namespace vaxito
