// The ICP statement, the ICP input report and the ICP totals.

#include "foundation/Teksten.h"
#include "model/Slots.h"
#include "printing/RapportBouwer.h"

#include <algorithm>
#include <vector>

namespace vaxito::afdruk {
namespace {

using K = RapportBouwer::KopKolom;

// Trim drops the space that an empty part leaves behind, so year "2021" with an empty period gives
// "2021".
std::string Tijdvak(const ShortString<4>& jaar, const ShortString<4>& periode) {
    return Trim(jaar.str() + " " + periode.str());
}

// The changes of customer and the call-off corrections of a line that the calculation counted:
// complete and without error. They need not stand in the first places of the line's record.
std::vector<const IcpWijzigingAfnemer*> Wijzigingen(const IcpRegel& r) {
    std::vector<const IcpWijzigingAfnemer*> uit;
    for (const auto& w : r.WijzigingAfnemer)
        if (!w.Fout && !w.Jaar.empty() && !w.Periode.empty() && !w.Landcode.empty() &&
            !w.BtwNummer.empty())
            uit.push_back(&w);
    return uit;
}

// A stock correction counts once its year and period are both filled; nothing else about it is
// checked.
std::vector<const IcpVoorraadCorrectie*> VoorraadCorrecties(const IcpRegel& r) {
    std::vector<const IcpVoorraadCorrectie*> uit;
    for (const auto& c : r.CorrVoorraad)
        if (!c.Jaar.empty() && !c.Periode.empty()) uit.push_back(&c);
    return uit;
}

// Every ICP section reads the lines of the declaration's current ICP period.
const TICPData& Regels(const RapportBouwer& b) {
    return b.a_.Icp(b.a_.HuidigeIcpPeriode());
}

// A period counts as sent once its message reference is non-blank. That switches the
// identification heading between "to be sent" and "sent".
bool Verzonden(const RapportBouwer& b) {
    return !Trim(b.a_.Tekst(b.a_.HuidigeIcpPeriode(), T_BerichtkenmerkIcp).str()).empty();
}

// The Blok keeps the identification data together, as the totals and fiscal-unity blocks do.
void IcpVerzendgegevens(RapportBouwer& b) {
    const RapportBouwer::Blok blok(b.uit_);
    const Aangifte& a = b.a_;
    const int i = a.HuidigeIcpPeriode();
    const int w = 33;
    b.SubTitel(b.T("Opgaaf intracommunautaire prestaties (ICP)",
                   "Statement of intra-community supplies (ICP)"));
    b.Regel(std::string(" ") +
            (Verzonden(b)
                 ? b.T("Verzonden identificatiegegevens", "Identification data sent")
                 : b.T("Te verzenden identificatiegegevens", "Identification data to be sent")));
    const std::string nummer = b.BtwNummer();
    b.Label(b.T("BTW-identificatienummer", "VAT identification number"), w,
            nummer.empty() ? nummer : "NL" + nummer, 1);
    b.Label(b.T("Jaar", "Year"), w, "2021", 1);
    b.Label(b.T("Opgaaftijdvak", "Reporting period"), w, b.IcpOmschrijving(i), 1);
    // The last submission's stamps; empty until a submission file has been made.
    b.Label("MessageReferenceSupplierICP", w, Trim(a.Tekst(i, T_BerichtkenmerkIcp).str()), 1);
    b.Label(b.T("Tijdstip aanmaak verzendbestand", "Time of production of the file"), w,
            Trim(a.Tekst(i, T_AanmaakIcp).str()), 1);
    b.Regel(std::string(" ") + b.T("Bij verzending worden een message ID en het tijdstip van "
                                   "aanmaak",
                                   "A message ID and the time of production will"));
    b.Regel(std::string(" ") +
            b.T("van het verzendbestand toegevoegd.", "be added to the file when it is made."));
    b.Leeg();
}

// The country and number columns are filled only when the fiscal-unity VAT number is set. The
// number prints as that number, then "B", then the unit suffix. The holding's name shows whenever
// metHolding is set or that number exists. Its address lines are skipped when blank.
void FiscaleEenheid(RapportBouwer& b, bool metHolding) {
    const RapportBouwer::Blok blok(b.uit_);
    const Aangifte& a = b.a_;
    b.SubTitel(b.T("1 Fiscale eenheid", "1 Fiscal unity"));
    b.Regel(
        StijlTekst(kCursiefAan, b.T("BTW-identificatienummer                Landcode   Nummer",
                                    "VAT identification number              Country    Number")));
    const std::string nummer = Trim(a.Algemeen(P_BTWiclFE));
    std::string r =
        LinksVeld(b.T("Fiscale eenheid", "Fiscal unity"), 39) +
        LinksVeld(nummer.empty() ? "" : Trim(a.Algemeen(landICLFE)), 11) +
        LinksVeld(nummer.empty() ? "" : nummer + "B" + a.Algemeen(P_NummerICLEenheidFE), 20);
    b.Regel(r);
    if (metHolding || !nummer.empty()) {
        b.Label(b.T("Naam en adres holding", "Name and address of the holding"), 38,
                a.Algemeen(p_BedrijfsnaamEenheidICLFE));
        if (!Trim(a.Algemeen(G_EenheidAdres)).empty()) b.Label("", 38, a.Algemeen(G_EenheidAdres));
        if (!Trim(a.Algemeen(G_EenheidPostcodePlaats)).empty())
            b.Label("", 38, a.Algemeen(G_EenheidPostcodePlaats));
    }
    b.Leeg();
}

// Section 2 of the statement: corrections of earlier statements.
void Correcties(RapportBouwer& b) {
    const int L = 9, N = 15, P = 8, A = 21;
    b.SubTitel(b.T("2 Correcties eerdere opgaven", "2 Corrections to earlier statements"));
    b.Regel(StijlTekst(kVetAan,
                       b.T("2a Intracommunautaire prestaties", "2a Intra-community supplies")));
    // The VAT identification head spans L + N, covering both the country and the number columns
    // that the second head row names separately.
    b.Koppen({{b.T("BTW-identificatienummer", "VAT identification number"), L + N},
              {"", P},
              {b.T("Op leveringen (+/- t.o.v. de oorspronkelijke opgaaf)",
                   "On supplies (+/- compared to the original statement)"),
               A, true},
              {b.T("Op diensten (+/- t.o.v. de oorspronkelijke opgaaf)",
                   "On services (+/- compared to the original statement)"),
               A, true}});
    b.Koppen({{b.T("Landcode", "Country"), L},
              {b.T("Nummer", "Number"), N},
              {b.T("Tijdvak", "Period"), P}});
    for (const IcpRegel& r : Regels(b)) {
        if (!r.Opgenomen) continue;
        for (int k = 0; k < 4; ++k) {
            const IcpCorrectie& l = r.CorrLeveringen[k];
            const IcpCorrectie& d = r.CorrDiensten[k];
            if (l.Bedrag == 0 && d.Bedrag == 0) continue;
            const IcpCorrectie& t = l.Bedrag != 0 ? l : d;
            b.Regel(LinksVeld(r.Landcode.view(), L) + LinksVeld(r.BtwNummer.view(), N) +
                    LinksVeld(Tijdvak(t.Jaar, t.Periode), P) + b.Bedrag(l.Bedrag, A, true) +
                    b.Bedrag(d.Bedrag, A, true));
        }
    }
    b.Regel();
    b.Regel(StijlTekst(kVetAan, b.T("2b Intracommunautaire A-B-C-leveringen (vereenvoudigde "
                                    "regeling)",
                                    "2b Intra-community A-B-C supplies (simplified scheme)")));
    b.Koppen({{b.T("BTW-identificatienummer", "VAT identification number"), L + N},
              {"", P},
              {b.T("Correctiebedrag (+/- t.o.v. de oorspronkelijke opgaaf)",
                   "Correction (+/- compared to the original statement)"),
               A + A, true}});
    b.Koppen({{b.T("Landcode", "Country"), L},
              {b.T("Nummer", "Number"), N},
              {b.T("Tijdvak", "Period"), P}});
    // ABC corrections print one row each when their amount is nonzero, in one double-width amount
    // column.
    for (const IcpRegel& r : Regels(b)) {
        if (!r.Opgenomen) continue;
        for (const auto& c : r.CorrAbc)
            if (c.Bedrag != 0)
                b.Regel(LinksVeld(r.Landcode.view(), L) + LinksVeld(r.BtwNummer.view(), N) +
                        LinksVeld(Tijdvak(c.Jaar, c.Periode), P) + b.Bedrag(c.Bedrag, A + A));
    }
    b.Regel();
    b.uit_.PaginaAf();
}

// Section 3: the supplies and services of this period per customer.
void Prestaties(RapportBouwer& b) {
    const int L = 9, N = 15, A = 25;
    b.SubTitel(
        b.T("3 Gegevens intracommunautaire prestaties", "3 Details of intra-community supplies"));
    b.Regel(StijlTekst(kVetAan,
                       b.T("3a Intracommunautaire prestaties", "3a Intra-community supplies")));
    b.Koppen({{b.T("BTW-identificatienummer afnemer", "VAT identification number customer"), L + N},
              {b.T("Totaalbedrag leveringen", "Total supplies"), A, true},
              {b.T("Totaalbedrag diensten", "Total services"), A, true}});
    b.Koppen({{b.T("Landcode", "Country"), L},
              {b.T("Nummer", "Number"), N},
              {b.T("per afnemer in dit tijdvak", "per customer in this period"), A + A, true}});
    for (const IcpRegel& r : Regels(b)) {
        if (!r.Opgenomen || (r.Leveringen == 0 && r.Diensten == 0)) continue;
        b.Regel(LinksVeld(r.Landcode.view(), L) + LinksVeld(r.BtwNummer.view(), N) +
                b.Bedrag(r.Leveringen, A, true) + b.Bedrag(r.Diensten, A, true));
    }
    b.Regel();
    b.Regel(StijlTekst(kVetAan, b.T("3b Intracommunautaire A-B-C-leveringen (vereenvoudigde "
                                    "regeling)",
                                    "3b Intra-community A-B-C supplies (simplified scheme)")));
    b.Koppen({{b.T("BTW-identificatienummer afnemer", "VAT identification number customer"), L + N},
              {b.T("Totaalbedrag A-B-C-leveringen ", "Total A-B-C supplies"), A + A, true}});
    b.Koppen({{b.T("Landcode", "Country"), L},
              {b.T("Nummer", "Number"), N},
              {b.T("per afnemer in dit tijdvak", "per customer in this period"), A + A, true}});
    for (const IcpRegel& r : Regels(b)) {
        if (!r.Opgenomen || r.AbcLeveringen == 0) continue;
        b.Regel(LinksVeld(r.Landcode.view(), L) + LinksVeld(r.BtwNummer.view(), N) +
                b.Bedrag(r.AbcLeveringen, A + A));
    }
    b.Regel();
    b.uit_.PaginaAf();
}

// Section 4: call-off stock.
void Voorraad(RapportBouwer& b) {
    const int L = 9, N = 15, W = 25, P = 10, E = 16;
    b.SubTitel(b.T("4 Gegevens voorraad op afroep ", "4 Call-off stock"));
    b.Koppen({{b.T("BTW-identificatienummer afnemer", "VAT identification number customer"), L + N},
              {b.T("Nieuw beoogde afnemer i.p.v.", "New intended customer instead of"), W},
              {b.T("In periode", "In period"), P},
              {b.T("Eerder overgebracht", "Transferred earlier"), E}});
    b.Koppen({{b.T("Landcode", "Country"), L}, {b.T("Nummer", "Number"), N}});
    for (const IcpRegel& r : Regels(b)) {
        if (!r.Opgenomen || r.AfroepMarker != "j") continue;
        const std::string begin =
            LinksVeld(r.Landcode.view(), L) + LinksVeld(r.BtwNummer.view(), N);
        if (r.VoorraadDezePeriode == "j")
            b.Regel(begin + LinksVeld("", W) + LinksVeld(b.T("ja", "yes"), P));
        for (const IcpWijzigingAfnemer* w : Wijzigingen(r))
            b.Regel(begin + LinksVeld(w->Landcode.str() + " " + w->BtwNummer.str(), W) +
                    LinksVeld(Tijdvak(w->Jaar, w->Periode), P));
        for (const IcpVoorraadCorrectie* c : VoorraadCorrecties(r))
            b.Regel(begin + LinksVeld("", W) + LinksVeld("", P) +
                    LinksVeld(Tijdvak(c->Jaar, c->Periode), E));
    }
    b.Regel();
    b.uit_.PaginaAf();
}

// Three rows of amount and correction, both read from the calculated ICP figures for the current
// period. BouwIcpOpgaaf prints this only together with the declaration of agreement.
void IcpTotaalbedragen(RapportBouwer& b) {
    const RapportBouwer::Blok blok(b.uit_);
    const Aangifte& a = b.a_;
    const int i = a.HuidigeIcpPeriode();
    b.SubTitel(b.T("Totaalbedragen ICP Opgaaf (niet in verzending)",
                   "Totals of the ICP statement (not in the file)"));
    b.Regel(Spaties(20) + RechtsVeld(b.T("Bedrag     ", "Amount     "), 16) + "_" +
            RechtsVeld(b.T("Correcties", "Corrections"), 16));
    auto rij = [&](const char* nl, const char* en, int bedrag, int correctie) {
        b.Regel(LinksVeld(std::string(" ") + b.T(nl, en), 20) +
                b.Bedrag(a.IcpBedrag(i, bedrag), 16) + " " +
                b.Bedrag(a.IcpBedrag(i, correctie), 16));
    };
    rij("Leveringen", "Supplies", E_Leveringen, E_CorrLeveringen);
    rij("Diensten", "Services", E_Diensten, E_CorrDiensten);
    rij("ABC-leveringen", "ABC supplies", E_AbcLeveringen, E_CorrAbc);
    b.Leeg();
}

} // namespace

// The first page holds the address blocks, the optional agreement with its totals, the
// identification data and the fiscal unity. Sections 2 to 4 then start on a new page under page
// head 11.
void BouwIcpOpgaaf(RapportBouwer& b) {
    b.PaginaKop(0);
    b.Titel(b.T("ICP-opgaaf", "ICP-statement"));
    b.Regel();
    b.KantoorBlok();
    b.BedrijfBlok();
    b.ConsulentBlok();
    b.OndertekeningBlok();
    if (b.opties_.akkoord) {
        b.Akkoordverklaring(true);
        IcpTotaalbedragen(b);
    }
    IcpVerzendgegevens(b);
    FiscaleEenheid(b, false);
    b.Regel(kPaginaSprong);
    b.PaginaKop(11);
    b.Titel(b.T("Intracommunautaire prestaties", "Intra-community supplies"));
    b.Regel();
    Correcties(b);
    Prestaties(b);
    Voorraad(b);
}

// --- The input report ------------------------------------------------------------------------

namespace {

// The VIES check result is followed by the format status. With an empty result and status "v" this
// gives "(v)"; with result "C" and status "V" it gives "C V". The status comparison is
// case-sensitive, and any other status adds nothing.
std::string Controle(const IcpRegel& r) {
    std::string c = Trim(r.ViesC.str() + r.ViesResultaat.str());
    const std::string status = r.Status.str();
    if (status == "V") c += (c.empty() ? "" : " ") + std::string("V");
    if (status == "v") c += (c.empty() ? "" : " ") + std::string("(v)");
    return c;
}

// Columns of the landscape input report, wide enough for their heads on one line where the page
// has room; the three call-off columns together are as wide as the two amount columns.
constexpr int kT = 9, kL = 8, kN = 27, kA = 21, kNaam = 41, kC = 12;
// The three call-off columns share the width of two amount columns: 2 × 21 - 18 - 11 = 13 for the
// correction column.
constexpr int kVan = 18, kInPeriode = 11, kCorrVoorraad = 2 * kA - kVan - kInPeriode;

// Country and number take 8 + 27 = 35 characters, matching the kL + kN head span used by koppen.
std::string Klant(const IcpRegel& r) {
    return LinksVeld(r.Landcode.view(), kL) + LinksVeld(r.BtwNummer.view(), kN);
}

std::string Naam(const IcpRegel& r) {
    return " _" + LinksVeld(r.Naam.view(), kNaam - 1) + LinksVeld(Controle(r), kC);
}

} // namespace

// Sections here select lines by InGebruik rather than Opgenomen, so lines left out of the
// submission are listed too, with their name and check result on each row. The closing section
// lists exactly the used lines that are not included, together with their reasons. The report ends
// with the date of the last VAT number check and the legend of the check codes.
void BouwIcpInvoer(RapportBouwer& b) {
    const Aangifte& a = b.a_;
    const int i = a.HuidigeIcpPeriode();
    b.PaginaKop(10);
    b.Titel(b.T("ICP Invoerverslag", "ICP input report"));
    b.Regel();
    b.BedrijfBlok();
    IcpVerzendgegevens(b);
    FiscaleEenheid(b, true);
    b.Regel(kPaginaSprong);
    b.PaginaKop(11);

    const std::vector<K> naamKoppen = {
        {b.T("Bedrijfsnaam afnemer", "Customer company name"), kNaam},
        {b.T("Controle", "Check"), kC}};
    // The heads of a section: the VAT identification number over its country and number, the
    // section's own columns and the customer's name; then the period, country and number.
    auto koppen = [&](const char* tijdvak, const char* btw, const std::vector<K>& eigen) {
        std::vector<K> k = {{"", kT}, {btw, kL + kN}};
        k.insert(k.end(), eigen.begin(), eigen.end());
        k.insert(k.end(), naamKoppen.begin(), naamKoppen.end());
        b.Koppen(k);
        b.Koppen({{tijdvak, kT}, {b.T("Land", "Country"), kL}, {b.T("Nummer", "Number"), kN}});
    };
    const char* const btwKop = b.T("BTW-identificatienummer", "VAT identification number");
    const char* const btwAfnemerKop =
        b.T("BTW-identificatienummer afnemer", "VAT identification number customer");
    const char* const tijdvakKop = b.T("Tijdvak", "Period");
    const TICPData& lijst = a.Icp(i);

    b.SubTitel(b.T("2a Correcties intracommunautaire prestaties",
                   "2a Corrections of intra-community supplies"));
    koppen(tijdvakKop, btwKop,
           {{b.T("Correctie leveringen", "Correction supplies"), kA, true},
            {b.T("Correctie diensten", "Correction services"), kA, true},
            {"", 1}});
    for (const IcpRegel& r : lijst) {
        if (!r.InGebruik) continue;
        for (int k = 0; k < 4; ++k) {
            const IcpCorrectie& l = r.CorrLeveringen[k];
            const IcpCorrectie& d = r.CorrDiensten[k];
            if (l.Bedrag == 0 && d.Bedrag == 0) continue;
            const IcpCorrectie& t = l.Bedrag != 0 ? l : d;
            b.Regel(LinksVeld(Tijdvak(t.Jaar, t.Periode), kT) + Klant(r) +
                    b.Bedrag(l.Bedrag, kA, true) + b.Bedrag(d.Bedrag, kA, true) + Naam(r));
        }
    }
    b.Regel();
    b.SubTitel(b.T("2b Correcties intracommunautaire A-B-C-leveringen (vereenvoudigde regeling)",
                   "2b Corrections of intra-community A-B-C supplies (simplified scheme)"));
    koppen(tijdvakKop, btwKop,
           {{b.T("Correctie- bedrag L", "Correction amount"), kA, true}, {"", kA}, {"", 1}});
    for (const IcpRegel& r : lijst) {
        if (!r.InGebruik) continue;
        for (const auto& c : r.CorrAbc)
            if (c.Bedrag != 0)
                b.Regel(LinksVeld(Tijdvak(c.Jaar, c.Periode), kT) + Klant(r) +
                        b.Bedrag(c.Bedrag, kA) + Spaties(kA) + Naam(r));
    }
    b.Regel();
    b.uit_.PaginaAf();
    b.SubTitel(b.T("3a Intracommunautaire leveringen / diensten",
                   "3a Intra-community supplies / services"));
    koppen("", btwAfnemerKop,
           {{b.T("Bedrag leveringen", "Amount supplies"), kA, true},
            {b.T("Bedrag diensten", "Amount services"), kA, true},
            {"", 1}});
    for (const IcpRegel& r : lijst) {
        if (!r.InGebruik || (r.Leveringen == 0 && r.Diensten == 0)) continue;
        b.Regel(Spaties(kT) + Klant(r) + b.Bedrag(r.Leveringen, kA, true) +
                b.Bedrag(r.Diensten, kA, true) + Naam(r));
    }
    b.Regel();
    b.SubTitel(b.T("3b Intracommunautaire A-B-C-leveringen (vereenvoudigde regeling)",
                   "3b Intra-community A-B-C supplies (simplified scheme)"));
    koppen(
        "", btwAfnemerKop,
        {{b.T("Bedrag A-B-C- leveringen", "Amount A-B-C supplies"), kA, true}, {"", kA}, {"", 1}});
    for (const IcpRegel& r : lijst) {
        if (!r.InGebruik || r.AbcLeveringen == 0) continue;
        b.Regel(Spaties(kT) + Klant(r) + b.Bedrag(r.AbcLeveringen, kA) + Spaties(kA) + Naam(r));
    }
    b.Regel();
    // The bold line shows the period's ICP turnover and how it splits, so 1000 in supplies and 250
    // in services print as 1250 = 1000 + 250.
    const long double lev = a.IcpBedrag(i, E_AlleLeveringen);
    const long double dnst = a.IcpBedrag(i, E_DienstenKopie);
    b.Regel(StijlTekst(
        kVetAan,
        std::string(b.T("Totaal ICP-omzet deze periode: ", "Total ICP turnover this period: ")) +
            TrimLinks(b.uit_.Bedrag(lev + dnst, 0)) + " = " + TrimLinks(b.uit_.Bedrag(lev, 0)) +
            " + " + TrimLinks(b.uit_.Bedrag(dnst, 0))));
    // The all-periods figure is read from the calculation's year totals rather than summed from
    // this period's lines.
    b.Regel(LinksVeld(b.T("Totaal ICP-omzet", "Total ICP turnover"), 31) +
            b.Bedrag(a.berekend().icpJaar[4].totaal, kA) + " _" +
            b.T("(alle ingevoerde periodes)", "(all periods entered)"));
    b.Regel();
    b.uit_.PaginaAf();

    b.SubTitel(b.T("Voorraad op afroep ", "Call-off stock"));
    koppen("", btwAfnemerKop,
           {{b.T("Overgenomen van", "Taken over from"), kVan},
            {b.T("In periode", "In period"), kInPeriode},
            {b.T("Correctie overbrenging", "Correction transfer"), kCorrVoorraad},
            {"", 1}});
    for (const IcpRegel& r : lijst) {
        if (!r.InGebruik || r.AfroepMarker != "j") continue;
        // Every change of customer and every correction, side by side on as many rows as needed.
        const auto wijzigingen = Wijzigingen(r);
        const auto correcties = VoorraadCorrecties(r);
        for (std::size_t k = 0;
             k < std::max({std::size_t{1}, wijzigingen.size(), correcties.size()}); ++k) {
            std::string van, corr;
            if (k < wijzigingen.size())
                van = Trim(wijzigingen[k]->Landcode.str() + " " + wijzigingen[k]->BtwNummer.str());
            if (k < correcties.size()) corr = Tijdvak(correcties[k]->Jaar, correcties[k]->Periode);
            const bool dezePeriode = k == 0 && r.VoorraadDezePeriode == "j";
            b.Regel(Spaties(kT) + Klant(r) + LinksVeld(van, kVan) +
                    LinksVeld(dezePeriode ? b.T("ja", "yes") : "", kInPeriode) +
                    LinksVeld(corr, kCorrVoorraad) + Naam(r));
        }
    }
    b.Regel();
    b.uit_.PaginaAf();

    b.SubTitel(b.T("Niet in verzending opgenomen", "Not included in the file"));
    for (const IcpRegel& r : lijst) {
        if (!r.InGebruik || r.Opgenomen) continue;
        // The reason joins the country message and the number message; Trim removes the space when
        // one of them is empty.
        const std::string reden = Trim(r.LandMelding.str() + " " + r.NummerMelding.str());
        b.Regel(Spaties(kT) + Klant(r) + LinksVeld(r.Naam.view(), kNaam) + " _" + reden);
    }
    b.Regel();
    b.uit_.PaginaAf();

    // Without a stored check date the label says the check was not done; otherwise it shows the
    // date and the stored time.
    const std::string datum = Trim(a.Tekst(i, T_ViesDatum).str());
    b.Label(b.T("Laatste BTW-ident.nr.controle", "Last VAT number check"), 31,
            datum.empty()
                ? std::string(b.T("Niet uitgevoerd voor deze periode", "Not done for this period"))
                : Trim(b.Datum(datum) + " " + a.Tekst(i, T_ViesTijd).str()));
    b.Regel(b.T("VIES-verificatie: ID en datum  OF  C=gecontroleerd en formaat BTW-id.nummer "
                "V/(v)  /  A=akkoord, X=ongeldig",
                "VIES verification: ID and date  OR  C=checked and format of the VAT number "
                "V/(v)  /  A=valid, X=invalid"));
    b.Label(b.T("BTW-ident.nr controlestatus  ", "VAT number check status"), 31,
            b.T("V=voldoet aan formaat, (v)=twijfelachtig", "V=meets the format, (v)=doubtful"));
    b.Label(b.T("Formaat BTW-id.nummer  ", "VAT number format"), 31,
            b.T("V=voldoet aan formaat, (v)=twijfelachtig", "V=meets the format, (v)=doubtful"));
}

// --- The ICP totals --------------------------------------------------------------------------

void BouwIcpTotalen(RapportBouwer& b) {
    const Aangifte& a = b.a_;
    const int P = 34, A = 16;
    b.PaginaKop(3);
    b.Titel(b.T("ICP Totalen", "ICP totals"));
    b.Regel();
    b.Koppen({{b.T("Periode", "Period"), P},
              {b.T("Leveringen", "Supplies"), A, true},
              {b.T("Diensten", "Services"), A, true},
              {b.T("ABC-leveringen", "ABC supplies"), A, true},
              {b.T("Correcties leveringen", "Corrections supplies"), A, true},
              {b.T("Correcties diensten", "Corrections services"), A, true},
              {b.T("Correcties ABC-leveringen", "Corrections ABC supplies"), A, true},
              {b.T("Totaal", "Total"), A, true}});
    b.Lijn();
    static const int kE[] = {E_Leveringen,   E_Diensten, E_AbcLeveringen, E_CorrLeveringen,
                             E_CorrDiensten, E_CorrAbc,  E_Totaal};
    for (int i = 1; i <= kAantalIcpPerioden; ++i) {
        bool inGebruik = false;
        for (const IcpRegel& r : a.Icp(i))
            if (r.InGebruik) inGebruik = true;
        if (!inGebruik) continue;
        std::string regel = LinksVeld(b.IcpOmschrijving(i), P);
        for (int e : kE) regel += b.Bedrag(a.IcpBedrag(i, e), A);
        b.Regel(regel);
    }
    b.Lijn();
    // The year totals as the calculation keeps them (quarters, months and two-month periods).
    static const int kJaar[] = {2, 5, 3, 0, 6, 1, 4};
    std::string regel = LinksVeld(b.T("Totaal 2021", "Total 2021"), P);
    for (int j : kJaar)
        regel += b.Bedrag(a.berekend().icpJaar[static_cast<std::size_t>(j)].totaal, A);
    b.Regel(StijlTekst(kVetAan, regel));
}

} // namespace vaxito::afdruk
