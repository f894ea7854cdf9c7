#pragma once
// Every setting the program reads or writes by name, in one table: its section, its name, its
// default and where it is kept. Code names a setting by its entry and reads it through
// Instellingen::Lees (writes through Instellingen::Schrijf); no key is spelled anywhere else.

#include <array>
#include <string_view>

namespace vaxito {

// Where a setting is kept.
enum class InstellingOpslag {
    Lagen,     // the settings files: the central file first, then this user's layers
    Gebruiker, // this user's layers only (personal: window place, proxy)
    Kluis,     // the desktop's credential store: a secret never goes into a file
};

// How a value is read: a folder is checked and comes with a trailing "/", or the default when the
// stored one is not usable.
enum class InstellingSoort { Tekst, Getal, Map };

struct Instelling {
    const char* sectie;
    const char* naam;
    const char* standaard;
    InstellingOpslag opslag = InstellingOpslag::Lagen;
    InstellingSoort soort = InstellingSoort::Tekst;
};

namespace instelling {

using S = InstellingSoort;
inline constexpr const char* kProgramma = "Vaxito2021Solo";

// The program, its start and its end.
inline constexpr Instelling Naam{kProgramma, "Naam", ""};
inline constexpr Instelling ProgrammaNaam{kProgramma, "Programma_naam", ""};
inline constexpr Instelling Versie{kProgramma, "Versie", ""};
inline constexpr Instelling LogTime{kProgramma, "LogTime", "0", InstellingOpslag::Lagen, S::Getal};
inline constexpr Instelling CorrectAfgesloten{kProgramma, "Correct_afgesloten", "1",
                                              InstellingOpslag::Lagen, S::Getal};
inline constexpr Instelling HuidigeBestand{kProgramma, "Huidige_Bestand", ""};
inline constexpr Instelling HuidigDocumentID{kProgramma, "Huidig_DocumentID", "0",
                                             InstellingOpslag::Lagen, S::Getal};
inline constexpr Instelling Taal{kProgramma, "Taal", "0", InstellingOpslag::Lagen, S::Getal};
// The window's place, kept with the preferences.
inline constexpr Instelling WindowsState{kProgramma, "WindowsState", "Normaal"};
inline constexpr Instelling Breedte{kProgramma, "Breedte", "855", InstellingOpslag::Lagen,
                                    S::Getal};
inline constexpr Instelling Hoogte{kProgramma, "Hoogte", "639", InstellingOpslag::Lagen, S::Getal};
inline constexpr Instelling PosX{kProgramma, "PosX", "", InstellingOpslag::Lagen, S::Getal};
inline constexpr Instelling PosY{kProgramma, "PosY", "", InstellingOpslag::Lagen, S::Getal};
inline constexpr Instelling HelpDir{"Algemeen", "HelpDir", ""};
// The support desk's mail address; empty: the mail program asks for one.
inline constexpr Instelling SupportdeskEmail{kProgramma, "SupportdeskEmail", ""};
inline constexpr Instelling DbAuthentication{"Algemeen", "dbAuthentication", "0",
                                             InstellingOpslag::Lagen, S::Getal};

// The storage areas.
inline constexpr Instelling DirDitJaar{kProgramma, "Dir_DitJaar", "", InstellingOpslag::Lagen,
                                       S::Map};
inline constexpr Instelling DirVorigJaar{kProgramma, "Dir_VorigJaar", "", InstellingOpslag::Lagen,
                                         S::Map};
// Last year's program keeps its own declarations' folder.
inline constexpr Instelling DirDitJaarVorigJaar{"Vaxito2020Solo", "Dir_DitJaar", "",
                                                InstellingOpslag::Lagen, S::Map};
// The office data: the only store of this folder; the window, the print-outs and the submissions
// read it here.
inline constexpr Instelling DirKantoor{kProgramma, "Dir_Kantoor", "", InstellingOpslag::Lagen,
                                       S::Map};
// Empty: the office data's folder.
inline constexpr Instelling Afdrukinstellingen{kProgramma, "Afdrukinstellingen", "",
                                               InstellingOpslag::Lagen, S::Map};
inline constexpr Instelling DirTeksten{kProgramma, "Dir_Teksten", "", InstellingOpslag::Lagen,
                                       S::Map};
inline constexpr Instelling DirImport{kProgramma, "Dir_Import", "", InstellingOpslag::Lagen,
                                      S::Map};

// VIES.
inline constexpr Instelling GeavanceerdeViesCheck{kProgramma, "GeavanceerdeViesCheck", "1",
                                                  InstellingOpslag::Lagen, S::Getal};
inline constexpr Instelling ViesAdres{
    kProgramma, "ViesAdres", "https://ec.europa.eu/taxation_customs/vies/services/checkVatService"};
inline constexpr Instelling GebruikProxy{"Proxy", "GebruikProxy", "0", InstellingOpslag::Gebruiker,
                                         S::Getal};
inline constexpr Instelling ProxyNaam{"Proxy", "ProxyNaam", "", InstellingOpslag::Gebruiker};
inline constexpr Instelling ProxyPort{"Proxy", "ProxyPort", "80", InstellingOpslag::Gebruiker,
                                      S::Getal};
inline constexpr Instelling ProxyGebruiker{"Proxy", "GebruikerNaam", "",
                                           InstellingOpslag::Gebruiker};
inline constexpr Instelling ProxyWachtwoord{"Proxy", "Wachtwoord", "", InstellingOpslag::Kluis};

// Submissions: the route last used and the communication module's folders.
inline constexpr Instelling UseHSP{kProgramma, "UseHSP", "0", InstellingOpslag::Lagen, S::Getal};
inline constexpr Instelling UseXBRL{kProgramma, "UseXBRL", "0", InstellingOpslag::Lagen, S::Getal};
inline constexpr Instelling BapiDir{"Bapi", "Bapi_DIR", "", InstellingOpslag::Lagen, S::Map};
// This user's own module folder, and whether it wins over the central file's.
inline constexpr Instelling BapiDirLokaal{"Bapi", "Bapi_DIR", "", InstellingOpslag::Gebruiker,
                                          S::Map};
inline constexpr Instelling LocalSettingsBapiDir{"Bapi", "LocalSettingsBapiDir", "0",
                                                 InstellingOpslag::Gebruiker, S::Getal};
inline constexpr Instelling BapiDirProg{"Bapi", "Bapi_DIR_PROG", "", InstellingOpslag::Lagen,
                                        S::Map};
inline constexpr Instelling InDir{"Bapi", "In_Dir", "", InstellingOpslag::Lagen, S::Map};
inline constexpr Instelling DirVerzendverslag{"Bapi", "Dir_Verzendverslag", "",
                                              InstellingOpslag::Lagen, S::Map};
inline constexpr Instelling WebDir{"Bapi", "Web_dir", "", InstellingOpslag::Lagen, S::Map};
inline constexpr Instelling UitDir{"Bapi", "Uit_dir", ""};

} // namespace instelling

// The whole table, for the checks that it is complete and consistent.
inline constexpr std::array kInstellingen = {
    &instelling::Naam,
    &instelling::ProgrammaNaam,
    &instelling::Versie,
    &instelling::LogTime,
    &instelling::CorrectAfgesloten,
    &instelling::HuidigeBestand,
    &instelling::HuidigDocumentID,
    &instelling::Taal,
    &instelling::WindowsState,
    &instelling::Breedte,
    &instelling::Hoogte,
    &instelling::PosX,
    &instelling::PosY,
    &instelling::HelpDir,
    &instelling::SupportdeskEmail,
    &instelling::DbAuthentication,
    &instelling::DirDitJaar,
    &instelling::DirVorigJaar,
    &instelling::DirDitJaarVorigJaar,
    &instelling::DirKantoor,
    &instelling::Afdrukinstellingen,
    &instelling::DirTeksten,
    &instelling::DirImport,
    &instelling::GeavanceerdeViesCheck,
    &instelling::ViesAdres,
    &instelling::GebruikProxy,
    &instelling::ProxyNaam,
    &instelling::ProxyPort,
    &instelling::ProxyGebruiker,
    &instelling::ProxyWachtwoord,
    &instelling::UseHSP,
    &instelling::UseXBRL,
    &instelling::BapiDir,
    &instelling::BapiDirLokaal,
    &instelling::LocalSettingsBapiDir,
    &instelling::BapiDirProg,
    &instelling::InDir,
    &instelling::DirVerzendverslag,
    &instelling::WebDir,
    &instelling::UitDir,
};

} // namespace vaxito
