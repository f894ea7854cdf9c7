/*
 * Checks how the stored preferences are read, written and fitted to the screen, how colour schemes
 * are computed and kept legible, and how stored values map to the preferences dialog's items.
 * LeesVoorkeuren takes one reader per source, each returning an empty string for a missing key.
 * The network reader may be null, and a value it gives wins over the user's. SchrijfVoorkeuren
 * hands each key and value to a writer callback. Both the fixed schemes and LeesbareKleur are held
 * to kLeesbaarContrast as measured by Contrast.
 */
#include "framework/Voorkeuren.h"
#include "framework/VoorkeurKeuzes.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace vaxito {
namespace {

TEST(Voorkeuren, DefaultsUserValuesAndNetworkValuesThatWin) {
    std::map<std::string, std::string> gebruiker = {
        {"FormGrootte", "11"}, {"Kleur", "z"}, {"Hints", "0"}, {"PosX", "12"}, {"Taal", "1"}};
    std::map<std::string, std::string> netwerk = {{"FormGrootte", "10"}};
    // The reader captures its map by reference, so new contents assigned to netwerk later are seen
    // by a reader made earlier.
    auto lezer = [](std::map<std::string, std::string>& m) {
        return [&m](const std::string& k) { return m.count(k) ? m[k] : std::string(); };
    };
    // With nothing stored, every field keeps its default and posX stays empty.
    const TVoorkeuren standaard = LeesVoorkeuren(lezer(netwerk = {}), nullptr);
    EXPECT_EQ(standaard.formGrootte, 9);
    EXPECT_EQ(standaard.kleur, "W");
    EXPECT_TRUE(standaard.hints);
    EXPECT_TRUE(standaard.metPdf);
    EXPECT_FALSE(standaard.posX);
    netwerk = {{"FormGrootte", "10"}};
    const TVoorkeuren v = LeesVoorkeuren(lezer(gebruiker), lezer(netwerk));
    // The network's FormGrootte 10 wins over the user's 11, and the colour letter is stored
    // upper-cased.
    EXPECT_EQ(v.formGrootte, 10);
    EXPECT_EQ(v.kleur, "Z"); // upper-cased
    EXPECT_FALSE(v.hints);
    EXPECT_EQ(v.posX, 12);
    EXPECT_EQ(v.taal, 1);
    std::map<std::string, std::string> uit;
    // Fourteen keys are written, and PosX is not among them even though v holds 12.
    SchrijfVoorkeuren(v, [&](const std::string& k, const std::string& w) { uit[k] = w; });
    EXPECT_EQ(uit.size(), 14u);
    EXPECT_EQ(uit["Hints"], "0");
    EXPECT_EQ(uit["Kleur"], "Z");
    EXPECT_EQ(uit.count("PosX"), 0u);
}

TEST(Voorkeuren, TheWindowFitsTheScreen) {
    const Schermmaat scherm{0, 0, 1280, 720, 96};
    TVoorkeuren v;
    v.formGrootte = 40; // too large: at most 720 / 71 = 10
    v.breedte = 5000;
    v.hoogte = 100;
    v.posX = -300;
    v.posY = 5000;
    // On the 1280 x 720 screen the scale is cut to 720 / 71 = 10 and the width to 1280. The height
    // is raised to 10 x 71 = 710. posX moves from -300 to 0, and posY moves to 720 - 710 = 10, so
    // the window ends at the screen's bottom.
    BegrensVoorkeuren(v, scherm);
    EXPECT_EQ(v.formGrootte, 10);
    EXPECT_EQ(v.breedte, 1280);
    EXPECT_EQ(v.hoogte, 710); // at least scale x 71
    EXPECT_EQ(v.posX, 0);
    EXPECT_EQ(v.posY, 10);
    TVoorkeuren midden;
    // A window with no position is centred using its default width: (1280 - 855) / 2 = 212.
    BegrensVoorkeuren(midden, scherm);
    EXPECT_EQ(midden.posX, (1280 - 855) / 2);
    // Stored modes 0 and 1 map to 1 and 2, and an unknown mode such as 7 gives 0.
    EXPECT_EQ(PadWeergaveModus(0), 1);
    EXPECT_EQ(PadWeergaveModus(1), 2);
    EXPECT_EQ(PadWeergaveModus(7), 0);
}

TEST(Voorkeuren, ColourSchemes) {
    EXPECT_EQ(BerekenKleuren('W', 0)->at(kTekst), 0x333333u);
    EXPECT_EQ(BerekenKleuren('Z', 0)->at(kPagina), 0x505050u);
    EXPECT_EQ(BerekenKleuren('G', 0)->at(kRand), 0x908070u);
    EXPECT_EQ(BerekenKleuren('N', 0)->at(kAandacht), 0x3C14DCu);
    // 'S' and unknown letters give no scheme. The second argument is a lock status, and for 'R'
    // the value 5 throws.
    EXPECT_FALSE(BerekenKleuren('S', 0));
    EXPECT_FALSE(BerekenKleuren('Q', 0));
    // Read-only: a tint by lock status, components clamped.
    const Kleuren inGebruik = *BerekenKleuren('R', 2);
    EXPECT_EQ(inGebruik[kVasteCel], 0xC0C0DCu);
    EXPECT_EQ(inGebruik[kPagina], 0xE8E8FFu); // DC + 40 clamps at FF
    EXPECT_EQ(inGebruik[kRand], 0xACACC8u);
    EXPECT_EQ(BerekenKleuren('R', 0)->at(kPaneel), 0xD4F0D4u);
    EXPECT_THROW(BerekenKleuren('R', 5), std::runtime_error);
}

// Every scheme, the read-only tints included, keeps every text legible on its background.
TEST(Voorkeuren, EverySchemeIsLegible) {
    // Contrast gives the ratio between two colours' relative luminances, from 1 up to 21 for black
    // on white.
    EXPECT_NEAR(Contrast(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(0x767676, 0xFFFFFF), 4.54, 0.01); // the lightest legible grey on white
    const std::pair<char, int> schemas[] = {{'W', 0}, {'G', 0}, {'N', 0}, {'Z', 0},
                                            {'R', 0}, {'R', 1}, {'R', 2}};
    // Every text and background pair that LeesbareParen lists is checked in each scheme and in
    // each read-only status.
    for (const auto& [letter, status] : schemas) {
        const Kleuren k = *BerekenKleuren(letter, status);
        for (const TekstOpAchtergrond& p : LeesbareParen())
            EXPECT_GE(Contrast(k[p.tekst], k[p.achtergrond]), kLeesbaarContrast)
                << letter << status << ": role " << p.tekst << " on " << p.achtergrond;
    }
}

// A colour the program does not choose (the system's) is moved in its own hue until legible.
TEST(Voorkeuren, ColoursAreMadeLegibleOnAnyBackground) {
    for (std::uint32_t achtergrond : {0xFFFFFFu, 0xEFEFEFu, 0x505050u, 0x000000u, 0x808080u})
        for (std::uint32_t kleur : {0x0000FFu, 0xFF0000u, 0x00FF00u, 0x808080u}) {
            // Every colour must come out at least kLeesbaarContrast on every background. A colour
            // that already passes comes back unchanged.
            const std::uint32_t uit = LeesbareKleur(kleur, achtergrond);
            EXPECT_GE(Contrast(uit, achtergrond), kLeesbaarContrast) << std::hex << kleur;
        }
    EXPECT_EQ(LeesbareKleur(0x000080, 0xFFFFFF), 0x000080u); // already legible: unchanged
    const std::uint32_t rood = LeesbareKleur(0x0000FF, 0xEFEFEF);
    // The two higher bytes stay zero, so only the lowest component changed.
    EXPECT_EQ(rood & 0xFFFF00u, 0u); // still red, only darker
}

} // namespace
} // namespace vaxito

namespace vaxito {
namespace {

// The preferences dialog starts from the stored values and gives them back unchanged when nothing
// is touched; its items map to the stored codes as the settings keep them.
TEST(VoorkeurKeuzesTest, StoredValuesRoundTripThroughTheDialogsChoices) {
    // Each case pairs stored values with the dialog items they must map to. rssModus 1 and 7 share
    // item 2, and path modes -1 and 5 both give no item, which is -1.
    struct Geval {
        int rssModus, rssItem;
        int displayPathMode, padItem;
        const char* kleur;
        int kleurItem;
    };
    const Geval gevallen[] = {
        {0, 0, 0, 0, "W", 0}, {2, 1, 1, 1, "N", 1}, {1, 2, -1, -1, "Z", 3}, {7, 2, 5, -1, "S", 4}};
    for (const Geval& g : gevallen) {
        TVoorkeuren v;
        v.rssModus = g.rssModus;
        v.displayPathMode = g.displayPathMode;
        v.kleur = g.kleur;
        const VoorkeurKeuzes k = KeuzesVan(v);
        EXPECT_EQ(k.rss, g.rssItem) << g.rssModus;
        EXPECT_EQ(k.padWeergave, g.padItem) << g.displayPathMode;
        EXPECT_EQ(k.kleur, g.kleurItem) << g.kleur;
        const TVoorkeuren terug = VoorkeurenUit(k, v);
        // On the way back, rssModus 7 becomes 1 and path mode 5 becomes -1, because each shares
        // its item with that value. Every other value returns unchanged.
        EXPECT_EQ(terug.rssModus, g.rssModus == 7 ? 1 : g.rssModus);
        EXPECT_EQ(terug.displayPathMode, g.displayPathMode == 5 ? -1 : g.displayPathMode);
        EXPECT_EQ(terug.kleur, g.kleur);
    }
}

TEST(VoorkeurKeuzesTest, DefaultsLeaveLanguageAlone) {
    TVoorkeuren v;
    v.automatischeOpslag = true;
    v.kleur = "Z";
    v.formGrootte = 14;
    v.hints = false;
    v.taal = 1;
    // Standaardwaarden resets every shown choice except the language, which keeps 1. The default
    // rss item 2 stores back as rssModus 1.
    const VoorkeurKeuzes k = Standaardwaarden(KeuzesVan(v));
    EXPECT_FALSE(k.automatischOpslaan);
    EXPECT_EQ(k.kleur, 0);
    EXPECT_EQ(k.schaal, 9);
    EXPECT_TRUE(k.hints);
    EXPECT_EQ(k.hintpauze, 100);
    EXPECT_EQ(k.rss, 2);
    EXPECT_EQ(k.taal, 1);
    EXPECT_EQ(VoorkeurenUit(k, v).rssModus, 1);
}

} // namespace
} // namespace vaxito
