#include "model/Rubrieken.h"

#include "foundation/Bedrag.h"

namespace vaxito {

std::int32_t BoxMetCorrectie(const Aangifte& a, int periode, int box, int correctie) {
    return Som(a.Getal(periode, box), a.Getal(periode, correctie));
}

} // namespace vaxito
