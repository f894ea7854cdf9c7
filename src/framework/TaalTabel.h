#pragma once
// The two languages of the main window: a table of 407 text pairs (row 0 Dutch, row 1 English).
// A caption is translated by finding its text in the row of the current language (whole text,
// letter case ignored, the first matching index wins) and taking the other row's text at that
// index. Texts are UTF-8.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vaxito {

inline constexpr int kAantalTaalTeksten = 407;
enum Taal : int { kNederlands = 0, kEngels = 1 };

struct TaalPaar {
    const char* nl;
    const char* en;
};

const std::array<TaalPaar, kAantalTaalTeksten>& TaalTabel();
const char* TaalTekst(int index, int taal);

// The first index whose text in row taal equals tekst, ignoring letter case; with trim, both
// sides are compared without leading and trailing spaces (menus and the toolbar). -1 when none.
int ZoekTaalTekst(std::string_view tekst, int taal, bool trim);
// The text in language naar of a text in language van; none when no entry matches. With trim the
// match ignores surrounding spaces and the answer is the untrimmed entry.
std::optional<std::string> Vertaal(std::string_view tekst, int van, int naar, bool trim);

} // namespace vaxito
