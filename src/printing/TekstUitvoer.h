#pragma once
// Text file output: every page's header and body lines with the fields' texts at their columns,
// a form feed between pages. The text is UTF-8, as text files are read on this system.

#include "printing/TAfdruk.h"

#include <string>

namespace vaxito::afdruk {

std::string NaarTekst(const AfdrukDocument& document);

} // namespace vaxito::afdruk
