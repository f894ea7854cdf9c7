// print: the print-outs of a declaration as a text file, RTF or PDF.

#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "foundation/Getallen.h"
#include "foundation/Teksten.h"
#include "printing/Afdrukuitvoer.h"
#include "printing/Rapporten.h"
#include "printing/ui/TPainterRenderer.h"
#include "settings/Instellingen.h"
#include "settings/Kantoor.h"
#include "storage/Opslaggebieden.h"

#include <ostream>

namespace vaxito::cli {
namespace {

// Usage text for every argument error in this command; RapportVanNaam also appends it to its own
// message.
const char* kGebruikPrint =
    "Gebruik: vaxito-cli print FILE --rapport aangifte|totalen|suppletie|icp|icp-invoer|"
    "icp-totalen [--suppletie N] [--engels] [--akkoord] --formaat txt|rtf|pdf [-o UIT]";

// Returns the report's position in namen, which CmdPrint uses directly as the index into
// AfdrukOpties::rapporten, so each name selects a report by its place in this list.
int RapportVanNaam(const std::string& naam) {
    static const char* const namen[] = {"aangifte", "totalen",    "suppletie",
                                        "icp",      "icp-invoer", "icp-totalen"};
    for (int i = 0; i < afdruk::kAantalRapporten; ++i)
        if (naam == namen[i]) return i;
    // Any name not in the list ends the command with a usage error; nothing has been opened yet at
    // this point.
    throw GebruikFout{"Onbekend rapport: " + naam + "\n" + kGebruikPrint};
}

} // namespace

int CmdPrint(const std::vector<std::string>& args, Omgeving& env) {
    std::string bestand, formaat, uit;
    int suppletie = 0;
    afdruk::AfdrukOpties gekozen;
    bool engels = false, akkoord = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--rapport" && i + 1 < args.size()) {
            // --rapport may be repeated, and each occurrence switches on one more report; naming
            // the same report twice just sets the same flag again.
            gekozen.rapporten[static_cast<std::size_t>(RapportVanNaam(args[++i]))] = true;
        } else if (args[i] == "--formaat" && i + 1 < args.size()) {
            formaat = args[++i];
        } else if (args[i] == "--suppletie" && i + 1 < args.size()) {
            suppletie = GetalOfNul(args[++i]);
            // Values below 1 or above kAantalSuppleties are refused, so suppletie stays 0 only
            // when the option is absent.
            if (suppletie < 1 || suppletie > kAantalSuppleties)
                throw GebruikFout{"--suppletie is 1..20"};
        } else if (args[i] == "--engels") {
            engels = true;
        } else if (args[i] == "--akkoord") {
            akkoord = true;
        } else if (args[i] == "-o" && i + 1 < args.size()) {
            uit = args[++i];
        } else if (bestand.empty() && args[i].rfind("-", 0) != 0) {
            bestand = args[i];
        } else {
            throw GebruikFout{kGebruikPrint};
        }
    }
    // Stays -1 when --formaat is missing or not one of the three names, and the check below turns
    // that into a usage error.
    int uitvoer = -1;
    if (formaat == "txt") uitvoer = afdruk::kUitvoerTekst;
    if (formaat == "rtf") uitvoer = afdruk::kUitvoerRtf;
    if (formaat == "pdf") uitvoer = afdruk::kUitvoerPdf;
    // At least one report must have been chosen with --rapport; Iets is false for an empty
    // selection.
    if (bestand.empty() || uitvoer < 0 || !gekozen.Iets()) throw GebruikFout{kGebruikPrint};

    auto doc = OpenLezen(bestand, env);
    if (!doc) return kMislukt;
    // The supplement is chosen in a change batch of a document opened only for reading;
    // calculation errors are reported, the result is ignored, and nothing in this command saves
    // the change.
    if (suppletie) {
        auto bewerking = doc->Bewerk();
        bewerking->ZetHuidigeSuppletie(suppletie);
        Rekenfouten(env, bewerking.Sluit());
    }
    const Aangifte* a = &doc->aangifte();

    // The dialog's choices start from the declaration's flags; the options add to them.
    afdruk::AfdrukOpties opties = afdruk::OptiesUitAangifte(*a);
    // The report selection comes only from the command line, while engels and akkoord can only be
    // switched on here, never off.
    opties.rapporten = gekozen.rapporten;
    opties.engels = opties.engels || engels;
    opties.akkoord = opties.akkoord || akkoord;

    Instellingen instellingen;
    instellingen.CreateIniBestanden();
    Opslaggebieden gebieden(instellingen);
    const std::string kantoorMap = gebieden.Kantoor();
    Kantoor kantoor;
    // Without an office folder the default Kantoor is passed to BouwRapporten.
    if (!kantoorMap.empty()) LeesKantoor(kantoorMap, kantoor);
    const std::string afdrukMap = gebieden.Afdrukinstellingen();
    afdruk::AfdrukDocument document =
        afdruk::BouwRapporten(*a, opties, kantoor, afdruk::WinPrinterLees(afdrukMap));
    // The PDF name is derived from the declaration, the options and the input file name.
    document.pdfNaam = afdruk::PdfBestandsnaam(*a, opties, bestand);

    // The GUI application and the PDF renderer are set up only for PDF and before NaarBytes, which
    // draws the pages.
    if (uitvoer == afdruk::kUitvoerPdf) {
        afdruk::ZorgVoorGuiApplicatie();
        afdruk::InstalleerPdfRenderer();
    }
    std::string bytes, fout;
    if (!afdruk::NaarBytes(document, uitvoer, bytes, fout)) {
        env.err << fout << "\n";
        return kMislukt;
    }
    // Without -o the bytes go to standard output unchanged, including binary PDF data.
    if (uit.empty()) {
        env.out << bytes;
        return kGelukt;
    }
    return SchrijfUitvoer(uit, bytes, doc->Bestand(), "De afdruk", env) ? kGelukt : kMislukt;
}

} // namespace vaxito::cli
