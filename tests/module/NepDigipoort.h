#pragma once
// A fake Digipoort for the module's tests: HTTPS on 127.0.0.1 only, with mutual TLS against the
// test CA. It checks every request as the gateway would (the client certificate, the WS-Security
// signature and that it covers the timestamp, the addressing headers and the body, that the
// token's certificate is the TLS client's, and the body against the interface's schema), takes
// deliveries and releases their statuses one per question. Its loop is bounded and it stops by
// itself when the test ends.

#include "module/TestPki.h"

#include <atomic>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vaxito::module::test {

class NepDigipoort {
public:
    struct Status {
        std::string code, omschrijving, foutcode, foutbeschrijving;
    };
    struct Proces {
        std::string kenmerk, berichtsoort, aanleverkenmerk, rol;
        std::string identiteitNummer, identiteitType;
        std::string inhoud;                                  // the delivered instance
        std::vector<std::pair<Status, std::time_t>> gegeven; // released
        std::vector<Status> wachtend;                        // still to release
    };

    explicit NepDigipoort(const TestPki& pki);
    ~NepDigipoort();
    NepDigipoort(const NepDigipoort&) = delete;
    NepDigipoort& operator=(const NepDigipoort&) = delete;

    std::string Basis() const; // "https://127.0.0.1:<port>"

    // --- Behaviour (set before the module runs) ---
    std::vector<Status> stappen;        // released one per question for new statuses
    bool weigerAanlevering = false;     // answers every delivery with aanleverFault
    bool statusFout = false;            // answers every status question with a fault
    int bezet = 0;                      // answers the next requests with HTTP 503
    bool hangNaAanlevering = false;     // takes the delivery, then never answers
    bool hangZonderAanlevering = false; // never answers a delivery, takes nothing
    bool storingNaAanlevering = false;  // takes the delivery, answers HTTP 500 without a fault
    bool controleren = true;            // checks each request (off: the benchmark's transport)

    // A process as a delivery leaves it, for a delivery whose answer was lost.
    std::string RegistreerProces(const std::string& berichtsoort, const std::string& nummer,
                                 const std::string& type, const std::string& aanleverkenmerk);

    // --- What happened ---
    int Aanleveringen() const;
    int Verzoeken() const;
    int TlsWeigeringen() const;
    std::vector<std::string> Controlefouten() const; // requests that failed a check
    std::string LaatsteAanlevering() const;          // the envelope as received
    std::vector<Proces> Processen() const;

private:
    void Loop();
    void Behandel(int fd);
    std::string Antwoord(const std::string& pad, const std::string& soapActie,
                         const std::string& envelop, const std::string& peerDer, int& status,
                         bool& hang);

    const TestPki& pki_;
    int luister_ = -1;
    int poort_ = 0;
    void* ctx_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread draad_;
    mutable std::mutex mutex_;
    int aanleveringen_ = 0, verzoeken_ = 0, tlsWeigeringen_ = 0, volgnummer_ = 0;
    std::vector<std::string> controlefouten_;
    std::string laatsteAanlevering_;
    std::map<std::string, Proces> processen_;
    std::map<std::string, std::size_t> gemeld_;
};

// Checks a signed envelope as the gateway does; empty when it passes, else the failure. peerDer
// is the TLS client's certificate (empty: not compared).
std::string ControleerEnvelop(const std::string& envelop, const std::string& peerDer,
                              const std::string& verwachtAan);

} // namespace vaxito::module::test
