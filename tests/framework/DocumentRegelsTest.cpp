/*
 * Checks the document rules: file names and extensions, the window caption, when to save
 * automatically, notes kept per sub-form page, and the list of recent files. Notes are written to
 * a block of text lines and read back into a store. VoorzieVanNotities then takes notes out of
 * that store for sub-forms that exist and gives each a page index, found by page name or by
 * number. TRecenteBestanden reads and writes its entries through callbacks keyed Bestandsnaam0
 * onward, so the tests use maps as the settings.
 */
#include "framework/DocumentRegels.h"
#include "framework/Notities.h"
#include "framework/RecenteBestanden.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vaxito {
namespace {

TEST(DocumentRegels, NamesAndExtensions) {
    // The extension is removed only when it matches, ignoring case; another extension stays.
    EXPECT_EQ(ZonderExtensie("/data/klant.o21A", "O21a"), "/data/klant");
    EXPECT_EQ(ZonderExtensie("/data/klant.O20a", "O21a"), "/data/klant.O20a");
    EXPECT_TRUE(HeeftExtensie("klant.O21A", "O21a"));
    EXPECT_FALSE(HeeftExtensie("klant.txt", "O21a"));
    EXPECT_EQ(ExtensieMelding("O21a"), "Bestandsnaam moet eindigen op '.O21a'");
    // Only the name after the last separator is judged: blanks count as no name and a dot in it is
    // refused.
    EXPECT_EQ(ControleerBestandsnaam("/data/  "), "U heeft geen bestandsnaam opgegeven");
    EXPECT_EQ(ControleerBestandsnaam("/data/klant.2021"),
              "U kunt geen punten in de bestandsnaam gebruiken");
    EXPECT_EQ(ControleerBestandsnaam("/data.oud/klant"), ""); // a dot in a folder is fine
}

TEST(DocumentRegels, CaptionShowsDocumentAndLockStatus) {
    // Without a file name the caption shows naamloos; with one, the name follows program and
    // version after two blanks.
    EXPECT_EQ(Venstertitel("Vaxito2021Solo", "1.0.0", "", false, 0),
              "Vaxito2021Solo 1.0.0  (naamloos)");
    // With the fourth argument false, no lock text is added.
    EXPECT_EQ(Venstertitel("V", "1", "/d/klant", false, 2), "V 1  /d/klant");
    EXPECT_EQ(Venstertitel("V", "1", "/d/klant", true, kVergrendeld),
              "V 1  /d/klant (Vergrendeld)");
    EXPECT_EQ(Venstertitel("V", "1", "/d/klant", true, kUitgenomen), "V 1  /d/klant (Uitgenomen)");
    EXPECT_EQ(Venstertitel("V", "1", "/d/klant", true, kInGebruik), "V 1  /d/klant (In gebruik)");
}

TEST(DocumentRegels, AutosaveOnlyForAModifiedWritableOpenDocument) {
    // In this baseline the four blocking flags are off and the three required flags are on, so it
    // must save.
    AutoOpslaanToestand t{false, false, false, false, true, true, true};
    EXPECT_TRUE(MoetAutomatischOpslaan(t));
    // Each blocking flag on its own stops the save.
    for (bool AutoOpslaanToestand::*veld :
         {&AutoOpslaanToestand::alleenLezen, &AutoOpslaanToestand::bulk,
          &AutoOpslaanToestand::batch, &AutoOpslaanToestand::sluitend}) {
        AutoOpslaanToestand u = t;
        u.*veld = true;
        EXPECT_FALSE(MoetAutomatischOpslaan(u));
    }
    // Each required flag turned off on its own also stops the save.
    for (bool AutoOpslaanToestand::*veld :
         {&AutoOpslaanToestand::gewijzigd, &AutoOpslaanToestand::automatisch,
          &AutoOpslaanToestand::heeftDocument}) {
        AutoOpslaanToestand u = t;
        u.*veld = false;
        EXPECT_FALSE(MoetAutomatischOpslaan(u));
    }
}

TEST(Notities, BlockRoundTripAndAttachment) {
    // Each note holds a sub-form name, a page name or number, and its text lines.
    const std::vector<TNotitie> notities = {
        {"Algemeen", "Bedrijfsgegevens", {"Bellen met klant", "  over 1a"}},
        {"BTW aangifte", "Vervallen pagina", {"weg"}},
        {"ICP opgaaf", "1", {"oude notitie op nummer"}},
        {"Niet gemaakt", "Pagina", {"blijft bewaard"}},
    };
    const std::vector<std::string> blok = SchrijfNotitieBlok(notities);
    // Each note writes its sub-form, its page, its lines and a form feed: 5 lines for the first
    // note and 4 for each of the other three make 17, with the first form feed at index 4.
    ASSERT_EQ(blok.size(), 17u);
    EXPECT_EQ(blok[4], "\f");
    std::vector<TNotitie> opslag = LeesNotitieBlok(blok);
    ASSERT_EQ(opslag.size(), 4u);
    EXPECT_EQ(opslag[0].regels, notities[0].regels);

    const std::set<std::string> gemaakt = {"Algemeen", "BTW aangifte", "ICP opgaaf"};
    const std::map<std::string, std::vector<std::string>> paginas = {
        {"Algemeen", {"Bedrijfsgegevens"}},
        {"BTW aangifte", {"Binnenland"}},
        {"ICP opgaaf", {"Opgaaf", "Totalen"}}};
    // These three lambdas act as the form: whether a sub-form was made, a page's index by name,
    // and a sub-form's page count.
    auto bestaat = [&](const std::string& s) { return gemaakt.count(s) > 0; };
    auto zoek = [&](const std::string& s, const std::string& p) {
        const auto& l = paginas.at(s);
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i] == p) return static_cast<int>(i);
        return -1;
    };
    auto aantal = [&](const std::string& s) { return static_cast<int>(paginas.at(s).size()); };

    // Only the named sub-form first: the others stay in the store.
    auto alleen = VoorzieVanNotities(opslag, "Algemeen", bestaat, zoek, aantal);
    ASSERT_EQ(alleen.size(), 1u);
    // Bedrijfsgegevens is the first page of its sub-form, and that note leaves the store.
    EXPECT_EQ(alleen[0].pagina, 0);
    EXPECT_EQ(opslag.size(), 3u);
    // An empty sub-form name handles every made sub-form: the note for a page that no longer
    // exists is dropped, and the page number 1 is read as an index within two pages.
    auto rest = VoorzieVanNotities(opslag, "", bestaat, zoek, aantal);
    ASSERT_EQ(rest.size(), 1u); // the page that is gone is dropped; the number finds page 1
    EXPECT_EQ(rest[0].subform, "ICP opgaaf");
    EXPECT_EQ(rest[0].pagina, 1);
    // Only the note for a sub-form that was never made stays in the store.
    ASSERT_EQ(opslag.size(), 1u);
    EXPECT_EQ(opslag[0].subform, "Niet gemaakt");
}

TEST(Notities, BlankTextIsNoNoteAndAnUnendedGroupIsKept) {
    // A note counts as empty when it has no lines or all of them are blank; one non-blank line
    // keeps it.
    EXPECT_TRUE(NotitieLeeg({}));
    EXPECT_TRUE(NotitieLeeg({"   ", ""}));
    EXPECT_FALSE(NotitieLeeg({" ", "x"}));
    // A group is a sub-form, a page and lines up to a form feed; the last group has no form feed
    // and still counts.
    const auto groepen = LeesNotitieBlok({"A", "B", "regel", "\f", "C", "D", "zonder einde"});
    ASSERT_EQ(groepen.size(), 2u);
    EXPECT_EQ(groepen[1].regels, std::vector<std::string>{"zonder einde"});
}

TEST(RecenteBestanden, UpdateKeepsOpenDocumentFirstWithoutDuplicates) {
    // The empty setting for entry 1 is skipped when reading, so two items remain.
    std::map<std::string, std::string> ini = {
        {"Bestandsnaam0", "/d/a"}, {"Bestandsnaam1", ""}, {"Bestandsnaam2", "/d/b"}};
    TRecenteBestanden r;
    r.Lees([&](const std::string& k) { return ini.count(k) ? ini[k] : std::string(); });
    EXPECT_EQ(r.Items(), (std::vector<std::string>{"/d/a", "/d/b"}));
    r.Bijwerken("/d/B"); // case-insensitive: the later one goes
    EXPECT_EQ(r.Items(), (std::vector<std::string>{"/d/B", "/d/a"}));
    r.Bijwerken(""); // no document: an empty entry 0, once
    r.Bijwerken("");
    EXPECT_EQ(r.Items(), (std::vector<std::string>{"", "/d/B", "/d/a"}));
    r.Bijwerken("/d/c"); // fills the empty entry 0
    EXPECT_EQ(r.Items(), (std::vector<std::string>{"/d/c", "/d/B", "/d/a"}));
    // The list holds ten entries: after fifteen more names the newest is first and older ones drop
    // off.
    for (int i = 0; i < 15; ++i) r.Bijwerken("/d/n" + std::to_string(i));
    EXPECT_EQ(r.Items().size(), 10u);
    EXPECT_EQ(r.Item(0), "/d/n14");
    std::map<std::string, std::string> uit;
    r.Schrijf([&](const std::string& k, const std::string& w) { uit[k] = w; });
    EXPECT_EQ(uit.size(), 10u);
    // Each entry is written under Bestandsnaam plus its index, so key 9 holds the tenth newest
    // name, n5.
    EXPECT_EQ(uit["Bestandsnaam9"], "/d/n5");
}

TEST(RecenteBestanden, CleaningDropsMissingFilesExceptOnRemovableMedia) {
    TRecenteBestanden r;
    // Each Bijwerken puts its path first, so the list runs from the last added path back to the
    // first.
    for (const char* p : {"/media/usb/weg", "/d/weg", "/d/er", "/mnt/net/weg2"}) r.Bijwerken(p);
    r.Bijwerken("/d/eerste-weg"); // entry 0 always stays
    // Entry 0 stays; other entries stay only when the file exists or the second callback places
    // them on removable media, so /d/weg goes.
    r.Opschonen([](const std::string& p) { return p == "/d/er"; },
                [](const std::string& p) { return OpVerwisselbareSchijf(p); });
    EXPECT_EQ(r.Items(), (std::vector<std::string>{"/d/eerste-weg", "/mnt/net/weg2", "/d/er",
                                                   "/media/usb/weg"}));
    // The check goes by the leading folders, so a media folder deeper in a home folder does not
    // count.
    EXPECT_TRUE(OpVerwisselbareSchijf("/run/media/jan/stick/klant"));
    EXPECT_FALSE(OpVerwisselbareSchijf("/home/jan/media/klant"));
}

} // namespace
} // namespace vaxito
