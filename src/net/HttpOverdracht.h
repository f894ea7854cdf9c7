#pragma once
// One HTTP transfer over libcurl, shared by the VIES client and the Digipoort module: a POST (or a
// bare connection test) with a connect time-out, a read time-out measured from the last byte that
// moved, a limit on the answer's size, the proxy of the settings, and a stop flag that ends a wait
// within a tenth of a second, also while a server is silent. The callers decide what an outcome
// means for their service; this part only tells what happened.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace vaxito {

// The proxy server of the settings. Without "gebruik", the environment's proxy (https_proxy, ...)
// applies.
struct ProxyGegevens {
    bool gebruik = false;
    std::string naam;
    int poort = 80;
    std::string gebruiker;
    std::string wachtwoord; // from the credential store; never logged or shown
};

struct HttpVerzoek {
    std::string adres;
    // The protocols libcurl may use: a setting or an answer must not lead it to files or others.
    std::string protocollen = "http,https";
    std::vector<std::string> koppen;     // extra request headers, "Name: value"
    const std::string* inhoud = nullptr; // the POST body; nullptr: only connect (a test)
    std::chrono::milliseconds verbindTijd{10000};
    std::chrono::milliseconds leesTijd{0};   // 0: none
    std::chrono::milliseconds totaalTijd{0}; // 0: none
    std::size_t maxAntwoord = 1 << 20;
    std::string userAgent;
    ProxyGegevens proxy;
    // On a connection of its own, opened for this request and closed after it: libcurl then never
    // sends the request again by itself over a kept connection that turns out to be closed.
    bool eigenVerbinding = false;
    // TLS: at least TLS 1.2 with the peer verified; the CA file (empty: the system's) and a
    // PKCS#12 client certificate with its password (empty: none).
    bool strikteTls = false;
    std::string serverCa;
    std::string certificaat;
    std::string wachtwoord;
};

struct HttpUitkomst {
    enum class Fout {
        Geen,          // a complete HTTP answer (any status)
        NietVerbonden, // the host or proxy was not found, or refused the connection
        Tls,           // the TLS handshake failed or the peer was not accepted
        TijdVerstreken,
        TeGroot,     // the answer passed maxAntwoord
        Onderbroken, // the stop flag ended the call
        Anders,
    };
    Fout fout = Fout::Anders;
    std::string detail; // libcurl's own words on what went wrong
    long status = 0;
    std::string inhoud;
    bool verbonden = false;          // the connection (with TLS: the handshake) was made
    bool leesTijdVerstreken = false; // no byte moved for leesTijd
    long long verstuurd = 0;         // bytes of the body that left
};

// The connections of one run, kept open between its calls so that many calls do not each set up a
// new connection and TLS session. Used by one thread at a time.
class HttpSessie {
public:
    HttpSessie();
    ~HttpSessie();
    HttpSessie(const HttpSessie&) = delete;
    HttpSessie& operator=(const HttpSessie&) = delete;

    HttpUitkomst Voer(const HttpVerzoek& verzoek, const std::atomic<bool>& stop);

private:
    void* multi_ = nullptr; // the libcurl multi handle
};

// "1 seconde" or "n seconden", rounded up, for messages about time-outs.
std::string Seconden(std::chrono::milliseconds t);

} // namespace vaxito
