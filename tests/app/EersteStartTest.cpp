// The folders of a first start: found in this user's XDG folders, created and written back; a
// folder the settings name is kept, also while it is away.

#include "app/EersteStart.h"
#include "settings/Instellingen.h"
#include "support/Omgeving.h"

#include <gtest/gtest.h>

using namespace vaxito;
using vaxito::test::TijdelijkeOmgeving;
namespace fs = std::filesystem;

// Each test builds on a fresh TijdelijkeOmgeving named after the test.
struct EersteStartTest : ::testing::Test {
    TijdelijkeOmgeving omgeving{TijdelijkeOmgeving::TestNaam()};
};

TEST_F(EersteStartTest, AFirstStartMakesTheFoldersAndWritesThemBack) {
    const fs::path thuis = omgeving.root / "thuis";
    fs::create_directories(thuis);
    const fs::path opslag = StandaardOpslagMap(thuis);
    // With no earlier folder under thuis, the default lies under the environment's docs folder.
    EXPECT_EQ(opslag, omgeving.root / "docs" / "Vaxito2021");
    {
        Instellingen s;
        s.CreateIniBestanden();
        EXPECT_EQ(ZorgVoorMap(s, instelling::DirDitJaar, opslag), opslag);
        EXPECT_EQ(ZorgVoorMap(s, instelling::DirKantoor, omgeving.root / "data" / "Kantoor"),
                  omgeving.root / "data" / "Kantoor");
    }
    EXPECT_TRUE(fs::is_directory(opslag));
    EXPECT_TRUE(fs::is_directory(omgeving.root / "data" / "Kantoor"));
    // The next start, and vaxito-cli, read them from this user's settings.
    Instellingen s;
    s.CreateIniBestanden();
    // The stored path ends in a slash.
    EXPECT_EQ(s.LeesPad(kProgrammaSectie, "Dir_DitJaar", ""), opslag.string() + "/");
    // A folder already stored in the settings wins over the proposed one, which is not created.
    EXPECT_EQ(ZorgVoorMap(s, instelling::DirDitJaar, omgeving.root / "anders"), opslag);
    EXPECT_FALSE(fs::exists(omgeving.root / "anders"));
}

TEST_F(EersteStartTest, DeclarationsInTheEarlierFolderStayWhereTheyAre) {
    const fs::path thuis = omgeving.root / "thuis";
    fs::create_directories(thuis / "Vaxito2021");
    // An existing Vaxito2021 folder under the home folder is chosen over the docs default.
    EXPECT_EQ(StandaardOpslagMap(thuis), thuis / "Vaxito2021");
}

TEST_F(EersteStartTest, AFolderThatIsAwayKeepsItsSetting) {
    const fs::path weg = omgeving.root / "netwerkschijf" / "aangiften";
    // The settings name a folder that does not exist.
    TijdelijkeOmgeving::Schrijf(omgeving.LaagA(),
                                "[Vaxito2021Solo]\r\nDir_DitJaar=" + weg.string() + "\r\n");
    Instellingen s;
    s.CreateIniBestanden();
    const fs::path standaard = omgeving.root / "docs" / "Vaxito2021";
    // The default is used and created, yet the stored setting still names the absent folder.
    EXPECT_EQ(ZorgVoorMap(s, instelling::DirDitJaar, standaard), standaard);
    EXPECT_TRUE(fs::is_directory(standaard));
    EXPECT_NE(TijdelijkeOmgeving::Lees(omgeving.LaagA()).find("Dir_DitJaar=" + weg.string()),
              std::string::npos);
}
