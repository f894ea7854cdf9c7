#pragma once
// What the submission dialog and the module's window show, as rules without a window: the
// warnings grouped by category in the order the dialog lists them, and the rows of the waiting
// and processing lists.

#include "foundation/TWarningList.h"
#include "printing/TAfdruk.h"
#include "storage/TStatuslijst.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vaxito {

struct WaarschuwingGroep {
    int niveau = 0;
    std::string titel;
    std::vector<TWaarschuwing> waarschuwingen;
};

// The warnings in groups of one category each, in the order 9, 8, 6, 7, then 0 to 5 and 10;
// within a group in their own order. Empty categories are left out.
std::vector<WaarschuwingGroep> GroepeerWaarschuwingen(const std::vector<TWaarschuwing>& lijst);

// Whether a warning links to a page: a table-of-contents entry or a page path.
bool HeeftPagina(const TWaarschuwing& w);

// The print-out of "Afdrukken waarschuwingen": the dialog's title as the page header, then each
// group's title and its warnings, long texts wrapped to the page width.
afdruk::AfdrukDocument DrukWaarschuwingen(const std::string& titel,
                                          const std::vector<WaarschuwingGroep>& groepen,
                                          const afdruk::AfdrukInstellingen& instellingen = {});

// One submission of a status list as the module's window shows it (UTF-8).
struct ZozRegel {
    std::string soort, naam, fiscaalNummer, run, datum, tijd, berichtkenmerk, route, fout;
};

// The rows of a status list; false with the reason (UTF-8) when the list cannot be read, or when
// it is damaged: then the rows it holds whole are there too. A missing list is an empty one.
bool LeesZozRegels(const std::filesystem::path& lijst, const StatusWachten& wachten,
                   std::vector<ZozRegel>& regels, std::string& fout);

} // namespace vaxito
