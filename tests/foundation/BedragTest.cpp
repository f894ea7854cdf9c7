/*
 * Checks that whole-number sums, differences and absolute values throw IntOverflow rather than
 * wrapping, and that a ShortString cuts an assigned text to its capacity and clamps a stored
 * length beyond it.
 */
#include "foundation/Bedrag.h"
#include "foundation/ShortString.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vaxito;

TEST(Bedrag, SumsAndDifferencesAreChecked) {
    EXPECT_EQ(Som(2, 3), 5);
    EXPECT_EQ(Som({1, 2, 3, -10}), -4);
    EXPECT_EQ(Verschil(INT_MIN + 1, 1), INT_MIN);
    EXPECT_THROW(Som(INT_MAX, 1), IntOverflow);
    EXPECT_THROW(Verschil(INT_MIN, 1), IntOverflow);
    // INT_MIN has no positive counterpart in int, so its absolute value overflows.
    EXPECT_THROW(Absoluut(INT_MIN), IntOverflow);
    try {
        Som(INT_MAX, INT_MAX);
    } catch (const IntOverflow& e) {
        EXPECT_STREQ(e.what(), "Integer overflow");
    }
}

TEST(ShortString, KeepsTheFirstNCharactersAndNeverReadsPastItsCapacity) {
    ShortString<4> s{};
    s = "202122";
    EXPECT_EQ(s.str(), "2021");
    EXPECT_EQ(s.lengte, 4);
    s.lengte = 200; // a damaged stored length byte
    EXPECT_EQ(s.str(), "2021");
    ShortString<40> leeg{};
    EXPECT_TRUE(leeg.empty());
}
