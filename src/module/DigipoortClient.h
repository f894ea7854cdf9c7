#pragma once
// The three questions the module asks Digipoort: deliver a submission, the (new) statuses of a
// process, and the processes of a party. Each request is built, checked against the interface's
// schema, signed and posted; a call the gateway did not take (no connection, busy) is tried again
// after growing pauses. A delivery is never posted twice: once it may have reached the gateway,
// the outcome is "onzeker" and the caller asks the status service instead.

#include "module/DigipoortInstellingen.h"
#include "module/DigipoortVerbinding.h"
#include "module/WusBericht.h"
#include "module/WusOndertekening.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace vaxito::module {

enum class Uitkomst {
    Gelukt,
    Geweigerd,      // the gateway answered with a fault: the request was refused
    NietAangenomen, // no connection, TLS refused, busy after every try: nothing arrived
    Onzeker,        // the request may have arrived, its answer did not
};

struct Oproep {
    Uitkomst uitkomst = Uitkomst::NietAangenomen;
    std::string reden; // for the user, when not Gelukt
    Fout fout;         // the gateway's fault code and description, when Geweigerd
};

class DigipoortClient {
public:
    // The certificate must be loaded; both must outlive the client.
    DigipoortClient(const DigipoortInstellingen& inst, const Certificaat& certificaat);

    Oproep Aanleveren(const AanleverVraag& vraag, AanleverAntwoord& antwoord,
                      const std::atomic<bool>& stop);
    // getNieuweStatussenProces, or getStatussenProces when alle is set (from vanaf when given).
    Oproep Statussen(const std::string& kenmerk, bool alle, const std::string& vanaf,
                     std::vector<StatusResultaat>& statussen, const std::atomic<bool>& stop);
    Oproep Processen(const std::string& berichtsoort, const Identiteit& identiteit,
                     std::vector<ProcesResultaat>& processen, const std::atomic<bool>& stop);

    // Waits between tries; replaceable in tests. Answers false when stopped.
    std::function<bool(std::chrono::milliseconds, const std::atomic<bool>&)> wacht;
    // The envelope as it left, for the benchmark and diagnostics.
    std::string laatsteEnvelop;

private:
    Oproep Vraag(const std::string& adres, const std::string& actie, const std::string& body,
                 bool eenmalig, HttpsAntwoord& antwoord, const std::atomic<bool>& stop);

    const DigipoortInstellingen& inst_;
    const Certificaat& certificaat_;
    DigipoortVerbinding verbinding_;
};

} // namespace vaxito::module
