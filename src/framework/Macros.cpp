/*
 * Expands caption macros in one left-to-right pass. Each "###" and the character after it becomes
 * one of four years counted from the fixed tax year, the form's text from eigen, or the macro
 * itself when no eigen is given.
 */
#include "framework/Macros.h"

namespace vaxito {

namespace {
constexpr int kBelastingjaar = 2021;
}

std::string OnbekendeMacro(char letter) {
    return std::string("###") + letter;
}

std::string VervangMacroTekst(std::string_view tekst,
                              const std::function<std::string(char)>& eigen) {
    std::string uit;
    std::size_t i = 0;
    // The loop runs only while four characters remain, so a "###" in the last three characters is
    // copied by the tail append. For example, "a###" copies 'a', stops at i = 1, and appends "###"
    // unchanged.
    while (i + 4 <= tekst.size()) {
        if (tekst.compare(i, 3, "###") != 0) {
            uit += tekst[i++];
            continue;
        }
        const char letter = tekst[i + 3];
        switch (letter) {
        case '#':
            uit += std::to_string(kBelastingjaar - 1);
            break;
        case '+':
            uit += std::to_string(kBelastingjaar);
            break;
        case '2':
            uit += std::to_string(kBelastingjaar + 1);
            break;
        case '-':
            uit += std::to_string(kBelastingjaar - 2);
            break;
        default:
            uit += eigen ? eigen(letter) : OnbekendeMacro(letter);
        }
        // The scan resumes after the macro's fourth character, so text produced by an expansion is
        // never scanned again.
        i += 4;
    }
    uit += tekst.substr(i);
    return uit;
}

} // namespace vaxito
