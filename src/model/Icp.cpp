/*
 * Validates and totals the lines of an ICP statement for one ICP period. BerekenIcp runs
 * ValideerRegel over every line, which normalises and checks the correction periods, call-off
 * stock corrections and changes of customer, then sets the line's status flags. It then adds the
 * amounts of included and excluded lines into the period's icpBedragen slots and decides whether
 * the statement can be sent. CalcICP wraps that in a catch that records any failure in
 * berekend().fouten. IcpJaarTotalen, IcpRegelsTekst and ZoekDubbeleInvoer only read the amounts,
 * counters and flags that the last calculation stored.
 */
#include "model/Icp.h"
#include "model/AangifteSchrijver_p.h"

#include "foundation/Bedrag.h"
#include "foundation/Getallen.h"
#include "foundation/Identificatie.h"
#include "foundation/Teksten.h"
#include "model/Perioden.h"
#include "model/Slots.h"
#include "vatnumbers/Landen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <exception>
#include <utility>

namespace vaxito {
namespace {

// Accepts digits only: any other character, including a blank, gives 0, and so does an empty text.
// "2023" gives 2023 and "20a3" gives 0, so callers treat a year that is not a number as earlier
// than 2010.
int JaarGetal(std::string_view jaar) {
    int n = 0;
    for (char c : jaar) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
        // Stopping above 100000 keeps the next n * 10 well inside int.
        if (n > 100000) return 0;
    }
    return n;
}

// The first and last month of a (normalised) correction code; false for an unknown code.
bool CodeMaanden(std::string_view code, int& van, int& tot) {
    // Linear search over the codes of the ICP periods. When no code matches, van and tot keep the
    // values the caller passed in.
    for (int i = 1; i <= kAantalIcpPerioden; ++i) {
        if (code == IcpCodes(i).code) {
            IcpMaanden(i, van, tot);
            return true;
        }
    }
    return false;
}

// Compares a correction period with the current ICP period: -1 entirely before it, 0 ending with
// it, 1 later.
int VergelijkPeriode(int jaar, std::string_view code, int huidig) {
    // An unknown code leaves van and tot at 0. Both periods become year * 100 + month, so one
    // integer comparison orders them across years. Example: the current period spans months 4 to 6
    // of year Y, so hv = Y04 and ht = Y06. A correction for months 1 to 3 of Y gives cVan = Y01 <
    // hv, which answers -1. Month 5 only gives cTot = Y05 < ht with cVan not before hv, so einde =
    // Y05 and the answer is 0. Month 7 gives cTot > ht and answers 1.
    int van = 0, tot = 0, hVan = 0, hTot = 0;
    CodeMaanden(code, van, tot);
    IcpMaanden(huidig, hVan, hTot);
    const int cVan = jaar * 100 + van, cTot = jaar * 100 + tot;
    const int hv = kBelastingjaar * 100 + hVan, ht = kBelastingjaar * 100 + hTot;
    int einde = ht;
    if (cTot < ht) {
        if (cVan < hv) return -1;
        einde = cTot;
    }
    return cTot == einde ? 0 : 1;
}

// Upper-cases a short text and drops the blanks at both ends, in place.
template <std::size_t N> void HoofdlettersZonderBlanks(ShortString<N>& t) {
    // Trims only the ' ' character and upper-cases only ASCII a to z. Other bytes are kept as they
    // are.
    std::size_t b = 0, e = t.size();
    while (b < e && t.tekens[b] == ' ') ++b;
    while (e > b && t.tekens[e - 1] == ' ') --e;
    // The result is built in a separate buffer because set then rewrites the same storage that is
    // being read.
    char buf[N];
    for (std::size_t i = b; i < e; ++i) {
        char c = t.tekens[i];
        buf[i - b] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    t.set(std::string_view(buf, e - b));
}

// Cuts the text to at most max bytes; a shorter text is returned unchanged.
std::string Kort(std::string s, std::size_t max) {
    if (s.size() > max) s.resize(max);
    return s;
}

// Message fields hold 30 characters, so a longer text is silently cut off.
void ZetMelding(ShortString<30>& veld, const std::string& tekst) {
    veld = Kort(tekst, 30);
}

} // namespace

// Expects a lower-case code, as NormaliseerPeriode produces. A code longer than 3 characters is
// refused before the year is looked at.
bool CorrectiePeriodeGeldig(std::string_view jaar, std::string_view code) {
    if (code.size() > 3) return false;
    const int j = JaarGetal(jaar);
    static const char* const kKwartalen[] = {"1",  "2",  "3",  "4",  "01", "02",
                                             "03", "04", "k1", "k2", "k3", "k4"};
    // This branch also takes an empty or non-numeric year, because JaarGetal gives 0 for it. Such
    // years accept only the twelve quarter spellings listed.
    if (j < 2010) {
        for (const char* k : kKwartalen)
            if (code == k) return true;
        return false;
    }
    if (j > kBelastingjaar) return false;
    // "j" is accepted for earlier years only, never for kBelastingjaar itself. Years after
    // kBelastingjaar were already refused above.
    if (code == "j") return j != kBelastingjaar;
    static const char* const kCodes[] = {"m1", "m2",  "m3",  "m4",  "m5",  "m6",  "m7",  "m8",
                                         "m9", "m10", "m11", "m12", "mjf", "mam", "mja", "mon",
                                         "k1", "k2",  "k3",  "k4",  "1",   "2",   "3",   "4"};
    for (const char* k : kCodes)
        if (code == k) return true;
    return false;
}

// Lower-cases the code. A single digit 1 to 4 becomes a quarter code: "3" becomes "k3". A
// three-character code with '0' in the middle loses that zero: "M05" becomes "m5" and "K03"
// becomes "k3". Every other code is only lower-cased.
std::string NormaliseerPeriode(std::string_view code) {
    std::string c = Kleineletters(code);
    if (c.size() == 1 && c[0] >= '1' && c[0] <= '4') return "k" + c;
    if (c.size() == 3 && c[1] == '0') c.erase(1, 1);
    return c;
}

// Two digits are taken as a year of this century: "23" becomes "2023". Other lengths are kept as
// AlleenCijfers returns them.
std::string NormaliseerJaar(std::string_view jaar) {
    std::string c = AlleenCijfers(jaar);
    if (c.size() == 2) c = "20" + c;
    return c;
}

// An empty answer means the correction is accepted. The checks run in a fixed order and the first
// one that fails gives the message: the service year, then whether the period is valid, then age,
// then position relative to the current period huidig. For a service, a year outside 2010 to
// kBelastingjaar gives the "vanaf 2010" note, and 2010 to 2013 gives "Jaar?". When the period is
// also invalid, that note is appended to " ICP-periode?" and the text is cut to 30.
std::string ValideerCorrectie(bool isDienst, std::string_view jaar, std::string_view code,
                              int huidig) {
    std::string melding;
    const int j = JaarGetal(jaar);
    if (isDienst) {
        if (j < 2010 || j > kBelastingjaar)
            melding = "Diensten vanaf 2010 ";
        else if (j < 2014)
            melding = "Jaar?";
    }
    if (!CorrectiePeriodeGeldig(jaar, code)) return Kort(" ICP-periode?" + melding, 30);
    if (!melding.empty()) return melding;
    // Years more than seven before kBelastingjaar are refused: with kBelastingjaar Y, year Y-8
    // fails and Y-7 passes.
    if (j < kBelastingjaar - 7) return " te lang geleden";
    // Only a period that lies entirely before the current one (answer -1) is accepted.
    const int v = VergelijkPeriode(j, NormaliseerPeriode(code), huidig);
    if (v == 0) return "in huidige periode ?";
    if (v > 0) return " periode in toekomst/niet legaal";
    return "";
}

// An empty answer means the entry is accepted. A non-numeric year parses as 0 and fails the 2020
// limit. A period that ends with the current one is allowed only for a change of customer
// (isWijziging); a later period is never allowed.
std::string ValideerVoorraad(bool isWijziging, std::string_view jaar, std::string_view code,
                             int huidig) {
    if (jaar.empty()) return "Jaar vanaf 2020";
    const int j = JaarGetal(jaar);
    if (j < 2020) return "Niet eerder dan 2020";
    if (!CorrectiePeriodeGeldig(jaar, code)) return " Periode?";
    const int v = VergelijkPeriode(j, NormaliseerPeriode(code), huidig);
    if (v == 0) return isWijziging ? "" : " Niet in huidige periode ";
    if (v > 0) return " Niet in toekomst";
    return "";
}

namespace {

// Compares the stored texts exactly. ValideerRegel normalises them first, so "m05" and "m5" then
// match.
template <typename E> bool ZelfdePeriode(const E& x, const E& y) {
    return x.Jaar.view() == y.Jaar.view() && x.Periode.view() == y.Periode.view();
}

// Marks entries 2..4 that repeat a filled earlier entry of the same line; answers whether any did.
template <typename E, typename Gevuld, typename Gelijk>
bool MarkeerDubbel(E* entries, Gevuld gevuld, Gelijk gelijk, const char* melding) {
    // Assumes four entries. Entry 0 is never marked, and each later filled entry is compared only
    // with the filled entries before it. If entries 0 and 2 hold the same period, only entry 2
    // gets the message and Fout.
    bool dubbel = false;
    for (int k = 1; k < 4; ++k) {
        E& e = entries[k];
        if (!gevuld(e)) continue;
        for (int v = 0; v < k; ++v)
            if (gevuld(entries[v]) && gelijk(entries[v], e)) {
                ZetMelding(e.Melding, melding);
                e.Fout = 1;
                dubbel = true;
                break;
            }
    }
    return dubbel;
}

// Validates one line: country, number, amounts, corrections, call-off stock and changes of
// customer, in that order; position n counts from 1.
void ValideerRegel(IcpRegel& r, std::int32_t n, int huidig) {
    // Every derived field is reset first, so the result depends only on the line's input fields.
    // Validating an unchanged line twice then yields the same bytes, which BerekenIcp relies on
    // when it compares records with memcmp.
    r.RegelNr = n;
    r.Twijfelachtig = 0;
    r.InGebruik = 0;
    r.Opgenomen = 0;
    r.SomCorrLeveringen = r.SomCorrAbc = r.SomCorrDiensten = r.SomCorrecties = 0;
    r.AantalCorrVoorraad = r.AantalWijzigingen = 0;
    r.FoutCorrLev = r.FoutCorrAbc = r.FoutCorrDnst = 0;
    r.FoutVoorraad = 0;
    r.FoutWijziging = 0;
    r.Status.clear();
    r.AfroepMarker.clear();
    r.LandMelding.clear();
    r.NummerMelding.clear();
    r.Verzendbaar = 1;
    HoofdlettersZonderBlanks(r.Landcode);
    // Stock called off in this period marks the line. Counted stock corrections and changes of
    // customer set the same marker further down.
    if (r.VoorraadDezePeriode == "j") r.AfroepMarker = "j";

    // The sums are 32-bit fields of a packed record, which need not lie on a 4-byte boundary
    // (lines lie side by side in their list): they are read and written byte-wise.
    struct Soort {
        // entries points at the four entries of one correction type. som points at that type's
        // packed total, and fout at its error flag. dienst selects the service rules in
        // ValideerCorrectie.
        IcpCorrectie* entries;
        unsigned char* som;
        std::uint8_t* fout;
        bool dienst;
        std::int32_t Totaal() const {
            std::int32_t v;
            std::memcpy(&v, som, sizeof v);
            return v;
        }
        void ZetTotaal(std::int32_t v) const { std::memcpy(som, &v, sizeof v); }
    };
    // offsetof on the byte address reaches each packed sum without ever forming a misaligned int32
    // pointer.
    auto* bytes = reinterpret_cast<unsigned char*>(&r);
    Soort soorten[3] = {
        {r.CorrLeveringen, bytes + offsetof(IcpRegel, SomCorrLeveringen), &r.FoutCorrLev, false},
        {r.CorrAbc, bytes + offsetof(IcpRegel, SomCorrAbc), &r.FoutCorrAbc, false},
        {r.CorrDiensten, bytes + offsetof(IcpRegel, SomCorrDiensten), &r.FoutCorrDnst, true}};
    // Every entry's amount goes into the total, including entries that fail validation. A failing
    // entry with a non-zero total later removes the whole line from the statement.
    for (auto& s : soorten) {
        for (int k = 0; k < 4; ++k) {
            IcpCorrectie& e = s.entries[k];
            s.ZetTotaal(Som(s.Totaal(), e.Bedrag));
            // Error state is cleared even for zero amounts, so an entry whose amount was removed
            // loses its old message.
            if (e.Fout) e.Fout = 0;
            e.Melding.clear();
            // Entries with a zero amount are neither normalised nor validated.
            if (e.Bedrag == 0) continue;
            // Normalising before validating stores the same form that ValideerCorrectie and the
            // duplicate check compare.
            e.Periode = NormaliseerPeriode(e.Periode.view());
            e.Jaar = NormaliseerJaar(e.Jaar.view());
            const std::string m =
                ValideerCorrectie(s.dienst, e.Jaar.view(), e.Periode.view(), huidig);
            if (!m.empty()) {
                e.Fout = 1;
                ZetMelding(e.Melding, m);
                *s.fout = 1;
            }
        }
    }

    // Call-off corrections: only entries that hold a year or a code are validated, so that a line
    // with call-off stock in this period is not blocked by its empty correction rows.
    for (auto& e : r.CorrVoorraad) {
        // A row counts only when it has both a year and a code. A row with just one of them is not
        // counted, but it still fails validation; an empty code, for example, gives " Periode?".
        if (e.Fout) e.Fout = 0;
        e.Melding.clear();
        if (e.Jaar.empty() && e.Periode.empty()) continue;
        e.Periode = NormaliseerPeriode(e.Periode.view());
        const std::string m = ValideerVoorraad(false, e.Jaar.view(), e.Periode.view(), huidig);
        if (!e.Jaar.empty() && !e.Periode.empty()) {
            ++r.AantalCorrVoorraad;
            r.AfroepMarker = "j";
        }
        if (!m.empty()) {
            e.Fout = 1;
            ZetMelding(e.Melding, m);
            r.FoutVoorraad = 1;
        }
    }

    for (auto& e : r.WijzigingAfnemer) {
        if (e.Fout) e.Fout = 0;
        e.Melding.clear();
        // A completely empty change row is skipped without validation.
        if (e.Jaar.empty() && e.Periode.empty() && e.Landcode.empty() && e.BtwNummer.empty())
            continue;
        e.Periode = NormaliseerPeriode(e.Periode.view());
        std::string m = ValideerVoorraad(true, e.Jaar.view(), e.Periode.view(), huidig);
        // These later assignments override the period message. Missing both year and period wins
        // over a missing customer.
        if (e.Landcode.empty() && e.BtwNummer.empty()) m = "Land nr afnemer?";
        if (e.Jaar.empty() && e.Periode.empty()) m = "Periode?";
        // A change is counted only when it has no message and all four fields are filled.
        if (m.empty() && !e.Jaar.empty() && !e.Periode.empty() && !e.Landcode.empty() &&
            !e.BtwNummer.empty()) {
            ++r.AantalWijzigingen;
            r.AfroepMarker = "j";
        }
        if (!m.empty()) {
            e.Fout = 1;
            ZetMelding(e.Melding, m);
            r.FoutWijziging = 1;
        } else {
            // A row without error still gets an advisory note about its country or number in
            // Melding. Its Fout stays 0, so the note does not block the line.
            HoofdlettersZonderBlanks(e.Landcode);
            std::string opmerking;
            if (e.Landcode.empty()) {
                opmerking = " Landcode?";
            } else if (e.BtwNummer.empty()) {
                opmerking = " ICL-nummer?";
            } else if (!LandOfEU(e.Landcode.view())) {
                opmerking = " Landcode? Ctrl+L";
            } else {
                std::string nummer = e.BtwNummer.str(), m1, m2;
                if (!ControleerBtwNummer(e.Landcode.view(), nummer, m1, m2)) opmerking = m1 + m2;
            }
            ZetMelding(e.Melding, opmerking);
        }
    }

    // The same period entered twice within the line.
    for (auto& s : soorten)
        if (s.Totaal() != 0 && !*s.fout &&
            MarkeerDubbel(
                s.entries, [](const IcpCorrectie& e) { return e.Bedrag != 0; },
                [](const IcpCorrectie& x, const IcpCorrectie& y) { return ZelfdePeriode(x, y); },
                " Periode dubbel ingevoerd "))
            *s.fout = 1;
    // For stock corrections, an entry counts as filled when it has a year or a code.
    if (r.AantalCorrVoorraad > 0 && !r.FoutVoorraad &&
        MarkeerDubbel(
            r.CorrVoorraad,
            [](const IcpVoorraadCorrectie& e) { return !e.Jaar.empty() || !e.Periode.empty(); },
            [](const IcpVoorraadCorrectie& x, const IcpVoorraadCorrectie& y) {
                return ZelfdePeriode(x, y);
            },
            " Periode dubbel ingevoerd "))
        r.FoutVoorraad = 1;
    // A change counts as a duplicate only when its period, country and number all match an earlier
    // one.
    if (r.AantalWijzigingen > 0 && !r.FoutWijziging &&
        MarkeerDubbel(
            r.WijzigingAfnemer,
            [](const IcpWijzigingAfnemer& e) {
                return !e.Jaar.empty() || !e.Periode.empty() || !e.Landcode.empty() ||
                       !e.BtwNummer.empty();
            },
            [](const IcpWijzigingAfnemer& x, const IcpWijzigingAfnemer& y) {
                return ZelfdePeriode(x, y) && x.Landcode.view() == y.Landcode.view() &&
                       x.BtwNummer.view() == y.BtwNummer.view();
            },
            " Dubbele invoer"))
        r.FoutWijziging = 1;

    r.SomCorrecties = Som({r.SomCorrLeveringen, r.SomCorrAbc, r.SomCorrDiensten});

    // Only the name, address, country and number mark a line as in use; amounts alone do not.
    r.InGebruik = !r.Naam.empty() || !r.Straat.empty() || !r.Plaats.empty() ||
                  !r.Landcode.empty() || !r.BtwNummer.empty();

    // An unknown country code blocks sending the line.
    const bool landBekend = LandOfEU(r.Landcode.view());
    if (!r.Landcode.empty() && !landBekend) {
        r.Verzendbaar = 0;
        r.LandMelding = " Landcode? Ctrl+L";
    }
    if (!r.BtwNummer.empty()) {
        if (!r.Landcode.empty()) {
            // ControleerBtwNummer may rewrite nummer. The returned form replaces the stored number
            // only when it differs. A failed check marks the line doubtful and adds the messages,
            // but does not block it.
            std::string nummer = r.BtwNummer.str(), m1, m2;
            const bool goed = ControleerBtwNummer(r.Landcode.view(), nummer, m1, m2);
            if (nummer != r.BtwNummer.view()) r.BtwNummer = nummer;
            if (!goed) {
                r.Twijfelachtig = 1;
                if (!m1.empty()) r.LandMelding = r.LandMelding.str() + m1;
                if (!m2.empty()) r.NummerMelding = r.NummerMelding.str() + m2;
            }
        } else {
            // A number without a country code blocks the line.
            r.LandMelding = " Landcode? Ctrl+L";
            r.Verzendbaar = 0;
        }
    }

    r.LandInNummer.clear();
    // The warning is set only for a doubtful number longer than two characters whose first
    // characters equal the known country code.
    if (r.BtwNummer.size() > 2 && landBekend && r.Twijfelachtig &&
        r.BtwNummer.view().substr(0, r.Landcode.size()) == r.Landcode.view())
        r.LandInNummer = "Land (" + r.Landcode.str() + ") niet in nummer!";

    // A line is included when it is sendable, has a number, and has either some amount or call-off
    // marker "j". Status "v" means a doubtful number and "V" a sound one.
    const bool heeftBedrag = r.Leveringen != 0 || r.AbcLeveringen != 0 || r.Diensten != 0 ||
                             r.SomCorrLeveringen != 0 || r.SomCorrAbc != 0 ||
                             r.SomCorrDiensten != 0;
    if (r.Verzendbaar && (heeftBedrag || r.AfroepMarker == "j") && !r.BtwNummer.empty()) {
        r.Opgenomen = 1;
        r.Status = r.Twijfelachtig ? "v" : "V";
    }
    // A number longer than 12 characters removes the line even when it was included above.
    if (r.BtwNummer.size() > 12) {
        r.Opgenomen = 0;
        r.Verzendbaar = 0;
        r.Status = " ";
    }
    // Only a correction type that has both an error and a non-zero total removes the line; errors
    // in a type that totals 0 do not.
    if ((r.SomCorrLeveringen != 0 && r.FoutCorrLev) || (r.SomCorrAbc != 0 && r.FoutCorrAbc) ||
        (r.SomCorrDiensten != 0 && r.FoutCorrDnst)) {
        r.Opgenomen = 0;
        r.Verzendbaar = 0;
        r.Status.clear();
    }
    // The stored check result survives only while GecontroleerdNummer equals the country code
    // followed by the number, for example "NL" and "123" against "NL123". Changing either field
    // clears it.
    const std::string_view gecontroleerd = r.GecontroleerdNummer.view();
    if (gecontroleerd.size() != r.Landcode.size() + r.BtwNummer.size() ||
        gecontroleerd.substr(0, r.Landcode.size()) != r.Landcode.view() ||
        gecontroleerd.substr(r.Landcode.size()) != r.BtwNummer.view()) {
        r.ViesC.clear();
        r.ViesResultaat.clear();
    }
    if (r.Opgenomen)
        r.InVerzending = r.Status == "v" ? "Ja (twijfelachtig BTW-nummer)" : "Ja";
    else
        r.InVerzending = "Nee";
    // Applied last, so it overrides everything above: country "EU", or a call-off line with a
    // stock or change error, is never sent.
    if (r.Landcode == "EU" || (r.AfroepMarker == "j" && (r.FoutVoorraad || r.FoutWijziging))) {
        r.InVerzending = "Nee";
        r.Status.clear();
        r.Opgenomen = 0;
        r.Verzendbaar = 0;
    }
}

// Validates the lines of ICP index i and adds them up, then judges the statement. Without
// regels the lines and their totals are taken as the last calculation of this index left them.
void BerekenIcp(Aangifte& aangifte, int i, bool regels) {
    // OpgaafVerzendbaar is only ever set to false in this function, never back to true.
    AangifteSchrijver a(aangifte);
    Berekend& b = a.berekend();
    // The fiscal unit and the address of the statement.
    a.AlgemeneTekst(landICLFE) = Hoofdletters(a.Algemeen(landICLFE));
    b.fiscaleEenheidTekst.clear();
    b.fiscaleEenheidMelding.clear();
    b.fiscaleEenheidOngeldig = false;
    // The suffix is compared in its stored two-digit form.
    std::string sub = VulLinks(a.Algemeen(P_NummerICLEenheidFE), '0', 2);
    if (sub == "00") sub = "01";
    a.AlgemeneTekst(P_NummerICLEenheidFE) = sub;
    const std::string fe = a.Algemeen(P_BTWiclFE);
    if (!fe.empty()) {
        b.fiscaleEenheidTekst = fe + " B " + a.Algemeen(P_NummerICLEenheidFE);
        // A valid number is flagged when its nine-digit fiscal number and its suffix both equal
        // the declaration's own. An invalid number is marked ongeldig.
        if (SofiNummerGeldig(fe, 3)) {
            if (FiscaalNummer9(fe) == FiscaalNummer9(a.Algemeen(Finummer)) &&
                a.Algemeen(P_NummerICLEenheidFE) == a.Algemeen(P_Nummereenheid)) {
                b.OpgaafVerzendbaar = false;
                b.fiscaleEenheidMelding = "= nummer werkmaatschappij ?";
            }
        } else {
            b.OpgaafVerzendbaar = false;
            b.fiscaleEenheidMelding = "Onjuist OB-nummer";
            b.fiscaleEenheidOngeldig = true;
        }
    }
    a.AlgemeneTekst(Postcode) = Hoofdletters(a.Algemeen(Postcode));
    a.AlgemeneTekst(p_postcodeverzendIcl) = Hoofdletters(a.Algemeen(p_postcodeverzendIcl));
    if (!PostcodeGeldig(a.Algemeen(p_postcodeverzendIcl))) b.OpgaafVerzendbaar = false;
    std::int32_t over = 0;
    // A negative answer from IcpTermijnDagen for this period blocks the statement.
    if (IcpTermijnDagen(a, i, over) < 0) b.OpgaafVerzendbaar = false;

    PeriodeRecord& p = a.Periode(i);
    // Slot numbers start at 1000, so slot nr is stored at index nr - 1000: slot 1005 lives at
    // index 5.
    auto E = [&](int nr) -> long double& {
        return p.icpBedragen[static_cast<std::size_t>(nr - 1000)];
    };
    // Without regels, nothing is reset or re-added. Sendability is judged again from the stored
    // totals and the icpErgensBedrag flag that the last full calculation of this index left.
    if (!regels) {
        const long double totaal = E(E_Leveringen) + E(E_AbcLeveringen) + E(E_Diensten) +
                                   E(E_CorrLeveringen) + E(E_CorrAbc) + E(E_CorrDiensten);
        if (std::fabs(totaal) < 0.01L && !b.icpErgensBedrag[static_cast<std::size_t>(i)])
            b.OpgaafVerzendbaar = false;
        return;
    }
    // All slots and counters start from zero, because the loop below only adds to them.
    p.icpBedragen.fill(0);
    a.Getal(i, B_IcpTwijfelachtig) = 0;
    a.Getal(i, B_IcpRegelsInGebruik) = 0;
    a.Getal(i, B_IcpAfroep) = 0;

    bool ergensBedrag = false;
    // A list that a copy of the declaration still reads (a snapshot being saved) is validated
    // line by line in a scratch record, and becomes this declaration's own only at the first line
    // that changes: recalculating unchanged lines then copies nothing.
    TICPData& lijst = a.Icp(i);
    const std::size_t aantal = lijst.Count();
    bool gedeeld = lijst.Gedeeld();
    IcpRegel* eigen = gedeeld ? nullptr : lijst.begin();
    IcpRegel werk;
    for (std::size_t k = 0; k < aantal; ++k) {
        const auto n = static_cast<std::int32_t>(k + 1);
        if (gedeeld) {
            // std::as_const selects the const begin(), so reading a line leaves the list shared.
            // The non-const begin() on the first difference makes it this declaration's own.
            const IcpRegel& oud = std::as_const(lijst).begin()[k];
            werk = oud;
            ValideerRegel(werk, n, i);
            // After the first difference, gedeeld is false and the remaining lines are validated
            // in place. The earlier lines were unchanged, so the own copy already holds their
            // validated form.
            if (std::memcmp(&werk, &oud, sizeof werk) != 0) {
                eigen = lijst.begin();
                eigen[k] = werk;
                gedeeld = false;
            }
        } else {
            ValideerRegel(eigen[k], n, i);
        }
        const IcpRegel& r = gedeeld ? werk : eigen[k];
        const std::int32_t bedragen[6] = {r.Leveringen,        r.Diensten,   r.AbcLeveringen,
                                          r.SomCorrLeveringen, r.SomCorrAbc, r.SomCorrDiensten};
        // ergensBedrag notes any non-zero amount on any line, whether the line is included or not.
        for (auto v : bedragen)
            if (v != 0) ergensBedrag = true;
        if (r.Opgenomen) {
            E(E_Leveringen) += r.Leveringen;
            E(E_Diensten) += r.Diensten;
            E(E_AbcLeveringen) += r.AbcLeveringen;
            E(E_CorrLeveringen) += r.SomCorrLeveringen;
            E(E_CorrAbc) += r.SomCorrAbc;
            E(E_CorrDiensten) += r.SomCorrDiensten;
            // Negative amounts of included lines are also collected as positive magnitudes: a
            // delivery of -250 adds 250 to E_Negatief.
            for (auto v : bedragen)
                if (v < 0) E(E_Negatief) += -static_cast<long double>(v);
            if (r.AfroepMarker == "j") ++a.Getal(i, B_IcpAfroep);
            if (r.Twijfelachtig) ++a.Getal(i, B_IcpTwijfelachtig);
        } else {
            E(E_NietLeveringen) += r.Leveringen;
            E(E_NietDiensten) += r.Diensten;
            E(E_NietAbcLeveringen) += r.AbcLeveringen;
            E(E_NietCorrLeveringen) += r.SomCorrLeveringen;
            E(E_NietCorrAbc) += r.SomCorrAbc;
            E(E_NietCorrDiensten) += r.SomCorrDiensten;
        }
        if (r.InGebruik) ++a.Getal(i, B_IcpRegelsInGebruik);
    }
    const long double totaal = E(E_Leveringen) + E(E_AbcLeveringen) + E(E_Diensten) +
                               E(E_CorrLeveringen) + E(E_CorrAbc) + E(E_CorrDiensten);
    b.icpErgensBedrag[static_cast<std::size_t>(i)] = ergensBedrag;
    // The statement is blocked only when the included total is under 0.01 in size and no line has
    // any amount at all. Amounts on excluded lines alone are enough to avoid this block.
    if (std::fabs(totaal) < 0.01L && !ergensBedrag) b.OpgaafVerzendbaar = false;

    E(E_AlleLeveringen) = E(E_Leveringen) + E(E_AbcLeveringen);
    E(E_DienstenKopie) = E(E_Diensten);
    E(E_Correcties) = E(E_CorrLeveringen) + E(E_CorrAbc) + E(E_CorrDiensten);
    // E_Totaal is all included corrections plus all included deliveries (normal and ABC) plus
    // services. The Niet slots below form the same totals for the excluded lines.
    E(E_Totaal) = E(E_Correcties) + E(E_AlleLeveringen) + E(E_DienstenKopie);
    E(E_Niet1026) = E(E_NietCorrLeveringen) + E(E_NietCorrAbc) + E(E_NietCorrDiensten);
    E(E_Niet1027) = E(E_NietLeveringen) + E(E_NietAbcLeveringen);
    E(E_NietDienstenKopie) = E(E_NietDiensten);
    E(E_NietTotaal) = E(E_Niet1026) + E(E_Niet1027) + E(E_NietDienstenKopie);
}

} // namespace

bool CalcICP(Aangifte& aangifte, int i) {
    return CalcICP(aangifte, i, true);
}

// An exception from BerekenIcp keeps the values written before it and appends its text after "Fout
// in CalcICP:". The call then answers false.
bool CalcICP(Aangifte& aangifte, int i, bool regels) {
    AangifteSchrijver a(aangifte);
    try {
        BerekenIcp(a, i, regels);
        return true;
    } catch (const std::exception& e) {
        a.berekend().fouten.push_back(std::string("Fout in CalcICP:\r\n") + e.what());
        return false;
    }
}

// Calculates the current ICP period with its lines validated.
bool CalcICP(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    return CalcICP(a, a.HuidigeIcpPeriode());
}

// For seven slots, sums indices 13 to 16 as kwartalen and indices 1 to 12 and 17 to 20 as maanden,
// from the amounts the last calculations stored. Each yearly total is cleared first.
void IcpJaarTotalen(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    static const int kSlots[7] = {E_CorrLeveringen, E_CorrAbc,  E_Leveringen,  E_AbcLeveringen,
                                  E_Totaal,         E_Diensten, E_CorrDiensten};
    for (std::size_t s = 0; s < 7; ++s) {
        auto& j = a.berekend().icpJaar[s];
        j = {};
        for (int i = 13; i <= 16; ++i) j.kwartalen += a.IcpBedrag(i, kSlots[s]);
        for (int i = 1; i <= 12; ++i) j.maanden += a.IcpBedrag(i, kSlots[s]);
        for (int i = 17; i <= 20; ++i) j.maanden += a.IcpBedrag(i, kSlots[s]);
        j.totaal = j.kwartalen + j.maanden;
    }
}

// Reads the counters of the current ICP period that the last full calculation set. The text is cut
// to 79 characters.
std::string IcpRegelsTekst(const Aangifte& a) {
    const int i = a.HuidigeIcpPeriode();
    std::string s = "Aantal regels " + std::to_string(a.Getal(i, B_IcpRegelsInGebruik)) + " (max " +
                    SpatiesLinks("10000", 6) + ")";
    if (a.Getal(i, B_IcpTwijfelachtig) != 0)
        s += "  [" + std::to_string(a.Getal(i, B_IcpTwijfelachtig)) + " twijfelachtig =v]";
    return Kort(s, 79);
}

// Only included lines of the current period are looked at. Soort 1, 2 and 5 compare plain
// deliveries, ABC deliveries and services under the key "country-number", cut to 30. Soort 3, 4
// and 6 compare each non-zero correction under its customer plus year and period. Any other soort
// finds nothing.
void ZoekDubbeleInvoer(const Aangifte& a, int soort, std::vector<std::string>& lijst) {
    struct Invoer {
        std::string sleutel;
        std::int32_t bedrag;
    };
    std::vector<Invoer> invoer;
    for (const IcpRegel& r : a.Icp(a.HuidigeIcpPeriode())) {
        if (!r.Opgenomen) continue;
        const std::string klant = r.Landcode.str() + "-" + r.BtwNummer.str();
        if (soort == 1 || soort == 2 || soort == 5) {
            const std::int32_t b = soort == 1   ? r.Leveringen
                                   : soort == 2 ? r.AbcLeveringen
                                                : r.Diensten;
            if (b != 0) invoer.push_back({Kort(klant, 30), b});
        } else if (soort == 3 || soort == 4 || soort == 6) {
            const IcpCorrectie* e = soort == 3   ? r.CorrLeveringen
                                    : soort == 4 ? r.CorrAbc
                                                 : r.CorrDiensten;
            for (int k = 0; k < 4; ++k)
                if (e[k].Bedrag != 0)
                    invoer.push_back(
                        {" ! " + klant + " - " + e[k].Jaar.str() + e[k].Periode.str() + "-",
                         e[k].Bedrag});
        }
    }
    auto kleiner = [](const Invoer& x, const Invoer& y) {
        return Kleineletters(x.sleutel) < Kleineletters(y.sleutel);
    };
    // The stable sort on lower-cased keys keeps equal keys in line order, so repeats end up next
    // to each other.
    std::stable_sort(invoer.begin(), invoer.end(), kleiner);
    // Each key that GelijkTekst finds equal to the one before it is reported once, so three equal
    // keys give two reports. For plain amounts, an equal non-zero amount extends the report text.
    for (std::size_t k = 1; k < invoer.size(); ++k) {
        if (!GelijkTekst(invoer[k - 1].sleutel, invoer[k].sleutel)) continue;
        std::string tekst = invoer[k].sleutel;
        if ((soort == 1 || soort == 2 || soort == 5) && invoer[k - 1].bedrag == invoer[k].bedrag &&
            invoer[k].bedrag != 0) {
            const char* wat = soort == 1   ? " levering "
                              : soort == 2 ? " ABC-levering "
                                           : " dienst ";
            tekst += wat + std::to_string(invoer[k].bedrag) + " komt dubbel voor  !?";
        }
        lijst.push_back(tekst);
    }
}

} // namespace vaxito
