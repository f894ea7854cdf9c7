#pragma once
// What the VIES dialog shows and prints around the result list of a run: its caption, the header
// lines about the company and the period, and the print-out of the list on the print layer.

#include "model/Aangifte.h"
#include "printing/TAfdruk.h"
#include "vies/TViesControle.h"

#include <string>
#include <vector>

namespace vaxito {

// "BTW-identificatienummer verificatie   (met versie <version> Solo)".
std::string ViesDialoogTitel();

// The header lines above the list, each caption padded with blanks to 26 characters and followed
// by its value: the heading, the company name, the ICP period and, when the company's VAT number
// is filled, the VAT number, the holding's name and the VAT identification number.
std::vector<std::string> ViesKopRegels(const Aangifte& a);

// The title lines of the print-out: company and moment of the check, period, VAT number.
std::vector<std::string> ViesAfdrukTitels(const Aangifte& a);

// The result list as one report: the title lines centred on the first page, then a table with the
// six columns, their captions repeated at the top of every page. Each column is as wide as its
// widest text; a table too wide for a portrait page is printed landscape, and when it is still
// too wide the widest columns are narrowed and their texts wrapped over several lines. A table
// with room to spare is centred.
void BouwViesLijst(afdruk::TAfdruk& uit, const std::vector<std::string>& titels,
                   const ViesRun& run);

} // namespace vaxito
