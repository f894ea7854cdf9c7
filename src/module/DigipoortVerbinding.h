#pragma once
// The HTTPS transport to Digipoort: one POST of a signed envelope over libcurl, with the services
// certificate as TLS client certificate, the gateway's certificate verified against the chosen CA
// (or the system's), no redirects, the proxy of the VIES settings, a connect and a read time-out
// and a stop flag that ends a wait within a tenth of a second. It tells apart what the retry and
// the never-twice rule need: whether the request can have reached the gateway.

#include "module/DigipoortInstellingen.h"
#include "net/HttpOverdracht.h"

#include <atomic>
#include <string>

namespace vaxito::module {

struct HttpsAntwoord {
    enum class Soort {
        Antwoord,      // a complete HTTP answer (any status)
        NietVerbonden, // no connection: the request did not leave
        Tls,           // the TLS handshake failed or was refused: the request was not taken
        Onzeker,       // sent, then no (complete) answer: it may have arrived
        Onderbroken,   // the stop flag ended the call
    };
    Soort soort = Soort::NietVerbonden;
    long status = 0;
    std::string inhoud;
    std::string fout; // why there is no answer, for the user
};

class DigipoortVerbinding {
public:
    DigipoortVerbinding() = default;
    DigipoortVerbinding(const DigipoortVerbinding&) = delete;
    DigipoortVerbinding& operator=(const DigipoortVerbinding&) = delete;

    // eigenVerbinding: on a connection of its own, opened for this request and closed after it.
    HttpsAntwoord Post(const DigipoortInstellingen& inst, const std::string& adres,
                       const std::string& soapActie, const std::string& envelop,
                       bool eigenVerbinding, const std::atomic<bool>& stop);

private:
    HttpSessie sessie_; // keeps the connection open between the calls of one run
};

} // namespace vaxito::module
