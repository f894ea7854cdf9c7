#pragma once
// The VAT return calculation: every derived box of every VAT period, the small-correction totals,
// the company data a submission needs, sendability, and the payment reference. Bereken is the one
// recalculation that pages run after every change.

#include "model/Aangifte.h"

#include <bitset>
#include <cstdint>
#include <string>

namespace vaxito {

// The complete recalculation. A step that fails keeps the values computed so far and adds
// "Fout in <step>:" and its reason to berekend().fouten; answers false when any step failed.
// Nothing is shown: the caller decides.
bool Bereken(Aangifte& a);
// CalcICP for every ICP period, then Bereken.
bool BerekenAlles(Aangifte& a);

// ICP periods by index (1..21; bit 0 unused).
using IcpPerioden = std::bitset<kAantalIcpPerioden + 1>;
// The recalculation after a change: CalcICP for the ICP periods in gewijzigd only, then Bereken.
// The other periods keep the lines, totals and failed steps their last CalcICP gave them, so the
// result is exactly BerekenAlles's as long as no other period's lines changed since the last
// BerekenAlles or BerekenGewijzigd of this declaration.
bool BerekenGewijzigd(Aangifte& a, const IcpPerioden& gewijzigd);

bool CalcAlgemeen(Aangifte& a);
bool CalcOmzetbelasting(Aangifte& a);

// The box calculation of one VAT period (raises IntOverflow).
void BerekenPeriode(Aangifte& a, int index);
// The small-correction totals #6021, #6023, #6025 of a period (raises IntOverflow).
void BerekenKleineCorrecties(Aangifte& a, int index);

std::int32_t BtwVanOmzet(std::int32_t omzet, int tarief);
std::int32_t OmzetVanBtw(std::int32_t btw, int tarief);
void SplitsBruto(std::int32_t bruto, std::int32_t& omzet, std::int32_t& btw, int tarief);
std::int32_t IcpAfronding(long double x);

// The payment reference of a VAT period, in four groups of four digits.
std::string Betalingskenmerk(const Aangifte& a, int index);

} // namespace vaxito
