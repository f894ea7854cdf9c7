// list: the declarations of a folder, as the file manager lists them.

#include "cli/Cli.h"
#include "foundation/Cp1252.h"
#include "foundation/Teksten.h"
#include "storage/TDataList.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <ostream>

namespace vaxito::cli {
namespace {

// File names come from the file system; a name that is no Windows-1252-fitting UTF-8 is read as
// Windows-1252, so the output is always valid UTF-8.
std::string NaamUtf8(const std::string& naam) {
    return PastInCp1252(naam) ? naam : Cp1252NaarUtf8(naam);
}

std::string Kolom(const std::string& tekst, std::size_t breedte) {
    std::string s = tekst.substr(0, breedte);
    s.resize(breedte, ' ');
    return s;
}

} // namespace

int CmdList(const std::vector<std::string>& args, Omgeving& env) {
    const char* gebruik = "Gebruik: vaxito-cli list MAP [--json] [--vorig-jaar]";
    std::string map;
    bool json = false, vorigJaar = false;
    for (const auto& a : args) {
        if (a == "--json")
            json = true;
        else if (a == "--vorig-jaar")
            vorigJaar = true;
        else if (map.empty() && a.rfind("-", 0) != 0)
            map = a;
        else
            throw GebruikFout{gebruik};
    }
    if (map.empty()) throw GebruikFout{gebruik};
    std::error_code ec;
    if (!std::filesystem::is_directory(map, ec)) {
        env.err << "Map niet gevonden: " << map << "\n";
        return kMislukt;
    }
    TDataList lijst;
    try {
        lijst.Lees(map, {vorigJaar ? kSoortVorigJaar : kSoortDitJaar}, true);
    } catch (const std::exception& e) {
        env.err << "Fout bij maken bestandsoverzicht: " << e.what() << "\n";
        return kMislukt;
    }

    if (json) {
        auto rijen = nlohmann::json::array();
        for (const auto& r : lijst.Rijen()) {
            rijen.push_back({
                {"bestand", NaamUtf8(r.echteNaam)},
                {"naam", Cp1252NaarUtf8(r.naam)},
                {"fiscaalNummer", Cp1252NaarUtf8(r.fiscaalNummer)},
                {"btwVerzonden", Cp1252NaarUtf8(r.aangifteVerzonden)},
                {"icpVerzonden", Cp1252NaarUtf8(r.icpVerzonden)},
                {"insturenVoor", r.insturenVoor},
                {"status", TDataList::Cel(r, 6)},
                {"leesfout", r.naam == kLeesFoutNaam},
            });
        }
        env.out << rijen.dump(2) << "\n";
        return kGelukt;
    }
    std::string kop;
    for (int k = 0; k < TDataList::kKolommen; ++k)
        kop += Kolom(TDataList::kKoppen[k], TDataList::kBreedtes[k] / 5);
    env.out << TrimRechts(kop) << "\n";
    for (const auto& r : lijst.Rijen()) {
        std::string regel = NaamUtf8(Kolom(r.echteNaam, TDataList::kBreedtes[0] / 5));
        for (int k = 1; k < TDataList::kKolommen; ++k)
            regel += Cp1252NaarUtf8(Kolom(TDataList::Cel(r, k), TDataList::kBreedtes[k] / 5));
        env.out << TrimRechts(regel) << "\n";
    }
    const std::string telling = Trim(lijst.TellingTekst());
    env.out << (telling.empty() ? "Geen aangiften" : telling) << "\n";
    return kGelukt;
}

} // namespace vaxito::cli
