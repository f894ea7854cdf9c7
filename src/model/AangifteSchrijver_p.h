#pragma once
// Write access to every slot of a declaration, for the code that derives values (the calculation)
// and for the readers that fill a fresh declaration. Nothing outside src/model and src/storage
// includes this header: inputs change through Aangifte's Zet... functions, which tell the
// observers. A calculation announces itself once, through the document, when it is done.
//
// A function of the calculation takes `Aangifte& aangifte` and opens with
// `AangifteSchrijver a(aangifte);`: the body then reads and writes with the declaration's own
// names, and passes `a` on wherever an Aangifte& is asked for.

#include "model/Aangifte.h"

namespace vaxito {

class AangifteSchrijver {
public:
    explicit AangifteSchrijver(Aangifte& a) : a_(a) {}
    operator Aangifte&() const { return a_; }
    Aangifte& aangifte() const { return a_; }

    std::int32_t& Getal(int periode, int nummer) const {
        return Periode(periode).getallen[Index(nummer, 6001, 6120)];
    }
    ShortString<40>& Tekst(int periode, int nummer) const {
        return Periode(periode).teksten[Index(nummer, 1001, 1020)];
    }
    long double& IcpBedrag(int periode, int nummer) const {
        return Periode(periode).icpBedragen[Index(nummer, 1000, 1040)];
    }
    ShortString<40>& AlgemeneTekst(int nummer) const {
        return a_.algemeen_[Index(nummer, 101, 175)];
    }
    ShortString<1>& Vlag(int nummer) const { return a_.vlaggen_[Index(nummer, 1, kAantalVlaggen)]; }
    std::int32_t& SupplementBedrag(int nummer) const {
        return a_.supplementOverzicht_.bedragen[Index(nummer, 1301, 1360)];
    }
    long double& SupplementReeel(int nummer) const {
        return a_.supplementReeel_[Index(nummer, 1301, 1360)];
    }
    PeriodeRecord& Periode(int index) const {
        return a_.perioden_[Index(index, 1, kAantalPeriodeRecords)];
    }
    TICPData& Icp(int index) const { return a_.icp_[Index(index, 1, kAantalIcpPerioden)]; }
    SuppletieRecord& Suppletie(int nummer) const {
        return a_.suppleties_[Index(nummer, 1, kAantalSuppleties)];
    }
    void InitAangifte() const { a_.InitAangifte(); }
    void InitSupplementen() const { a_.InitSupplementen(); }
    std::string Algemeen(int nummer) const { return a_.Algemeen(nummer); }
    std::string VlagTekst(int nummer) const { return a_.VlagTekst(nummer); }

    // The whole blocks, for the file reader and writer.
    std::array<ShortString<40>, kAantalAlgemeneTeksten>& algemeen() const { return a_.algemeen_; }
    std::array<PeriodeRecord, kAantalPeriodeRecords>& perioden() const { return a_.perioden_; }
    std::array<TICPData, kAantalIcpPerioden>& icp() const { return a_.icp_; }
    std::array<ShortString<1>, kAantalVlaggen>& vlaggen() const { return a_.vlaggen_; }
    std::array<SuppletieRecord, kAantalSuppleties>& suppleties() const { return a_.suppleties_; }
    SupplementOverzichtRecord& SupplementOverzicht() const { return a_.supplementOverzicht_; }
    std::vector<std::string>& Notities() const { return a_.notities_; }

    int& HuidigeBtwPeriode() const { return a_.huidigeBtwPeriode_; }
    int& HuidigeIcpPeriode() const { return a_.huidigeIcpPeriode_; }
    int& BtwPeriodeKeuze() const { return a_.btwPeriodeKeuze_; }
    int& IcpPeriodeKeuze() const { return a_.icpPeriodeKeuze_; }
    int& BtwPeriodeTag() const { return a_.btwPeriodeTag_; }
    int& IcpPeriodeTag() const { return a_.icpPeriodeTag_; }
    int& Belastingjaar() const { return a_.belastingjaar_; }
    int& HuidigeSuppletie() const { return a_.huidigeSuppletie_; }
    Berekend& berekend() const { return a_.berekend_; }

private:
    static std::size_t Index(int nummer, int eerste, int laatste);
    Aangifte& a_;
};

} // namespace vaxito
