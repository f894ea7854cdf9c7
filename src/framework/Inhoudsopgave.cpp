/*
 * Keeps the forms' table of contents as a flat list of records with levels 1 to 5, together with a
 * back-and-forward history of visited entries. Records are added in tree order, and each entry's
 * backslash path is built from the last name seen at each level down to its own. The search and
 * step methods then walk the list by level. TNavigatieGeschiedenis holds only indexes into such a
 * list.
 */
#include "framework/Inhoudsopgave.h"

#include "foundation/Teksten.h"

#include <algorithm>
#include <cctype>

namespace vaxito {

namespace {

std::string Genormaliseerd(std::string_view s) {
    std::string uit(s);
    for (char& c : uit) {
        // Underscores count as spaces and case is ignored byte by byte, so "Deel_A" and "deel a"
        // are the same name.
        if (c == '_') c = ' ';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return uit;
}

bool Bevat(const std::string& hooiberg, const std::string& naald) {
    return Genormaliseerd(hooiberg).find(Genormaliseerd(naald)) != std::string::npos;
}

} // namespace

bool ZelfdeNaam(const std::string& a, const std::string& b) {
    return Genormaliseerd(a) == Genormaliseerd(b);
}

void TTocList::Wis() {
    recs_.clear();
    // The level paths are cleared too, so a new list does not start under an old parent's name.
    for (auto& p : paden_) p.clear();
}

int TTocList::VoegInhoudsRegelToe(TTocRec rec, int subformIndex) {
    rec.niveau = std::clamp(rec.niveau, 1, 5);
    rec.subformIndex = subformIndex;
    // The level's path is set before the address is built, so an entry's address ends in its own
    // name. Deeper levels may hold stale names, but they are not read for this entry. Level 1 "A"
    // followed by level 2 "B" gives the address "\A\B".
    paden_[rec.niveau] = "\\" + rec.naam;
    rec.adres.clear();
    // An entry without a page keeps an empty address, and ZoekAdres skips it. Its name still heads
    // the paths of the entries below it.
    if (rec.paginaIndex != -1)
        for (int n = 1; n <= rec.niveau; ++n) rec.adres += paden_[n];
    recs_.push_back(std::move(rec));
    return Count() - 1;
}

// The first entry matching all three values wins; -1 when none does.
int TTocList::Zoek(int subformIndex, int paginaIndex, int subIngang) const {
    for (int i = 0; i < Count(); ++i) {
        const TTocRec& r = Item(i);
        if (r.subformIndex == subformIndex && r.paginaIndex == paginaIndex &&
            r.subIngang == subIngang)
            return i;
    }
    return -1;
}

int TTocList::ZoekAdres(const std::string& deel) const {
    if (deel.empty()) return -1;
    for (int i = 0; i < Count(); ++i)
        if (!Item(i).adres.empty() && Bevat(Item(i).adres, deel)) return i;
    return -1;
}

int TTocList::ZoekAdresTekst(const std::string& tekst) const {
    const std::string t = Trim(tekst);
    if (t.empty()) return -1;
    const int i = ZoekAdres(t);
    if (i >= 0) return i;
    // The second name is searched only when no address matches.
    for (int j = 0; j < Count(); ++j)
        if (!Item(j).tweedeNaam.empty() && Bevat(Item(j).tweedeNaam, t)) return j;
    return -1;
}

int TTocList::ZoekInhoud(const std::string& subform, const std::string& pagina) const {
    int sf = -1;
    for (int i = 0; i < Count(); ++i) {
        const TTocRec& r = Item(i);
        if (r.niveau == 1) {
            // Each level-1 entry opens or closes the subform being searched: a level-1 entry with
            // another name sets sf back to -1.
            sf = ZelfdeNaam(r.naam, subform) ? r.subformIndex : -1;
            continue;
        }
        // The page name must match a whole name, not a part of one.
        if (sf >= 0 && r.subformIndex == sf && ZelfdeNaam(r.naam, pagina)) return i;
    }
    return -1;
}

int TTocList::VolgendeRegel(int huidig) const {
    if (huidig < 0 || huidig >= Count()) return -1;
    const int niveau = Item(huidig).niveau;
    for (int i = huidig + 1; i < Count(); ++i)
        if (Item(i).niveau <= niveau && Item(i).paginaIndex != -1) return i;
    return -1;
}

int TTocList::VorigeRegel(int huidig) const {
    if (huidig < 0 || huidig >= Count()) return -1;
    const int niveau = Item(huidig).niveau;
    for (int i = huidig - 1; i >= 0; --i)
        if (Item(i).niveau <= niveau && Item(i).paginaIndex != -1) return i;
    return -1;
}

int TTocList::Omhoog(int huidig) const {
    if (huidig < 0 || huidig >= Count()) return -1;
    const int niveau = Item(huidig).niveau;
    for (int i = huidig - 1; i >= 0; --i)
        if (Item(i).niveau < niveau) return i;
    return -1;
}

int TTocList::EersteVan(int subformIndex) const {
    for (int i = 0; i < Count(); ++i)
        if (Item(i).subformIndex == subformIndex) return i;
    return -1;
}

void TTocList::WisNiveaus() {
    for (auto& r : recs_) r.waarschuwingsNiveau = r.lokaalNiveau = 0;
}

void TNavigatieGeschiedenis::Bezocht(int index) {
    // Visiting the page already at the front adds nothing, so a repeated visit does not leave
    // Terug on the same page.
    if (index < 0 || (!terug_.empty() && terug_.front() == index)) return;
    terug_.push_front(index);
    // Past kMaxTerug entries, the oldest one is dropped.
    if (terug_.size() > kMaxTerug) terug_.pop_back();
}

int TNavigatieGeschiedenis::Terug() {
    // The front is the current page, so going back needs at least one entry behind it.
    if (terug_.size() < 2) return -1;
    // The current page moves to the forward list, whose oldest entry is dropped past kMaxVerder.
    verder_.push_front(terug_.front());
    terug_.pop_front();
    if (verder_.size() > kMaxVerder) verder_.pop_back();
    return terug_.front();
}

int TNavigatieGeschiedenis::Verder() {
    if (verder_.empty()) return -1;
    const int i = verder_.front();
    // The index is not pushed onto the back list here; that happens only when it is passed to
    // Bezocht.
    verder_.pop_front();
    return i;
}

void TNavigatieGeschiedenis::Wis() {
    terug_.clear();
    verder_.clear();
}

} // namespace vaxito
