#pragma once
// Internal to the XBRL writer: the parameters of one instance.

#include "foundation/Klok.h"

#include <cstdint>
#include <string>

namespace vaxito {

struct TXParams {
    std::uint8_t aangifteSoort = 0;
    std::string identifier;
    std::string fiscaleEenheidNummer;
    std::string valutaCode;
    std::string periodeBegin, periodeEinde; // "yyyy-mm-dd"
    std::string DitJaar = "2020";
    std::string VolgJaar = "2021";
    std::uint8_t Generatie = 0;
    std::uint8_t legeWaarschuwing = 0;
    DatumTijd aanmaakTijd;

    std::string GiveFinum(char kubus) const;
    int GiveParty(char kubus) const;
};

} // namespace vaxito
