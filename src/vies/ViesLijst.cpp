#include "vies/ViesLijst.h"

#include "foundation/Teksten.h"
#include "model/Slots.h"
#include "printing/Afdrukregel.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vaxito {
namespace {

constexpr int kLabelBreedte = 26;
constexpr std::size_t kKolommen = 6;
const std::array<const char*, kKolommen> kKoppen = {"Land", "BTW-nummers",   "Geldig",
                                                    "Naam", "Adresgegevens", "Foutmelding"};
// The columns that give up width when the table does not fit: name, address and error.
constexpr std::array<std::size_t, 3> kRekbaar = {3, 4, 5};
// The narrowest a wrapped column becomes.
constexpr int kMinBreedte = 12;

std::string Label(const char* label, std::string_view waarde) {
    return SpatiesRechts(label, kLabelBreedte) + std::string(waarde);
}

// The print layer ends a field at "_"; a cell keeps its frame and prints the blank it would get.
std::string Celtekst(std::string_view tekst) {
    std::string t(tekst);
    std::replace(t.begin(), t.end(), '_', ' ');
    return t;
}

// The words of a text in lines of at most n characters; a longer word is cut.
std::vector<std::string> Afbreken(std::string_view tekst, int n) {
    std::vector<std::string> regels, woorden;
    std::string regel;
    const auto max = static_cast<std::size_t>(std::max(1, n));
    SplitsInLijst(tekst, " ", woorden);
    for (std::string& woord : woorden) {
        if (woord.empty()) continue;
        if (!regel.empty() && regel.size() + 1 + woord.size() <= max) {
            regel += " " + woord;
            continue;
        }
        if (!regel.empty()) regels.push_back(regel);
        while (woord.size() > max) {
            regels.push_back(woord.substr(0, max));
            woord.erase(0, max);
        }
        regel = woord;
    }
    if (!regel.empty() || regels.empty()) regels.push_back(regel);
    return regels;
}

// One line of the table: each cell in a framed field one column narrower than its column, so the
// frames of neighbouring cells stand apart.
std::string TabelRegel(int inspring, const std::array<std::string, kKolommen>& cellen,
                       const std::array<int, kKolommen>& breedte) {
    std::string r = inspring > 0 ? afdruk::LinksVeld("", inspring) : std::string();
    for (std::size_t k = 0; k < kKolommen; ++k)
        r += std::string(1, afdruk::kKaderAan) +
             afdruk::LinksVeld(" " + cellen[k], breedte[k] - 1) + afdruk::kKaderUit +
             afdruk::LinksVeld("", 1);
    return r;
}

} // namespace

std::string ViesDialoogTitel() {
    return std::string("BTW-identificatienummer verificatie   (met versie ") + VAXITO_VERSIE +
           " Solo)";
}

std::vector<std::string> ViesKopRegels(const Aangifte& a) {
    std::vector<std::string> r = {
        Label("Verificatie BTW-nummers (van bedrijf en huidige ICP-opgaaf). ", ""),
        Label("Naam bedrijf", a.Algemeen(Bedrijfsnaam)),
        Label("Aangiftetijdvak", Trim(a.Tekst(a.HuidigeIcpPeriode(), T_IcpOmschrijving).view())),
    };
    if (!a.Algemeen(Finummer).empty()) {
        r.push_back(Label("Omzetbelastingnummer",
                          a.Algemeen(Finummer) + " B " + a.Algemeen(P_Nummereenheid)));
        r.push_back(Label("Naam holding", a.Algemeen(p_BedrijfsnaamEenheidICLFE)));
        r.push_back(Label("BTW-identificatienummer",
                          a.Algemeen(P_BTWiclFE) + " B " + a.Algemeen(P_NummerICLEenheidFE)));
    }
    return r;
}

std::vector<std::string> ViesAfdrukTitels(const Aangifte& a) {
    const int p = a.HuidigeIcpPeriode();
    return {
        "Verificatie BTW-nummers van: " + a.Algemeen(Bedrijfsnaam) + " op " +
            a.Tekst(p, T_ViesVoluit).str(),
        Label("Aangiftetijdvak", Trim(a.Tekst(p, T_IcpOmschrijving).view())),
        Label("Omzetbelastingnummer", a.Algemeen(Finummer) + "B" + a.Algemeen(P_Nummereenheid))};
}

void BouwViesLijst(afdruk::TAfdruk& uit, const std::vector<std::string>& titels,
                   const ViesRun& run) {
    std::vector<std::array<std::string, kKolommen>> rijen;
    rijen.reserve(run.regels.size());
    for (const ViesRegelUitkomst& u : run.regels)
        rijen.push_back({Celtekst(u.vraag.land), Celtekst(u.vraag.nummer), Celtekst(u.geldigTekst),
                         Celtekst(u.naam), Celtekst(u.adres), Celtekst(u.foutTekst)});

    // A column is its widest text, a blank before it and the room between the frames.
    std::array<int, kKolommen> breedte{};
    for (std::size_t k = 0; k < kKolommen; ++k) {
        std::size_t w = std::string_view(kKoppen[k]).size();
        for (const auto& r : rijen) w = std::max(w, r[k].size());
        breedte[k] = static_cast<int>(w) + 2;
    }
    auto totaal = [&] { return std::accumulate(breedte.begin(), breedte.end(), 0); };
    if (totaal() > afdruk::kBreedteStaand)
        uit.Liggend();
    else
        uit.Staand();
    uit.StartRapport();
    while (totaal() > uit.Breedte()) {
        std::size_t breedst = kRekbaar[0];
        for (std::size_t k : kRekbaar)
            if (breedte[k] > breedte[breedst]) breedst = k;
        if (breedte[breedst] <= kMinBreedte) break;
        --breedte[breedst];
    }

    const int pagina = uit.Breedte();
    // A table with room to spare stands in the middle of the page.
    const int inspring = std::max(0, (pagina - totaal()) / 2);
    for (std::size_t i = 0; i < titels.size(); ++i) {
        const std::string veld = afdruk::MiddenVeld(Celtekst(titels[i]), pagina);
        uit.DrukRegel(i == 0 ? afdruk::StijlTekst(afdruk::kKop1, veld) : veld);
    }
    uit.DrukRegel(afdruk::kLageRegel);
    // The first page has its captions under the titles; every later page at its top.
    uit.PaginaAf();
    std::array<std::string, kKolommen> koppen;
    std::copy(kKoppen.begin(), kKoppen.end(), koppen.begin());
    const std::string kop =
        afdruk::StijlTekst(afdruk::kVetAan, TabelRegel(inspring, koppen, breedte));
    uit.DrukKopRegel(kop);
    uit.DrukRegel(kop);

    for (const auto& r : rijen) {
        std::array<std::vector<std::string>, kKolommen> delen;
        std::size_t hoogte = 1;
        for (std::size_t k = 0; k < kKolommen; ++k) {
            delen[k] = Afbreken(r[k], breedte[k] - 2);
            hoogte = std::max(hoogte, delen[k].size());
        }
        for (std::size_t h = 0; h < hoogte; ++h) {
            std::array<std::string, kKolommen> cellen;
            for (std::size_t k = 0; k < kKolommen; ++k)
                if (h < delen[k].size()) cellen[k] = delen[k][h];
            uit.DrukRegel(TabelRegel(inspring, cellen, breedte));
        }
    }
    uit.EindeRapport();
}

} // namespace vaxito
