#pragma once
// The boxes of the VAT return, in one table: each box's code, its description in Dutch and
// English, the slots of its amounts, the slots of its small correction and the sub-page of the
// VAT return page that shows it, and the short texts of the overviews. The page, `show`, the
// warnings, JSON and the print-outs read the boxes here; the XBRL writer maps the codes to its
// items.
//
// And the value of a box as it is submitted and shown: the box of the period plus its small
// correction from the supplementary section of the same period.

#include "model/Aangifte.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vaxito {

// The sub-page of the VAT return page that shows a box.
enum class RubriekPagina { Binnenland, Buitenland, Berekening };

struct Rubriek {
    const char* code; // "1a" .. "5e"; the first character is its group
    const char* nl;   // description, Windows-1252
    const char* en;
    int omzet = 0;       // the turnover slot; 0: the box has no turnover
    int btw = 0;         // the VAT slot; 0: the box has no VAT
    int bruto = 0;       // the gross amount shown beside them; 0: none
    int geringOmzet = 0; // the small correction of the turnover; 0: none
    int geringBtw = 0;   // the small correction of the VAT; 0: none
    RubriekPagina pagina = RubriekPagina::Binnenland;
    bool berekend = false; // worked out by the calculation, never typed
    // The short texts of the rows of the overviews of totals: the row of the turnover (or of the
    // one amount of a box without turnover) and the row of the VAT (nullptr: no such row).
    const char* kortNl = nullptr;
    const char* kortEn = nullptr;
    const char* kortBtwNl = nullptr;
    const char* kortBtwEn = nullptr;
    char Groep() const { return code[0]; }
};

// The groups of boxes with their titles.
struct RubriekGroep {
    char groep;
    const char* nl;
    const char* en;
};

inline constexpr std::size_t kAantalRubrieken = 16;
inline constexpr std::size_t kAantalRubriekGroepen = 5;

// The boxes in the order of the return, 1a to 5e.
const std::array<Rubriek, kAantalRubrieken>& Rubrieken();
const std::array<RubriekGroep, kAantalRubriekGroepen>& RubriekGroepen();
// The box with this code; std::out_of_range for a code that is none.
const Rubriek& ZoekRubriek(std::string_view code);
const RubriekGroep& ZoekRubriekGroep(char groep);

// The box plus its small correction of period `periode`; raises IntOverflow when the sum does not
// fit in 32 bits. A box without a correction slot (correctie 0) is the box alone.
std::int32_t BoxMetCorrectie(const Aangifte& a, int periode, int box, int correctie);

} // namespace vaxito
