#pragma once
// What the main window decides about its document, without windows: names and extensions, the
// check of a chosen file name, the window caption, when automatic saving runs, and the texts of
// its questions. Texts are UTF-8 here, as the window shows them.

#include <string>

namespace vaxito {

// Lock status of a read-only document.
enum SlotStatus : int { kVergrendeld = 0, kUitgenomen = 1, kInGebruik = 2 };

// The name without "." plus the extension at its end (case-insensitive).
std::string ZonderExtensie(const std::string& naam, const std::string& extensie);
// Whether the file name ends in "." plus the extension (case-insensitive).
bool HeeftExtensie(const std::string& naam, const std::string& extensie);
// The check of a name chosen in the save dialog (without extension): empty when good, else the
// message ("U heeft geen bestandsnaam opgegeven", "U kunt geen punten in de bestandsnaam
// gebruiken").
std::string ControleerBestandsnaam(const std::string& naamZonderExtensie);
// "Bestandsnaam moet eindigen op '.O21a'"
std::string ExtensieMelding(const std::string& extensie);

// The caption: title, version, then the document or "(naamloos)", and for a read-only document
// its lock status.
std::string Venstertitel(const std::string& titel, const std::string& versie,
                         const std::string& document, bool alleenLezen, int slotStatus);

struct AutoOpslaanToestand {
    bool alleenLezen = false;
    bool bulk = false;
    bool batch = false;
    bool sluitend = false;
    bool gewijzigd = false;
    bool automatisch = false;
    bool heeftDocument = false;
};
// A tick of the autosave timer saves only a modified, open, writable document with automatic
// saving on, and never while closing or in the batch modes.
bool MoetAutomatischOpslaan(const AutoOpslaanToestand& t);

// The question when a modified document is given up.
std::string SluitVraag(const std::string& programma);

} // namespace vaxito
