// set: single slots changed from the command line.

#include "cli/AangifteJson.h"
#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "foundation/Getallen.h"
#include "model/Perioden.h"

#include <ostream>

namespace vaxito::cli {
namespace {

// Parses a 32-bit whole number; on failure it throws JsonFout naming the field, which CmdSet
// catches and reports without saving.
int Getal(const std::string& s, const std::string& wat) {
    std::int32_t w = 0;
    if (!TekstNaarGetal(s, w)) throw JsonFout(wat + ": geen geheel getal: " + s);
    return w;
}

} // namespace

// Splits at the first '=', so the value may itself contain '='; for example "#6001@3=150" sets
// number slot 6001 of period record 3 to 150, "#101=x" sets a general text, "F5=J" sets flag 5 and
// "btwperiode=N" chooses a period by its tag.
void Toewijzing(Aangifte& a, const std::string& t) {
    const auto is = t.find('=');
    if (is == std::string::npos) throw GebruikFout{"Toewijzing zonder '=': " + t};
    const std::string links = t.substr(0, is), rechts = t.substr(is + 1);
    if (links == "btwperiode" || links == "icpperiode") {
        const int tag = Getal(rechts, links);
        // A tag that maps to index 0 names no existing period and is refused before the choice is
        // changed.
        if ((links == "btwperiode" ? BtwTagNaarIndex(tag) : IcpTagNaarIndex(tag)) == 0)
            throw JsonFout(links + ": geen bestaande periode: " + rechts);
        if (links == "btwperiode")
            a.ZetBtwPeriodeKeuze(tag);
        else
            a.ZetIcpPeriodeKeuze(tag);
    } else if (links.size() >= 2 && links[0] == 'F') {
        // The digits after 'F' give the flag number, so "F12" gives 12, which must lie in
        // 1..kAantalVlaggen.
        const int n = Getal(links.substr(1), links);
        if (n < 1 || n > kAantalVlaggen) throw JsonFout(links + ": geen vlag");
        a.ZetVlag(n, TekstVoorSlot(rechts, 1, links));
    } else if (links.size() >= 2 && links[0] == '#') {
        const auto at = links.find('@');
        const int nummer =
            Getal(links.substr(1, at == std::string::npos ? std::string::npos : at - 1), links);
        if (at == std::string::npos) {
            if (nummer < 101 || nummer > 175)
                throw JsonFout(links + ": geen algemene tekst (101..175)");
            a.ZetAlgemeneTekst(nummer, TekstVoorSlot(rechts, 40, links));
            return;
        }
        const int p = Getal(links.substr(at + 1), links);
        if (p < 1 || p > kAantalPeriodeRecords) throw JsonFout(links + ": geen periode (1..29)");
        // Slots 6001..6120 take whole numbers and 1001..1020 take texts; any other number is
        // refused.
        if (nummer >= 6001 && nummer <= 6120)
            a.ZetGetal(p, nummer, Getal(rechts, links));
        else if (nummer >= 1001 && nummer <= 1020)
            a.ZetTekst(p, nummer, TekstVoorSlot(rechts, 40, links));
        else
            throw JsonFout(links + ": geen vak van een periode (6001..6120, 1001..1020)");
    } else {
        // This is a GebruikFout, not a JsonFout, so CmdSet's catch does not handle it and it
        // leaves the command without a save.
        throw GebruikFout{"Onbekende toewijzing: " + t};
    }
}

int CmdSet(const std::vector<std::string>& args, Omgeving& env) {
    // At least the file and one assignment are needed.
    if (args.size() < 2) throw GebruikFout{"Gebruik: vaxito-cli set FILE TOEWIJZING..."};
    auto doc = OpenSchrijven(args[0], env);
    if (!doc) return kMislukt;
    // All assignments in one change batch: one recalculation. A calculation that fails is told
    // and fails the command; what was set is saved all the same.
    bool rekenfout = false;
    try {
        auto bewerking = doc->Bewerk();
        // Assignments run left to right in one batch, so a later assignment to the same slot
        // overrides an earlier one.
        for (std::size_t i = 1; i < args.size(); ++i) Toewijzing(bewerking.aangifte(), args[i]);
        rekenfout = Rekenfouten(env, bewerking.Sluit());
    } catch (const JsonFout& f) {
        env.err << f.what() << "\n";
        return kMislukt;
    }
    if (!Bewaar(*doc, env)) return kMislukt;
    // A calculation error still saves the assignments, but the exit code reports failure.
    return rekenfout ? kMislukt : kGelukt;
}

} // namespace vaxito::cli
