// submit: the submission of the current period, handed to the communication module or left in
// the web-service folder, without questions.

#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "foundation/Cp1252.h"
#include "foundation/Getallen.h"
#include "printing/ui/TPainterRenderer.h"
#include "submission/TMaakVerzending.h"

#include <ostream>

namespace vaxito::cli {
namespace {

// Converts to UTF-8, turns each CRLF into LF and ends with a newline; for example "a\r\n\r\nb"
// becomes "a\n\nb" followed by a newline.
void Schrijf(std::ostream& uit, const std::string& tekst) {
    std::string t = Cp1252NaarUtf8(tekst);
    for (std::size_t i = 0; (i = t.find("\r\n", i)) != std::string::npos;) t.replace(i, 2, "\n");
    uit << t << "\n";
}

} // namespace

int CmdSubmit(const std::vector<std::string>& args, Omgeving& env) {
    const char* gebruik = "Gebruik: vaxito-cli submit FILE --soort aangifte|icp|suppletie "
                          "[--suppletie N] [--route d|w] [--verslag pdf|rtf|geen]";
    std::string bestand, soortTekst;
    int suppletie = 0;
    VerzendOpties opties;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--soort" && i + 1 < args.size()) {
            soortTekst = args[++i];
        } else if (args[i] == "--suppletie" && i + 1 < args.size()) {
            suppletie = GetalOfNul(args[++i]);
            if (suppletie < 1 || suppletie > kAantalSuppleties)
                throw GebruikFout{"--suppletie is 1..20"};
        } else if (args[i] == "--route" && i + 1 < args.size()) {
            opties.route = args[++i];
            // Only "d" or "w" is accepted; without --route, the route keeps VerzendOpties' own
            // value.
            if (opties.route != "d" && opties.route != "w") throw GebruikFout{gebruik};
        } else if (args[i] == "--verslag" && i + 1 < args.size()) {
            const std::string v = args[++i];
            // The report choice goes on as a single letter: p, r or g.
            if (v == "pdf")
                opties.verslag = "p";
            else if (v == "rtf")
                opties.verslag = "r";
            else if (v == "geen")
                opties.verslag = "g";
            else
                throw GebruikFout{gebruik};
        } else if (bestand.empty() && args[i].rfind("-", 0) != 0) {
            bestand = args[i];
        } else {
            throw GebruikFout{gebruik};
        }
    }
    // Stays -1 for a missing or unknown --soort, which the check below rejects.
    opties.soort = soortTekst == "aangifte"    ? kVerzendAangifte
                   : soortTekst == "icp"       ? kVerzendIcp
                   : soortTekst == "suppletie" ? kVerzendSuppletie
                                               : -1;
    if (bestand.empty() || opties.soort < 0) throw GebruikFout{gebruik};

    // Opened for writing, unlike print and xbrl, since TMaakVerzending works on this document.
    auto doc = OpenSchrijven(bestand, env);
    if (!doc) return kMislukt;
    // Calculation errors after choosing the supplement are reported, but the submission still goes
    // ahead.
    if (suppletie) {
        auto bewerking = doc->Bewerk();
        bewerking->ZetHuidigeSuppletie(suppletie);
        Rekenfouten(env, bewerking.Sluit());
    }

    // The PDF report is drawn without a screen.
    afdruk::ZorgVoorGuiApplicatie();
    // Set up on every run, whatever --verslag says.
    afdruk::InstalleerPdfRenderer();
    Instellingen instellingen;
    instellingen.CreateIniBestanden();
    TMaakVerzending verzending(*doc, instellingen);
    const VerzendUitkomst uit = verzending.Voer(opties);
    // Notes are written to stderr before success is checked, so they also appear when the
    // submission fails.
    for (const auto& n : uit.notities) Schrijf(env.err, n);
    if (!uit.gelukt) {
        for (const auto& f : uit.fouten) Schrijf(env.err, f);
        return kMislukt;
    }
    env.out << "Berichtkenmerk: " << uit.berichtkenmerk << "\n";
    for (const auto& b : uit.bestanden) env.out << b.string() << "\n";
    // When the run was not recorded as sent, a line on stdout says so after the file list.
    if (!uit.gestempeld) env.out << "Niet als verzonden vastgelegd (webservice)\n";
    return kGelukt;
}

} // namespace vaxito::cli
