#include "settings/Kantoor.h"

#include "foundation/AtomischBestand.h"
#include "foundation/ErrorLog.h"
#include "foundation/Getallen.h"
#include "foundation/Identificatie.h"
#include "foundation/Namen.h"
#include "foundation/Teksten.h"
#include "settings/TVynmoorINI.h"

#include <vector>

namespace vaxito {
namespace {

// Groups of lines that older files may lack; a missing group leaves its fields empty.
constexpr std::size_t kGroepEinden[] = {20, 21, 24, 28, 29, 31, 32, 35, 38, 39};

} // namespace

bool LeesKantoor(const std::filesystem::path& map, Kantoor& k) {
    k = Kantoor{};
    try {
        std::string reden;
        if (!BruikbareMap(map.string(), &reden))
            throw std::runtime_error("Opslaggebied kantoorgegevens:\r\n" +
                                     (reden.empty() ? map.string() + " bestaat niet" : reden));
        const auto pad = map / kKantoorBestand;
        std::error_code ec;
        if (!std::filesystem::exists(pad, ec)) return false;
        std::string bytes, fout;
        if (!LeesBestand(pad, bytes, fout, 1u << 20)) throw std::runtime_error(fout);
        const std::vector<std::string> lijnen = TekstRegels(bytes);
        // Lines are kept whole: the other programs of the family store their own fields here, and
        // what this program does not edit goes back exactly as it came.
        for (std::size_t i = 0; i < 19 && i < lijnen.size(); ++i) k.regels[i] = lijnen[i];
        std::size_t van = 19;
        for (std::size_t einde : kGroepEinden) {
            if (lijnen.size() < einde) break; // the file ended before this group
            for (std::size_t i = van; i < einde; ++i) k.regels[i] = lijnen[i];
            van = einde;
        }
        k.regeleinde = Regeleinde(bytes);
        if (k.ContactAchternaam().empty()) {
            std::string v, t, a;
            SplitsNaam(k.regels[13], v, t, a, 15);
            k.ContactVoorletters() = v;
            k.ContactTussenvoegsel() = t;
            k.ContactAchternaam() = a;
        }
        if (k.regels[37].empty()) {
            std::string v, t, a;
            SplitsNaam(k.regels[22], v, t, a, 15);
            k.regels[35] = v;
            k.regels[36] = t;
            k.regels[37] = a;
        }
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("fout in LeesKantoor: \n\r") + e.what(), 0);
        return false;
    }
}

bool SchrijfKantoor(const std::filesystem::path& map, const Kantoor& k) {
    std::string tekst;
    for (const auto& r : k.regels) tekst += r + k.regeleinde;
    std::string fout;
    SchrijfOpties opties;
    opties.gedeeld = true; // the office's data, read by everyone in the office
    if (SchrijfAtomisch(map / kKantoorBestand, tekst, fout, opties)) return true;
    ErrorMessage("fout in SchrijfKantoor: \n\r" + fout, 0);
    return false;
}

int Kantoor::Belastingkantoor(int n) const {
    const std::string& r = regels[n == 1 ? 17 : 18];
    return GetalOfNul(r.substr(0, 3));
}

bool KantoorBeconGeldig(const std::string& tekst) {
    return BeconNummerGeldig(AlleenCijfers(tekst));
}

} // namespace vaxito
