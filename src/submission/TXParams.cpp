/*
 * For the cubes 'O', 'P' and 'S' these answer the instance identifier and party 1; any other
 * letter throws.
 */
#include "submission/TXParams_p.h"

#include "submission/XbrlBase.h"

namespace vaxito {

std::string TXParams::GiveFinum(char kubus) const {
    if (kubus == 'O' || kubus == 'P' || kubus == 'S') return identifier;
    throw EXbrlFout(std::string("TXParams.GiveFinum: Soort onbekend = ") + kubus);
}

int TXParams::GiveParty(char kubus) const {
    if (kubus == 'O' || kubus == 'P' || kubus == 'S') return 1;
    throw EXbrlFout(std::string("TXParams.GiveParty: Soort onbekend = ") + kubus);
}

} // namespace vaxito
