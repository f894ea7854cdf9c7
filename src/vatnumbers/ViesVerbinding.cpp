/*
 * Posts SOAP envelopes to the VIES service through libcurl and tests whether an address can be
 * reached. Each transfer gets its own easy handle and an Overdracht record that the write and
 * progress callbacks fill. Voer runs the transfer on a multi handle that wakes every kPollMs, so
 * the stop flag is seen while the server is silent. PostSoap turns libcurl's result and the
 * record's flags into an HttpAntwoord holding either the status and body or one message.
 * ViesSessie keeps one multi handle for its lifetime, while KanVerbinden makes its own.
 */
#include "vatnumbers/ViesVerbinding.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vaxito {
namespace {

// An answer larger than this is not a VIES answer; reading stops rather than filling memory.
constexpr std::size_t kMaxAntwoord = 1 << 20;
// How often a waiting transfer looks at the stop flag and the read time-out.
constexpr int kPollMs = 50;

void CurlKlaar() {
    static std::once_flag eenmaal;
    // std::call_once runs the global init once, even when sessions start on several threads.
    std::call_once(eenmaal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Overdracht {
    // This must point at a flag before the transfer, because Voortgang reads it unchecked.
    const std::atomic<bool>* stop = nullptr;
    std::chrono::milliseconds leesTijd{0};
    std::chrono::steady_clock::time_point laatsteBeweging = std::chrono::steady_clock::now();
    curl_off_t ontvangen = 0;
    bool verbonden = false;
    bool tijdVerstreken = false;
    bool teGroot = false;
    std::string inhoud;
};

size_t Schrijf(char* data, size_t grootte, size_t aantal, void* gebruiker) {
    auto* o = static_cast<Overdracht*>(gebruiker);
    const size_t n = grootte * aantal;
    // Returning fewer bytes than were offered makes libcurl abort; teGroot then tells PostSoap
    // why.
    if (o->inhoud.size() + n > kMaxAntwoord) {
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
    if (o->stop->load()) return 1;
    const auto tijd = std::chrono::steady_clock::now();
    // Bytes received plus bytes sent; any change restarts the read clock.
    if (nu + verstuurd != o->ontvangen) {
        o->ontvangen = nu + verstuurd;
        o->laatsteBeweging = tijd;
    }
    // This applies only once connected and with a positive leesTijd, so 0 turns the read time-out
    // off. Returning 1 aborts the transfer.
    if (o->verbonden && o->leesTijd.count() > 0 && tijd - o->laatsteBeweging > o->leesTijd) {
        o->tijdVerstreken = true;
        return 1;
    }
    return 0;
}

struct CurlWis {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiWis {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct LijstWis {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

void ZetGemeenschappelijk(CURL* c, const ViesInstellingen& inst, Overdracht& o) {
    // Without signals, libcurl's time-outs do not depend on signal handling in the calling thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Only the web: a setting or an answer must not lead libcurl to files or other protocols.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(inst.verbindTijd.count()));
    if (inst.totaalTijd.count() > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(inst.totaalTijd.count()));
    // Progress reporting must be on, or Voortgang is never called and neither the stop flag nor
    // the read time-out works.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Voortgang);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &o);
    if (!inst.userAgent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, inst.userAgent.c_str());
    if (inst.proxy.gebruik && !inst.proxy.naam.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, inst.proxy.naam.c_str());
        // A port outside 1 to 65535 is not passed on.
        if (inst.proxy.poort > 0 && inst.proxy.poort < 65536)
            curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(inst.proxy.poort));
        curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        if (!inst.proxy.gebruiker.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, inst.proxy.gebruiker.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, inst.proxy.wachtwoord.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
        }
    }
}

// Runs one transfer through the multi interface, so that the loop wakes every kPollMs and the
// progress callback sees the stop flag even while the server is silent.
CURLcode Voer(CURLM* m, CURL* c, Overdracht& o) {
    // When the session's multi handle could not be made, nothing runs.
    if (!m) return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(m, c);
    int lopend = 1;
    CURLcode uitkomst = CURLE_OK;
    while (lopend) {
        if (curl_multi_perform(m, &lopend) != CURLM_OK) {
            uitkomst = CURLE_FAILED_INIT;
            break;
        }
        // The read clock restarts at connection, so the time spent connecting counts only against
        // the connect time-out.
        if (!o.verbonden) {
            curl_off_t verbonden = 0;
            curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &verbonden);
            if (verbonden > 0) {
                o.verbonden = true;
                o.laatsteBeweging = std::chrono::steady_clock::now();
            }
        }
        // This waits only while the transfer runs; a failing wait ends the loop as a failure.
        if (lopend && curl_multi_poll(m, nullptr, 0, kPollMs, nullptr) != CURLM_OK) {
            uitkomst = CURLE_FAILED_INIT;
            break;
        }
    }
    int rest = 0;
    // The transfer's own result comes from its DONE message, which replaces the loop's outcome.
    while (CURLMsg* bericht = curl_multi_info_read(m, &rest))
        if (bericht->msg == CURLMSG_DONE) uitkomst = bericht->data.result;
    // Removing the handle frees the multi handle for the next transfer and lets the easy handle be
    // cleaned up.
    curl_multi_remove_handle(m, c);
    return uitkomst;
}

std::string Seconden(std::chrono::milliseconds t) {
    // This rounds up: 1500 ms gives "2 seconden" and 1000 ms gives "1 seconde".
    const auto s = (t.count() + 999) / 1000;
    return std::to_string(s) + (s == 1 ? " seconde" : " seconden");
}

} // namespace

ViesSessie::ViesSessie() {
    CurlKlaar();
    // When this fails multi_ stays null, and every PostSoap then ends with CURLE_OUT_OF_MEMORY.
    multi_ = curl_multi_init();
}

ViesSessie::~ViesSessie() {
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpAntwoord ViesSessie::PostSoap(const ViesInstellingen& inst, const std::string& envelop,
                                  const std::atomic<bool>& stop) {
    HttpAntwoord a;
    std::unique_ptr<CURL, CurlWis> c(curl_easy_init());
    std::unique_ptr<curl_slist, LijstWis> koppen;
    if (!c) {
        a.fout = "De verbinding met de VIES-service kon niet worden gemaakt.";
        return a;
    }
    Overdracht o;
    o.stop = &stop;
    o.leesTijd = inst.leesTijd;
    ZetGemeenschappelijk(c.get(), inst, o);
    curl_slist* lijst = nullptr;
    lijst = curl_slist_append(lijst, "Content-Type: text/xml; charset=UTF-8");
    lijst = curl_slist_append(lijst, "SOAPAction: \"\"");
    // An empty Expect header stops libcurl from waiting for a 100-continue before sending the
    // body.
    lijst = curl_slist_append(lijst, "Expect:");
    koppen.reset(lijst);
    curl_easy_setopt(c.get(), CURLOPT_URL, inst.adres.c_str());
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, koppen.get());
    curl_easy_setopt(c.get(), CURLOPT_POST, 1L);
    // libcurl uses envelop's bytes in place, so the string must live until Voer returns, which the
    // reference ensures.
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, envelop.data());
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelop.size()));
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, Schrijf);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &o);
    const CURLcode r = Voer(static_cast<CURLM*>(multi_), c.get(), o);
    // Any HTTP status counts as received, because judging the status is left to the caller.
    if (r == CURLE_OK) {
        a.ontvangen = true;
        curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &a.status);
        a.inhoud = std::move(o.inhoud);
        return a;
    }
    // The stop flag is tested first, because a stop also aborts through the progress callback.
    if (stop.load()) {
        a.onderbroken = true;
        a.fout = "Onderbroken.";
    } else if (o.tijdVerstreken || r == CURLE_OPERATION_TIMEDOUT) {
        // The message names the limit that ran out: the read time if Voortgang fired, otherwise
        // the total time once connected, otherwise the connect time.
        a.fout = "Geen antwoord van de VIES-service binnen " +
                 Seconden(o.tijdVerstreken ? inst.leesTijd
                          : o.verbonden    ? inst.totaalTijd
                                           : inst.verbindTijd) +
                 ".";
    } else if (o.teGroot) {
        a.fout = "Het antwoord van de VIES-service is te groot.";
    } else {
        a.fout = std::string("Geen verbinding met de VIES-service: ") + curl_easy_strerror(r);
    }
    return a;
}

bool KanVerbinden(const ViesInstellingen& inst, const std::string& adres,
                  const std::atomic<bool>& stop) {
    CurlKlaar();
    std::unique_ptr<CURL, CurlWis> c(curl_easy_init());
    if (!c) return false;
    Overdracht o;
    o.stop = &stop;
    ZetGemeenschappelijk(c.get(), inst, o);
    curl_easy_setopt(c.get(), CURLOPT_URL, adres.c_str());
    // Only the connection is made and no request is sent; o.leesTijd stays 0, so no read time-out
    // applies.
    curl_easy_setopt(c.get(), CURLOPT_CONNECT_ONLY, 1L);
    std::unique_ptr<CURLM, MultiWis> m(curl_multi_init());
    return Voer(m.get(), c.get(), o) == CURLE_OK;
}

} // namespace vaxito
