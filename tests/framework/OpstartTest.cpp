/*
 * Checks the start-up decisions kept as plain functions: which document the command line names,
 * whether an automatic open was asked for, what to do after a run that did not end properly, the
 * message that reports it, and how two version strings compare. DocumentVanOpdrachtregel receives
 * the file-exists check as a callback, so the cases answer it from a fixed set instead of the
 * disk.
 */
#include "framework/Opstart.h"

#include <gtest/gtest.h>

#include <set>

namespace vaxito {
namespace {

TEST(Opstart, CommandLineDocument) {
    const std::set<std::string> bestanden = {"/data/klant.O21a", "/data/mijn klant.O21a"};
    auto bestaat = [&](const std::string& p) { return bestanden.count(p) > 0; };
    EXPECT_EQ(DocumentVanOpdrachtregel({}, bestaat), "");
    EXPECT_EQ(DocumentVanOpdrachtregel({"/data/klant.O21a"}, bestaat), "/data/klant.O21a");
    // A name with a space arrives as two arguments and is joined again.
    EXPECT_EQ(DocumentVanOpdrachtregel({"/data/mijn", "klant.O21a"}, bestaat),
              "/data/mijn klant.O21a");
    // A switch after the name is ignored. A name that does not exist, or one that follows '/s',
    // gives no document.
    EXPECT_EQ(DocumentVanOpdrachtregel({"/data/klant.O21a", "/g"}, bestaat), "/data/klant.O21a");
    EXPECT_EQ(DocumentVanOpdrachtregel({"/data/weg.O21a"}, bestaat), "");
    EXPECT_EQ(DocumentVanOpdrachtregel({"/s", "/data/klant.O21a"}, bestaat), "");
}

TEST(Opstart, AutoOpenRequest) {
    EXPECT_FALSE(AutoOpenVanOpdrachtregel({}).gevraagd);
    EXPECT_FALSE(AutoOpenVanOpdrachtregel({"/data/klant"}).gevraagd);
    // The switch matches in either case, and the next argument becomes the document. A switch in
    // that place leaves the document empty while the request still stands.
    const auto v = AutoOpenVanOpdrachtregel({"/S", "/data/klant"});
    EXPECT_TRUE(v.gevraagd);
    EXPECT_EQ(v.document, "/data/klant");
    EXPECT_EQ(AutoOpenVanOpdrachtregel({"/s", "/g"}).document, "");
    EXPECT_TRUE(AutoOpenVanOpdrachtregel({"/s"}).gevraagd);
}

TEST(Opstart, CrashRecoveryDecisionAndMessage) {
    // As the cases show: with the first argument false and a document, it reopens. With the first
    // argument true or no document, it empties the recent list, unless the third argument is true,
    // in which case it does nothing.
    EXPECT_EQ(BepaalHerstel(true, "/d/klant", false), Herstel::LegeRecent);
    EXPECT_EQ(BepaalHerstel(true, "/d/klant", true), Herstel::Niets);
    EXPECT_EQ(BepaalHerstel(false, "/d/klant", false), Herstel::Heropen);
    EXPECT_EQ(BepaalHerstel(false, "", false), Herstel::LegeRecent);
    EXPECT_EQ(HerstelMelding("Vaxito2021", "/d/klant"),
              "Vaxito2021 werd niet correct afgesloten.\r\nHet desbetreffende bestand wordt nu "
              "heropend: \r\n/d/klant\r\nControleer of er gegevens verloren zijn gegaan.");
}

TEST(Opstart, VersionsComparePartByPart) {
    // Parts compare as numbers, so 10 is above 9, and a missing part counts as 0.
    EXPECT_EQ(VergelijkVersie("1.10.0", "1.9.2"), 1);
    EXPECT_EQ(VergelijkVersie("1.0", "1.0.0"), 0);
    EXPECT_EQ(VergelijkVersie("1.0.0", "1.0.1"), -1);
}

} // namespace
} // namespace vaxito
