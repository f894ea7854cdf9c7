/*
 * Converts text between Windows-1252 bytes and UTF-8, in both directions, and checks whether UTF-8
 * text fits Windows-1252. Decoding a byte needs only the kHoog table for 0x80..0x9F, because every
 * other byte keeps its own value as its code point; SchrijfUtf8 then encodes it. The reverse
 * direction reads one sequence at a time with LeesUtf8 and maps it back through NaarCp1252, which
 * searches the same table.
 */
#include "foundation/Cp1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vaxito {
namespace {

// Code points of 0x80..0x9F; the rest of the upper half equals Latin-1.
constexpr std::array<char32_t, 32> kHoog = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Emits 1 to 4 bytes according to the range of c; for example c = 0xE9 gives 0xC0 | 3 = 0xC3 and
// then 0x80 | 0x29 = 0xA9.
void SchrijfUtf8(std::string& uit, char32_t c) {
    if (c < 0x80) {
        uit += static_cast<char>(c);
    } else if (c < 0x800) {
        uit += static_cast<char>(0xC0 | (c >> 6));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        uit += static_cast<char>(0xE0 | (c >> 12));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uit += static_cast<char>(0xF0 | (c >> 18));
        uit += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Code points below 0x80 and in 0xA0..0xFF are the byte itself; any other is found by a linear
// search of kHoog, whose index i gives byte 0x80 + i, and one that is absent has no byte.
std::optional<char> NaarCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHoog.size(); ++i)
        if (kHoog[i] == c) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence at pos; nullopt for a malformed one (pos then skips one byte).
std::optional<char32_t> LeesUtf8(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<std::uint8_t>(s[pos]);
    std::size_t n = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        c = b0 & 0x07;
    } else {
        ++pos;
        return std::nullopt;
    }
    // The lead byte at pos needs its n continuation bytes at pos+1..pos+n, all inside the text.
    if (pos + n >= s.size()) {
        ++pos;
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= n; ++k) {
        const auto b = static_cast<std::uint8_t>(s[pos + k]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values above U+10FFFF are malformed.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // For example C0 80 decodes to 0, which is below the minimum 0x80 for a two-byte form, so it
    // is rejected.
    if (c < kMinimum[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++pos;
        return std::nullopt;
    }
    pos += n + 1;
    return c;
}

} // namespace

std::string Cp1252NaarUtf8(std::string_view cp1252) {
    std::string uit;
    uit.reserve(cp1252.size());
    for (char ch : cp1252) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80)
            uit += ch;
        else if (b < 0xA0)
            SchrijfUtf8(uit, kHoog[b - 0x80]);
        else
            SchrijfUtf8(uit, b);
    }
    return uit;
}

std::string Utf8NaarCp1252(std::string_view utf8) {
    std::string uit;
    uit.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // A malformed sequence advances pos by only one byte, so decoding resumes at the very next
        // byte.
        const auto c = LeesUtf8(utf8, pos);
        const auto b = c ? NaarCp1252(*c) : std::nullopt;
        uit += b ? *b : '?';
    }
    return uit;
}

bool PastInCp1252(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = LeesUtf8(utf8, pos);
        if (!c || !NaarCp1252(*c)) return false;
    }
    return true;
}

} // namespace vaxito
