#pragma once
// The fields of an ICP line as the line list and the line dialog show them, without widgets. The
// dialog reads and writes a line field by field through these functions and stores the changed
// line with the declaration's setter; the list draws the texts worked out here.

#include "model/IcpRegel.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vaxito {

enum class IcpVeld {
    Naam,
    Straat,
    Plaats,
    Landcode,
    BtwNummer,
    Leveringen,
    AbcLeveringen,
    Diensten,
    VoorraadDezePeriode, // "j" or "n"
    // The correction entries: soort 0 goods, 1 A-B-C, 2 services; nr 0..3.
    CorrJaar,
    CorrPeriode,
    CorrBedrag,
    CorrMelding,
    // The call-off corrections (nr 0..3).
    VoorraadJaar,
    VoorraadPeriode,
    VoorraadMelding,
    // The changes of customer (nr 0..3).
    WijzigingJaar,
    WijzigingPeriode,
    WijzigingLand,
    WijzigingNummer,
    WijzigingMelding,
};

bool IsBedragVeld(IcpVeld veld);
// A text field; an amount field answers its amount as decimal text.
std::string LeesIcpTekst(const IcpRegel& r, IcpVeld veld, int soort = 0, int nr = 0);
std::int32_t LeesIcpBedrag(const IcpRegel& r, IcpVeld veld, int soort = 0, int nr = 0);
// Writes a typed field; derived fields (the messages) are not written.
void ZetIcpTekst(IcpRegel& r, IcpVeld veld, int soort, int nr, std::string_view tekst);
void ZetIcpBedrag(IcpRegel& r, IcpVeld veld, int soort, int nr, std::int32_t bedrag);

// A line that is not in use (no name, street, place, country or number) but holds something typed
// in another field: an amount, a correction, call-off stock or a change of customer. Tidying the
// list drops such a line, and what was typed in it with it.
bool IcpRegelVerliestInvoer(const IcpRegel& r);

// The columns of the line list, in one table: what each shows, its heading, width and alignment.
// A click on a heading sorts the lines by what that column shows.
enum class IcpKolom {
    Naam,
    Land,
    Nummer,
    Leveringen,
    Diensten,
    Abc,
    Correcties,
    Afroep,
    Status,
    Vies,
};
struct IcpLijstKolom {
    IcpKolom kolom;
    const char* kop;
    int breedte; // in pixels at the list's font
    bool bedrag; // an amount: right-aligned, and sorted as a number
};
inline constexpr int kIcpLijstKolommen = 10;
const std::array<IcpLijstKolom, kIcpLijstKolommen>& IcpLijstKolommen();
// What a line shows in a column; an amount column shows IcpLijstBedrag (a blank for 0).
std::string IcpLijstTekst(const IcpRegel& r, IcpKolom kolom);
std::int64_t IcpLijstBedrag(const IcpRegel& r, IcpKolom kolom);
// What a text column sorts by: what it shows, without the remark marks, names regardless of
// case.
std::string IcpLijstSorteertekst(const IcpRegel& r, IcpKolom kolom);
// The remark of the local check-digit check: a number that fits its country's format but fails
// its check digit is most likely mistyped. Empty when there is nothing to remark.
std::string ControlecijferOpmerking(const IcpRegel& r);
// The number's remark as the list and the line dialog show it: the format check's remark, else
// the check-digit remark.
std::string NummerOpmerking(const IcpRegel& r);

// The verification cell is drawn in red when it holds "X" or "?".
bool IcpVerificatieRood(const IcpRegel& r);

} // namespace vaxito
