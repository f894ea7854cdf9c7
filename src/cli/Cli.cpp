/*
 * Runs one command line: the leading global options set process-wide state (a fixed clock, the
 * VIES address and the module options), then `--version` or `--help` is answered or the first
 * remaining word is looked up in the command table and its handler runs with the rest. For the
 * whole call, messages shown through the message sink are written to the error stream as UTF-8. A
 * guard object resets the sink, the clock, the VIES address and the module options however `Voer`
 * ends, so a second in-process call starts from the configured state. A `GebruikFout` thrown
 * anywhere, including inside a handler, becomes a message on the error stream and exit status 2.
 */
#include "cli/Cli.h"

#include "foundation/Cp1252.h"
#include "foundation/Datum.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>

namespace vaxito::cli {
namespace {

// The program's own messages go to standard error, in UTF-8.
class StroomSink final : public MeldingSink {
public:
    explicit StroomSink(std::ostream& err) : err_(err) {}
    // Carriage returns are dropped before the Windows-1252 text is converted, so a CRLF message
    // becomes plain lines. The reply is whatever `StandaardAntwoord` gives for the offered
    // buttons; no input is read, so a question never waits on the terminal.
    int Toon(const std::string& tekst, MeldingSoort, unsigned knoppen, int) override {
        std::string regels;
        for (char c : tekst)
            if (c != '\r') regels += c;
        err_ << Cp1252NaarUtf8(regels) << "\n";
        return StandaardAntwoord(knoppen);
    }

private:
    // A reference: the stream must outlive the sink. `Voer` removes the sink again before
    // returning, and its `env.err` outlives that call.
    std::ostream& err_;
};

// Only the head of the general help. `SchrijfHulp` appends one line per entry of `Commandos()`, so
// the listing always matches the dispatch table.
const char* kAlgemeneHulp =
    "Gebruik: vaxito-cli [--today ddmmyyyy] [--vies-url URL] [--digipoort-url URL]\n"
    "                  [--certificaat FILE.p12] [--server-ca FILE.pem] COMMANDO ...\n"
    "\n"
    "Vaxito 2021: de aangifte omzetbelasting, de suppletie en de opgaaf ICP over 2021.\n"
    "FILE is het pad van een aangifte, met of zonder de extensie O21a.\n"
    "\n"
    "Commando's:\n";

void SchrijfHulp(std::ostream& out) {
    out << kAlgemeneHulp;
    for (const auto& c : Commandos()) {
        std::string naam = c.naam;
        // Pads the name to at least 10 characters and always leaves at least one space after it.
        // For example, "new" becomes "new" plus 7 spaces, and "icp-import" (10 characters) becomes
        // 11 characters.
        naam.resize(std::max<std::size_t>(10, naam.size() + 1), ' ');
        out << "  " << naam << c.samenvatting << "\n";
    }
    out << "\n--today ddmmyyyy zet de datum van vandaag voor deze opdracht.\n"
           "--vies-url URL zet het adres van de VIES-service voor deze opdracht.\n"
           "--version toont de versie van het programma.\n"
           "Afsluitcode: 0 gelukt, 1 mislukt, 2 verkeerd gebruik.\n"
           "'vaxito-cli COMMANDO --help' beschrijft een commando.\n";
}

} // namespace

const std::vector<Commando>& Commandos() {
    // A function-local static, built once on the first call. Its order is both the order of the
    // help listing and the order in which `Voer` searches, where the first entry with a matching
    // name wins.
    static const std::vector<Commando> lijst = {
        {"new", "maakt een lege aangifte",
         "Gebruik: vaxito-cli new FILE\nMaakt een nieuwe, lege aangifte. Een bestaand bestand "
         "wordt niet overschreven.\n",
         CmdNew},
        {"import", "maakt of vervangt een aangifte uit een JSON-document",
         "Gebruik: vaxito-cli import JSON FILE\n"
         "Leest het JSON-document (- is standaardinvoer), rekent alles door en slaat FILE op.\n"
         "Een onbekende sleutel, een verkeerd type of een waarde die niet past is een fout;\n"
         "dan wordt niets geschreven.\n",
         CmdImport},
        {"export", "schrijft de aangifte als JSON",
         "Gebruik: vaxito-cli export FILE\nSchrijft de opgeslagen aangifte als JSON naar "
         "standaarduitvoer.\n",
         CmdExport},
        {"set", "wijzigt vakken, rekent door en slaat op",
         "Gebruik: vaxito-cli set FILE TOEWIJZING...\n"
         "  #NNN=tekst         algemene tekst 101..175\n"
         "  #NNNN@P=waarde     bedrag 6001..6120 of tekst 1001..1020 van periode P (1..29)\n"
         "  Fnn=c              vlag F1..F30\n"
         "  btwperiode=TAG     de BTW-periode (1..12, 41..44, 59..66, 99)\n"
         "  icpperiode=TAG     de ICP-periode (1..12, 41..44, 71..74, 99)\n",
         CmdSet},
        {"show", "toont de huidige aangifte en opgaaf",
         "Gebruik: vaxito-cli show FILE [--json]\n"
         "Rekent alles door en toont de vakken, het betalingskenmerk, de termijn, de status en\n"
         "de waarschuwingen. Met --json: het exportdocument plus 'berekend' en 'waarschuwingen'.\n",
         CmdShow},
        {"warnings", "toont de waarschuwingen",
         "Gebruik: vaxito-cli warnings FILE [--soort 0|2|3|4] [--json]\n"
         "Soort 0 overzicht, 2 BTW-aangifte, 3 ICP-opgaaf, 4 suppletie. Een waarschuwing van\n"
         "niveau 9 blokkeert het verzenden.\n",
         CmdWarnings},
        {"xbrl", "maakt het XBRL-bestand van de huidige periode",
         "Gebruik: vaxito-cli xbrl FILE --soort aangifte|icp|suppletie [--suppletie N] [-o UIT]\n"
         "Zonder -o gaat het bestand naar standaarduitvoer. Meldingen van de schrijver gaan naar\n"
         "standaardfout en geven afsluitcode 1.\n",
         CmdXbrl},
        {"vies", "controleert BTW-identificatienummers bij VIES",
         "Gebruik: vaxito-cli [--vies-url URL] vies FILE [--alle] [--json]\n"
         "         vaxito-cli [--vies-url URL] vies CC NUMMER... [--json]\n"
         "Met FILE: de nummers van de huidige ICP-opgaaf, zonder --alle alleen de nog niet\n"
         "gecontroleerde; de uitkomst wordt in de regels bewaard en de aangifte opgeslagen.\n"
         "Met CC NUMMER...: losse nummers van land CC; er wordt niets bewaard.\n"
         "--vies-url URL gebruikt voor deze opdracht een ander adres van de VIES-service.\n"
         "Afsluitcode 0 als elk nummer geldig of ongeldig is bevonden, 1 als er een onbekend\n"
         "bleef.\n",
         CmdVies},
        {"list", "toont de aangiften van een map",
         "Gebruik: vaxito-cli list MAP [--json] [--vorig-jaar]\n"
         "Toont per aangifte de bestandsnaam, de naam, het fiscaal nummer, de laatst verzonden\n"
         "aangifte en opgaaf, de volgende termijn en de status (in gebruik, alleen-lezen).\n"
         "Alleen de koppen van de bestanden worden gelezen. Met --vorig-jaar: de O20a-bestanden.\n",
         CmdList},
        {"convert", "zet aangiften van vorig jaar om",
         "Gebruik: vaxito-cli convert BESTAND_OF_MAP... [--naar MAP] [--overschrijven]\n"
         "                           [--zonder-icp] [--alle-icp-perioden]\n"
         "Zet O20a-bestanden (of alle O20a-bestanden van een map) om naar O21a-bestanden in MAP,\n"
         "zonder --naar in het opslaggebied van dit jaar (Dir_DitJaar). Een bestaande aangifte\n"
         "wordt alleen met --overschrijven vervangen. De ICP-klanten komen mee uit de laatste\n"
         "ICP-periode; --alle-icp-perioden neemt ze uit alle perioden, --zonder-icp laat ze weg.\n"
         "BESTAND mag de extensie O20a hebben. Twee aangiften die dezelfde nieuwe aangifte zouden\n"
         "worden, worden geen van beide omgezet.\n"
         "Per aangifte een regel met het resultaat, bij een fout op standaardfout; afsluitcode 1\n"
         "als er een fout was.\n",
         CmdConvert},
        {"icp-import", "leest ICP-regels uit een CSV-bestand in de huidige periode",
         "Gebruik: vaxito-cli icp-import FILE CSV --modus toevoegen|overschrijven|samenvoegen\n"
         "                             [--ja] [--scheidingsteken puntkomma|komma|tab]\n"
         "Leest de regels van het bestand (kopregel met kolomnamen, gescheiden door ';', ',' of\n"
         "tab; Windows-1252 of UTF-8), controleert en schoont elke cel en voegt de regels toe aan\n"
         "de huidige ICP-periode, vervangt die regels of voegt ze samen per afnemer. Een bestand\n"
         "met fouten of te veel regels wordt in zijn geheel geweigerd. --ja beantwoordt de vraag\n"
         "om bevestiging; zonder --ja is die vraag een fout en wordt niets ingelezen.\n",
         CmdIcpImport},
        {"print", "maakt afdrukken als tekst, RTF of PDF",
         "Gebruik: vaxito-cli print FILE --rapport RAPPORT [--rapport RAPPORT...] [--suppletie N]\n"
         "                          [--engels] [--akkoord] --formaat txt|rtf|pdf [-o UIT]\n"
         "RAPPORT is aangifte, totalen, suppletie, icp, icp-invoer of icp-totalen; meerdere\n"
         "rapporten komen in die volgorde in een bestand. --engels drukt Engelstalig af,\n"
         "--akkoord voegt de akkoordverklaring toe. Zonder -o gaat de uitvoer naar\n"
         "standaarduitvoer. PDF wordt zonder beeldscherm gemaakt.\n",
         CmdPrint},
        {"submit", "maakt het verzendbestand en geeft het aan de communicatiemodule",
         "Gebruik: vaxito-cli submit FILE --soort aangifte|icp|suppletie [--suppletie N]\n"
         "                           [--route d|w] [--verslag pdf|rtf|geen]\n"
         "Rekent door, slaat op, controleert de waarschuwingen (niveau 9 blokkeert) en bij de\n"
         "ICP-opgaaf dubbele regels, maakt en valideert het XBRL-bestand en het verzendverslag en\n"
         "zet beide in de map van de communicatiemodule (route d) of van de webservice (route w).\n"
         "De mappen komen uit de instellingen (sectie Bapi). Toont het berichtkenmerk en de\n"
         "geschreven bestanden; afsluitcode 1 zonder bestanden en zonder stempel bij een fout.\n",
         CmdSubmit},
        {"module", "verzendt naar Digipoort en toont de status (de eigen communicatiemodule)",
         "Gebruik: vaxito-cli [--digipoort-url URL] [--certificaat FILE.p12] [--server-ca "
         "FILE.pem]\n"
         "                  module verzend|status [--json]\n"
         "verzend: levert elke wachtende verzending van de map van de communicatiemodule af bij\n"
         "  Digipoort en volgt de afgeleverde tot er geen nieuwe status meer komt.\n"
         "status: toont elke verzending met berichtkenmerk, soort, fiscaal nummer, toestand\n"
         "  (wachtend, afgeleverd, geaccepteerd, fout), kenmerk van Digipoort en de laatste\n"
         "  status; haalt niets op en verzendt niets.\n"
         "--digipoort-url is het basisadres van de diensten (<URL>/aanleverservice/1.2 en\n"
         "<URL>/statusinformatieservice/1.2); --certificaat het PKIoverheid-dienstencertificaat,\n"
         "--server-ca de CA van het certificaat van Digipoort. Zonder deze opties gelden de\n"
         "instellingen van de module (ZOZ.INI, sectie Digipoort). Het wachtwoord van het\n"
         "certificaat komt uit de wachtwoordkluis of uit VAXITO_CERTIFICAAT_WACHTWOORD.\n"
         "Afsluitcode 0 als elke verzending klaar is of zonder fout wacht, 1 bij een fout of een\n"
         "verzending die niet kon worden afgeleverd (de redenen op standaardfout).\n",
         CmdModule},
        {"status", "toont de wachtende en verwerkte verzendingen",
         "Gebruik: vaxito-cli status [--json]\n"
         "Toont de verzendingen in Waiting.bpi en Processing.bpi van de communicatiemodule.\n",
         CmdStatus},
    };
    // The reference stays valid for the rest of the program, because the vector is static.
    return lijst;
}

// Options are taken in a fixed order: `--today` only as the very first word, then the other global
// options in any order, then `--version` or `--help`, then the command. For example, "--vies-url U
// --today 01012021 new x" ends with "Onbekend commando: --today".
int Voer(const std::vector<std::string>& argsIn, Omgeving& env) {
    auto sink = std::make_shared<StroomSink>(env.err);
    // Installed before any parsing, so messages raised while the options or the command are
    // handled already reach `env.err`.
    ZetMeldingSink(sink);
    struct Herstel {
        // A destructor, so the reset also runs when an exception other than `GebruikFout` leaves
        // `Voer`, and on every return.
        ~Herstel() {
            ZetMeldingSink(nullptr);
            ZetKlok(nullptr);
            ZetViesUrl("");
            ZetModuleOpties({});
        }
    } herstel;
    // A copy, because recognised options are erased from its front.
    std::vector<std::string> args = argsIn;
    try {
        if (args.size() >= 2 && args[0] == "--today") {
            const std::string d = args[1];
            // `DatumGeldig` alone does not fix the length, so exactly eight characters are also
            // required.
            if (!DatumGeldig(d) || d.size() != 8)
                throw GebruikFout{"--today verwacht een datum ddmmyyyy, niet " + d};
            // For example, "05032021" gives year `stoi("2021")`, month `stoi("03")` = 3 and day
            // `stoi("05")` = 5, at 12:00:00.
            ZetKlok(std::make_shared<VasteKlok>(DatumTijd{std::stoi(d.substr(4)),
                                                          std::stoi(d.substr(2, 2)),
                                                          std::stoi(d.substr(0, 2)), 12, 0, 0, 0}));
            args.erase(args.begin(), args.begin() + 2);
        }
        // The options before the command, in any order.
        ModuleOpties module;
        // Each global option takes a value, so at least two words are needed. A lone "--vies-url"
        // at the end leaves the loop and is then rejected as an unknown command.
        while (args.size() >= 2) {
            if (args[0] == "--vies-url") {
                // Only the scheme is checked; the rest of the address is passed on as given.
                if (!args[1].starts_with("http://") && !args[1].starts_with("https://"))
                    throw GebruikFout{
                        "--vies-url verwacht een adres http://... of https://..., niet " + args[1]};
                ZetViesUrl(args[1]);
            } else if (args[0] == "--digipoort-url") {
                // Only HTTPS: the services are reached with the client certificate.
                if (!args[1].starts_with("https://"))
                    throw GebruikFout{"--digipoort-url verwacht een adres https://..., niet " +
                                      args[1]};
                // Kept in a local until the loop ends; `ZetModuleOpties` installs all three
                // together.
                module.url = args[1];
            } else if (args[0] == "--certificaat") {
                module.certificaat = args[1];
            } else if (args[0] == "--server-ca") {
                module.serverCa = args[1];
            } else {
                // The first word that is not a global option ends the loop. Options after the
                // command name belong to that command.
                break;
            }
            args.erase(args.begin(), args.begin() + 2);
        }
        // Called even when no module option was given. Empty fields then stand for the configured
        // values, and a previous call's values are overwritten.
        ZetModuleOpties(module);
        if (!args.empty() && (args[0] == "--version" || args[0] == "-V")) {
            env.out << "vaxito-cli " << VAXITO_VERSIE << "\n";
            return kGelukt;
        }
        // With no command at all the help goes to standard error and counts as wrong usage (2). An
        // explicit `--help` or `-h` prints it to standard output with status 0.
        if (args.empty() || args[0] == "--help" || args[0] == "-h") {
            SchrijfHulp(args.empty() ? env.err : env.out);
            return args.empty() ? kGebruik : kGelukt;
        }
        // An exact, case-sensitive match on the command name.
        for (const auto& c : Commandos()) {
            if (args[0] != c.naam) continue;
            const std::vector<std::string> rest(args.begin() + 1, args.end());
            // A `--help` or `-h` anywhere after the command wins, even where it stands as an
            // option's value. For example, "print F --rapport -h" prints the help of print.
            for (const auto& a : rest)
                if (a == "--help" || a == "-h") {
                    env.out << c.hulp;
                    return kGelukt;
                }
            // The handler's return value is the exit status. A `GebruikFout` it throws is caught
            // below like one from the option parsing.
            return c.voer(rest, env);
        }
        throw GebruikFout{"Onbekend commando: " + args[0]};
    } catch (const GebruikFout& f) {
        env.err << f.tekst << "\n(zie vaxito-cli --help)\n";
        return kGebruik;
    }
}

} // namespace vaxito::cli
