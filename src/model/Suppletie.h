#pragma once
// Supplementary returns: the box totals of the 20 records, whether the current one may be sent,
// the period code and date rules of a span, and the private supplement overview.

#include "model/Aangifte.h"

#include <string>
#include <string_view>

namespace vaxito {

// Box totals of all 20 records in 32-bit arithmetic. An overflow raises IntOverflow; the records
// before it keep their new totals and no wrapped value is stored.
void SuppletieTotalen(Aangifte& a);
bool SuppletieVerzendbaar(const Aangifte& a);
int SuppletiePeriodeCode(std::string_view start, std::string_view einde);
bool SuppletieStartGeldig(std::string_view start);
bool SuppletieEindeGeldig(std::string_view einde);
bool SuppletieTijdvakGeldig(std::string_view start, std::string_view einde);

// The supplement overview on the company page (its derived values go to a.berekend()).
void SuppletieOverzicht(Aangifte& a);

// The small-business reduction for a yearly balance (the scheme until 2019).
std::int32_t KorVermindering(long double x);

} // namespace vaxito
