/*
 * Tests reading and writing the office data file Kant2021 in a given folder through LeesKantoor
 * and SchrijfKantoor. A full file of 39 lines round-trips byte for byte, with CRLF or CR-only
 * ends. A shorter, older file is read from the lines it has and is padded to 39 lines on writing.
 * A missing file fails without a message, an unusable folder fails with one, and a killed write
 * leaves a complete file.
 */
#include "support/Omgeving.h"

#include "foundation/Melding.h"
#include "settings/Kantoor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

using namespace vaxito;
using test::TijdelijkeOmgeving;

namespace {
// Builds n numbered lines, each ending in one non-ASCII byte and the given line end: Regels(2,
// "\n") gives "regel 1 \xE9\nregel 2 \xE9\n".
std::string Regels(int n, const char* einde = "\r\n") {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "regel " + std::to_string(i) + " \xE9" + einde;
    return s;
}
} // namespace

TEST(Kantoor, FullFileRoundTripsByteForByte) {
    TijdelijkeOmgeving env("kantoor");
    std::string inhoud = Regels(39);
    inhoud.replace(inhoud.find("regel 18 \xE9"), 10, "007"); // tax office identifiers
    inhoud.replace(inhoud.find("regel 2 \xE9"), 9,
                   std::string(70, 'x')); // a long line of another program
    TijdelijkeOmgeving::Schrijf(env.root / "Kant2021", inhoud);
    Kantoor k;
    ASSERT_TRUE(LeesKantoor(env.root, k));
    EXPECT_EQ(k.Koepelorganisatie(), "regel 39 \xE9");
    EXPECT_EQ(k.Belastingkantoor(1), 7);
    ASSERT_TRUE(SchrijfKantoor(env.root, k));
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.root / "Kant2021"), inhoud);
}

TEST(Kantoor, OlderShortFileGetsAllLinesAndTheContactFromLine14) {
    TijdelijkeOmgeving env("kort");
    std::string inhoud = Regels(19, "\n");
    inhoud.replace(inhoud.find("regel 14 \xE9"), 10, "J. van der Berg");
    TijdelijkeOmgeving::Schrijf(env.root / "Kant2021", inhoud);
    Kantoor k;
    ASSERT_TRUE(LeesKantoor(env.root, k));
    EXPECT_EQ(k.Email(), "");
    EXPECT_EQ(k.ContactVoorletters(), "J.");
    EXPECT_EQ(k.ContactTussenvoegsel(), "van der");
    EXPECT_EQ(k.ContactAchternaam(), "Berg");
    ASSERT_TRUE(SchrijfKantoor(env.root, k));
    const std::string nieuw = TijdelijkeOmgeving::Lees(env.root / "Kant2021");
    EXPECT_EQ(nieuw.substr(0, inhoud.size()), inhoud); // the old lines unchanged
    // Writing pads the file to the full 39 lines after the 19 old ones.
    EXPECT_EQ(std::count(nieuw.begin(), nieuw.end(), '\n'), 39);

    std::string twintig = Regels(20);
    TijdelijkeOmgeving::Schrijf(env.root / "Kant2021", twintig);
    ASSERT_TRUE(LeesKantoor(env.root, k));
    EXPECT_EQ(k.Email(), "regel 20 \xE9");
    ASSERT_TRUE(SchrijfKantoor(env.root, k));
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.root / "Kant2021").substr(0, twintig.size()), twintig);
}

TEST(Kantoor, CrOnlyLineEndsAreRead) {
    TijdelijkeOmgeving env("kantoor-cr");
    const std::string inhoud = Regels(39, "\r");
    TijdelijkeOmgeving::Schrijf(env.root / "Kant2021", inhoud);
    Kantoor k;
    ASSERT_TRUE(LeesKantoor(env.root, k));
    EXPECT_EQ(k.Koepelorganisatie(), "regel 39 \xE9");
    ASSERT_TRUE(SchrijfKantoor(env.root, k));
    EXPECT_EQ(TijdelijkeOmgeving::Lees(env.root / "Kant2021"), inhoud);
}

TEST(Kantoor, MissingFileAndUnusableFolder) {
    TijdelijkeOmgeving env("geen");
    MeldingOpname opname;
    Kantoor k;
    EXPECT_FALSE(LeesKantoor(env.root, k));
    // A missing file returns false and produces no message.
    EXPECT_TRUE(opname.teksten().empty()); // a missing file is not an error
    // A Windows path is unusable here: it gives false and exactly one message, whose start is
    // checked.
    EXPECT_FALSE(LeesKantoor("C:\\Kantoor", k));
    ASSERT_EQ(opname.teksten().size(), 1u);
    EXPECT_EQ(
        opname.teksten()[0].rfind("fout in LeesKantoor: \n\rOpslaggebied kantoorgegevens:\r\n", 0),
        0u);
    // Six digits "123456" pass, while "123457" and a five-digit value fail.
    EXPECT_TRUE(KantoorBeconGeldig("123456"));
    EXPECT_FALSE(KantoorBeconGeldig("123457"));
    EXPECT_FALSE(KantoorBeconGeldig("12345"));
}

TEST(Kantoor, KilledWriteNeverTruncates) {
    TijdelijkeOmgeving env("killkantoor");
    Kantoor k;
    for (auto& r : k.regels) r = std::string(5000, 'k');
    ASSERT_TRUE(SchrijfKantoor(env.root, k));
    for (int poging = 0; poging < 5; ++poging) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0)
            for (;;) SchrijfKantoor(env.root, k);
        ::usleep(static_cast<useconds_t>(20000 + poging * 11000));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        // Each of the 39 lines is 5000 bytes plus a two-byte line end, so a complete file is 39 ×
        // 5002 = 195,078 bytes. Any other size means a write was cut off.
        EXPECT_EQ(TijdelijkeOmgeving::Lees(env.root / "Kant2021").size(), 39u * 5002u) << poging;
    }
}
