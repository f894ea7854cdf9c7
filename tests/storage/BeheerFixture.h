/*
 * A gtest fixture. Each test gets a temporary environment named after itself, a fixed clock,
 * settings created in that environment and storage areas over those settings, plus the folders
 * dit, vorig and ander. The members are built in declaration order, so the environment and the
 * clock exist before Instellingen reads its files, and gebieden can take instellingen by
 * reference. The helpers write a declaration in this year's format (Schrijf), in last year's
 * stream layout (SchrijfVorigJaar) or as raw bytes (Tekst).
 */
#pragma once
// Storage areas in a fresh temporary folder, with the settings redirected there as well, and
// small declarations written into them.

#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "model/Aangifte.h"
#include "model/Slots.h"
#include "settings/Instellingen.h"
#include "storage/Opslaggebieden.h"
#include "storage/TBtwStream.h"
#include "support/Aangiften.h"
#include "support/Omgeving.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace vaxito::test {

namespace fs = std::filesystem;

class Beheer : public ::testing::Test {
protected:
    // Naming the environment after the running test keeps each test's files apart.
    Beheer()
        : omgeving_(::testing::UnitTest::GetInstance()->current_test_info()->name()),
          klok_(DatumTijd{2021, 4, 20, 9, 30, 5, 0}) {
        // This runs after every member is built, so the settings files are created inside this
        // test's environment.
        instellingen.CreateIniBestanden();
        dit = omgeving_.root / "dit jaar";
        vorig = omgeving_.root / "vorig";
        ander = omgeving_.root / "ander";
        for (const auto& m : {dit, vorig, ander}) fs::create_directories(m);
    }

    // A declaration with a name, a fiscal number and the marker of the last return sent.
    static std::unique_ptr<Aangifte> Klant(const std::string& naam,
                                           const std::string& marker = "03 1504",
                                           const std::string& soort = "m") {
        auto a = MaakAangifte();
        a->ZetAlgemeneTekst(Bedrijfsnaam, naam);
        a->ZetAlgemeneTekst(Finummer, "123456782");
        a->ZetAlgemeneTekst(P_Nummereenheid, "01");
        a->ZetAlgemeneTekst(G_PeriodeSoort, soort);
        a->ZetAlgemeneTekst(G_LaatsteBtwVerzending, marker);
        // Only a marker that starts with "03" also gets a creation time stored for period 3.
        if (marker.rfind("03", 0) == 0) a->ZetTekst(3, T_AanmaakBtw, "2021-04-15T10:00:00");
        return a;
    }

    static fs::path Schrijf(const fs::path& map, const std::string& basis, Aangifte& a) {
        // The path is basis plus this year's extension, and a failed save is reported with its
        // error text.
        const fs::path p = map / (basis + "." + kProgrammaExtensie);
        std::string fout;
        EXPECT_TRUE(BewaarAangifte(p, a, fout)) << fout;
        return p;
    }
    fs::path Schrijf(const fs::path& map, const std::string& basis, const std::string& naam) {
        return Schrijf(map, basis, *Klant(naam));
    }

    // Last year's file, written in the layout last year's program used.
    static fs::path SchrijfVorigJaar(const fs::path& map, const std::string& basis, Aangifte& a) {
        // Last year's file goes through TBtwStream: the declaration is first put into the stream,
        // then the stream is saved.
        const fs::path p = map / (basis + "." + kVorigJaarExtensie);
        TBtwStream s(a);
        EXPECT_TRUE(s.PutDataToStream());
        std::string fout;
        EXPECT_TRUE(s.SaveToFile(p, fout)) << fout;
        return p;
    }

    static void Tekst(const fs::path& p, const std::string& inhoud) {
        // Writes raw bytes, for example an empty file or a cut-off copy.
        std::ofstream(p, std::ios::binary) << inhoud;
    }
    static std::string Lees(const fs::path& p) { return TijdelijkeOmgeving::Lees(p); }

    fs::path Prullenbak() const { return omgeving_.root / "data" / "Trash"; }

    TijdelijkeOmgeving omgeving_;
    KlokVervanger klok_;
    Instellingen instellingen;
    Opslaggebieden gebieden{instellingen};
    fs::path dit, vorig, ander;
};

} // namespace vaxito::test
