#pragma once
// The user's preferences of the main window, as kept in the program's settings section (values
// in the network settings' section "Voorkeuren" win), their limits on a given screen, and the
// colour schemes: the 15 colours of each scheme letter. Colours are 0x00BBGGRR, as stored.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vaxito {

struct TVoorkeuren {
    int formGrootte = 9; // scale: font size in points
    int breedte = 855;   // at 96 dpi
    int hoogte = 639;
    std::optional<int> posX, posY; // centred when absent
    std::string windowsState = "Normaal";
    std::string kleur = "W";
    std::string font = "Arial";
    int hintpauze = 100;
    bool automatischeOpslag = false;
    bool hints = true;
    bool eenvoudigValutaSymbool = false;
    bool overstrikemode = false;
    int rssModus = 1;
    int displayPathMode = 0;
    int afdrukwijze = 0;
    bool gebruikWord = false;
    bool metPdf = true;
    int taal = 0;
};

using InstellingLezer = std::function<std::string(const std::string& sleutel)>;
using InstellingSchrijver = std::function<void(const std::string& sleutel, const std::string& w)>;

// Reads the preferences: defaults, then the user's values, then the network's when given.
TVoorkeuren LeesVoorkeuren(const InstellingLezer& gebruiker, const InstellingLezer& netwerk);
// Writes the keys the preferences dialog changes (not the window placement).
void SchrijfVoorkeuren(const TVoorkeuren& v, const InstellingSchrijver& schrijf);

struct Schermmaat {
    int x = 0, y = 0, breedte = 1920, hoogte = 1080;
    double dpi = 96;
};
// Limits the scale to the screen (at most width / 95 and height / 71), the window size to
// between scale x 95 (x 71) and the screen, and keeps the window on the screen.
void BegrensVoorkeuren(TVoorkeuren& v, const Schermmaat& scherm);
// DisplayPathMode 0 shows mode 1, 1 mode 2, anything else mode 0.
int PadWeergaveModus(int displayPathMode);

enum KleurRol : int {
    kPagina,
    kInvoer,
    kPaneel,
    kVasteCel,
    kRand,
    kWerkbalkHoog,
    kWerkbalkLaag,
    kTekst,
    kGrijzeTekst,
    kTitel1,
    kTitel2,
    kAandacht,
    kLink,
    kSelectie,
    kSelectieTekst,
    kAantalKleurRollen
};
using Kleuren = std::array<std::uint32_t, kAantalKleurRollen>;

// The colours of a scheme letter (W, G, N, Z, and R for a read-only document by its lock
// status); none for "S" (the system's colours) and unknown letters, which leave the colours as
// they are. An unknown lock status for "R" is an error.
std::optional<Kleuren> BerekenKleuren(char letter, int slotStatus);

// Legibility (WCAG 2 level AA): a text needs a contrast of at least 4.5 to 1 with its background.
constexpr double kLeesbaarContrast = 4.5;
// The contrast ratio of two colours (0x00BBGGRR), from 1 (equal) to 21 (black on white).
double Contrast(std::uint32_t a, std::uint32_t b);
// Each text role of a scheme with a background it is drawn on: text on the page, in edit fields,
// on panels and buttons and in fixed cells; the titles, attention texts and links on the page;
// links in lists; selected text on the selection. Grey text marks what cannot be used now and,
// like every inactive control, is left out.
struct TekstOpAchtergrond {
    KleurRol tekst;
    KleurRol achtergrond;
};
std::vector<TekstOpAchtergrond> LeesbareParen();
// The colour made darker (on a light background) or lighter (on a dark one) until it is legible
// there; a legible colour stays as it is. For colours the program does not choose itself.
std::uint32_t LeesbareKleur(std::uint32_t kleur, std::uint32_t achtergrond);

} // namespace vaxito
