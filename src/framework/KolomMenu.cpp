/*
 * Builds the right-click menu of a grid cell from a MenuSituatie. A read-only cell gets no
 * entries; otherwise the four edit entries come first, then the row entries, then entries chosen
 * by the column's validation type and the tools on hand, and last the multi-cell and fill-down
 * entries. Separators go in through a helper that adds one only after a real entry, and a trailing
 * one is dropped before returning.
 */
#include "framework/KolomMenu.h"

namespace vaxito {

std::vector<MenuItem> KolomMenu(const MenuSituatie& s) {
    using T = TvalType;
    std::vector<MenuItem> m;
    // A read-only cell gets no menu at all: the caller receives an empty list.
    if (s.alleenLezen) return m;
    const T t = s.kolom.Validatie;
    const int nr = static_cast<int>(t);
    auto voeg = [&m](MenuActie a, const char* titel, const char* toets, bool actief = true) {
        m.push_back({a, titel, toets, actief});
    };
    auto scheiding = [&m] {
        if (!m.empty() && m.back().actie != MenuActie::Scheiding) m.push_back({});
    };
    voeg(MenuActie::OngedaanMaken, "&Ongedaan maken", "Ctrl+Z", s.kanOngedaan);
    voeg(MenuActie::Kopieer, "&Kopieer", "Ctrl+C", s.heeftSelectie);
    voeg(MenuActie::Plak, "&Plak", "Ctrl+V", s.klembordTekst);
    voeg(MenuActie::Knip, "K&nip", "Ctrl+X", s.heeftSelectie);
    scheiding();
    voeg(MenuActie::InvoegenRegel, "&Invoegen blanco regel", "Ctrl+Ins", s.rijen > 1);
    voeg(MenuActie::LeegmakenRegel, "&Leegmaken regel", "Ctrl+Del", s.kolommen > 0 && s.rijen > 0);
    scheiding();
    // Currency conversion is offered when the validation type's numeric position in TvalType lies
    // from 8 to 18.
    if (nr >= 8 && nr <= 18) {
        voeg(MenuActie::EuroNaarGulden, "&Euro naar gulden", "Ctrl+F");
        voeg(MenuActie::GuldenNaarEuro, "&Gulden naar euro", "Ctrl+E");
    }
    if (s.rekenmachine) voeg(MenuActie::Rekenmachine, "&Rekenmachine", "F5");
    if (t == T::valTekst || t == T::valDatum || t == T::valDatumEE || t == T::valTekstMetAcc)
        voeg(MenuActie::DatumVandaag, "&Datum vandaag", "Ctrl+D");
    // Country code needs a text column whose value length is 3 and a country list: a column with
    // MaxKars 3 qualifies, while one without MaxKars gets the default length 40 and does not.
    if (IsTekstType(t) && WaardeLengte(s.kolom) == 3 && s.landen)
        voeg(MenuActie::Landcode, "Land&code", "Ctrl+L");
    if (t == T::valTekst || t == T::valDatumEE || t == T::valTekstMetAcc)
        voeg(MenuActie::Kalender, "&Kalender", "Ctrl+K");
    if (s.rijen > 1 || s.kolommen > 1) {
        scheiding();
        // Ctrl+A selects the cell's text, as in every text field; Shift+Down opens the dialog.
        voeg(MenuActie::MeerdereCellen, "Kopieer/wis &meerdere cellen...", "Shift+Down");
    }
    // Fill-down needs a row below the current one: with 5 rows it is offered on rows 0 to 3 but
    // not on row 4.
    if (s.rijen > 1 && s.rij < s.rijen - 1) voeg(MenuActie::Doorkopieren, "&Doorkopieren", "");
    if (!m.empty() && m.back().actie == MenuActie::Scheiding) m.pop_back();
    return m;
}

} // namespace vaxito
