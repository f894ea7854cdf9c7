/*
 * Builds the synthetic declaration the benchmarks share. Klant makes a new declaration with
 * MaakAangifte and fills it through VulKlant; VulIcp then replaces one ICP period with a chosen
 * number of generated lines. Callers start from Klant and add periods with VulIcp afterwards.
 */
#pragma once
// Declarations of a realistic shape and size for the benchmarks.

#include "model/Aangifte.h"
#include "model/Slots.h"

#include <memory>
#include <string>

namespace vaxito::bench {

inline void VulIcp(Aangifte& a, int periode, std::size_t aantal) {
    static const char* const kLanden[] = {"DE", "BE", "FR", "AT", "IT"};
    static const char* const kNummers[] = {"113866163", "0468561072", "04409414364", "U14243102",
                                           "00743110157"};
    TICPData lijst;
    for (std::size_t i = 0; i < aantal; ++i) {
        IcpRegel& r = lijst.NieuweRegel();
        r.Naam = "Klant " + std::to_string(i);
        r.Plaats = "Plaats";
        r.Landcode = kLanden[i % 5];
        r.BtwNummer = kNummers[i % 5];
        r.Leveringen = static_cast<std::int32_t>(1000 + i % 997);
        r.Diensten = i % 3 == 0 ? static_cast<std::int32_t>(i % 500) : 0;
        r.AbcLeveringen = i % 17 == 0 ? 250 : 0;
        if (i % 10 == 0) {
            r.CorrLeveringen[0].Bedrag = -25;
            r.CorrLeveringen[0].Jaar = "2020";
            r.CorrLeveringen[0].Periode = "k4";
        }
        if (i % 50 == 0) {
            r.VoorraadDezePeriode = "j";
            r.CorrVoorraad[0].Jaar = "2020";
            r.CorrVoorraad[0].Periode = "k3";
        }
        r.InGebruik = 1;
    }
    a.VervangIcpRegels(periode, std::move(lijst));
}

// The company data and VAT amounts of the benchmarks' client, written into a.
inline void VulKlant(Aangifte& aangifte) {
    Aangifte* a = &aangifte;
    a->ZetAlgemeneTekst(Bedrijfsnaam, "Benchmark B.V.");
    a->ZetAlgemeneTekst(Finummer, "123456782");
    a->ZetAlgemeneTekst(p_VoorlContact, "J.");
    a->ZetAlgemeneTekst(p_AchternContact, "Jansen");
    a->ZetAlgemeneTekst(p_TelnrContact, "0201234567");
    a->ZetAlgemeneTekst(p_postcodeverzendIcl, "1234AB");
    a->ZetIcpPeriodeKeuze(43);
    for (int q = 13; q <= 16; ++q) {
        a->ZetGetal(q, B_NettoOmzetEenentwintig, 100000);
        a->ZetGetal(q, B_btwBedragEenentwintig, 21000);
        a->ZetGetal(q, B_voorbelasting, 5000);
    }
}

// Each call returns a new declaration, so benchmarks that change theirs do not affect one another.
inline std::unique_ptr<Aangifte> Klant() {
    auto a = MaakAangifte();
    VulKlant(*a);
    return a;
}

} // namespace vaxito::bench
