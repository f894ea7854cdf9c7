/*
 * Checks macro expansion in texts, the combo-box settings check and value transfer, label style
 * choice and currency display in grid columns. ComboIndex turns a transfer value into an item
 * index, and ComboWaarde turns a chosen index back into a value. Both are steered by a
 * ComboInstelling of a validation type and three flags. The currency case switches the simple
 * symbol mode on and then off again before it ends, and the message case likewise leaves no mode
 * switched on.
 */
#include "framework/ComboRegels.h"
#include "framework/EvalError.h"
#include "framework/KolomRegels.h"
#include "framework/LabelOpmaak.h"
#include "framework/Macros.h"

#include <gtest/gtest.h>

namespace vaxito {
namespace {

using T = TvalType;

TEST(Macros, JarenEnEigenTeksten) {
    // #### gives a base year, ###+ one year more, ###- one less and ###2 two more.
    EXPECT_EQ(VervangMacroTekst("Aangifte ###+ (###- t/m ####), ###2"),
              "Aangifte 2021 (2019 t/m 2020), 2022");
    // The callback gets the letter after three hashes, and OnbekendeMacro leaves an unknown macro
    // as it stands.
    EXPECT_EQ(VervangMacroTekst("###x en ###y",
                                [](char c) { return c == 'x' ? "X" : OnbekendeMacro(c); }),
              "X en ###y");
    // Only whole macros: three hashes at the end stay.
    EXPECT_EQ(VervangMacroTekst("a###"), "a###");
    // Matching runs from the left, so the first four of five hashes form ####, and the #+ that is
    // left stays as text.
    EXPECT_EQ(VervangMacroTekst("#####+"), "2020#+");
}

// Going by the messages, the three flags are AlleenLezen, MustBeSelected and CaseSensitive; an
// empty result means the settings pass.
TEST(ComboRegels, Instellingen) {
    EXPECT_EQ(ControleerCombo({T::valDatum, true, false, false}),
              "Alleen ValJN, Val1KarStr, ValTekst, valTekstMetAcc, ValInt en valPosInt zijn "
              "toegestaan.");
    EXPECT_EQ(ControleerCombo({T::valJN, false, false, false}),
              "Bij valJN, valInt of valPosInt moet AlleenLezen TRUE zijn.");
    EXPECT_EQ(ControleerCombo({T::valPosInt, true, false, false}),
              "Bij valPosInt moet MustBeSelected TRUE zijn.");
    EXPECT_EQ(ControleerCombo({T::valTekstMetAcc, true, false, true}),
              "CaseSensitive kan alleen bij valTekst TRUE zijn.");
    // A free-entry text combo may be case sensitive.
    EXPECT_EQ(ControleerCombo({T::valTekst, false, false, true}), "");
}

TEST(ComboRegels, WaardeInEnUit) {
    const std::vector<std::string> items{"Ja", "Nee", "nee"};
    TransferWaarde n;
    n.soort = TransferSoort::Teken;
    n.tekst = "n";
    const ComboInstelling jn{T::valJN, true, false, false};
    // Searched from the last item backwards.
    EXPECT_EQ(ComboIndex(jn, items, n, "cb"), 2);
    // For valJN the value is the lowercase first letter of the chosen item, and no choice (-1)
    // gives an empty text.
    EXPECT_EQ(ComboWaarde(jn, items, 0, "").tekst, "j");
    EXPECT_EQ(ComboWaarde(jn, items, -1, "").tekst, "");

    TransferWaarde t;
    t.tekst = "NEE";
    // Without CaseSensitive, NEE matches nee at index 2; with it nothing matches, and when
    // MustBeSelected is also set the result is 0 instead of -1.
    EXPECT_EQ(ComboIndex({T::valTekst, true, false, false}, items, t, "cb"), 2);
    EXPECT_EQ(ComboIndex({T::valTekst, true, false, true}, items, t, "cb"), -1);
    EXPECT_EQ(ComboIndex({T::valTekst, true, true, true}, items, t, "cb"), 0);
    // With no item chosen on an editable combo, the typed text is taken, trimmed.
    EXPECT_EQ(ComboWaarde({T::valTekst, false, false, false}, items, -1, "  vrij  ").tekst, "vrij");

    TransferWaarde i;
    i.soort = TransferSoort::Integer;
    i.integer = 1;
    const ComboInstelling getal{T::valPosInt, true, true, false};
    // For valPosInt the integer is the item index itself; 7 is past the three items and, with
    // MustBeSelected, falls back to 0.
    EXPECT_EQ(ComboIndex(getal, items, i, "cb"), 1);
    i.integer = 7;
    EXPECT_EQ(ComboIndex(getal, items, i, "cb"), 0);
    // The chosen index comes back as the integer.
    EXPECT_EQ(ComboWaarde(getal, items, 2, "").integer, 2);
    // A text value given to an integer combo throws EvalError, and its message names the combo.
    try {
        ComboIndex(getal, items, t, "cbSoort");
        FAIL();
    } catch (const EvalError& e) {
        EXPECT_STREQ(e.what(), "Verkeerd validatietype in SetWaarde bij cbSoort");
    }
}

TEST(LabelOpmaak, LooksVanafBasisGrootte) {
    using L = TLabelOpmaak;
    // The size grows from the base: a big heading goes from 9 to 11, from 12 to 15 and from 18 to
    // 22, and a small heading from 12 to 13.
    auto st = BepaalLabelStijl(L::loGroteKop, 9, "Liberation Sans");
    EXPECT_EQ(st.grootte, 11);
    EXPECT_TRUE(st.vet);
    EXPECT_EQ(st.kleur, LabelKleur::Titel1);
    EXPECT_EQ(BepaalLabelStijl(L::loGroteKop, 12, "x").grootte, 15);
    EXPECT_EQ(BepaalLabelStijl(L::loGroteKop, 18, "x").grootte, 22);
    EXPECT_EQ(BepaalLabelStijl(L::loKleineKop, 12, "x").grootte, 13);
    EXPECT_EQ(BepaalLabelStijl(L::loGetalVet, 9, "x").font, kGetalFont);
    EXPECT_NE(BepaalLabelStijl(L::loGetal, 8, "x").font, kGetalFont);
    auto alarm = BepaalLabelStijl(L::loAlarm, 9, "x");
    EXPECT_FALSE(alarm.transparant);
    EXPECT_EQ(alarm.kleur, LabelKleur::AlarmWitOpRood);
    // The last argument acts as a floor here: small labels at base 9 and 8 give 8, and at base 12
    // they give 10.
    EXPECT_EQ(BepaalLabelStijl(L::loKlein, 9, "x", 8.0).grootte, 8);
    EXPECT_EQ(BepaalLabelStijl(L::loKlein, 12, "x", 8.0).grootte, 10);
    EXPECT_EQ(BepaalLabelStijl(L::loKlein, 8, "x", 8.0).grootte, 8);
    EXPECT_EQ(BepaalLabelStijl(L::loKolomKop, 9, "x", 8.0).grootte, 8);
    EXPECT_TRUE(BepaalLabelStijl(L::loInfo, 9, "x").cursief);
    EXPECT_FALSE(BepaalLabelStijl(L::loCustom, 9, "x").wijzig);
    // A dark grey becomes black, a near-white becomes white and a bright colour stays as it is.
    EXPECT_EQ(KleinKleur(0x333333), 0x000000u);
    EXPECT_EQ(KleinKleur(0xF6F6F6), 0xFFFFFFu);
    EXPECT_EQ(KleinKleur(0x4763FF), 0x4763FFu);
}

TEST(Valuta, TekenVoorBedragen) {
    KolomDefinitie k;
    k.Validatie = T::valInt;
    k.MaxKars = 7;
    // The width without a sign is kept to check that the special sign adds exactly three
    // characters.
    const int zonder = TekenKars(k);
    k.ValutaDisp = ValutaWeergave::vdSpeciaal;
    k.ValutaStr = "EURO";
    // The special currency text is cut to three characters.
    EXPECT_EQ(KolomValutaTeken(k), "EUR");
    EXPECT_EQ(TekenKars(k), zonder + 3);
    // Weergave puts the sign first, pads the number and adds thousands dots; EditVorm strips all
    // of that back to the plain number.
    const std::string w = Weergave(k, "1234");
    EXPECT_EQ(w, "EUR    1.234");
    EXPECT_EQ(EditVorm(k, w), "1234");
    k.ValutaDisp = ValutaWeergave::vdNormaal;
    // With normal display, the text starts with the single byte 0x80.
    EXPECT_EQ(Weergave(k, "5").front(), '\x80');
    // Simple symbol mode shows a blank as the sign and is switched back off at once.
    ZetEenvoudigValutaSymbool(true);
    EXPECT_EQ(KolomValutaTeken(k), " ");
    ZetEenvoudigValutaSymbool(false);
    // A year column gets no sign.
    k.Validatie = T::valJaarInt;
    EXPECT_EQ(KolomValutaTeken(k), "");
}

} // namespace
} // namespace vaxito
