// new, import and export: whole declarations in and out.

#include "cli/AangifteJson.h"
#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "model/BtwBerekening.h"
#include "storage/TBtwStream.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace vaxito::cli {

int CmdNew(const std::vector<std::string>& args, Omgeving& env) {
    if (args.size() != 1) throw GebruikFout{"Gebruik: vaxito-cli new FILE"};
    const auto bestand = AangifteBestand(args[0]);
    if (std::filesystem::exists(bestand)) {
        env.err << "Bestaat al: " << bestand.string() << "\n";
        return kMislukt;
    }
    auto a = MaakAangifte();
    return Bewaar(args[0], *a, env) ? kGelukt : kMislukt;
}

int CmdImport(const std::vector<std::string>& args, Omgeving& env) {
    if (args.size() != 2) throw GebruikFout{"Gebruik: vaxito-cli import JSON FILE"};
    std::string tekst;
    if (args[0] == "-") {
        std::stringstream ss;
        ss << env.in.rdbuf();
        tekst = ss.str();
    } else {
        std::ifstream in(args[0], std::ios::binary);
        if (!in) {
            env.err << "Kan niet lezen: " << args[0] << "\n";
            return kMislukt;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        tekst = ss.str();
    }
    nlohmann::json doc;
    try {
        doc = LeesJson(tekst);
    } catch (const nlohmann::json::exception& e) {
        env.err << "Geen geldige JSON in " << args[0] << ": " << e.what() << "\n";
        return kMislukt;
    } catch (const JsonFout& f) {
        env.err << "Fout in " << args[0] << ": " << f.what() << "\n";
        return kMislukt;
    }
    auto a = MaakAangifte();
    try {
        UitJson(doc, *a);
    } catch (const JsonFout& f) {
        env.err << "Fout in " << args[0] << ": " << f.what() << "\n";
        return kMislukt;
    }
    return Bewaar(args[1], *a, env) ? kGelukt : kMislukt;
}

int CmdExport(const std::vector<std::string>& args, Omgeving& env) {
    if (args.size() != 1) throw GebruikFout{"Gebruik: vaxito-cli export FILE"};
    auto a = Open(args[0], env);
    if (!a) return kMislukt;
    env.out << NaarJson(*a).dump(2) << "\n";
    return kGelukt;
}

} // namespace vaxito::cli
