/*
 * Computes the derived box totals of the supplementary records, decides whether the current record
 * may be sent, maps a span of "ddmmyyyy" dates to a period code and checks span dates.
 * SuppletieOverzicht fills the supplement overview into berekend() from the year totals of the
 * returns and ten supplement lines. The writing functions work through AangifteSchrijver.
 */
#include "model/Suppletie.h"
#include "model/AangifteSchrijver_p.h"

#include "foundation/Bedrag.h"
#include "foundation/Datum.h"
#include "foundation/Getallen.h"
#include "foundation/Teksten.h"
#include "model/Slots.h"

#include <cmath>
#include <limits>

namespace vaxito {
namespace {

// Returns -1 instead of throwing when the text is too short or the slice holds non-digits; for
// example, Deel("31012021", 4, 4) gives 2021.
int Deel(std::string_view d, std::size_t pos, std::size_t len) {
    if (d.size() < pos + len) return -1;
    const auto s = d.substr(pos, len);
    if (!IsCijfers(s)) return -1;
    return std::stoi(std::string(s));
}

} // namespace

void SuppletieTotalen(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    for (int n = 1; n <= kAantalSuppleties; ++n) {
        SuppletieRecord& s = a.Suppletie(n);
        // Each total is stored as soon as it is computed, so an overflow keeps the totals before
        // it; the one that overflows is never stored.
        s.PdfSup_5a = Som({s.PdfSup_1aBTW, s.PdfSup_1bBTW, s.PdfSup_1cBTW, s.PdfSup_1dBTW,
                           s.PdfSup_2aBTW, s.PdfSup_4aBTW, s.PdfSup_4bBTW});
        // Each difference uses the value stored just before: 5c = 5a - 5b, 5e = 5c - 5d, 5g = 5e -
        // 5f.
        s.PdfSup_5c = Verschil(s.PdfSup_5a, s.PdfSup_5b);
        s.PdfSup_5e = Verschil(s.PdfSup_5c, s.PdfSup_5d);
        s.PdfSup_5g = Verschil(s.PdfSup_5e, s.PdfSup_5f);
    }
}

bool SuppletieVerzendbaar(const Aangifte& a) {
    // The current record number must lie in 1..20 before it can index the records.
    if (a.HuidigeSuppletie() < 1 || a.HuidigeSuppletie() > kAantalSuppleties) return false;
    const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
    if (s.PdfSup_TijdvakVan.empty()) return false;
    // Uses the same lower bound as SuppletieStartGeldig.
    if (!DatumVoor("31012020", s.PdfSup_TijdvakVan.view())) return false;
    if (s.PdfSup_TijdvakTem.empty()) return false;
    // Only a nonzero 5a, 5e or 5f makes the record sendable; 5b, 5d and 5g alone do not.
    return s.PdfSup_5a != 0 || s.PdfSup_5e != 0 || s.PdfSup_5f != 0;
}

// Returns month m for a single 2021 month, 20+m for three months starting in month m (21..30), 19
// and 20 for the spans crossing into 2021, 40 for the whole year, and 0 otherwise; for example,
// 01042021 to 30062021 gives 24.
int SuppletiePeriodeCode(std::string_view start, std::string_view einde) {
    auto eerste = [](int m) { return "01" + NulOpvullen(m, 2) + "2021"; };
    auto laatste = [](int m) {
        return NulOpvullen(DagenInMaand(2021, m), 2) + NulOpvullen(m, 2) + "2021";
    };
    for (int m = 1; m <= 12; ++m)
        if (start == eerste(m) && einde == laatste(m)) return m;
    for (int m = 1; m <= 10; ++m)
        if (start == eerste(m) && einde == laatste(m + 2)) return 20 + m;
    // The two spans that start in 2020 and end in 2021, matching the financial-year quarters of
    // kinds BK and bk.
    if (start == "01112020" && einde == "31012021") return 19;
    if (start == "01122020" && einde == "28022021") return 20;
    if (start == "01012021" && einde == "31122021") return 40;
    return 0;
}

// On a text shorter than two characters, substr returns that shorter text, which cannot equal
// "01".
bool SuppletieStartGeldig(std::string_view start) {
    return start.substr(0, 2) == "01" && DatumVoor("31012020", start) &&
           DatumVoor(start, "01012022");
}

bool SuppletieEindeGeldig(std::string_view einde) {
    const int dag = Deel(einde, 0, 2), maand = Deel(einde, 2, 2), jaar = Deel(einde, 4, 4);
    // The size check follows the Deel calls, which already return -1 for short input. The day must
    // be the month's last day and the year must be 2021, so 28022021 passes and 27022021 fails.
    if (einde.size() != 8 || dag < 0 || maand < 1 || maand > 12 || jaar < 0) return false;
    return dag == DagenInMaand(jaar, maand) && einde.substr(4) == "2021";
}

bool SuppletieTijdvakGeldig(std::string_view start, std::string_view einde) {
    if (!DatumVoor(start, einde)) return false;
    const int sj = Deel(start, 4, 4), ej = Deel(einde, 4, 4);
    const int sm = Deel(start, 2, 2), em = Deel(einde, 2, 2);
    if (sj < 0 || ej < 0 || sm < 0 || em < 0) return false;
    // Either the year is the same, or the span runs into the next year with an end month before
    // the start month: 11/2020 to 01/2021 passes, 01/2020 to 02/2021 fails.
    return sj == ej || (ej == sj + 1 && em < sm);
}

std::int32_t KorVermindering(long double x) {
    // No reduction below 0 or from 1883 on; up to 1345 the balance itself, truncated.
    if (x < 0 || x >= 1883) return 0;
    if (x <= 1345) return static_cast<std::int32_t>(Trunc(x));
    // Between 1345 and 1883 the reduction tapers: for x = 1500, 2.5 × 383 + 0.9 = 958.4, which
    // truncates to 958.
    const long double v = MinimumReal(x, 2.5L * (1883 - x) + 0.9L);
    const std::int64_t t = Trunc(v + 0.0001L);
    return static_cast<std::int32_t>(t < 1345 ? t : 1345);
}

void SuppletieOverzicht(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    Berekend& b = a.berekend();
    const auto& totaal = b.accumulator[4];
    b.ClTotBtwAangiften = totaal[B_omzetbelasting - 6001];
    b.ClVoorbelastingAangiften = totaal[B_voorbelasting - 6001];
    b.ClKorAangiften = totaal[B_vermindering_KOR - 6001];
    // Always 0 here, yet still added into CltotaalAangiften.
    b.ClOverigAangiften = 0;

    long double btwAdm = 0;
    for (int i = 0; i < 10; ++i) {
        const long double perc = a.SupplementReeel(S_Percentage1 + i);
        std::int32_t& btw = a.SupplementBedrag(S_Btw1 + i);
        // With a percentage, the VAT is recomputed from the turnover with 0.01 added and floored
        // at 0; 1000 at 21 gives 210.01 before AfgekaptBedrag.
        if (perc > 0.00001L) {
            const long double omzet = a.SupplementBedrag(S_Omzet1 + i);
            btw = std::max<std::int32_t>(0, AfgekaptBedrag(omzet * perc / 100 + 0.01L));
        }
        btwAdm += btw;
    }
    b.ClTotBtwAdm = btwAdm;
    b.ClSubtotaalAdm = btwAdm - a.SupplementBedrag(S_VoorbelastingAdm);

    b.ClKorAdm = 0;
    if (a.VlagTekst(F_SuppletieKor) == "j") {
        long double sob = 0;
        for (int i = 0; i < 10; ++i) {
            const bool gevuld =
                a.SupplementBedrag(S_Omzet1 + i) != 0 || a.SupplementBedrag(S_Btw1 + i) != 0;
            // Only the first filled line whose description passes this EerstePositie test supplies
            // the amount kept out of the reduction.
            if (gevuld && EerstePositie("S-OB", a.Algemeen(G_SupplementOmschrijving1 + i)) == 4) {
                sob = a.SupplementBedrag(S_Btw1 + i);
                break;
            }
        }
        b.ClKorAdm = KorVermindering(b.ClSubtotaalAdm - sob);
    }
    b.ClTotaalAdm = b.ClSubtotaalAdm - b.ClKorAdm;
    b.ClSubtotaalAangiften = b.ClTotBtwAangiften - b.ClVoorbelastingAangiften;
    b.CltotaalAangiften = b.ClSubtotaalAangiften - b.ClKorAangiften +
                          a.SupplementBedrag(S_CorrectieVorigJaar) + b.ClOverigAangiften;
    // The administration's total minus the returns' total.
    b.ClSuppletie = b.ClTotaalAdm - b.CltotaalAangiften;
}

} // namespace vaxito
