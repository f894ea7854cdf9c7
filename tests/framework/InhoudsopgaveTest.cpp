/*
 * Checks the table of contents list and the navigation history. TTocList gets its entries one at a
 * time through VoegInhoudsRegelToe, each with a sub-form index, and builds each address from the
 * running path of names per level. The order of adding therefore decides the addresses. Searches
 * go by position, by address text or by name, and next, previous and up stay on an entry's level.
 * TNavigatieGeschiedenis keeps capped back and forward lists fed by Bezocht, Terug and Verder.
 */
#include "framework/Inhoudsopgave.h"

#include <gtest/gtest.h>

namespace vaxito {
namespace {

// A page index of -1 marks the sub-form's own entry.
TTocRec Rec(const std::string& naam, int niveau, int pagina) {
    TTocRec r;
    r.naam = naam;
    r.niveau = niveau;
    r.paginaIndex = pagina;
    return r;
}

// Two sub-forms: "Algemeen" with two pages, "BTW aangifte" with a page and a nested page.
TTocList Voorbeeld() {
    TTocList l;
    l.VoegInhoudsRegelToe(Rec("Algemeen", 1, -1), 0);        // 0
    l.VoegInhoudsRegelToe(Rec("Bedrijfsgegevens", 2, 0), 0); // 1
    l.VoegInhoudsRegelToe(Rec("Overzicht", 2, 1), 0);        // 2
    l.VoegInhoudsRegelToe(Rec("BTW aangifte", 1, -1), 1);    // 3
    l.VoegInhoudsRegelToe(Rec("Binnenland", 2, 0), 1);       // 4
    l.VoegInhoudsRegelToe(Rec("Verleggingen", 3, 1), 1);     // 5
    l.VoegInhoudsRegelToe(Rec("Berekening", 2, 2), 1);       // 6
    return l;
}

TEST(Inhoudsopgave, AddressesFollowTheRunningPathPerLevel) {
    const TTocList l = Voorbeeld();
    // The sub-form's own entry has an empty address, and deeper entries get a backslash path
    // starting at their sub-form name.
    EXPECT_EQ(l.Item(0).adres, "");
    EXPECT_EQ(l.Item(1).adres, "\\Algemeen\\Bedrijfsgegevens");
    EXPECT_EQ(l.Item(4).adres, "\\BTW aangifte\\Binnenland");
    EXPECT_EQ(l.Item(5).adres, "\\BTW aangifte\\Binnenland\\Verleggingen");
    EXPECT_EQ(l.Item(6).adres, "\\BTW aangifte\\Berekening");
    EXPECT_EQ(l.Item(6).subformIndex, 1);
}

TEST(Inhoudsopgave, SearchesByPositionAddressAndName) {
    TTocList l = Voorbeeld();
    l.Item(2).tweedeNaam = "Totalen";
    // Zoek takes a sub-form and a page index; -1 finds the sub-form's own entry, and an unknown
    // pair gives -1.
    EXPECT_EQ(l.Zoek(1, 2), 6);
    EXPECT_EQ(l.Zoek(1, -1), 3);
    EXPECT_EQ(l.Zoek(2, 0), -1);
    EXPECT_EQ(l.ZoekAdres("\\btw aangifte"), 4); // case-insensitive, the first that contains it
    EXPECT_EQ(l.ZoekAdres(""), -1);
    EXPECT_EQ(l.ZoekAdresTekst("  Berekening "), 6);
    EXPECT_EQ(l.ZoekAdresTekst("Totalen"), 2); // second names after the addresses
    EXPECT_EQ(l.ZoekAdresTekst("Bestaat niet"), -1);
    // An underscore in the sub-form name stands for a blank, and the page name matches without
    // regard to case.
    EXPECT_EQ(l.ZoekInhoud("BTW_aangifte", "berekening"), 6);
    EXPECT_EQ(l.ZoekInhoud("Algemeen", "Berekening"), -1);
}

TEST(Inhoudsopgave, NextPreviousAndUpKeepToTheLevel) {
    const TTocList l = Voorbeeld();
    EXPECT_EQ(l.VolgendeRegel(1), 2);
    EXPECT_EQ(l.VolgendeRegel(2), 4); // skips the sub-form's own entry
    EXPECT_EQ(l.VolgendeRegel(4), 6); // skips the deeper page
    EXPECT_EQ(l.VolgendeRegel(5), 6);
    EXPECT_EQ(l.VolgendeRegel(6), -1);
    EXPECT_EQ(l.VorigeRegel(4), 2);
    EXPECT_EQ(l.VorigeRegel(1), -1);
    EXPECT_EQ(l.Omhoog(5), 4);
    EXPECT_EQ(l.Omhoog(4), 3);
    EXPECT_EQ(l.Omhoog(0), -1);
    // EersteVan gives the entry of the sub-form itself.
    EXPECT_EQ(l.EersteVan(1), 3);
}

TEST(NavigatieGeschiedenis, BackNeedsTwoRecordsAndForwardFollowsBack) {
    TNavigatieGeschiedenis g;
    // After a single visit there is nothing to go back to.
    g.Bezocht(1);
    EXPECT_FALSE(g.KanTerug());
    EXPECT_EQ(g.Terug(), -1);
    g.Bezocht(1); // already at the front
    g.Bezocht(4);
    g.Bezocht(6);
    ASSERT_EQ(g.TerugLijst().size(), 3u);
    // The newest record moves to the forward list and the one below it is returned.
    EXPECT_EQ(g.Terug(), 4);
    g.Bezocht(4); // the visit of the back step itself adds nothing
    EXPECT_EQ(g.TerugLijst().size(), 2u);
    EXPECT_TRUE(g.KanVerder());
    EXPECT_EQ(g.Verder(), 6);
    EXPECT_FALSE(g.KanVerder());
    EXPECT_EQ(g.Verder(), -1);
}

TEST(NavigatieGeschiedenis, ListsAreCapped) {
    TNavigatieGeschiedenis g;
    // Forty visits keep only the newest kMaxTerug.
    for (int i = 0; i < 40; ++i) g.Bezocht(i);
    EXPECT_EQ(g.TerugLijst().size(), TNavigatieGeschiedenis::kMaxTerug);
    EXPECT_EQ(g.TerugLijst().front(), 39);
    // Each step back moves one record to the forward list until one record is left, and the
    // forward list is capped too.
    for (int i = 0; i < 30; ++i) g.Terug();
    EXPECT_EQ(g.TerugLijst().size(), 1u);
    EXPECT_EQ(g.VerderLijst().size(), TNavigatieGeschiedenis::kMaxVerder);
    EXPECT_EQ(g.VerderLijst().front(), 16); // the most recent step back
}

} // namespace
} // namespace vaxito
