// The VAT return, the year overview of VAT totals and the supplementary return.

#include "foundation/Teksten.h"
#include "model/Perioden.h"
#include "model/Rubrieken.h"
#include "model/Slots.h"
#include "printing/RapportBouwer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vaxito::afdruk {
namespace {

using Opt = std::optional<long double>;

// Where the form breaks a box's label that does not fit on one line: the number of words of its
// first line, in Dutch and in English.
struct Afbreking {
    // Compared with strcmp against the box's code, so it must match Rubriek::code exactly.
    const char* code;
    // Counts of spaces, not characters: the count-th space becomes the break.
    int woordenNl, woordenEn;
};

// Only these three boxes get a break; every other box's text passes through unchanged.
const Afbreking kAfbrekingen[] = {{"1c", 4, 5}, {"1e", 4, 4}, {"2a", 5, 6}};

// The box's text in the report's language, with "|" where the form breaks it.
std::string BoxTekst(const RapportBouwer& b, const Rubriek& r) {
    std::string tekst = b.T(r.nl, r.en);
    for (const auto& af : kAfbrekingen) {
        if (std::strcmp(af.code, r.code) != 0) continue;
        int woorden = b.Engels() ? af.woordenEn : af.woordenNl;
        for (std::size_t i = 0; i < tekst.size(); ++i)
            if (tekst[i] == ' ' && --woorden == 0) {
                tekst[i] = '|';
                break;
            }
    }
    return tekst;
}

// True when any box with a small-correction slot holds a nonzero amount in period v. Boxen uses
// this to decide whether the two small-correction columns are printed.
bool HeeftKleineCorrecties(const Aangifte& a, int v) {
    for (const Rubriek& r : Rubrieken())
        if ((r.geringOmzet && a.Getal(v, r.geringOmzet)) ||
            (r.geringBtw && a.Getal(v, r.geringBtw)))
            return true;
    return false;
}

void Verzendgegevens(RapportBouwer& b) {
    const Aangifte& a = b.a_;
    const int v = a.HuidigeBtwPeriode();
    // Wide enough for the longest label, " Terug te ontvangen omzetbelasting deze periode".
    const int w = 48;
    b.SubTitel(b.T("Onderstaande gegevens worden opgenomen in het XBRL-verzendbestand",
                   "The following information is included in the electronic VAT file"));
    b.Label(b.T("Omzetbelastingnummer", "VAT-number"), w, b.BtwNummer(), 1);
    b.Label(b.T("Aangiftejaar", "Year"), w, "2021", 1);
    b.Label(b.T("Aangiftetijdvak", "Reporting period"), w, b.BtwOmschrijving(v), 1);
    b.Leeg();
    // The two amounts are added as long double, so their sum cannot overflow the 32-bit values.
    const std::int32_t deze = a.Getal(v, B_Totaalbedrag);
    const std::int32_t gering = a.Getal(v, b_SG_5e);
    const long double totaal = static_cast<long double>(deze) + gering;
    // Each amount line is a space-led label padded to w, then "_", then the amount right-aligned
    // in 15 columns.
    auto bedrag = [&](const char* nl, const char* en, long double w2) {
        b.Regel(LinksVeld(std::string(" ") + b.T(nl, en), w) + "_" + b.Bedrag(w2, 15));
    };
    bedrag("Omzetbelasting deze periode", "VAT this period", deze);
    bedrag("Omzetbelasting i.v.m. suppletie gering belang",
           "VAT of small supplementary corrections", gering);
    bedrag("Totaal omzetbelasting", "Total VAT", totaal);
    // The small corrections are settled with this return, so what is paid or refunded for the
    // period is the total.
    if (totaal < 0) {
        bedrag("Totaal terug te ontvangen omzetbelasting", "Total VAT to be refunded", -totaal);
        bedrag("Terug te ontvangen omzetbelasting deze periode", "VAT to be refunded this period",
               -totaal);
    } else {
        bedrag("Totaal te betalen omzetbelasting", "Total VAT payable", totaal);
        bedrag("Te betalen omzetbelasting deze periode", "VAT payable this period", totaal);
    }
    b.Leeg();
    b.Regel(std::string(" ") +
            b.T("Niet opgenomen in verzendbestand:", "Not included in the electronic VAT file"));
    // The payment reference comes from the builder; the account lines below are fixed texts and
    // differ only in their labels per language.
    b.Label(b.T("Betalingskenmerk", "Payment reference"), w, b.Kenmerk(), 2);
    if (b.Engels()) {
        b.Label("IBAN", w, "NL86 INGB 0002 4455 88", 2);
        b.Label("BIC", w, "INGB NL2A", 2);
    } else {
        b.Label("IBAN Belastingdienst", w, "NL86 INGB 0002 4455 88", 2);
    }
    b.Leeg();
    // The last submission's stamps; empty until a submission file has been made.
    b.Label(b.T("Berichtkenmerk", "Message ID"), w, Trim(a.Tekst(v, T_BerichtkenmerkBtw).str()), 1);
    b.Label(b.T("Tijdstip aanmaak verzendbestand", "Time of production of VAT file"), w,
            Trim(a.Tekst(v, T_AanmaakBtw).str()), 1);
    b.Regel(std::string(" ") + b.T("Bij verzending worden een message ID en het tijdstip van "
                                   "aanmaak",
                                   "A message ID and the time of production will"));
    b.Regel(std::string(" ") +
            b.T("van het verzendbestand toegevoegd.", "be included in the electronic VAT file."));
    b.Leeg();
}

// Adding the small-correction columns narrows the label column and the amount columns so the table
// keeps its width. Both layouts span 75 characters: 31 + 4 × 11 with the extra columns, and 45 + 2
// × 15 without them.
void Boxen(RapportBouwer& b) {
    const Aangifte& a = b.a_;
    const int v = a.HuidigeBtwPeriode();
    const bool sg = HeeftKleineCorrecties(a, v);
    const int L = sg ? 31 : 45, A = sg ? 11 : 15;
    b.Regel();
    b.Titel(b.T("Gegevens omzet en omzetbelasting", "Turnover and VAT"));
    // Each head row starts three characters early and gives its first column three extra. Its
    // right edge therefore still falls at L + A, above the first amount column, while wider head
    // texts fit.
    std::string r1 = Spaties(L - 3) + RechtsVeld(b.T("Bedrag waarover", "Amount on which"), A + 3) +
                     RechtsVeld(b.T("Omzet-", "VAT"), A);
    if (sg)
        r1 += RechtsVeld(b.T("Suppletie", "Suppletion"), A) +
              RechtsVeld(b.T("Suppletie", "Suppletion"), A);
    b.Regel();
    b.Regel(StijlTekst(kCursiefAan, r1));
    // The VAT column's head is split over two rows, "Omzet-" and "belasting"; in English the
    // second row is left empty.
    std::string r2 = Spaties(L - 3) + RechtsVeld(b.T("omzetbelasting", "VAT"), A + 3) +
                     RechtsVeld(b.T("belasting", ""), A);
    if (sg) r2 += RechtsVeld(b.T("gering", "small"), A) + RechtsVeld(b.T("gering", "small"), A);
    b.Regel(StijlTekst(kCursiefAan, r2));
    std::string r3 =
        Spaties(L - 3) + RechtsVeld(b.T("wordt berekend", "is calculated"), A + 3) + Spaties(A);
    if (sg) r3 += RechtsVeld(b.T("Omzet", "Turnover"), A) + RechtsVeld(b.T("BTW", "VAT"), A);
    b.Regel(StijlTekst(kCursiefAan, r3));

    // Zero means no group has started yet, so PaginaAf runs between groups but not before the
    // first. The call after the loop ends the last group.
    char groep = 0;
    for (const Rubriek& box : Rubrieken()) {
        if (box.Groep() != groep) {
            if (groep != 0) b.uit_.PaginaAf();
            groep = box.Groep();
            const RubriekGroep& g = ZoekRubriekGroep(groep);
            b.Regel();
            b.SubTitel(b.T(g.nl, g.en));
        }
        // A box without a turnover or VAT slot passes an empty value rather than zero, and the
        // small-correction values are added only when those columns are shown. The number of
        // values always matches the number of amount columns.
        std::vector<Opt> bedragen;
        bedragen.push_back(box.omzet ? Opt(a.Getal(v, box.omzet)) : Opt());
        bedragen.push_back(box.btw ? Opt(a.Getal(v, box.btw)) : Opt());
        if (sg) {
            bedragen.push_back(box.geringOmzet ? Opt(a.Getal(v, box.geringOmzet)) : Opt());
            bedragen.push_back(box.geringBtw ? Opt(a.Getal(v, box.geringBtw)) : Opt());
        }
        b.BoxRij(box.code, BoxTekst(b, box), L, bedragen, A);
    }
    b.uit_.PaginaAf();
}

} // namespace

// The first page holds the submission data and the address and signing blocks, with the
// declaration of agreement only when that option is on. The boxes start on a new page under page
// head 1.
void BouwAangifte(RapportBouwer& b) {
    b.PaginaKop(0);
    b.Titel(b.T("BTW-aangifte", "VAT return"));
    b.Regel();
    Verzendgegevens(b);
    b.KantoorBlok();
    b.BedrijfBlok();
    b.ConsulentBlok();
    b.OndertekeningBlok();
    if (b.opties_.akkoord) b.Akkoordverklaring(false);
    b.Regel(kPaginaSprong);
    b.PaginaKop(1);
    Boxen(b);
}

// --- The year overview -----------------------------------------------------------------------

namespace {

// A row of the totals tables: the turnover or the one amount of a box under its code, then its
// VAT under no code.
struct TotaalRij {
    // An empty code marks the VAT row that follows a box's turnover row.
    const char* code;
    const char* nl;
    const char* en;
    // slot is the amount summed into the period columns and sg its small-correction counterpart,
    // added only into the last column.
    int slot, sg;
};

// Each box becomes rows in this way. A box with turnover gives a coded turnover row, and when it
// also has VAT it gives an uncoded VAT row under its short VAT label. A box with only VAT gives
// one coded row, and a box with neither gives none.
std::vector<TotaalRij> TotaalRijen() {
    std::vector<TotaalRij> rijen;
    for (const Rubriek& r : Rubrieken()) {
        if (r.omzet) rijen.push_back({r.code, r.kortNl, r.kortEn, r.omzet, r.geringOmzet});
        if (r.btw && !r.omzet) rijen.push_back({r.code, r.kortNl, r.kortEn, r.btw, r.geringBtw});
        if (r.btw && r.omzet) rijen.push_back({"", r.kortBtwNl, r.kortBtwEn, r.btw, r.geringBtw});
    }
    return rijen;
}

// A period counts as used when any row's amount or small correction in it is nonzero. The row list
// is rebuilt on every call.
bool HeeftGegevens(const Aangifte& a, int index) {
    for (const auto& r : TotaalRijen())
        if (a.Getal(index, r.slot) != 0 || a.Getal(index, r.sg) != 0) return true;
    return false;
}

// One column of a totals table: the periods it adds up.
struct TotaalKolom {
    std::string kop;
    std::vector<int> perioden;
};

// Column heads are cut to A - 1 characters so that at least one space separates the columns. For
// each row, every column adds up its periods. Total is the sum of the columns, and the last column
// is that total plus the small corrections of every period in every column. With columns {1} and
// {2} holding 100 and 200 and small corrections of 5 and 0, the row reads 100, 200, 300, 305.
void TotaalTabel(RapportBouwer& b, std::string_view titel,
                 const std::vector<TotaalKolom>& kolommen) {
    const Aangifte& a = b.a_;
    const int L = 40, A = 14;
    b.Regel();
    const RapportBouwer::Blok blok(b.uit_); // a table is read on one page
    b.SubTitel(titel);
    std::string kop = Spaties(L);
    for (const auto& k : kolommen) kop += RechtsVeld(k.kop.substr(0, A - 1), A);
    kop += RechtsVeld(b.T("Totaal", "Total"), A) + RechtsVeld(b.T("Tot SupGer", "Tot SmallSup"), A);
    b.Regel(StijlTekst(kVetAan, kop));
    b.Lijn();
    for (const auto& r : TotaalRijen()) {
        std::string regel = LinksVeld(r.code, 3) + LinksVeld(b.T(r.nl, r.en), L - 3);
        long double totaal = 0, metSg = 0;
        for (const auto& k : kolommen) {
            long double w = 0;
            for (int p : k.perioden) {
                w += a.Getal(p, r.slot);
                metSg += a.Getal(p, r.sg);
            }
            totaal += w;
            regel += b.Bedrag(w, A);
        }
        metSg += totaal;
        regel += b.Bedrag(totaal, A) + b.Bedrag(metSg, A);
        b.Regel(regel);
    }
}

// A period's short name as a column head.
std::string KolomNaam(const RapportBouwer& b, int index) {
    const Aangifte& a = b.a_;
    if (b.Engels()) {
        static const char* const kBoekjaarKort[8] = {"nov-jan", "dec-feb", "feb-apr", "mar-may",
                                                     "may-jul", "jun-aug", "aug-oct", "sep-nov"};
        if (index >= 17 && index <= 24) return kBoekjaarKort[index - 17];
        if (index == kAantalBtwPerioden) return "whole year";
        // The month or quarter without the year that ends its description.
        std::string en = Trim(a.Tekst(index, T_BtwOmschrijvingEngels).str());
        const std::size_t spatie = en.rfind(' ');
        if (spatie != std::string::npos &&
            en.find_first_not_of("0123456789", spatie + 1) == std::string::npos)
            en.resize(spatie);
        return en;
    }
    const std::string kort = Trim(a.Tekst(index, T_KorteNaam).str());
    return kort.empty() ? Trim(a.Tekst(index, T_BtwOmschrijving).str()) : kort;
}

} // namespace

void BouwTotalen(RapportBouwer& b) {
    const Aangifte& a = b.a_;
    b.PaginaKop(2);
    b.Titel(b.T("BTW Totalen", "VAT totals"));
    // soort becomes 1 when any of indices 17 to 20 holds data. It becomes 2 only when none of
    // those do but one of 21 to 24 does. Otherwise it stays 0, and it selects both the
    // month-to-quarter mapping and the base of the quarter periods.
    int soort = 0;
    for (int i = 17; i <= 20; ++i)
        if (HeeftGegevens(a, i)) soort = 1;
    for (int i = 21; i <= 24; ++i)
        if (soort == 0 && HeeftGegevens(a, i)) soort = 2;

    // Slot 0 is unused; a month whose mapped quarter index is zero or less gets no column.
    std::vector<TotaalKolom> kwartalen[5];
    for (int m = 1; m <= 12; ++m) {
        const int k = CorrespondeertmetKwartaalindex(m, soort);
        if (k > 0 && HeeftGegevens(a, m)) kwartalen[k].push_back({KolomNaam(b, m), {m}});
    }
    // The quarter periods of each scheme sit at basis + 1 to basis + 4, giving 13–16, 17–20 or
    // 21–24. They join their quarter's table after its months, and only when they hold data.
    const int basis = soort == 0 ? 12 : soort == 1 ? 16 : 20;
    for (int k = 1; k <= 4; ++k)
        if (HeeftGegevens(a, basis + k))
            kwartalen[k].push_back({KolomNaam(b, basis + k), {basis + k}});
    // inGebruik counts the quarters that have at least one column with data.
    int inGebruik = 0;
    for (int k = 1; k <= 4; ++k)
        if (!kwartalen[k].empty()) ++inGebruik;

    const std::string jaarTekst = soort == 1   ? b.T("boekjaarkwartalen (m.i.v. november 2020)",
                                                     "financial-year quarters (from November 2020)")
                                  : soort == 2 ? b.T("boekjaarkwartalen (m.i.v. december 2020)",
                                                     "financial-year quarters (from December 2020)")
                                               : std::string();
    // With fewer than two quarters in use the current period stands in for the quarter tables;
    // the year table follows in either case.
    if (inGebruik < 2) {
        const int v = a.HuidigeBtwPeriode();
        TotaalTabel(b, b.BtwOmschrijving(v), {{KolomNaam(b, v), {v}}});
    }
    std::vector<TotaalKolom> jaar;
    for (int k = 1; k <= 4; ++k) {
        if (kwartalen[k].empty()) continue;
        const std::string naam = std::to_string(k) + b.T("e kwrt", " qtr");
        if (inGebruik >= 2) TotaalTabel(b, Trim(naam + " " + jaarTekst), kwartalen[k]);
        // The year table gets one column per used quarter, adding every period of that quarter's
        // columns. A quarter with both months and its quarter period adds all of them into that
        // one column.
        TotaalKolom j{naam, {}};
        for (const auto& kol : kwartalen[k])
            j.perioden.insert(j.perioden.end(), kol.perioden.begin(), kol.perioden.end());
        jaar.push_back(std::move(j));
    }
    // Index 25 adds its own year column only when it holds data; the year table itself is printed
    // even with no columns at all.
    if (HeeftGegevens(a, 25)) jaar.push_back({b.T("Jaar", "Year"), {25}});
    TotaalTabel(b,
                std::string(b.T("Totaal ", "Total ")) + "2021 " +
                    b.T("(met ingevulde suppleties gering belang als totalen)",
                        "(with small supplementary corrections in the totals)"),
                jaar);
}

// --- The supplementary return ----------------------------------------------------------------

namespace {

// Amounts of the packed record are addressed by their offsets and copied out, because a
// reference to an unaligned member is not allowed.
constexpr std::size_t kGeen = SIZE_MAX;

// A box of the supplementary form; nl and en are given only where the form words the box
// differently from the VAT return.
struct SupBox {
    // Matched with ZoekRubriek against the VAT return's boxes when nl is null.
    const char* code;
    const char* nl;
    const char* en;
    // Byte offsets into SuppletieRecord, or kGeen for a column the box lacks. SupBedrag reads four
    // bytes at each offset, so every offset must point at a 32-bit amount.
    std::size_t omzet;
    std::size_t btw;
};

// kGeen gives an empty value, which leaves the column blank rather than showing zero.
Opt SupBedrag(const SuppletieRecord& s, std::size_t offset) {
    if (offset == kGeen) return {};
    std::int32_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(&s) + offset, sizeof w);
    return Opt(w);
}

// The table order is the print order. SuppletieBoxen inserts a blank line wherever the first
// character of the code changes, so the 1, 2, 3, 4 and 5 boxes print as separate groups.
const SupBox kSupBoxen[] = {
    {"1a", "Leveringen/diensten belast met hoog tarief",
     "Supplies/services taxed at the standard rate", offsetof(SuppletieRecord, PdfSup_1a),
     offsetof(SuppletieRecord, PdfSup_1aBTW)},
    {"1b", "Leveringen/diensten belast met laag tarief",
     "Supplies/services taxed at the reduced rate", offsetof(SuppletieRecord, PdfSup_1b),
     offsetof(SuppletieRecord, PdfSup_1bBTW)},
    {"1c", nullptr, nullptr, offsetof(SuppletieRecord, PdfSup_1c),
     offsetof(SuppletieRecord, PdfSup_1cBTW)},
    {"1d", nullptr, nullptr, offsetof(SuppletieRecord, PdfSup_1d),
     offsetof(SuppletieRecord, PdfSup_1dBTW)},
    {"1e", nullptr, nullptr, offsetof(SuppletieRecord, PdfSup_1e), kGeen},
    {"2a", nullptr, nullptr, offsetof(SuppletieRecord, PdfSup_2a),
     offsetof(SuppletieRecord, PdfSup_2aBTW)},
    {"3a", nullptr, nullptr, offsetof(SuppletieRecord, PdfSup_3a), kGeen},
    {"3b", nullptr, nullptr, offsetof(SuppletieRecord, PdfSup_3b), kGeen},
    {"3c", nullptr, nullptr, offsetof(SuppletieRecord, PdfSup_3c), kGeen},
    {"4a", nullptr, nullptr, offsetof(SuppletieRecord, PdfSup_4a),
     offsetof(SuppletieRecord, PdfSup_4aBTW)},
    {"4b", nullptr, nullptr, offsetof(SuppletieRecord, PdfSup_4b),
     offsetof(SuppletieRecord, PdfSup_4bBTW)},
    {"5a", nullptr, nullptr, kGeen, offsetof(SuppletieRecord, PdfSup_5a)},
    {"5b", "Betaald aan voorbelasting ", "Input tax paid", kGeen,
     offsetof(SuppletieRecord, PdfSup_5b)},
    {"5c", "Subtotaal (5a min 5b)", "Subtotal (5a minus 5b)", kGeen,
     offsetof(SuppletieRecord, PdfSup_5c)},
    {"5d", "Vermindering volgens kleineondernemersregeling",
     "Reduction under the small business scheme", kGeen, offsetof(SuppletieRecord, PdfSup_5d)},
    {"5e", "Eindtotaal", "Final total", kGeen, offsetof(SuppletieRecord, PdfSup_5e)},
};

// The heads follow Boxen's layout without small-correction columns: 45 plus 15 plus 15. berekening
// switches the trailing lines between the calculation, which shows 5g as the difference, and the
// form, which shows the amount payable or refundable.
void SuppletieBoxen(RapportBouwer& b, bool berekening) {
    const SuppletieRecord& s = b.a_.Suppletie(b.a_.HuidigeSuppletie());
    const int L = 45, A = 15;
    std::string kop = Spaties(L - 3) +
                      RechtsVeld(b.T("Bedrag waarover", "Amount on which"), A + 3) +
                      RechtsVeld(b.T("Omzet-", "VAT"), A);
    b.Regel(StijlTekst(kCursiefAan, kop));
    b.Regel(StijlTekst(kCursiefAan, Spaties(L - 3) +
                                        RechtsVeld(b.T("omzetbelasting", "VAT"), A + 3) +
                                        RechtsVeld(b.T("belasting", ""), A)));
    b.Regel(StijlTekst(kCursiefAan,
                       Spaties(L - 3) + RechtsVeld(b.T("wordt berekend", "is calculated"), A + 3)));
    char groep = 0;
    for (const auto& box : kSupBoxen) {
        if (box.code[0] != groep) {
            groep = box.code[0];
            b.Leeg();
        }
        const std::string tekst =
            box.nl ? std::string(b.T(box.nl, box.en)) : BoxTekst(b, ZoekRubriek(box.code));
        b.BoxRij(box.code, tekst, L, {SupBedrag(s, box.omzet), SupBedrag(s, box.btw)}, A);
    }
    b.Leeg();
    b.BoxRij("5f",
             berekening ? b.T("Saldo al aangegeven bedrag over tijdvak",
                              "Balance already declared for the period")
                        : b.T("Saldo al aangegeven bedrag over betreffend tijdvak",
                              "Balance already declared for this period"),
             L, {Opt(), SupBedrag(s, offsetof(SuppletieRecord, PdfSup_5f))}, A);
    if (berekening) {
        b.BoxRij("5g", b.T("Totaal (verschil: 5e min 5f)", "Total (difference: 5e minus 5f)"), L,
                 {Opt(), SupBedrag(s, offsetof(SuppletieRecord, PdfSup_5g))}, A);
    } else {
        // The sign of 5g picks the wording and the line shows its absolute value; the signed 5g
        // follows on its own row. With 5g at -250, the form prints "to be refunded" 250 and then
        // "Total" -250.
        const bool terug = s.PdfSup_5g < 0;
        b.BoxRij(
            "",
            std::string(b.T("Suppletie ", "Suppletion ")) +
                (terug ? b.T("terug te vragen", "to be refunded") : b.T("te betalen", "payable")),
            L, {Opt(), Opt(std::abs(static_cast<long double>(s.PdfSup_5g)))}, A);
        b.BoxRij("5g", b.T("Totaal ", "Total "), L,
                 {Opt(), SupBedrag(s, offsetof(SuppletieRecord, PdfSup_5g))}, A);
    }
    b.uit_.PaginaAf();
}

} // namespace

void BouwSuppletie(RapportBouwer& b) {
    const Aangifte& a = b.a_;
    const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
    const int w = 31;
    b.PaginaKop(0);
    b.Regel(StijlTekst(kKop1, b.T("Suppletie Omzetbelasting", "Suppletion VAT form")));
    b.Regel();
    b.Label(b.T("Omzetbelastingnummer", "VAT-number"), w, b.BtwNummer());
    // The Becon number line appears only when that flag's text is exactly "2".
    if (a.VlagTekst(janeeBPL) == "2")
        b.Label(b.T("Beconnummer", "Becon number"), w, a.Algemeen(p_IdNumContact));
    const std::string van = s.PdfSup_TijdvakVan.str(), tem = s.PdfSup_TijdvakTem.str();
    b.Label(b.T("Suppletietijdvak", "Suppletion period"), w,
            Trim(b.Datum(van) + " - " + b.Datum(tem)));
    // The span names a period of the year only when its dates are exactly that period's.
    int index = 0;
    if (const int code = PeriodeUitDatums(van, tem); code != 0) {
        try {
            index = BtwCodeNaarIndex(code);
        } catch (const std::exception&) {
            index = 0;
        }
    }
    // Only an index inside the VAT period range gets its description printed.
    if (index >= 1 && index <= kAantalBtwPerioden)
        b.Label(b.T("Tijdvak", "Period"), w, b.BtwOmschrijving(index));
    b.Regel();
    b.SubTitel(b.T("Ondertekening", "Signing"));
    b.Label(b.T("Naam contactpersoon", "Name of contact person"), w,
            Samen({a.Algemeen(p_VoorlContact), a.Algemeen(p_TussenvContact),
                   a.Algemeen(p_AchternContact)}),
            1);
    b.Label(b.T("Telefoonnummer", "Telephone number"), w, a.Algemeen(p_TelnrContact), 1);
    b.Label(b.T("Plaats", "Place"), w, a.Algemeen(G_PlaatsOndertekening), 1);
    b.Label(b.T("Datum ", "Date"), w, b.VandaagOfDatum(a.Algemeen(G_DatumOndertekening)), 1);
    b.Regel();
    b.Label(b.T("Handtekening", "Signature"), w, std::string(40, '.'), 1);
    b.Regel();
    b.Titel(b.T("Gegevens suppletie: omzet en  omzetbelasting", "Suppletion: turnover and VAT"));
    b.Regel();
    SuppletieBoxen(b, false);
}

// Uses the same box list as the supplementary form, under page head 5 and with the difference line
// in place of the payable line.
void BouwSuppletieBerekeningIntern(RapportBouwer& b) {
    b.PaginaKop(5);
    b.Titel(b.T("Gegevens suppletie: omzet en  omzetbelasting", "Suppletion VAT Calculation"));
    b.Regel();
    SuppletieBoxen(b, true);
}

} // namespace vaxito::afdruk
