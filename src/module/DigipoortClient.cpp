/*
 * Carries the three Digipoort calls over one retry loop: Aanleveren, Statussen and Processen each
 * build their body and pass it to Vraag, which wraps, signs and posts it, and tries again only
 * while the gateway took nothing. When the transport brings a complete HTTP answer, the caller
 * parses the body, and Beoordeel turns the fault, the status and the parse result into one Oproep.
 * Deliveries pass eenmalig, so a submission that may have arrived is never posted again. The
 * question calls pass false and may be repeated after an uncertain answer.
 */
#include "module/DigipoortClient.h"

#include <ctime>
#include <thread>

namespace vaxito::module {

namespace {

// Sleeps in 20 ms steps, so a raised stop flag ends the wait within about that time; answers false
// when stopped and true after the full pause.
bool Slaap(std::chrono::milliseconds t, const std::atomic<bool>& stop) {
    const auto einde = std::chrono::steady_clock::now() + t;
    while (std::chrono::steady_clock::now() < einde) {
        if (stop.load()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !stop.load();
}

// HTTP statuses with which a gateway or proxy says it took nothing and will again later.
bool Bezet(long status) {
    // Only these two statuses are retried in Vraag; any other status, including other 5xx codes,
    // counts as an answer and goes on to the caller and Beoordeel.
    return status == 503 || status == 429;
}

} // namespace

// wacht starts as Slaap; a test may replace it before the first call to skip the real pauses.
DigipoortClient::DigipoortClient(const DigipoortInstellingen& inst, const Certificaat& certificaat)
    : wacht(Slaap), inst_(inst), certificaat_(certificaat) {}

Oproep DigipoortClient::Vraag(const std::string& adres, const std::string& actie,
                              const std::string& body, bool eenmalig, HttpsAntwoord& antwoord,
                              const std::atomic<bool>& stop) {
    Oproep o;
    // The pause is local and doubles after each wait, so with the defaults of 4 tries and 5 s the
    // waits are 5, 10 and 20 s, and the fourth failure returns without waiting.
    auto pauze = inst_.pauze;
    for (int poging = 1;; ++poging) {
        // A fresh timestamp and message identifier for every try.
        const std::string envelop =
            Envelop(body, actie, adres, NieuwMessageId(), std::time(nullptr), certificaat_.Der());
        std::string ondertekend;
        // A signing failure returns at once with the reason filled in by OndertekenEnvelop;
        // nothing was posted, so there is no retry.
        if (!OndertekenEnvelop(envelop, certificaat_, inst_.digest, ondertekend, o.reden)) {
            o.uitkomst = Uitkomst::NietAangenomen;
            return o;
        }
        antwoord = verbinding_.Post(inst_, adres, actie, ondertekend, eenmalig, stop);
        // Stored before the outcome is judged, so it holds the last envelope posted even when that
        // call failed.
        laatsteEnvelop = std::move(ondertekend);
        using S = HttpsAntwoord::Soort;
        bool opnieuw = false;
        switch (antwoord.soort) {
        case S::Antwoord:
            // Busy is retried even for a delivery, because the gateway took nothing.
            if (Bezet(antwoord.status)) {
                o.uitkomst = Uitkomst::NietAangenomen;
                o.reden = "Digipoort is bezet (HTTP " + std::to_string(antwoord.status) + ").";
                opnieuw = true;
                break;
            }
            o.uitkomst = Uitkomst::Gelukt;
            return o;
        case S::NietVerbonden:
            o.uitkomst = Uitkomst::NietAangenomen;
            o.reden = antwoord.fout;
            opnieuw = true;
            break;
        // A refused handshake would fail the same way again, and a stop ends the call, so both
        // return without another try.
        case S::Tls:
            o.uitkomst = Uitkomst::NietAangenomen;
            o.reden = antwoord.fout;
            return o;
        case S::Onderbroken:
            o.uitkomst = Uitkomst::NietAangenomen;
            o.reden = antwoord.fout;
            return o;
        case S::Onzeker:
            o.uitkomst = Uitkomst::Onzeker;
            o.reden = antwoord.fout;
            // A question may be asked again; a delivery never.
            if (eenmalig) return o;
            opnieuw = true;
            break;
        }
        // o keeps the outcome of the last try, so after the final try, or a stop during the pause,
        // the caller sees why it failed.
        if (!opnieuw || poging >= inst_.pogingen) return o;
        if (!wacht(pauze, stop)) return o;
        pauze *= 2;
    }
}

namespace {

// The answer of a call that came back: a fault, or an HTTP error without one.
Oproep Beoordeel(const HttpsAntwoord& a, bool gelezen, const SoapFout& fout,
                 const std::string& leesReden) {
    Oproep o;
    // A fault in the body wins over the HTTP status: a 500 that carries a fault is Geweigerd with
    // the gateway's code, not a bare HTTP error.
    if (fout.aanwezig) {
        o.uitkomst = Uitkomst::Geweigerd;
        o.fout = fout.fout;
        o.reden = "Digipoort weigert: " + fout.fout.code +
                  (fout.fout.beschrijving.empty() ? "" : " " + fout.fout.beschrijving);
        return o;
    }
    // Checked before the parse result, so an error page that cannot be parsed is reported by its
    // status rather than by the parser's reason.
    if (a.status >= 300) {
        o.uitkomst = Uitkomst::Geweigerd;
        o.reden = "Digipoort antwoordt met HTTP-status " + std::to_string(a.status) + ".";
        return o;
    }
    if (!gelezen) {
        o.uitkomst = Uitkomst::Geweigerd;
        o.reden = leesReden;
        return o;
    }
    o.uitkomst = Uitkomst::Gelukt;
    return o;
}

} // namespace

Oproep DigipoortClient::Aanleveren(const AanleverVraag& vraag, AanleverAntwoord& antwoord,
                                   const std::atomic<bool>& stop) {
    HttpsAntwoord a;
    Oproep o = Vraag(inst_.AanleverAdres(), kActieAanleveren, AanleverBody(vraag), true, a, stop);
    // Only a complete HTTP answer is parsed; any other outcome, including Onzeker, goes back as
    // Vraag left it.
    if (o.uitkomst != Uitkomst::Gelukt) return o;
    SoapFout fout;
    std::string reden;
    const bool gelezen = LeesAanleverAntwoord(a.inhoud, antwoord, fout, reden);
    o = Beoordeel(a, gelezen, fout, reden);
    // An answer without fault but unreadable leaves the delivery open: it may have been taken.
    if (!gelezen && !fout.aanwezig && a.status < 300) o.uitkomst = Uitkomst::Onzeker;
    // A server error without the interface's fault (the gateway failing, or a proxy in between)
    // says nothing about whether the delivery was taken.
    if (!fout.aanwezig && a.status >= 500) o.uitkomst = Uitkomst::Onzeker;
    return o;
}

Oproep DigipoortClient::Statussen(const std::string& kenmerk, bool alle, const std::string& vanaf,
                                  std::vector<StatusResultaat>& statussen,
                                  const std::atomic<bool>& stop) {
    // vanaf is sent only with the full list; for new statuses it is replaced by an empty string.
    const std::string operatie = alle ? "getStatussenProces" : "getNieuweStatussenProces";
    HttpsAntwoord a;
    Oproep o = Vraag(inst_.StatusAdres(), StatusActie(operatie),
                     StatussenBody(operatie, kenmerk, inst_.autorisatieAdres, alle ? vanaf : ""),
                     false, a, stop);
    if (o.uitkomst != Uitkomst::Gelukt) return o;
    SoapFout fout;
    std::string reden;
    const bool gelezen = LeesStatusAntwoord(a.inhoud, statussen, fout, reden);
    // No Onzeker correction here, unlike Aanleveren: a question that went wrong can simply be
    // asked again, so the plain judgement stands.
    return Beoordeel(a, gelezen, fout, reden);
}

Oproep DigipoortClient::Processen(const std::string& berichtsoort, const Identiteit& identiteit,
                                  std::vector<ProcesResultaat>& processen,
                                  const std::atomic<bool>& stop) {
    HttpsAntwoord a;
    Oproep o =
        Vraag(inst_.StatusAdres(), StatusActie("getProcessen"),
              ProcessenBody(berichtsoort, identiteit, inst_.autorisatieAdres), false, a, stop);
    if (o.uitkomst != Uitkomst::Gelukt) return o;
    SoapFout fout;
    std::string reden;
    const bool gelezen = LeesProcessenAntwoord(a.inhoud, processen, fout, reden);
    return Beoordeel(a, gelezen, fout, reden);
}

} // namespace vaxito::module
