#pragma once
// The declaration print-outs: the VAT return with its submission data and the declaration of
// agreement, the year overview of VAT totals, the supplementary return form, the ICP statement,
// the ICP input report and the ICP totals, in Dutch or English. Each builder composes lines for
// the print layer from the declaration as the last recalculation left it.

#include "model/Aangifte.h"
#include "printing/TAfdruk.h"
#include "settings/Kantoor.h"

#include <array>
#include <string>
#include <string_view>

namespace vaxito::afdruk {

// The reports in the order of the print dialog, which is also the order they print in.
enum RapportSoort : int {
    kRapportAangifte = 0,
    kRapportTotalen = 1,
    kRapportSuppletie = 2,
    kRapportIcp = 3,
    kRapportIcpInvoer = 4,
    kRapportIcpTotalen = 5,
};
constexpr int kAantalRapporten = 6;

struct AfdrukOpties {
    std::array<bool, kAantalRapporten> rapporten{};
    bool akkoord = false; // include the declaration of agreement (flag 20)
    bool engels = false;  // English texts (flag 22)
    bool Iets() const;
};

// "PrintOpties": "1" and "0" in dialog order; characters after the sixth are ignored.
AfdrukOpties LeesPrintOpties(std::string_view tekst, AfdrukOpties basis = {});
std::string PrintOptiesTekst(const AfdrukOpties& opties);
// The agreement and language choices as the declaration holds them (flags 20 and 22).
AfdrukOpties OptiesUitAangifte(const Aangifte& a);

// Builds one report into the print layer as one print job.
void BouwRapport(TAfdruk& uit, const Aangifte& a, int soort, const AfdrukOpties& opties,
                 const Kantoor& kantoor);
// Builds every checked report in dialog order into one document; empty when none is checked.
AfdrukDocument BouwRapporten(const Aangifte& a, const AfdrukOpties& opties, const Kantoor& kantoor,
                             const AfdrukInstellingen& instellingen);

// The supplementary calculation that accompanies a supplementary return submission.
void BouwSuppletieBerekening(TAfdruk& uit, const Aangifte& a, const AfdrukOpties& opties,
                             const Kantoor& kantoor);

// The proposed PDF name: the declaration's file name and a suffix for the last checked report.
std::string PdfBestandsnaam(const Aangifte& a, const AfdrukOpties& opties,
                            std::string_view bestandsnaam);

} // namespace vaxito::afdruk
