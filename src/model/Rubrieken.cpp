/*
 * Holds the VAT return's box table and group table as constexpr arrays, hands them out by
 * reference and looks boxes and groups up by code. BoxMetCorrectie joins a table row to the stored
 * amounts: it receives a box's amount slot and its small-correction slot and adds the two amounts
 * of one period. A row's code supplies its group through Rubriek::Groep(), which ZoekRubriekGroep
 * then resolves to the group's titles.
 */
#include "model/Rubrieken.h"

#include "foundation/Bedrag.h"
#include "model/Slots.h"

#include <stdexcept>
#include <string>

namespace vaxito {
namespace {

using P = RubriekPagina;

// Each row fills, in order, the code, the Dutch and English descriptions, the turnover, VAT and
// gross slots, the turnover and VAT correction slots, the sub-page, berekend and the short texts.
// A 0 slot means the box lacks that amount: 1e and 3a..3c have turnover only, and group 5 has no
// turnover, keeping its one amount in btw and geringBtw. 5a, 5c and 5e are flagged as computed.
// The array length is kAantalRubrieken, so adding a row without raising that count does not
// compile.
constexpr std::array<Rubriek, kAantalRubrieken> kRubrieken = {{
    {"1a", "Leveringen/diensten hoog belast (21%)", "Supplies/services at the standard rate (21%)",
     B_NettoOmzetEenentwintig, B_btwBedragEenentwintig, B_EenentwintigBruto, b_SG_1a21,
     b_SG_1a21_btw, P::Binnenland, false, "Omzet hoog tarief", "Turnover standard rate",
     "Omzetbelasting hoog tarief", "VAT standard rate"},
    {"1b", "Leveringen/diensten laag belast (9%)", "Supplies/services at the reduced rate (9%)",
     B_NettoOmzetnegen, B_btwBedragnegen, B_negenbruto, b_SG_1b, b_SG_1b_btw, P::Binnenland, false,
     "Omzet laag tarief", "Turnover reduced rate", "Omzetbelasting laag tarief",
     "VAT reduced rate"},
    {"1c", "Leveringen/diensten belast met overige tarieven behalve 0%",
     "Supplies/services taxed at other rates, except 0%", B_diensten, B_BTWOverigeprodukten,
     b_dienstenbruto, b_SG_1c, b_SG_1c_btw, P::Binnenland, false, "Omzet overige tarieven",
     "Turnover other rates", "Omzetbelasting overige tarieven", "VAT other rates"},
    {"1d", "Priv\xe9-gebruik", "Private use", B_privegebruik, B_privegebruikTotaal, b_privebruto,
     b_SG_1d, b_SG_1d_btw, P::Binnenland, false, "Priv\xe9-gebruik", "Private use",
     "Omzetbelasting priv\xe9-gebruik", "VAT private use"},
    {"1e", "Leveringen/diensten belast met 0% of niet bij u belast",
     "Supplies/services taxed at 0% or not taxed by you", B_nul, 0, 0, b_SG_1e, 0, P::Binnenland,
     false, "Belast met 0% of niet bij u belast", "Taxed at 0% or not taxed by you"},
    {"2a", "Leveringen/diensten waarbij de heffing van omzetbelasting naar u is verlegd",
     "Supplies/services for which the levy of VAT has been transferred to you", B_VerlegdeBTW,
     B_VerlegdeBTWTotaal, b_verlegdbruto, b_SG_2a, b_SG_2a_btw, P::Binnenland, false,
     "Verlegde omzet", "Reverse-charged turnover", "Verlegde omzetbelasting",
     "Reverse-charged VAT"},
    {"3a", "Leveringen naar landen buiten de EU (uitvoer)",
     "Supplies to countries outside the EU (export)", B_buitenEU, 0, 0, b_SG_3a, 0, P::Buitenland,
     false, "Uitvoer buiten de EU", "Exports outside the EU"},
    {"3b", "Leveringen naar/diensten in landen van de EU",
     "Supplies to/services in countries within the EU", B_binnenEU, 0, 0, b_SG_3b, 0, P::Buitenland,
     false, "Leveringen/diensten binnen de EU", "Supplies/services within the EU"},
    {"3c", "Installatie/afstandsverkopen binnen de EU", "Installation/distance sales within the EU",
     B_afstandsverkopen, 0, 0, b_SG_3c, 0, P::Buitenland, false, "Installatie/afstandsverkopen",
     "Installation/distance sales"},
    {"4a", "Leveringen/diensten uit landen buiten de EU",
     "Supplies/services from countries outside the EU", B_UItlandenbuitenEU,
     B_UItlandenbuitenEUTotaal, b_overigbruto, b_SG_4a, b_SG_4a_btw, P::Buitenland, false,
     "Uit landen buiten de EU", "From countries outside the EU", "Omzetbelasting 4a", "VAT 4a"},
    {"4b", "Leveringen/diensten uit landen binnen de EU",
     "Supplies/services from countries within the EU", B_uitlandenbinnenEU,
     B_uitlandenbinnenEUTotaal, b_binnenEUbruto, b_SG_4b, b_SG_4b_btw, P::Buitenland, false,
     "Uit landen binnen de EU", "From countries within the EU", "Omzetbelasting 4b", "VAT 4b"},
    {"5a", "Verschuldigde omzetbelasting", "VAT due", 0, B_omzetbelasting, 0, 0, b_SG_5a,
     P::Berekening, true, "Verschuldigde omzetbelasting", "VAT due"},
    {"5b", "Voorbelasting", "Input tax", 0, B_voorbelasting, 0, 0, b_SG_5b, P::Berekening, false,
     "Voorbelasting", "Input tax"},
    {"5c", "Subtotaal", "Subtotal", 0, B_bedragSubtotaal, 0, 0, b_SG_5c, P::Berekening, true,
     "Subtotaal", "Subtotal"},
    {"5d", "Vermindering volgens de kleineondernemersregeling",
     "Reduction under the small business scheme", 0, B_vermindering_KOR, 0, 0, b_SG_5d,
     P::Berekening, false, "Vermindering KOR", "Small business scheme reduction"},
    {"5e", "Totaal", "Total", 0, B_Totaalbedrag, 0, 0, b_SG_5e, P::Berekening, true, "Totaal",
     "Total"},
}};

// The first field of each group is the character that the codes of its boxes start with, so
// Groep() of "4b" gives '4' here.
constexpr std::array<RubriekGroep, kAantalRubriekGroepen> kGroepen = {{
    {'1', "1 Prestaties binnenland", "1 Domestic supplies"},
    {'2', "2 Verleggingsregelingen binnenland", "2 Domestic reverse-charge schemes"},
    {'3', "3 Prestaties naar/in het buitenland", "3 Supplies to or in other countries"},
    {'4', "4 Prestaties uit het buitenland aan u verricht", "4 Supplies from abroad made to you"},
    {'5', "5 Voorbelasting, kleineondernemersregeling en eindtotaal",
     "5 Input tax, small business scheme and final total"},
}};

} // namespace

// Returns a reference to the namespace-scope constant table, which stays valid for the whole run;
// callers iterate it in return order, 1a to 5e.
const std::array<Rubriek, kAantalRubrieken>& Rubrieken() {
    return kRubrieken;
}

const std::array<RubriekGroep, kAantalRubriekGroepen>& RubriekGroepen() {
    return kGroepen;
}

// Linear search over the 16 rows, comparing the whole code, so "1" or "1A" finds nothing.
const Rubriek& ZoekRubriek(std::string_view code) {
    for (const Rubriek& r : kRubrieken)
        if (code == r.code) return r;
    // The message carries the unknown code, for example "rubriek 6a bestaat niet".
    throw std::out_of_range("rubriek " + std::string(code) + " bestaat niet");
}

// Same search for the five groups, '1' to '5'; any other character falls through to the throw.
const RubriekGroep& ZoekRubriekGroep(char groep) {
    for (const RubriekGroep& g : kGroepen)
        if (g.groep == groep) return g;
    throw std::out_of_range(std::string("rubriekgroep ") + groep + " bestaat niet");
}

// A correctie of 0 means the box has no correction slot, so only the box is read. Otherwise Som
// adds both amounts of the same period and raises on 32-bit overflow; for example, a box holding
// 1000 with a correction of -50 gives 950.
std::int32_t BoxMetCorrectie(const Aangifte& a, int periode, int box, int correctie) {
    if (correctie == 0) return a.Getal(periode, box);
    return Som(a.Getal(periode, box), a.Getal(periode, correctie));
}

} // namespace vaxito
