/*
 * Turns the bytes of an import file into Windows-1252 lines and splits one line into fields.
 * DecodeerCsv picks the character set from a byte-order mark, or else from whether the text is
 * well-formed UTF-8 holding non-ASCII characters. It converts UTF-16 to UTF-8 first, then passes
 * UTF-8 through Utf8NaarCp1252 and cuts the result into lines. BepaalScheidingsteken counts the
 * candidate delimiters over those lines, and SplitsRegel then cuts each line with the chosen one,
 * trimming blanks and control characters other than the delimiter.
 */
#include "import/CsvLezer.h"

#include "foundation/Cp1252.h"

#include <cstdint>

namespace vaxito {
namespace {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF); nietAscii tells
// whether any character lies outside ASCII.
bool IsUtf8(std::string_view s, bool& nietAscii) {
    nietAscii = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<std::uint8_t>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        nietAscii = true;
        std::size_t n = 0;
        std::uint32_t cp = 0, min = 0;
        // Lead bytes C2 to DF start two-byte, E0 to EF three-byte and F0 to F4 four-byte
        // sequences; C0, C1, F5 and above, or a stray continuation byte, fail at once. E.g. E2 82
        // AC builds 0x2, then 0x82, then 0x20AC.
        if (b >= 0xC2 && b <= 0xDF)
            n = 1, cp = b & 0x1Fu, min = 0x80;
        else if (b >= 0xE0 && b <= 0xEF)
            n = 2, cp = b & 0x0Fu, min = 0x800;
        else if (b >= 0xF0 && b <= 0xF4)
            n = 3, cp = b & 0x07u, min = 0x10000;
        else
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            // A sequence cut short by the end of the text fails.
            if (i + k >= s.size()) return false;
            const auto c = static_cast<std::uint8_t>(s[i + k]);
            if ((c & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Overlong forms fall below min, e.g. E0 80 80 gives 0 < 0x800; ED A0 80 gives 0xD800, a
        // surrogate, and fails too.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// Writes one code point as one to four bytes; callers pass at most 0x10FFFF, the highest value a
// surrogate pair can give.
void VoegUtf8Toe(std::string& uit, std::uint32_t cp) {
    if (cp < 0x80) {
        uit += static_cast<char>(cp);
    } else if (cp < 0x800) {
        uit += static_cast<char>(0xC0 | (cp >> 6));
        uit += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        uit += static_cast<char>(0xE0 | (cp >> 12));
        uit += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        uit += static_cast<char>(0xF0 | (cp >> 18));
        uit += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        uit += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 to UTF-8; a lone surrogate or a last odd byte becomes "?".
std::string Utf16NaarUtf8(std::string_view s, bool bigEndian) {
    std::string uit;
    uit.reserve(s.size() / 2);
    // Reads the two bytes at i as one 16-bit unit in the order the mark chose; the loop condition
    // keeps i + 1 inside the text.
    auto eenheid = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<std::uint8_t>(s[i]), b = static_cast<std::uint8_t>(s[i + 1]);
        return bigEndian ? (static_cast<std::uint32_t>(a) << 8) | b
                         : (static_cast<std::uint32_t>(b) << 8) | a;
    };
    std::size_t i = 0;
    while (i + 1 < s.size()) {
        const std::uint32_t u = eenheid(i);
        i += 2;
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A high surrogate with no low one after it leaves the
        // next unit unread for the next round.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size()) {
            const std::uint32_t v = eenheid(i);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                i += 2;
                VoegUtf8Toe(uit, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            uit += '?';
        else
            VoegUtf8Toe(uit, u);
    }
    if (i < s.size()) uit += '?';
    return uit;
}

std::vector<std::string> Regels(std::string_view t) {
    std::vector<std::string> regels;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n') continue;
        regels.emplace_back(t.substr(begin, i - begin));
        // CR LF counts as one line end, so "a\r\nb" gives two lines; a lone CR or LF each ends a
        // line, so two in a row leave an empty line between them.
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        begin = i + 1;
    }
    // Text that ends in a line end adds no empty last line.
    if (begin < t.size()) regels.emplace_back(t.substr(begin));
    return regels;
}

bool IsRand(char c, char scheidingsteken) {
    // Blanks and control bytes can be trimmed, but never the delimiter itself, so a TAB delimiter
    // survives; bytes from 0x80 up are never trimmed.
    return static_cast<std::uint8_t>(c) <= ' ' && c != scheidingsteken;
}

std::string_view Trim(std::string_view t, char scheidingsteken) {
    std::size_t b = 0, e = t.size();
    while (b < e && IsRand(t[b], scheidingsteken)) ++b;
    while (e > b && IsRand(t[e - 1], scheidingsteken)) --e;
    return t.substr(b, e - b);
}

// An unquoted field: a leading quote goes, and a closing quote that ends the field goes too.
std::string OngequoteerdVeld(std::string_view veld) {
    if (!veld.empty() && veld.front() == '"') veld.remove_prefix(1);
    const auto q = veld.find('"');
    // The quote is dropped only when its first occurrence is the last character: "ab\"" gives ab,
    // but "a\"b\"" keeps both quotes.
    if (q != std::string_view::npos && q + 1 == veld.size()) veld.remove_suffix(1);
    return std::string(veld);
}

} // namespace

CsvTekst DecodeerCsv(std::string_view bytes) {
    CsvTekst uit;
    // The UTF-8 mark is skipped before conversion; for UTF-16, FF FE means little-endian and FE FF
    // big-endian.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        uit.codering = CsvCodering::Utf8Bom;
        uit.regels = Regels(Utf8NaarCp1252(bytes.substr(3)));
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool be = bytes[0] == '\xFE';
        uit.codering = be ? CsvCodering::Utf16BE : CsvCodering::Utf16LE;
        uit.regels = Regels(Utf8NaarCp1252(Utf16NaarUtf8(bytes.substr(2), be)));
    } else {
        bool nietAscii = false;
        // Pure ASCII also passes IsUtf8 but stays Cp1252; that text, and text that is not valid
        // UTF-8, goes to Regels byte for byte.
        if (IsUtf8(bytes, nietAscii) && nietAscii) {
            uit.codering = CsvCodering::Utf8;
            uit.regels = Regels(Utf8NaarCp1252(bytes));
        } else {
            uit.regels = Regels(bytes);
        }
    }
    return uit;
}

char BepaalScheidingsteken(const std::vector<std::string>& regels) {
    std::size_t puntkomma = 0, komma = 0, tab = 0;
    for (const auto& r : regels)
        for (char c : r) {
            if (c == ';')
                ++puntkomma;
            else if (c == ',')
                ++komma;
            else if (c == '\t')
                ++tab;
        }
    if (puntkomma >= komma && puntkomma >= tab) return ';';
    return komma >= tab ? ',' : '\t';
}

std::string_view TrimCsv(std::string_view tekst) {
    // NUL as the delimiter argument makes every byte up to the blank trimmable, NUL included.
    return Trim(tekst, '\0');
}

std::size_t EersteStuurteken(std::string_view tekst) {
    for (std::size_t i = 0; i < tekst.size(); ++i)
        if (static_cast<std::uint8_t>(tekst[i]) < ' ') return i;
    return std::string_view::npos;
}

bool SplitsRegel(std::string_view regel, char scheidingsteken, std::vector<std::string>& lijst,
                 std::size_t maxVelden) {
    lijst.clear();
    const std::string_view t = Trim(regel, scheidingsteken);
    std::size_t pos = 0;
    while (pos < t.size()) {
        // The check comes before each field, so a line of exactly maxVelden fields still succeeds,
        // and one field more returns false with the first maxVelden kept.
        if (lijst.size() == maxVelden) return false;
        std::size_t eind = t.find(scheidingsteken, pos);
        if (eind == std::string_view::npos) eind = t.size();
        // ruw is the trimmed text up to the next delimiter, used whenever the field does not turn
        // out to be a closed quote.
        std::string_view ruw = Trim(t.substr(pos, eind - pos), scheidingsteken);
        std::string veld;
        bool klaar = false;
        // A field that begins with a quote runs to its closing quote, past any delimiter.
        std::size_t begin = pos;
        while (begin < t.size() && IsRand(t[begin], scheidingsteken)) ++begin;
        if (begin < t.size() && t[begin] == '"') {
            std::string inhoud;
            std::size_t i = begin + 1;
            bool gesloten = false;
            while (i < t.size()) {
                if (t[i] == '"') {
                    if (i + 1 < t.size() && t[i + 1] == '"') {
                        inhoud += '"';
                        i += 2;
                        continue;
                    }
                    gesloten = true;
                    ++i;
                    break;
                }
                inhoud += t[i++];
            }
            while (i < t.size() && IsRand(t[i], scheidingsteken)) ++i;
            // A closed quote counts only when nothing but blanks follows it before the delimiter
            // or line end; "\"a\"x;b" fails this and falls back to ruw, which gives a"x. An
            // unclosed quote ends at the first delimiter: "\"a;b" gives a and b.
            if (gesloten && (i == t.size() || t[i] == scheidingsteken)) {
                veld = std::move(inhoud);
                eind = i;
                klaar = true;
            }
        }
        if (!klaar) veld = OngequoteerdVeld(ruw);
        if (veld.empty()) veld = " ";
        lijst.push_back(std::move(veld));
        // For quoted and unquoted fields alike, eind points at the delimiter or at the line end,
        // so stepping one byte past it starts the next field.
        pos = eind == t.size() ? eind : eind + 1;
    }
    return true;
}

} // namespace vaxito
