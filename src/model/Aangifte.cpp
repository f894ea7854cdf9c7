/*
 * Holds the declaration's slots and is the only route by which inputs change with notice to
 * observers. Reads and writes both go through AangifteSchrijver, whose Index checks every slot
 * number and turns it into an array offset, so a bad number throws before any data is touched.
 * Each Zet... function first compares the new value with the stored one and calls Meld only when
 * something actually changes. Copying builds a new object with no observers, and assignment keeps
 * the observers of the object assigned to. Only the constructor and InitSupplementen touch the
 * supplementary records.
 */
#include "model/Aangifte.h"

#include "model/AangifteSchrijver_p.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vaxito {

// Turns a slot number into a zero-based array offset, for example 6003 in 6001..6120 gives 2. A
// number outside eerste..laatste, such as 6121, throws std::out_of_range with the number and the
// range in the message.
std::size_t AangifteSchrijver::Index(int nummer, int eerste, int laatste) {
    if (nummer < eerste || nummer > laatste)
        throw std::out_of_range("slot " + std::to_string(nummer) + " bestaat niet (" +
                                std::to_string(eerste) + ".." + std::to_string(laatste) + ")");
    return static_cast<std::size_t>(nummer - eerste);
}

// The supplementary records are zeroed here because InitAangifte leaves them alone.
Aangifte::Aangifte() {
    std::memset(suppleties_.data(), 0, sizeof(SuppletieRecord) * suppleties_.size());
    InitAangifte();
}

// waarnemers_ is left out, so the copy starts with no observers.
Aangifte::Aangifte(const Aangifte& ander)
    : algemeen_(ander.algemeen_), perioden_(ander.perioden_), icp_(ander.icp_),
      vlaggen_(ander.vlaggen_), supplementOverzicht_(ander.supplementOverzicht_),
      supplementReeel_(ander.supplementReeel_), suppleties_(ander.suppleties_),
      notities_(ander.notities_), huidigeBtwPeriode_(ander.huidigeBtwPeriode_),
      huidigeIcpPeriode_(ander.huidigeIcpPeriode_), btwPeriodeKeuze_(ander.btwPeriodeKeuze_),
      icpPeriodeKeuze_(ander.icpPeriodeKeuze_), btwPeriodeTag_(ander.btwPeriodeTag_),
      icpPeriodeTag_(ander.icpPeriodeTag_), belastingjaar_(ander.belastingjaar_),
      huidigeSuppletie_(ander.huidigeSuppletie_), berekend_(ander.berekend_) {}

// Builds a full copy first and then moves it in, so the move assignment below decides what happens
// to the observers.
Aangifte& Aangifte::operator=(const Aangifte& ander) {
    if (this == &ander) return *this;
    Aangifte kopie(ander);
    return *this = std::move(kopie);
}

Aangifte& Aangifte::operator=(Aangifte&& ander) noexcept {
    if (this == &ander) return *this;
    // The observers of this object are set aside before the fields are replaced and put back at
    // the end; those of ander are never taken over.
    auto waarnemers = std::move(waarnemers_);
    algemeen_ = ander.algemeen_;
    perioden_ = std::move(ander.perioden_);
    icp_ = std::move(ander.icp_);
    vlaggen_ = ander.vlaggen_;
    supplementOverzicht_ = ander.supplementOverzicht_;
    supplementReeel_ = ander.supplementReeel_;
    suppleties_ = ander.suppleties_;
    notities_ = std::move(ander.notities_);
    huidigeBtwPeriode_ = ander.huidigeBtwPeriode_;
    huidigeIcpPeriode_ = ander.huidigeIcpPeriode_;
    btwPeriodeKeuze_ = ander.btwPeriodeKeuze_;
    icpPeriodeKeuze_ = ander.icpPeriodeKeuze_;
    btwPeriodeTag_ = ander.btwPeriodeTag_;
    icpPeriodeTag_ = ander.icpPeriodeTag_;
    belastingjaar_ = ander.belastingjaar_;
    huidigeSuppletie_ = ander.huidigeSuppletie_;
    berekend_ = std::move(ander.berekend_);
    waarnemers_ = std::move(waarnemers);
    return *this;
}

std::unique_ptr<Aangifte> MaakAangifte() {
    return std::make_unique<Aangifte>();
}

void Aangifte::InitAangifte() {
    // Writes go through AangifteSchrijver rather than the Zet... functions, so resetting sends no
    // notices.
    AangifteSchrijver a(*this);
    for (auto& t : algemeen_) t = ShortString<40>{};
    for (auto& p : perioden_) p = PeriodeRecord{};
    for (auto& l : icp_) l.Leeg();
    for (auto& v : vlaggen_) v = ShortString<1>{};
    supplementOverzicht_ = SupplementOverzichtRecord{};
    supplementReeel_.fill(0);
    notities_.clear();
    berekend_ = Berekend{};
    a.AlgemeneTekst(129) = "vandaag";
    a.AlgemeneTekst(150) = "2021";
    a.Vlag(23) = "1";
    // These are the same values the member initialisers give, so a reset declaration equals a
    // newly built one; huidigeSuppletie_ is not reset.
    huidigeBtwPeriode_ = 13;
    huidigeIcpPeriode_ = 13;
    btwPeriodeKeuze_ = icpPeriodeKeuze_ = 41;
    btwPeriodeTag_ = icpPeriodeTag_ = 41;
    belastingjaar_ = kBelastingjaar;
}

void Aangifte::InitSupplementen() {
    std::memset(suppleties_.data(), 0, sizeof(SuppletieRecord) * suppleties_.size());
}

// Reading.

const PeriodeRecord& Aangifte::Periode(int index) const {
    // const is cast away only to reuse the writer's range checks; the result is handed back
    // read-only.
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).Periode(index);
}
std::int32_t Aangifte::Getal(int periode, int nummer) const {
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).Getal(periode, nummer);
}
const ShortString<40>& Aangifte::Tekst(int periode, int nummer) const {
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).Tekst(periode, nummer);
}
long double Aangifte::IcpBedrag(int periode, int nummer) const {
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).IcpBedrag(periode, nummer);
}
const ShortString<40>& Aangifte::AlgemeneTekst(int nummer) const {
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).AlgemeneTekst(nummer);
}
const ShortString<1>& Aangifte::Vlag(int nummer) const {
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).Vlag(nummer);
}
std::int32_t Aangifte::SupplementBedrag(int nummer) const {
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).SupplementBedrag(nummer);
}
long double Aangifte::SupplementReeel(int nummer) const {
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).SupplementReeel(nummer);
}
const TICPData& Aangifte::Icp(int index) const {
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).Icp(index);
}
const SuppletieRecord& Aangifte::Suppletie(int nummer) const {
    return AangifteSchrijver(const_cast<Aangifte&>(*this)).Suppletie(nummer);
}

// Writing the inputs.

void Aangifte::ZetGetal(int periode, int nummer, std::int32_t waarde) {
    auto& g = AangifteSchrijver(*this).Getal(periode, nummer);
    // An equal value returns early, so writing what a slot already holds sends no notice.
    if (g == waarde) return;
    g = waarde;
    Meld({Wijziging::Soort::Getal, periode, nummer});
}

void Aangifte::ZetTekst(int periode, int nummer, std::string_view waarde) {
    auto& t = AangifteSchrijver(*this).Tekst(periode, nummer);
    // The comparison uses only as much of the value as the slot's capacity allows, so a longer
    // value whose start matches the stored text sends no notice.
    if (t == waarde.substr(0, t.capaciteit)) return;
    t.set(waarde);
    Meld({Wijziging::Soort::Tekst, periode, nummer});
}

void Aangifte::ZetAlgemeneTekst(int nummer, std::string_view waarde) {
    auto& t = AangifteSchrijver(*this).AlgemeneTekst(nummer);
    if (t == waarde.substr(0, t.capaciteit)) return;
    t.set(waarde);
    Meld({Wijziging::Soort::Algemeen, 0, nummer});
}

void Aangifte::ZetVlag(int nummer, std::string_view waarde) {
    auto& v = AangifteSchrijver(*this).Vlag(nummer);
    if (v == waarde.substr(0, v.capaciteit)) return;
    v.set(waarde);
    Meld({Wijziging::Soort::Vlag, 0, nummer});
}

void Aangifte::ZetSupplementBedrag(int nummer, std::int32_t waarde) {
    auto& b = AangifteSchrijver(*this).SupplementBedrag(nummer);
    if (b == waarde) return;
    b = waarde;
    Meld({Wijziging::Soort::Supplement, 0, nummer});
}

void Aangifte::ZetSupplementReeel(int nummer, long double waarde) {
    auto& b = AangifteSchrijver(*this).SupplementReeel(nummer);
    if (b == waarde) return;
    b = waarde;
    Meld({Wijziging::Soort::Supplement, 0, nummer});
}

void Aangifte::ZetSuppletie(int nummer, const SuppletieRecord& record) {
    auto& r = AangifteSchrijver(*this).Suppletie(nummer);
    // Compares the two records byte for byte; any difference counts as a change.
    if (std::memcmp(&r, &record, sizeof record) == 0) return;
    r = record;
    Meld({Wijziging::Soort::Suppletie, 0, nummer});
}

void Aangifte::ZetBtwPeriodeKeuze(int tag) {
    if (btwPeriodeKeuze_ == tag) return;
    btwPeriodeKeuze_ = tag;
    Meld({Wijziging::Soort::PeriodeKeuze, 0, 1});
}

void Aangifte::ZetIcpPeriodeKeuze(int tag) {
    if (icpPeriodeKeuze_ == tag) return;
    icpPeriodeKeuze_ = tag;
    Meld({Wijziging::Soort::PeriodeKeuze, 0, 2});
}

void Aangifte::ZetHuidigeSuppletie(int nummer) {
    if (huidigeSuppletie_ == nummer) return;
    huidigeSuppletie_ = nummer;
    Meld({Wijziging::Soort::HuidigeSuppletie, 0, nummer});
}

void Aangifte::ZetNotities(std::vector<std::string> notities) {
    if (notities_ == notities) return;
    notities_ = std::move(notities);
    Meld({Wijziging::Soort::Notities});
}

std::size_t Aangifte::VoegIcpRegelToe(int icpIndex, const IcpRegel& regel) {
    TICPData& lijst = AangifteSchrijver(*this).Icp(icpIndex);
    // A full list is refused with 0 and no notice, so the result doubles as a success test.
    if (lijst.Count() >= kMaxIcpRegels) return 0;
    IcpRegel& nieuw = lijst.VoegKopieToe(regel);
    // The number becomes the new count, which is the line's 1-based position: a list of 3 lines
    // gives the added line number 4, and 4 is returned.
    nieuw.RegelNr = static_cast<std::int32_t>(lijst.Count());
    Meld({Wijziging::Soort::IcpToegevoegd, icpIndex, 0, lijst.Count()});
    return lijst.Count();
}

void Aangifte::ZetIcpRegel(int icpIndex, std::size_t positie, const IcpRegel& regel) {
    IcpRegel& r = AangifteSchrijver(*this).Icp(icpIndex).Regel(positie);
    const std::int32_t nr = r.RegelNr;
    // The stored line's own number is carried over before the comparison, so a regel with a
    // different RegelNr but the same content sends no notice.
    IcpRegel nieuw = regel;
    nieuw.RegelNr = nr; // the position decides the number
    if (std::memcmp(&r, &nieuw, sizeof nieuw) == 0) return;
    r = nieuw;
    Meld({Wijziging::Soort::IcpRegel, icpIndex, 0, positie});
}

void Aangifte::VerwijderIcpRegel(int icpIndex, std::size_t positie) {
    TICPData& lijst = AangifteSchrijver(*this).Icp(icpIndex);
    // Positions run from 1 to Count(); 0 or anything past the end throws before the list changes.
    if (positie < 1 || positie > lijst.Count()) throw std::out_of_range("ICP-regel bestaat niet");
    lijst.Verwijder(positie);
    Meld({Wijziging::Soort::IcpVerwijderd, icpIndex, 0, positie});
}

void Aangifte::HerschikIcpRegels(int icpIndex, const std::vector<std::size_t>& volgorde) {
    // Sends a notice even when volgorde leaves the order as it was.
    AangifteSchrijver(*this).Icp(icpIndex).Herschik(volgorde);
    Meld({Wijziging::Soort::IcpLijst, icpIndex});
}

bool Aangifte::VervangIcpRegels(int icpIndex, TICPData regels) {
    TICPData& lijst = AangifteSchrijver(*this).Icp(icpIndex);
    // The check comes before the move, so a refused list leaves the period's lines and the
    // observers untouched.
    if (regels.Count() > kMaxIcpRegels) return false;
    lijst = std::move(regels);
    Meld({Wijziging::Soort::IcpLijst, icpIndex});
    return true;
}

void Aangifte::VoegWaarnemerToe(AangifteWaarnemer* w) {
    // A null pointer, or an observer that is already registered, is ignored.
    if (w && std::find(waarnemers_.begin(), waarnemers_.end(), w) == waarnemers_.end())
        waarnemers_.push_back(w);
}

void Aangifte::VerwijderWaarnemer(AangifteWaarnemer* w) {
    // Removes every entry for w; an observer that is not registered is a no-op.
    std::erase(waarnemers_, w);
}

void Aangifte::Meld(const Wijziging& w) const {
    // A copy, so an observer may unregister while it is told.
    const auto lijst = waarnemers_;
    // Because this loop walks the copy, an observer that registers during a notice is first told
    // of the next change, not this one.
    for (auto* x : lijst) x->AangifteGewijzigd(w);
}

} // namespace vaxito
