/*
 * Turns ViesInstellingen into HTTP requests and turns the HttpSessie outcomes into HttpAntwoord
 * values the VIES client can show. Verzoek fills the fields every request shares: timeouts, answer
 * cap, user agent and proxy. PostSoap adds the SOAP headers, the body and the read timeout, and
 * reuses the session's connection. KanVerbinden instead makes a single request on a fresh session.
 * LeesViesInstellingen reads the kind of check, the address and the proxy from the settings.
 */
#include "vies/ViesVerbinding.h"

#include "foundation/Teksten.h"
#include "net/ProxyInstellingen.h"
#include "settings/Instellingen.h"

namespace vaxito {
namespace {

// An answer larger than this is not a VIES answer; reading stops rather than filling memory.
constexpr std::size_t kMaxAntwoord = 1 << 20;

HttpVerzoek Verzoek(const ViesInstellingen& inst, const std::string& adres) {
    HttpVerzoek v;
    v.adres = adres;
    v.verbindTijd = inst.verbindTijd;
    v.totaalTijd = inst.totaalTijd;
    v.maxAntwoord = kMaxAntwoord;
    v.userAgent = inst.userAgent;
    v.proxy = inst.proxy;
    return v;
}

} // namespace

ViesSessie::ViesSessie() = default;
ViesSessie::~ViesSessie() = default;

HttpAntwoord ViesSessie::PostSoap(const ViesInstellingen& inst, const std::string& envelop,
                                  const std::atomic<bool>& stop) {
    HttpVerzoek v = Verzoek(inst, inst.adres);
    // An empty "Expect:" header stops libcurl from sending "Expect: 100-continue" and waiting for
    // the server before it sends the body.
    v.koppen = {"Content-Type: text/xml; charset=UTF-8", "SOAPAction: \"\"", "Expect:"};
    // Only a pointer is stored, so envelop must outlive the call to Voer below.
    v.inhoud = &envelop;
    v.leesTijd = inst.leesTijd;
    HttpUitkomst u = sessie_.Voer(v, stop);
    HttpAntwoord a;
    switch (u.fout) {
    case HttpUitkomst::Fout::Geen:
        a.ontvangen = true;
        a.status = u.status;
        a.inhoud = std::move(u.inhoud);
        break;
    case HttpUitkomst::Fout::Onderbroken:
        a.onderbroken = true;
        a.fout = "Onderbroken.";
        break;
    case HttpUitkomst::Fout::TijdVerstreken:
        a.fout = "Geen antwoord van de VIES-service binnen " +
                 Seconden(u.leesTijdVerstreken ? inst.leesTijd
                          : u.verbonden        ? inst.totaalTijd
                                               : inst.verbindTijd) +
                 ".";
        break;
    case HttpUitkomst::Fout::TeGroot:
        a.fout = "Het antwoord van de VIES-service is te groot.";
        break;
    default:
        // Every other failure ends here; detail carries the transport's own reason.
        a.fout = "Geen verbinding met de VIES-service: " + u.detail;
    }
    return a;
}

bool KanVerbinden(const ViesInstellingen& inst, const std::string& adres,
                  const std::atomic<bool>& stop) {
    HttpSessie sessie;
    // No body and no leesTijd are set, so only the connect and total limits apply; any complete
    // answer counts as reachable, whatever its HTTP status.
    return sessie.Voer(Verzoek(inst, adres), stop).fout == HttpUitkomst::Fout::Geen;
}

ViesInstellingen LeesViesInstellingen(Instellingen& inst) {
    ViesInstellingen v;
    v.geavanceerd = inst.LeesGetal(instelling::GeavanceerdeViesCheck) != 0;
    v.adres = Trim(inst.Lees(instelling::ViesAdres));
    // A blank setting falls back to the published endpoint.
    if (v.adres.empty()) v.adres = kViesStandaardAdres;
    v.proxy = LeesProxyGegevens(inst);
    return v;
}

} // namespace vaxito
