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
#include "pages/BtwAangiftePagina.h"

#include <ostream>
#include <sstream>

namespace vaxito::cli {
namespace {

struct Opties {
    bool json = false;
    int soort = 0;
    std::string bestand;
};

Opties LeesOpties(const std::vector<std::string>& args, bool metSoort, const char* gebruik) {
    Opties o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            o.json = true;
        } else if (metSoort && args[i] == "--soort" && i + 1 < args.size()) {
            const std::string s = args[++i];
            if (s != "0" && s != "2" && s != "3" && s != "4")
                throw GebruikFout{"--soort is 0, 2, 3 of 4"};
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
    for (char& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    return Zichtbaar(t);
}

void Regel(std::ostream& out, const char* box, const std::string& naam, std::int32_t omzet,
           bool metOmzet, std::int32_t btw, bool metBtw) {
    std::string n = naam;
    n.resize(50, ' ');
    out << "  " << box << "  " << n << (metOmzet ? GetalOpmaak(omzet, 12) : std::string(12, ' '))
        << (metBtw ? GetalOpmaak(btw, 12) : std::string()) << "\n";
}

} // namespace

int CmdShow(const std::vector<std::string>& args, Omgeving& env) {
    const Opties o = LeesOpties(args, false, "Gebruik: vaxito-cli show FILE [--json]");
    auto doc = OpenLezen(o.bestand, env);
    if (!doc) return kMislukt;
    const Aangifte* a = &doc->aangifte();
    bool verzendbaar = true;
    if (o.json) {
        auto uit = NaarJson(*a);
        uit["berekend"] = BerekendJson(*a);
        uit["waarschuwingen"] = WaarschuwingenJson(*a, 0, verzendbaar);
        env.out << uit.dump(2) << "\n";
        return kGelukt;
    }
    // The text is built first, so a box that overflows prints nothing half.
    std::ostringstream out;
    try {
        const Berekend& b = a->berekend();
        const int v = a->HuidigeBtwPeriode(), ic = a->HuidigeIcpPeriode();
        auto G = [&](int s) { return a->Getal(v, s); };
        auto S = [&](int box, int corr) { return BoxMetCorrectie(*a, v, box, corr); };
        out << Naam(a->Algemeen(Bedrijfsnaam)) << "  (BTW-nummer " << Naam(a->Algemeen(Finummer))
            << "B" << Naam(a->Algemeen(P_Nummereenheid)) << ")\n\n";
        out << "BTW-aangifte " << U(a->Tekst(v, T_BtwOmschrijving).str()) << "\n";
        out << "  " << U(b.btwStatus) << "\n";
        out << "  Uiterste inzenddatum: " << U(a->Tekst(v, T_Termijn).str()) << "\n";
        out << "  Betalingskenmerk:     " << Betalingskenmerk(*a, v) << "\n\n";
        out << "      Rubriek                                                  Omzet         BTW\n";
        Regel(out, "1a", "Leveringen/diensten belast met hoog tarief",
              S(B_NettoOmzetEenentwintig, b_SG_1a21), true,
              S(B_btwBedragEenentwintig, b_SG_1a21_btw), true);
        Regel(out, "1b", "Leveringen/diensten belast met laag tarief",
              S(B_NettoOmzetnegen, b_SG_1b), true, S(B_btwBedragnegen, b_SG_1b_btw), true);
        Regel(out, "1c", "Overige tarieven, behalve 0%", S(B_diensten, b_SG_1c), true,
              S(B_BTWOverigeprodukten, b_SG_1c_btw), true);
        Regel(out, "1d", "Prive-gebruik", S(B_privegebruik, b_SG_1d), true,
              S(B_privegebruikTotaal, b_SG_1d_btw), true);
        Regel(out, "1e", "Belast met 0% of niet bij u belast", S(B_nul, b_SG_1e), true, 0, false);
        Regel(out, "2a", "Heffing van omzetbelasting naar u verlegd", S(B_VerlegdeBTW, b_SG_2a),
              true, S(B_VerlegdeBTWTotaal, b_SG_2a_btw), true);
        Regel(out, "3a", "Leveringen naar landen buiten de EU", S(B_buitenEU, b_SG_3a), true, 0,
              false);
        Regel(out, "3b", "Leveringen naar/diensten in landen binnen de EU", S(B_binnenEU, b_SG_3b),
              true, 0, false);
        Regel(out, "3c", "Installatie/afstandsverkopen binnen de EU",
              S(B_afstandsverkopen, b_SG_3c), true, 0, false);
        Regel(out, "4a", "Leveringen/diensten uit landen buiten de EU",
              S(B_UItlandenbuitenEU, b_SG_4a), true, S(B_UItlandenbuitenEUTotaal, b_SG_4a_btw),
              true);
        Regel(out, "4b", "Leveringen/diensten uit landen binnen de EU",
              S(B_uitlandenbinnenEU, b_SG_4b), true, S(B_uitlandenbinnenEUTotaal, b_SG_4b_btw),
              true);
        Regel(out, "5a", "Verschuldigde omzetbelasting", 0, false, S(B_omzetbelasting, b_SG_5a),
              true);
        Regel(out, "5b", "Voorbelasting", 0, false, S(B_voorbelasting, b_SG_5b), true);
        Regel(out, "5c", "Subtotaal", 0, false, S(B_bedragSubtotaal, b_SG_5c), true);
        Regel(out, "5d", "Vermindering volgens de kleineondernemersregeling", 0, false,
              S(B_vermindering_KOR, b_SG_5d), true);
        const std::int32_t totaal = S(B_Totaalbedrag, b_SG_5e);
        Regel(out, "5g", Trim(TotaalLabel(*a, true)), 0, false, Absoluut(totaal), true);
        if (G(b_SG_5e) != 0)
            out << "  (waarvan suppletie van gering belang " << GetalOpmaak(G(b_SG_5e), 10)
                << ")\n";
        out << "\nOpgaaf ICP " << U(a->Tekst(ic, T_IcpOmschrijving).str()) << "\n";
        out << "  " << U(b.icpStatus) << "\n";
        out << "  " << U(b.icpRegelsTekst) << "\n";
        out << "  Leveringen " << BedragOpmaak(a->IcpBedrag(ic, E_AlleLeveringen), 12, 0)
            << "   Diensten " << BedragOpmaak(a->IcpBedrag(ic, E_DienstenKopie), 12, 0)
            << "   Correcties " << BedragOpmaak(a->IcpBedrag(ic, E_Correcties), 12, 0) << "\n";
        out << "\nVerzendbaar: aangifte " << (b.AangifteVerzendbaar ? "ja" : "nee") << ", opgaaf "
            << (b.OpgaafVerzendbaar ? "ja" : "nee") << "\n";
        const auto w = WaarschuwingenJson(*a, 0, verzendbaar);
        if (!w.empty()) out << "\nWaarschuwingen:\n";
        for (const auto& x : w) {
            const std::string t = x["tekst"].get<std::string>();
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
        env.out << (verzendbaar ? "Verzendbaar\n"
                                : "Niet verzendbaar: er is een waarschuwing van niveau 9\n");
    }
    return kGelukt;
}

} // namespace vaxito::cli
