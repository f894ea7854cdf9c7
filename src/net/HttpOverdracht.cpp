/*
 * Runs one HTTP POST, or a connect-only test, through libcurl's multi interface on a multi handle
 * that the session keeps across calls. Voer builds an easy handle and sets its options through
 * ZetOpties. It shares one Overdracht record with the write callback Schrijf and the progress
 * callback Voortgang, which raise its flags and track when bytes last moved. After the transfer,
 * Voer turns libcurl's result and those flags into an HttpUitkomst, and Soort sorts the remaining
 * libcurl codes into error kinds.
 */
#include "net/HttpOverdracht.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vaxito {
namespace {

// How often a waiting transfer looks at the stop flag and the read time-out.
constexpr int kPollMs = 50;

// Runs from the HttpSessie constructor, so global init comes before the first curl_multi_init;
// call_once keeps it to one run even when sessions are built on several threads.
void CurlKlaar() {
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The state of one transfer, shared by Voer, Schrijf and Voortgang through libcurl's user pointer
// and living only for one Voer call.
struct Overdracht {
    const std::atomic<bool>* stop = nullptr;
    std::chrono::milliseconds leesTijd{0};
    std::size_t maxAntwoord = 0;
    // Voer resets this when the connection is made, so time spent connecting never counts against
    // leesTijd.
    std::chrono::steady_clock::time_point laatsteBeweging = std::chrono::steady_clock::now();
    // Downloaded plus uploaded bytes as last seen; a change in this total counts as movement.
    curl_off_t bewogen = 0;
    bool verbonden = false;
    bool tijdVerstreken = false;
    bool teGroot = false;
    std::string inhoud;
};

// Returning 0 instead of n makes libcurl abort with a write error; teGroot lets Voer report
// TeGroot instead. Example: maxAntwoord 1048576, 1048000 held, a chunk of 1000 gives 1049000 and
// aborts; an answer of exactly maxAntwoord still fits.
size_t Schrijf(char* data, size_t grootte, size_t aantal, void* gebruiker) {
    auto* o = static_cast<Overdracht*>(gebruiker);
    const size_t n = grootte * aantal;
    if (o->inhoud.size() + n > o->maxAntwoord) {
        o->teGroot = true;
        return 0;
    }
    o->inhoud.append(data, n);
    return n;
}

// Called by libcurl on every round of the transfer loop: stops on the flag, and measures the
// read time-out from the last byte that moved (the connect time-out is libcurl's own).
int Voortgang(void* gebruiker, curl_off_t, curl_off_t nu, curl_off_t, curl_off_t verstuurd) {
    auto* o = static_cast<Overdracht*>(gebruiker);
    // Checked first, so a stop wins over a read time-out; any non-zero return aborts the transfer.
    if (o->stop->load()) return 1;
    const auto tijd = std::chrono::steady_clock::now();
    // Example: 0 received and 500 sent, then 200 received and 500 sent: 700 differs from 500, so
    // the timer restarts.
    if (nu + verstuurd != o->bewogen) {
        o->bewogen = nu + verstuurd;
        o->laatsteBeweging = tijd;
    }
    // Only after the connection is made, so the connect phase stays under
    // CURLOPT_CONNECTTIMEOUT_MS; a leesTijd of 0 turns this check off.
    if (o->verbonden && o->leesTijd.count() > 0 && tijd - o->laatsteBeweging > o->leesTijd) {
        o->tijdVerstreken = true;
        return 1;
    }
    return 0;
}

struct CurlWis {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LijstWis {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

void ZetOpties(CURL* c, const HttpVerzoek& v, Overdracht& o) {
    // Keeps libcurl from using signals, which a program with several threads cannot share with it.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, v.protocollen.c_str());
    // Redirects are not followed: a 3xx answer comes back as a complete answer with its status.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_URL, v.adres.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(v.verbindTijd.count()));
    if (v.totaalTijd.count() > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(v.totaalTijd.count()));
    // Without this, libcurl never calls the progress callback, and neither the stop flag nor the
    // read time-out would work.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Voortgang);
    // The pointer to o is kept by libcurl, so o must live until the transfer ends.
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &o);
    if (!v.userAgent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, v.userAgent.c_str());
    if (v.eigenVerbinding) {
        curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    }
    if (v.strikteTls) {
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    }
    if (!v.serverCa.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, v.serverCa.c_str());
    if (!v.certificaat.empty()) {
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(c, CURLOPT_SSLCERT, v.certificaat.c_str());
        curl_easy_setopt(c, CURLOPT_KEYPASSWD, v.wachtwoord.c_str());
    }
    const ProxyGegevens& p = v.proxy;
    // Without both, no proxy option is set and libcurl falls back to the environment's proxy
    // variables.
    if (p.gebruik && !p.naam.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, p.naam.c_str());
        // A port outside 1..65535 is not passed on, so libcurl uses a port in the name or its own
        // default.
        if (p.poort > 0 && p.poort < 65536)
            curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(p.poort));
        curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        if (!p.gebruiker.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, p.gebruiker.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, p.wachtwoord.c_str());
            // CURLAUTH_ANY lets libcurl pick whichever method the proxy offers.
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
        }
    }
}

// Reached only when the call was neither stopped, timed out by the read time-out, nor too large.
// Example: CURLE_RECV_ERROR with a detail containing "alert" gives Tls; without "alert" it gives
// Anders.
HttpUitkomst::Fout Soort(CURLcode r, const std::string& detail) {
    switch (r) {
    case CURLE_OK:
        return HttpUitkomst::Fout::Geen;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return HttpUitkomst::Fout::NietVerbonden;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
        return HttpUitkomst::Fout::Tls;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpUitkomst::Fout::TijdVerstreken;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        // A refused client certificate reaches the client as a TLS alert, with TLS 1.3 only
        // after the request was written.
        return detail.find("alert") != std::string::npos ? HttpUitkomst::Fout::Tls
                                                         : HttpUitkomst::Fout::Anders;
    default:
        return HttpUitkomst::Fout::Anders;
    }
}

} // namespace

HttpSessie::HttpSessie() {
    CurlKlaar();
    // May stay null; Voer then answers with an out-of-memory detail.
    multi_ = curl_multi_init();
}

HttpSessie::~HttpSessie() {
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Runs the transfer through the multi interface, so that the loop wakes every kPollMs and the
// progress callback sees the stop flag even while the server is silent.
HttpUitkomst HttpSessie::Voer(const HttpVerzoek& v, const std::atomic<bool>& stop) {
    HttpUitkomst u;
    std::unique_ptr<CURL, CurlWis> c(curl_easy_init());
    CURLM* m = static_cast<CURLM*>(multi_);
    if (!c || !m) {
        // fout keeps its default Anders.
        u.detail = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
        return u;
    }
    Overdracht o;
    o.stop = &stop;
    o.leesTijd = v.leesTijd;
    o.maxAntwoord = v.maxAntwoord;
    // Zeroed, so foutBuffer[0] tells afterwards whether libcurl wrote a message of its own.
    char foutBuffer[CURL_ERROR_SIZE] = {};
    CURL* h = c.get();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, foutBuffer);
    ZetOpties(h, v, o);
    // Declared at function scope because libcurl keeps pointers to the header list and, with
    // CURLOPT_POSTFIELDS, to the body without copying them: both must outlive the transfer.
    std::unique_ptr<curl_slist, LijstWis> koppen;
    if (v.inhoud) {
        curl_slist* lijst = nullptr;
        for (const std::string& kop : v.koppen) lijst = curl_slist_append(lijst, kop.c_str());
        koppen.reset(lijst);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, koppen.get());
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, v.inhoud->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(v.inhoud->size()));
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Schrijf);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &o);
    } else {
        // libcurl only connects, including the TLS handshake for https, and then finishes: a
        // connection test without a request.
        curl_easy_setopt(h, CURLOPT_CONNECT_ONLY, 1L);
    }
    // With TLS the request can only leave after the handshake; the read time-out starts there.
    const bool tls = v.adres.rfind("https:", 0) == 0;

    curl_multi_add_handle(m, h);
    int lopend = 1;
    CURLcode r = CURLE_OK;
    while (lopend) {
        // A multi-level failure ends the loop as CURLE_FAILED_INIT, unless a done message read
        // below replaces it.
        if (curl_multi_perform(m, &lopend) != CURLM_OK) {
            r = CURLE_FAILED_INIT;
            break;
        }
        if (!o.verbonden) {
            curl_off_t tijd = 0;
            // These times stay 0 until the connect (or, with TLS, the handshake) is done; the
            // first non-zero value marks the connection as made.
            curl_easy_getinfo(h, tls ? CURLINFO_APPCONNECT_TIME_T : CURLINFO_CONNECT_TIME_T, &tijd);
            if (tijd > 0) {
                o.verbonden = true;
                o.laatsteBeweging = std::chrono::steady_clock::now();
            }
        }
        // Waits at most kPollMs or until a socket is ready, so Voortgang runs often enough to see
        // the stop flag while the server is silent.
        if (lopend && curl_multi_poll(m, nullptr, 0, kPollMs, nullptr) != CURLM_OK) {
            r = CURLE_FAILED_INIT;
            break;
        }
    }
    int rest = 0;
    // The done message carries the transfer's own result code.
    while (CURLMsg* bericht = curl_multi_info_read(m, &rest))
        if (bericht->msg == CURLMSG_DONE) r = bericht->data.result;
    curl_off_t verstuurd = 0;
    curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &verstuurd);
    // Removing the handle frees the multi handle for the next call; the easy handle itself goes
    // when c leaves scope.
    curl_multi_remove_handle(m, h);

    u.detail = foutBuffer[0] ? std::string(foutBuffer) : curl_easy_strerror(r);
    u.verbonden = o.verbonden;
    u.leesTijdVerstreken = o.tijdVerstreken;
    u.verstuurd = verstuurd;
    if (r == CURLE_OK) {
        u.fout = HttpUitkomst::Fout::Geen;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &u.status);
        u.inhoud = std::move(o.inhoud);
    } else if (stop.load()) {
        u.fout = HttpUitkomst::Fout::Onderbroken;
    } else if (o.tijdVerstreken) {
        u.fout = HttpUitkomst::Fout::TijdVerstreken;
    } else if (o.teGroot) {
        u.fout = HttpUitkomst::Fout::TeGroot;
    } else {
        u.fout = Soort(r, u.detail);
        // For other failures, any part of the answer that arrived is kept.
        u.inhoud = std::move(o.inhoud);
    }
    return u;
}

// Rounds up: 1500 ms gives "2 seconden", 1000 ms gives "1 seconde" and 0 ms gives "0 seconden".
std::string Seconden(std::chrono::milliseconds t) {
    const auto s = (t.count() + 999) / 1000;
    return std::to_string(s) + (s == 1 ? " seconde" : " seconden");
}

} // namespace vaxito
