/*
 * Rules for combo boxes that hold a value of a validation type. ControleerCombo checks which
 * combinations of type and flags are allowed. ComboIndex maps an incoming transfer value to the
 * list position to select. ComboWaarde turns the selected position, or the typed text, back into a
 * transfer value. The two mapping functions assume the same item list and settings.
 */
#include "framework/ComboRegels.h"

#include "foundation/Teksten.h"
#include "framework/EvalError.h"
#include "framework/KolomRegels.h"

#include <cctype>

namespace vaxito {

namespace {

using T = TvalType;

// The two single-character types are matched by the first letter of the value, not by the whole
// text.
bool IsTekenType(T t) {
    return t == T::val1KarStr || t == T::valJN;
}

char Klein(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool GelijkZonderCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Klein(a[i]) != Klein(b[i])) return false;
    return true;
}

} // namespace

// The rules are checked in a fixed order, and the message of the first one broken is returned; an
// empty text means the settings are valid.
std::string ControleerCombo(const ComboInstelling& c) {
    const T t = c.HetType;
    if (!IsTekenType(t) && t != T::valTekst && t != T::valTekstMetAcc && t != T::valPosInt &&
        t != T::valInt)
        return "Alleen ValJN, Val1KarStr, ValTekst, valTekstMetAcc, ValInt en valPosInt zijn "
               "toegestaan.";
    if (!c.AlleenLezen && (t == T::valJN || t == T::valInt || t == T::valPosInt))
        return "Bij valJN, valInt of valPosInt moet AlleenLezen TRUE zijn.";
    if (!c.MustBeSelected && t == T::valPosInt)
        return "Bij valPosInt moet MustBeSelected TRUE zijn.";
    if (c.CaseSensitive && t != T::valTekst)
        return "CaseSensitive kan alleen bij valTekst TRUE zijn.";
    return {};
}

int ComboIndex(const ComboInstelling& c, const std::vector<std::string>& items,
               const TransferWaarde& w, const std::string& naam) {
    const T t = c.HetType;
    // The kind check is skipped for the single-character types; for every other type, a value
    // whose kind does not fit the type raises EvalError.
    if (!IsTekenType(t) && !SoortPastBijType(w.soort, t))
        throw EvalError("Verkeerd validatietype in SetWaarde bij " + naam);
    int index = -1;
    if (t == T::valInt || t == T::valPosInt) {
        const long long v = w.soort == TransferSoort::Integer ? w.integer : w.int64;
        if (v >= 0 && v < static_cast<long long>(items.size())) index = static_cast<int>(v);
    } else {
        const std::string waarde = Trim(w.tekst);
        // The search runs from the last item down and stops at the first match, so when several
        // items match, the highest index is chosen.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0 && index < 0; --i) {
            const std::string& item = items[static_cast<std::size_t>(i)];
            if (IsTekenType(t)) {
                // The first characters are compared regardless of case: with the items "Ja" and
                // "Nee", the value "n" selects index 1.
                if (!waarde.empty() && !item.empty() && Klein(item[0]) == Klein(waarde[0]))
                    index = i;
            } else if (c.CaseSensitive ? item == waarde : GelijkZonderCase(item, waarde)) {
                index = i;
            }
        }
    }
    // If nothing matched and a selection is required, the first item is chosen; an empty list
    // still gives -1.
    if (index < 0 && c.MustBeSelected && !items.empty()) index = 0;
    return index;
}

TransferWaarde ComboWaarde(const ComboInstelling& c, const std::vector<std::string>& items,
                           int index, const std::string& tekst) {
    const T t = c.HetType;
    TransferWaarde w;
    w.soort = SoortVanType(t);
    const bool gekozen = index >= 0 && index < static_cast<int>(items.size());
    if (t == T::valInt || t == T::valPosInt) {
        w.integer = gekozen ? index : -1;
        return w;
    }
    // A read-only combo takes the selected item's text, or an empty text without a valid
    // selection; an editable one takes the trimmed typed text.
    std::string bron =
        c.AlleenLezen ? (gekozen ? items[static_cast<std::size_t>(index)] : "") : Trim(tekst);
    if (IsTekenType(t))
        w.tekst = bron.empty() ? "" : std::string(1, Klein(bron[0]));
    else
        w.tekst = bron;
    return w;
}

} // namespace vaxito
