#include "module/DigipoortVerbinding.h"

namespace vaxito::module {
namespace {

// An answer larger than this is no Digipoort answer; reading stops rather than filling memory.
constexpr std::size_t kMaxAntwoord = 16u << 20;

} // namespace

HttpsAntwoord DigipoortVerbinding::Post(const DigipoortInstellingen& inst, const std::string& adres,
                                        const std::string& soapActie, const std::string& envelop,
                                        bool eigenVerbinding, const std::atomic<bool>& stop) {
    HttpVerzoek v;
    v.adres = adres;
    // Only HTTPS, no redirects: the envelope goes to the configured service and nowhere else.
    v.protocollen = "https";
    v.koppen = {"Content-Type: text/xml; charset=UTF-8", "SOAPAction: \"" + soapActie + "\"",
                "Expect:"};
    v.inhoud = &envelop;
    v.verbindTijd = inst.verbindTijd;
    v.leesTijd = inst.leesTijd;
    v.maxAntwoord = kMaxAntwoord;
    v.userAgent = inst.userAgent;
    v.proxy = inst.proxy;
    v.eigenVerbinding = eigenVerbinding;
    v.strikteTls = true;
    v.serverCa = inst.serverCa;
    v.certificaat = inst.certificaat;
    v.wachtwoord = inst.wachtwoord;
    HttpUitkomst u = sessie_.Voer(v, stop);

    HttpsAntwoord a;
    using F = HttpUitkomst::Fout;
    const std::string tls = "De beveiligde verbinding met Digipoort is mislukt: " + u.detail;
    switch (u.fout) {
    case F::Geen:
        a.soort = HttpsAntwoord::Soort::Antwoord;
        a.status = u.status;
        a.inhoud = std::move(u.inhoud);
        return a;
    case F::Onderbroken:
        // Stopped while the request was out: it may have arrived all the same.
        a.soort = u.verbonden && u.verstuurd > 0 ? HttpsAntwoord::Soort::Onzeker
                                                 : HttpsAntwoord::Soort::Onderbroken;
        a.fout = "Onderbroken.";
        return a;
    case F::NietVerbonden:
        a.soort = HttpsAntwoord::Soort::NietVerbonden;
        a.fout = "Geen verbinding met Digipoort: " + u.detail;
        return a;
    case F::Tls:
        a.soort = HttpsAntwoord::Soort::Tls;
        a.fout = tls;
        return a;
    default:
        break;
    }
    if (!u.verbonden) {
        const bool tijd = u.fout == F::TijdVerstreken;
        a.soort = tijd ? HttpsAntwoord::Soort::NietVerbonden : HttpsAntwoord::Soort::Tls;
        a.fout =
            tijd ? "Geen verbinding met Digipoort binnen " + Seconden(inst.verbindTijd) + "." : tls;
        return a;
    }
    // Connected. A request that did not leave whole cannot have been taken; when TLS broke it
    // off, the gateway refused the connection (its certificate check) and trying again is of no
    // use.
    const bool geheel = u.verstuurd >= static_cast<long long>(envelop.size());
    if (!geheel && u.detail.find("SSL") != std::string::npos && u.inhoud.empty()) {
        a.soort = HttpsAntwoord::Soort::Tls;
        a.fout = tls;
        return a;
    }
    a.soort = geheel ? HttpsAntwoord::Soort::Onzeker : HttpsAntwoord::Soort::NietVerbonden;
    if (u.fout == F::TijdVerstreken)
        a.fout = "Geen antwoord van Digipoort binnen " + Seconden(inst.leesTijd) + ".";
    else if (u.fout == F::TeGroot)
        a.fout = "Het antwoord van Digipoort is te groot.";
    else
        a.fout = "De verbinding met Digipoort is verbroken: " + u.detail;
    return a;
}

} // namespace vaxito::module
