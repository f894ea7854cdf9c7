// list: the declarations of a folder, as the file manager lists them.

#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "foundation/Cp1252.h"
#include "foundation/Teksten.h"
#include "storage/TDataList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <ostream>

namespace vaxito::cli {
namespace {

// A column of the text listing: the cell cut or padded to breedte characters. The text is
// UTF-8; a character counts once, whatever its number of bytes.
std::string Kolom(const std::string& tekst, std::size_t breedte) {
    std::string s;
    std::size_t tekens = 0;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const bool nieuwTeken = (static_cast<unsigned char>(tekst[i]) & 0xC0) != 0x80;
        if (nieuwTeken && tekens++ == breedte) break;
        s += tekst[i];
    }
    s.append(breedte - std::min(tekens, breedte), ' ');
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
        env.err << "Map niet gevonden: " << Zichtbaar(map) << "\n";
        return kMislukt;
    }
    TDataList lijst;
    try {
        lijst.Lees(map, {vorigJaar ? kSoortVorigJaar : kSoortDitJaar}, true);
    } catch (const std::exception& e) {
        env.err << "Fout bij maken bestandsoverzicht: " << Zichtbaar(AlsUtf8(e.what())) << "\n";
        return kMislukt;
    }

    if (json) {
        auto rijen = nlohmann::json::array();
        for (const auto& r : lijst.Rijen()) {
            rijen.push_back({
                {"bestand", AlsUtf8(r.echteNaam)},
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
    // Names come from the file system and the files: a control character in one is shown
    // escaped, so that every row is one line.
    for (const auto& r : lijst.Rijen()) {
        std::string regel = Kolom(Zichtbaar(AlsUtf8(r.echteNaam)), TDataList::kBreedtes[0] / 5);
        for (int k = 1; k < TDataList::kKolommen; ++k)
            regel +=
                Kolom(Zichtbaar(Cp1252NaarUtf8(TDataList::Cel(r, k))), TDataList::kBreedtes[k] / 5);
        env.out << TrimRechts(regel) << "\n";
    }
    const std::string telling = Trim(lijst.TellingTekst());
    env.out << (telling.empty() ? "Geen aangiften" : telling) << "\n";
    return kGelukt;
}

} // namespace vaxito::cli
