#pragma once
// The rules of the settings-files dialog without its window: which of its lines and buttons are
// shown and enabled, copying settings from one file into another, pointing a settings file at
// the central file, and making a new central file.

#include "settings/TVynmoorINI.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

// What the dialog knows about the files.
struct IniDialoogStand {
    bool centraalBijOpenen = false;   // a central file was recorded and existed at opening
    bool aanwezig = false;            // the chosen central file exists
    bool schrijfbaar = false;         // and may be written
    bool nieuw = false;               // a new central file is being made
    bool bAanwezig = false;           // layer B is present
    bool bSchrijfbaar = false;        // and writable
    bool centraalAlleenLezen = false; // "dbAuthentication" is 3 or 4
    bool vinkje = false;              // "Verbind alle ... programma's met deze VynmoorNetwerk.ini"
};

struct IniDialoogWeergave {
    bool toonCentraal = false; // D's path, its "wijzigen..." and the check box
    bool toonGeenSchrijfrechten = false;
    bool toonNieuwLabel = false;   // "Nieuw centraal instellingenbestand "
    bool toonNieuwKnop = false;    // "nieuw..."
    bool knoppenActief = false;    // the check box, D's and A's "wijzigen...", "nieuw..."
    bool toonProgrammaMap = false; // the programs-folder line
};

IniDialoogWeergave BepaalIniWeergave(const IniDialoogStand& s);

// Copies every key with a non-empty value of every section of van (as van reads it) into naar;
// answers how many were copied.
int KopieerInstellingen(const TIniFile& van, TIniFile& naar);
// "Het instellingenbestand <name> is bijgewerkt. (<n> instellingen)"
std::string KopieerMelding(const std::filesystem::path& naar, int aantal);

// Points a settings file at the central file: "VynmoorNetwerk.ini" of "Algemeen", keeping a
// different earlier value as "Old.VynmoorNetwerk.ini". False when it already pointed there
// (case-insensitive) or on failure; a failure goes into resultaten ("<error>: <file>") or,
// without a list, to the error reporter. With a list an update adds "Bijgewerkt: <file>".
bool KoppelNetwerkIni(const std::filesystem::path& bestand, const std::string& centraal,
                      std::vector<std::string>* resultaten = nullptr);

// The first five letters of the names of the family's programs. Every year's version of this
// program starts with the same five.
inline constexpr std::string_view kProgrammaVoorvoegsels[] = {"vaxit"};

// The settings files that "Verbind alle ... programma's" points at the central file, sorted and
// without duplicates: beside every program of the family in programmaMap and its sub-folders (a
// program is an executable file, or a file ending in ".exe", whose name starts with one of
// kProgrammaVoorvoegsels, in any case; its settings file is its path with ".ini" for its
// extension), the files in vast (the program's own and the layers), and beside every existing
// program that a section of the user settings names under "Programma_naam". Folders are not
// followed through links. doorgaan is asked before each folder; false stops the search (nullopt).
std::optional<std::vector<std::filesystem::path>>
TeKoppelenInibestanden(const std::filesystem::path& programmaMap,
                       const std::vector<std::filesystem::path>& vast, const TIniFile& gebruiker,
                       const std::function<bool()>& doorgaan = {});

// Points every file of TeKoppelenInibestanden at the central file. Answers the number updated and
// the results of KoppelNetwerkIni ("Bijgewerkt: ..." and the error of each file that could not be
// written); nullopt when stopped.
struct KoppelResultaat {
    int bijgewerkt = 0;
    std::vector<std::string> regels;
    std::string fout; // a failure that ended the run, with the number updated before it
};
std::optional<KoppelResultaat> KoppelAlleProgrammas(const std::string& centraal,
                                                    const std::filesystem::path& programmaMap,
                                                    const std::vector<std::filesystem::path>& vast,
                                                    const TIniFile& gebruiker,
                                                    const std::function<bool()>& doorgaan = {});

// Makes a new central file: every non-empty key of "Algemeen" and "Bapi" as the user settings
// read them through their layers (except "VynmoorNetwerk.ini"), and "UNCpaden" = 1. False with
// "Fout bij aanmaken <path>" CR LF <error> in fout.
bool MaakCentraalIni(const TVynmoorINI& gebruiker, const std::filesystem::path& bestand,
                     std::string& fout);

} // namespace vaxito

namespace vaxito {

class Instellingen;

// The choices of the settings-files dialog.
struct IniKeuze {
    std::string bijOpenen; // the central file at opening (after an applied change: the new one)
    std::string gekozen;   // the chosen central file
    bool aanwezig = false;
    bool schrijfbaar = false;
    bool nieuw = false;
    int mapSoort = 28;     // the chosen folder kind of layer A
    int huidigeSoort = 28; // the folder kind in force
};

// The layer A file of a folder kind.
std::filesystem::path LokaleIniNaam(int mapSoort);

// Applies the choices: makes a new central file, checks the chosen one, records it (and opens it
// when it changed), and writes a new folder kind into it, moving layer A's file to the new kind's
// folder. Warnings and errors are shown; false keeps the dialog open. veranderd: the central
// file or the folder kind changed (the program then ends).
bool PasInstellingenbestandenToe(Instellingen& inst, IniKeuze& k, bool& veranderd);

} // namespace vaxito
