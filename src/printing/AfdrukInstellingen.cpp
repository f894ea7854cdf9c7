/*
 * Reads and writes the print settings through one key table, so each `AfdrukInstellingen` member
 * has exactly one ini key in both directions. The generic lambdas choose the ini call from the
 * member's type: strings as strings, bools as 0/1 integers, ints as integers. Integer sizes and
 * margins that are out of range, and a few invalid values, fall back to defaults.
 */
#include "printing/AfdrukInstellingen.h"

#include "foundation/Melding.h"
#include "settings/TIniFile.h"

#include <exception>
#include <system_error>

namespace vaxito::afdruk {
namespace {

// One table of keys, so reading and writing cannot drift apart.
template <typename F> void VoorElkeSleutel(AfdrukInstellingen& i, F&& f) {
    f("Wysiwyg", i.wysiwyg);
    f("HetFont", i.lettertype);
    f("EuroSymbool", i.euroSymbool);
    f("GuldenSymbool", i.guldenSymbool);
    f("LinkerM", i.linkerMarge);
    f("BovenM", i.bovenMarge);
    f("OnderM", i.onderMarge);
    f("StandaardGr", i.standaardGrootte);
    f("Kop1Gr", i.kop1.grootte);
    f("Kop2Gr", i.kop2.grootte);
    f("SubKopGr", i.subKop.grootte);
    f("PaginaKopGr", i.paginaKop.grootte);
    f("Kop1Vet", i.kop1.vet);
    f("Kop2Vet", i.kop2.vet);
    f("SubKopVet", i.subKop.vet);
    f("PaginaKopVet", i.paginaKop.vet);
    f("Kop1Cursief", i.kop1.cursief);
    f("Kop2Cursief", i.kop2.cursief);
    f("SubKopCursief", i.subKop.cursief);
    f("PaginaKopCursief", i.paginaKop.cursief);
    f("Kop1Onderstreept", i.kop1.onderstreept);
    f("Kop2Onderstreept", i.kop2.onderstreept);
    f("SubKopOnderstreept", i.subKop.onderstreept);
    f("PaginaKopOnderstreept", i.paginaKop.onderstreept);
    f("SubKopRechts", i.subKopRechts);
    f("SubKopKapitaal", i.subKopKapitaal);
    f("LijnSoort", i.lijnSoort);
    f("LijnOnderGetal", i.lijnOnderGetal);
    f("RasterZ", i.rasterZ);
    f("ValSymAfdruk", i.valSymAfdruk);
    f("NulAfdruk", i.nulAfdruk);
    f("Nihilprint", i.nihilprint);
    f("KantNaamErboven", i.kantNaamErboven);
    f("RKopIB", i.rKopIB);
    f("RKopVB", i.rKopVB);
    f("defRKopIB", i.defRKopIB);
}

// Sizes and margins outside these bounds would make pages without room for a line.
bool Redelijk(const std::string& sleutel, int w) {
    // Keys ending in "Gr" are font sizes (4..40) and keys ending in "M" are margins (0..30). For
    // example, "LinkerM" = 50 is rejected and keeps its default of 8.
    if (sleutel.ends_with("Gr")) return w >= 4 && w <= 40;
    if (sleutel.ends_with("M")) return w >= 0 && w <= 30;
    return true;
}

} // namespace

AfdrukInstellingen WinPrinterLees(const std::filesystem::path& map) {
    AfdrukInstellingen inst;
    const std::filesystem::path bestand = map / kAfdrukInstellingenBestand;
    std::error_code ec;
    // The `error_code` overload keeps a missing or unreadable path from throwing; an empty folder
    // or a missing file simply gives the defaults.
    if (map.empty() || !std::filesystem::is_regular_file(bestand, ec)) return inst;
    try {
        const TIniFile ini(bestand);
        if (!ini.Lees().bestaat) return inst;
        VoorElkeSleutel(inst, [&](const char* sleutel, auto& waarde) {
            using T = std::decay_t<decltype(waarde)>;
            if constexpr (std::is_same_v<T, std::string>) {
                waarde = ini.ReadString(kPrinterSectie, sleutel, waarde);
            } else if constexpr (std::is_same_v<T, bool>) {
                // Any nonzero integer reads as true; the current value is the fallback when the
                // key is missing.
                waarde = ini.ReadInteger(kPrinterSectie, sleutel, waarde ? 1 : 0) != 0;
            } else {
                const int w = ini.ReadInteger(kPrinterSectie, sleutel, waarde);
                // A value outside the bounds leaves the member at its default rather than clamping
                // it.
                if (Redelijk(sleutel, w)) waarde = w;
            }
        });
        if (inst.lettertype.empty()) inst.lettertype = AfdrukInstellingen{}.lettertype;
        // Only 0, 1 and 2 are line kinds; anything else is reset to the default of 1.
        if (inst.lijnSoort < 0 || inst.lijnSoort > 2) inst.lijnSoort = 1;
    } catch (const std::exception& e) {
        ToonMelding(std::string("Fout bij inlezen afdrukinstellingen:\r\n") + e.what(),
                    MeldingSoort::Fout);
        // On any exception, every value already read is discarded and all defaults are returned.
        return AfdrukInstellingen{};
    }
    return inst;
}

bool SchrijfAfdrukInstellingen(const std::filesystem::path& map, const AfdrukInstellingen& in) {
    try {
        TIniFile ini(map / kAfdrukInstellingenBestand);
        // A copy is made because `VoorElkeSleutel` takes a non-const reference, which the shared
        // table needs for reading.
        AfdrukInstellingen inst = in;
        VoorElkeSleutel(inst, [&](const char* sleutel, auto& waarde) {
            using T = std::decay_t<decltype(waarde)>;
            if constexpr (std::is_same_v<T, std::string>)
                ini.WriteString(kPrinterSectie, sleutel, waarde);
            else
                ini.WriteInteger(kPrinterSectie, sleutel, static_cast<int>(waarde));
        });
        return true;
    } catch (const std::exception& e) {
        ToonMelding(std::string("Fout bij opslag afdrukinstellingen:\r\n") + e.what(),
                    MeldingSoort::Fout);
        return false;
    }
}

} // namespace vaxito::afdruk
