#include "printing/TAfdruk.h"

#include "foundation/Getallen.h"
#include "foundation/Teksten.h"
#include "printing/Afdrukregel.h"

#include <algorithm>
#include <cmath>

namespace vaxito::afdruk {

namespace {

// A line that shows nothing: no text and no rule.
bool IsLeeg(const std::string& regel) {
    if (regel.find(kVuller) != std::string::npos || regel.find(kFormFeed) != std::string::npos)
        return false;
    return Trim(PlatteTekst(regel)).empty();
}

// The height a line takes on the page, in thirds of a line: an empty line of reduced height
// takes two.
int Derden(const std::string& regel) {
    return regel == kLageRegel ? 2 : 3;
}

int Derden(const std::vector<std::string>& regels) {
    int n = 0;
    for (const auto& r : regels) n += Derden(r);
    return n;
}

} // namespace

std::string MetPaginanummer(std::string_view regel, int paginanummer) {
    std::string uit(regel);
    const std::size_t p = uit.find("###");
    if (p == std::string::npos) return uit;
    std::string nummer = std::to_string(paginanummer);
    if (nummer.size() < 3) nummer.resize(3, ' ');
    uit.replace(p, 3, nummer);
    return uit;
}

TAfdruk::TAfdruk(AfdrukInstellingen instellingen) {
    document_.instellingen = std::move(instellingen);
    Staand();
}

void TAfdruk::Staand() {
    PaginaAf();
    if (liggend_) nieuwePagina_ = true; // a page has one orientation
    liggend_ = false;
    breedte_ = kBreedteStaand;
    grootte_ = 10;
    linkerMarge_ = document_.instellingen.linkerMarge;
}

void TAfdruk::Liggend() {
    PaginaAf();
    if (!liggend_) nieuwePagina_ = true;
    liggend_ = true;
    breedte_ = kBreedteLiggend;
    grootte_ = 8;
    linkerMarge_ = 3;
}

int TAfdruk::MaxOpPagina() const {
    const double hoogte = liggend_ ? kPapierBreedte : kPapierHoogte;
    const int regels = static_cast<int>(std::floor(hoogte / (grootte_ * kRegelFactor)));
    // Room for the header and at least a few body lines, whatever the margins say.
    return std::max(kMaxKopRegels + 5,
                    regels - document_.instellingen.bovenMarge - document_.instellingen.onderMarge);
}

void TAfdruk::StartRapport() {
    PaginaAf();
    WisKop();
    ++documentNummer_;
    paginanummer_ = 0;
    nieuwePagina_ = true;
}

void TAfdruk::EindeRapport() {
    PaginaAf();
}

void TAfdruk::WisKop() {
    // Lines already given belong under the header they were composed for.
    PaginaAf();
    kop_.clear();
}

void TAfdruk::DrukKopRegel(std::string regel) {
    PaginaAf();
    if (static_cast<int>(kop_.size()) < kMaxKopRegels) kop_.push_back(std::move(regel));
}

void TAfdruk::DrukRegel(std::string regel) {
    if (regel == kPaginaSprong) {
        NieuwePagina();
        return;
    }
    buffer_.push_back(std::move(regel));
    if (static_cast<int>(buffer_.size()) >= kMaxBufferRegels) PaginaAf();
}

void TAfdruk::NieuwePagina() {
    PaginaAf();
    nieuwePagina_ = true;
}

AfdrukPagina& TAfdruk::HuidigePagina() {
    if (nieuwePagina_ || document_.paginas.empty()) {
        if (documentNummer_ == 0) documentNummer_ = 1;
        AfdrukPagina p;
        p.document = documentNummer_;
        p.paginanummer = ++paginanummer_;
        p.liggend = liggend_;
        p.breedte = breedte_;
        p.grootte = grootte_;
        p.linkerMarge = linkerMarge_;
        p.kop = kop_;
        document_.paginas.push_back(std::move(p));
        nieuwePagina_ = false;
    }
    return document_.paginas.back();
}

void TAfdruk::PlaatsRegel(std::string regel) {
    AfdrukPagina* p = &HuidigePagina();
    // Lines of reduced height take less of the page, as every output draws them.
    if (Derden(p->kop) + Derden(p->regels) + Derden(regel) > 3 * MaxOpPagina()) {
        // A blank line at the foot of a full page would only open the next one with a blank.
        if (IsLeeg(regel)) return;
        nieuwePagina_ = true;
        p = &HuidigePagina();
    }
    p->regels.push_back(std::move(regel));
}

void TAfdruk::PaginaAf() {
    std::vector<std::string> regels;
    regels.swap(buffer_);
    for (auto& r : regels) PlaatsRegel(std::move(r));
}

void TAfdruk::BeginBlok() {
    PaginaAf();
}

void TAfdruk::EindeBlok() {
    std::size_t regels = buffer_.size();
    while (regels > 0 && IsLeeg(buffer_[regels - 1])) --regels;
    // On a page that holds nothing yet a block gains nothing from the next one.
    if (regels > 0 && !nieuwePagina_ && !document_.paginas.empty() &&
        !document_.paginas.back().regels.empty()) {
        const AfdrukPagina& p = document_.paginas.back();
        int blok = 0;
        for (std::size_t i = 0; i < regels; ++i) blok += Derden(buffer_[i]);
        if (Derden(p.kop) + Derden(p.regels) + blok > 3 * MaxOpPagina()) nieuwePagina_ = true;
    }
    PaginaAf();
}

std::string TAfdruk::Bedrag(long double waarde, int breedte, bool nulOnderdrukken) const {
    const long double afgerond = std::round(waarde);
    if (afgerond == 0 && (nulOnderdrukken || !document_.instellingen.nulAfdruk))
        return std::string(static_cast<std::size_t>(std::max(0, breedte)), ' ');
    std::string getal = TrimLinks(Getal64Opmaak(static_cast<std::int64_t>(afgerond), 20));
    const std::string& symbool = document_.instellingen.euroSymbool;
    // The symbol stands directly before its own amount: at the left of the column it would sit
    // right after the amount of the column before and read as that amount's. Narrow columns
    // (four amounts side by side) keep their numbers only; one blank column always stays free.
    if (document_.instellingen.valSymAfdruk != 0 && !symbool.empty() && breedte >= 14 &&
        static_cast<int>(getal.size() + symbool.size()) + 2 <= breedte)
        getal = symbool + " " + getal;
    if (static_cast<int>(getal.size()) < breedte)
        getal.insert(0, static_cast<std::size_t>(breedte) - getal.size(), ' ');
    return getal;
}

std::string TAfdruk::BedragVeld(long double waarde, int breedte, bool nulOnderdrukken) const {
    // One right-aligned field: the amount's last digit keeps its column in every typeface.
    return RechtsVeld(TrimLinks(Bedrag(waarde, breedte, nulOnderdrukken)), breedte);
}

std::string TAfdruk::VolleLijn(char teken) const {
    return VullerVeld(teken, breedte_);
}

AfdrukDocument TAfdruk::Neem() {
    PaginaAf();
    AfdrukDocument uit = std::move(document_);
    document_ = AfdrukDocument{};
    document_.instellingen = uit.instellingen;
    documentNummer_ = 0;
    paginanummer_ = 0;
    nieuwePagina_ = true;
    return uit;
}

} // namespace vaxito::afdruk
