#pragma once
// The communication module: its folders (the "Bapi" settings), its ZOZ.INI and its version. On
// this system the module is installed when its program folder holds ZOZ.INI and an executable
// "ZozDb" or "ZozSolo" (with or without ".exe"); without it the version is 0.

#include "settings/Instellingen.h"

#include <filesystem>
#include <string>

namespace vaxito {

struct ZozMappen {
    std::filesystem::path data;         // "Bapi_DIR"
    std::filesystem::path programma;    // "Bapi_DIR_PROG", default data + "DLL"
    std::filesystem::path ontvangen;    // "In_Dir", default data + "EKA"
    std::filesystem::path verslag;      // "Dir_Verzendverslag", default data + "Verzendverslagen"
    std::filesystem::path web;          // "Web_dir", default the send folder
    std::filesystem::path verzend;      // data + "Verzenden/EDIfact"
    std::filesystem::path wachtlijst;   // data + "Status/Waiting.bpi"
    std::filesystem::path verwerklijst; // data + "Status/Processing.bpi"
};

// Reads the folders from the settings, as before every use. False with a reason when the data
// folder is not set or does not exist.
bool LeesZozMappen(Instellingen& instellingen, ZozMappen& mappen, std::string& fout);

// "Opslaggebieden Elektronische Communicatie Module": makes map the module's data folder
// ("Bapi_DIR") and tells an installed module through its ZOZ.INI. False with the reason when the
// folder cannot be written.
bool ZetZozDataMap(Instellingen& instellingen, const std::filesystem::path& map, std::string& fout);

// Tells the module installed in programmaMap its data folder: "Bapi_DIR" in the section "ZOZ"
// of its ZOZ.INI, so that it looks for the lists and files where this program puts them. The
// file is the module's own: it keeps its mode, and it is rewritten only when the folder in it
// differs. Without an installed module nothing is written. False with the reason when the file
// cannot be written.
bool SchrijfZozDataMap(const std::filesystem::path& programmaMap,
                       const std::filesystem::path& dataMap, std::string& fout);

// Whether the module is installed in its program folder.
bool ZozGeinstalleerd(const std::filesystem::path& programmaMap);
// "12.7.5" -> 12.75: the first part, then all later digits as the fraction.
double ZozVersieGetal(const std::string& versie);
// The version of the installed module from its ZOZ.INI ("Versie", default "0.0"); 0 without one.
double ZozVersie(const std::filesystem::path& programmaMap);
// Whether the module runs in database mode ("ZozMode" = "db").
bool ZozDatabaseModus(const std::filesystem::path& programmaMap);

// The version the program needs at start-up, for Digipoort and for the web service.
constexpr double kZozVersieStart = 12.7;
constexpr double kZozVersieDigipoort = 13.1;
constexpr double kZozVersieWebservice = 9.2;

// The message for a module below the start-up version; empty when it is recent enough.
std::string ZozStartMelding(double versie);

// The check of a folder that files are written to: given, existing and writable. False with the
// reason.
bool MapInOrde(const std::filesystem::path& map, std::string& reden);

} // namespace vaxito
