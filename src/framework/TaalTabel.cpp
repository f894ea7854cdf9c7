/*
 * A fixed table of Dutch and English text pairs, looked up by index or by text. Lookup by text
 * compares folded forms: the text is converted to Windows-1252 and lower-cased, accented capitals
 * included, so letter case never matters. Vertaal finds the index in one language and answers the
 * text of the other language.
 */
#include "framework/TaalTabel.h"

#include "foundation/Cp1252.h"
#include "foundation/Teksten.h"

namespace vaxito {

namespace {

constexpr std::array<TaalPaar, kAantalTaalTeksten> kTabel = {{
#include "framework/TaalTabel.inc"
}};

// Letter case folded over Windows-1252, so that accented capitals match too.
std::string Gevouwen(std::string_view utf8) {
    std::string t = Utf8NaarCp1252(utf8);
    for (char& c : t) {
        const auto u = static_cast<unsigned char>(c);
        // ASCII capitals and the Latin capitals 0xC0 to 0xDE each move 32 up to their lower-case
        // letter. 0xD7 is the multiplication sign, which has no lower case, so it stays.
        if (u >= 'A' && u <= 'Z')
            c = static_cast<char>(u + 32);
        else if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
            c = static_cast<char>(u + 32);
    }
    return t;
}

} // namespace

const std::array<TaalPaar, kAantalTaalTeksten>& TaalTabel() {
    return kTabel;
}

const char* TaalTekst(int index, int taal) {
    if (index < 0 || index >= kAantalTaalTeksten) return "";
    const TaalPaar& p = kTabel[static_cast<std::size_t>(index)];
    // Any language other than kEngels gives the Dutch text.
    return taal == kEngels ? p.en : p.nl;
}

int ZoekTaalTekst(std::string_view tekst, int taal, bool trim) {
    // The folded rows, made once: [taal][trim].
    static const auto rijen = [] {
        std::array<std::array<std::array<std::string, kAantalTaalTeksten>, 2>, 2> r;
        for (int t = 0; t < 2; ++t)
            for (int i = 0; i < kAantalTaalTeksten; ++i) {
                const std::string_view w = TaalTekst(i, t);
                r[t][0][i] = Gevouwen(w);
                r[t][1][i] = Gevouwen(Trim(w));
            }
        return r;
    }();
    const std::string gezocht = Gevouwen(trim ? Trim(tekst) : std::string(tekst));
    // An empty search text never matches. An unknown language gives -1 here, while TaalTekst falls
    // back to Dutch.
    if (gezocht.empty() || (taal != kNederlands && taal != kEngels)) return -1;
    const auto& rij = rijen[static_cast<std::size_t>(taal)][trim ? 1 : 0];
    // When two table texts fold to the same string, the lower index wins.
    for (int i = 0; i < kAantalTaalTeksten; ++i)
        if (rij[static_cast<std::size_t>(i)] == gezocht) return i;
    return -1;
}

std::optional<std::string> Vertaal(std::string_view tekst, int van, int naar, bool trim) {
    const int i = ZoekTaalTekst(tekst, van, trim);
    if (i < 0) return std::nullopt;
    return std::string(TaalTekst(i, naar));
}

} // namespace vaxito
