#pragma once
// The print settings: section "Printer" of "Vaxito2021.prs" in the print settings storage area.
// A missing or damaged file gives the defaults; keys this program does not use are read and
// written back unchanged, because other declaration programs share the file.

#include <filesystem>
#include <string>

namespace vaxito::afdruk {

inline const std::string kAfdrukInstellingenBestand = "Vaxito2021.prs";
inline const std::string kPrinterSectie = "Printer";

struct StijlInstelling {
    int grootte = 10;
    bool vet = false, cursief = false, onderstreept = false;
};

struct AfdrukInstellingen {
    bool wysiwyg = true;
    std::string lettertype = "Arial";   // Windows-1252
    std::string euroSymbool = "\x80";   // Windows-1252 euro sign
    std::string guldenSymbool = "\x83"; // Windows-1252 florin sign
    int linkerMarge = 8;                // character columns
    int bovenMarge = 4;                 // lines
    int onderMarge = 4;                 // lines
    int standaardGrootte = 10;
    StijlInstelling kop1{10, true, false, false};
    StijlInstelling kop2{10, true, false, true};
    StijlInstelling subKop{12, true, true, false};
    StijlInstelling paginaKop{10, false, true, false};
    bool subKopRechts = true;
    bool subKopKapitaal = false;
    int lijnSoort = 1; // "~~" rules: 0 none, 1 underlined dashes, 2 plain dashes
    bool lijnOnderGetal = true;
    int rasterZ = 2;
    int valSymAfdruk = 2; // 0: no currency symbol in amount columns
    bool nulAfdruk = true;
    bool nihilprint = true;
    bool kantNaamErboven = true;
    std::string rKopIB = "Toelichting inkomen 2020";
    std::string rKopVB;
    std::string defRKopIB = "Toelichting inkomen 2020";
};

// WinPrinterLees: the settings of the folder's file, or the defaults when there is none. A file
// that cannot be read reports "Fout bij inlezen afdrukinstellingen:\r\n" + reason and gives the
// defaults; a value that is not a number keeps its default.
AfdrukInstellingen WinPrinterLees(const std::filesystem::path& map);
// Writes all keys, atomically; false after "Fout bij opslag afdrukinstellingen:\r\n" + reason.
bool SchrijfAfdrukInstellingen(const std::filesystem::path& map, const AfdrukInstellingen& inst);

} // namespace vaxito::afdruk
