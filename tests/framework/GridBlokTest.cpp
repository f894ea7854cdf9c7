/*
 * Checks the grid block helpers and the column menu. Pasted text is split into rows at line ends
 * and into cells at tabs, then filtered per column type. PlanBlok turns it into the cells to write
 * plus an undo text of the old contents; if any cell fails, it returns a message and the failing
 * cell instead, and no cells. The row operations give an optional target position with a block
 * text, which is then run through PlanBlok, as the end of RegelOperaties shows. KolomMenu builds
 * the context menu items from a MenuSituatie.
 */
#include "framework/GridBlok.h"
#include "framework/KolomMenu.h"

#include <gtest/gtest.h>

namespace vaxito {
namespace {

using T = TvalType;

// Other column fields keep their defaults; only type, decimals and the read-only flag are set.
KolomDefinitie Kolom(T t, int decs = 0, bool alleenLezen = false) {
    KolomDefinitie k;
    k.Validatie = t;
    k.Decs = decs;
    k.Readonly = alleenLezen;
    return k;
}

// The grid of texts is indexed by row first, then by column.
CelTeksten Leeg(int kolommen, int rijen) {
    return CelTeksten(static_cast<std::size_t>(rijen),
                      std::vector<std::string>(static_cast<std::size_t>(kolommen)));
}

TEST(GridBlok, SplitsBlokInRijenEnStukken) {
    using R = std::vector<std::vector<std::string>>;
    // A final line end adds no empty row.
    EXPECT_EQ(SplitsBlok("a\tb\r\nc\td\r\n"), (R{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(SplitsBlok("a\tb\nc"), (R{{"a", "b"}, {"c"}}));
    // A tab alone gives two empty cells in one row.
    EXPECT_EQ(SplitsBlok("\t\r\n"), (R{{"", ""}}));
    // A tab or a line end makes text a block; a blank does not.
    EXPECT_TRUE(IsBlokTekst("1\t2"));
    EXPECT_TRUE(IsBlokTekst("1\n"));
    EXPECT_FALSE(IsBlokTekst("1 2"));
    // Control characters go; the stored texts' letters stay.
    EXPECT_EQ(FilterPlakTekst(std::string("a\x01\tb\x7F\xE9\r\n")), "a\tb\xE9\r\n");
}

TEST(GridBlok, FilterVoorKolomRondtGetallen) {
    struct Geval {
        KolomDefinitie k;
        const char* in;
        const char* uit;
    };
    const Geval gevallen[] = {
        // Whole euros: the thousands separator goes, cents stay for the check to refuse.
        {Kolom(T::valInt), "1.234", "1234"},
        {Kolom(T::valInt), "1.234,00", "1234"},
        {Kolom(T::valInt), "1.234,7", "1234,7"},
        {Kolom(T::valPosInt), "1,234", "1,234"},
        {Kolom(T::valExt, 1), "0,25", "0,2"}, // halves to even
        {Kolom(T::valExt, 1), "0,35", "0,4"},
        {Kolom(T::valInt), "-12", "-12"},
        {Kolom(T::valExt, 2), "EUR 3,14159", "3,14"},
        {Kolom(T::valPosInt), "12-", "12-"}, // no number: left for the check to refuse
        {Kolom(T::valTekst), "Caf\xE9 (1)", "Cafe (1)"},
        {Kolom(T::valTekstMetAcc), "Caf\xE9[", "Caf\xE9"},
        {Kolom(T::valDatumEE), "01-05-1995x", "01-05-1995"},
    };
    for (const auto& g : gevallen) EXPECT_EQ(FilterVoorKolom(g.k, g.in), g.uit) << g.in;
}

TEST(GridBlok, BlokVultAlleenCellenBinnenHetGrid) {
    const std::vector<KolomDefinitie> k{Kolom(T::valInt), Kolom(T::valInt)};
    CelTeksten t = Leeg(2, 2);
    t[0][1] = "7";
    // A 3 x 2 block into the last column: one column and two rows fit.
    const BlokPlan p = PlanBlok(k, t, 1, 0, "1\t2\t3\r\n4\t5\t6\r\n");
    ASSERT_TRUE(p.melding.empty());
    // Row 0 already held 7 in column 1, which the undo text below keeps.
    ASSERT_EQ(p.cellen.size(), 2u);
    EXPECT_EQ(p.cellen[0].kolom, 1);
    EXPECT_EQ(p.cellen[0].rij, 0);
    EXPECT_EQ(p.cellen[0].weergave, "1");
    EXPECT_EQ(p.cellen[1].rij, 1);
    EXPECT_EQ(p.cellen[1].weergave, "4");
    // The undo block holds what was there.
    EXPECT_EQ(p.undoTekst, "7\r\n\r\n");
}

TEST(GridBlok, EenFouteCelSchrijftNiets) {
    const std::vector<KolomDefinitie> k{Kolom(T::valPosInt), Kolom(T::valJaarInt)};
    // The year in the second row is out of range, so nothing is written even though the first row
    // is valid.
    const BlokPlan p = PlanBlok(k, Leeg(2, 2), 0, 0, "5\t2021\r\n6\t1700\r\n");
    EXPECT_TRUE(p.cellen.empty());
    EXPECT_EQ(p.melding, "Het getal moet vallen binnen het bereik: \r\n1890 .. 2090");
    // The failing cell is reported by column and row.
    EXPECT_EQ(p.foutKolom, 1);
    EXPECT_EQ(p.foutRij, 1);
}

TEST(GridBlok, AlleenLezenKolommenWordenOvergeslagen) {
    const std::vector<KolomDefinitie> k{Kolom(T::valTekst), Kolom(T::valInt, 0, true),
                                        Kolom(T::valInt)};
    // The read-only middle column is skipped, so 12 lands in the third column.
    const BlokPlan p = PlanBlok(k, Leeg(3, 1), 0, 0, "abc\t12");
    ASSERT_EQ(p.cellen.size(), 2u);
    EXPECT_EQ(p.cellen[1].kolom, 2);
    EXPECT_EQ(p.cellen[1].weergave, "12");
}

TEST(GridBlok, RegelOperaties) {
    const std::vector<KolomDefinitie> k{Kolom(T::valTekst), Kolom(T::valInt)};
    CelTeksten t = Leeg(2, 3);
    t[0] = {"a", "1"};
    t[1] = {"b", "2"};
    t[2] = {"c", "3"};
    // Inserting at row 1 gives a block from row 1: a blank row, then the old row 1 moved down,
    // within the same three rows.
    auto invoeg = InvoegenBlancoRegel(k, t, 1);
    ASSERT_TRUE(invoeg);
    EXPECT_EQ(invoeg->rij, 1);
    EXPECT_EQ(invoeg->tekst, "\t\r\nb\t2\r\n"); // "c" falls off the end
    // It needs no cell texts: a row of empty cells gives one tab for two columns.
    auto leeg = LeegmakenRegel(k, 2);
    ASSERT_TRUE(leeg);
    EXPECT_EQ(leeg->tekst, "\t\r\n");
    // The cell in column 1, row 0 is copied into every row below it, so the block starts at row 1
    // with two copies.
    auto door = Doorkopieren(k, t, 1, 0);
    ASSERT_TRUE(door);
    EXPECT_EQ(door->rij, 1);
    EXPECT_EQ(door->tekst, "1\r\n1\r\n");
    EXPECT_FALSE(Doorkopieren(k, t, 1, 2)); // the last row
    // A grid of one row has no room to insert a row.
    EXPECT_FALSE(InvoegenBlancoRegel(k, Leeg(2, 1), 0));
    // Columns 0 and 1 of rows 1 and 2 are copied with tabs and line ends.
    EXPECT_EQ(KopieerBlok(k, t, 0, 1, 1, 2), "b\t2\r\nc\t3\r\n");
    // Clearing column 1 in rows 0 and 1 gives one empty line per row, with the target position in
    // the result.
    auto wis = WisBlok(k, 1, 0, 1, 1);
    ASSERT_TRUE(wis);
    EXPECT_EQ(wis->kolom, 1);
    EXPECT_EQ(wis->tekst, "\r\n\r\n");
    // Applying a plan of the insert gives the shifted rows.
    const BlokPlan p = PlanBlok(k, t, invoeg->kolom, invoeg->rij, invoeg->tekst);
    // Two rows of two cells each are planned.
    ASSERT_EQ(p.cellen.size(), 4u);
    EXPECT_EQ(p.cellen[0].weergave, "");
    EXPECT_EQ(p.cellen[3].weergave, "2");
}

TEST(GridBlok, ValutaEnDatum) {
    // Amounts are converted one way or the other and fit to the column: a whole-number column
    // gives a whole number, a two-decimal column gives two decimals, and a text column also gets
    // two decimals.
    EXPECT_EQ(ValutaOmrekenen(Kolom(T::valInt), "100", true), "220");
    EXPECT_EQ(ValutaOmrekenen(Kolom(T::valExt, 2), "220,37", false), "100,00");
    EXPECT_EQ(ValutaOmrekenen(Kolom(T::valTekst), "10", true), "22,04");
    // A year column or a text that is not a number gives no result.
    EXPECT_EQ(ValutaOmrekenen(Kolom(T::valJaarInt), "2021", true), std::nullopt);
    EXPECT_EQ(ValutaOmrekenen(Kolom(T::valTekst), "tien", true), std::nullopt);
    // Day, month and year digits are written in the column's form: in words for text, with a
    // two-digit year for valDatum, unchanged for valDatumEE, and empty for a number column.
    EXPECT_EQ(DatumVoorKolom(Kolom(T::valTekst), "05012021"), "5 januari 2021");
    EXPECT_EQ(DatumVoorKolom(Kolom(T::valDatum), "05012021"), "050121");
    EXPECT_EQ(DatumVoorKolom(Kolom(T::valDatumEE), "05012021"), "05012021");
    EXPECT_EQ(DatumVoorKolom(Kolom(T::valInt), "05012021"), "");
}

std::vector<std::string> Titels(const std::vector<MenuItem>& m) {
    std::vector<std::string> uit;
    // Separators become a dash so that a whole menu compares as one list of texts.
    for (const auto& i : m) uit.push_back(i.actie == MenuActie::Scheiding ? "-" : i.titel);
    return uit;
}

TEST(KolomMenu, ItemsPerKolomType) {
    using V = std::vector<std::string>;
    MenuSituatie s;
    s.kolom = Kolom(T::valInt);
    s.kolommen = 2;
    s.rijen = 3;
    s.rekenmachine = true;
    // An integer column with several rows and a calculator gets the currency, calculator and
    // multi-cell items.
    EXPECT_EQ(Titels(KolomMenu(s)),
              (V{"&Ongedaan maken", "&Kopieer", "&Plak", "K&nip", "-", "&Invoegen blanco regel",
                 "&Leegmaken regel", "-", "&Euro naar gulden", "&Gulden naar euro", "&Rekenmachine",
                 "-", "Kopieer/wis &meerdere cellen...", "&Doorkopieren"}));
    // A one-cell text column of three characters without a calculator, with a country list.
    s.kolom = Kolom(T::valTekst);
    s.kolom.MaxKars = 3;
    s.kolommen = 1;
    s.rijen = 1;
    s.rekenmachine = false;
    s.landen = true;
    EXPECT_EQ(Titels(KolomMenu(s)),
              (V{"&Ongedaan maken", "&Kopieer", "&Plak", "K&nip", "-", "&Invoegen blanco regel",
                 "&Leegmaken regel", "-", "&Datum vandaag", "Land&code", "&Kalender"}));
    // A read-only cell gets no menu at all.
    s.alleenLezen = true;
    EXPECT_TRUE(KolomMenu(s).empty());
}

TEST(KolomMenu, ActiefNaarSituatie) {
    MenuSituatie s;
    s.kolom = Kolom(T::valDatum);
    s.rijen = 1;
    s.heeftSelectie = true;
    auto m = KolomMenu(s);
    EXPECT_FALSE(m[0].actief); // nothing to undo
    EXPECT_TRUE(m[1].actief);
    EXPECT_FALSE(m[2].actief); // clipboard empty
    EXPECT_TRUE(m[3].actief);
    EXPECT_FALSE(m[5].actief); // one row: no row to insert
    // The shortcut text is stored on the item.
    EXPECT_EQ(m[0].sneltoets, "Ctrl+Z");
    // A date column ends with the today item.
    EXPECT_EQ(m.back().titel, "&Datum vandaag");
}

} // namespace
} // namespace vaxito
