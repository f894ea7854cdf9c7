/*
 * Tests for grouping submission warnings by level, for deciding whether a warning links to a page,
 * and for printing the grouped warnings as a document.
 */
#include "submission/VerzendWeergave.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(VerzendWeergave, GroepenInDeVolgordeVanDeCategorieen) {
    std::vector<TWaarschuwing> lijst;
    // Levels are given out of order and 9 appears twice. The expected groups follow a fixed
    // category order with 12 last, and each text records the warning's position in the input.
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
    // An index of 0 is enough for a link, even without a page path.
    w.index = 0;
    EXPECT_TRUE(HeeftPagina(w));
}

TEST(VerzendWeergave, AfdrukVanDeWaarschuwingen) {
    TWaarschuwing fout;
    fout.niveau = 9;
    fout.tekst = "Lege ICP-opgaaf mag niet verzonden worden";
    TWaarschuwing lang;
    lang.niveau = 8;
    // The \r\n splits the text into separate printed lines. The long second line wraps between
    // words and continues with a four-space indent.
    lang.tekst = "Eerste regel\r\n" + std::string(30, 'a') + " " + std::string(30, 'b') + " " +
                 std::string(30, 'c');
    // The level 8 warning is passed first, yet the level 9 group is printed first.
    const auto doc = DrukWaarschuwingen("Verzenden ICP opgaaf 3e kwartaal 2021",
                                        GroepeerWaarschuwingen({lang, fout}));
    ASSERT_EQ(doc.paginas.size(), 1u);
    const auto& p = doc.paginas[0];
    EXPECT_EQ(p.kop.at(0), "Verzenden ICP opgaaf 3e kwartaal 2021   pagina ###");
    const std::vector<std::string> verwacht = {
        "",
        "Fouten: verzenden is niet mogelijk",
        "  - Lege ICP-opgaaf mag niet verzonden worden",
        "",
        "Waarschuwingen",
        "  - Eerste regel",
        "    " + std::string(30, 'a') + " " + std::string(30, 'b'),
        "    " + std::string(30, 'c'),
    };
    EXPECT_EQ(p.regels, verwacht);
}
