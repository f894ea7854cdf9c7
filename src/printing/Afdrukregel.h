#pragma once
// Composed print lines. A report builder writes lines of fixed character columns in which control
// codes (below 32) take no column: they open and close fields, set a field's alignment and switch
// styles. Every output (text, RTF, the painter) works from the fields that OntleedRegel finds, so
// each output puts a field in the same column.

#include <string>
#include <string_view>
#include <vector>

namespace vaxito::afdruk {

// Control codes.
constexpr char kGrootVet = 1; // sub-heading size + 2 points, bold
constexpr char kLinks = 2;
constexpr char kMidden = 3;
constexpr char kRechts = 4;
constexpr char kVuller = 5;
constexpr char kKop2 = 6;
constexpr char kFormFeed = 12;
constexpr char kVeldBegin = 14;
constexpr char kVeldEinde = 15;
constexpr char kKaderAan = 16;
constexpr char kKaderUit = 17;
constexpr char kCursiefAan = 20;
constexpr char kCursiefUit = 21;
constexpr char kOnderstreeptAan = 22;
constexpr char kOnderstreeptUit = 23;
constexpr char kVetAan = 24;
constexpr char kVetUit = 25;
constexpr char kStandaard = 28;
constexpr char kKop1 = 29;
constexpr char kSubKop = 30;
constexpr char kPaginaKop = 31;

enum class Uitlijning { Links, Midden, Rechts, Vuller };
enum class Stijl { Standaard, Kop1, Kop2, SubKop, PaginaKop, GrootVet };

struct Veld {
    int kolom = 0;     // the number of printable characters before the field on its line
    std::string tekst; // printable characters only; its length is the field's width
    Uitlijning uitlijning = Uitlijning::Links;
    Stijl stijl = Stijl::Standaard;
    bool vet = false, cursief = false, onderstreept = false;
    bool kader = false;
    int Breedte() const { return static_cast<int>(tekst.size()); }
};

struct OntledenRegel {
    std::vector<Veld> velden;
    bool formFeed = false;  // the line is a page break
    bool lageRegel = false; // codes 14 and 15 only: an empty line of reduced height
    bool dunneLijn = false; // holds 43 hyphens in a row: a thin rule across the page
    int Breedte() const;    // columns up to the end of the last field
};

// Splits a composed line into its fields. Text outside fields becomes a left-aligned field; an
// underscore prints as a space and ends its field, so the text after it starts a new left-aligned
// field in the next column.
OntledenRegel OntleedRegel(std::string_view regel);

// The line's printable characters at their columns, without control codes.
std::string PlatteTekst(std::string_view regel);

// Layout helpers that build fields.
std::string LinksVeld(std::string_view tekst, int breedte);      // padded or cut to its width
std::string RechtsVeld(std::string_view tekst, int breedte = 0); // padded on the left to breedte
std::string MiddenVeld(std::string_view tekst, int breedte);
std::string VullerVeld(char teken, int breedte);
std::string StijlTekst(char code, std::string_view tekst); // style code, text, back to standard

inline const std::string kPaginaSprong(1, kFormFeed);
inline const std::string kLageRegel{kVeldBegin, kVeldEinde};

} // namespace vaxito::afdruk
