/*
 * Reads and writes the fields of one ICP line by an IcpVeld selector, so the line dialog can bind
 * generic cells to text and amount fields. It also supplies the column table, cell texts and sort
 * keys of the line list, and the check-digit and verification markers. Correction fields are
 * addressed by soort (0 CorrLeveringen, 1 CorrAbc, 2 CorrDiensten) and nr 0..3, the stock and
 * customer-change fields by nr only. An index out of range throws out_of_range, and a field of the
 * wrong kind throws logic_error.
 */
#include "pages/IcpRegelVelden.h"

#include "foundation/Getallen.h"
#include "foundation/Teksten.h"
#include "vatnumbers/BtwControlecijfer.h"

#include <stdexcept>

namespace vaxito {
namespace {

IcpCorrectie& Correctie(IcpRegel& r, int soort, int nr) {
    // The block pointer is picked before the check but indexed only after it; soort 3 or nr 4
    // throws.
    IcpCorrectie* blok = soort == 0 ? r.CorrLeveringen : soort == 1 ? r.CorrAbc : r.CorrDiensten;
    if (soort < 0 || soort > 2 || nr < 0 || nr > 3) throw std::out_of_range("ICP-correctie");
    return blok[nr];
}
const IcpCorrectie& Correctie(const IcpRegel& r, int soort, int nr) {
    // The const overload reuses the other one and only reads through it.
    return Correctie(const_cast<IcpRegel&>(r), soort, nr);
}
void ControleerNr(int nr) {
    if (nr < 0 || nr > 3) throw std::out_of_range("ICP-regelveld");
}

std::string Bedrag(std::int32_t b) {
    // A zero amount shows as an empty cell; other amounts are formatted at width 12 and then
    // trimmed.
    return b == 0 ? std::string() : Trim(GetalOpmaak(b, 12));
}

} // namespace

bool IsBedragVeld(IcpVeld veld) {
    return veld == IcpVeld::Leveringen || veld == IcpVeld::AbcLeveringen ||
           veld == IcpVeld::Diensten || veld == IcpVeld::CorrBedrag;
}

std::string LeesIcpTekst(const IcpRegel& r, IcpVeld veld, int soort, int nr) {
    switch (veld) {
    case IcpVeld::Naam:
        return r.Naam.str();
    case IcpVeld::Straat:
        return r.Straat.str();
    case IcpVeld::Plaats:
        return r.Plaats.str();
    case IcpVeld::Landcode:
        return r.Landcode.str();
    case IcpVeld::BtwNummer:
        return r.BtwNummer.str();
    case IcpVeld::VoorraadDezePeriode:
        return r.VoorraadDezePeriode.str();
    case IcpVeld::CorrJaar:
        return Correctie(r, soort, nr).Jaar.str();
    case IcpVeld::CorrPeriode:
        return Correctie(r, soort, nr).Periode.str();
    case IcpVeld::CorrMelding:
        return Correctie(r, soort, nr).Melding.str();
    case IcpVeld::VoorraadJaar:
        ControleerNr(nr);
        return r.CorrVoorraad[nr].Jaar.str();
    case IcpVeld::VoorraadPeriode:
        ControleerNr(nr);
        return r.CorrVoorraad[nr].Periode.str();
    case IcpVeld::VoorraadMelding:
        ControleerNr(nr);
        return r.CorrVoorraad[nr].Melding.str();
    case IcpVeld::WijzigingJaar:
        ControleerNr(nr);
        return r.WijzigingAfnemer[nr].Jaar.str();
    case IcpVeld::WijzigingPeriode:
        ControleerNr(nr);
        return r.WijzigingAfnemer[nr].Periode.str();
    case IcpVeld::WijzigingLand:
        ControleerNr(nr);
        return r.WijzigingAfnemer[nr].Landcode.str();
    case IcpVeld::WijzigingNummer:
        ControleerNr(nr);
        return r.WijzigingAfnemer[nr].BtwNummer.str();
    case IcpVeld::WijzigingMelding:
        ControleerNr(nr);
        return r.WijzigingAfnemer[nr].Melding.str();
    default:
        // Every other field is read as an amount and shown as a plain integer (1250 gives "1250");
        // a field that is not an amount makes LeesIcpBedrag throw logic_error.
        return std::to_string(LeesIcpBedrag(r, veld, soort, nr));
    }
}

std::int32_t LeesIcpBedrag(const IcpRegel& r, IcpVeld veld, int soort, int nr) {
    switch (veld) {
    case IcpVeld::Leveringen:
        return r.Leveringen;
    case IcpVeld::AbcLeveringen:
        return r.AbcLeveringen;
    case IcpVeld::Diensten:
        return r.Diensten;
    case IcpVeld::CorrBedrag:
        return Correctie(r, soort, nr).Bedrag;
    default:
        throw std::logic_error("geen bedragveld");
    }
}

// The Melding fields can be read but not set here: they fall to the default and throw.
void ZetIcpTekst(IcpRegel& r, IcpVeld veld, int soort, int nr, std::string_view t) {
    switch (veld) {
    case IcpVeld::Naam:
        r.Naam = t;
        break;
    case IcpVeld::Straat:
        r.Straat = t;
        break;
    case IcpVeld::Plaats:
        r.Plaats = t;
        break;
    case IcpVeld::Landcode:
        r.Landcode = t;
        break;
    case IcpVeld::BtwNummer:
        r.BtwNummer = t;
        break;
    case IcpVeld::VoorraadDezePeriode:
        r.VoorraadDezePeriode = t;
        break;
    case IcpVeld::CorrJaar:
        Correctie(r, soort, nr).Jaar = t;
        break;
    case IcpVeld::CorrPeriode:
        Correctie(r, soort, nr).Periode = t;
        break;
    case IcpVeld::VoorraadJaar:
        ControleerNr(nr);
        r.CorrVoorraad[nr].Jaar = t;
        break;
    case IcpVeld::VoorraadPeriode:
        ControleerNr(nr);
        r.CorrVoorraad[nr].Periode = t;
        break;
    case IcpVeld::WijzigingJaar:
        ControleerNr(nr);
        r.WijzigingAfnemer[nr].Jaar = t;
        break;
    case IcpVeld::WijzigingPeriode:
        ControleerNr(nr);
        r.WijzigingAfnemer[nr].Periode = t;
        break;
    case IcpVeld::WijzigingLand:
        ControleerNr(nr);
        r.WijzigingAfnemer[nr].Landcode = t;
        break;
    case IcpVeld::WijzigingNummer:
        ControleerNr(nr);
        r.WijzigingAfnemer[nr].BtwNummer = t;
        break;
    default:
        throw std::logic_error("geen invoerbaar tekstveld");
    }
}

void ZetIcpBedrag(IcpRegel& r, IcpVeld veld, int soort, int nr, std::int32_t b) {
    switch (veld) {
    case IcpVeld::Leveringen:
        r.Leveringen = b;
        break;
    case IcpVeld::AbcLeveringen:
        r.AbcLeveringen = b;
        break;
    case IcpVeld::Diensten:
        r.Diensten = b;
        break;
    case IcpVeld::CorrBedrag:
        Correctie(r, soort, nr).Bedrag = b;
        break;
    default:
        throw std::logic_error("geen bedragveld");
    }
}

bool IcpRegelVerliestInvoer(const IcpRegel& r) {
    // A line in use never loses input. For an unused line, any amount, a "j" or "J" stock mark, or
    // any filled correction or change field counts as input that would go; Melding fields are not
    // looked at.
    if (r.InGebruik) return false;
    if (r.Leveringen != 0 || r.AbcLeveringen != 0 || r.Diensten != 0) return true;
    if (r.VoorraadDezePeriode.view() == "j" || r.VoorraadDezePeriode.view() == "J") return true;
    // Three correction blocks of four entries each.
    for (const IcpCorrectie* blok : {r.CorrLeveringen, r.CorrAbc, r.CorrDiensten})
        for (int n = 0; n < 4; ++n)
            if (!blok[n].Jaar.empty() || !blok[n].Periode.empty() || blok[n].Bedrag != 0)
                return true;
    for (const IcpVoorraadCorrectie& c : r.CorrVoorraad)
        if (!c.Jaar.empty() || !c.Periode.empty()) return true;
    for (const IcpWijzigingAfnemer& w : r.WijzigingAfnemer)
        if (!w.Jaar.empty() || !w.Periode.empty() || !w.Landcode.empty() || !w.BtwNummer.empty())
            return true;
    return false;
}

const std::array<IcpLijstKolom, kIcpLijstKolommen>& IcpLijstKolommen() {
    // The fourth value of each entry marks the amount columns, which SorteerIcpRegels sorts by
    // number.
    static constexpr std::array<IcpLijstKolom, kIcpLijstKolommen> kolommen = {{
        {IcpKolom::Naam, "Afnemer", 190, false},
        {IcpKolom::Land, "Land", 50, false},
        {IcpKolom::Nummer, "BTW-nummer", 120, false},
        {IcpKolom::Leveringen, "Leveringen", 90, true},
        {IcpKolom::Diensten, "Diensten", 90, true},
        {IcpKolom::Abc, "ABC lever", 90, true},
        {IcpKolom::Correcties, "Correcties", 90, true},
        {IcpKolom::Afroep, "Afroep", 55, false},
        {IcpKolom::Status, "V", 30, false},
        {IcpKolom::Vies, "Verificatie", 80, false},
    }};
    return kolommen;
}

std::int64_t IcpLijstBedrag(const IcpRegel& r, IcpKolom kolom) {
    switch (kolom) {
    case IcpKolom::Leveringen:
        return r.Leveringen;
    case IcpKolom::Diensten:
        return r.Diensten;
    case IcpKolom::Abc:
        return r.AbcLeveringen;
    case IcpKolom::Correcties:
        // The corrections of goods, A-B-C supplies and services together.
        return r.SomCorrecties;
    default:
        // Columns that are not amounts give 0.
        return 0;
    }
}

std::string IcpLijstTekst(const IcpRegel& r, IcpKolom kolom) {
    switch (kolom) {
    case IcpKolom::Naam:
        return r.Naam.str();
    case IcpKolom::Land:
        // " ?" is added when the line holds a country message.
        return r.Landcode.str() + (r.LandMelding.empty() ? "" : " ?");
    case IcpKolom::Nummer:
        // Marked whenever NummerOpmerking has something to say: a stored message or a check-digit
        // doubt.
        return r.BtwNummer.str() + (NummerOpmerking(r).empty() ? "" : " ?");
    case IcpKolom::Afroep:
        return Hoofdletters(r.AfroepMarker.view());
    case IcpKolom::Status:
        return r.Status.str();
    case IcpKolom::Vies:
        return r.ViesC.str() + "   " + r.ViesResultaat.str();
    default:
        // The amount columns: cast to 32 bits and formatted by Bedrag, so a zero shows as empty.
        return Bedrag(static_cast<std::int32_t>(IcpLijstBedrag(r, kolom)));
    }
}

std::string IcpLijstSorteertekst(const IcpRegel& r, IcpKolom kolom) {
    switch (kolom) {
    case IcpKolom::Naam:
        // Names sort without regard to case; the other texts compare as stored.
        return Kleineletters(r.Naam.view());
    case IcpKolom::Land:
        return r.Landcode.str();
    case IcpKolom::Nummer:
        return r.BtwNummer.str();
    case IcpKolom::Afroep:
        return r.AfroepMarker.str();
    case IcpKolom::Vies:
        // Joined without the spaces the cell shows.
        return r.ViesC.str() + r.ViesResultaat.str();
    default:
        // Status and the amount columns fall back to the cell text.
        return IcpLijstTekst(r, kolom);
    }
}

std::string ControlecijferOpmerking(const IcpRegel& r) {
    // No remark for an unused line, a line marked Twijfelachtig, or an empty number.
    if (!r.InGebruik || r.Twijfelachtig || r.BtwNummer.empty()) return {};
    if (!BtwNummerLijktVerkeerdGetypt(r.Landcode.view(), r.BtwNummer.view())) return {};
    return "Controlecijfer klopt niet: typefout?";
}

std::string NummerOpmerking(const IcpRegel& r) {
    // A stored message takes precedence over the check-digit test.
    if (!r.NummerMelding.empty()) return r.NummerMelding.str();
    return ControlecijferOpmerking(r);
}

bool IcpVerificatieRood(const IcpRegel& r) {
    // Red when an 'X' or '?' appears anywhere in the shown text, whether in ViesC or in
    // ViesResultaat.
    const std::string t = IcpLijstTekst(r, IcpKolom::Vies);
    return t.find('X') != std::string::npos || t.find('?') != std::string::npos;
}

} // namespace vaxito
