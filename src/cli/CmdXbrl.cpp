// xbrl: the submission instance of the current period, without sending it.

#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "foundation/Getallen.h"
#include "foundation/Teksten.h"
#include "model/BtwBerekening.h"
#include "model/Slots.h"
#include "settings/Instellingen.h"
#include "submission/SchemaValidatie.h"
#include "submission/TMaakVerzending.h"
#include "submission/TXbrl_Btw.h"

#include <ostream>

namespace vaxito::cli {

int CmdXbrl(const std::vector<std::string>& args, Omgeving& env) {
    const char* gebruik =
        "Gebruik: vaxito-cli xbrl FILE --soort aangifte|icp|suppletie [--suppletie N] [-o UIT]";
    std::string bestand, soortTekst, uit;
    int suppletie = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--soort" && i + 1 < args.size()) {
            soortTekst = args[++i];
        } else if (args[i] == "--suppletie" && i + 1 < args.size()) {
            suppletie = GetalOfNul(args[++i]);
            if (suppletie < 1 || suppletie > kAantalSuppleties)
                throw GebruikFout{"--suppletie is 1..20"};
        } else if (args[i] == "-o" && i + 1 < args.size()) {
            uit = args[++i];
        } else if (bestand.empty() && args[i].rfind("-", 0) != 0) {
            bestand = args[i];
        } else {
            throw GebruikFout{gebruik};
        }
    }
    int soort = -1;
    if (soortTekst == "aangifte") soort = kXbrlAangifte;
    if (soortTekst == "icp") soort = kXbrlIcp;
    if (soortTekst == "suppletie") soort = kXbrlSuppletie;
    if (bestand.empty() || soort < 0) throw GebruikFout{gebruik};

    // Opened only for reading; the supplement choice below changes the document only in memory.
    auto doc = OpenLezen(bestand, env);
    if (!doc) return kMislukt;
    if (suppletie) {
        auto bewerking = doc->Bewerk();
        bewerking->ZetHuidigeSuppletie(suppletie);
        Rekenfouten(env, bewerking.Sluit());
    }
    const Aangifte* a = &doc->aangifte();
    // Takes the sequence number of the current period, or of the current supplement; the message
    // reference is built for run + 1, so sequence number 3 gives the reference for run 4.
    int run = 0;
    if (soort == kXbrlAangifte) run = a->Getal(a->HuidigeBtwPeriode(), B_VolgnummerBtw);
    if (soort == kXbrlIcp) run = a->Getal(a->HuidigeIcpPeriode(), B_VolgnummerIcp);
    if (soort == kXbrlSuppletie) run = a->Suppletie(a->HuidigeSuppletie()).Volgnummer;
    Instellingen instellingen;
    instellingen.CreateIniBestanden();
    const XbrlGegevens g =
        XbrlGegevensUit(instellingen, KantoorUit(instellingen), Berichtkenmerk(*a, soort, run + 1));
    TXbrl_Btw x;
    const std::string identifier =
        VolledigBtwNummer(a->Algemeen(Finummer), a->Algemeen(P_Nummereenheid));
    // A failed instance ends the command with no message written here.
    if (!x.MakeXBRL(*a, soort, identifier, g)) return kMislukt;
    // An instance the taxonomy refuses never leaves the program.
    if (const auto fouten = ValideerXbrl(x.tekst); !fouten.empty()) {
        env.err << "Het XBRL-bestand voldoet niet aan de taxonomie:\n";
        for (const auto& f : fouten) env.err << f << "\n";
        return kMislukt;
    }
    // Without -o the instance goes to standard output.
    if (uit.empty()) {
        env.out << x.tekst;
        return kGelukt;
    }
    // SchrijfUitvoer is also given the document's file path, together with the subject used in its
    // messages.
    return SchrijfUitvoer(uit, x.tekst, doc->Bestand(), "Het XBRL-bestand", env) ? kGelukt
                                                                                 : kMislukt;
}

} // namespace vaxito::cli
