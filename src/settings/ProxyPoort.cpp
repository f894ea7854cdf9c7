/*
 * Trims the typed port and parses it with TekstNaarGetal into a 32-bit integer; empty or
 * unparsable text gives false and the message.
 */
#include "settings/ProxyPoort.h"

#include "foundation/Getallen.h"
#include "foundation/Teksten.h"

#include <cstdint>

namespace vaxito {

bool LeesProxyPoort(std::string_view tekst, int& poort, std::string& fout) {
    const std::string s = Trim(tekst);
    std::int32_t waarde = 0;
    if (s.empty() || !TekstNaarGetal(s, waarde)) {
        fout = "'" + s + "' is geen geldig geheel getal";
        return false;
    }
    poort = waarde;
    return true;
}

} // namespace vaxito
