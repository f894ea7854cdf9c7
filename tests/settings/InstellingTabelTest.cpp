// The settings table: every setting once, read from its own store with its own default, and no key
// spelled outside it.

#include "support/Omgeving.h"

#include "foundation/Getallen.h"
#include "foundation/Teksten.h"
#include "settings/Instellingen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

using namespace vaxito;
using test::TijdelijkeOmgeving;
namespace fs = std::filesystem;

namespace {

const fs::path kBron = fs::path(VAXITO_TESTDATA) / ".." / ".." / "src";

std::string LeesBron(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(InstellingTabel, EverySettingOnceWithAUsableDefault) {
    std::set<std::tuple<std::string, std::string, InstellingOpslag>> gezien;
    for (const Instelling* i : kInstellingen) {
        ASSERT_NE(i, nullptr);
        EXPECT_TRUE(*i->sectie && *i->naam);
        // Sections and keys are case-insensitive in the files.
        EXPECT_TRUE(
            gezien.insert({Hoofdletters(i->sectie), Hoofdletters(i->naam), i->opslag}).second)
            << i->sectie << "/" << i->naam;
        std::int32_t g = 0;
        if (i->soort == InstellingSoort::Getal && *i->standaard) {
            EXPECT_TRUE(TekstNaarGetal(i->standaard, g)) << i->naam;
        }
        // Only a secret lives in the credential store, and a secret is never a file's.
        EXPECT_EQ(i->opslag == InstellingOpslag::Kluis, std::string(i->naam) == "Wachtwoord")
            << i->naam;
    }
    // Every entry the header declares is in the table.
    const std::string kop = LeesBron(kBron / "settings" / "InstellingTabel.h");
    std::size_t verklaard = 0;
    for (std::size_t p = 0; (p = kop.find("inline constexpr Instelling ", p)) != std::string::npos;
         ++p)
        ++verklaard;
    EXPECT_EQ(verklaard, kInstellingen.size());
}

// Outside the settings (and the print settings' own file) no code names a key itself: every
// setting is read and written through its entry of the table.
TEST(InstellingTabel, NoKeyIsSpelledOutsideTheTable) {
    // A string literal as the section or the key of a call of the facade by name.
    const std::regex letterlijk(
        R"(\b(LeesInstelling|LeesInstellingGetal|LeesPad|SchrijfInstelling|SchrijfPad|InstellingBestaat)\s*\(\s*([^,;()]+,\s*)?")");
    for (const auto& e : fs::recursive_directory_iterator(kBron)) {
        const fs::path p = e.path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        if (p.string().find("/settings/") != std::string::npos ||
            p.string().find("/printing/") != std::string::npos)
            continue;
        const std::string tekst = LeesBron(p);
        EXPECT_FALSE(std::regex_search(tekst, letterlijk)) << p;
        EXPECT_EQ(tekst.find("QSettings().value"), std::string::npos) << p;
    }
}

// Each setting comes from its own store: the central file first for the shared ones, this user's
// layers only for the personal ones; with its default when nothing is stored.
TEST(InstellingTabel, ReadFromItsStoreWithItsDefault) {
    TijdelijkeOmgeving env("tabel");
    TijdelijkeOmgeving::Schrijf(env.Centraal(),
                                "[Vaxito2021Solo]\nUseHSP=1\n[Proxy]\nProxyNaam=centraal\n");
    TijdelijkeOmgeving::Schrijf(env.LaagB(),
                                "[Algemeen]\nVynmoorNetwerk.ini=" + env.Centraal().string() + "\n");
    TijdelijkeOmgeving::Schrijf(env.LaagA(),
                                "[Vaxito2021Solo]\nUseHSP=0\n[Proxy]\nProxyNaam=eigen\n");
    Instellingen inst;
    inst.CreateIniBestanden();
    EXPECT_EQ(inst.LeesGetal(instelling::UseHSP), 1);
    EXPECT_EQ(inst.Lees(instelling::ProxyNaam), "eigen");
    EXPECT_EQ(inst.LeesGetal(instelling::ProxyPort), 80);
    EXPECT_EQ(inst.Lees(instelling::ViesAdres), instelling::ViesAdres.standaard);
    EXPECT_EQ(inst.LeesGetal(instelling::CorrectAfgesloten), 1);
    // A folder is read only when it is one, with its separator.
    const fs::path kantoor = env.root / "kantoor";
    EXPECT_EQ(inst.Lees(instelling::DirKantoor), "");
    fs::create_directories(kantoor);
    inst.Schrijf(instelling::DirKantoor, kantoor.string());
    EXPECT_EQ(inst.Lees(instelling::DirKantoor), kantoor.string() + "/");
    inst.Schrijf(instelling::ProxyWachtwoord, "geheim");
    EXPECT_EQ(inst.Lees(instelling::ProxyWachtwoord), "geheim");
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.LaagA()).find("geheim"), std::string::npos);
}
