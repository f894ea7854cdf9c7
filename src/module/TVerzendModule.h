#pragma once
// The communication module's work: it takes every submission of the waiting list with its
// instance from the send folder, delivers it to Digipoort, moves it to the processing list and
// follows it with the status service until the tax authority accepts or rejects it. It speaks
// only the module interface (folders, status lists and their lock records, the instance files)
// and keeps its own journal beside the lists.
//
// Never twice: the journal records that a delivery starts before the request leaves. A delivery
// whose outcome was not recorded (a crash, a lost answer) is settled by asking the status service
// for the party's processes of that message kind, never by sending again.

#include "module/DigipoortInstellingen.h"
#include "module/ModuleJournaal.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vaxito::module {

struct ModuleMappen {
    std::filesystem::path verzend;      // the instances: <berichtkenmerk>.xbrl
    std::filesystem::path wachtlijst;   // Waiting.bpi
    std::filesystem::path verwerklijst; // Processing.bpi
    std::filesystem::path journaal;     // the module's own files
};
// The folders below a data folder ("Bapi_DIR"), as the program lays them out.
ModuleMappen ModuleMappenVan(const std::filesystem::path& data);

// One submission as the window and the command line show it.
struct ModuleRegel {
    std::string berichtId;
    std::int32_t run = 0;
    std::int32_t soortCode = 0;
    std::string soort; // "OB 2021", ...
    std::string naam;  // UTF-8
    std::string fiscaalNummer;
    std::string datum, tijd; // creation
    std::string toestand;    // wachtend, afgeleverd, geaccepteerd, fout
    std::string kenmerk;
    std::string laatsteCode, laatsteTekst, laatsteTijd;
    std::string reden; // UTF-8: why it waits or failed
    std::vector<JournaalStatus> statussen;
};

struct RunVerslag {
    int afgeleverd = 0;
    int geaccepteerd = 0;
    int afgewezen = 0;
    int nietAfgeleverd = 0;
    int statusFouten = 0;
    std::vector<std::string> meldingen; // UTF-8, one per fault
    bool Fout() const { return afgewezen + nietAfgeleverd + statusFouten > 0; }
};

class TVerzendModule {
public:
    TVerzendModule(ModuleMappen mappen, DigipoortInstellingen instellingen);

    using Voortgang = std::function<void(const std::string& tekst, int gedaan, int totaal)>;

    // Settles unrecorded deliveries, delivers every waiting submission of this program's kinds and
    // follows the delivered ones until no new status comes.
    RunVerslag Verzend(const std::atomic<bool>& stop, const Voortgang& voortgang = {});
    // Settles unrecorded deliveries and follows the delivered ones; delivers nothing.
    RunVerslag HaalStatussen(const std::atomic<bool>& stop, const Voortgang& voortgang = {});
    // Every submission of the lists and the journal; reads only.
    std::vector<ModuleRegel> Overzicht(std::string& fout) const;

    // Waits between status rounds and between tries; replaceable in tests.
    std::function<bool(std::chrono::milliseconds, const std::atomic<bool>&)> wacht;

private:
    struct Werk;
    RunVerslag Voer(bool afleveren, const std::atomic<bool>& stop, const Voortgang& voortgang);

    ModuleMappen mappen_;
    DigipoortInstellingen inst_;
};

// The message kind of a kind code of the status list; empty for kinds of other programs.
std::string Berichtsoort(const DigipoortInstellingen& inst, std::int32_t soortCode);
// A gateway's time (xsd:dateTime) as local "dd-mm-yyyy hh:mm:ss"; unchanged when it is none.
std::string LokaleTijd(const std::string& tijdstempel);
// Whether the instance is made by an intermediary (a consultant) for the party.
bool DoorIntermediair(std::string_view instantie);

} // namespace vaxito::module
