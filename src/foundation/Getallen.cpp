/*
 * Formats whole numbers and amounts as text with the calling thread's separators, and turns typed
 * texts back into integers and reals. The separators live in a thread-local TaalOpmaak that
 * ZetTaalOpmaak switches and that the grouping, BedragOpmaak and PuntTekstNaarReal read. RondAf
 * and KapAf report a value outside the 32-bit range through a second thread-local flag, which each
 * call clears at its start and RondAfOverflow reads afterwards.
 */
#include "foundation/Getallen.h"

#include "foundation/Teksten.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace vaxito {
namespace {

// Per thread: a print-out in English on the user-interface thread never changes how a worker
// thread formats its numbers. Every thread starts with the Dutch format.
TaalOpmaak& Opmaak() {
    thread_local TaalOpmaak opmaak;
    return opmaak;
}

bool& Overflow() {
    thread_local bool vlag = false;
    return vlag;
}

// Groups the digits of a plain decimal text in threes from the right; a minus sign is never
// followed directly by a separator.
std::string Groepeer(const std::string& plat) {
    const bool negatief = !plat.empty() && plat[0] == '-';
    const std::string cijfers = negatief ? plat.substr(1) : plat;
    std::string uit;
    const std::size_t n = cijfers.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes before each digit whose remaining count is a multiple of three, never
        // before the first: the seven digits of 1234567 get separators before the second and
        // fifth, giving 1.234.567 in Dutch.
        if (i > 0 && (n - i) % 3 == 0) uit += Opmaak().duizendTeken;
        uit += cijfers[i];
    }
    return negatief ? "-" + uit : uit;
}

std::string Opmaak64(std::int64_t waarde, int lengte) {
    const std::string plat = std::to_string(waarde);
    // A plain text that already fills the width stays ungrouped: at width 5, 1234 becomes 1.234
    // but 12345 stays plain.
    if (static_cast<int>(plat.size()) >= lengte) return plat;
    return VulLinks(Groepeer(plat), ' ', lengte);
}

long double RondHalfVanNulAf(long double x, int decimalen) {
    const long double schaal = std::pow(10.0L, decimalen);
    const long double r = std::floor(std::fabs(x) * schaal + 0.5L) / schaal;
    return x < 0 ? -r : r;
}

} // namespace

const TaalOpmaak& HuidigeOpmaak() {
    return Opmaak();
}

void ZetTaalOpmaak(bool nederlands) {
    Opmaak() = nederlands ? TaalOpmaak{'.', ',', "NIHIL"} : TaalOpmaak{',', '.', "NIL"};
}

std::string GetalOpmaak(std::int32_t waarde, int lengte) {
    return Opmaak64(waarde, lengte);
}
std::string Getal64Opmaak(std::int64_t waarde, int lengte) {
    return Opmaak64(waarde, lengte);
}

std::string BedragOpmaak(long double waarde, int lengte, int decimalen) {
    const long double r = RondHalfVanNulAf(waarde, decimalen);
    char buf[128];
    // A result that rounded to zero is printed as 0.0, so a negative zero shows no minus sign; the
    // width pads with spaces on the left.
    std::snprintf(buf, sizeof buf, "%*.*Lf", lengte, decimalen, r == 0 ? 0.0L : r);
    std::string s = buf;
    std::size_t punt = s.find('.');
    if (punt != std::string::npos) s[punt] = Opmaak().decimaalTeken;
    const long double a = std::fabs(waarde);
    // Puts a separator three characters before eindeGroep unless that spot is the start of the
    // text or follows a space or minus sign, then drops one leading pad space to keep the width.
    auto voegScheidingIn = [&s](std::size_t eindeGroep) {
        if (eindeGroep < 3) return;
        const std::size_t pos = eindeGroep - 3;
        if (pos == 0 || s[pos - 1] == ' ' || s[pos - 1] == '-') return;
        s.insert(pos, 1, Opmaak().duizendTeken);
        if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    };
    // The thresholds test the unrounded value. At width 10 and 2 decimals, 1234.5 prints as "
    // 1234,50", becomes "   1.234,50", and loses one pad space.
    if (a > 999.999999L) {
        std::size_t einde = decimalen > 0 ? s.rfind(Opmaak().decimaalTeken) : s.size();
        voegScheidingIn(einde);
        if (a > 999999.99999L) {
            const std::size_t eerste = s.find(Opmaak().duizendTeken);
            if (eerste != std::string::npos) voegScheidingIn(eerste);
        }
    }
    return s;
}

bool TekstNaarGetal(std::string_view tekst, std::int32_t& waarde) {
    const std::string t = Trim(tekst);
    if (t.empty()) return false;
    std::size_t i = 0;
    bool negatief = false;
    if (t[0] == '-' || t[0] == '+') {
        negatief = t[0] == '-';
        i = 1;
    }
    if (i >= t.size()) return false;
    std::int64_t n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        n = n * 10 + (t[i] - '0');
        // Stopping at 2147483648 lets "-2147483648" through and keeps a long digit string from
        // overflowing n; the positive 2147483648 fails below.
        if (n > 2147483648LL) return false;
    }
    if (negatief) n = -n;
    if (n > std::numeric_limits<std::int32_t>::max() ||
        n < std::numeric_limits<std::int32_t>::min())
        return false;
    waarde = static_cast<std::int32_t>(n);
    return true;
}

std::int32_t GetalOfNul(std::string_view tekst) {
    std::int32_t w = 0;
    return TekstNaarGetal(tekst, w) ? w : 0;
}

std::int64_t BedragUitTekst(std::string_view tekst) {
    const std::string t = Trim(tekst);
    std::int64_t n = 0;
    for (char c : t) {
        // Only the whole part counts and every other non-digit is skipped: "-12,99" gives -12,
        // "1.234" gives 1.
        if (c == ',' || c == '.') break;
        if (c >= '0' && c <= '9') {
            if (n > (std::numeric_limits<std::int64_t>::max() - 9) / 10) break;
            n = n * 10 + (c - '0');
        }
    }
    return !t.empty() && t[0] == '-' ? -n : n;
}

namespace {
// Converts a decimal text with the given separator; 0 for anything that is not a plain number.
long double Converteer(const std::string& t, char decimaal) {
    if (t.empty()) return 0;
    std::string c;
    bool cijfer = false, scheiding = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char ch = t[i];
        // A sign counts only as the first character, and the separator becomes '.' for strtold:
        // with ',' the text "-12,5" gives -12.5, while "1.234,5" gives 0.
        if ((ch == '-' || ch == '+') && i == 0) {
            c += ch;
        } else if (ch >= '0' && ch <= '9') {
            c += ch;
            cijfer = true;
        } else if (ch == decimaal && !scheiding) {
            c += '.';
            scheiding = true;
        } else {
            return 0;
        }
    }
    if (!cijfer) return 0;
    return std::strtold(c.c_str(), nullptr);
}
} // namespace

long double TekstNaarReal(std::string_view tekst) {
    return Converteer(Trim(tekst), ',');
}

long double PuntTekstNaarReal(std::string_view tekst) {
    std::string cijfers;
    std::size_t voorPunt = std::string::npos;
    for (char c : tekst) {
        if (c == '.' && voorPunt == std::string::npos) voorPunt = cijfers.size();
        if (c >= '0' && c <= '9') cijfers += c;
    }
    if (cijfers.empty()) return 0;
    const char dec = Opmaak().decimaalTeken;
    // Converteer accepts only the separator it is given, so the thread's own decimal sign is
    // inserted and passed: "1,234.56" keeps digits 123456 with the point after four, "1234,56" in
    // Dutch, giving 1234.56.
    if (voorPunt != std::string::npos) cijfers.insert(voorPunt, 1, dec);
    return Converteer(cijfers, dec);
}

std::string RealNaarTekst(long double waarde, int decimalen, char teken) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*Lf", decimalen, RondHalfVanNulAf(waarde, decimalen));
    std::string s = buf;
    const auto p = s.find('.');
    if (p != std::string::npos) s[p] = teken;
    // Rounding -0.004 to 2 decimals prints "-0,00"; the sign goes only when no digit 1-9 remains,
    // so "-0,5" keeps it.
    if (s == "-0" || s.rfind("-0" + std::string(1, teken), 0) == 0) {
        bool nul = true;
        for (char c : s)
            if (c >= '1' && c <= '9') nul = false;
        if (nul) s.erase(0, 1);
    }
    return s;
}

std::int64_t Trunc(long double x) {
    if (!(std::fabs(x) < 9.2e18L)) return 0;
    return static_cast<std::int64_t>(std::trunc(x));
}

std::int32_t RondAf(long double x) {
    Overflow() = false;
    if (!(std::fabs(x) <= 2147483647.0L)) {
        Overflow() = true;
        return 0;
    }
    const long double r = x < 0 ? -std::floor(-x + 0.5L) : std::floor(x + 0.5L);
    if (std::fabs(r) > 2147483647.0L) {
        Overflow() = true;
        return 0;
    }
    return static_cast<std::int32_t>(r);
}

std::int32_t KapAf(long double x) {
    Overflow() = false;
    // Nudging 1e-8 away from zero turns 2.9999999999 into 3; otherwise the fraction drops toward
    // zero, 2.7 giving 2 and -2.7 giving -2.
    const long double y = x >= 0 ? x + 1E-8L : x - 1E-8L;
    if (!(std::fabs(y) <= 2147483647.0L)) {
        Overflow() = true;
        return 0;
    }
    return static_cast<std::int32_t>(std::trunc(y));
}

bool RondAfOverflow() {
    return Overflow();
}

bool GelijkOngeveer(long double a, long double b) {
    return std::fabs(a - b) <= 0.00000001L;
}

} // namespace vaxito
