#pragma once
// Creating a submission: the VAT return of the current period, the ICP statement of the current
// ICP period or the current supplementary return. The declaration is recalculated and saved, its
// warnings decide whether it may go, the instance is built and validated, the send report is
// printed into memory, and both are handed to the communication module (its send folders and
// waiting list) or left in the web-service folder. Only a successful hand-off stamps the period.
//
// The dialog shows Controle() and calls Verzend() after "Verder..."; the command line calls both
// without a person.

#include "document/AangifteDocument.h"
#include "foundation/TWarningList.h"
#include "settings/Instellingen.h"
#include "settings/Kantoor.h"
#include "storage/TStatuslijst.h"
#include "submission/TXbrl_Btw.h"
#include "submission/Zoz.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vaxito {

// The declaration kinds of a submission.
constexpr int kVerzendAangifte = 0;
constexpr int kVerzendIcp = 1;
constexpr int kVerzendSuppletie = 2;

// The submission record: what the status record and the instance are built from. It is never
// stored itself; the status record keeps its fields at fixed offsets.
struct Verzendrecord {
    std::string berichtkenmerk; // the message reference
    std::string fiscaalNummer;  // 9 digits
    std::int32_t jaar = 2021;
    std::int32_t subSoort = 0; // 3 VAT return, 5 ICP statement, 9 supplementary return
    std::int32_t periode = 0;  // period number
    std::int32_t subNummer = 0;
    std::int32_t run = 0; // the stored run number plus one
    std::string route;    // "d" or "w"
    std::int32_t goedkeuring = 0;
    std::string naam;           // general text 121
    std::string bestandsnaam;   // the declaration file, without folder
    std::int32_t soortCode = 0; // 196, 197, 195
    std::int32_t verzendStatus = 100;
};

// Fills the record for a kind from the declaration; meldingen receives "Foutief Subnummer: ...".
Verzendrecord VulVerzendrecord(const Aangifte& a, int soort, const std::string& bestandsnaam,
                               std::vector<std::string>& meldingen);
// The identifier of every context: fiscal number + "B" + two-digit sub-number.
std::string VerzendIdentifier(const Verzendrecord& r);
// The office data in the folder the settings name ("Dir_Kantoor"); empty when there are none.
Kantoor KantoorUit(Instellingen& instellingen);
// What an instance says about the software and the office: the program's version, the relation
// number from the settings and the umbrella organisation from the office data.
XbrlGegevens XbrlGegevensUit(Instellingen& instellingen, const Kantoor& kantoor,
                             const std::string& berichtkenmerk);
// The status record of the waiting list, dated now.
TStatusRec MaakStatusRec(const Verzendrecord& r);

// What the dialog shows before "Verder...": the warnings of the kind in the order of their
// categories (9, 8, 6, 7, then 0 to 5 and 10), the duplicates of an ICP statement, and whether
// the submission may go on.
struct VerzendControle {
    std::string titel;
    std::vector<TWaarschuwing> waarschuwingen;
    std::vector<std::string> dubbele;
    bool dubbeleGestopt = false;
    bool verderMogelijk = false;
};

struct VerzendOpties {
    int soort = kVerzendAangifte;
    // Route ("d", "w") and report format ("p", "r", "g") chosen for this submission; empty keeps
    // the declaration's choice.
    std::string route;
    std::string verslag;
    // Progress of the duplicate check and of lock waits; false cancels.
    std::function<bool(const std::string& tekst)> voortgang;
    const std::atomic<bool>* annuleer = nullptr;
    StatusWachten wachten;
};

struct VerzendUitkomst {
    bool gelukt = false;
    bool gestempeld = false; // the declaration records this submission
    bool viaModule = false;  // handed to the communication module
    std::string berichtkenmerk;
    std::vector<std::filesystem::path> bestanden; // files written
    std::vector<std::string> fouten;              // why it failed
    std::vector<std::string> notities;            // notes that did not stop it
};

class TMaakVerzending {
public:
    TMaakVerzending(AangifteDocument& document, Instellingen& instellingen);

    // Steps before the dialog: recalculate, save, route default, warnings, duplicate check.
    // False when the declaration could not be saved (fouten says why).
    bool Start(const VerzendOpties& opties, VerzendControle& controle,
               std::vector<std::string>& fouten);
    // The whole flow without the dialog: Start, then Verzend when "Verder..." would be enabled.
    VerzendUitkomst Voer(const VerzendOpties& opties);
    // After "Verder...": version check, instance, validation, report, hand-off and stamp.
    VerzendUitkomst Verzend(const VerzendOpties& opties);

private:
    bool HandOff(const Verzendrecord& r, const ZozMappen& m, const std::string& instantie,
                 const std::string& verslag, const std::string& verslagExt,
                 const VerzendOpties& opties, VerzendUitkomst& uit);

    AangifteDocument& doc_;
    Instellingen& instellingen_;
};

// Every write of the submission to the declaration. The stamp records when, with which run and
// under which reference a kind was sent; ZetVerzendKeuzes sets the route and report flags and
// clears the client-approval flags.
void ZetVerzendKeuzes(Aangifte& a, const std::string& route, const std::string& verslag,
                      bool wisGoedkeuring);
void StempelVerzending(Aangifte& a, int soort, std::int32_t run, const std::string& kenmerk);

} // namespace vaxito
