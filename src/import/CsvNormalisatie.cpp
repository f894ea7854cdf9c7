/*
 * Cleans single cells of an ICP import file before they are checked and stored. Each function
 * trims the cell with TrimCsv, then upper-cases, folds, filters or reinterprets its characters
 * byte by byte. LeesBedrag turns an amount already cleaned by NormaliseerBedrag into a 32-bit
 * value. SplitsLandcode moves a country code typed at the front of the number into an empty
 * country cell. None of them keeps any state.
 */
#include "import/CsvNormalisatie.h"

#include "import/CsvLezer.h"
#include "vatnumbers/Landen.h"

#include <cstdint>

namespace vaxito {
namespace {

// Only ASCII letters change; bytes above 127 come back as they are.
char Groot(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char Klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsCijfer(char c) {
    return c >= '0' && c <= '9';
}

// The letter each Windows-1252 character from 128 on carries, folded as the search of names folds
// it but with its case kept; "?" for characters that carry none.
char Vouw(std::uint8_t b) {
    if (b >= 0xC0 && b <= 0xC5) return 'A';
    if (b == 0xC7) return 'C';
    if (b >= 0xC8 && b <= 0xCB) return 'E';
    if (b >= 0xCC && b <= 0xCF) return 'I';
    if (b == 0xD0) return 'D';
    if (b == 0xD1) return 'N';
    if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8) return 'O';
    if (b >= 0xD9 && b <= 0xDC) return 'U';
    if (b == 0xDD || b == 0x9F) return 'Y';
    if (b == 0x8A) return 'S';
    if (b == 0x8E) return 'Z';
    if (b == 0xDE || b == 0xFE || b == 0xF0) return 'd';
    if (b == 0xDF || b == 0x9A) return 's';
    if (b >= 0xE0 && b <= 0xE5) return 'a';
    if (b == 0xE7) return 'c';
    if (b >= 0xE8 && b <= 0xEB) return 'e';
    if (b >= 0xEC && b <= 0xEF) return 'i';
    if (b == 0xF1) return 'n';
    if ((b >= 0xF2 && b <= 0xF6) || b == 0xF8) return 'o';
    if (b >= 0xF9 && b <= 0xFC) return 'u';
    if (b == 0xFD || b == 0xFF) return 'y';
    if (b == 0x9E) return 'z';
    return '?';
}

} // namespace

// Example: " nl. " becomes "NL"; a cell with no letters gives an empty string.
std::string NormaliseerLandcode(std::string_view tekst) {
    std::string uit;
    for (char c : TrimCsv(tekst)) {
        c = Groot(c);
        if (c >= 'A' && c <= 'Z') uit += c;
    }
    return uit;
}

std::string NormaliseerNummer(std::string_view tekst) {
    std::string uit;
    for (char c : TrimCsv(tekst)) {
        c = Groot(c);
        if ((c >= 'A' && c <= 'Z') || IsCijfer(c) || c == '*' || c == '+') uit += c;
    }
    return uit;
}

// Folding is done in place on the trimmed copy, so the result is never longer than the trimmed
// cell and ASCII characters are never touched.
std::string NormaliseerTekst(std::string_view tekst) {
    std::string uit(TrimCsv(tekst));
    for (char& c : uit) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b > 127) c = Vouw(b);
    }
    return uit;
}

// Example: "1.234,56-" first becomes "-1.234,56". The "," has two characters after it, so the text
// is cut to "-1.234". The "." has six characters after it in the original length, so it stays.
// Filtering then gives "-1234".
std::string NormaliseerBedrag(std::string_view tekst) {
    std::string t(TrimCsv(tekst));
    // A trailing "-" is moved to the front before the parentheses check, so "(12)-" becomes
    // "-(12)", which no longer ends in ")" and is only filtered.
    if (t.size() >= 2 && t.back() == '-') t = "-" + t.substr(0, t.size() - 1);
    if (t.size() > 2 && t.front() == '(' && t.back() == ')') t = "-" + t.substr(1, t.size() - 2);
    // One or two characters after the first separator are decimals, which are dropped; more are a
    // thousands group. The length is taken once, before either cut.
    const std::size_t lengte = t.size();
    for (char scheider : {',', '.'}) {
        const auto p = t.find(scheider);
        // Only the first occurrence of each separator is looked at. "12.5" has one character after
        // ".", so it is cut to "12". For "1,234.5" the "," stays and the "." cut gives "1234".
        if (p != std::string::npos && lengte - (p + 1) <= 2) t.resize(p);
    }
    std::string uit;
    for (char c : t)
        if (IsCijfer(c) || c == '-') uit += c;
    return uit;
}

std::string NormaliseerTijdvak(int jaar, std::string_view code) {
    // Example: year 9 becomes 2009, so only "0".."4" and "k" survive, compared as written. Year 12
    // becomes 2012, and the code is lower-cased first.
    if (jaar < 100) jaar += 2000;
    std::string uit;
    for (char c : TrimCsv(code)) {
        if (jaar >= 2010) {
            c = Klein(c);
            if (IsCijfer(c) || c == 'a' || c == 'f' || c == 'j' || c == 'k' || c == 'm' ||
                c == 'n' || c == 'o')
                uit += c;
        } else if ((c >= '0' && c <= '4') || c == 'k') {
            uit += c;
        }
    }
    return uit;
}

// Every character other than a digit or "-" is dropped before the checks, so a leftover "(" or
// blank never makes the text invalid.
bool LeesBedrag(std::string_view tekst, std::int32_t standaard, std::int32_t& waarde) {
    std::string t;
    for (char c : tekst)
        if (IsCijfer(c) || c == '-') t += c;
    if (t.empty()) {
        waarde = standaard;
        return true;
    }
    if (t == "-") {
        waarde = 0;
        return true;
    }
    // A second "-" anywhere, as in "--5" or "5-3", reaches the digit loop and returns false.
    std::size_t i = t[0] == '-' ? 1 : 0;
    if (i == t.size()) return false;
    std::int64_t w = 0;
    for (; i < t.size(); ++i) {
        if (!IsCijfer(t[i])) return false;
        w = w * 10 + (t[i] - '0');
        // The bound allows 2147483648 so that "-2147483648" can still become INT32_MIN; the
        // unsigned value 2147483648 is refused by the range check further on.
        if (w > 2147483648LL) return false;
    }
    if (t[0] == '-') w = -w;
    // The "(" is tested on the text as passed, without trimming, so a blank before it stops the
    // negation.
    if (!tekst.empty() && tekst.front() == '(') w = -w;
    if (w < INT32_MIN || w > INT32_MAX) return false;
    waarde = static_cast<std::int32_t>(w);
    return true;
}

// Example: an empty country and number "nl123" give country "nl" and number "123", provided
// LandBekend accepts "NL". A number of two characters is never split, so "NL" alone stays a
// number.
bool SplitsLandcode(std::string_view land, std::string_view nummer, std::string& nieuwLand,
                    std::string& nieuwNummer) {
    land = TrimCsv(land);
    nummer = TrimCsv(nummer);
    if (!land.empty() || nummer.size() < 3) return false;
    const std::string code{Groot(nummer[0]), Groot(nummer[1])};
    if (!LandBekend(code)) return false;
    nieuwLand = std::string(nummer.substr(0, 2));
    nieuwNummer = std::string(nummer.substr(2));
    return true;
}

} // namespace vaxito
