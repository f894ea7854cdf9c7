#include "model/Rubrieken.h"

#include "foundation/Bedrag.h"
#include "model/Slots.h"

#include <stdexcept>
#include <string>

namespace vaxito {
namespace {

using P = RubriekPagina;

constexpr std::array<Rubriek, kAantalRubrieken> kRubrieken = {{
    {"1a", "Leveringen/diensten hoog belast (21%)",
     "Supplies/services taxed at the standard rate (21%)", B_NettoOmzetEenentwintig,
     B_btwBedragEenentwintig, B_EenentwintigBruto, b_SG_1a21, b_SG_1a21_btw, P::Binnenland},
    {"1b", "Leveringen/diensten laag belast (9%)",
     "Supplies/services taxed at the reduced rate (9%)", B_NettoOmzetnegen, B_btwBedragnegen,
     B_negenbruto, b_SG_1b, b_SG_1b_btw, P::Binnenland},
    {"1c", "Leveringen/diensten belast met overige tarieven behalve 0%",
     "Supplies/services taxed at other rates, except 0%", B_diensten, B_BTWOverigeprodukten,
     b_dienstenbruto, b_SG_1c, b_SG_1c_btw, P::Binnenland},
    {"1d", "Priv\xe9-gebruik", "Private use", B_privegebruik, B_privegebruikTotaal, b_privebruto,
     b_SG_1d, b_SG_1d_btw, P::Binnenland},
    {"1e", "Leveringen/diensten belast met 0% of niet bij u belast",
     "Supplies/services taxed at 0% or not taxed by you", B_nul, 0, 0, b_SG_1e, 0, P::Binnenland},
    {"2a", "Leveringen/diensten waarbij de heffing van omzetbelasting naar u is verlegd",
     "Supplies/services for which the levy of VAT has been reverse-charged to you", B_VerlegdeBTW,
     B_VerlegdeBTWTotaal, b_verlegdbruto, b_SG_2a, b_SG_2a_btw, P::Binnenland},
    {"3a", "Leveringen naar landen buiten de EU (uitvoer)",
     "Supplies to countries outside the EU (exports)", B_buitenEU, 0, 0, b_SG_3a, 0, P::Buitenland},
    {"3b", "Leveringen naar/diensten in landen van de EU",
     "Supplies to or services in EU countries", B_binnenEU, 0, 0, b_SG_3b, 0, P::Buitenland},
    {"3c", "Installatie/afstandsverkopen binnen de EU",
     "Installation or distance sales within the EU", B_afstandsverkopen, 0, 0, b_SG_3c, 0,
     P::Buitenland},
    {"4a", "Leveringen/diensten uit landen buiten de EU",
     "Supplies/services from countries outside the EU", B_UItlandenbuitenEU,
     B_UItlandenbuitenEUTotaal, b_overigbruto, b_SG_4a, b_SG_4a_btw, P::Buitenland},
    {"4b", "Leveringen/diensten uit landen binnen de EU", "Supplies/services from EU countries",
     B_uitlandenbinnenEU, B_uitlandenbinnenEUTotaal, b_binnenEUbruto, b_SG_4b, b_SG_4b_btw,
     P::Buitenland},
    {"5a", "Verschuldigde omzetbelasting", "VAT due", 0, B_omzetbelasting, 0, 0, b_SG_5a,
     P::Berekening, true},
    {"5b", "Voorbelasting", "Input tax", 0, B_voorbelasting, 0, 0, b_SG_5b, P::Berekening},
    {"5c", "Subtotaal", "Subtotal", 0, B_bedragSubtotaal, 0, 0, b_SG_5c, P::Berekening, true},
    {"5d", "Vermindering volgens de kleineondernemersregeling",
     "Reduction under the small businesses scheme", 0, B_vermindering_KOR, 0, 0, b_SG_5d,
     P::Berekening},
    {"5e", "Totaal", "Total", 0, B_Totaalbedrag, 0, 0, b_SG_5e, P::Berekening, true},
}};

constexpr std::array<RubriekGroep, kAantalRubriekGroepen> kGroepen = {{
    {'1', "1 Prestaties binnenland", "1 Domestic performance"},
    {'2', "2 Verleggingsregelingen binnenland", "2 Domestic reverse-charge schemes"},
    {'3', "3 Prestaties naar/in het buitenland", "3 Performance to or in other countries"},
    {'4', "4 Prestaties uit het buitenland aan u verricht",
     "4 Performance from other countries to you"},
    {'5', "5 Voorbelasting, kleineondernemersregeling en eindtotaal",
     "5 Input tax, small businesses scheme and total"},
}};

} // namespace

const std::array<Rubriek, kAantalRubrieken>& Rubrieken() {
    return kRubrieken;
}

const std::array<RubriekGroep, kAantalRubriekGroepen>& RubriekGroepen() {
    return kGroepen;
}

const Rubriek& ZoekRubriek(std::string_view code) {
    for (const Rubriek& r : kRubrieken)
        if (code == r.code) return r;
    throw std::out_of_range("rubriek " + std::string(code) + " bestaat niet");
}

const RubriekGroep& ZoekRubriekGroep(char groep) {
    for (const RubriekGroep& g : kGroepen)
        if (g.groep == groep) return g;
    throw std::out_of_range(std::string("rubriekgroep ") + groep + " bestaat niet");
}

std::int32_t BoxMetCorrectie(const Aangifte& a, int periode, int box, int correctie) {
    if (correctie == 0) return a.Getal(periode, box);
    return Som(a.Getal(periode, box), a.Getal(periode, correctie));
}

} // namespace vaxito
