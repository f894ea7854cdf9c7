// new, import and export: whole declarations in and out.

#include "cli/AangifteJson.h"
#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "storage/TBtwStream.h"

#include <filesystem>
#include <iostream>
#include <sstream>

namespace vaxito::cli {

// Exactly one argument. The existence check uses the path `AangifteBestand` derives from it, not
// the argument itself.
int CmdNew(const std::vector<std::string>& args, Omgeving& env) {
    if (args.size() != 1) throw GebruikFout{"Gebruik: vaxito-cli new FILE"};
    const auto bestand = AangifteBestand(args[0]);
    if (std::filesystem::exists(bestand)) {
        env.err << "Bestaat al: " << Zichtbaar(bestand.string()) << "\n";
        return kMislukt;
    }
    AangifteDocument doc;
    doc.Nieuw();
    // A fresh, empty declaration, written with `BewaarAls` under the name as given. A failed write
    // gives status 1.
    return BewaarAls(doc, args[0], env) ? kGelukt : kMislukt;
}

int CmdImport(const std::vector<std::string>& args, Omgeving& env) {
    if (args.size() != 2) throw GebruikFout{"Gebruik: vaxito-cli import JSON FILE"};
    std::string tekst;
    // "-" reads all of standard input up to end of file. Any other name goes through `LeesInvoer`,
    // which reports its own failure.
    if (args[0] == "-") {
        std::stringstream ss;
        ss << env.in.rdbuf();
        tekst = ss.str();
    } else if (!LeesInvoer(args[0], tekst, env)) {
        return kMislukt;
    }
    nlohmann::json doc;
    // Both kinds of parse error return before any declaration is built, so nothing is written.
    try {
        doc = LeesJson(tekst);
    } catch (const nlohmann::json::exception& e) {
        env.err << "Geen geldige JSON in " << Zichtbaar(args[0]) << ": " << e.what() << "\n";
        return kMislukt;
    } catch (const JsonFout& f) {
        env.err << "Fout in " << Zichtbaar(args[0]) << ": " << f.what() << "\n";
        return kMislukt;
    }
    AangifteDocument nieuw;
    nieuw.Nieuw();
    bool rekenfout = false;
    try {
        // The JSON is applied to a new, empty declaration, so a key absent from the document keeps
        // its default.
        auto bewerking = nieuw.Bewerk();
        UitJson(doc, bewerking.aangifte());
        // `Sluit` ends the edit and yields the calculation's outcome. `Rekenfouten` reports it and
        // says whether there was an error.
        rekenfout = Rekenfouten(env, bewerking.Sluit());
    } catch (const JsonFout& f) {
        env.err << "Fout in " << Zichtbaar(args[0]) << ": " << f.what() << "\n";
        return kMislukt;
    }
    // The declaration is saved even after a calculation error; that error only turns the exit
    // status into 1.
    if (!BewaarAls(nieuw, args[1], env)) return kMislukt;
    return rekenfout ? kMislukt : kGelukt;
}

int CmdExport(const std::vector<std::string>& args, Omgeving& env) {
    if (args.size() != 1) throw GebruikFout{"Gebruik: vaxito-cli export FILE"};
    auto doc = OpenLezen(args[0], env);
    if (!doc) return kMislukt;
    // The saved declaration as JSON, indented by two spaces, on standard output.
    env.out << NaarJson(doc->aangifte()).dump(2) << "\n";
    return kGelukt;
}

} // namespace vaxito::cli
