#pragma once
// The table of contents of the main window: one entry per sub-form and one per page, in sub-form
// order, each with its breadcrumb address ("\Algemeen\Bedrijfsgegevens"), and the back and forward
// lists of visited entries. The main window draws the tree and the breadcrumb from it; every
// navigation rule (which entry is next, where Esc leads, which address a breadcrumb part names)
// is decided here.
//
// Names are UTF-8 as the window shows them. Underscores in a name count as spaces.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace vaxito {

struct TTocRec {
    std::string naam;            // sub-form name (level 1) or page name
    std::string tweedeNaam;      // searched when no address matches
    int niveau = 1;              // 1 for a sub-form, 2 to 5 for pages
    int paginaIndex = -1;        // -1 for a sub-form's own entry
    int subformIndex = 0;        // index among the created sub-forms
    int subIngang = 0;           // sub-entry to restore (0: none)
    int waarschuwingsNiveau = 0; // highest general warning; 10: the page does not apply
    int lokaalNiveau = 0;        // highest local warning
    std::string extraTekst;
    std::string adres; // "\" + name per level; empty for a sub-form's own entry
};

// A page level of 10 marks a page that does not apply.
inline constexpr int kNiveauNietVanToepassing = 10;

class TTocList {
public:
    void Wis();
    // Appends a record for the sub-form and builds its address from the running path per level.
    // Answers the record's index.
    int VoegInhoudsRegelToe(TTocRec rec, int subformIndex);
    int Count() const { return static_cast<int>(recs_.size()); }
    const TTocRec& Item(int i) const { return recs_.at(static_cast<std::size_t>(i)); }
    TTocRec& Item(int i) { return recs_.at(static_cast<std::size_t>(i)); }

    // The record of what is shown: sub-form, page and sub-entry; -1 when none.
    int Zoek(int subformIndex, int paginaIndex, int subIngang = 0) const;
    // The first record whose address contains the text (case-insensitive); -1 when none.
    int ZoekAdres(const std::string& deel) const;
    // The trimmed text in the addresses, then in the second names; -1 when none.
    int ZoekAdresTekst(const std::string& tekst) const;
    // The page of a sub-form by their names; -1 when none.
    int ZoekInhoud(const std::string& subform, const std::string& pagina) const;
    // Ctrl+PageDown / Ctrl+PageUp: the next (previous) record after the current one whose level
    // is not deeper than the current one's and which is a page. -1 when none.
    int VolgendeRegel(int huidig) const;
    int VorigeRegel(int huidig) const;
    // Esc: the nearest earlier record of a lower level; -1 when none.
    int Omhoog(int huidig) const;
    // The first record of a sub-form (its own entry); -1 when none.
    int EersteVan(int subformIndex) const;
    // Clears the warning levels of every record.
    void WisNiveaus();

private:
    std::vector<TTocRec> recs_;
    std::string paden_[6];
};

// Names compare with underscores as spaces and without regard to letter case.
bool ZelfdeNaam(const std::string& a, const std::string& b);

// The back and forward lists of visited table-of-contents entries.
class TNavigatieGeschiedenis {
public:
    static constexpr std::size_t kMaxTerug = 25;
    static constexpr std::size_t kMaxVerder = 20;

    // A record became the current one: it goes to the front of the back list unless it is
    // already there.
    void Bezocht(int index);
    // Back: the first record moves to the forward list; answers the record to visit (the new
    // first of the back list), -1 when the back list holds fewer than two records.
    int Terug();
    // Forward: takes the first record of the forward list; -1 when it is empty.
    int Verder();
    bool KanTerug() const { return terug_.size() >= 2; }
    bool KanVerder() const { return !verder_.empty(); }
    void Wis();
    const std::deque<int>& TerugLijst() const { return terug_; }
    const std::deque<int>& VerderLijst() const { return verder_; }

private:
    std::deque<int> terug_, verder_;
};

} // namespace vaxito
