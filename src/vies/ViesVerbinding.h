#pragma once
// The HTTP transport of the VIES client: one POST of a SOAP envelope over libcurl, or a connection
// test. Both honour a stop flag within a tenth of a second, also while waiting for a slow answer,
// and may run on a worker thread.

#include "net/HttpOverdracht.h"
#include "settings/InstellingTabel.h"

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace vaxito {

class Instellingen;

// The published endpoint of the service.
inline const std::string kViesStandaardAdres = instelling::ViesAdres.standaard;

struct ViesInstellingen {
    std::string adres = kViesStandaardAdres;
    // Hosts tried by the connection test when the service's own host cannot be reached, as
    // "https://host/". Empty when the service address was chosen for one run.
    std::vector<std::string> controleAdressen = {"https://europa.eu/",
                                                 "https://www.belastingdienst.nl/"};
    bool geavanceerd = true; // checkVatApprox instead of checkVat
    std::chrono::milliseconds verbindTijd{10000};
    // The longest wait for the next byte of an answer, and for a whole call.
    std::chrono::milliseconds leesTijd{30000};
    std::chrono::milliseconds totaalTijd{120000};
    ProxyGegevens proxy; // without "gebruik", the environment's proxy (https_proxy, ...) applies
    std::string userAgent = std::string("Vaxito2021/") + VAXITO_VERSIE;
};

struct HttpAntwoord {
    bool ontvangen = false; // a complete HTTP answer came back
    long status = 0;
    std::string inhoud;
    std::string fout;         // why no answer came back
    bool onderbroken = false; // the stop flag ended the call
};

// The connections of one run, kept open between its calls so that a run over many lines does not
// set up a new connection and TLS session for every line. Used by one thread at a time.
class ViesSessie {
public:
    ViesSessie();
    ~ViesSessie();
    ViesSessie(const ViesSessie&) = delete;
    ViesSessie& operator=(const ViesSessie&) = delete;

    // POSTs a SOAP 1.1 envelope with Content-Type "text/xml; charset=UTF-8" and an empty
    // SOAPAction.
    HttpAntwoord PostSoap(const ViesInstellingen& inst, const std::string& envelop,
                          const std::atomic<bool>& stop);

private:
    HttpSessie sessie_;
};

// Everything the client needs, read once when a run is prepared: "GeavanceerdeViesCheck"
// (default true) and "ViesAdres" (default the published endpoint) of the program's section, and
// the proxy.
ViesInstellingen LeesViesInstellingen(Instellingen& inst);

// Whether a connection (through the proxy in use) to the host of the address can be made.
bool KanVerbinden(const ViesInstellingen& inst, const std::string& adres,
                  const std::atomic<bool>& stop);

} // namespace vaxito
