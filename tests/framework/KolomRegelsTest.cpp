/*
 * Checks the column rules that decide how a grid cell's text is typed, checked, stored, shown and
 * sized, with one free function per step, each driven by the column's validation type. Every case
 * builds its column through Kolom, which sets only the type and the number of decimals, so the
 * other fields keep their defaults unless a case changes a copy. Controleer returns a result code,
 * a normalised text and a message. Typ judges one keystroke against the text so far. Weergave and
 * EditVorm convert between the shown text and the editable text.
 */
#include "framework/KolomRegels.h"

#include <gtest/gtest.h>

namespace vaxito {
namespace {

// Only Validatie and Decs are set here. A case that needs DisplayNul, MaxKars or MaxIntikLengte
// changes them on the returned copy.
KolomDefinitie Kolom(TvalType t, int decs = 0) {
    KolomDefinitie k;
    k.Validatie = t;
    k.Decs = decs;
    return k;
}

// One row of the table: tekst goes into Controleer, and code is the expected result, with 0
// meaning accepted. normaal is compared only when code is 0.
struct ControleGeval {
    TvalType type;
    const char* tekst;
    int code;
    const char* normaal; // the normalised text when valid
};

TEST(KolomRegels, ControleerGeeftCodeEnGenormaliseerdeTekst) {
    using T = TvalType;
    // Pairings the rows fix: a day that does not exist in a period gives 3, an end before the
    // start gives 6, and a refused character gives 1. A malformed integer gives 5, a number past
    // the integer range gives 7, the year 1889 gives 8 and a nonexistent eight-digit date gives 9.
    // Accepted input comes back padded and with separators, so both '1/3-10/5' and '01031005'
    // become '01/03-10/05'.
    const ControleGeval gevallen[] = {
        {T::valPeriode, "31/02-01/03", 3, ""},
        {T::valPeriode, "01/03-01/02", 6, ""},
        {T::valPeriode, "29/02-31/12", 0, "29/02-31/12"},
        {T::valPeriode, "1/3-10/5", 0, "01/03-10/05"},
        {T::valPeriode, "01031005", 0, "01/03-10/05"},
        {T::valDatum, "1/5/95", 0, "01/05/95"},
        {T::valDatumEE, "010595", 0, "01/05/1995"},
        {T::valDatumEE, "29022021", 9, ""},
        {T::valDatumEE, "01/05/1995", 0, "01/05/1995"},
        {T::valJaarInt, "21", 0, "21"},
        {T::valJaarInt, "1889", 8, ""},
        {T::valPosInt, "-5", 1, ""}, // the character check comes first
        {T::valInt, "3000000000", 7, ""},
        {T::valInt, "12a", 1, ""},
        {T::valInt, "1-2", 5, ""},
        {T::valExt, "-12,5", 0, "-12,5"},
    };
    for (const auto& g : gevallen) {
        // Every row gets two decimals, which only the amount type uses. Even so, '-12,5' comes
        // back as typed and is not padded to two decimals.
        const Controle c = Controleer(Kolom(g.type, 2), g.tekst);
        EXPECT_EQ(c.code, g.code) << g.tekst;
        if (g.code == 0) {
            EXPECT_EQ(c.tekst, g.normaal) << g.tekst;
        }
    }
    // 31/02/21 is no date: the six-digit form is checked, not only split.
    EXPECT_EQ(Controleer(Kolom(T::valDatum), "310221").code, 2);
}

// Messages break lines with CR LF. For '1a2b' the message names 'b', the later of the two refused
// letters, and quotes the whole input.
TEST(KolomRegels, MeldingenZijnExact) {
    EXPECT_EQ(Controleer(Kolom(TvalType::valJaarInt), "1889").melding,
              "Het getal moet vallen binnen het bereik: \r\n1890 .. 2090");
    EXPECT_EQ(Controleer(Kolom(TvalType::valInt), "1a2b").melding,
              "U heeft een of meer onacceptabele karakters ingevoerd.\r\n"
              "Verwijder het \"b\" teken uit \"1a2b\"");
    EXPECT_EQ(Controleer(Kolom(TvalType::valPeriode), "01/03-01/02").melding,
              "De tweede datum valt voor de eerste datum. Dit is niet juist.\r\n"
              "(Ctrl+J geeft u direct 01/01-31/12)");
    EXPECT_EQ(Controleer(Kolom(TvalType::valInt), "--3").melding,
              "U heeft het getal niet juist ingevoerd.");
}

// A two-digit year gets a century: 21 becomes 2021 and 35 becomes 1935, while a four-digit year is
// kept. Dates and periods are stored without slashes: the date with its four-digit year as
// '01051995', and the period as '0103-1005'.
TEST(KolomRegels, JaartallenKrijgenHunEeuw) {
    const auto k = Kolom(TvalType::valJaarInt);
    EXPECT_EQ(StringToType(k, "21").integer, 2021);
    EXPECT_EQ(StringToType(k, "35").integer, 1935);
    EXPECT_EQ(StringToType(k, "1999").integer, 1999);
    EXPECT_EQ(StringToType(Kolom(TvalType::valDatumEE), "01/05/95").tekst, "01051995");
    EXPECT_EQ(StringToType(Kolom(TvalType::valPeriode), "1/3-10/5").tekst, "0103-1005");
}

// Typ returns the character to insert in teken. It sets geweigerd when the key is refused, and
// vervangAlles when the returned character replaces the whole cell text.
TEST(KolomRegels, TypenWeigertTekensEnLengte) {
    const auto geheel = Kolom(TvalType::valInt);
    // Separators are typed (the check on leaving reads them) and take no room of the digits.
    EXPECT_EQ(Typ(geheel, "12", '.').teken, '.');
    EXPECT_EQ(Typ(geheel, "12", ',').teken, ',');
    EXPECT_FALSE(Typ(geheel, "12", '3').geweigerd);
    // Nine digits and a sign: the tenth character fits, the eleventh does not.
    EXPECT_FALSE(Typ(geheel, "-12345678", '9').geweigerd);
    EXPECT_TRUE(Typ(geheel, "-123456789", '9').geweigerd);
    EXPECT_FALSE(Typ(geheel, "-123.456.78", '9').geweigerd);
    EXPECT_TRUE(Typ(geheel, "-123.456.789", '0').geweigerd);
    // A year column refuses a separator altogether.
    EXPECT_TRUE(Typ(Kolom(TvalType::valJaarInt), "20", ',').geweigerd);

    const auto bedrag = Kolom(TvalType::valExt, 2);
    // In an amount column a typed '.' is turned into the decimal comma, and a second comma is
    // refused.
    EXPECT_EQ(Typ(bedrag, "12", '.').teken, ',');
    EXPECT_TRUE(Typ(bedrag, "12,5", ',').geweigerd);

    const auto jn = Kolom(TvalType::valJN);
    // A yes/no cell replaces its whole text with the upper-cased letter, so typing 'n' over 'J'
    // gives 'N'. A key such as 'x' is refused, even in an empty cell.
    const auto r = Typ(jn, "J", 'n');
    EXPECT_TRUE(r.vervangAlles);
    EXPECT_EQ(r.teken, 'N');
    EXPECT_TRUE(Typ(jn, "", 'x').geweigerd);

    // Plain text folds accents; a character without a base letter is refused, never a "?".
    const auto tekst = Kolom(TvalType::valTekst);
    // A plain-text column turns an accented byte into its base letter and keeps its case. A byte
    // with no base letter is refused rather than stored. The accented-text column keeps the byte
    // as typed.
    EXPECT_EQ(Typ(tekst, "", '\xE9').teken, 'e');
    EXPECT_EQ(Typ(tekst, "", '\xC9').teken, 'E');
    EXPECT_TRUE(Typ(tekst, "", '\x80').geweigerd);
    EXPECT_EQ(Typ(Kolom(TvalType::valTekstMetAcc), "", '\xE9').teken, '\xE9');
}

// Weergave groups thousands with dots and fills in decimals for display. EditVorm strips the dots,
// any leading non-digit text and leading zeros, so 'EUR 0012' becomes '12'. An empty integer shows
// empty unless DisplayNul is set, in which case it shows '0'.
TEST(KolomRegels, WeergaveEnEditVorm) {
    const auto geheel = Kolom(TvalType::valInt);
    EXPECT_EQ(Weergave(geheel, "1234567"), "1.234.567");
    EXPECT_EQ(Weergave(geheel, "-1234"), "-1.234");
    EXPECT_EQ(Weergave(geheel, ""), "");
    auto metNul = geheel;
    metNul.DisplayNul = true;
    EXPECT_EQ(Weergave(metNul, ""), "0");
    EXPECT_EQ(EditVorm(geheel, "1.234.567"), "1234567");
    EXPECT_EQ(EditVorm(geheel, "EUR 0012"), "12");
    EXPECT_EQ(EditVorm(geheel, "1,2,3"), "1,2,3"); // kept as typed, so the check refuses it

    const auto bedrag = Kolom(TvalType::valExt, 2);
    EXPECT_EQ(Weergave(bedrag, "1234,5"), "1.234,50");
    // Extra decimals are cut, not rounded: '1.234,567' with two decimals becomes '1234,56'.
    EXPECT_EQ(EditVorm(bedrag, "1.234,567"), "1234,56");
    // A percentage column adds its one decimal and a percent sign, so '21' shows as '21,0%'.
    EXPECT_EQ(Weergave(Kolom(TvalType::valPercExt, 1), "21"), "21,0%");

    EXPECT_EQ(Weergave(Kolom(TvalType::valJN), "j"), "Ja");
    EXPECT_EQ(Weergave(Kolom(TvalType::valJN), "n"), "Nee");
    EXPECT_EQ(EditVorm(Kolom(TvalType::valJN), "Nee"), "N");
    EXPECT_EQ(Weergave(Kolom(TvalType::valDatumEE), "01051995"), "01/05/1995");
    // An empty date shows its separators, with blanks in place of the eight digits.
    EXPECT_EQ(Weergave(Kolom(TvalType::valDatumEE), ""), "  /  /    ");
    EXPECT_EQ(Weergave(Kolom(TvalType::valPeriode), "0103-1005"), "01/03-10/05");
    EXPECT_EQ(Weergave(Kolom(TvalType::valJaarInt), "2021"), "2021");
}

TEST(KolomRegels, LengtesEnBreedtes) {
    // TekenKars is the shown width. An integer has nine digits plus one dot per three digits after
    // the first, so 9 + 8 / 3 = 11. The amount with two decimals gives 11 + 10 / 3 + 3 = 17, and
    // yes/no takes 2.
    EXPECT_EQ(TekenKars(Kolom(TvalType::valInt)), 9 + 8 / 3);
    EXPECT_EQ(TekenKars(Kolom(TvalType::valExt, 2)), 11 + 10 / 3 + 3);
    EXPECT_EQ(TekenKars(Kolom(TvalType::valJN)), 2);
    auto tekst = Kolom(TvalType::valTekst);
    tekst.MaxKars = 10;
    tekst.MaxIntikLengte = 30;
    // For text, WaardeLengte and IntikLengte return MaxKars and MaxIntikLengte. A year column
    // ignores MaxKars and stays at 4.
    EXPECT_EQ(WaardeLengte(tekst), 10);
    EXPECT_EQ(IntikLengte(tekst), 30);
    auto jaar = Kolom(TvalType::valJaarInt);
    jaar.MaxKars = 12; // not allowed for years
    EXPECT_EQ(WaardeLengte(jaar), 4);
    // SoortPastBijType tells whether a transfer kind may carry a column type's value: an Integer
    // transfer fits a positive integer, but a text transfer does not.
    EXPECT_TRUE(SoortPastBijType(TransferSoort::Integer, TvalType::valPosInt));
    EXPECT_FALSE(SoortPastBijType(TransferSoort::Tekst, TvalType::valPosInt));
}

// A whole-euro cell reads "." as the thousands separator and refuses cents with its own message;
// it never drops them or rounds them into another figure.
TEST(KolomRegels, HeleEurosWeigerenCenten) {
    // Each typed text goes through EditVorm and then Controleer, so dots are removed as thousands
    // separators before the check. ',00' is accepted and dropped. Any other cents give code 5,
    // also for a 64-bit or positive integer.
    struct Geval {
        TvalType type;
        const char* getypt;
        int code;
        const char* tekst; // the accepted edit form
    };
    const Geval gevallen[] = {
        {TvalType::valInt, "1.234", 0, "1234"},     {TvalType::valInt, "1.234.567", 0, "1234567"},
        {TvalType::valInt, "1234,00", 0, "1234"},   {TvalType::valInt, "1234,56", 5, nullptr},
        {TvalType::valInt, "1.234,56", 5, nullptr}, {TvalType::valInt, "-0,5", 5, nullptr},
        {TvalType::valPosInt, "12,3", 5, nullptr},  {TvalType::valInt64, "1.234,5", 5, nullptr},
    };
    for (const auto& g : gevallen) {
        const auto k = Kolom(g.type);
        const Controle c = Controleer(k, EditVorm(k, g.getypt));
        EXPECT_EQ(c.code, g.code) << g.getypt;
        if (g.code == 0) {
            EXPECT_EQ(c.tekst, g.tekst) << g.getypt;
        }
    }
    const auto k = Kolom(TvalType::valInt);
    // The message quotes the edit form '1234,56', without its dot, not the text as typed.
    EXPECT_EQ(Controleer(k, EditVorm(k, "1.234,56")).melding,
              "U heeft een bedrag met centen ingevoerd. Hier vult u hele euro's in.\r\n"
              "Rond \"1234,56\" zelf af en voer het bedrag in zonder komma.");
}

} // namespace
} // namespace vaxito
