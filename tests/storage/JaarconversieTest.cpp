/*
 * Tests Jaarconversie, which converts last year's declarations from vorig into this year's in a
 * target folder. A run is fed either by a TBestandsbeheer selection through Voorbereiden and then
 * Start, or by a folder and a list of names through Converteer. Each returns one result text per
 * row, in row order. The Conversie fixture points the storage areas at dit and vorig. Vorig writes
 * a last-year client, and Nieuw reads a converted file back and computes it. The tests cover the
 * overwrite question, damaged, empty and locked files, collisions, stopping and what a conversion
 * keeps or clears.
 */
#include "storage/Jaarconversie.h"

#include "BeheerFixture.h"
#include "storage/TBestandsbeheer.h"

#include <gmock/gmock.h>

using namespace vaxito;
using namespace vaxito::test;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

// Last year's client with one ICP customer in December.
std::unique_ptr<Aangifte> VorigJaar(const std::string& naam) {
    // The client has period choices, an amount in period 13 and one ICP customer in month 12, so
    // the test can see what conversion keeps and what it clears.
    auto a = MaakAangifte();
    a->ZetAlgemeneTekst(Bedrijfsnaam, naam);
    a->ZetAlgemeneTekst(G_LaatsteBtwVerzending, "12 3101");
    a->ZetIcpPeriodeKeuze(1);
    a->ZetBtwPeriodeKeuze(41);
    a->ZetGetal(13, B_nul, 5000);
    IcpRegel r = *LegeIcpRegel();
    r.Landcode = "DE";
    r.BtwNummer = "113866163";
    r.Naam = "Berlin GmbH";
    r.Leveringen = 999;
    r.InGebruik = 1;
    a->VoegIcpRegelToe(12, r);
    return a;
}

} // namespace

// Sets this year's and last year's areas, so TBestandsbeheer lists vorig and the conversion writes
// into dit.
class Conversie : public Beheer {
protected:
    Conversie() {
        gebieden.ZetDitJaar(dit.string());
        gebieden.ZetVorigJaar(vorig.string());
    }
    fs::path Vorig(const std::string& basis) {
        return SchrijfVorigJaar(vorig, basis, *VorigJaar("Klant " + basis));
    }
    std::unique_ptr<Aangifte> Nieuw(const std::string& basis) {
        auto a = MaakAangifte();
        EXPECT_TRUE(LeesEnBereken(dit / (basis + ".O21a"), *a));
        return a;
    }
};

// Five rows, in name order: al (already converted), goed, leeg (empty), stuk (cut to 3000 bytes)
// and z (its target is locked). Only al asks the overwrite question, and the answer is Nee.
TEST_F(Conversie, BulkRunOverGoodDamagedAndConvertedFiles) {
    const fs::path goed = Vorig("goed");
    const std::string heel = Lees(goed);
    Tekst(vorig / "stuk.O20a", heel.substr(0, 3000));
    Vorig("al");
    Schrijf(dit, "al", "Al dit jaar");
    const std::string alInhoud = Lees(dit / "al.O21a");
    Tekst(vorig / "leeg.O20a", "");
    Vorig("z");
    Tekst(dit / "z.O21$", ""); // this year's declaration is open elsewhere

    TBestandsbeheer beheer(gebieden, TBestandsbeheer::kConversie);
    beheer.SelecteerAlles();
    Jaarconversie conversie(gebieden.DitJaar());
    // With messages suppressed, failures appear only in the result texts and no message is
    // recorded.
    conversie.opties.onderdrukFoutmeldingen = true;
    int gevraagd = 0;
    conversie.vraagOverschrijven = [&](const std::string& vraag) {
        ++gevraagd;
        EXPECT_EQ(vraag, "Het bestand " + dit.string() +
                             "/al bestaat al.\r\nWil u dit bestand overschrijven?");
        return Jaarconversie::Antwoord::Nee;
    };
    MeldingOpname opname;
    ASSERT_TRUE(conversie.Voorbereiden(beheer));
    // More than one row is selected, so this is a bulk run.
    EXPECT_TRUE(conversie.Bulk());
    std::vector<int> procenten;
    const auto resultaten = conversie.Start(beheer, [&](int p) {
        procenten.push_back(p);
        return true;
    });
    ASSERT_EQ(resultaten.size(), 5u);
    EXPECT_EQ(resultaten[0], "al Nieuwe aangifte is al aanwezig, niet overschreven");
    EXPECT_EQ(resultaten[1], "goed geconverteerd");
    EXPECT_THAT(resultaten[2],
                StartsWith("leeg FOUT - TBtwStream.HaalAangifteVorigJaarVolledigOp() "
                           "Fout bij lezen van stream BtwStream.LeesTeksten()"));
    EXPECT_THAT(resultaten[3],
                StartsWith("stuk FOUT - TBtwStream.HaalAangifteVorigJaarVolledigOp()"));
    EXPECT_EQ(resultaten[4], "z FOUT - De aangifte " + (dit / "z.O21a").string() +
                                 " is elders geopend en wordt niet overschreven");
    // Progress is reported before each of the five rows: 100 × i / 5 for i = 0 to 4.
    EXPECT_THAT(procenten, ElementsAre(0, 20, 40, 60, 80));
    EXPECT_EQ(gevraagd, 1);
    EXPECT_TRUE(opname.teksten().empty()); // errors were only logged
    // Quiet mode is off again once the run is over.
    EXPECT_FALSE(IsStil());
    EXPECT_FALSE(conversie.Bulk());

    EXPECT_EQ(Lees(dit / "al.O21a"), alInhoud);
    // Conversion only reads last year's file.
    EXPECT_EQ(Lees(goed), heel); // last year's files are only read
    EXPECT_FALSE(fs::exists(dit / "stuk.O21a"));
    EXPECT_FALSE(fs::exists(dit / "leeg.O21a"));
    EXPECT_FALSE(fs::exists(dit / "z.O21a"));
    EXPECT_EQ(beheer.TeOpenen(), fs::path()); // after a bulk run the main window starts empty

    auto a = Nieuw("goed");
    EXPECT_EQ(a->Algemeen(Bedrijfsnaam), "Klant goed");
    // The marker of the last return is reset, and the period-13 amount is cleared. The period
    // choice and the ICP customer's name are kept, with its deliveries set to 0.
    EXPECT_EQ(a->Algemeen(G_LaatsteBtwVerzending), "00 0000");
    EXPECT_EQ(a->Getal(13, B_nul), 0);
    EXPECT_EQ(a->BtwPeriodeKeuze(), 41);
    ASSERT_EQ(a->Icp(1).Count(), 1u);
    EXPECT_EQ(a->Icp(1).Regel(1).Naam.str(), "Berlin GmbH");
    EXPECT_EQ(a->Icp(1).Regel(1).Leveringen + 0, 0);
}

// Only b already exists in each fresh target folder, so each run asks exactly once. Ja and Alles
// replace b, Nee skips b and goes on, and Annuleren skips b and ends the run before c.
TEST_F(Conversie, TheOverwriteAnswerHoldsForTheRun) {
    for (const char* n : {"a", "b", "c"}) Vorig(n);
    struct Geval {
        Jaarconversie::Antwoord antwoord;
        std::vector<std::string> resultaten;
        bool bOverschreven;
    };
    const std::string nietOver = "Nieuwe aangifte is al aanwezig, niet overschreven";
    const std::vector<Geval> gevallen = {
        {Jaarconversie::Antwoord::Ja,
         {"a geconverteerd", "b geconverteerd", "c geconverteerd"},
         true},
        {Jaarconversie::Antwoord::Nee,
         {"a geconverteerd", "b " + nietOver, "c geconverteerd"},
         false},
        {Jaarconversie::Antwoord::Annuleren, {"a geconverteerd", "b " + nietOver}, false},
        {Jaarconversie::Antwoord::Alles,
         {"a geconverteerd", "b geconverteerd", "c geconverteerd"},
         true},
    };
    int i = 0;
    for (const auto& g : gevallen) {
        const fs::path doel = omgeving_.root / ("doel" + std::to_string(++i));
        fs::create_directories(doel);
        Schrijf(doel, "b", "Bestaand");
        Jaarconversie conversie(doel.string());
        int gevraagd = 0;
        conversie.vraagOverschrijven = [&](const std::string&) {
            ++gevraagd;
            return g.antwoord;
        };
        EXPECT_EQ(conversie.Converteer(vorig, {"a", "b", "c"}), g.resultaten) << i;
        EXPECT_EQ(gevraagd, 1);
        auto b = MaakAangifte();
        ASSERT_TRUE(LeesEnBereken(doel / "b", *b));
        EXPECT_EQ(b->Algemeen(Bedrijfsnaam), g.bOverschreven ? "Klant b" : "Bestaand") << i;
        // The replaced declaration stays as the backup.
        EXPECT_EQ(fs::exists(doel / "b.O21a~"), g.bOverschreven);
        EXPECT_EQ(fs::exists(doel / "c.O21a"), g.resultaten.size() == 3);
    }

    // Without a question nothing is replaced.
    Jaarconversie zonderVraag((omgeving_.root / "doel1").string());
    Jaarconversie::Overschrijven antwoord = Jaarconversie::Overschrijven::Vragen;
    EXPECT_EQ(zonderVraag.ConverteerAangifte(vorig, "a", antwoord).tekst, nietOver);
}

// Rows are sorted een, twee, uit (0, 1, 2). A run needs at least one convertible row that is
// selected and not disabled. Afterwards, a single conversion leaves its declaration to be opened
// by the main window.
TEST_F(Conversie, OneDeclarationIsOpenedAfterwards) {
    Vorig("een");
    Vorig("twee");
    Vorig("uit");
    TBestandsbeheer beheer(gebieden, TBestandsbeheer::kConversie);
    Jaarconversie conversie(gebieden.DitJaar());
    // With ICP not taken over, none of the 21 ICP lists of the result holds a line.
    conversie.opties.icpOvernemen = false;

    MeldingOpname opname;
    // Nothing is selected yet, which gives the first of the two messages checked below.
    EXPECT_FALSE(conversie.Voorbereiden(beheer));
    beheer.Selecteer(2, true);
    beheer.Uitschakelen();
    EXPECT_FALSE(conversie.Voorbereiden(beheer)); // a disabled row is not converted
    EXPECT_THAT(opname.teksten(),
                ElementsAre("Er zijn geen converteerbare aangiften geselecteerd",
                            "Er zijn geen converteerbare aangiften geselecteerd"));

    beheer.Selecteer(0, true);
    ASSERT_TRUE(conversie.Voorbereiden(beheer));
    EXPECT_TRUE(conversie.Bulk()); // the selection spans two rows, one of them disabled
    EXPECT_THAT(conversie.Start(beheer), ElementsAre("een geconverteerd"));
    EXPECT_FALSE(fs::exists(dit / "uit.O21a"));

    beheer.Selecteer(0, false);
    beheer.Selecteer(2, false);
    beheer.Selecteer(1, true);
    ASSERT_TRUE(conversie.Voorbereiden(beheer));
    EXPECT_FALSE(conversie.Bulk());
    EXPECT_THAT(conversie.Start(beheer), ElementsAre("twee geconverteerd"));
    for (int l = 1; l <= 21; ++l) EXPECT_EQ(Nieuw("twee")->Icp(l).Count(), 0u);
    // Sluit returns the converted declaration to open after a single conversion.
    EXPECT_EQ(beheer.Sluit(false), dit / "twee.O21a");

    // The stop button ends a run before the next row; the rows done keep their new files.
    const fs::path doel = omgeving_.root / "gestopt";
    conversie.ZetDoelMap(doel.string(), nullptr);
    int rijen = 0;
    // The callback runs before each row: the first call (1 < 2) lets een through, and the second
    // returns false, so the run stops before twee.
    EXPECT_THAT(
        conversie.Converteer(vorig, {"een", "twee", "uit"}, [&](int) { return ++rijen < 2; }),
        ElementsAre("een geconverteerd"));
    EXPECT_TRUE(fs::exists(doel / "een.O21a"));
    EXPECT_FALSE(fs::exists(doel / "twee.O21a"));

    // This year's declarations are no conversion's business.
    TBestandsbeheer ditJaar(gebieden, TBestandsbeheer::kBeheer);
    ditJaar.SelecteerAlles();
    opname.meldingen().clear();
    // A list of this year's declarations holds nothing to convert, and the message for it differs
    // from the one above.
    EXPECT_FALSE(conversie.Voorbereiden(ditJaar));
    EXPECT_THAT(opname.teksten(), ElementsAre("Geen converteerbare aangiften geselecteerd "));
}

// Each row is converted from the file it lists, also with an extension in other letters; two
// rows that would become one declaration are both refused, and the declaration stays.
TEST_F(Conversie, RowsAsNamedAndOneDeclarationForTwoRows) {
    Vorig("k-hoofd");
    // The extension is now in capitals, and the row must still be converted from the file under
    // that name.
    fs::rename(vorig / "k-hoofd.O20a", vorig / "k-hoofd.O20A");
    Vorig("dubbel");
    // A name with a trailing blank becomes the same target, dubbel.O21a, as the plain name.
    SchrijfVorigJaar(vorig, "dubbel ", *VorigJaar("Klant dubbel met spatie"));
    Schrijf(dit, "dubbel", "Al dit jaar");
    const std::string al = Lees(dit / "dubbel.O21a");

    TBestandsbeheer beheer(gebieden, TBestandsbeheer::kConversie);
    beheer.SelecteerAlles();
    Jaarconversie conversie(gebieden.DitJaar());
    // Even the answer Alles does not let a collision overwrite the existing declaration.
    conversie.vraagOverschrijven = [](const std::string&) {
        return Jaarconversie::Antwoord::Alles;
    };
    ASSERT_TRUE(conversie.Voorbereiden(beheer));
    const std::string conflict = " FOUT - \"" + (vorig / "dubbel.O20a").string() + "\" en \"" +
                                 (vorig / "dubbel .O20a").string() +
                                 "\" worden dezelfde aangifte " + (dit / "dubbel.O21a").string() +
                                 "; geen ervan is geconverteerd";
    EXPECT_THAT(conversie.Start(beheer),
                ElementsAre("dubbel" + conflict, "dubbel " + conflict, "k-hoofd geconverteerd"));
    // The declaration that was already in this year's folder is unchanged byte for byte.
    EXPECT_TRUE(Lees(dit / "dubbel.O21a") == al);
    EXPECT_EQ(Nieuw("k-hoofd")->Algemeen(Bedrijfsnaam), "Klant k-hoofd");
}
