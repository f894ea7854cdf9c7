#pragma once
// The right-click menu of a grid cell: which entries it has, in which order, with which captions
// and shortcuts, and which of them are shown and enabled for the cell at hand.

#include "framework/KolomRegels.h"

#include <string>
#include <vector>

namespace vaxito {

enum class MenuActie {
    Scheiding,
    OngedaanMaken,
    Kopieer,
    Plak,
    Knip,
    InvoegenRegel,
    LeegmakenRegel,
    EuroNaarGulden,
    GuldenNaarEuro,
    Rekenmachine,
    DatumVandaag,
    Landcode,
    Kalender,
    MeerdereCellen,
    Doorkopieren,
};

struct MenuItem {
    MenuActie actie = MenuActie::Scheiding;
    std::string titel;     // with "&" before the mnemonic
    std::string sneltoets; // as Qt reads it ("Ctrl+Z"); empty for none
    bool actief = true;
};

// What the menu needs to know of the grid and the cell.
struct MenuSituatie {
    KolomDefinitie kolom;
    bool alleenLezen = false; // the cell cannot be edited
    int kolommen = 1;
    int rijen = 1;
    int rij = 0;
    bool kanOngedaan = false;
    bool heeftSelectie = false;
    bool klembordTekst = false;
    bool rekenmachine = false; // a calculator is available
    bool landen = false;       // a country list is available
};

// The shown entries in order (separators included, never two in a row or one at either end).
std::vector<MenuItem> KolomMenu(const MenuSituatie& s);

} // namespace vaxito
