/*
 * Cleans and checks the name typed into the dialog. Schoon keeps only the characters
 * TekenToegestaan allows, trims blanks and cuts the result to kMaxLengte. Accepteer uses Schoon to
 * refuse an empty name, or a name whose declaration file already exists in map_, and stores the
 * name only on success. Bestand joins that stored name with the folder and the program extension.
 */
#include "storage/NieuweAangifteNaam.h"

#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "storage/TBtwStream.h"

#include <system_error>

namespace vaxito {
namespace fs = std::filesystem;

bool NieuweAangifteNaam::TekenToegestaan(unsigned char c) {
    // Control characters, DEL and every byte above 126 are refused, so each byte of a multi-byte
    // UTF-8 character is dropped.
    if (c < 32 || c > 126) return false;
    switch (c) {
    case '"':
    case '*':
    case '.':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '\\':
    case '|':
        return false;
    default:
        return true;
    }
}

std::string NieuweAangifteNaam::Schoon(std::string_view tekst) {
    std::string uit;
    for (unsigned char c : tekst)
        if (TekenToegestaan(c)) uit += static_cast<char>(c);
    uit = Trim(uit);
    if (uit.size() > static_cast<std::size_t>(kMaxLengte))
        uit = TrimRechts(uit.substr(0, kMaxLengte));
    return uit;
}

fs::path NieuweAangifteNaam::Bestand() const {
    return map_ / (naam_ + "." + kProgrammaExtensie);
}

bool NieuweAangifteNaam::Accepteer(std::string& veldTekst) {
    // Cleared first, so after a refusal Naam() and Bestand() do not still carry an earlier
    // accepted name.
    naam_.clear();
    const std::string naam = Schoon(veldTekst);
    if (naam.empty()) {
        ToonMelding("U dient een bestandsnaam op te geven", MeldingSoort::Waarschuwing);
        return false;
    }
    bool ongeldig = false;
    // Only forbidden characters in the raw field trigger the notice. Surrounding blanks or extra
    // length that Schoon removes leave the field as typed.
    for (unsigned char c : veldTekst) ongeldig = ongeldig || !TekenToegestaan(c);
    if (ongeldig) {
        ToonMelding("Ongeldige tekens uit de naam worden verwijderd.", MeldingSoort::Informatie);
        veldTekst = naam;
    }
    // The files are shared with systems that ignore case in names, so "Klant" and "klant.O21a"
    // are one declaration there and one row in the file list here.
    const std::string gezocht = naam + "." + kProgrammaExtensie;
    std::error_code ec;
    bool bestaat = fs::exists(map_ / gezocht, ec);
    // A folder that cannot be read ends the scan, and the name is then accepted unless exists
    // already found it.
    for (fs::directory_iterator it(map_, ec), eind; !bestaat && !ec && it != eind; it.increment(ec))
        bestaat = GelijkTekst(it->path().filename().string(), gezocht);
    if (bestaat) {
        ToonMelding("Een bestand met de naam \"" + gezocht +
                        "\" is al aanwezig.\r\nKies een andere naam.",
                    MeldingSoort::Waarschuwing);
        return false;
    }
    naam_ = naam;
    return true;
}

} // namespace vaxito
