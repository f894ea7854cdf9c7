#include "module/DigipoortVerbinding.h"

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

namespace vaxito::module {
namespace {

// An answer larger than this is no Digipoort answer; reading stops rather than filling memory.
constexpr std::size_t kMaxAntwoord = 16u << 20;
constexpr int kPollMs = 50;

void CurlKlaar() {
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Overdracht {
    const std::atomic<bool>* stop = nullptr;
    std::chrono::milliseconds leesTijd{0};
    std::chrono::steady_clock::time_point laatsteBeweging = std::chrono::steady_clock::now();
    curl_off_t bewogen = 0;
    curl_off_t verstuurd = 0;
    bool verbonden = false;
    bool tijdVerstreken = false;
    bool teGroot = false;
    std::string inhoud;
};

size_t Schrijf(char* data, size_t grootte, size_t aantal, void* gebruiker) {
    auto* o = static_cast<Overdracht*>(gebruiker);
    const size_t n = grootte * aantal;
    if (o->inhoud.size() + n > kMaxAntwoord) {
        o->teGroot = true;
        return 0;
    }
    o->inhoud.append(data, n);
    return n;
}

int Voortgang(void* gebruiker, curl_off_t, curl_off_t nu, curl_off_t, curl_off_t verstuurd) {
    auto* o = static_cast<Overdracht*>(gebruiker);
    if (o->stop->load()) return 1;
    const auto tijd = std::chrono::steady_clock::now();
    o->verstuurd = verstuurd;
    if (nu + verstuurd != o->bewogen) {
        o->bewogen = nu + verstuurd;
        o->laatsteBeweging = tijd;
    }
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

std::string Seconden(std::chrono::milliseconds t) {
    const auto s = (t.count() + 999) / 1000;
    return std::to_string(s) + (s == 1 ? " seconde" : " seconden");
}

} // namespace

DigipoortVerbinding::DigipoortVerbinding() {
    CurlKlaar();
    multi_ = curl_multi_init();
}

DigipoortVerbinding::~DigipoortVerbinding() {
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpsAntwoord DigipoortVerbinding::Post(const DigipoortInstellingen& inst, const std::string& adres,
                                        const std::string& soapActie, const std::string& envelop,
                                        bool eigenVerbinding, const std::atomic<bool>& stop) {
    HttpsAntwoord a;
    std::unique_ptr<CURL, CurlWis> c(curl_easy_init());
    CURLM* m = static_cast<CURLM*>(multi_);
    if (!c || !m) {
        a.fout = "De verbinding met Digipoort kon niet worden gemaakt.";
        return a;
    }
    Overdracht o;
    o.stop = &stop;
    o.leesTijd = inst.leesTijd;
    char foutBuffer[CURL_ERROR_SIZE] = {};
    CURL* h = c.get();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, foutBuffer);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Only HTTPS, no redirects: the envelope goes to the configured service and nowhere else.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // A delivery never travels over a kept connection: libcurl would send it again by itself when
    // such a connection turns out to be closed, and the gateway might then have it twice.
    if (eigenVerbinding) {
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    }
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!inst.serverCa.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, inst.serverCa.c_str());
    curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
    curl_easy_setopt(h, CURLOPT_SSLCERT, inst.certificaat.c_str());
    curl_easy_setopt(h, CURLOPT_KEYPASSWD, inst.wachtwoord.c_str());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(inst.verbindTijd.count()));
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Voortgang);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &o);
    curl_easy_setopt(h, CURLOPT_USERAGENT, inst.userAgent.c_str());
    if (inst.proxy.gebruik && !inst.proxy.naam.empty()) {
        curl_easy_setopt(h, CURLOPT_PROXY, inst.proxy.naam.c_str());
        if (inst.proxy.poort > 0 && inst.proxy.poort < 65536)
            curl_easy_setopt(h, CURLOPT_PROXYPORT, static_cast<long>(inst.proxy.poort));
        curl_easy_setopt(h, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        if (!inst.proxy.gebruiker.empty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, inst.proxy.gebruiker.c_str());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, inst.proxy.wachtwoord.c_str());
            curl_easy_setopt(h, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
        }
    }
    std::unique_ptr<curl_slist, LijstWis> koppen;
    curl_slist* lijst = nullptr;
    lijst = curl_slist_append(lijst, "Content-Type: text/xml; charset=UTF-8");
    lijst = curl_slist_append(lijst, ("SOAPAction: \"" + soapActie + "\"").c_str());
    lijst = curl_slist_append(lijst, "Expect:");
    koppen.reset(lijst);
    curl_easy_setopt(h, CURLOPT_URL, adres.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, koppen.get());
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, envelop.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelop.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Schrijf);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &o);

    curl_multi_add_handle(m, h);
    int lopend = 1;
    CURLcode r = CURLE_OK;
    while (lopend) {
        if (curl_multi_perform(m, &lopend) != CURLM_OK) {
            r = CURLE_FAILED_INIT;
            break;
        }
        if (!o.verbonden) {
            long verbonden = 0;
            // The request can only leave after the TLS handshake.
            curl_off_t tijd = 0;
            curl_easy_getinfo(h, CURLINFO_APPCONNECT_TIME_T, &tijd);
            verbonden = tijd > 0;
            if (verbonden) {
                o.verbonden = true;
                o.laatsteBeweging = std::chrono::steady_clock::now();
            }
        }
        if (lopend && curl_multi_poll(m, nullptr, 0, kPollMs, nullptr) != CURLM_OK) {
            r = CURLE_FAILED_INIT;
            break;
        }
    }
    int rest = 0;
    while (CURLMsg* bericht = curl_multi_info_read(m, &rest))
        if (bericht->msg == CURLMSG_DONE) r = bericht->data.result;
    curl_off_t verstuurd = 0;
    curl_easy_getinfo(h, CURLINFO_SIZE_UPLOAD_T, &verstuurd);
    curl_multi_remove_handle(m, h);

    const std::string detail = foutBuffer[0] ? std::string(foutBuffer) : curl_easy_strerror(r);
    if (r == CURLE_OK) {
        a.soort = HttpsAntwoord::Soort::Antwoord;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &a.status);
        a.inhoud = std::move(o.inhoud);
        return a;
    }
    if (stop.load()) {
        // Stopped while the request was out: it may have arrived all the same.
        a.soort = o.verbonden && verstuurd > 0 ? HttpsAntwoord::Soort::Onzeker
                                               : HttpsAntwoord::Soort::Onderbroken;
        a.fout = "Onderbroken.";
        return a;
    }
    // A refusal of the client certificate reaches the client as a TLS alert, with TLS 1.3 only
    // after the request was written; the gateway has then taken nothing.
    const bool alert = detail.find("alert") != std::string::npos;
    switch (r) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        a.soort = HttpsAntwoord::Soort::NietVerbonden;
        a.fout = "Geen verbinding met Digipoort: " + detail;
        return a;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
        a.soort = HttpsAntwoord::Soort::Tls;
        a.fout = "De beveiligde verbinding met Digipoort is mislukt: " + detail;
        return a;
    default:
        break;
    }
    if (alert && (r == CURLE_RECV_ERROR || r == CURLE_SEND_ERROR)) {
        a.soort = HttpsAntwoord::Soort::Tls;
        a.fout = "De beveiligde verbinding met Digipoort is mislukt: " + detail;
        return a;
    }
    if (!o.verbonden) {
        a.soort = r == CURLE_OPERATION_TIMEDOUT ? HttpsAntwoord::Soort::NietVerbonden
                                                : HttpsAntwoord::Soort::Tls;
        a.fout = r == CURLE_OPERATION_TIMEDOUT
                     ? "Geen verbinding met Digipoort binnen " + Seconden(inst.verbindTijd) + "."
                     : "De beveiligde verbinding met Digipoort is mislukt: " + detail;
        return a;
    }
    // Connected. A request that did not leave whole cannot have been taken; when TLS broke it
    // off, the gateway refused the connection (its certificate check) and trying again is of no
    // use.
    const bool geheel = verstuurd >= static_cast<curl_off_t>(envelop.size());
    if (!geheel && detail.find("SSL") != std::string::npos && o.inhoud.empty()) {
        a.soort = HttpsAntwoord::Soort::Tls;
        a.fout = "De beveiligde verbinding met Digipoort is mislukt: " + detail;
        return a;
    }
    a.soort = geheel ? HttpsAntwoord::Soort::Onzeker : HttpsAntwoord::Soort::NietVerbonden;
    if (o.tijdVerstreken || r == CURLE_OPERATION_TIMEDOUT)
        a.fout = "Geen antwoord van Digipoort binnen " + Seconden(inst.leesTijd) + ".";
    else if (o.teGroot)
        a.fout = "Het antwoord van Digipoort is te groot.";
    else
        a.fout = "De verbinding met Digipoort is verbroken: " + detail;
    return a;
}

} // namespace vaxito::module
