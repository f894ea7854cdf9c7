#pragma once
// The ICP statement: validation of the customer lines of a period, the choice of the lines that go
// into the submission, the period and year totals, duplicate entries, copying and sorting lines.

#include "model/Aangifte.h"

#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

// Validates the lines of the current ICP period and recomputes its totals. Adds "Fout in
// CalcICP:" with the reason to berekend().fouten and answers false when a step fails.
bool CalcICP(Aangifte& a);
// The same for one ICP index.
bool CalcICP(Aangifte& a, int icpIndex);
// The same; without regels the lines of the index and their totals are taken as its last CalcICP
// left them (they have not changed since), and only the statement is judged again.
bool CalcICP(Aangifte& a, int icpIndex, bool regels);

void IcpJaarTotalen(Aangifte& a);
std::string IcpRegelsTekst(const Aangifte& a);

// Period codes of corrections.
bool CorrectiePeriodeGeldig(std::string_view jaar, std::string_view code);
std::string NormaliseerPeriode(std::string_view code);
std::string NormaliseerJaar(std::string_view jaar);
std::string ValideerCorrectie(bool isDienst, std::string_view jaar, std::string_view code,
                              int huidig);
std::string ValideerVoorraad(bool isWijziging, std::string_view jaar, std::string_view code,
                             int huidig);

// Duplicate entries of the current ICP period: soort 1 goods, 2 A-B-C, 3 goods corrections,
// 4 A-B-C corrections, 5 services, 6 services corrections.
void ZoekDubbeleInvoer(const Aangifte& a, int soort, std::vector<std::string>& lijst);

} // namespace vaxito
