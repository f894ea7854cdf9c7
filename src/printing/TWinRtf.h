#pragma once
// The RTF document writer: one paragraph per composed line, its fields placed on tab stops at
// their columns, page breaks where the print layer broke the pages. Each report is one section
// whose page header follows its text, with the page number as a field; \titlepg keeps a first
// page without header free of it. The document is Windows-1252 text.

#include "printing/TAfdruk.h"

#include <string>
#include <string_view>

namespace vaxito::afdruk {

class TWinRtf {
public:
    // The whole document as RTF.
    static std::string Schrijf(const AfdrukDocument& document);
    // One composed line as a paragraph (exposed for the tests of single lines).
    static std::string Paragraaf(std::string_view regel, const AfdrukInstellingen& inst,
                                 int grootte);
    // Text with RTF's special characters escaped; bytes from 128 as \'hh.
    static std::string Escape(std::string_view tekst);
};

} // namespace vaxito::afdruk
