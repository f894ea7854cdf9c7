/*
 * Text helpers that work byte by byte on Windows-1252 text. They compare without regard to ASCII
 * case, pad and trim with spaces, split text into words and lines, percent-encode text for URLs,
 * compare version numbers and take paths apart. Every function returns a new string or appends to
 * a list the caller passes in. Paths are read with "\", "/" and ":" all counting as separators.
 */
#include "foundation/Teksten.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace vaxito {
namespace {

// Bytes above 127 pass through Klein and Groot unchanged, so accented letters keep their case.
char Klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Groot(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// The colon counts as a separator so that the drive part of "C:name" is treated as a folder part.
bool IsScheiding(char c) {
    return c == '\\' || c == '/' || c == ':';
}

std::size_t ZoekZonderHoofdletters(std::string_view tekst, std::string_view deel) {
    // An empty part is found at position 0, so BevatTekst of an empty part is true.
    if (deel.empty()) return 0;
    if (deel.size() > tekst.size()) return std::string_view::npos;
    // A plain scan over each start position that compares every byte in lower case; the first
    // match wins.
    for (std::size_t i = 0; i + deel.size() <= tekst.size(); ++i) {
        bool gelijk = true;
        for (std::size_t k = 0; k < deel.size() && gelijk; ++k)
            gelijk = Klein(tekst[i + k]) == Klein(deel[k]);
        if (gelijk) return i;
    }
    return std::string_view::npos;
}

} // namespace

std::string VulLinks(std::string_view tekst, char teken, int lengte) {
    std::string s(tekst);
    // The text is never shortened: a length at or below its size, including a negative one,
    // returns it unchanged. For example, VulLinks("7", '0', 3) gives "007".
    if (static_cast<int>(s.size()) < lengte)
        s.insert(0, static_cast<std::size_t>(lengte) - s.size(), teken);
    return s;
}

std::string VulRechts(std::string_view tekst, char teken, int lengte) {
    std::string s(tekst);
    if (static_cast<int>(s.size()) < lengte)
        s.append(static_cast<std::size_t>(lengte) - s.size(), teken);
    return s;
}

std::string NulOpvullen(long long getal, int breedte) {
    // The minus sign counts toward the width: NulOpvullen(-5, 3) gives "-05".
    if (getal < 0) return "-" + VulLinks(std::to_string(-getal), '0', breedte - 1);
    return VulLinks(std::to_string(getal), '0', breedte);
}
std::string SpatiesLinks(std::string_view tekst, int lengte) {
    return VulLinks(tekst, ' ', lengte);
}
std::string SpatiesRechts(std::string_view tekst, int lengte) {
    return VulRechts(tekst, ' ', lengte);
}
std::string Spaties(int n) {
    return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' ');
}

std::string TrimLinks(std::string_view t) {
    // Only the space character is trimmed; tabs and line ends stay. An all-space text gives an
    // empty string.
    const auto b = t.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(t.substr(b));
}
std::string TrimRechts(std::string_view t) {
    const auto e = t.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(t.substr(0, e + 1));
}
std::string Trim(std::string_view t) {
    return TrimRechts(TrimLinks(t));
}

std::string AlleenTekens(std::string_view tekst, std::string_view verzameling) {
    std::string uit;
    // The kept bytes stay in their original order, and a byte in the set may appear in the text
    // any number of times.
    for (char c : tekst)
        if (verzameling.find(c) != std::string_view::npos) uit += c;
    return uit;
}
std::string AlleenCijfers(std::string_view tekst) {
    return AlleenTekens(tekst, "0123456789");
}
bool IsCijfers(std::string_view tekst) {
    return !tekst.empty() &&
           std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= '0' && c <= '9'; });
}
std::string Hoofdletters(std::string_view tekst) {
    std::string s(tekst);
    for (char& c : s) c = Groot(c);
    return s;
}
std::string Kleineletters(std::string_view tekst) {
    std::string s(tekst);
    for (char& c : s) c = Klein(c);
    return s;
}
std::string EersteHoofdletter(std::string_view tekst) {
    std::string s(tekst);
    if (!s.empty()) s[0] = Groot(s[0]);
    return s;
}
std::string UnderscoreNaarSpatie(std::string_view tekst) {
    std::string s(tekst);
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}
std::string SpatieNaarUnderscore(std::string_view tekst) {
    std::string s(tekst);
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}
std::string VerwijderEerste(std::string_view tekst, std::string_view deel) {
    std::string s(tekst);
    if (deel.empty()) return s;
    const auto p = ZoekZonderHoofdletters(tekst, deel);
    // Only the first occurrence is removed, and it is found regardless of case.
    if (p != std::string_view::npos) s.erase(p, deel.size());
    return s;
}
bool BevatTekst(std::string_view tekst, std::string_view deel) {
    return ZoekZonderHoofdletters(tekst, deel) != std::string_view::npos;
}
bool EindigtOp(std::string_view tekst, std::string_view einde) {
    if (einde.size() > tekst.size()) return false;
    // An empty ending always matches, because the compared tail then has length 0.
    return GelijkTekst(tekst.substr(tekst.size() - einde.size()), einde);
}
bool GelijkTekst(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Klein(a[i]) != Klein(b[i])) return false;
    return true;
}
int EerstePositie(std::string_view deel, std::string_view tekst) {
    if (deel.empty()) return 0;
    // Unlike BevatTekst, this search is case-sensitive. The result is 1-based: "b" in "abc" gives
    // 2, and 0 means the part is absent.
    const auto p = tekst.find(deel);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}
int LaatstePositie(std::string_view deel, std::string_view tekst) {
    if (deel.empty()) return 0;
    // This is the start of the last occurrence, also 1-based, so "a" in "aba" gives 3.
    const auto p = tekst.rfind(deel);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string Normaliseer(std::string_view tekst) {
    std::string uit;
    for (char ch : tekst) {
        const auto b = static_cast<std::uint8_t>(ch);
        char c = ch;
        // The table maps each byte above 127 to one plain letter; a byte it does not list becomes
        // '?', which the filter below then drops.
        if (b > 127) {
            if (b >= 0xC0 && b <= 0xC5)
                c = 'A';
            else if (b == 0xC7)
                c = 'C';
            else if (b >= 0xC8 && b <= 0xCB)
                c = 'E';
            else if (b >= 0xCC && b <= 0xCF)
                c = 'I';
            else if (b == 0xD0)
                c = 'D';
            else if (b == 0xD1)
                c = 'N';
            else if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8)
                c = 'O';
            else if (b >= 0xD9 && b <= 0xDC)
                c = 'U';
            else if (b == 0xDD || b == 0x9F)
                c = 'Y';
            else if (b == 0x8A)
                c = 'S';
            else if (b == 0x8E)
                c = 'Z';
            else if (b == 0xDE || b == 0xFE)
                c = 'd';
            else if (b == 0xDF)
                c = 's';
            else if (b >= 0xE0 && b <= 0xE5)
                c = 'a';
            else if (b == 0xE7)
                c = 'c';
            else if (b >= 0xE8 && b <= 0xEB)
                c = 'e';
            else if (b >= 0xEC && b <= 0xEF)
                c = 'i';
            else if (b == 0xF0)
                c = 'd';
            else if (b == 0xF1)
                c = 'n';
            else if ((b >= 0xF2 && b <= 0xF6) || b == 0xF8)
                c = 'o';
            else if (b >= 0xF9 && b <= 0xFC)
                c = 'u';
            else if (b == 0xFD || b == 0xFF)
                c = 'y';
            else if (b == 0x9A)
                c = 's';
            else if (b == 0x9E)
                c = 'z';
            else
                c = '?';
        }
        c = Klein(c);
        // After lowering the case, only ASCII digits and lowercase letters survive, so spaces and
        // punctuation vanish: "De Vries-Jansen" becomes "devriesjansen".
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) uit += c;
    }
    return uit;
}
bool ZelfdeGenormaliseerd(std::string_view a, std::string_view b) {
    return Normaliseer(a) == Normaliseer(b);
}
bool BevatGenormaliseerd(std::string_view a, std::string_view b) {
    // When b normalises to an empty text, find returns 0, so the result is true for any a.
    return Normaliseer(a).find(Normaliseer(b)) != std::string::npos;
}

std::string Woord(int n, std::string_view tekst, std::string_view scheiders) {
    std::vector<std::string> woorden;
    SplitsInLijst(tekst, scheiders, woorden);
    // Words are counted from 1; a position below 1 or past the last word gives an empty text.
    if (n < 1 || n > static_cast<int>(woorden.size())) return "";
    return woorden[static_cast<std::size_t>(n - 1)];
}

void SplitsInLijst(std::string_view tekst, std::string_view scheiders,
                   std::vector<std::string>& lijst) {
    std::string woord;
    for (char c : tekst) {
        if (scheiders.find(c) != std::string_view::npos) {
            // Adjacent separators give no empty word, so "a,,b" split on "," yields "a" and "b".
            // The list is appended to and never cleared.
            if (!woord.empty()) lijst.push_back(woord);
            woord.clear();
        } else {
            woord += c;
        }
    }
    if (!woord.empty()) lijst.push_back(woord);
}

void SplitsOpTeken(std::string_view tekst, char teken, std::vector<std::string>& lijst) {
    std::size_t begin = 0;
    // The loop runs while begin <= size, so the piece after the last separator is handled too;
    // begin then becomes size + 1, which ends the loop.
    while (begin <= tekst.size()) {
        auto einde = tekst.find(teken, begin);
        if (einde == std::string_view::npos) einde = tekst.size();
        // Each piece is trimmed of spaces and empty pieces are dropped: "a, ,b" split on ',' gives
        // "a" and "b".
        const std::string stuk = Trim(tekst.substr(begin, einde - begin));
        if (!stuk.empty()) lijst.push_back(stuk);
        begin = einde + 1;
    }
}

std::vector<std::string> TekstRegels(std::string_view bytes) {
    std::vector<std::string> regels;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        auto eind = bytes.find_first_of("\r\n", begin);
        if (eind == std::string_view::npos) eind = bytes.size();
        regels.emplace_back(bytes.substr(begin, eind - begin));
        // A CR directly followed by LF is one line end, and any other CR or LF is one on its own.
        // "a\r\nb\n" gives "a" and "b", and a final line end adds no empty line.
        begin = eind + (bytes.substr(eind, 2) == "\r\n" ? 2 : 1);
    }
    return regels;
}

std::size_t RegelLengte(std::string_view bytes, std::size_t begin) {
    auto eind = bytes.find_first_of("\r\n", begin);
    // A begin at the end of the text gives 0, and a last line without a line end gives the rest of
    // the text.
    if (eind == std::string_view::npos) return bytes.size() - begin;
    return eind - begin + (bytes.substr(eind, 2) == "\r\n" ? 2 : 1);
}

std::string Regeleinde(std::string_view bytes) {
    const auto eind = bytes.find_first_of("\r\n");
    if (eind == std::string_view::npos) return "\r\n";
    if (bytes[eind] == '\n') return "\n";
    return bytes.substr(eind, 2) == "\r\n" ? "\r\n" : "\r";
}

const std::string kUrlStandaardSet = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\r\n";

std::string UrlCodeer(std::string_view tekst, std::string_view verzameling) {
    std::string uit;
    for (char c : tekst) {
        const auto b = static_cast<std::uint8_t>(c);
        // Control bytes other than CR and LF, and every byte from 127 upward, are dropped rather
        // than encoded.
        if (!(c == '\r' || c == '\n' || (b >= 32 && b < 127))) continue;
        if (verzameling.find(c) != std::string_view::npos) {
            char buf[8];
            // Each byte in the set becomes "%" followed by two uppercase hex digits, so a space
            // becomes "%20"; other printable bytes are copied as they are.
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned>(b));
            uit += buf;
        } else {
            uit += c;
        }
    }
    return uit;
}

int VergelijkVersie(std::string_view a, std::string_view b) {
    // A part is read as the digits it holds, ignoring every other character; a part past the end
    // counts as 0.
    auto deel = [](std::string_view v, int i) {
        std::vector<std::string> delen;
        SplitsOpTeken(v, '.', delen);
        if (i >= static_cast<int>(delen.size())) return 0LL;
        long long n = 0;
        for (char c : delen[static_cast<std::size_t>(i)])
            if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
        return n;
    };
    for (int i = 0; i < 4; ++i) {
        const auto x = deel(a, i), y = deel(b, i);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::string MapDeel(std::string_view pad) {
    // The result keeps the separator: "C:\a\b.txt" gives "C:\a\", and a path without any separator
    // gives an empty text.
    for (std::size_t i = pad.size(); i > 0; --i)
        if (IsScheiding(pad[i - 1])) return std::string(pad.substr(0, i));
    return "";
}

std::string BestandsNaamDeel(std::string_view pad) {
    return std::string(pad.substr(MapDeel(pad).size()));
}

std::string ExtensieDeel(std::string_view pad) {
    for (std::size_t i = pad.size(); i > 0; --i) {
        // The backward scan stops at a separator, so a dot in a folder name is not taken:
        // "map.d/bestand" gives "", and "a.tar.gz" gives ".gz".
        if (IsScheiding(pad[i - 1])) return "";
        if (pad[i - 1] == '.') return std::string(pad.substr(i - 1));
    }
    return "";
}

std::string VoegExtensieToe(std::string_view pad, std::string_view extensie) {
    std::string ext(extensie);
    // A missing dot is added, and a path that already ends in that extension in any case is
    // returned unchanged: "rapport.XML" with "xml" stays as it is.
    if (!ext.empty() && ext[0] != '.') ext.insert(0, 1, '.');
    if (GelijkTekst(ExtensieDeel(pad), ext)) return std::string(pad);
    return std::string(pad) + ext;
}

std::string VerwijderExtensie(std::string_view pad) {
    return std::string(pad.substr(0, pad.size() - ExtensieDeel(pad).size()));
}

std::string MetSlash(std::string_view pad) {
    std::string s(pad);
    if (s.empty() || s.back() == '\\' || s.back() == '/') return s;
    // A backslash is chosen only when the path has no "/" and either holds a "\" or is a bare
    // drive such as "C:". So "C:" gives "C:\" and "data" gives "data/".
    const bool windows = s.find('/') == std::string::npos &&
                         (s.find('\\') != std::string::npos || (s.size() == 2 && s[1] == ':'));
    return s + (windows ? '\\' : '/');
}

std::string ZonderSlash(std::string_view pad) {
    std::string s(pad);
    // A root ("/", "C:\") keeps its separator.
    if (s.size() > 1 && (s.back() == '\\' || s.back() == '/') && !(s.size() == 3 && s[1] == ':'))
        s.pop_back();
    return s;
}

bool PadGeldig(std::string_view pad) {
    if (pad.empty()) return false;
    for (std::size_t i = 0; i < pad.size(); ++i) {
        const char c = pad[i];
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 32 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*')
            return false;
        // A colon is allowed only as the second character, as in a drive letter.
        if (c == ':' && i != 1) return false;
        if (i > 1 && (c == '\\' || c == '/') && (pad[i - 1] == '\\' || pad[i - 1] == '/'))
            return false;
    }
    return true;
}

} // namespace vaxito
