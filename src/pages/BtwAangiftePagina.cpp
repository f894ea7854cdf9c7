/*
 * Rules of the VAT return page that act on the current VAT period of an Aangifte: the 1a/1b
 * calculation button, clearing 5d, the total's label and the gross-input test. Values are read and
 * written only through Getal and ZetGetal.
 */
#include "pages/BtwAangiftePagina.h"

#include "model/Slots.h"

namespace vaxito {

bool BerekenBtwOfOmzet(Aangifte& a, int tarief) {
    const int v = a.HuidigeBtwPeriode();
    const bool hoog = tarief == 21;
    if (a.Getal(v, hoog ? b_chEenentwintig : b_chNegen) == 1) return false;
    const int omzet = hoog ? B_NettoOmzetEenentwintig : B_NettoOmzetnegen;
    const int btw = hoog ? B_btwBedragEenentwintig : B_btwBedragnegen;
    // An empty VAT amount or a filled turnover makes the VAT take its calculated value; only a
    // filled VAT with an empty turnover fills the turnover.
    if (a.Getal(v, btw) == 0 || a.Getal(v, omzet) != 0)
        a.ZetGetal(v, btw, a.Getal(v, hoog ? B_BtwBerekendEenentwintig : B_BtwBerekendNegen));
    else
        a.ZetGetal(v, omzet, a.Getal(v, hoog ? B_OmzetBerekendEenentwintig : B_OmzetBerekendNegen));
    return true;
}

void ToonBerekeningPagina(Aangifte& a) {
    a.ZetGetal(a.HuidigeBtwPeriode(), B_vermindering_KOR, 0);
}

std::string TotaalLabel(const Aangifte& a, bool nederlands) {
    const bool terug = a.Getal(a.HuidigeBtwPeriode(), B_Totaalbedrag) < 0;
    if (nederlands) return terug ? "Terug te vragen" : "Te betalen     ";
    return terug ? "To be refunded " : "To pay         ";
}

bool BrutoInvoer(const Aangifte& a, int tarief) {
    return a.Getal(a.HuidigeBtwPeriode(), tarief == 21 ? b_chEenentwintig : b_chNegen) == 1;
}

} // namespace vaxito
