#pragma once
// The settings of the communication module: where Digipoort lies, which certificate signs and
// opens the connection, which CA the gateway's certificate must chain to, the values of the
// requests on which public sources differ, and the waits. They live in section "Digipoort" of the
// module's ZOZ.INI in its program folder; the proxy is the one of the VIES settings. One table
// gives every key with its default, so the window, the command line and the documentation read
// the same facts.

#include "net/HttpOverdracht.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vaxito {
class Instellingen;

namespace module {

inline const std::string kSectie = "Digipoort";

struct SleutelStandaard {
    const char* sleutel;
    const char* standaard;
    const char* uitleg;
};
// Every key of section "Digipoort" with its default.
const std::vector<SleutelStandaard>& DigipoortSleutels();

struct DigipoortInstellingen {
    // The base address of the services: <basis>/aanleverservice/1.2 and
    // <basis>/statusinformatieservice/1.2.
    std::string basisAdres;
    bool preproductie = false;
    std::filesystem::path certificaat; // PKCS#12 with the services certificate and its key
    std::filesystem::path serverCa;    // PEM; empty = the system's trusted CAs
    std::string wachtwoord;            // the certificate's password; never written or logged

    std::string identiteitType = "Fi";
    std::string berichtsoortAangifte = "Omzetbelasting";
    std::string berichtsoortIcp = "ICP";
    std::string berichtsoortSuppletie = "Omzetbelasting";
    std::string rolBedrijf = "Bedrijf";
    std::string rolIntermediair = "Intermediair";
    std::string autorisatieAdres = "http://geenausp.nl";
    std::string digest = "sha256"; // "sha256" or "sha1"

    std::vector<std::string> codesGeaccepteerd{"500"};
    std::vector<std::string> codesFout{"210", "220", "230", "311", "321", "410", "510"};

    std::chrono::milliseconds verbindTijd{30000};
    std::chrono::milliseconds leesTijd{120000};
    int pogingen = 4;                             // tries of a call the gateway did not take
    std::chrono::milliseconds pauze{5000};        // before the second try; doubles each time
    std::chrono::milliseconds statusPauze{10000}; // between two rounds of status questions
    int statusRondes = 6;                         // rounds without a final status before stopping

    ProxyGegevens proxy;
    std::string userAgent = std::string("Vaxito2021-module/") + VAXITO_VERSIE;

    std::string AanleverAdres() const { return basisAdres + "/aanleverservice/1.2"; }
    std::string StatusAdres() const { return basisAdres + "/statusinformatieservice/1.2"; }
};

// Reads section "Digipoort" of zozIni (defaults when the file or a key is missing) and the proxy
// from the settings. The password is not read here: see CertificaatWachtwoord.
DigipoortInstellingen LeesDigipoortInstellingen(const std::filesystem::path& zozIni,
                                                Instellingen* instellingen);
// Writes the keys the module window changes.
void SchrijfDigipoortInstellingen(const std::filesystem::path& zozIni,
                                  const DigipoortInstellingen& inst);

// The key of the certificate's password in the credential store.
inline const std::string kWachtwoordSleutel = "DigipoortCertificaat";
// The environment variable that gives the password to a scheduled job without a desktop session.
inline const char* const kWachtwoordVariabele = "VAXITO_CERTIFICAAT_WACHTWOORD";

// "a, b ,c" -> {"a", "b", "c"}
std::vector<std::string> SplitsCodes(const std::string& tekst);

} // namespace module
} // namespace vaxito
