#pragma once
// What the VAT return page shows and allows, without widgets: the page binds its cells to these
// rules and draws what they decide. Each function changes inputs through the declaration's
// setters; the document recalculates afterwards.

#include "model/Aangifte.h"

#include <string>

namespace vaxito {

// The button beside 1a (rate 21) or 1b (rate 9): fills the VAT from the turnover, or the turnover
// from the VAT, with the values the last recalculation worked out. Answers whether it applies
// (not while the gross-amount switch of that rate is on).
bool BerekenBtwOfOmzet(Aangifte& a, int tarief);
// Showing the calculation sub-page clears 5d: the reduction is not used from 2020 on.
void ToonBerekeningPagina(Aangifte& a);
// The label under the total of the current period.
std::string TotaalLabel(const Aangifte& a, bool nederlands);
// Whether a gross-amount switch is on, which makes turnover and VAT read-only.
bool BrutoInvoer(const Aangifte& a, int tarief);

} // namespace vaxito
