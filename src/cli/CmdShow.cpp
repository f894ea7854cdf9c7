// show and warnings: what the program computes, for people and for scripts.

#include "cli/AangifteJson.h"
#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "foundation/Bedrag.h"
#include "foundation/Cp1252.h"
#include "foundation/Getallen.h"
#include "foundation/Teksten.h"
#include "model/BtwBerekening.h"
#include "model/Rubrieken.h"
#include "model/Slots.h"
#include "model/Waarschuwingen.h"
#include "pages/BtwAangiftePagina.h"

#include <ostream>
#include <sstream>

namespace vaxito::cli {
namespace {

// Parsed command line shared by show and warnings: soort stays 0 unless --soort is given, which
// only warnings allows.
struct Opties {
    bool json = false;
    int soort = 0;
    std::string bestand;
};

// The first argument not starting with "--" is the file, so an argument like "-x" is taken as the
// file name when no file has been seen yet; a second file, or --soort when metSoort is false,
// gives the usage error.
Opties LeesOpties(const std::vector<std::string>& args, bool metSoort, const char* gebruik) {
    Opties o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            o.json = true;
        } else if (metSoort && args[i] == "--soort" && i + 1 < args.size()) {
            const std::string s = args[++i];
            if (s != "0" && s != "2" && s != "3" && s != "4")
                throw GebruikFout{"--soort is 0, 2, 3 of 4"};
            // Turns the single checked digit into its value, for example "3" into 3.
            o.soort = s[0] - '0';
        } else if (o.bestand.empty() && args[i].rfind("--", 0) != 0) {
            o.bestand = args[i];
        } else {
            throw GebruikFout{gebruik};
        }
    }
    if (o.bestand.empty()) throw GebruikFout{gebruik};
    return o;
}

std::string U(const std::string& cp1252) {
    return Cp1252NaarUtf8(cp1252);
}

// A name from the declaration on a line of its own: control characters shown escaped.
std::string Naam(const std::string& cp1252) {
    return Zichtbaar(Cp1252NaarUtf8(cp1252));
}

// A warning on one line: its line breaks become blanks, other control characters are escaped.
std::string WaarschuwingsRegel(std::string t) {
    // Every CR and every LF becomes one blank, so "a\r\nb" becomes "a  b" with two blanks.
    for (char& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    return Zichtbaar(t);
}

// One box: code, description (UTF-8) and its amounts in two columns. A description too long
// for its column gets a line of its own.
void Regel(std::ostream& out, const char* box, const std::string& naam, std::int32_t omzet,
           bool metOmzet, std::int32_t btw, bool metBtw) {
    // Width in characters of the description column; amounts start after it.
    constexpr std::size_t kBreedte = 50;
    std::size_t tekens = 0;
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é" (two bytes) counts
    // as one character and the padding stays aligned.
    for (unsigned char c : naam) tekens += (c & 0xC0) != 0x80;
    out << "  " << box << "  " << naam;
    // The indent of 6 + kBreedte matches two blanks, a two-character box code and two more blanks,
    // so the amounts of an overlong description still line up.
    if (tekens > kBreedte)
        out << "\n" << std::string(6 + kBreedte, ' ');
    else
        out << std::string(kBreedte - tekens, ' ');
    // A row without turnover gets 12 blanks, so the VAT amount stays in its column; a row without
    // VAT ends after the turnover column.
    out << (metOmzet ? GetalOpmaak(omzet, 12) : std::string(12, ' '))
        << (metBtw ? GetalOpmaak(btw, 12) : std::string()) << "\n";
}

} // namespace

int CmdShow(const std::vector<std::string>& args, Omgeving& env) {
    const Opties o = LeesOpties(args, false, "Gebruik: vaxito-cli show FILE [--json]");
    auto doc = OpenLezen(o.bestand, env);
    if (!doc) return kMislukt;
    const Aangifte* a = &doc->aangifte();
    bool verzendbaar = true;
    // JSON output is the serialized declaration plus the computed values and all warnings (soort
    // 0), without the text table.
    if (o.json) {
        auto uit = NaarJson(*a);
        uit["berekend"] = BerekendJson(*a);
        uit["waarschuwingen"] = WaarschuwingenJson(*a, 0, verzendbaar);
        env.out << uit.dump(2) << "\n";
        return kGelukt;
    }
    // The text is built first, so a box that overflows prints nothing half.
    std::ostringstream out;
    // An IntOverflow from any box leaves the command before anything has been written to env.out.
    try {
        const Berekend& b = a->berekend();
        // All amounts and texts below come from the current VAT period v and the current ICP
        // period ic.
        const int v = a->HuidigeBtwPeriode(), ic = a->HuidigeIcpPeriode();
        auto G = [&](int s) { return a->Getal(v, s); };
        // Adds the box's correction slot to the box amount; according to the error message below,
        // this sum can overflow.
        auto S = [&](int box, int corr) { return BoxMetCorrectie(*a, v, box, corr); };
        out << Naam(a->Algemeen(Bedrijfsnaam)) << "  (BTW-nummer " << Naam(a->Algemeen(Finummer))
            << "B" << Naam(a->Algemeen(P_Nummereenheid)) << ")\n\n";
        out << "BTW-aangifte " << U(a->Tekst(v, T_BtwOmschrijving).str()) << "\n";
        out << "  " << U(b.btwStatus) << "\n";
        out << "  Uiterste inzenddatum: " << U(a->Tekst(v, T_Termijn).str()) << "\n";
        out << "  Betalingskenmerk:     " << Betalingskenmerk(*a, v) << "\n\n";
        out << "      Rubriek                                                  Omzet         BTW\n";
        // The boxes of the table; the total is shown as 5g, the amount to pay or to get back.
        for (const Rubriek& r : Rubrieken()) {
            // A Rubriek field of 0 means the row has no such column; 0 is passed as a placeholder
            // and is not printed.
            const std::int32_t omzet = r.omzet ? S(r.omzet, r.geringOmzet) : 0;
            const std::int32_t btw = r.btw ? S(r.btw, r.geringBtw) : 0;
            // The total row shows the absolute amount, and the label from TotaalLabel says whether
            // it is paid or received.
            if (r.btw == B_Totaalbedrag)
                Regel(out, "5g", Trim(TotaalLabel(*a, true)), 0, false, Absoluut(btw), true);
            else
                Regel(out, r.code, U(r.nl), omzet, r.omzet != 0, btw, r.btw != 0);
        }
        // The extra line appears only when the current period holds a nonzero value in b_SG_5e.
        if (G(b_SG_5e) != 0)
            out << "  (waarvan suppletie van gering belang " << GetalOpmaak(G(b_SG_5e), 10)
                << ")\n";
        out << "\nOpgaaf ICP " << U(a->Tekst(ic, T_IcpOmschrijving).str()) << "\n";
        out << "  " << U(b.icpStatus) << "\n";
        out << "  " << U(b.icpRegelsTekst) << "\n";
        out << "  Leveringen " << BedragOpmaak(a->IcpBedrag(ic, E_AlleLeveringen), 12, 0)
            << "   Diensten " << BedragOpmaak(a->IcpBedrag(ic, E_DienstenKopie), 12, 0)
            << "   Correcties " << BedragOpmaak(a->IcpBedrag(ic, E_Correcties), 12, 0) << "\n";
        // Sendability is asked separately for the declaration (2) and the ICP statement (3).
        out << "\nVerzendbaar: aangifte " << (Verzendbaar(*a, 2) ? "ja" : "nee") << ", opgaaf "
            << (Verzendbaar(*a, 3) ? "ja" : "nee") << "\n";
        const auto w = WaarschuwingenJson(*a, 0, verzendbaar);
        if (!w.empty()) out << "\nWaarschuwingen:\n";
        for (const auto& x : w) {
            const std::string t = x["tekst"].get<std::string>();
            // Warnings with an empty text are left out of this overview; CmdWarnings prints them
            // all.
            if (t.empty()) continue;
            out << "  [" << x["niveau"].get<int>() << "] " << WaarschuwingsRegel(t) << "\n";
        }
    } catch (const IntOverflow&) {
        env.err << "Een rubriek met de suppletie van gering belang erbij is te groot om te tonen\n";
        return kMislukt;
    }
    env.out << out.str();
    return kGelukt;
}

// Lists the warnings for the kind given with --soort and whether the declaration can be sent,
// which WaarschuwingenJson reports through verzendbaar.
int CmdWarnings(const std::vector<std::string>& args, Omgeving& env) {
    const Opties o =
        LeesOpties(args, true, "Gebruik: vaxito-cli warnings FILE [--soort 0|2|3|4] [--json]");
    auto doc = OpenLezen(o.bestand, env);
    if (!doc) return kMislukt;
    const Aangifte* a = &doc->aangifte();
    bool verzendbaar = true;
    const auto lijst = WaarschuwingenJson(*a, o.soort, verzendbaar);
    if (o.json) {
        nlohmann::ordered_json uit;
        uit["soort"] = o.soort;
        uit["verzendbaar"] = verzendbaar;
        uit["waarschuwingen"] = lijst;
        env.out << uit.dump(2) << "\n";
    } else {
        for (const auto& x : lijst) {
            const std::string t = x["tekst"].get<std::string>();
            env.out << "[" << x["niveau"].get<int>() << "] " << WaarschuwingsRegel(t) << "\n";
        }
        // The message for the unsendable case refers to a level-9 warning.
        env.out << (verzendbaar ? "Verzendbaar\n"
                                : "Niet verzendbaar: er is een waarschuwing van niveau 9\n");
    }
    // The exit code is success even when the declaration cannot be sent; only the output says so.
    return kGelukt;
}

} // namespace vaxito::cli
