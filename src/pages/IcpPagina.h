#pragma once
// What the ICP statement page shows and allows, without widgets: the lines the copy dialog offers
// and copies, sorting the line list, and whether a line may be added.

#include "model/Aangifte.h"
#include "pages/IcpRegelVelden.h"

#include <cstddef>
#include <vector>

namespace vaxito {

// The lines of another period that the copy dialog offers: those with a country and a number.
std::vector<std::size_t> KopieerbareRegels(const Aangifte& a, int bronIndex);
// Copies the chosen lines (positions from 1) of the source period into the current period as new
// lines holding only name, country, number, street and place; lines not in use are dropped first.
// Answers how many were copied; the line limit of a period is never passed.
std::size_t KopieerUitAnderePeriode(Aangifte& a, int bronIndex,
                                    const std::vector<std::size_t>& regels);

// Sorts the lines of an ICP period by what a column of the line list shows; lines not in use
// always come last. Equal lines keep their order. Answers the new order: the old position (from 1)
// of each line, in turn.
std::vector<std::size_t> SorteerIcpRegels(Aangifte& a, int icpIndex, IcpKolom kolom, bool oplopend);

// A line may be added while fewer than the maximum are in use.
bool NieuweIcpRegelToegestaan(const TICPData& lijst);

} // namespace vaxito

namespace vaxito {

// Drops the lines not in use from an ICP period, as closing the line dialog does; the declaration
// is only written when a line goes.
void OpschonenIcpRegels(Aangifte& a, int icpIndex);
// Adds an empty line at the end of the period for the line dialog; 0 when the limit is reached.
std::size_t NieuweIcpRegel(Aangifte& a, int icpIndex);

} // namespace vaxito
