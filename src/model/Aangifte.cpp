#include "model/Aangifte.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace vaxito {
namespace {

[[noreturn]] void Buiten(const char* wat, int nummer) {
    throw std::out_of_range(std::string(wat) + ": slot " + std::to_string(nummer) +
                            " bestaat niet");
}

std::size_t PeriodeIndex(int periode) {
    if (periode < 1 || periode > kAantalPeriodeRecords) Buiten("periode", periode);
    return static_cast<std::size_t>(periode - 1);
}

} // namespace

Aangifte::Aangifte() {
    std::memset(suppleties.data(), 0, sizeof(SuppletieRecord) * suppleties.size());
    InitAangifte();
}

std::unique_ptr<Aangifte> MaakAangifte() {
    return std::make_unique<Aangifte>();
}

void Aangifte::InitAangifte() {
    for (auto& t : algemeen) t = ShortString<40>{};
    for (auto& p : perioden) p = PeriodeRecord{};
    for (auto& l : icp) l.Leeg();
    for (auto& v : vlaggen) v = ShortString<1>{};
    supplementOverzicht = SupplementOverzichtRecord{};
    supplementReeel.fill(0);
    notities.clear();
    berekend = Berekend{};
    AlgemeneTekst(129) = "vandaag";
    AlgemeneTekst(150) = "2021";
    Vlag(23) = "1";
    HuidigeBtwPeriode = 13;
    HuidigeIcpPeriode = 13;
    BtwPeriodeKeuze = IcpPeriodeKeuze = 41;
    BtwPeriodeTag = IcpPeriodeTag = 41;
    Belastingjaar = kBelastingjaar;
}

void Aangifte::InitSupplementen() {
    std::memset(suppleties.data(), 0, sizeof(SuppletieRecord) * suppleties.size());
}

PeriodeRecord& Aangifte::Periode(int index) {
    return perioden[PeriodeIndex(index)];
}
const PeriodeRecord& Aangifte::Periode(int index) const {
    return perioden[PeriodeIndex(index)];
}

std::int32_t& Aangifte::Getal(int periode, int nummer) {
    if (nummer < 6001 || nummer > 6120) Buiten("bedrag", nummer);
    return Periode(periode).getallen[static_cast<std::size_t>(nummer - 6001)];
}
std::int32_t Aangifte::Getal(int periode, int nummer) const {
    return const_cast<Aangifte*>(this)->Getal(periode, nummer);
}

ShortString<40>& Aangifte::Tekst(int periode, int nummer) {
    if (nummer < 1001 || nummer > 1020) Buiten("tekst", nummer);
    return Periode(periode).teksten[static_cast<std::size_t>(nummer - 1001)];
}
const ShortString<40>& Aangifte::Tekst(int periode, int nummer) const {
    return const_cast<Aangifte*>(this)->Tekst(periode, nummer);
}

long double& Aangifte::IcpBedrag(int periode, int nummer) {
    if (nummer < 1000 || nummer > 1040) Buiten("ICP-bedrag", nummer);
    return Periode(periode).icpBedragen[static_cast<std::size_t>(nummer - 1000)];
}
long double Aangifte::IcpBedrag(int periode, int nummer) const {
    return const_cast<Aangifte*>(this)->IcpBedrag(periode, nummer);
}

ShortString<40>& Aangifte::AlgemeneTekst(int nummer) {
    if (nummer < 101 || nummer > 175) Buiten("algemene tekst", nummer);
    return algemeen[static_cast<std::size_t>(nummer - 101)];
}
const ShortString<40>& Aangifte::AlgemeneTekst(int nummer) const {
    return const_cast<Aangifte*>(this)->AlgemeneTekst(nummer);
}

ShortString<1>& Aangifte::Vlag(int nummer) {
    if (nummer < 1 || nummer > kAantalVlaggen) Buiten("vlag", nummer);
    return vlaggen[static_cast<std::size_t>(nummer - 1)];
}
const ShortString<1>& Aangifte::Vlag(int nummer) const {
    return const_cast<Aangifte*>(this)->Vlag(nummer);
}

std::int32_t& Aangifte::SupplementBedrag(int nummer) {
    if (nummer < 1301 || nummer > 1360) Buiten("suppletieoverzicht", nummer);
    return supplementOverzicht.bedragen[nummer - 1301];
}

long double& Aangifte::SupplementReeel(int nummer) {
    if (nummer < 1301 || nummer > 1360) Buiten("suppletieoverzicht", nummer);
    return supplementReeel[static_cast<std::size_t>(nummer - 1301)];
}

TICPData& Aangifte::Icp(int index) {
    if (index < 1 || index > kAantalIcpPerioden) Buiten("ICP-periode", index);
    return icp[static_cast<std::size_t>(index - 1)];
}
const TICPData& Aangifte::Icp(int index) const {
    return const_cast<Aangifte*>(this)->Icp(index);
}

SuppletieRecord& Aangifte::Suppletie(int nummer) {
    if (nummer < 1 || nummer > kAantalSuppleties) Buiten("suppletie", nummer);
    return suppleties[static_cast<std::size_t>(nummer - 1)];
}
const SuppletieRecord& Aangifte::Suppletie(int nummer) const {
    return const_cast<Aangifte*>(this)->Suppletie(nummer);
}

} // namespace vaxito
