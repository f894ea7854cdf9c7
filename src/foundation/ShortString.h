#pragma once
// A text of fixed capacity as it is stored in declaration records: one length byte followed by
// N character bytes (Windows-1252). sizeof(ShortString<N>) == N + 1, so packed records that embed
// it keep the byte layout of the files exactly.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace vaxito {

#pragma pack(push, 1)
template <std::size_t N> struct ShortString {
    static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");
    // No member initialisers: the type stays trivial, so records that hold it can be copied and
    // zero-filled as raw bytes. Value-initialise ({}) for an empty text.
    std::uint8_t lengte;
    char tekens[N];

    static constexpr std::size_t capaciteit = N;

    // A stored length byte above the capacity (a damaged file) never reads past the field.
    std::size_t size() const { return std::min<std::size_t>(lengte, N); }
    bool empty() const { return size() == 0; }
    std::string str() const { return std::string(tekens, size()); }
    std::string_view view() const { return std::string_view(tekens, size()); }
    operator std::string() const { return str(); }

    // Assigning a longer text keeps only its first N characters. Bytes after the text are left as
    // they were: they are not significant, and a record read from a file stays byte-identical
    // when it is written back unchanged.
    //
    // An unchanged text is not written again: recalculations rewrite the texts of every ICP line,
    // and leaving unchanged memory untouched keeps them fast.
    void set(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        if (n == size() && lengte == n && std::memcmp(tekens, s.data(), n) == 0) return;
        lengte = static_cast<std::uint8_t>(n);
        std::memcpy(tekens, s.data(), n);
    }
    ShortString& operator=(std::string_view s) {
        set(s);
        return *this;
    }
    ShortString& operator=(const std::string& s) {
        set(s);
        return *this;
    }
    ShortString& operator=(const char* s) {
        set(s);
        return *this;
    }
    void clear() {
        if (lengte != 0) lengte = 0;
    }
    bool operator==(std::string_view s) const { return view() == s; }
};
#pragma pack(pop)

static_assert(sizeof(ShortString<1>) == 2);
static_assert(sizeof(ShortString<40>) == 41);
static_assert(std::is_trivial_v<ShortString<40>>);

} // namespace vaxito
