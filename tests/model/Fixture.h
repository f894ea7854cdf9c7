/*
 * Builds the declarations the model tests start from. Bedrijf creates one with MaakAangifte and
 * fills the general text fields. Regel and Correctie write ICP lines and corrections through
 * AangifteSchrijver, which gives write access to the lists. Tests then change single fields, so a
 * failing check points at that change.
 */
#pragma once
// A small, realistic client used by the model tests: a business with a valid VAT number and
// complete contact data, filing quarterly.

#include "model/Aangifte.h"
#include "model/AangifteSchrijver_p.h"
#include "model/Slots.h"

#include <memory>

namespace vaxito::test {

inline std::unique_ptr<Aangifte> Bedrijf() {
    auto a = MaakAangifte();
    a->ZetAlgemeneTekst(Bedrijfsnaam, "Bakkerij De Vries B.V.");
    a->ZetAlgemeneTekst(Finummer, "123456782");
    a->ZetAlgemeneTekst(P_Nummereenheid, "01");
    a->ZetAlgemeneTekst(p_VoorlContact, "J.");
    a->ZetAlgemeneTekst(p_AchternContact, "Vries");
    a->ZetAlgemeneTekst(p_TussenvContact, "de");
    a->ZetAlgemeneTekst(p_TelnrContact, "0201234567");
    a->ZetAlgemeneTekst(Postcode, "1234 AB");
    a->ZetAlgemeneTekst(p_postcodeverzendIcl, "1234AB");
    a->ZetAlgemeneTekst(p_plaatsverzendIcl, "Amsterdam");
    return a;
}

// Appends a line to the period's list and fills in the customer and the amounts. The reference it
// returns points into that list.
inline IcpRegel& Regel(Aangifte& a, int periode, const char* land, const char* nummer,
                       std::int32_t leveringen, std::int32_t diensten = 0) {
    IcpRegel& r = AangifteSchrijver(a).Icp(periode).NieuweRegel();
    r.Naam = "Klant";
    r.Landcode = land;
    r.BtwNummer = nummer;
    r.Leveringen = leveringen;
    r.Diensten = diensten;
    return r;
}

// Fills one correction entry. The year and period code are stored as given and are only normalised
// and checked when Bereken runs.
inline void Correctie(IcpCorrectie& c, std::int32_t bedrag, const char* jaar, const char* code) {
    c.Bedrag = bedrag;
    c.Jaar = jaar;
    c.Periode = code;
}

} // namespace vaxito::test
