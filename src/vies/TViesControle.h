#pragma once
// The VIES verification of the customers on the current ICP statement, as core code that the
// dialog drives: the lines are read from the declaration first (VerzamelViesVragen), the run asks
// the service per line on any thread (VerifieerIcpNummers) and reports every line through a
// callback, and the outcome is written into the declaration afterwards, on the thread that owns
// it (SchrijfViesUitkomsten). The run itself never touches the declaration.

#include "foundation/Klok.h"
#include "model/Aangifte.h"
#include "vies/TSoapResult.h"
#include "vies/ViesVerbinding.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vaxito {

inline const std::string kViesNietBeschikbaar = "VIES (tijdelijk) niet beschikbaar";
inline const std::string kViesServerFout = "Server fout : Probeer het later nogmaals";

// One line of the ICP statement to check, with its texts trimmed.
struct ViesVraag {
    std::size_t positie = 0; // the line in the period's list, from 1
    std::string land, nummer, naam, plaats;
    std::string gecontroleerd; // Landcode + BtwNummer as they stand, for GecontroleerdNummer
};

enum class ViesStaat { Geldig, Ongeldig, Onbekend };

// The outcome for one line: the row of the result list and what the line receives.
struct ViesRegelUitkomst {
    ViesVraag vraag;
    ViesStaat staat = ViesStaat::Onbekend;
    TSoapResult antwoord; // the answer of the last call for this line, if any
    // The row: "Ja", "Nee", empty after a fault, "?" without an answer.
    std::string geldigTekst, naam, adres, foutTekst;
    std::string foutCode; // the service's fault code, when there was one
    // Fields of the line; nullopt leaves a field as it is.
    std::optional<std::string> viesC, viesResultaat;
    bool schrijfAntwoord = false; // ViesKenmerk, ViesDatum and ViesFout from the answer
};

struct ViesRun {
    std::vector<ViesRegelUitkomst> regels;
    bool geenVerbinding = false; // nothing was asked and nothing may be written
    bool onderbroken = false;
    bool fout = false; // an error ended the run; it was reported, and the period is not stamped
    std::size_t verwerkt = 0;
};

// The lines of the current ICP period that have a country and a number, in list order. With
// alleenNieuwe, lines already checked (ViesC "C") are left out.
std::vector<ViesVraag> VerzamelViesVragen(const Aangifte& a, bool alleenNieuwe);

// Writes the outcome of a run into the lines of the current ICP period and stamps the period
// (not when there was no connection or an error ended the run). The one place where a run
// changes the declaration.
void SchrijfViesUitkomsten(Aangifte& a, const ViesRun& run, const DatumTijd& moment);

// #1013 "ddmmyyyy", #1014 "hhnn" and #1015 "dd-mm-yyyy hh:nn" of the current ICP period.
void StempelVerificatie(Aangifte& a, const DatumTijd& moment);

// The result list as one text, as "Alles kopiëren" puts it on the clipboard: the six column
// captions, then one line per row (country, number, valid, name, address, error), every cell
// followed by a TAB and every line by CR LF.
std::string ViesLijstTekst(const ViesRun& run);

// The status line after a run.
std::string ViesStatusTekst(const ViesRun& run, const Aangifte& a);

class TViesControle {
public:
    // Waits for a pause between attempts; answers false when the run was stopped meanwhile.
    using Pauze = std::function<bool(std::chrono::milliseconds)>;

    explicit TViesControle(ViesInstellingen instellingen);

    // One call of the service. True when the service answered (an answer or a fault); false when
    // the call failed, with faultFlag and faultText set.
    bool VraagVies(const std::string& land, const std::string& nummer, const std::string& plaats,
                   const std::string& naam, TSoapResult& result);

    // Whether the service's host, or one of the fallback hosts, can be reached.
    bool InternetVerbinding();

    // The whole run. Calls opRegel after each line and opVoortgang before it (position from 1,
    // count, "country number"). Messages go through ToonMelding.
    ViesRun VerifieerIcpNummers(
        const std::vector<ViesVraag>& vragen,
        const std::function<void(const ViesRegelUitkomst&)>& opRegel = {},
        const std::function<void(std::size_t, std::size_t, const std::string&)>& opVoortgang = {});

    // Stops a run at the next line, during a pause or during a call (from any thread).
    void Onderbreek() { stop_.store(true); }
    bool Onderbroken() const { return stop_.load(); }

    // The pause between attempts; tests replace it so they stay fast.
    void ZetPauze(Pauze pauze) { pauze_ = std::move(pauze); }
    // The pauses after the first, second and third failed attempt.
    static std::chrono::milliseconds PauzeNaPoging(int poging);
    static constexpr int kMaxPogingen = 4;

private:
    void Loop(const std::vector<ViesVraag>& vragen, ViesRun& run,
              const std::function<void(const ViesRegelUitkomst&)>& opRegel,
              const std::function<void(std::size_t, std::size_t, const std::string&)>& opVoortgang);
    bool WachtOnderbreekbaar(std::chrono::milliseconds duur);

    ViesInstellingen inst_;
    ViesSessie sessie_;
    std::atomic<bool> stop_{false};
    Pauze pauze_;
};

} // namespace vaxito
