/*
 * Reads and writes the Digipoort section of the module's ini file, with one static key table as
 * the source of defaults for the string keys. LeesDigipoortInstellingen starts from a default
 * DigipoortInstellingen and reads each key. It trims the values, strips trailing slashes, reduces
 * the digest to two values, splits the code lists, and turns the numeric keys into durations and
 * counts with lower bounds. SchrijfDigipoortInstellingen writes back only the environment, its
 * address, the two certificate paths and the identity type; the other keys in the file keep their
 * values.
 */
#include "module/DigipoortInstellingen.h"

#include "foundation/Teksten.h"
#include "net/ProxyInstellingen.h"
#include "settings/TIniFile.h"

namespace vaxito::module {
namespace fs = std::filesystem;

namespace {

// Used both as table defaults and as fallbacks when an address key is present but empty.
constexpr const char* kProductie = "https://dgp2.procesinfrastructuur.nl/wus/2.0";
constexpr const char* kPreproductie = "https://preprod-dgp2.procesinfrastructuur.nl/wus/2.0";

// Reads seconds as a decimal, so "1.5" becomes 1500 ms; text that stod cannot parse falls back to
// standaard, a negative value becomes 0, and any fraction below a millisecond is cut off.
std::chrono::milliseconds Seconden(const TIniFile& ini, const char* sleutel,
                                   const char* standaard) {
    const std::string t = Trim(ini.ReadString(kSectie, sleutel, standaard));
    double s = 0;
    try {
        s = std::stod(t);
    } catch (...) {
        s = std::stod(standaard);
    }
    if (s < 0) s = 0;
    return std::chrono::milliseconds(static_cast<long long>(s * 1000));
}

} // namespace

const std::vector<SleutelStandaard>& DigipoortSleutels() {
    // Built once on the first call; the numeric keys here describe their defaults, while the reads
    // below pass their own literals to Seconden and ReadInteger.
    static const std::vector<SleutelStandaard> lijst = {
        {"Omgeving", "productie", "productie of preproductie"},
        {"AdresProductie", kProductie, "basisadres van de diensten in productie"},
        {"AdresPreproductie", kPreproductie, "basisadres van de diensten in preproductie"},
        {"Certificaat", "", "PKCS#12-bestand met het PKIoverheid-dienstencertificaat"},
        {"ServerCA", "",
         "PEM-bestand met de CA van het servercertificaat; leeg: die van het systeem"},
        {"IdentiteitType", "Fi", "type van identiteitBelanghebbende: Fi (fiscaal nummer) of BTW"},
        {"BerichtsoortAangifte", "Omzetbelasting", "berichtsoort van de BTW-aangifte"},
        {"BerichtsoortIcp", "ICP", "berichtsoort van de ICP-opgaaf"},
        {"BerichtsoortSuppletie", "Omzetbelasting", "berichtsoort van de suppletie"},
        {"RolBedrijf", "Bedrijf", "rolBelanghebbende als het bedrijf zelf aangeeft"},
        {"RolIntermediair", "Intermediair", "rolBelanghebbende als een consulent aangeeft"},
        {"AutorisatieAdres", "http://geenausp.nl", "autorisatieAdres in elke vraag"},
        {"Digest", "sha256", "digest en handtekening: sha256 of sha1"},
        {"CodesGeaccepteerd", "500", "statuscodes: geaccepteerd door de Belastingdienst"},
        {"CodesFout", "210,220,230,311,321,410,510", "statuscodes: afgewezen, eindstatus"},
        {"VerbindTijd", "30", "seconden voor het opzetten van de verbinding"},
        {"LeesTijd", "120", "seconden zonder antwoord voordat een vraag opgeeft"},
        {"Pogingen", "4", "pogingen van een vraag die de gateway niet aannam"},
        {"Pauze", "5", "seconden voor de tweede poging; verdubbelt elke keer"},
        {"StatusPauze", "10", "seconden tussen twee rondes statusvragen"},
        {"StatusRondes", "6", "rondes zonder nieuwe status voordat het volgen stopt"},
    };
    return lijst;
}

std::vector<std::string> SplitsCodes(const std::string& tekst) {
    std::vector<std::string> delen, codes;
    SplitsOpTeken(tekst, ',', delen);
    // Each part is trimmed before the test, so "500, ,510" gives {"500", "510"}, with empty and
    // blank parts dropped.
    for (const auto& d : delen)
        if (!Trim(d).empty()) codes.push_back(Trim(d));
    return codes;
}

DigipoortInstellingen LeesDigipoortInstellingen(const fs::path& zozIni,
                                                Instellingen* instellingen) {
    DigipoortInstellingen d;
    const TIniFile ini(zozIni);
    // Takes the default from the key table; a key that is not in the table yields an empty string
    // without reading the file.
    auto lees = [&](const char* sleutel) {
        for (const auto& s : DigipoortSleutels())
            if (std::string(s.sleutel) == sleutel)
                return Trim(ini.ReadString(kSectie, sleutel, s.standaard));
        return std::string();
    };
    // Unlike lees, a key that is written but left empty also gets the default.
    auto leesNietLeeg = [&](const char* sleutel, std::string standaard) {
        const std::string w = lees(sleutel);
        return w.empty() ? standaard : w;
    };
    // Any value other than preproductie selects production.
    d.preproductie = GelijkTekst(lees("Omgeving"), "preproductie");
    d.basisAdres = d.preproductie ? leesNietLeeg("AdresPreproductie", kPreproductie)
                                  : leesNietLeeg("AdresProductie", kProductie);
    while (!d.basisAdres.empty() && d.basisAdres.back() == '/') d.basisAdres.pop_back();
    d.certificaat = lees("Certificaat");
    d.serverCa = lees("ServerCA");
    d.identiteitType = leesNietLeeg("IdentiteitType", "Fi");
    d.berichtsoortAangifte = leesNietLeeg("BerichtsoortAangifte", d.berichtsoortAangifte);
    d.berichtsoortIcp = leesNietLeeg("BerichtsoortIcp", d.berichtsoortIcp);
    d.berichtsoortSuppletie = leesNietLeeg("BerichtsoortSuppletie", d.berichtsoortSuppletie);
    d.rolBedrijf = leesNietLeeg("RolBedrijf", d.rolBedrijf);
    d.rolIntermediair = leesNietLeeg("RolIntermediair", d.rolIntermediair);
    // Read with lees, so a value left empty in the file stays empty instead of taking the default.
    d.autorisatieAdres = lees("AutorisatieAdres");
    // Any value but sha1 gives sha256.
    d.digest = GelijkTekst(lees("Digest"), "sha1") ? "sha1" : "sha256";
    // A blank value gives an empty list, replacing the struct's default codes.
    d.codesGeaccepteerd = SplitsCodes(lees("CodesGeaccepteerd"));
    d.codesFout = SplitsCodes(lees("CodesFout"));
    d.verbindTijd = Seconden(ini, "VerbindTijd", "30");
    d.leesTijd = Seconden(ini, "LeesTijd", "120");
    // The lower bound of one means a 0 or a negative count still makes one try; StatusRondes below
    // gets the same bound.
    d.pogingen = std::max(1, ini.ReadInteger(kSectie, "Pogingen", 4));
    d.pauze = Seconden(ini, "Pauze", "5");
    d.statusPauze = Seconden(ini, "StatusPauze", "10");
    d.statusRondes = std::max(1, ini.ReadInteger(kSectie, "StatusRondes", 6));
    // Without settings, the proxy stays as default-constructed.
    if (instellingen) d.proxy = LeesProxyGegevens(*instellingen);
    return d;
}

void SchrijfDigipoortInstellingen(const fs::path& zozIni, const DigipoortInstellingen& d) {
    TIniFile ini(zozIni);
    // Only the current environment's address key is written, so the other environment's address
    // stays as it was; the password is never written.
    ini.WriteString(kSectie, "Omgeving", d.preproductie ? "preproductie" : "productie");
    ini.WriteString(kSectie, d.preproductie ? "AdresPreproductie" : "AdresProductie", d.basisAdres);
    ini.WriteString(kSectie, "Certificaat", d.certificaat.string());
    ini.WriteString(kSectie, "ServerCA", d.serverCa.string());
    ini.WriteString(kSectie, "IdentiteitType", d.identiteitType);
}

} // namespace vaxito::module
