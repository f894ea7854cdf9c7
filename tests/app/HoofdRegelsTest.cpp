// When the main window's actions can be used: the work on the declaration's file stays available
// for a declaration without one (it is named first); changing work waits for a writable one, and
// sending a supplementary return for one that can be sent.

#include "app/HoofdRegels.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(HoofdRegelsTest, ActionsFollowTheDeclarationsState) {
    const struct {
        ActieRegel regel;
        bool alleenLezen;
        bool suppletie;
        bool bruikbaar;
    } gevallen[] = {
        {ActieRegel::Altijd, true, false, true},
        {ActieRegel::MetAangifte, false, false, true},
        {ActieRegel::MetAangifte, true, false, true}, // a read-only one is printed and sent
        {ActieRegel::Schrijfbaar, false, false, true},
        {ActieRegel::Schrijfbaar, true, true, false},
        {ActieRegel::Suppletie, false, false, false},
        {ActieRegel::Suppletie, true, true, true},
    };
    for (const auto& g : gevallen) {
        ActieToestand t;
        t.alleenLezen = g.alleenLezen;
        t.suppletieVerzendbaar = g.suppletie;
        EXPECT_EQ(ActieBruikbaar(g.regel, t), g.bruikbaar)
            << static_cast<int>(g.regel) << " " << g.alleenLezen << " " << g.suppletie;
    }
}
