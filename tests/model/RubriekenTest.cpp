// The box table: every box of the return once, in order, with the slots the calculation adds.

#include "model/Rubrieken.h"
#include "Fixture.h"
#include "model/BtwBerekening.h"
#include "model/Slots.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vaxito;

TEST(Rubrieken, EveryBoxOnceInTheOrderOfTheReturn) {
    std::vector<std::string> codes;
    std::set<int> slots, gering;
    for (const Rubriek& r : Rubrieken()) {
        codes.push_back(r.code);
        EXPECT_TRUE(*r.nl && *r.en) << r.code;
        EXPECT_TRUE(r.omzet || r.btw) << r.code;
        // The overviews of totals print a row per amount: the turnover (or the one amount) under
        // the box's short text, its VAT under the second.
        EXPECT_TRUE(r.kortNl && *r.kortNl && r.kortEn && *r.kortEn) << r.code;
        EXPECT_EQ(r.omzet && r.btw, r.kortBtwNl != nullptr && r.kortBtwEn != nullptr) << r.code;
        EXPECT_EQ(ZoekRubriekGroep(r.Groep()).groep, r.Groep());
        for (int s : {r.omzet, r.btw, r.bruto, r.geringOmzet, r.geringBtw})
            if (s) {
                EXPECT_TRUE(slots.insert(s).second) << r.code << " #" << s;
            }
        // A column of the box has its small correction, and only then.
        EXPECT_EQ(r.omzet != 0, r.geringOmzet != 0) << r.code;
        EXPECT_EQ(r.btw != 0, r.geringBtw != 0) << r.code;
        for (int s : {r.geringOmzet, r.geringBtw})
            if (s) gering.insert(s);
        EXPECT_EQ(&ZoekRubriek(r.code), &r);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"1a", "1b", "1c", "1d", "1e", "2a", "3a", "3b", "3c",
                                               "4a", "4b", "5a", "5b", "5c", "5d", "5e"}));
    // The small corrections are the whole block #6005..#6027.
    std::set<int> blok;
    for (int s = 6005; s <= 6027; ++s) blok.insert(s);
    EXPECT_EQ(gering, blok);
    EXPECT_THROW(ZoekRubriek("5f"), std::out_of_range);
}

// The table's turnover slots of groups 1 to 4 are exactly those the total turnover adds, and their
// VAT slots exactly those 5a adds: each slot gets its own bit, so a slot missing or extra shows.
TEST(Rubrieken, TheCalculationAddsTheTablesSlots) {
    auto a = test::Bedrijf();
    const int p = a->HuidigeBtwPeriode();
    std::int32_t omzet = 0, btw = 0, bit = 1;
    auto zet = [&](int slot, std::int32_t& som) {
        if (!slot) return;
        a->ZetGetal(p, slot, bit);
        som += bit;
        bit <<= 1;
    };
    for (const Rubriek& r : Rubrieken()) {
        if (r.Groep() == '5') continue;
        zet(r.omzet, omzet);
        zet(r.btw, btw);
    }
    BerekenAlles(*a);
    ASSERT_TRUE(a->berekend().fouten.empty());
    EXPECT_EQ(a->Getal(p, B_TotaleOmzet), omzet);
    EXPECT_EQ(a->Getal(p, ZoekRubriek("5a").btw), btw);
}
