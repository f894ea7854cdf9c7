/*
 * Checks the two-language text table. TaalTekst gives the text at an index in a language, and
 * ZoekTaalTekst gives the first index holding a text. Vertaal finds a text in one language and
 * returns the entry at that index in the other, or nothing when no whole entry matches.
 */
#include "framework/TaalTabel.h"

#include <gtest/gtest.h>

namespace vaxito {
namespace {

TEST(TaalTabel, EveryPairIsThereAndTheListedOnesAreExact) {
    EXPECT_STREQ(TaalTekst(0, kNederlands), "&Bestand");
    EXPECT_STREQ(TaalTekst(406, kEngels), "New");
    struct Paar {
        int index;
        const char* nl;
        const char* en;
    };
    for (const Paar& p :
         {Paar{6, "Algemeen", "General"}, Paar{42, "&Nieuw aangiftebestand", "&New tax returnfile"},
          Paar{146, "Te betalen", "To be payed"}, Paar{282, "282", "Company activities ended per"},
          Paar{366, "Bestandsbeheer...", "File..."}, Paar{391, "leveringen", "supplies"}}) {
        EXPECT_STREQ(TaalTekst(p.index, kNederlands), p.nl) << p.index;
        EXPECT_STREQ(TaalTekst(p.index, kEngels), p.en) << p.index;
    }
    // Every index with a Dutch text also needs an English one; an empty Dutch entry is skipped.
    for (int i = 0; i < kAantalTaalTeksten; ++i)
        if (*TaalTekst(i, kNederlands)) {
            EXPECT_NE(*TaalTekst(i, kEngels), '\0') << i;
        }
}

TEST(TaalTabel, MatchesWholeTextsIgnoringCaseAndTakesTheFirstIndex) {
    EXPECT_EQ(Vertaal("ALGEMEEN", kNederlands, kEngels, false), "General");
    // Matching is on the whole entry and ignores case, so part of an entry finds nothing.
    EXPECT_EQ(Vertaal("PRIVÉ", kNederlands, kEngels, false), std::nullopt); // a part is no match
    EXPECT_EQ(Vertaal("1D PRIVÉ-GEBRUIK", kNederlands, kEngels, false), "1d Private use");
    // When the same text sits at several indexes, the lowest index is returned.
    EXPECT_EQ(ZoekTaalTekst("Consulent", kNederlands, false), 28);   // also at 36
    EXPECT_EQ(ZoekTaalTekst("leveringen", kNederlands, false), 134); // "Leveringen"
    // A page does not trim; a menu does, and gets the untrimmed entry.
    EXPECT_EQ(Vertaal("Algemeen ", kNederlands, kEngels, false), std::nullopt);
    // With the last argument true, the lookup trims the text first and returns the entry as
    // stored, trailing blank included.
    EXPECT_EQ(Vertaal(" Aangifte over", kNederlands, kEngels, true), "Return for ");
    EXPECT_EQ(Vertaal("General", kEngels, kNederlands, false), "Algemeen");
    EXPECT_EQ(Vertaal("Company activities ended per", kEngels, kNederlands, false), "282");
    // An empty text is never translated.
    EXPECT_EQ(Vertaal("", kNederlands, kEngels, false), std::nullopt);
}

} // namespace
} // namespace vaxito
