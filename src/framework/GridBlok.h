#pragma once
// The block operations of a column grid, worked out on the cell texts before anything is written:
// pasting text from the clipboard (one cell or a block of tab- and newline-separated pieces), the
// row operations, copying down, wiping and copying a block, the guilder/euro conversion and the
// date of today in a cell. The grid applies a plan in one go, with one undo step and one
// recomputation; a plan that fails in any cell writes nothing.

#include "framework/KolomRegels.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

// The cell texts of a grid in display form: [rij][kolom].
using CelTeksten = std::vector<std::vector<std::string>>;

// Keeps tab, line ends and printable characters (the stored texts' letters included).
std::string FilterPlakTekst(std::string_view tekst);
// A text with a tab or a line end is pasted as a block of cells.
bool IsBlokTekst(std::string_view tekst);
// Rows (CR LF, LF or CR) of pieces (tab); a line end at the very end adds no row.
std::vector<std::vector<std::string>> SplitsBlok(std::string_view tekst);
// One pasted piece made fit for a column: characters outside the column's set dropped (accents
// folded in plain text columns); for numbers "-", digits, the decimal comma and "E" kept and the
// value rounded (halves to even) to the column's decimals when it converts. A value with cents
// for a whole-number column is kept as it is, for the check to refuse.
std::string FilterVoorKolom(const KolomDefinitie& k, std::string_view stuk);

struct CelWijziging {
    int kolom = 0;
    int rij = 0;
    std::string weergave; // the new display form
};

struct BlokPlan {
    std::vector<CelWijziging> cellen; // empty when a cell failed
    std::string melding;              // the message of the (last) failing cell
    int foutKolom = -1;
    int foutRij = -1;
    // The previous edit forms of the cells written, as a block to paste back at kolom, rij.
    std::string undoTekst;
    int kolom = 0;
    int rij = 0;
};

// A block pasted at kolom, rij: pieces go to the next column (read-only columns are skipped),
// rows start again at kolom; pieces beyond the last column or row are dropped. Every piece is
// filtered, turned into edit form and checked.
BlokPlan PlanBlok(const std::vector<KolomDefinitie>& kolommen, const CelTeksten& teksten, int kolom,
                  int rij, std::string_view blok);

// Block texts for the row operations and the block dialog, to be pasted with PlanBlok. Each
// answers the block and sets kolom (and rij) to where it goes; an empty optional when there is
// nothing to do.
struct BlokOpdracht {
    std::string tekst;
    int kolom = 0;
    int rij = 0;
};
// An empty row at rij; the rows below move down, the last row's texts are lost.
std::optional<BlokOpdracht> InvoegenBlancoRegel(const std::vector<KolomDefinitie>& kolommen,
                                                const CelTeksten& teksten, int rij);
// The editable cells of row rij emptied.
std::optional<BlokOpdracht> LeegmakenRegel(const std::vector<KolomDefinitie>& kolommen, int rij);
// The text of cell kolom, rij into the same column of every row below it.
std::optional<BlokOpdracht> Doorkopieren(const std::vector<KolomDefinitie>& kolommen,
                                         const CelTeksten& teksten, int kolom, int rij);
// The editable cells of a rectangle emptied.
std::optional<BlokOpdracht> WisBlok(const std::vector<KolomDefinitie>& kolommen, int kolom1,
                                    int rij1, int kolom2, int rij2);
// The edit forms of a rectangle: tab between cells, CR LF after every row.
std::string KopieerBlok(const std::vector<KolomDefinitie>& kolommen, const CelTeksten& teksten,
                        int kolom1, int rij1, int kolom2, int rij2);

// A cell's edit-form text converted from euros to guilders (or back) in the form of its column:
// 2 decimals in text columns, none in whole-number columns, the column's decimals in amount
// columns. Empty for other columns, and for a text that is no number (that is logged).
std::optional<std::string> ValutaOmrekenen(const KolomDefinitie& k, std::string_view editTekst,
                                           bool naarGulden);

// Today ("ddmmyyyy") as a cell takes it: written out in text columns, "ddmmyy" in short date
// columns, "ddmmyyyy" in long date columns; empty for other columns.
std::string DatumVoorKolom(const KolomDefinitie& k, const std::string& ddmmyyyy);

} // namespace vaxito
