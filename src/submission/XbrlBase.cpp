/*
 * Prepares texts and dates for the XBRL instance. CleanText reduces a text to printable ASCII
 * without markup characters, squeezes runs of spaces to one, turns each CR into "|" and replaces
 * several byte ranges with plain letters. MakeXBRLDate rewrites an eight-character ddmmyyyy date
 * as yyyy-mm-dd and throws EXbrlFout for any other length.
 */
#include "submission/XbrlBase.h"

#include "foundation/Teksten.h"

#include <cstdint>

namespace vaxito {

std::string CleanText(std::string_view tekst) {
    // Trimming first means leading and trailing spaces never reach the loop. Only inner runs of
    // spaces are squeezed there.
    const std::string t = Trim(tekst);
    std::string uit;
    char vorige = 0;
    for (char ch : t) {
        const auto c = static_cast<std::uint8_t>(ch);
        const bool spatie = ch == ' ';
        const bool naSpatie = vorige == ' ';
        vorige = ch;
        // The check looks at the previous input character, not the output. "a   b" becomes "a b".
        if (spatie && naSpatie) continue;
        if (c == 13) {
            // CR becomes "|", and LF is dropped by the control-character branch below. "x\r\ny"
            // therefore becomes "x|y".
            uit += '|';
        } else if (ch == '<' || ch == '>' || ch == '&' || c < 32) {
            continue;
        } else if (c == 128) {
            uit += 'E';
        } else if (c == 163) {
            uit += 'P';
        } else if (c >= 224 && c <= 230) {
            uit += 'a';
        } else if (c >= 232 && c <= 235) {
            uit += 'e';
        } else if (c >= 242 && c <= 246) {
            uit += 'o';
        } else if (c >= 249 && c <= 252) {
            uit += 'u';
        } else if (c > 126) {
            continue;
        } else {
            uit += ch;
        }
    }
    return uit;
}

std::string MakeXBRLDate(std::string_view tekst) {
    const std::string t = Trim(tekst);
    // An empty date and "1700-01-01" pass through unchanged, so an already converted default date
    // is not rejected.
    if (t.empty() || t == "1700-01-01") return t;
    if (t.size() != 8)
        throw EXbrlFout("MakeXBRLDate: Fout VynDatum format niet ddmmyyyy maar " + t);
    // "25122020" becomes "2020-12-25". The characters are not checked to be digits.
    return t.substr(4, 4) + "-" + t.substr(2, 2) + "-" + t.substr(0, 2);
}

} // namespace vaxito
