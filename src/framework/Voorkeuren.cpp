/*
 * Reads and writes the preferences through caller-supplied key lookups, fits them to a screen, and
 * builds colour schemes with a legibility check. LeesVoorkeuren starts from TVoorkeuren's defaults
 * and replaces each field whose key yields a usable text. SchrijfVoorkeuren writes the same keys
 * except the window size, place and state. BerekenKleuren takes a scheme from a fixed table or
 * derives the read-only scheme from a tint. Contrast and LeesbareKleur compute the contrast ratio
 * from each colour's relative luminance.
 */
#include "framework/Voorkeuren.h"

#include "foundation/Teksten.h"
#include "settings/InstellingTabel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vaxito {

namespace {

// An empty value keeps the default; only "0", "false" and "nee" are false, so any other text, such
// as "2" or "ja", counts as true.
bool AlsBool(const std::string& w, bool standaard) {
    if (w.empty()) return standaard;
    return !(w == "0" || GelijkTekst(w, "false") || GelijkTekst(w, "nee"));
}

// The characters stoi read must match the trimmed length: "12 " gives 12 but "12abc" gives the
// default. Empty, non-numeric or out-of-int-range text throws and also gives the default.
int AlsGetal(const std::string& w, int standaard) {
    try {
        std::size_t n = 0;
        const int g = std::stoi(w, &n);
        return n == Trim(w).size() ? g : standaard;
    } catch (...) {
        return standaard;
    }
}

} // namespace

TVoorkeuren LeesVoorkeuren(const InstellingLezer& gebruiker, const InstellingLezer& netwerk) {
    TVoorkeuren v;
    // A non-empty network value wins over the user's; an empty network lookup function is skipped.
    auto lees = [&](const std::string& k) {
        std::string w = netwerk ? netwerk(k) : std::string();
        return w.empty() ? gebruiker(k) : w;
    };
    v.formGrootte = AlsGetal(lees("FormGrootte"), v.formGrootte);
    // The window's place is written at the end of a run under the settings' own keys.
    v.breedte = AlsGetal(lees(instelling::Breedte.naam), v.breedte);
    v.hoogte = AlsGetal(lees(instelling::Hoogte.naam), v.hoogte);
    // The position is set only when its key has a value; an unreadable value then becomes 0 rather
    // than staying absent and centred.
    if (const std::string x = lees(instelling::PosX.naam); !x.empty()) v.posX = AlsGetal(x, 0);
    if (const std::string y = lees(instelling::PosY.naam); !y.empty()) v.posY = AlsGetal(y, 0);
    if (const std::string s = lees(instelling::WindowsState.naam); !s.empty()) v.windowsState = s;
    if (const std::string k = lees("Kleur"); !k.empty()) v.kleur = Hoofdletters(k);
    if (const std::string f = lees("Font"); !f.empty()) v.font = f;
    v.hintpauze = AlsGetal(lees("Hintpauze"), v.hintpauze);
    v.automatischeOpslag = AlsBool(lees("Automatische_opslag"), v.automatischeOpslag);
    v.hints = AlsBool(lees("Hints"), v.hints);
    v.eenvoudigValutaSymbool =
        AlsBool(lees("GebruikEenvoudigValutaSymbool"), v.eenvoudigValutaSymbool);
    v.overstrikemode = AlsBool(lees("Overstrikemode"), v.overstrikemode);
    v.rssModus = AlsGetal(lees("RSS Productservice mode"), v.rssModus);
    v.displayPathMode = AlsGetal(lees("DisplayPathMode"), v.displayPathMode);
    v.afdrukwijze = AlsGetal(lees("Afdrukwijze"), v.afdrukwijze);
    v.gebruikWord = AlsBool(lees("GebruikWord"), v.gebruikWord);
    v.metPdf = AlsBool(lees("MetPDF"), v.metPdf);
    v.taal = AlsGetal(lees(instelling::Taal.naam), v.taal);
    return v;
}

void SchrijfVoorkeuren(const TVoorkeuren& v, const InstellingSchrijver& schrijf) {
    // Booleans are written as "1" and "0", which AlsBool reads back.
    auto b = [](bool w) { return std::string(w ? "1" : "0"); };
    schrijf("FormGrootte", std::to_string(v.formGrootte));
    schrijf("Kleur", v.kleur);
    schrijf("Font", v.font);
    schrijf("Hintpauze", std::to_string(v.hintpauze));
    schrijf("Afdrukwijze", std::to_string(v.afdrukwijze));
    schrijf("RSS Productservice mode", std::to_string(v.rssModus));
    schrijf("DisplayPathMode", std::to_string(v.displayPathMode));
    schrijf("Automatische_opslag", b(v.automatischeOpslag));
    schrijf("Hints", b(v.hints));
    schrijf("GebruikWord", b(v.gebruikWord));
    schrijf("MetPDF", b(v.metPdf));
    schrijf("GebruikEenvoudigValutaSymbool", b(v.eenvoudigValutaSymbool));
    schrijf("Overstrikemode", b(v.overstrikemode));
    schrijf(instelling::Taal.naam, std::to_string(v.taal));
}

void BegrensVoorkeuren(TVoorkeuren& v, const Schermmaat& s) {
    // Scale s fits when 95·s fits the width and 71·s the height: 1920×1080 allows at most min(20,
    // 15) = 15, and never less than 1.
    const int maxSchaal = std::max(1, std::min(s.breedte / 95, s.hoogte / 71));
    v.formGrootte = std::clamp(v.formGrootte, 1, maxSchaal);
    const double f = s.dpi / 96.0;
    // The minimum size grows with dpi: scale 9 at 144 dpi needs 9·95·1.5 = 1282 pixels wide, but
    // never more than the screen.
    const int minB = std::min(s.breedte, static_cast<int>(v.formGrootte * 95 * f));
    const int minH = std::min(s.hoogte, static_cast<int>(v.formGrootte * 71 * f));
    v.breedte = std::clamp(v.breedte, minB, s.breedte);
    v.hoogte = std::clamp(v.hoogte, minH, s.hoogte);
    // An absent position centres the window, which is why this runs after the size is fixed.
    if (!v.posX) v.posX = s.x + (s.breedte - v.breedte) / 2;
    if (!v.posY) v.posY = s.y + (s.hoogte - v.hoogte) / 2;
    // Since the size is already at most the screen's, the upper bound is never below the lower,
    // and the whole window stays on screen.
    v.posX = std::clamp(*v.posX, s.x, s.x + s.breedte - v.breedte);
    v.posY = std::clamp(*v.posY, s.y, s.y + s.hoogte - v.hoogte);
}

int PadWeergaveModus(int displayPathMode) {
    switch (displayPathMode) {
    case 0:
        return 1;
    case 1:
        return 2;
    default:
        return 0;
    }
}

namespace {

// Adds d to each colour component, clamped to 0..255.
std::uint32_t Tint(std::uint32_t kleur, int d) {
    // Only the low three bytes are kept. Example: Tint(0xC0DCC0, 40) gives 0xE8FFE8, because 0xDC
    // + 40 = 260 is clamped to 255.
    std::uint32_t uit = 0;
    for (int deel = 0; deel < 3; ++deel) {
        const int c = static_cast<int>((kleur >> (8 * deel)) & 0xFF) + d;
        uit |= static_cast<std::uint32_t>(std::clamp(c, 0, 255)) << (8 * deel);
    }
    return uit;
}

} // namespace

std::optional<Kleuren> BerekenKleuren(char letter, int slotStatus) {
    // Columns W, G, N, Z; rows in the order of KleurRol. Every text is legible on its background
    // (LeesbareParen): where the classic palette was not, its colour is darkened or lightened in
    // its own hue (attention in W, link in G, panel and title 1 in Z, attention and link in R).
    static constexpr std::uint32_t kTabel[kAantalKleurRollen][4] = {
        {0xFFFFFF, 0xB0B0B0, 0xF6F6F6, 0x505050}, // page background
        {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000}, // edit background
        {0xF6F6F6, 0xC0C0C0, 0xE0E0E0, 0x6A6A6A}, // panel / read-only
        {0xE0E0E0, 0xD0D0D0, 0xD0D0D0, 0x333333}, // fixed cells
        {0xC0C0C0, 0x908070, 0xA4A0A0, 0xC0C0C0}, // border
        {0xF6F6F6, 0xFFFFFF, 0xE0E0E0, 0x404040}, // toolbar high / tabs
        {0xB0B0B0, 0xE0E0E0, 0xA0A0A0, 0x000000}, // toolbar low / disabled tabs
        {0x333333, 0x000000, 0x000000, 0xF6F6F6}, // text
        {0xA4A0A0, 0x808080, 0x808080, 0xA0A0A0}, // grey text
        {0x701919, 0x500000, 0x650000, 0x42B3FF}, // title 1
        {0xC44710, 0x800000, 0xCD0000, 0x00FFFF}, // title 2
        {0x354ABF, 0x000080, 0x3C14DC, 0x00FF00}, // attention
        {0xFF0000, 0xE00000, 0xFF0000, 0x00FF00}, // link
        {0xB0B0B0, 0xEFD3C6, 0xEFD3C6, 0x800000}, // highlight background
        {0x000000, 0x000000, 0x000000, 0xFFFFFF}, // highlight text
    };
    // W, G, N and Z select a column of kTabel; R builds its own scheme, and any other letter, "S"
    // included, gives no scheme.
    int kolom = -1;
    switch (letter) {
    case 'W':
        kolom = 0;
        break;
    case 'G':
        kolom = 1;
        break;
    case 'N':
        kolom = 2;
        break;
    case 'Z':
        kolom = 3;
        break;
    case 'R': {
        // The lock status picks a base tint: the page is lighter, the border darker. For status 0
        // the page is 0xE8FFE8 and the border 0xACC8AC.
        std::uint32_t tint = 0;
        switch (slotStatus) {
        case 0:
            tint = 0xC0DCC0;
            break;
        case 1:
            tint = 0xDCC0C0;
            break;
        case 2:
            tint = 0xC0C0DC;
            break;
        default:
            throw std::runtime_error("Kanniet!");
        }
        Kleuren k{};
        k[kPagina] = Tint(tint, 40);
        k[kPaneel] = Tint(tint, 20);
        k[kVasteCel] = tint;
        k[kRand] = Tint(tint, -20);
        k[kInvoer] = 0xFFFFFF;
        k[kWerkbalkHoog] = 0xD0D0D0;
        k[kWerkbalkLaag] = 0xA0A0A0;
        k[kTekst] = 0x000000;
        k[kGrijzeTekst] = 0x808080;
        k[kTitel1] = 0x800000;
        k[kTitel2] = 0xFF0000;
        k[kAandacht] = 0x0000C0;
        k[kLink] = 0x0000C0;
        k[kSelectie] = 0xFFFFFF;
        k[kSelectieTekst] = 0x000000;
        return k;
    }
    default:
        return std::nullopt;
    }
    Kleuren k{};
    // Each role r takes row r of the chosen column, so kTabel's rows must stay in KleurRol order.
    for (int r = 0; r < kAantalKleurRollen; ++r) k[static_cast<std::size_t>(r)] = kTabel[r][kolom];
    return k;
}

namespace {

// Relative luminance: each channel, with red in the low byte, is linearised with the sRGB curve
// and then weighted, so white gives 1 and black 0.
double Luminantie(std::uint32_t kleur) {
    double l = 0;
    const double gewicht[3] = {0.2126, 0.7152, 0.0722}; // red, green, blue
    for (int deel = 0; deel < 3; ++deel) {
        const double c = static_cast<double>((kleur >> (8 * deel)) & 0xFF) / 255.0;
        l += gewicht[deel] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return l;
}

} // namespace

double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminantie(a), lb = Luminantie(b);
    // The 0.05 added to both sides keeps the ratio finite for black: black on white gives 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<TekstOpAchtergrond> LeesbareParen() {
    return {{kTekst, kPagina},          {kTekst, kInvoer},  {kTekst, kPaneel},
            {kTekst, kVasteCel},        {kTitel1, kPagina}, {kTitel2, kPagina},
            {kAandacht, kPagina},       {kLink, kPagina},   {kLink, kInvoer},
            {kSelectieTekst, kSelectie}};
}

std::uint32_t LeesbareKleur(std::uint32_t kleur, std::uint32_t achtergrond) {
    // Towards black on a light background, towards white on a dark one, in steps of 1/64.
    const bool donker = Luminantie(achtergrond) < 0.18;
    for (int stap = 0; stap <= 64; ++stap) {
        std::uint32_t uit = 0;
        for (int deel = 0; deel < 3; ++deel) {
            const int c = static_cast<int>((kleur >> (8 * deel)) & 0xFF);
            // At step s each channel moves s/64 of the way to white or black, using integer
            // division; step 0 tests the colour unchanged and step 64 reaches pure white or black.
            const int d = donker ? c + (255 - c) * stap / 64 : c - c * stap / 64;
            uit |= static_cast<std::uint32_t>(d) << (8 * deel);
        }
        if (Contrast(uit, achtergrond) >= kLeesbaarContrast) return uit;
    }
    // This colour was already tried at step 64; it is returned if no step reached the required
    // contrast.
    return donker ? 0xFFFFFF : 0x000000;
}

} // namespace vaxito
