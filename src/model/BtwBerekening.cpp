/*
 * Derives the calculated values of a declaration: the VAT amounts per period, the accumulators per
 * kind of period, the checks on company and contact data, and, through CalcICP, the ICP
 * statements. Every step runs inside Stap, so an exception ends only that step and leaves its
 * "Fout in ..." text in berekend().fouten. Bereken runs all steps once over the current ICP
 * period's lines. BerekenGewijzigd first recalculates only the ICP periods that are marked,
 * repeats the stored failures of the others, and then runs the same steps with the lines taken as
 * up to date. The derived slots are written directly through AangifteSchrijver, so the calculation
 * sends no notices of its own.
 */
#include "model/BtwBerekening.h"
#include "model/AangifteSchrijver_p.h"

#include "foundation/Bedrag.h"
#include "foundation/Datum.h"
#include "foundation/Getallen.h"
#include "foundation/Identificatie.h"
#include "foundation/Teksten.h"
#include "model/Icp.h"
#include "model/Perioden.h"
#include "model/Slots.h"
#include "model/Suppletie.h"

#include <cmath>
#include <exception>
#include <limits>

namespace vaxito {
namespace {

// Throws IntOverflow for any value outside the int32 range instead of letting it wrap.
std::int32_t NaarInt32(std::int64_t t) {
    if (t > std::numeric_limits<std::int32_t>::max() ||
        t < std::numeric_limits<std::int32_t>::min())
        throw IntOverflow();
    return static_cast<std::int32_t>(t);
}

// Runs one step of the recalculation; a failure ends only that step and is kept with the
// derived values for the caller to show.
template <typename F>
bool Stap(const AangifteSchrijver& a, const char* naam, F&& f, const char* scheiding = ":\r\n") {
    // Only std::exception is caught; the message reads "Fout in " + naam + scheiding + what(), and
    // the nested period steps in CalcAlgemeen pass ": " as scheiding.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        a.berekend().fouten.push_back(std::string("Fout in ") + naam + scheiding + e.what());
        return false;
    }
}

int KolomVanSoort(int index) {
    // Maps a period to its accumulator row: 0 for a month, 1 for a quarter, 2 for BK, and 3 for
    // every other kind.
    switch (PeriodeSoort(index)) {
    case kSoortMaand:
        return 0;
    case kSoortKwartaal:
        return 1;
    case kSoortBK:
        return 2;
    default:
        return 3;
    }
}

// The slots that the accumulators sum per kind of VAT period.
bool InAccumulator(int slot) {
    return (slot >= 6049 && slot <= 6074) || slot == B_TotaleOmzet ||
           slot == B_BTWOverigeprodukten || slot == b_SG_5e || slot == B_TotaalMetSuppletie;
}

} // namespace

std::int32_t BtwVanOmzet(std::int32_t omzet, int tarief) {
    // The 0.001 lifts a product that lands just below a whole number before the fraction is cut
    // off: omzet 1000 at 21 gives 210.001, so 210.
    return NaarInt32(Trunc(static_cast<long double>(tarief) / 100 * omzet + 0.001L));
}

std::int32_t OmzetVanBtw(std::int32_t btw, int tarief) {
    // Adding 0.99 rounds up unless the result is already within 0.01 of a whole number: btw 10 at
    // 21 gives 47.619 + 0.99, so 48, while btw 210 gives exactly 1000.
    return NaarInt32(Trunc(100.0L / tarief * btw + 0.99L));
}

void SplitsBruto(std::int32_t bruto, std::int32_t& omzet, std::int32_t& btw, int tarief) {
    // The net amount is first rounded from bruto; if the VAT that BtwVanOmzet computes from it
    // does not match the remainder, one more unit of net is tried. For example, bruto 10 at 21
    // gives o 8 and b 2, but BtwVanOmzet(8) is 1; with o1 9 and b1 1 the sum is 10, so 9 and 1 are
    // kept.
    std::int32_t o = NaarInt32(Trunc(100.0L / (tarief + 100) * bruto + 0.5L));
    std::int32_t b = Verschil(bruto, o);
    if (BtwVanOmzet(o, tarief) != b) {
        const std::int32_t o1 = Som(o, 1);
        const std::int32_t b1 = BtwVanOmzet(o1, tarief);
        // The 64-bit sum keeps the check from overflowing; if it fails, the first split stays even
        // though its VAT does not match.
        if (static_cast<std::int64_t>(o1) + b1 == bruto) {
            o = o1;
            b = b1;
        }
    }
    omzet = o;
    btw = b;
}

std::int32_t IcpAfronding(long double x) {
    // Any value beyond ±2147483647 gives -1. Otherwise the value is nudged 0.01 away from zero and
    // cut off: 12.995 gives 13, and -4.996 gives -5.
    if (x > 2147483647.0L || x < -2147483647.0L) return -1;
    return static_cast<std::int32_t>(x >= 0 ? Trunc(x + 0.01L) : Trunc(x - 0.01L));
}

void BerekenPeriode(Aangifte& aangifte, int i) {
    AangifteSchrijver a(aangifte);
    auto G = [&](int slot) -> std::int32_t& { return a.Getal(i, slot); };
    // Slots 6101..6106 start at zero in every period; only periods 13..16 go on to fill their ICP
    // totals.
    for (int s = 6101; s <= 6106; ++s) G(s) = 0;
    if (i >= 13 && i <= 16) {
        // m is the first of the quarter's three months and j a further period added to the month
        // sum: i 13 uses months 1..3 and period 17, and i 16 uses months 10..12 and period 20.
        const int m = 3 * (i - 13) + 1;
        const int j = i + 4;
        auto som = [&](int e) {
            return a.IcpBedrag(m, e) + a.IcpBedrag(m + 1, e) + a.IcpBedrag(m + 2, e) +
                   a.IcpBedrag(j, e);
        };
        G(B_IcpLeveringenKwartaal) = IcpAfronding(a.IcpBedrag(i, E_AlleLeveringen));
        G(B_IcpDienstenKwartaal) = IcpAfronding(a.IcpBedrag(i, E_DienstenKopie));
        G(B_IcpCorrectiesKwartaal) = IcpAfronding(a.IcpBedrag(i, E_Correcties));
        G(B_IcpLeveringenMaanden) = IcpAfronding(som(E_AlleLeveringen));
        G(B_IcpDienstenMaanden) = IcpAfronding(som(E_DienstenKopie));
        G(B_IcpCorrectiesMaanden) = IcpAfronding(som(E_Correcties));
    }
    // 1a and 1b: from the gross amount when its switch is on, otherwise the other way round.
    struct Tarief {
        int sw, bruto, omzet, btw, berekendBtw, berekendOmzet, procent;
    };
    const Tarief tarieven[2] = {{b_chEenentwintig, B_EenentwintigBruto, B_NettoOmzetEenentwintig,
                                 B_btwBedragEenentwintig, B_BtwBerekendEenentwintig,
                                 B_OmzetBerekendEenentwintig, 21},
                                {b_chNegen, B_negenbruto, B_NettoOmzetnegen, B_btwBedragnegen,
                                 B_BtwBerekendNegen, B_OmzetBerekendNegen, 9}};
    for (const auto& t : tarieven) {
        // With the switch at 1 the gross amount is split, and the VAT is written to both the
        // entered and the calculated VAT slot. Otherwise the entered net amount and VAT stay, and
        // gross becomes their sum.
        if (G(t.sw) == 1) {
            std::int32_t omzet = 0, btw = 0;
            SplitsBruto(G(t.bruto), omzet, btw, t.procent);
            G(t.omzet) = omzet;
            G(t.berekendBtw) = btw;
            G(t.btw) = btw;
        } else {
            // Stored one by one, so an overflow keeps the values computed before it.
            G(t.berekendOmzet) = OmzetVanBtw(G(t.btw), t.procent);
            G(t.berekendBtw) = BtwVanOmzet(G(t.omzet), t.procent);
            G(t.bruto) = Som(G(t.omzet), G(t.btw));
        }
    }
    G(b_dienstenbruto) = Som(G(B_diensten), G(B_BTWOverigeprodukten));
    G(b_privebruto) = Som(G(B_privegebruik), G(B_privegebruikTotaal));
    G(b_verlegdbruto) = Som(G(B_VerlegdeBTW), G(B_VerlegdeBTWTotaal));
    G(b_overigbruto) = Som(G(B_UItlandenbuitenEU), G(B_UItlandenbuitenEUTotaal));
    G(b_binnenEUbruto) = Som(G(B_uitlandenbinnenEU), G(B_uitlandenbinnenEUTotaal));

    G(B_btwGroep1) = Som({G(B_btwBedragEenentwintig), G(B_btwBedragnegen), G(B_privegebruikTotaal),
                          G(B_BTWOverigeprodukten)});
    G(B_subtotNaBinnenland) = Som(G(B_btwGroep1), G(B_VerlegdeBTWTotaal));
    G(B_btwGroep4) = Som(G(B_UItlandenbuitenEUTotaal), G(B_uitlandenbinnenEUTotaal));

    G(B_omzetbelasting) = Som(G(B_btwGroep4), G(B_subtotNaBinnenland));
    G(B_bedragSubtotaal) = Verschil(G(B_omzetbelasting), G(B_voorbelasting));
    G(B_Totaalbedrag) = Verschil(G(B_bedragSubtotaal), G(B_vermindering_KOR));
    G(B_tebetalen) = Absoluut(G(B_Totaalbedrag));

    const std::int32_t saldo =
        NietNegatief(Verschil(G(b_verschuldigdvoorKOR), G(b_voorheffingVoorkor)));
    G(b_persaldoPrekor) = saldo;
    G(b_berekendeKOR) = KorVermindering(saldo);
    // The monthly and quarterly KOR reductions come from bands of saldo: up to 1345 it is saldo/12
    // and saldo/4 (1200 gives 100 and 300); then fixed pairs 83/250, 53/159 and 23/68 up to 1747;
    // above that, zero.
    if (saldo > 1747) {
        G(b_maandvermKor) = G(b_kwartaalvermkor) = 0;
    } else if (saldo <= 1345) {
        G(b_maandvermKor) = NietNegatief(saldo / 12);
        G(b_kwartaalvermkor) = NietNegatief(saldo / 4);
    } else if (saldo <= 1475) {
        G(b_maandvermKor) = 83;
        G(b_kwartaalvermkor) = 250;
    } else if (saldo <= 1611) {
        G(b_maandvermKor) = 53;
        G(b_kwartaalvermkor) = 159;
    } else {
        G(b_maandvermKor) = 23;
        G(b_kwartaalvermkor) = 68;
    }

    G(B_TotaleOmzet) =
        Som({G(B_nul), G(B_NettoOmzetEenentwintig), G(B_NettoOmzetnegen), G(B_diensten),
             G(B_privegebruik), G(B_VerlegdeBTW), G(B_buitenEU), G(B_binnenEU),
             G(B_afstandsverkopen), G(B_UItlandenbuitenEU), G(B_uitlandenbinnenEU)});
}

void BerekenKleineCorrecties(Aangifte& aangifte, int i) {
    AangifteSchrijver a(aangifte);
    auto G = [&](int slot) -> std::int32_t& { return a.Getal(i, slot); };
    // Stored one by one, so an overflow keeps the totals computed before it.
    G(b_SG_5a) = Som({G(b_SG_1a21_btw), G(b_SG_1b_btw), G(b_SG_1c_btw), G(b_SG_1d_btw),
                      G(b_SG_2a_btw), G(b_SG_4a_btw), G(b_SG_4b_btw)});
    G(b_SG_5c) = Verschil(G(b_SG_5a), G(b_SG_5b));
    G(b_SG_5e) = Verschil(G(b_SG_5c), G(b_SG_5d));
}

bool CalcOmzetbelasting(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    return Stap(a, "CalcOmzetbelasting", [&] {
        Berekend& b = a.berekend();
        // The accumulators and the overlap marks are cleared first, because the loop below only
        // adds to them.
        for (auto& set : b.accumulator) set.fill(0);
        WisOverlap(a);
        for (int i = 1; i <= kAantalBtwPerioden; ++i) {
            BerekenPeriode(a, i);
            // Only periods 1..24 are summed by kind and marked for overlap; period 25 is computed
            // but added only to the grand total below.
            if (i <= 24) {
                auto& set = b.accumulator[static_cast<std::size_t>(KolomVanSoort(i))];
                for (int s = 6001; s <= 6120; ++s)
                    if (InAccumulator(s)) set[static_cast<std::size_t>(s - 6001)] += a.Getal(i, s);
                MarkeerOverlap(a, i);
            }
        }
        for (int s = 6001; s <= 6120; ++s) {
            if (!InAccumulator(s)) continue;
            const auto k = static_cast<std::size_t>(s - 6001);
            b.accumulator[4][k] = b.accumulator[0][k] + b.accumulator[1][k] + b.accumulator[2][k] +
                                  b.accumulator[3][k] + a.Getal(25, s);
        }
        BouwOverlapTeksten(a);
    });
}

bool CalcAlgemeen(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    return Stap(a, "CalcAlgemeen", [&] {
        Berekend& b = a.berekend();
        // The submission flags start at true, and each check below can only turn them off.
        b.AangifteVerzendbaar = b.OpgaafVerzendbaar = b.ContactCompleet = b.BtwNummerGeldig =
            b.BeconGeldig = true;
        a.AlgemeneTekst(G_Belastingjaar) = "2021";

        // The period steps run as nested steps, so a failure there is recorded but CalcAlgemeen
        // carries on with whatever current periods are left.
        Stap(
            a, "BepaalBTwPeriode", [&] { BepaalBTwPeriode(a); }, ": ");
        Stap(
            a, "BepaalIcpPeriode", [&] { BepaalIcpPeriode(a); }, ": ");
        const int v = a.HuidigeBtwPeriode(), ic = a.HuidigeIcpPeriode();
        b.btwOmschrijving = a.Tekst(v, T_BtwOmschrijving).str();
        b.icpOmschrijving = a.Tekst(ic, T_IcpOmschrijving).str();
        a.AlgemeneTekst(G_PeriodeSoort) = PeriodeSoortTekst(v);

        b.btwDagen = BtwTermijnDagen(a, v, b.btwDagenOver);
        b.digitaleTermijnStatus = DigitaleTermijnStatus();
        b.icpDagen = IcpTermijnDagen(a, ic, b.icpDagenOver);
        b.btwStatus = InzendStatusTekst(v, true, b.btwDagen, a.Tekst(v, T_KorteNaam).view(),
                                        a.Tekst(v, T_AanmaakBtw).view(), b.btwDagenOver);
        b.icpStatus = InzendStatusTekst(ic, false, b.icpDagen, "", a.Tekst(ic, T_AanmaakIcp).view(),
                                        b.icpDagenOver);

        const std::string nummer = a.Algemeen(Finummer);
        b.persoonlijkBtwNummer = false;
        // A VAT number that SofiNummerGeldig refuses with 3, or that starts with "000", blocks
        // both submissions; an empty number gets its own message.
        if (SofiNummerGeldig(nummer, 3) && nummer.substr(0, 3) != "000") {
            b.BtwNummerWaarschuwing.clear();
            b.persoonlijkBtwNummer = SofiNummerGeldig(nummer, 1);
        } else {
            b.AangifteVerzendbaar = b.OpgaafVerzendbaar = b.BtwNummerGeldig = false;
            b.BtwNummerWaarschuwing = nummer.empty() ? "Vul BTW-nummer in" : "Onjuist BTW-nummer";
        }

        b.BtwIdWaarschuwing.clear();
        const std::string id = a.Algemeen(G_BtwIdNummer), volg = a.Algemeen(G_BtwIdVolgnummer);
        // The full ID is stored before the checks because BtwId97Proef reads it from that slot; it
        // is built even when id or volg is empty.
        a.AlgemeneTekst(G_BtwIdVolledig) = "NL" + id + "B" + volg;
        if (b.persoonlijkBtwNummer) {
            b.BtwIdWaarschuwing = "Alleen voor administratie";
            if (!id.empty()) {
                if (!volg.empty() && !BtwId97Proef(a.Algemeen(G_BtwIdVolledig)))
                    b.BtwIdWaarschuwing = "Nummer voldoet niet aan 97-proef";
                else if (volg.empty())
                    b.BtwIdWaarschuwing = "... (vul aan)";
            }
        } else if (!id.empty()) {
            if (SofiNummerGeldig(id, 1))
                b.BtwIdWaarschuwing = "Persoonlijk BSN? ";
            else if (SofiNummerGeldig(id, 0))
                b.BtwIdWaarschuwing =
                    id != nummer ? "BTW-id-nr ongelijk aan omzetbelastingnr? " : "";
            else
                b.BtwIdWaarschuwing = "Geen zakelijk BTW-identificatienummer ";
        }

        // The sub-number is padded on the left with zeros to two characters, and "00" becomes
        // "01".
        std::string sub = VulLinks(a.Algemeen(P_Nummereenheid), '0', 2);
        if (sub == "00") sub = "01";
        a.AlgemeneTekst(P_Nummereenheid) = sub;
        if (a.Vlag(janeeBPL).empty()) a.Vlag(janeeBPL) = "1";

        // These four slots are cleared on every run because only the markings for the current role
        // are set again below.
        for (int t :
             {G_MarkeringBedrijf, G_MarkeringConsulent, G_Gereserveerd113, G_BeconWaarschuwing})
            a.AlgemeneTekst(t).clear();

        const bool consulent = a.VlagTekst(janeeBPL) == "2";
        b.ContactCompleet = !a.AlgemeneTekst(p_VoorlContact).empty() &&
                            !a.AlgemeneTekst(p_AchternContact).empty() &&
                            !a.AlgemeneTekst(p_TelnrContact).empty() &&
                            (!consulent || !a.AlgemeneTekst(p_IdNumContact).empty());
        if (a.VlagTekst(janeeBPL) == "1") {
            a.AlgemeneTekst(G_MarkeringBedrijf) = "**";
            a.AlgemeneTekst(G_RolCode) = "BPL";
        } else if (consulent) {
            a.AlgemeneTekst(G_MarkeringConsulent) = "**";
            a.AlgemeneTekst(G_RolCode) = "INT";
            if (!BeconNummerGeldig(a.Algemeen(p_IdNumContact))) {
                b.BeconGeldig = false;
                a.AlgemeneTekst(G_BeconWaarschuwing) = "?? Beconnr.";
                b.AangifteVerzendbaar = b.OpgaafVerzendbaar = false;
            }
        }
        if (!b.ContactCompleet) b.AangifteVerzendbaar = b.OpgaafVerzendbaar = false;
        // A negative number of days, or a digitaleTermijnStatus of 1, blocks the VAT return but
        // not the ICP statement.
        if (b.btwDagen < 0 || b.digitaleTermijnStatus == 1) b.AangifteVerzendbaar = false;
        if (b.icpDagen < 0) b.OpgaafVerzendbaar = false;

        for (int i = 1; i <= kAantalIcpPerioden; ++i) {
            const std::string moment = a.Tekst(i, T_AanmaakIcp).str();
            std::string datum;
            // Characters 8-9, 5-6 and 0-3 of the moment are put together as one date string. A
            // moment shorter than ten characters, or a result DatumGeldig refuses, leaves the date
            // slot empty.
            if (moment.size() >= 10) {
                datum = moment.substr(8, 2) + moment.substr(5, 2) + moment.substr(0, 4);
                if (!DatumGeldig(datum)) datum.clear();
            }
            a.Tekst(i, T_AanmaakIcpDatum) = datum;
            b.verzondenTekst[static_cast<std::size_t>(i)] =
                moment.empty() ? ""
                               : "Verzendbestand reeds aangemaakt op " + MomentNaarDatum(moment);
        }
    });
}

namespace {

// regelsBijgewerkt: every ICP period's lines are as its last CalcICP left them, so the current
// period's statement is judged without going over its lines again.
bool BerekenStappen(Aangifte& aangifte, bool regelsBijgewerkt) {
    AangifteSchrijver a(aangifte);
    // Each step call sits to the left of && goed, so it still runs after an earlier step has
    // failed.
    bool goed = CalcAlgemeen(a);
    goed = CalcOmzetbelasting(a) && goed;
    goed = Stap(a, "SuppletieOverzicht", [&] { SuppletieOverzicht(a); }) && goed;
    goed = Stap(a, "Bereken",
                [&] {
                    const int v = a.HuidigeBtwPeriode();
                    BerekenKleineCorrecties(a, v);
                    a.Getal(v, B_TotaalMetSuppletie) =
                        Som(a.Getal(v, b_SG_5e), a.Getal(v, B_Totaalbedrag));
                }) &&
           goed;
    // An overflow in the supplementary totals ends the recalculation here.
    if (!Stap(a, "SuppletieTotalen", [&] { SuppletieTotalen(a); })) return false;
    const int ic = a.HuidigeIcpPeriode();
    // The current period's lines are gone over again unless they are marked up to date; they are
    // also gone over when the period number is out of range or its last CalcICP left failures.
    const bool regels = !regelsBijgewerkt || ic < 1 || ic > kAantalIcpPerioden ||
                        !a.berekend().icpPeriodeFouten[static_cast<std::size_t>(ic)].empty();
    goed = CalcICP(a, ic, regels) && goed;
    IcpJaarTotalen(a);
    LaatstIngevuldePeriode(a);
    a.berekend().icpRegelsTekst = IcpRegelsTekst(a);
    return goed;
}

} // namespace

bool Bereken(Aangifte& aangifte) {
    // Clears the failure list first, so the list holds only this run's failures.
    AangifteSchrijver(aangifte).berekend().fouten.clear();
    return BerekenStappen(aangifte, false);
}

bool BerekenAlles(Aangifte& aangifte) {
    // Sets every bit, so every ICP period is recalculated before the common steps.
    return BerekenGewijzigd(aangifte, IcpPerioden().set());
}

bool BerekenGewijzigd(Aangifte& aangifte, const IcpPerioden& gewijzigd) {
    AangifteSchrijver a(aangifte);
    Berekend& b = a.berekend();
    b.fouten.clear();
    const int huidig = a.HuidigeIcpPeriode();
    bool goed = true;
    for (int i = 1; i <= kAantalIcpPerioden; ++i) {
        // A period left out repeats its failed steps of last time, in the same place of the list.
        auto& eigen = b.icpPeriodeFouten[static_cast<std::size_t>(i)];
        if (gewijzigd.test(static_cast<std::size_t>(i))) {
            const std::size_t voor = b.fouten.size();
            CalcICP(a, i);
            // The failures this period added are kept as its own, so a later run that leaves the
            // period out can repeat them.
            eigen.assign(b.fouten.begin() + static_cast<std::ptrdiff_t>(voor), b.fouten.end());
        } else {
            b.fouten.insert(b.fouten.end(), eigen.begin(), eigen.end());
        }
        // goed turns false for any period with failures, repeated ones included.
        goed = eigen.empty() && goed;
    }
    // Puts the current ICP period back to its value before the loop, so BerekenStappen works on
    // that period whatever the per-period calls left in it.
    a.HuidigeIcpPeriode() = huidig;
    return BerekenStappen(a, true) && goed;
}

std::string Betalingskenmerk(const Aangifte& a, int index) {
    char jaar = '1';
    int code = 0;
    // Indexes 17 and 18 get year character '0' and fixed codes 31 and 32; every other index uses
    // '1' and the code that InterneCoderingNaarBTWperiode gives.
    if (index == 17) {
        jaar = '0';
        code = 31;
    } else if (index == 18) {
        jaar = '0';
        code = 32;
    } else {
        code = InterneCoderingNaarBTWperiode(index);
    }
    return MaakBetalingskenmerk(a.Algemeen(Finummer) + "B" + a.Algemeen(P_Nummereenheid), jaar,
                                code);
}

} // namespace vaxito
