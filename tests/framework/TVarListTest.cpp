/*
 * Checks TVarList, which binds a column type and a document address to a cell of a control and
 * moves values between the document and those controls. NepControl keeps one value per (column,
 * row) and can be switched off. Aankondigingen records each batch of changes the document
 * announces. The fixture starts every case with a new, unchanged document whose observer is
 * registered, and its destructor removes the observer before the members are destroyed.
 */
#include "framework/TVarList.h"

#include "document/AangifteDocument.h"

#include <gtest/gtest.h>

#include <map>

namespace vaxito {
namespace {

// A control that keeps one value per cell.
class NepControl : public KoppelDoel {
public:
    void ZetWaarde(int kolom, int rij, const TransferWaarde& w) override {
        waarden[{kolom, rij}] = w;
    }
    // A switched-off control yields nothing, so a value is never read from it. at() throws for a
    // cell that was never set.
    bool LeesWaarde(int kolom, int rij, TransferWaarde& w) const override {
        if (!ingeschakeld) return false;
        w = waarden.at({kolom, rij});
        return true;
    }
    bool KanFocus() const override { return ingeschakeld; }
    std::map<std::pair<int, int>, TransferWaarde> waarden;
    bool ingeschakeld = true;
};

// The notices the document announces, one list per announcement.
struct Aankondigingen : DocumentWaarnemer {
    // One entry per announcement, holding the changes of that batch in order.
    std::vector<std::vector<Wijziging>> lijst;
    void DocumentGewijzigd(const Aankondiging& a) override { lijst.push_back(a.wijzigingen); }
};

class TVarListTest : public ::testing::Test {
protected:
    TVarListTest() : lijst(doc) {
        doc.Nieuw();
        doc.ZetGewijzigd(false);
        doc.VoegWaarnemerToe(&verwerkt);
    }
    ~TVarListTest() override { doc.VerwijderWaarnemer(&verwerkt); }
    AangifteDocument doc;
    TVarList lijst;
    NepControl grid, vinkje;
    Aankondigingen verwerkt;
};

TEST_F(TVarListTest, WaardenGaanHeenEnTerug) {
    const int periode = doc.aangifte().HuidigeBtwPeriode();
    // Koppel numbers bindings from 1 in the order they are made. The column and row name the cell
    // in the control.
    const int bedrag =
        lijst.Koppel(TvalType::valInt, DatumAdres::Getal(periode, 6001), &grid, 0, 0);
    const int naam = lijst.Koppel(TvalType::valTekstMetAcc, DatumAdres::Algemeen(121), &grid, 1, 0);
    EXPECT_EQ(bedrag, 1);
    EXPECT_EQ(naam, 2);
    // Each bound value is written into its control, and an integer address arrives as an Integer
    // transfer.
    lijst.ZetWaardenInControls();
    EXPECT_EQ(grid.waarden[std::make_pair(0, 0)].soort, TransferSoort::Integer);

    // Unchanged: nothing is written and the document stays unchanged.
    EXPECT_FALSE(lijst.LeesControl(bedrag, &grid));
    EXPECT_FALSE(doc.Gewijzigd());
    EXPECT_TRUE(verwerkt.lijst.empty());

    grid.waarden[{1, 0}].tekst = "Caf\xE9 De Ster";
    // A changed text is written to its address and marks the document changed. It is announced as
    // one batch holding the single general change at 121.
    EXPECT_TRUE(lijst.LeesControl(naam, &grid));
    EXPECT_EQ(doc.aangifte().Algemeen(121), "Caf\xE9 De Ster");
    EXPECT_TRUE(doc.Gewijzigd());
    // One change batch: recalculated and announced once.
    EXPECT_EQ(verwerkt.lijst,
              (std::vector<std::vector<Wijziging>>{{{Wijziging::Soort::Algemeen, 0, 121}}}));
}

TEST_F(TVarListTest, UitgeschakeldeOfVreemdeControlWordtNietGelezen) {
    // Without a column and row, the binding uses cell (0, 0).
    const int nummer = lijst.Koppel(TvalType::valJN, DatumAdres::Vlag(3), &vinkje);
    lijst.ZetWaardenInControls();
    vinkje.waarden[{0, 0}].tekst = "j";
    vinkje.ingeschakeld = false;
    // There is no read from a switched-off control, from a control the number is not bound to, or
    // for a number that is not bound at all. The flag stays empty after all three.
    EXPECT_FALSE(lijst.LeesControl(nummer, &vinkje));
    vinkje.ingeschakeld = true;
    EXPECT_FALSE(lijst.LeesControl(nummer, &grid)); // another control's number
    EXPECT_FALSE(lijst.LeesControl(nummer + 1, &vinkje));
    EXPECT_EQ(doc.aangifte().VlagTekst(3), "");

    // Inside a batch of its own (a paste), the change waits for that batch to close.
    auto plakken = doc.Bewerk();
    // Inside the open batch the value is written at once but not announced. Sluit returns an empty
    // list, and only then does the observer receive one announcement.
    EXPECT_TRUE(lijst.LeesControl(nummer, &vinkje));
    EXPECT_EQ(doc.aangifte().VlagTekst(3), "j");
    EXPECT_TRUE(verwerkt.lijst.empty());
    EXPECT_TRUE(plakken.Sluit().empty());
    EXPECT_EQ(verwerkt.lijst.size(), 1u);
}

TEST_F(TVarListTest, ResetHergebruiktEnWistUndo) {
    lijst.Koppel(TvalType::valInt, DatumAdres::Getal(1, 6001), &grid);
    // The undo list keeps at most 20 entries, so after 21 additions the last entry holds '20'.
    for (int i = 0; i < 21; ++i) lijst.Undo().VoegToe({&grid, 0, i, std::to_string(i)});
    EXPECT_EQ(lijst.Undo().Aantal(), 20u);
    EXPECT_EQ(lijst.Undo().Laatste().tekst, "20");
    // After ResetKoppelingen the count reads 1 and the undo list is empty. The next Koppel returns
    // 1 again, and its binding holds the new address.
    lijst.ResetKoppelingen();
    EXPECT_EQ(lijst.Aantal(), 1);
    EXPECT_TRUE(lijst.Undo().Leeg());
    EXPECT_EQ(lijst.Koppel(TvalType::valInt, DatumAdres::Getal(1, 6002), &grid), 1);
    EXPECT_EQ(lijst.Item(1).adres, DatumAdres::Getal(1, 6002));
}

} // namespace
} // namespace vaxito
