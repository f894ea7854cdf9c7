/*
 * Converts between the stored preferences and the preferences dialog's item indices. KeuzesVan
 * maps stored values onto indices, clamping those that have a fixed range. Standaardwaarden resets
 * every choice except the language. VoorkeurenUit maps the indices back onto a copy of the current
 * preferences, so fields the dialog lacks (window size, place and state, metPdf) pass through
 * unchanged.
 */
#include "framework/VoorkeurKeuzes.h"

#include <algorithm>

namespace vaxito {

VoorkeurKeuzes KeuzesVan(const TVoorkeuren& v) {
    VoorkeurKeuzes k;
    k.automatischOpslaan = v.automatischeOpslag;
    k.selecteerBijBinnenkomst = v.overstrikemode;
    // Stored mode 0 is item 0, 2 is item 1 and any other value is item 2; VoorkeurenUit inverts
    // this, so the default 1 round-trips through item 2.
    k.rss = v.rssModus == 0 ? 0 : v.rssModus == 2 ? 1 : 2;
    k.kleur = 0;
    // An empty or unknown colour letter leaves item 0 ("Wit").
    for (int i = 0; i < 5; ++i)
        if (!v.kleur.empty() && v.kleur[0] == kKleurLetters[i]) k.kleur = i;
    // The stored value shows mode 1 (first item), 2 (second item) or 0 (none chosen).
    k.padWeergave = PadWeergaveModus(v.displayPathMode) - 1;
    k.zonderEuroTeken = v.eenvoudigValutaSymbool;
    k.tekstverwerker = v.gebruikWord;
    k.afdrukken = std::clamp(v.afdrukwijze, 0, 2);
    k.schaal = v.formGrootte;
    k.font = v.font;
    k.hints = v.hints;
    k.hintpauze = std::clamp(v.hintpauze, 0, 999);
    k.taal = v.taal == 1 ? 1 : 0;
    return k;
}

VoorkeurKeuzes Standaardwaarden(VoorkeurKeuzes k) {
    k.automatischOpslaan = false;
    k.selecteerBijBinnenkomst = false;
    k.rss = 2;
    k.kleur = 0;
    k.padWeergave = 0;
    k.zonderEuroTeken = false;
    k.tekstverwerker = false;
    k.afdrukken = 0;
    k.schaal = 9;
    k.font = "Arial";
    k.hints = true;
    k.hintpauze = 100;
    return k;
}

TVoorkeuren VoorkeurenUit(const VoorkeurKeuzes& k, TVoorkeuren v) {
    v.hints = k.hints;
    v.hintpauze = k.hintpauze;
    v.automatischeOpslag = k.automatischOpslaan;
    v.eenvoudigValutaSymbool = k.zonderEuroTeken;
    v.overstrikemode = k.selecteerBijBinnenkomst;
    v.rssModus = k.rss == 0 ? 0 : k.rss == 1 ? 2 : 1;
    v.displayPathMode = k.padWeergave;
    v.gebruikWord = k.tekstverwerker;
    v.afdrukwijze = k.afdrukken;
    v.formGrootte = k.schaal;
    v.font = k.font;
    // The clamp keeps the index inside kKleurLetters; an out-of-range item stores "W" or "S".
    v.kleur = std::string(1, kKleurLetters[std::clamp(k.kleur, 0, 4)]);
    v.taal = k.taal;
    return v;
}

} // namespace vaxito
