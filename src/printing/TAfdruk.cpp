#include "printing/TAfdruk.h"

#include "foundation/Getallen.h"
#include "foundation/Teksten.h"
#include "printing/Afdrukregel.h"

#include <algorithm>
#include <cmath>

namespace vaxito::afdruk {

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
    if (static_cast<int>(p->kop.size() + p->regels.size()) >= MaxOpPagina()) {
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

std::string TAfdruk::Bedrag(long double waarde, int breedte, bool nulOnderdrukken) const {
    const long double afgerond = std::round(waarde);
    if (afgerond == 0 && (nulOnderdrukken || !document_.instellingen.nulAfdruk))
        return std::string(static_cast<std::size_t>(std::max(0, breedte)), ' ');
    std::string getal = TrimLinks(Getal64Opmaak(static_cast<std::int64_t>(afgerond), 20));
    const std::string& symbool = document_.instellingen.euroSymbool;
    // " €" keeps a blank column between the symbol and a column to its left.
    const int metSymbool = static_cast<int>(getal.size() + symbool.size()) + 2;
    // Narrow columns (four amounts side by side) keep their numbers only.
    if (document_.instellingen.valSymAfdruk != 0 && !symbool.empty() && breedte >= 14 &&
        metSymbool <= breedte)
        return " " + symbool +
               std::string(static_cast<std::size_t>(breedte - metSymbool + 1), ' ') + getal;
    if (static_cast<int>(getal.size()) < breedte)
        getal.insert(0, static_cast<std::size_t>(breedte) - getal.size(), ' ');
    return getal;
}

std::string TAfdruk::BedragVeld(long double waarde, int breedte, bool nulOnderdrukken) const {
    const std::string tekst = Bedrag(waarde, breedte, nulOnderdrukken);
    const std::string symbool = " " + document_.instellingen.euroSymbool;
    // The symbol keeps the field's first columns and the number its last, also in a
    // proportional typeface: two fields side by side.
    if (symbool.size() > 1 && tekst.compare(0, symbool.size(), symbool) == 0) {
        const int rest = breedte - static_cast<int>(symbool.size());
        return LinksVeld(symbool, static_cast<int>(symbool.size())) +
               RechtsVeld(TrimLinks(tekst.substr(symbool.size())), rest);
    }
    return RechtsVeld(tekst, breedte);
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
