#pragma once
// The proxy port as the user types it: a whole number, or the conversion error that stops the
// save of the proxy settings.

#include <string>
#include <string_view>

namespace vaxito {

// True with the number in poort for a trimmed text of digits (with an optional sign) that fits
// an integer; otherwise false with "'<text>' is geen geldig geheel getal" in fout.
bool LeesProxyPoort(std::string_view tekst, int& poort, std::string& fout);

} // namespace vaxito
