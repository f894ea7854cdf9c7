/*
 * Builds the declarations that the XBRL instance tests share. XbrlKlant fills in a client whose
 * general texts and flag are the baseline the value checks accept. Gegevens makes the submission
 * data for a given message reference. OktoberAangifte starts from that client, writes box amounts
 * and small corrections straight into its figures, and only then recalculates.
 */
#pragma once
// Realistic declarations for the instance tests, on a fixed clock.

#include "model/AangifteSchrijver_p.h"
#include "model/BtwBerekening.h"
#include "model/Slots.h"
#include "submission/TXbrl_Btw.h"

#include <memory>

namespace vaxito::test {

inline std::unique_ptr<Aangifte> XbrlKlant() {
    auto a = MaakAangifte();
    a->ZetAlgemeneTekst(Bedrijfsnaam, "Bakkerij De Vries B.V.");
    a->ZetAlgemeneTekst(Finummer, "123456782");
    a->ZetAlgemeneTekst(P_Nummereenheid, "01");
    a->ZetAlgemeneTekst(p_VoorlContact, "J.P.");
    a->ZetAlgemeneTekst(p_TussenvContact, "de");
    a->ZetAlgemeneTekst(p_AchternContact, "Vri\xEBs");
    a->ZetAlgemeneTekst(p_TelnrContact, "020-1234567");
    a->ZetAlgemeneTekst(p_postcodeverzendIcl, "1234AB");
    a->ZetVlag(janeeBPL, "2");
    a->ZetAlgemeneTekst(p_IdNumContact, "123456");
    return a;
}

inline XbrlGegevens Gegevens(const std::string& kenmerk) {
    XbrlGegevens g;
    g.versie = "1.0";
    g.koepelorganisatie = "NOAB";
    g.berichtkenmerk = kenmerk;
    return g;
}

// A VAT return for October 2021 with small corrections.
inline std::unique_ptr<Aangifte> OktoberAangifte() {
    auto a = XbrlKlant();
    a->ZetBtwPeriodeKeuze(10);
    // Returns a reference into the declaration's figures for slot s, so each assignment below
    // writes a box directly; BerekenAlles runs once, after every box and correction is in place.
    auto G = [&](int s) -> std::int32_t& { return AangifteSchrijver(*a).Getal(10, s); };
    G(B_NettoOmzetEenentwintig) = 15000;
    G(B_btwBedragEenentwintig) = 3150;
    G(B_NettoOmzetnegen) = 1500;
    G(B_btwBedragnegen) = 135;
    G(B_buitenEU) = 4000;
    G(B_binnenEU) = 100;
    G(B_afstandsverkopen) = 100;
    G(B_UItlandenbuitenEU) = 1200;
    G(b_SG_1a21) = -200;
    G(b_SG_1a21_btw) = -42;
    G(b_SG_5b) = 10;
    BerekenAlles(*a);
    return a;
}

} // namespace vaxito::test
