/*
 * Turns the submission checks and the module's status lists into plain data for display and
 * printing. GroepeerWaarschuwingen sorts warnings into titled groups by category, and
 * DrukWaarschuwingen prints those groups, so the dialog and its print-out show the same order.
 * HeeftPagina decides which warnings act as links. LeesZozRegels reads a status list through
 * TStatuslijst and converts each record's Windows-1252 fields into UTF-8 rows, including dashed
 * dates, times with a colon and the route name.
 */
#include "submission/VerzendWeergave.h"

#include "foundation/Cp1252.h"
#include "foundation/Datum.h"
#include "printing/RapportBouwer.h"

#include <map>

namespace vaxito {

namespace {

// The order in which category groups are shown: errors (9) first, then warnings (8), the attention
// points (6, 7), and the information levels last. Any category not in this list is added after all
// of them by GroepeerWaarschuwingen.
constexpr int kVolgorde[] = {9, 8, 6, 7, 0, 1, 2, 3, 4, 5, 10};

// Each category outside 9, 8, 6 and 7 gets the title "Informatie", including the unknown
// categories that are grouped last.
std::string GroepTitel(int niveau) {
    switch (niveau) {
    case 9:
        return "Fouten: verzenden is niet mogelijk";
    case 8:
        return "Waarschuwingen";
    case 6:
    case 7:
        return "Aandachtspunten";
    default:
        return "Informatie";
    }
}

} // namespace

// Builds one group per category in kVolgorde by scanning the whole list once for each category, so
// the warnings keep their input order within a group. A category with no warnings yields no group.
std::vector<WaarschuwingGroep> GroepeerWaarschuwingen(const std::vector<TWaarschuwing>& lijst) {
    std::vector<WaarschuwingGroep> groepen;
    for (int niveau : kVolgorde) {
        WaarschuwingGroep g{niveau, GroepTitel(niveau), {}};
        for (const TWaarschuwing& w : lijst)
            if (w.niveau == niveau) g.waarschuwingen.push_back(w);
        // Only groups with warnings are kept. With an empty input, no known group survives and the
        // result is empty.
        if (!g.waarschuwingen.empty()) groepen.push_back(std::move(g));
    }
    // A category outside the known ones still shows, last.
    std::map<int, WaarschuwingGroep> overig;
    for (const TWaarschuwing& w : lijst) {
        bool bekend = false;
        for (int n : kVolgorde) bekend = bekend || n == w.niveau;
        if (bekend) continue;
        // The std::map orders the unknown categories ascending. For categories {12, 9, 11}, the
        // result is group 9, then 11, then 12, with 11 and 12 both titled "Informatie".
        auto& g = overig[w.niveau];
        g.niveau = w.niveau;
        g.titel = GroepTitel(w.niveau);
        g.waarschuwingen.push_back(w);
    }
    for (auto& [n, g] : overig) groepen.push_back(std::move(g));
    return groepen;
}

bool HeeftPagina(const TWaarschuwing& w) {
    // A warning is a link when it has a table-of-contents index (0 or higher) or a page path. An
    // index of -1 with an empty path is plain text.
    return w.index >= 0 || !w.pagina.empty();
}

afdruk::AfdrukDocument DrukWaarschuwingen(const std::string& titel,
                                          const std::vector<WaarschuwingGroep>& groepen,
                                          const afdruk::AfdrukInstellingen& instellingen) {
    afdruk::TAfdruk uit(instellingen);
    uit.Staand();
    uit.StartRapport();
    // The title and the page-number marker share one header line, followed by a full-width rule.
    uit.DrukKopRegel(titel + "   pagina ###");
    uit.DrukKopRegel(uit.VolleLijn());
    // Four characters are reserved for the prefix: "  - " on a warning's first printed line and "
    // " on its continuation lines. Prefix plus wrapped text therefore fits Breedte.
    const int breedte = uit.Breedte() - 4;
    for (const WaarschuwingGroep& g : groepen) {
        uit.DrukRegel("");
        uit.DrukRegel(g.titel);
        for (const TWaarschuwing& w : g.waarschuwingen) {
            bool eerste = true;
            for (std::size_t van = 0;;) {
                // A warning's own line breaks stay; each part is wrapped to the width.
                const std::size_t tot = w.tekst.find("\r\n", van);
                // When no further CR LF exists, tot is npos and substr takes the rest of the text.
                // For "a\r\nb" the parts are "a" and "b", printed as "  - a" and "    b".
                const std::string deel = w.tekst.substr(van, tot - van);
                for (const std::string& regel : afdruk::Afbreken(deel, breedte)) {
                    uit.DrukRegel((eerste ? "  - " : "    ") + regel);
                    eerste = false;
                }
                if (tot == std::string::npos) break;
                // Skips the two characters of CR LF so the next part starts after the line break.
                van = tot + 2;
            }
        }
    }
    uit.EindeRapport();
    return uit.Neem();
}

bool LeesZozRegels(const std::filesystem::path& pad, const StatusWachten& wachten,
                   std::vector<ZozRegel>& regels, std::string& fout) {
    // The rows are cleared first, so on a read failure the caller gets no rows instead of stale
    // ones.
    regels.clear();
    TStatuslijst lijst(wachten);
    lijst.SetFileNaam(pad);
    if (!lijst.ReadLijst(2, true)) {
        fout = "Kon de lijst " + pad.string() + " niet lezen";
        // The list's own error text is appended only when it has one. It is also Windows-1252.
        if (!lijst.Fout().empty()) fout += ":\n" + Cp1252NaarUtf8(lijst.Fout());
        return false;
    }
    // Every text of a list that the module and other users write is Windows-1252.
    for (std::size_t i = 0; i < lijst.Count(); ++i) {
        const TStatusRec& r = lijst[i];
        ZozRegel z;
        z.soort = SoortNaam(r.soortCode);
        z.naam = Cp1252NaarUtf8(r.naam.str());
        z.fiscaalNummer = Cp1252NaarUtf8(r.fiscaalNummer.str());
        z.run = std::to_string(r.run);
        z.datum = Cp1252NaarUtf8(DatumMetTeken(r.datum.view(), '-'));
        const std::string t = Cp1252NaarUtf8(r.tijd.str());
        // A four-character time such as "0930" becomes "09:30". Any other length is shown as
        // stored.
        z.tijd = t.size() == 4 ? t.substr(0, 2) + ":" + t.substr(2) : t;
        z.berichtkenmerk = Cp1252NaarUtf8(r.berichtId.str());
        // Only "w" means the web service. Every other route value, including an empty one, is
        // shown as Digipoort.
        z.route = r.route.str() == "w" ? "Webservice" : "Digipoort";
        // Error text is shown only when the record's error flag is set, even if the text field
        // holds something.
        z.fout = r.foutVlag ? Cp1252NaarUtf8(r.foutTekst.str()) : "";
        regels.push_back(std::move(z));
    }
    // A damaged list still fills the rows read above. The false return only adds the reason, so
    // the window can show both.
    if (lijst.Beschadigd()) {
        fout = Cp1252NaarUtf8(lijst.Fout());
        return false;
    }
    return true;
}

} // namespace vaxito
