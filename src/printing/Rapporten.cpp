/*
 * Turns the print dialog's choices into print jobs and proposes a PDF name. The "PrintOpties"
 * setting is read and written as a string of '1' and '0' in report order. The agreement and
 * language choices come from the declaration's flags. BouwRapporten walks the six report kinds in
 * enum order and calls BouwRapport for each checked one. BouwRapport sets the orientation, opens
 * the report, prints the office heading, dispatches to the kind's builder through one
 * RapportBouwer, and then closes the report on the shared TAfdruk.
 */
#include "printing/Rapporten.h"

#include "foundation/Teksten.h"
#include "model/BtwBerekening.h"
#include "model/Slots.h"
#include "printing/Afdrukregel.h"
#include "printing/RapportBouwer.h"

namespace vaxito::afdruk {

// True as soon as any report is checked; the default all-false array gives false.
bool AfdrukOpties::Iets() const {
    for (bool r : rapporten)
        if (r) return true;
    return false;
}

// Only the six report flags are replaced; akkoord and engels pass through from basis. A short text
// leaves the missing positions unchecked, so "101" checks the VAT return and the supplementary
// return. Any character other than '1' counts as unchecked.
AfdrukOpties LeesPrintOpties(std::string_view tekst, AfdrukOpties basis) {
    for (int i = 0; i < kAantalRapporten; ++i)
        basis.rapporten[static_cast<std::size_t>(i)] =
            static_cast<std::size_t>(i) < tekst.size() && tekst[static_cast<std::size_t>(i)] == '1';
    return basis;
}

std::string PrintOptiesTekst(const AfdrukOpties& opties) {
    // Ten characters as the setting has always held, the last four unused.
    std::string t(10, '0');
    // Positions six to nine stay '0', so reading the result back with LeesPrintOpties gives the
    // same six flags.
    for (int i = 0; i < kAantalRapporten; ++i)
        if (opties.rapporten[static_cast<std::size_t>(i)]) t[static_cast<std::size_t>(i)] = '1';
    return t;
}

AfdrukOpties OptiesUitAangifte(const Aangifte& a) {
    AfdrukOpties o;
    // The report flags stay unchecked here. Each of the two options is on only when its flag
    // compares equal to "j" under GelijkTekst.
    o.akkoord = GelijkTekst(a.VlagTekst(F_Goedkeuring), "j");
    o.engels = GelijkTekst(a.VlagTekst(F_Engels), "j");
    return o;
}

void BouwRapport(TAfdruk& uit, const Aangifte& a, int soort, const AfdrukOpties& opties,
                 const Kantoor& kantoor) {
    RapportBouwer b(uit, a, opties, kantoor);
    // The year totals, the ICP input report and the ICP totals print landscape, because their rows
    // are wide. The ICP totals row, for example, is 34 + 7 × 16 = 146 characters. The orientation
    // is chosen before StartRapport opens the report.
    const bool liggend =
        soort == kRapportTotalen || soort == kRapportIcpInvoer || soort == kRapportIcpTotalen;
    if (liggend)
        uit.Liggend();
    else
        uit.Staand();
    uit.StartRapport();
    // The office's name above the print-out, as a sub-heading (right-aligned when so set).
    b.KantoorNaamBoven();
    switch (soort) {
    case kRapportAangifte:
        BouwAangifte(b);
        break;
    case kRapportTotalen:
        BouwTotalen(b);
        break;
    case kRapportSuppletie:
        BouwSuppletie(b);
        break;
    case kRapportIcp:
        BouwIcpOpgaaf(b);
        break;
    case kRapportIcpInvoer:
        BouwIcpInvoer(b);
        break;
    case kRapportIcpTotalen:
        BouwIcpTotalen(b);
        break;
    // An unknown kind still yields a report, holding only the office heading.
    default:
        break;
    }
    uit.EindeRapport();
}

// The calculation always prints portrait, has no office heading above it and forms its own print
// job.
void BouwSuppletieBerekening(TAfdruk& uit, const Aangifte& a, const AfdrukOpties& opties,
                             const Kantoor& kantoor) {
    RapportBouwer b(uit, a, opties, kantoor);
    uit.Staand();
    uit.StartRapport();
    BouwSuppletieBerekeningIntern(b);
    uit.EindeRapport();
}

AfdrukDocument BouwRapporten(const Aangifte& a, const AfdrukOpties& opties, const Kantoor& kantoor,
                             const AfdrukInstellingen& instellingen) {
    TAfdruk uit(instellingen);
    // Reports print in enum order whatever order they were checked in. With none checked, the
    // document is taken from a TAfdruk that received nothing.
    for (int soort = 0; soort < kAantalRapporten; ++soort)
        if (opties.rapporten[static_cast<std::size_t>(soort)])
            BouwRapport(uit, a, soort, opties, kantoor);
    return uit.Neem();
}

std::string PdfBestandsnaam(const Aangifte& a, const AfdrukOpties& opties,
                            std::string_view bestandsnaam) {
    std::string naam = VerwijderExtensie(BestandsNaamDeel(bestandsnaam));
    // laatste ends as the highest checked index. With the VAT return and the ICP totals checked,
    // the suffix is "- ICP Totalen". With nothing checked it stays -1, the default case adds
    // nothing, and the name is just the base plus ".pdf".
    int laatste = -1;
    for (int i = 0; i < kAantalRapporten; ++i)
        if (opties.rapporten[static_cast<std::size_t>(i)]) laatste = i;
    switch (laatste) {
    case kRapportAangifte:
        // The suffix carries the description of the declaration's current VAT period; the ICP case
        // below uses the current ICP period.
        naam += "- BTW Aangifte (" + a.Tekst(a.HuidigeBtwPeriode(), T_BtwOmschrijving).str() + ")";
        break;
    case kRapportTotalen:
        naam += "- BTW Totalen";
        break;
    case kRapportSuppletie:
        naam += "- Suppletiebiljet";
        break;
    case kRapportIcp:
        naam += "- ICP Opgaaf (" + a.Tekst(a.HuidigeIcpPeriode(), T_IcpOmschrijving).str() + ")";
        break;
    case kRapportIcpInvoer:
        naam += "- ICP Invoerverslag";
        break;
    case kRapportIcpTotalen:
        naam += "- ICP Totalen";
        break;
    default:
        break;
    }
    // A period description may hold a slash; it must not become a folder.
    for (char& c : naam)
        if (c == '/' || c == '\\') c = '-';
    return naam + ".pdf";
}

} // namespace vaxito::afdruk
