#pragma once
// The file manager's list: one row per declaration file in a folder, filled from the file's
// headers only (so a folder of thousands of clients lists quickly), with the sort rules and the
// texts of the grid's cells.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vaxito {

// File kinds of the family's file manager that this program uses.
constexpr int kSoortDitJaar = 16;  // "O21a"
constexpr int kSoortVorigJaar = 7; // "O20a"

struct BestandsSoort {
    int soort;
    std::string extensie;     // without the dot
    std::string weergaveNaam; // "Vaxito2021", "Vaxito2020"
};
// The kind's extension and display name; throws std::out_of_range for another kind.
const BestandsSoort& SoortGegevens(int soort);

// Row states.
constexpr std::uint8_t kStatusNormaal = 0;
constexpr std::uint8_t kStatusInGebruik = 1;   // the lock file exists
constexpr std::uint8_t kStatusAlleenLezen = 2; // the file may not be written

inline const std::string kLeesFoutNaam = "-- FOUT BIJ LEZEN --";

struct Toverzicht {
    std::string bestandsNaam; // the base name in lower case, as shown and sorted
    std::string echteNaam;    // the base name as the file system has it
    std::string extensie;     // the extension as the file system has it, without the dot
    int soort = kSoortDitJaar;
    std::string naam;                 // header 1
    std::string sorteerNaam;          // the same, upper case
    std::string fiscaalNummer;        // header 2
    std::string aangifteVerzonden;    // header 5 followed by header 3, e.g. "m03 1504"
    std::string icpVerzonden;         // header 4
    std::string insturenVoor;         // the next filing deadline, "dd-mm-yyyy", or empty
    std::int32_t insturenVoorDag = 0; // its day number, for sorting (0: none)
    int partnerVlag = 0;
    std::uint8_t status = kStatusNormaal;
    bool uitgeschakeld = false;
    bool geselecteerd = false;
};

// The deadline shown in the column "Insturen voor": the NL filing deadline of the first period of
// the kind in header 5 ("m", "kw", "BK", "bk", "Jaar") that follows the last VAT return sent
// (the label in header 3; "00" means none sent yet) and is not before the period the declaration
// is filled for (huidigeIndex, the VAT index of its current period; 0 when unknown): a client
// worked on for the third quarter is due for that quarter, not for the first. Empty when the kind
// is unknown or no period of 2021 remains. dag gets the deadline's day number.
std::string InsturenVoor(const std::string& periodeSoort, const std::string& marker,
                         std::int32_t& dag, int huidigeIndex = 0);

// Sort keys, by column.
enum class SorteerSleutel {
    Bestand,
    Naam,
    FiscaalNummer,
    AangifteVerzonden,
    IcpVerzonden,
    InsturenVoor,
    Status
};

class TDataList {
public:
    // Grid columns.
    static constexpr int kKolommen = 7;
    static const std::array<std::string, kKolommen> kKoppen;
    static const std::array<int, kKolommen> kBreedtes; // in pixels of the grid's header

    // Empties the list and lists the files of the kinds in the folder. Rows in use are disabled
    // when uitschakelenInGebruik is set. A file that cannot be read is still listed.
    void Lees(const std::filesystem::path& map, const std::vector<int>& soorten,
              bool uitschakelenInGebruik);

    std::vector<Toverzicht>& Rijen() { return rijen_; }
    const std::vector<Toverzicht>& Rijen() const { return rijen_; }
    std::size_t Count() const { return rijen_.size(); }

    // A click on a header section: the same column again reverses the order; another column
    // sorts ascending. Rows equal under the key keep the order of the previous key.
    void KlikKop(int kolom);
    void Sorteer();
    SorteerSleutel Sleutel() const { return sleutel_; }
    bool Oplopend() const { return oplopend_; }

    static std::string Cel(const Toverzicht& r, int kolom);

    // How a cell is drawn (colours as 0xRRGGBB). Selected rows use the desktop's highlight
    // colours, with grey text for a disabled row.
    struct Opmaak {
        bool onderstreept = false; // in use
        bool cursief = false;      // read-only
        bool markering = false;    // draw with the highlight colours
        std::uint32_t tekst = 0x000000;
        std::uint32_t achtergrond = 0xFFFFFF;
    };
    Opmaak CelOpmaak(std::size_t rij, int kolom) const;
    // The column of the current sort key.
    int SorteerKolom() const;
    // Panel 1 of the status bar: per kind with files, "  " + count + " bedrijven " + name.
    std::string TellingTekst() const;

private:
    std::vector<Toverzicht> rijen_;
    SorteerSleutel sleutel_ = SorteerSleutel::Bestand;
    SorteerSleutel vorige_ = SorteerSleutel::Bestand;
    bool oplopend_ = true;
};

} // namespace vaxito
