#pragma once
// The value of a VAT return box as it is submitted and shown: the box of the period plus its small
// correction from the supplementary section of the same period.

#include "model/Aangifte.h"

#include <cstdint>

namespace vaxito {

// The box plus its small correction of period `periode`; raises IntOverflow when the sum does not
// fit in 32 bits.
std::int32_t BoxMetCorrectie(const Aangifte& a, int periode, int box, int correctie);

} // namespace vaxito
