/*
 * Operations on the ICP line lists of an Aangifte: choosing and copying lines between periods,
 * sorting, dropping unused lines and adding one. A list is read with Icp and then either changed
 * as a copy and stored back whole with VervangIcpRegels, or reordered or extended through
 * HerschikIcpRegels and VoegIcpRegelToe. Line positions count from 1.
 */
#include "pages/IcpPagina.h"

#include "foundation/Teksten.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace vaxito {

std::vector<std::size_t> KopieerbareRegels(const Aangifte& a, int bronIndex) {
    std::vector<std::size_t> uit;
    const TICPData& bron = a.Icp(bronIndex);
    for (std::size_t i = 1; i <= bron.Count(); ++i) {
        const IcpRegel& r = bron.Regel(i);
        if (!r.Landcode.empty() && !r.BtwNummer.empty()) uit.push_back(i);
    }
    return uit;
}

bool NieuweIcpRegelToegestaan(const TICPData& lijst) {
    return lijst.AantalInGebruik() < kMaxIcpRegels;
}

std::size_t KopieerUitAnderePeriode(Aangifte& a, int bronIndex,
                                    const std::vector<std::size_t>& regels) {
    const int doelIndex = a.HuidigeIcpPeriode();
    if (bronIndex == doelIndex) return 0;
    const TICPData& bron = a.Icp(bronIndex);
    TICPData doel = a.Icp(doelIndex);
    // Cleaned first, so Count only counts the kept lines and the limit check below is made against
    // them.
    doel.Opschonen();
    std::size_t gekopieerd = 0;
    for (std::size_t nr : regels) {
        // Positions out of range are skipped without notice; a position named twice is copied
        // twice.
        if (nr < 1 || nr > bron.Count()) continue;
        if (doel.Count() >= kMaxIcpRegels) break;
        const IcpRegel& r = bron.Regel(nr);
        IcpRegel& n = doel.NieuweRegel();
        // RegelNr becomes the list's count after NieuweRegel, its new position.
        n.RegelNr = static_cast<std::int32_t>(doel.Count());
        n.Naam = r.Naam.view();
        n.Landcode = r.Landcode.view();
        n.BtwNummer = r.BtwNummer.view();
        n.Straat = r.Straat.view();
        n.Plaats = r.Plaats.view();
        n.InGebruik = 1;
        ++gekopieerd;
    }
    a.VervangIcpRegels(doelIndex, std::move(doel));
    return gekopieerd;
}

std::vector<std::size_t> SorteerIcpRegels(Aangifte& a, int icpIndex, IcpKolom kolom,
                                          bool oplopend) {
    const TICPData& lijst = a.Icp(icpIndex);
    bool numeriek = false;
    // The column table's amount flag decides the key: only getal or only tekst is filled for each
    // line.
    for (const IcpLijstKolom& k : IcpLijstKolommen())
        if (k.kolom == kolom) numeriek = k.bedrag;
    // The keys are worked out once per line, not once per comparison: 12000 lines sort at once.
    struct Sleutel {
        std::size_t positie;
        bool inGebruik;
        std::int64_t getal;
        std::string tekst;
    };
    std::vector<Sleutel> sleutels;
    sleutels.reserve(lijst.Count());
    for (std::size_t i = 1; i <= lijst.Count(); ++i) {
        const IcpRegel& r = lijst.Regel(i);
        sleutels.push_back({i, r.InGebruik != 0, numeriek ? IcpLijstBedrag(r, kolom) : 0,
                            numeriek ? std::string() : IcpLijstSorteertekst(r, kolom)});
    }
    std::stable_sort(sleutels.begin(), sleutels.end(), [&](const Sleutel& x, const Sleutel& y) {
        // Lines in use come first; two unused lines compare equal, so stable_sort keeps their
        // order.
        if (x.inGebruik != y.inGebruik) return x.inGebruik;
        if (!x.inGebruik) return false;
        if (numeriek) return oplopend ? x.getal < y.getal : y.getal < x.getal;
        return oplopend ? x.tekst < y.tekst : y.tekst < x.tekst;
    });
    std::vector<std::size_t> volgorde;
    volgorde.reserve(sleutels.size());
    // volgorde[k] is the old position of the line that now stands at position k + 1.
    for (const auto& s : sleutels) volgorde.push_back(s.positie);
    a.HerschikIcpRegels(icpIndex, volgorde);
    return volgorde;
}

} // namespace vaxito

namespace vaxito {

void OpschonenIcpRegels(Aangifte& a, int icpIndex) {
    const TICPData& lijst = a.Icp(icpIndex);
    bool ongebruikt = false;
    for (const auto& r : lijst) ongebruikt = ongebruikt || !r.InGebruik;
    if (!ongebruikt) return;
    TICPData schoon = lijst;
    schoon.Opschonen();
    a.VervangIcpRegels(icpIndex, std::move(schoon));
}

std::size_t NieuweIcpRegel(Aangifte& a, int icpIndex) {
    if (!NieuweIcpRegelToegestaan(a.Icp(icpIndex))) return 0;
    // A zero-initialised line; the answer is whatever VoegIcpRegelToe returns.
    IcpRegel leeg{};
    return a.VoegIcpRegelToe(icpIndex, leeg);
}

} // namespace vaxito
