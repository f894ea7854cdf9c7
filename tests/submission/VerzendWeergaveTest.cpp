#include "submission/VerzendWeergave.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(VerzendWeergave, GroepenInDeVolgordeVanDeCategorieen) {
    std::vector<TWaarschuwing> lijst;
    for (int n : {2, 10, 9, 7, 8, 0, 6, 9, 12}) {
        TWaarschuwing w;
        w.niveau = n;
        w.tekst = "w" + std::to_string(n) + "-" + std::to_string(lijst.size());
        lijst.push_back(w);
    }
    const auto groepen = GroepeerWaarschuwingen(lijst);
    std::vector<int> niveaus;
    for (const auto& g : groepen) niveaus.push_back(g.niveau);
    EXPECT_EQ(niveaus, (std::vector<int>{9, 8, 6, 7, 0, 2, 10, 12}));
    // Within a group the warnings keep their order.
    ASSERT_EQ(groepen[0].waarschuwingen.size(), 2u);
    EXPECT_EQ(groepen[0].waarschuwingen[0].tekst, "w9-2");
    EXPECT_EQ(groepen[0].waarschuwingen[1].tekst, "w9-7");
    EXPECT_EQ(groepen[0].titel, "Fouten: verzenden is niet mogelijk");
    EXPECT_TRUE(GroepeerWaarschuwingen({}).empty());
}

TEST(VerzendWeergave, EenLinkVraagtEenPagina) {
    TWaarschuwing w;
    EXPECT_FALSE(HeeftPagina(w));
    w.pagina = "\\BTW aangifte\\Periode";
    EXPECT_TRUE(HeeftPagina(w));
    w.pagina.clear();
    w.index = 0;
    EXPECT_TRUE(HeeftPagina(w));
}
