#pragma once
// Caption macros: "###" followed by one character stands for a year around the tax year, or for a
// text the form supplies. Labels, grid headers, radio-group items and the main window's caption
// are expanded with the same rule.

#include <functional>
#include <string>
#include <string_view>

namespace vaxito {

// "###+" the tax year, "####" the year before, "###-" two years before, "###2" the year after;
// "###" with any other character asks eigen(character). The scan runs from the first character
// to the fourth from the end; an expansion is not scanned again.
std::string VervangMacroTekst(std::string_view tekst,
                              const std::function<std::string(char)>& eigen = {});

// The default text of a macro the form does not know: the macro unchanged.
std::string OnbekendeMacro(char letter);

} // namespace vaxito
