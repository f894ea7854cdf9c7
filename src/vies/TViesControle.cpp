/*
 * Checks the VAT numbers of the current ICP period against the VIES service in three steps:
 * VerzamelViesVragen copies the lines out of the declaration, VerifieerIcpNummers asks the service
 * line by line into a ViesRun, and SchrijfViesUitkomsten writes that run back into the
 * declaration. During the run the declaration is not touched. One TViesControle keeps its settings
 * and an HTTP session across calls. Its atomic stop_ flag is read by the loop, the pauses and the
 * calls, and the flag is cleared again at the end of each run.
 */
#include "vies/TViesControle.h"

#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "model/Slots.h"
#include "vies/ViesSoap.h"

#include <array>
#include <thread>

namespace vaxito {
namespace {

// Shown only when neither the service's host nor any fallback host can be reached and the run was
// not stopped meanwhile.
const std::string kGeenVerbinding =
    "Het programma kan niet vaststellen of\n\rer een actieve internet verbinding is.\n\r\n\r"
    "Is bij gebruik van een proxy server deze goed geconfigureerd?\n\r"
    "(zie menu Instellingen > Proxy server).\n\r\n\r"
    "Of probeer het op een later tijdstip nogmaals.";

// Faults that say something about the request itself: asking again gives the same answer.
bool IsBlijvend(std::string_view foutCode) {
    // Any other code, including the empty code after an exception, is tried again, up to
    // kMaxPogingen attempts.
    return foutCode == "INVALID_INPUT" || foutCode == "INVALID_REQUESTER_INFO" ||
           foutCode == "VAT_BLOCKED" || foutCode == "IP_BLOCKED";
}

std::string Twee(int n) {
    // The substr offsets in StempelVerificatie assume that each part has exactly this width.
    return NulOpvullen(n, 2);
}

std::string RijFout(const std::string& tekst) {
    // A fault text that mentions "endpoint" is shown in the row as kViesServerFout instead.
    return BevatTekst(tekst, "endpoint") ? kViesServerFout : tekst;
}

} // namespace

// positie is the 1-based index passed to Regel, so SchrijfViesUitkomsten can find the same line
// again.
std::vector<ViesVraag> VerzamelViesVragen(const Aangifte& a, bool alleenNieuwe) {
    std::vector<ViesVraag> vragen;
    const TICPData& lijst = a.Icp(a.HuidigeIcpPeriode());
    for (std::size_t i = 1; i <= lijst.Count(); ++i) {
        const IcpRegel& r = lijst.Regel(i);
        ViesVraag v;
        v.land = Trim(r.Landcode.view());
        v.nummer = Trim(r.BtwNummer.view());
        // A line without a country or a number gets no question, so it gets no row and is never
        // written.
        if (v.land.empty() || v.nummer.empty()) continue;
        if (alleenNieuwe && r.ViesC == "C") continue;
        v.positie = i;
        v.naam = Trim(r.Naam.view());
        v.plaats = Trim(r.Plaats.view());
        // Untrimmed on purpose: SchrijfViesUitkomsten compares this exact text to detect a line
        // edited since it was read.
        v.gecontroleerd = r.Landcode.str() + r.BtwNummer.str();
        vragen.push_back(std::move(v));
    }
    return vragen;
}

void StempelVerificatie(Aangifte& a, const DatumTijd& m) {
    const std::string datum = Twee(m.dag) + Twee(m.maand) + NulOpvullen(m.jaar, 4);
    const std::string tijd = Twee(m.uur) + Twee(m.minuut);
    const int p = a.HuidigeIcpPeriode();
    a.ZetTekst(p, T_ViesDatum, datum);
    a.ZetTekst(p, T_ViesTijd, tijd);
    // Rebuilt from the two compact texts, e.g. tijd "0905" becomes "09:05", after the date split
    // as dd-mm-yyyy; ViesStatusTekst shows this text.
    a.ZetTekst(p, T_ViesVoluit,
               datum.substr(0, 2) + "-" + datum.substr(2, 2) + "-" + datum.substr(4) + " " +
                   tijd.substr(0, 2) + ":" + tijd.substr(2, 2));
}

void SchrijfViesUitkomsten(Aangifte& a, const ViesRun& run, const DatumTijd& moment) {
    // When no host was reachable, no line is written and the period is not stamped.
    if (run.geenVerbinding) return;
    const int p = a.HuidigeIcpPeriode();
    const TICPData& lijst = a.Icp(p);
    for (const ViesRegelUitkomst& u : run.regels) {
        // A position past the end of the list, for example after lines were removed, is skipped.
        if (u.vraag.positie < 1 || u.vraag.positie > lijst.Count()) continue;
        // A copy of the line is changed field by field and stored back whole by ZetIcpRegel.
        IcpRegel r = lijst.Regel(u.vraag.positie);
        // A line changed since it was read keeps its own state; CalcICP treats it as unchecked.
        if (r.Landcode.str() + r.BtwNummer.str() != u.vraag.gecontroleerd) continue;
        if (u.viesC) r.ViesC = *u.viesC;
        if (u.viesResultaat) r.ViesResultaat = *u.viesResultaat;
        if (u.schrijfAntwoord) {
            r.ViesKenmerk = u.antwoord.requestIdentifier;
            r.ViesDatum = ViesDatumTekst(u.antwoord.requestDate);
            r.ViesFout = u.antwoord.faultFlag ? 1 : 0;
        }
        r.GecontroleerdNummer = u.vraag.gecontroleerd;
        a.ZetIcpRegel(p, u.vraag.positie, r);
    }
    // An interrupted run is still stamped; only a run ended by an exception is not.
    if (!run.fout) StempelVerificatie(a, moment);
}

// The caption line and every row end each cell with a TAB, the last cell included.
std::string ViesLijstTekst(const ViesRun& run) {
    std::string t;
    for (const char* kop :
         {"Land", "BTW-nummers", "Geldig", "Naam", "Adresgegevens", "Foutmelding"})
        t += std::string(kop) + "\t";
    t += "\r\n";
    for (const ViesRegelUitkomst& u : run.regels) {
        for (const std::string* cel :
             {&u.vraag.land, &u.vraag.nummer, &u.geldigTekst, &u.naam, &u.adres, &u.foutTekst})
            t += *cel + "\t";
        t += "\r\n";
    }
    return t;
}

std::string ViesStatusTekst(const ViesRun& run, const Aangifte& a) {
    if (run.onderbroken) return "Verificatie onderbroken door gebruiker ";
    // After a run ended by an error this shows the stamp that was already there, because
    // SchrijfViesUitkomsten did not renew it.
    return "Verificatie gedaan op " + a.Tekst(a.HuidigeIcpPeriode(), T_ViesVoluit).str();
}

TViesControle::TViesControle(ViesInstellingen instellingen) : inst_(std::move(instellingen)) {}

// Example: poging 1 gives 2000 ms, 2 gives 4000 ms, 3 gives 8000 ms. The shift is clamped to 0..4,
// so the pause stays between 2 s and 32 s.
std::chrono::milliseconds TViesControle::PauzeNaPoging(int poging) {
    // 2, 4, 8 seconds: a busy service gets more room with every refusal.
    return std::chrono::milliseconds(2000) * (1 << std::min(std::max(poging - 1, 0), 4));
}

bool TViesControle::WachtOnderbreekbaar(std::chrono::milliseconds duur) {
    // The replaced pause decides alone, but a stop set during it still makes the wait fail.
    if (pauze_) return pauze_(duur) && !stop_.load();
    const auto einde = std::chrono::steady_clock::now() + duur;
    while (!stop_.load()) {
        const auto nu = std::chrono::steady_clock::now();
        if (nu >= einde) return true;
        // Sleeping in slices of at most 50 ms lets Onderbreek end the wait within about that time.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            einde - nu, std::chrono::milliseconds(50)));
    }
    return false;
}

bool TViesControle::VraagVies(const std::string& land, const std::string& nummer,
                              const std::string& plaats, const std::string& naam,
                              TSoapResult& result) {
    // Cleared so that fields from an earlier attempt for the same line cannot carry over.
    result = TSoapResult{};
    // The same flag tells LeesViesAntwoord which kind of answer to parse.
    const std::string envelop = inst_.geavanceerd
                                    ? CheckVatApproxVerzoek(land, nummer, naam, plaats)
                                    : CheckVatVerzoek(land, nummer);
    const HttpAntwoord h = sessie_.PostSoap(inst_, envelop, stop_);
    // A transport failure leaves faultCode empty.
    if (!h.ontvangen) {
        result.faultFlag = true;
        result.faultText = h.fout;
        return false;
    }
    const SoapUitkomst u = LeesViesAntwoord(h.inhoud, inst_.geavanceerd, result);
    // A SOAP fault is a readable answer too: result then holds the fault, and the call counts as
    // answered.
    if (u != SoapUitkomst::Onleesbaar) return true;
    result.faultFlag = true;
    // Only a non-2xx status replaces the fault text; with a 2xx status it keeps what
    // LeesViesAntwoord left.
    if (h.status < 200 || h.status > 299)
        result.faultText =
            "De VIES-service antwoordde met HTTP-status " + std::to_string(h.status) + ".";
    return false;
}

bool TViesControle::InternetVerbinding() {
    // The fallback hosts are tried only while the run has not been stopped.
    if (KanVerbinden(inst_, inst_.adres, stop_)) return true;
    for (const auto& adres : inst_.controleAdressen)
        if (!stop_.load() && KanVerbinden(inst_, adres, stop_)) return true;
    return false;
}

ViesRun TViesControle::VerifieerIcpNummers(
    const std::vector<ViesVraag>& vragen,
    const std::function<void(const ViesRegelUitkomst&)>& opRegel,
    const std::function<void(std::size_t, std::size_t, const std::string&)>& opVoortgang) {
    ViesRun run;
    // A stop during the connection check counts as an interruption, and no warning is shown.
    if (!InternetVerbinding()) {
        if (stop_.load()) {
            run.onderbroken = true;
        } else {
            run.geenVerbinding = true;
            ToonMelding(kGeenVerbinding, MeldingSoort::Waarschuwing);
        }
        // Cleared so that the next run on this object does not start already stopped.
        stop_.store(false);
        return run;
    }
    try {
        // Rows added before an exception stay in run.regels; fout only keeps the period from being
        // stamped.
        Loop(vragen, run, opRegel, opVoortgang);
    } catch (const std::exception& e) {
        run.fout = true;
        ErrorMessage(std::string("Fout in VerifieerIcpNummers:\r\n") + e.what());
    }
    run.onderbroken = stop_.load();
    if (run.verwerkt == 0 && !run.onderbroken && !run.fout)
        ToonMelding("Er zijn geen ICP records om te controleren.");
    stop_.store(false);
    return run;
}

void TViesControle::Loop(
    const std::vector<ViesVraag>& vragen, ViesRun& run,
    const std::function<void(const ViesRegelUitkomst&)>& opRegel,
    const std::function<void(std::size_t, std::size_t, const std::string&)>& opVoortgang) {
    // A country whose service failed: its further lines are not asked until another country's
    // line has been.
    std::string onbeschikbaar;
    // k is 1-based because it is reported to opVoortgang as the position.
    for (std::size_t k = 1; k <= vragen.size(); ++k) {
        const ViesVraag& v = vragen[k - 1];
        if (opVoortgang) opVoortgang(k, vragen.size(), v.land + " " + v.nummer);
        // Checked after the progress report, so a stopped run shows the line it stopped at but
        // adds no row for it.
        if (stop_.load()) break;
        ViesRegelUitkomst u;
        u.vraag = v;
        bool gevraagd = false;
        // No call is made and gevraagd stays false, so the row gets "?" and kViesNietBeschikbaar.
        if (v.land == "GB") {
            // Not in VIES since the United Kingdom left the union; Northern Ireland is "XI".
            u.viesResultaat = "?";
        } else if (v.land != onbeschikbaar) {
            onbeschikbaar.clear();
            for (int poging = 1;; ++poging) {
                TSoapResult r;
                bool beantwoord = false;
                try {
                    beantwoord = VraagVies(v.land, v.nummer, v.plaats, v.naam, r);
                } catch (const std::exception& e) {
                    r.faultFlag = true;
                    r.faultText = e.what();
                    // An exception is treated as an answered fault with an empty code, so it is
                    // retried like a transient fault.
                    beantwoord = true;
                }
                gevraagd = true;
                u.antwoord = r;
                if (stop_.load()) break;
                // A transport failure is not retried: the country is marked at once and the row
                // falls to the not-available branch.
                if (!beantwoord) {
                    ToonMelding("VIES service " + v.land + " is (tijdelijk) niet beschikbaar.");
                    onbeschikbaar = v.land;
                    break;
                }
                // Example: a fault such as MS_UNAVAILABLE gives four attempts with pauses of 2, 4
                // and 8 s between them, then the loop gives up.
                if (!r.faultFlag || IsBlijvend(r.faultCode) || poging >= kMaxPogingen) break;
                if (!WachtOnderbreekbaar(PauzeNaPoging(poging))) break;
            }
            if (stop_.load()) break; // no row for a line whose attempts were interrupted
        }
        // Lines skipped for an unavailable country, GB lines and lines whose call failed all end
        // in the else branch.
        if (gevraagd && v.land != onbeschikbaar) {
            const TSoapResult& r = u.antwoord;
            u.schrijfAntwoord = true;
            u.naam = r.name;
            u.adres = r.address;
            u.foutCode = r.faultCode;
            if (!r.faultFlag) {
                u.staat = r.valid ? ViesStaat::Geldig : ViesStaat::Ongeldig;
                u.geldigTekst = r.valid ? "Ja" : "Nee";
                u.viesResultaat = r.valid ? "A" : "X";
                u.viesC = "C";
            } else {
                u.foutTekst = RijFout(r.faultText);
                // INVALID_INPUT is the only fault that gives a verdict.
                if (r.faultCode == "INVALID_INPUT") {
                    // The service refuses the country or the number as such.
                    u.staat = ViesStaat::Ongeldig;
                    u.viesResultaat = "X";
                    u.viesC = "C";
                } else {
                    // No verdict: the line stays unchecked, to be asked again later.
                    u.staat = ViesStaat::Onbekend;
                    u.viesResultaat = "?";
                    u.viesC = " ";
                }
            }
        } else {
            u.geldigTekst = "?";
            u.foutTekst = kViesNietBeschikbaar;
            u.foutCode = u.antwoord.faultCode;
        }
        // A member state that stays unavailable through every attempt is treated like a failed
        // call: one message, and its further lines are not asked.
        if (gevraagd && u.foutCode == "MS_UNAVAILABLE" && v.land != onbeschikbaar) {
            ToonMelding("VIES service " + v.land + " is (tijdelijk) niet beschikbaar.");
            onbeschikbaar = v.land;
        }
        // Every line that reaches this point counts, including lines that were not asked.
        ++run.verwerkt;
        run.regels.push_back(u);
        if (opRegel) opRegel(run.regels.back());
    }
}

} // namespace vaxito
