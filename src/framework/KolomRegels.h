#pragma once
// The rules of a typed input column: which characters may be typed, how long a text may be, how a
// text is checked when the cell is left (with the message the user sees), how it is shown, and how
// it converts to and from the bound datum. Grids, labels and combos apply these rules; they only
// draw and pass keys. All texts are Windows-1252 bytes.

#include "framework/TvalType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vaxito {

enum class ValutaWeergave { vdGeen, vdNormaal, vdSpeciaal };

// One column definition.
struct KolomDefinitie {
    TvalType Validatie = TvalType::valInt;
    int Decs = 0;
    std::string KopRegel;
    int MaxKars = 0;
    int MaxIntikLengte = 0;
    std::string SpecStr;
    std::string MinValueStr;
    std::string MaxValueStr;
    bool Readonly = false;
    bool DisplayNul = false;
    // A currency sign in front of amounts: none, the process-wide sign or ValutaStr (at most 3
    // characters).
    ValutaWeergave ValutaDisp = ValutaWeergave::vdGeen;
    std::string ValutaStr;
};

// The process-wide currency sign of amounts: the euro sign, or a space when the simple sign is
// chosen.
void ZetEenvoudigValutaSymbool(bool eenvoudig);
std::string ValutaSymbool();
// The sign a column shows in front of its amounts (empty for none; never for years and
// percentages).
std::string KolomValutaTeken(const KolomDefinitie& k);

// Lengths and widths in characters.
int WaardeLengte(const KolomDefinitie& k);
int IntikLengte(const KolomDefinitie& k);
int TekenKars(const KolomDefinitie& k);    // display width
int KolomBreedte(const KolomDefinitie& k); // larger of display width and typing length
// The longest text the editor takes for this column.
int MaxEditLengte(const KolomDefinitie& k);

// The range of a numeric or year column.
struct Bereik {
    long double min = 0;
    long double max = 0;
};
Bereik KolomBereik(const KolomDefinitie& k);

// The characters a column accepts; empty means no restriction.
std::string ToegestaneTekens(const KolomDefinitie& k);

// What happens to one typed character (not a control key).
struct TypResultaat {
    bool geweigerd = false;    // refuse it with a beep
    char teken = 0;            // the character that goes in (folded, "." made ",", upper-cased)
    bool vervangAlles = false; // one-character types: the cell is emptied first
};
// tekst: the editor's text without the selection about to be replaced.
TypResultaat Typ(const KolomDefinitie& k, std::string_view tekst, char teken);

// An accented Windows-1252 letter to its base letter, keeping its case; 0 for other characters
// above 127.
char VouwAccent(char teken);

// The edit form of a text (what the editor holds).
std::string EditVorm(const KolomDefinitie& k, std::string_view tekst);

// The check of a text in edit form. code 0: valid, and tekst holds the normalised edit form.
struct Controle {
    int code = 0;
    std::string melding; // the full message (first line, CR LF, detail when there is one)
    std::string tekst;
};
Controle Controleer(const KolomDefinitie& k, std::string_view editVorm);

// The display form of a valid edit-form text.
std::string Weergave(const KolomDefinitie& k, std::string_view editVorm);

// The datum value of a valid edit-form text, and the edit-form text of a datum value.
TransferWaarde StringToType(const KolomDefinitie& k, std::string_view editVorm);
std::string MaakTypeToStr(const KolomDefinitie& k, const TransferWaarde& w);

// Whether a transfer value of this kind may go into a column of this type.
bool SoortPastBijType(TransferSoort soort, TvalType type);

// The first line of the message for a decimal part typed or pasted into a whole-number column.
extern const char* const kMeldingGeenCenten;

// The message for a character that the stored texts cannot hold.
extern const char* const kMeldingTekenNietOpslaan;

} // namespace vaxito
