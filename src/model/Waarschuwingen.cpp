/*
 * Builds the warnings and information lines for a VAT return, an ICP statement or a supplementary
 * return, each tied where possible to the page on which the user can mend it.
 * BepaalAangifteWaarschuwingen empties the list and runs one Bouwer, whose Bouw picks the groups
 * of checks by the kind number soort. Every message passes through W and VoegWaarschuwingToe,
 * which turns a page path into an index with the caller's lookup when that lookup knows it.
 * Verzendbaar runs the same build into a list of its own and returns that list's flag. The
 * Aangifte is only read, through a const reference.
 */
#include "model/Waarschuwingen.h"

#include "foundation/Bedrag.h"
#include "foundation/Datum.h"
#include "foundation/Getallen.h"
#include "foundation/Identificatie.h"
#include "foundation/Teksten.h"
#include "model/Icp.h"
#include "model/Perioden.h"
#include "model/Rubrieken.h"
#include "model/Slots.h"
#include "model/Suppletie.h"
#include "vatnumbers/BtwControlecijfer.h"
#include "vatnumbers/Landen.h"

#include <cmath>
#include <set>

namespace vaxito {
namespace {

// Page paths given as the last argument of W. VoegWaarschuwingToe hands them to the caller's
// lookup, or passes them on as text when the lookup finds no index.
const std::string kBedrijf = "Algemeen\\Bedrijfsgegevens";
const std::string kPeriode = "\\BTW aangifte\\Periode";
const std::string kBinnenland = "\\BTW aangifte\\Binnenland";
const std::string kBuitenland = "\\BTW aangifte\\Buitenland";
const std::string kBerekening = "\\BTW aangifte\\Berekening";
const std::string kSuppletie = "\\BTW aangifte\\Suppletie";
const std::string kSupPagina = "\\BTW Suppletie\\Suppletie";
const std::string kIcp = "ICP opgaaf\\ICP";
const std::string kFiscaal = "ICP opgaaf\\Fiscale eenheid";
const std::string kEuro = "\x80";
// The largest reduction the instance's four digits hold.
constexpr long long kKorMaximum = 9999;

// The page path of the sub-page that shows a box.
const std::string& Pagina(const Rubriek& r) {
    // Only the domestic and foreign boxes have a page of their own. Every other value of pagina,
    // including any added later, falls back to the calculation page.
    switch (r.pagina) {
    case RubriekPagina::Binnenland:
        return kBinnenland;
    case RubriekPagina::Buitenland:
        return kBuitenland;
    default:
        return kBerekening;
    }
}

// B trims the padding of the 10-position field for amounts inside a sentence. B10 keeps the
// padding, so totals on successive lines stay aligned.
std::string B(long long x) {
    return TrimLinks(Getal64Opmaak(x, 10));
} // amount, no padding
std::string B10(long long x) {
    return Getal64Opmaak(x, 10);
} // amount in 10 positions
std::string E(long double x) {
    return BedragOpmaak(x, 10, 0);
} // ICP amount

// Holds references to the return, the target list and the lookup, so it must not outlive them.
// BepaalAangifteWaarschuwingen makes one for a single Bouw call and drops it.
class Bouwer {
public:
    Bouwer(const Aangifte& a, TWarningList& lijst, int soort, const InhoudZoeker& zoeker)
        : a_(a), lijst_(lijst), soort_(soort), zoeker_(zoeker) {}

    void Bouw();

private:
    // An empty pagina, the default, means the lookup is not asked and the warning carries no page.
    void W(int niveau, const std::string& tekst, const std::string& pagina = "") {
        VoegWaarschuwingToe(lijst_, niveau, tekst, pagina, zoeker_);
    }
    // Box 5d goes into the instance with at most four digits; a larger reduction is refused by
    // the tax authority, so it blocks sending whatever the thresholds above say.
    void KorTeGroot(long long kor, const std::string& pagina) {
        // The bound holds on both sides, so a negative correction beyond -9999 is flagged too. For
        // example, 10000 or -10000 gives the warning and 9999 passes.
        if (kor > kKorMaximum || kor < -kKorMaximum)
            W(9,
              "5d Vermindering KOR (" + B(kor) + ") past niet in de aangifte: maximaal " + kEuro +
                  " 9.999",
              pagina);
    }
    // Box 5d counts together with its small-correction slot. When BoxMetCorrectie throws
    // IntOverflow, the two 32-bit values are added again in long long, which keeps the sum exact.
    void KorInAangifte(int periode, const std::string& pagina) {
        long long kor = 0;
        try {
            kor = BoxMetCorrectie(a_, periode, B_vermindering_KOR, b_SG_5d);
        } catch (const IntOverflow&) {
            // Beyond 32 bits is beyond four digits too; the exact sum goes into the message.
            kor = static_cast<long long>(a_.Getal(periode, B_vermindering_KOR)) +
                  a_.Getal(periode, b_SG_5d);
        }
        KorTeGroot(kor, pagina);
    }
    // Membership test of soort_. Bouw uses kinds 0, 2, 3 and 4.
    bool Soort(std::initializer_list<int> soorten) const {
        for (int s : soorten)
            if (s == soort_) return true;
        return false;
    }
    std::int32_t V(int slot) const { return a_.Getal(a_.HuidigeBtwPeriode(), slot); }
    long double I(int slot) const { return a_.IcpBedrag(a_.HuidigeIcpPeriode(), slot); }

    void SysteemEnBtwNummer();
    void ContactEnIntermediair();
    void AangifteBedragen();
    void Box(const char* label, std::int32_t o, std::int32_t b, std::int32_t c, bool tekencontrole,
             const std::string& pagina);
    void AangifteTermijn();
    void DigitaleTermijn();
    bool IcpOpgaaf(); // false when the overview build ends
    void IcpNummerInOpgaaf(const IcpRegel& r);
    void GrootBrittannie(const IcpRegel& r);
    void NoordIerland(const IcpRegel& r);
    void IcpTermijn();
    void Suppletie();

    const Aangifte& a_;
    TWarningList& lijst_;
    int soort_;
    const InhoudZoeker& zoeker_;
};

// The order of the groups decides the order of the list. The system and number checks run for
// every kind. An empty ICP statement under kind 0 makes IcpOpgaaf return false, which ends the
// build before the ICP term checks.
void Bouwer::Bouw() {
    SysteemEnBtwNummer();
    if (Soort({0, 2, 4})) ContactEnIntermediair();
    if (Soort({0, 2})) {
        AangifteBedragen();
        AangifteTermijn();
    }
    if (Soort({0, 3})) {
        if (!IcpOpgaaf()) return;
        IcpTermijn();
    }
    if (Soort({4})) Suppletie();
}

void Bouwer::SysteemEnBtwNummer() {
#ifdef _WIN32
    // Digipoort accepts nothing from systems older than Windows 7.
    if (WindowsVersie() < 11) W(8, "Vanaf 19 april vereist Digipoort Windows 7 of hoger");
#endif
    const Berekend& b = a_.berekend();
    // BtwNummerGeldig and the other flags of berekend() are computed outside this file. Here they
    // are only read.
    if (!b.BtwNummerGeldig) W(9, "Het BTW-nummer is niet correct ", kBedrijf);
    // The identification number is checked only when the fiscal number passes SofiNummerGeldig in
    // mode 1 and a number has been filled in. It gets level 8 because the message itself says it
    // does not matter for sending.
    if (SofiNummerGeldig(a_.Algemeen(Finummer), 1) && !a_.AlgemeneTekst(G_BtwIdNummer).empty() &&
        !BtwId97Proef(a_.Algemeen(G_BtwIdVolledig)))
        W(8,
          "Het Btw-identificatienummer " + a_.Algemeen(G_BtwIdVolledig) +
              " is niet correct (is niet van belang voor verzending)",
          kBedrijf);
}

void Bouwer::ContactEnIntermediair() {
    const Berekend& b = a_.berekend();
    // Kind 0 is the overview: it opens with a level-0 heading line before the contact checks.
    if (soort_ == 0) W(0, "Info m.b.t. huidige BTW-aangifte");
    if (a_.HuidigeBtwPeriode() == 25 && SofiNummerGeldig(a_.Algemeen(Finummer), 4))
        W(8, "Vanaf 2020 geen jaar-aangiften mogelijk voor rechtspersonen", kPeriode);
    // Length limits on initials and infix apply only to a complete contact. An incomplete one gets
    // a single warning instead. size() counts bytes.
    if (b.ContactCompleet) {
        if (a_.AlgemeneTekst(p_VoorlContact).size() > 10)
            W(9, "Contactpersoon: maximaal 10 voorletters toegestaan", kBedrijf);
        if (a_.AlgemeneTekst(p_TussenvContact).size() > 10)
            W(9, "Tussenvoegsel contactpersoon mag maximaal 10 lang zijn", kBedrijf);
    } else {
        W(9, "De gegevens van de contactpersoon zijn niet compleet", kBedrijf);
    }
    if (!b.BeconGeldig)
        W(9, "Het beconnummer van de inzendende intermediair is niet correct", kBedrijf);
}

// o is the turnover, b the VAT given and c the VAT computed. The three checks after the sign check
// are one else-if chain, so a box gets at most one of them. For example, o=1000, b=0, c=210 gives
// "niet ingevuld", and o=1000, b=180, c=210 gives a deviation of 30, which is more than 25.
void Bouwer::Box(const char* label, std::int32_t o, std::int32_t b, std::int32_t c,
                 bool tekencontrole, const std::string& pagina) {
    const std::string l = label;
    // Opposite signs of turnover and VAT are suspicious only when the box takes part in the sign
    // check. Zero on either side never triggers it.
    if (tekencontrole && ((b > 0 && o < 0) || (b < 0 && o > 0)))
        W(8, l + "Omzet (" + B(o) + ") tov BTW-bedrag (" + B(b) + ") niet juist ingevuld ?",
          pagina);
    // With the sign check on, magnitudes are compared, so a negative correction with a smaller
    // negative VAT passes. Without it the plain values are compared.
    const bool hoger = tekencontrole ? std::llabs(o) < std::llabs(b) : o < b;
    if (hoger)
        W(8, l + "BTW-bedrag (" + B(b) + ") hoger dan omzet waarover (" + B(o) + ") ? ?", pagina);
    else if (o >= 1 && b == 0 && c >= 1)
        W(8, l + "BTW-bedrag niet ingevuld (= 0) ?", pagina);
    else if (std::llabs(static_cast<long long>(b) - c) > 25)
        W(8,
          l + "BTW-bedrag (" + B(b) + ") wijkt tov berekend bedrag (" + B(c) + ") meer af dan " +
              kEuro + " 25.",
          pagina);
}

void Bouwer::AangifteBedragen() {
    const std::string D = a_.Tekst(a_.HuidigeBtwPeriode(), T_BtwOmschrijving).str();
    const std::int32_t T = V(B_Totaalbedrag);
    W(2, "BTW-aangifte over " + D, kPeriode);
    // A zero total is kept but raised to level 8, because even a nil return has to be sent.
    const int L = T != 0 ? 2 : 8;
    // When any small-correction slot is set, the period amount, the supplement and their sum are
    // shown on separate lines. The sum is added in long long.
    if (HeeftKleineCorrecties(a_)) {
        W(L, "Bedrag " + D + " " + kEuro + " " + B10(T), kBerekening);
        W(2, "Bedrag suppletie gering belang " + kEuro + " " + B10(V(b_SG_5e)), kSuppletie);
        W(2,
          "Totaalbedrag (" + D + " + suppletie) = " + kEuro + " " +
              B10(static_cast<long long>(T) + V(b_SG_5e)),
          kSuppletie);
    } else if (T != 0) {
        W(2, "Bedrag BTW-aangifte " + kEuro + " " + B10(T), kBerekening);
    } else {
        W(8, "Is BTW-aangifte (nihil) correct  ingevuld? ", kBerekening);
        W(8, "Ook nihil BTW-aangifte moet worden ingestuurd ! ", kBerekening);
    }
    if (V(B_binnenEU) != 0)
        W(2,
          "Denk aan de ICP opgaaf !\r\nLeveringen naar / diensten in EU-landen = " + kEuro + " " +
              B(V(B_binnenEU)),
          kBuitenland);
    // The flag is compared to the exact text "n". Any other value, including an empty one, skips
    // both checks.
    if (a_.VlagTekst(jn_GevestigdInNederland) == "n") {
        if (V(B_BTWOverigeprodukten) != 0)
            W(8, "1c Overig tarief geldt alleen voor in Nederland gevestigde ondernemers !",
              kBinnenland);
        if (V(B_vermindering_KOR) != 0)
            W(8, "5d Vermindering KOR geldt alleen voor in Nederland gevestigde ondernemers !",
              kBerekening);
    }
    // Input tax in 5a below the VAT shifted to the filer in 2a gets a warning.
    if (V(B_voorbelasting) < V(B_VerlegdeBTWTotaal))
        W(8,
          "Minder voorbelasting bij 5a (" + kEuro + " " + B(V(B_voorbelasting)) +
              ") ingevuld dan aan u is verlegd bij 2a (" + kEuro + " " + B(V(B_VerlegdeBTWTotaal)) +
              ") ?",
          kBerekening);
    // Two thresholds on the same box: above 1344 a level-8 warning, above 10000 a level-9 one.
    // Both can appear for one value.
    if (V(B_vermindering_KOR) > 1344) W(8, "Vermindering KOR meer dan 1345?", kBerekening);
    if (V(B_vermindering_KOR) > 10000)
        W(9, "5d Vermindering KOR meer dan " + kEuro + " 10.000 ?", kBerekening);
    if (V(b_SG_5d) > 1344) W(7, "5d Vermindering KOR meer dan 1345?", kSuppletie);
    if (V(b_SG_5d) > 10000) W(9, "5d Vermindering KOR meer dan " + kEuro + " 10.000 ?", kSuppletie);
    // After the raw thresholds, the combined 5d and its supplement slot are checked against the
    // four-digit room of the instance.
    KorInAangifte(a_.HuidigeBtwPeriode(), kBerekening);
    // Only the overview also looks at the stored supplement record. An index outside 1 to 20 falls
    // back to record 1, the same rule Suppletie uses.
    if (soort_ == 0) {
        const std::int32_t kor =
            a_.Suppletie(a_.HuidigeSuppletie() >= 1 && a_.HuidigeSuppletie() <= 20
                             ? a_.HuidigeSuppletie()
                             : 1)
                .PdfSup_5d;
        if (kor > 1344) W(7, "5d Vermindering KOR meer dan 1345?", kSupPagina);
        if (kor > 9999) W(8, "5d Vermindering KOR meer dan " + kEuro + " 10.000 ?", kSupPagina);
    }
    // 1a and 1b are compared with the VAT that berekend() computed for their rate, with the sign
    // check on. The page comes from each box's own Rubriek.
    const Rubriek &r1a = ZoekRubriek("1a"), &r1b = ZoekRubriek("1b");
    Box("1a (21%-diensten) ", V(r1a.omzet), V(r1a.btw), V(B_BtwBerekendEenentwintig), true,
        Pagina(r1a));
    Box("1b (9%-diensten) ", V(r1b.omzet), V(r1b.btw), V(B_BtwBerekendNegen), true, Pagina(r1b));
    // The boxes whose turnover and VAT go together, with the words the warning uses for them.
    const struct {
        const char* code;
        const char* label;
    } boxen[] = {{"1c", "(overige tarieven)"},
                 {"1d", "(prive-gebruik)"},
                 {"2a", "(naar u verlegde BTW)"},
                 {"4a", "(leveringen van buiten EU)"},
                 {"4b", "(verwerving van binnen EU)"}};
    for (const auto& b : boxen) {
        const Rubriek& r = ZoekRubriek(b.code);
        // Comparing the two booleans with != is an exclusive or: the warning comes when exactly
        // one side is zero. Turnover 500 with VAT 0 warns, and both zero does not.
        if ((V(r.omzet) == 0) != (V(r.btw) == 0))
            W(8, std::string("Onlogische invoer bij ") + r.code + " " + b.label, Pagina(r));
    }
    if (V(b_SG_5e) > 1000)
        W(8, "Suppletie gering belang van meer dan " + kEuro + " 1.000 ?", kSuppletie);
    // Overlap text is produced with the computed results and shown as it stands when it is not
    // empty.
    if (!a_.berekend().overlapTekst.empty()) W(8, a_.berekend().overlapTekst, kPeriode);
}

// A status of 1 gives a level-9 message and -1 a level-8 one. Any other status adds nothing.
void Bouwer::DigitaleTermijn() {
    const int status = a_.berekend().digitaleTermijnStatus;
    if (status == 1)
        W(9, "De uiterste inzenddatum voor een digitale aangifte is 31 augustus 2022 !\r\n"
             "U kunt de aangifte nu alleen nog als suppletie (op papier) insturen.\r\n"
             "Overleg vooraf met de Belastingdienst !");
    else if (status == -1)
        W(8, "De uiterste inzenddatum voor een digitale aangifte in XBRL is 31 augustus");
}

// dagen above 0 means late and below 0 early. Kind 2 is the sending run: it uses sharper levels
// and adds exclamation marks past 29 days, so dagen=-30 gets "!!". Only a late return runs
// DigitaleTermijn.
void Bouwer::AangifteTermijn() {
    const std::int32_t dagen = a_.berekend().btwDagen;
    if (soort_ == 2) {
        if (dagen > 0) {
            W(8, "De BTW-aangifte wordt " + DagenTekst(dagen) + " te laat ingezonden" +
                     (dagen > 29 ? "!" : ""));
            DigitaleTermijn();
        } else if (dagen < 0) {
            W(9, ">>> De BTW-aangifte wordt " + DagenTekst(-dagen) + " te vroeg ingezonden" +
                     (dagen < -29 ? "!!" : ""));
        }
        if (a_.berekend().AangifteVerzendbaar) {
            // The stored sequence number counts earlier productions. 0 gives "1e keer" at level 2,
            // and any other count raises the line to level 8.
            const std::int32_t keer = V(B_VolgnummerBtw);
            W(keer != 0 ? 8 : 2, "Vervaardiging BTW-aangifte over deze periode voor " +
                                     std::to_string(static_cast<long long>(keer) + 1) + "e keer");
            W(2, "Bij verzending worden ingevoerde gegevens automatisch opgeslagen");
        }
    } else {
        if (dagen > 0) {
            W(2, "BTW-aangifte over huidige periode is " + DagenTekst(dagen) + " te laat");
            DigitaleTermijn();
        } else if (dagen < 0) {
            W(8, "BTW-aangifte over huidige periode is " + DagenTekst(-dagen) + " te vroeg");
        }
    }
}

// The statement counts as empty when the six totals sum to less than 0.01 in magnitude and no line
// has an amount or an AfroepMarker of "j". The line loop does not look at InGebruik, so unused
// lines count as well.
bool Bouwer::IcpOpgaaf() {
    const int ip = a_.HuidigeIcpPeriode();
    const TICPData& lijst = a_.Icp(ip);
    bool leeg = std::fabs(I(E_Leveringen) + I(E_AbcLeveringen) + I(E_Diensten) + I(E_CorrDiensten) +
                          I(E_CorrLeveringen) + I(E_CorrAbc)) < 0.01L;
    for (const auto& r : lijst)
        if (r.Leveringen != 0 || r.AbcLeveringen != 0 || r.Diensten != 0 ||
            r.SomCorrLeveringen != 0 || r.SomCorrAbc != 0 || r.SomCorrDiensten != 0 ||
            r.AfroepMarker == "j")
            leeg = false;
    // Under kind 0 an empty statement adds nothing and stops the build. Under other kinds it is a
    // level-9 error and the checks go on.
    if (leeg) {
        if (soort_ == 0) return false;
        W(9, "Lege ICP-opgaaf mag niet verzonden worden", kIcp);
    }
    if (soort_ == 0) {
        W(0, "");
        W(0, "Info m.b.t. huidige ICP-opgaaf");
    }
    // The checks for the two country codes run only in the ICP sending run, kind 3.
    if (soort_ == 3)
        for (const auto& r : lijst) {
            if (r.Landcode == "GB") GrootBrittannie(r);
            if (r.Landcode == "XI") NoordIerland(r);
        }
    // The format check covers only lines that are in use and taken up in the statement.
    for (const auto& r : lijst)
        if (r.InGebruik && r.Opgenomen) IcpNummerInOpgaaf(r);
    if (a_.berekend().fiscaleEenheidOngeldig) W(9, "Nummer fiscale eenheid onjuist", kFiscaal);
    // Both numbers are reduced to digits before comparing. An empty holding number skips the
    // check, so leaving it blank is always accepted.
    const std::string fe = AlleenCijfers(a_.Algemeen(P_BTWiclFE));
    if (!fe.empty() && fe == AlleenCijfers(a_.Algemeen(Finummer)) &&
        a_.Algemeen(P_NummerICLEenheidFE) == a_.Algemeen(P_Nummereenheid))
        W(9,
          "Nummer holding fiscale eenheid (" + a_.Algemeen(Finummer) + "B" +
              a_.Algemeen(P_Nummereenheid) +
              ") = nummer werkmaatschappij ?\r\nLaat leeg als er g\xE9\xE9n sprake is van een "
              "Fiscale Eenheid ",
          kFiscaal);
    W(2, "ICP-opgaaf voor " + a_.Tekst(ip, T_IcpOmschrijving).str(), kIcp);
    W(2, "Totaalbedrag correcties " + kEuro + " " + E(I(E_Correcties)), kIcp);
    W(2, "Totaalbedrag leveringen " + kEuro + " " + E(I(E_AlleLeveringen)), kIcp);
    W(2, "Totaalbedrag diensten " + kEuro + " " + E(I(E_DienstenKopie)), kIcp);
    // The count of doubtful numbers is a slot of the ICP period, filled outside this file.
    if (a_.Getal(ip, B_IcpTwijfelachtig) != 0)
        W(8, std::to_string(a_.Getal(ip, B_IcpTwijfelachtig)) + " twijfelachtige ICP-nummers (v)",
          kIcp);
    // A number that fits its format but fails its country's check digit is no VAT number at
    // all, most likely mistyped: an error in the overview and in the statement's check list
    // alike, so that it is mended before the statement goes or anyone asks VIES about it.
    for (const auto& r : lijst) {
        // Lines marked doubtful already show up in the count above, and empty numbers have nothing
        // to check.
        if (!r.InGebruik || r.Twijfelachtig || r.BtwNummer.empty()) continue;
        if (BtwNummerLijktVerkeerdGetypt(r.Landcode.view(), r.BtwNummer.view()))
            W(9,
              "Controlecijfer van BTW-nummer " + r.Landcode.str() + r.BtwNummer.str() + " (" +
                  r.Naam.str() + ") klopt niet: typefout?",
              kIcp);
    }
    if (std::fabs(I(E_NietCorrLeveringen)) > 0.01L)
        W(8, "Niet te verzenden correcties " + kEuro + " " + E(I(E_NietCorrLeveringen)), kIcp);
    // Indexed by the search kind minus one. ZoekDubbeleInvoer is called for kinds 1 to 6 in that
    // order.
    static const char* const kDubbel[6] = {
        "Dubbele invoer leveringen ", "Dubbele invoer abc-leveringen ",
        "Dubbele invoer correcties ", "Dubbele invoer abc-correcties ",
        "Dubbele invoer diensten ",   "Dubbele invoer correcties diensten "};
    for (int s = 1; s <= 6; ++s) {
        std::vector<std::string> gevonden;
        ZoekDubbeleInvoer(a_, s, gevonden);
        // The set drops repeated texts and sorts the rest, so each duplicate is reported once in a
        // stable order.
        const std::set<std::string> uniek(gevonden.begin(), gevonden.end());
        for (const auto& t : uniek) {
            // For kinds 1, 2 and 5 a text longer than 20 characters gets level 9. For the other
            // kinds only a text containing " ! " does. Every other text stays at level 8.
            const bool ernstig =
                (s == 1 || s == 2 || s == 5) ? t.size() > 20 : t.find(" ! ") != std::string::npos;
            W(ernstig ? 9 : 8, kDubbel[s - 1] + t, kIcp);
        }
    }
    if (std::fabs(I(E_NietLeveringen)) > 0.01L)
        W(8, "Niet te verzenden leveringen " + kEuro + " " + E(I(E_NietLeveringen)), kIcp);
    if (std::fabs(I(E_NietDiensten)) > 0.01L)
        W(8, "Niet te verzenden diensten " + kEuro + " " + E(I(E_NietDiensten)), kIcp);
    return true;
}

// The statement's VAT numbers are 1 to 12 digits and capitals. The old Irish format with "+" or
// "*", which the local check still accepts, does not fit and makes the statement refused.
void Bouwer::IcpNummerInOpgaaf(const IcpRegel& r) {
    // A number fits when it has 1 to 12 characters, all digits or capitals. For example, 14 digits
    // fail on length and lowercase letters fail on the character test. An empty number returns
    // without any message.
    const std::string nr = r.BtwNummer.str();
    bool past = !nr.empty() && nr.size() <= 12;
    for (char c : nr)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) past = false;
    if (past || nr.empty()) return;
    const std::string wie = r.Landcode.str() + nr + " (" + r.Naam.str() + ")";
    // A "+" or "*" selects the message for the old format, which explains what the customer has to
    // do. Every other misfit gets the general message.
    if (nr.find_first_of("+*") != std::string::npos)
        W(9,
          "BTW-nummer " + wie +
              " heeft het oude Ierse formaat met + of *: de ICP-opgaaf neemt alleen cijfers en "
              "hoofdletters aan, vraag de afnemer om zijn nieuwe BTW-nummer",
          kIcp);
    else
        W(9,
          "BTW-nummer " + wie +
              " past niet in de ICP-opgaaf: alleen cijfers en hoofdletters, ten hoogste 12",
          kIcp);
}

// An entry lies after March 2021 when its year is later, or 2021 with a code past the first
// quarter.
bool NaMaart2021(const std::string& jaar, const std::string& code) {
    // The year is parsed with BedragUitTekst. Later years are after and earlier years are not.
    // Within the year itself, only the listed first-quarter codes count as before. The comparison
    // runs after upper-casing, so "m1" and "k01" match too, and any other code, empty or unknown,
    // counts as after.
    const long long j = BedragUitTekst(jaar);
    if (j > 2021) return true;
    if (j < 2021) return false;
    static const char* const kEerste[] = {"M1",  "M2", "M3", "M01", "M02",
                                          "M03", "K1", "1",  "K01", "01"};
    const std::string c = Hoofdletters(code);
    for (const char* k : kEerste)
        if (c == k) return false;
    return true;
}

// For delivery and ABC corrections an entry needs both a year and a period to be checked. The
// service corrections below are judged on the year alone.
void Bouwer::GrootBrittannie(const IcpRegel& r) {
    const std::string gb = "Bij Groot-Britanni\xEB (GB) ";
    struct {
        const IcpCorrectie* e;
        const char* wat;
    } soorten[2] = {{r.CorrLeveringen, "correctie leveringen (regel "},
                    {r.CorrAbc, "correctie A-B-C-leveringen (regel "}};
    for (const auto& s : soorten)
        for (int k = 0; k < 4; ++k) {
            const IcpCorrectie& e = s.e[k];
            if (e.Jaar.empty() || e.Periode.empty()) continue;
            if (NaMaart2021(e.Jaar.str(), e.Periode.str()))
                W(9, gb + s.wat + std::to_string(k + 1) + ": " + e.Jaar.str() + "," +
                         e.Periode.str() + ") na maart 2021?");
        }
    for (int k = 0; k < 4; ++k) {
        const IcpCorrectie& e = r.CorrDiensten[k];
        if (BedragUitTekst(e.Jaar.view()) > 2020)
            W(9, gb + "correctie diensten (regel " + std::to_string(k + 1) + ": " + e.Jaar.str() +
                     ") na 2020?");
    }
    const int ip = a_.HuidigeIcpPeriode();
    // A fixed set of ICP period numbers that this check treats as lying in the first quarter.
    const bool eersteKwartaal = ip == 1 || ip == 2 || ip == 3 || ip == 13 || ip == 17;
    // Deliveries and ABC deliveries are refused only outside those periods. Any positive service
    // amount is refused whatever the period.
    if (r.Leveringen > 0 && !eersteKwartaal)
        W(9,
          gb + "geen leveringen (" + std::to_string(r.Leveringen) + ") na maart 2021 toegestaan");
    if (r.AbcLeveringen > 0 && !eersteKwartaal)
        W(9, gb + "geen A-B-C-leveringen (" + std::to_string(r.AbcLeveringen) +
                 ") na maart 2021 toegestaan");
    if (r.Diensten > 0) W(9, gb + "geen diensten (" + std::to_string(r.Diensten) + ") toegestaan");
    if (r.VoorraadDezePeriode == "j") W(9, gb + "geen voorraad op afroep toegestaan");
    for (int k = 0; k < 4; ++k) {
        const auto& e = r.CorrVoorraad[k];
        if (!e.Jaar.empty() && !e.Periode.empty() && BedragUitTekst(e.Jaar.view()) > 2020)
            W(9, gb + "geen correctie voorraad op afroep (regel" + std::to_string(k + 1) + ": " +
                     e.Jaar.str() + ") na 2020 toegestaan");
    }
    for (int k = 0; k < 4; ++k) {
        const auto& e = r.WijzigingAfnemer[k];
        if (!e.Jaar.empty() && !e.Periode.empty() && BedragUitTekst(e.Jaar.view()) > 2020)
            W(9, gb + "geen wijziging beoogde afnemer (regel" + std::to_string(k + 1) + ": " +
                     e.Jaar.str() + ") na 2020 toegestaan");
    }
}

// The mirror of the check above: entries dated in years before the cut-off are refused. Here an
// entry needs only a year, not a period.
void Bouwer::NoordIerland(const IcpRegel& r) {
    const std::string xi = "Bij Noord-Ierland (XI) ";
    struct {
        const IcpCorrectie* e;
        const char* wat;
    } soorten[2] = {{r.CorrLeveringen, "correctie leveringen (regel "},
                    {r.CorrAbc, "correctie A-B-C leveringen (regel "}};
    for (const auto& s : soorten)
        for (int k = 0; k < 4; ++k) {
            const IcpCorrectie& e = s.e[k];
            if (!e.Jaar.empty() && BedragUitTekst(e.Jaar.view()) < 2021)
                W(9, xi + s.wat + std::to_string(k + 1) + ": " + e.Jaar.str() + ") voor 2021?");
        }
    // Both current services and the sum of service corrections count, and both values are shown in
    // the message.
    if (r.Diensten > 0 || r.SomCorrDiensten > 0)
        W(9, xi + "geen (correctie) diensten (" + std::to_string(r.Diensten) + "/" +
                 std::to_string(r.SomCorrDiensten) + ") toegestaan");
    for (int k = 0; k < 4; ++k) {
        const auto& e = r.CorrVoorraad[k];
        if (!e.Jaar.empty() && BedragUitTekst(e.Jaar.view()) <= 2020)
            W(9, xi + "geen correctie voorraad op afroep (regel" + std::to_string(k + 1) +
                     ", jaar=" + e.Jaar.str() + ") eerder dan 2021 toegestaan");
    }
    for (int k = 0; k < 4; ++k) {
        const auto& e = r.WijzigingAfnemer[k];
        if (!e.Jaar.empty() && BedragUitTekst(e.Jaar.view()) <= 2020)
            W(9, xi + "geen wijziging beoogde afnemer (regel" + std::to_string(k + 1) +
                     ", jaar=" + e.Jaar.str() + ") eerder dan 2021 toegestaan");
    }
}

// t is the tolerance in days for this period. Early by more than t days is the "te vroeg" case,
// level 9 in the sending run. Early within t is level 8. For example, with t=5, dagen=-7 takes the
// first branch and dagen=-3 the second.
void Bouwer::IcpTermijn() {
    const std::int32_t dagen = a_.berekend().icpDagen;
    const int t = IcpTolerantie(a_.HuidigeIcpPeriode());
    if (soort_ == 3) {
        if (dagen > 0)
            W(8, "De ICP-opgaaf wordt " + DagenTekst(dagen) + " te laat ingezonden" +
                     (dagen > 29 ? "!" : ""));
        else if (dagen < -t)
            W(9, ">>> De ICP-opgaaf wordt te vroeg verzonden, u heeft nog " + DagenTekst(-dagen));
        else if (dagen < 0)
            W(8, "De ICP-opgaaf wordt " + DagenTekst(-dagen) + " voor afloop periode ingezonden");
        // The intermediary number is checked here only when the flag is "2". In the other kinds
        // ContactEnIntermediair checks it.
        if (a_.VlagTekst(janeeBPL) == "2" && !a_.berekend().BeconGeldig)
            W(9, "Het beconnummer van de inzendende intermediair is niet correct", kBedrijf);
        if (a_.berekend().OpgaafVerzendbaar) {
            W(2, "Vervaardiging ICP-opgaaf over deze periode voor " +
                     std::to_string(
                         static_cast<long long>(a_.Getal(a_.HuidigeIcpPeriode(), B_VolgnummerIcp)) +
                         1) +
                     "e keer");
            W(2, "Bij verzending worden ingevoerde gegevens automatisch opgeslagen");
        }
    } else {
        if (dagen > 0)
            W(2, "ICP-opgaaf over huidige periode is " + DagenTekst(dagen) + " te laat");
        else if (dagen < -t)
            W(8, "De ICP-opgaaf is te vroeg, u heeft nog " + DagenTekst(-dagen));
        else if (dagen < 0)
            W(8,
              "De ICP-opgaaf verzending " + DagenTekst(-dagen) + " voor afloop periode ingezonden");
    }
}

void Bouwer::Suppletie() {
    // An index outside 1 to 20 falls back to the first supplement record.
    const int n =
        a_.HuidigeSuppletie() >= 1 && a_.HuidigeSuppletie() <= 20 ? a_.HuidigeSuppletie() : 1;
    const SuppletieRecord& S = a_.Suppletie(n);
    const std::string s = S.PdfSup_TijdvakVan.str(), e = S.PdfSup_TijdvakTem.str();
    W(2, "BTW suppletie over periode " + s + " - " + e);
    // A start or end date that fails DatumGeldig gets the "niet goed gevuld" error. The check of
    // whether it can be sent runs only on a valid date.
    if (DatumGeldig(s)) {
        if (!SuppletieStartGeldig(s))
            W(9, "BTW suppletie: Startdatum (" + s +
                     ") niet OK voor elektronische verzending met Vaxito2021");
    } else {
        W(9, "Startdatum BTW suppletie niet goed gevuld: (" + s + ")");
    }
    if (DatumGeldig(e)) {
        if (!SuppletieEindeGeldig(e))
            W(9, "BTW suppletie: Einddatum (" + e + ") niet OK voor elektronische verzending");
    } else {
        W(9, "Einddatum BTW suppletie niet goed gevuld: (" + e + ")");
    }
    // These two are one else-if chain, so a period gets at most one of the two messages.
    if (DatumVoor(s, "01022020"))
        W(9,
          "Tijdvak start voor 1 februari 2020. Suppletie kan daardoor niet met Vaxito2021 digitaal "
          "worden verzonden, mogelijk wel met Vaxito2020 of eerdere jaarversie van Vaxito");
    else if (DatumVoor(e, "01012021"))
        W(9, "Tijdvak eindigt niet in 2021. Suppletie kan niet met Vaxito2021 digitaal worden "
             "verzonden, wel met Vaxito2020");
    if (!SuppletieTijdvakGeldig(s, e)) W(9, "Suppletie over " + s + "-" + e + " niet OK");
    // The computed VAT is truncated after adding 0.001, so a product that floating point puts just
    // below a whole number still reaches it. For example, 100 × 0.21 gives 21, not 20.
    auto berekend = [](std::int32_t o, long double pct) {
        return static_cast<std::int32_t>(Trunc(o * pct + 0.001L));
    };
    // Supplement amounts may carry either sign, so the sign check is off. An empty page passes no
    // page to the warning.
    Box("1a (21%-diensten) ", S.PdfSup_1a, S.PdfSup_1aBTW, berekend(S.PdfSup_1a, 0.21L), false, "");
    // The rate for 1b depends on the period's start and end against two fixed dates. At most one
    // of these checks runs, and a period spanning the change runs neither.
    if (DatumVoor("31122018", s))
        Box("1b (9%-diensten) ", S.PdfSup_1b, S.PdfSup_1bBTW, berekend(S.PdfSup_1b, 0.09L), false,
            "");
    if (DatumVoor(e, "01012019"))
        Box("1b (6%-diensten) ", S.PdfSup_1b, S.PdfSup_1bBTW, berekend(S.PdfSup_1b, 0.06L), false,
            "");
    // The supplement's 5d faces the same four-digit limit as the return.
    KorTeGroot(S.PdfSup_5d, "");
    if (S.PdfSup_5f == 0)
        W(8,
          "Het oude totaal moet zijn ingevuld \r\n(is dit daadwerkelijk 0, dan kunt u deze melding "
          "negeren)");
}

} // namespace

// True when any of the seven small-correction slots of the current VAT period is non-zero.
// AangifteBedragen uses this to choose between three lines and one.
bool HeeftKleineCorrecties(const Aangifte& a) {
    const int v = a.HuidigeBtwPeriode();
    for (int s : {b_SG_5a, b_SG_5b, b_SG_5e, b_SG_1e, b_SG_3a, b_SG_3b, b_SG_3c})
        if (a.Getal(v, s) != 0) return true;
    return false;
}

// When the lookup finds the page, the warning carries the index and an empty page text. Otherwise
// it carries the page text and index -1. No lookup or an empty page always gives -1.
void VoegWaarschuwingToe(TWarningList& lijst, int niveau, const std::string& tekst,
                         const std::string& pagina, const InhoudZoeker& zoeker) {
    int index = -1;
    if (!pagina.empty() && zoeker) index = zoeker(pagina);
    lijst.VoegToe(niveau, tekst, "", false, 0, index >= 0 ? "" : pagina, index);
}

void BepaalAangifteWaarschuwingen(const Aangifte& a, TWarningList& lijst, int soort,
                                  const InhoudZoeker& zoeker) {
    // The list is emptied first, so a repeated build does not add to the warnings of the last one.
    lijst.Wis();
    Bouwer(a, lijst, soort, zoeker).Bouw();
}

// Builds into a list of its own without a lookup and returns the flag that list holds afterwards.
// The caller's list is left untouched.
bool Verzendbaar(const Aangifte& a, int soort) {
    TWarningList lijst;
    BepaalAangifteWaarschuwingen(a, lijst, soort);
    return lijst.verzendbaar;
}

} // namespace vaxito
