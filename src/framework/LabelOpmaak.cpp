/*
 * Turns a label look and a base size into a font, size, style and colour role. Each look starts
 * from the given font and size and changes only what it needs. Number looks take the fixed-pitch
 * number font, or the small sans-serif font at exactly 8 points. Header looks grow the size in
 * steps that depend on the base size. KleinKleur picks the small look's colour from the text
 * colour.
 */
#include "framework/LabelOpmaak.h"

namespace vaxito {

const char* const kGetalFont = "Liberation Mono";

namespace {
const char* const kKleinFont = "Liberation Sans";
}

LabelStijl BepaalLabelStijl(TLabelOpmaak look, int s, const std::string& font, double scherm8) {
    using L = TLabelOpmaak;
    LabelStijl st;
    st.font = font;
    st.grootte = s;
    // The number looks at 8 points use the small sans-serif screen font.
    const std::string getalFont = s == 8 ? kKleinFont : kGetalFont;
    switch (look) {
    case L::loGeen:
    case L::loNormaal:
        break;
    case L::loGetal:
    case L::loGetalSize:
        st.font = getalFont;
        break;
    case L::loGetalVet:
    case L::loGetalSizeVet:
        st.font = getalFont;
        st.vet = true;
        break;
    case L::loInfo:
        st.cursief = true;
        break;
    case L::loGroteKop:
        // The large header grows by 2, 3 or 4 points as the base size passes 10 and 16: a base of
        // 9 gives 11, 12 gives 15, and 18 gives 22.
        st.grootte = s <= 10 ? s + 2 : s <= 16 ? s + 3 : s + 4;
        st.kleur = LabelKleur::Titel1;
        st.vet = true;
        break;
    case L::loKleineKop:
        // The small header keeps sizes up to 10 and otherwise grows by 1 or 2 points: 10 stays 10,
        // 12 gives 13, and 18 gives 20.
        st.grootte = s <= 10 ? s : s <= 16 ? s + 1 : s + 2;
        st.kleur = LabelKleur::Titel1;
        st.vet = true;
        break;
    case L::loSubKop:
        st.vet = true;
        break;
    case L::loHtml:
        st.kleur = LabelKleur::Titel2;
        break;
    case L::loTotaal:
        st.stijlBehouden = true;
        break;
    case L::loAttentie:
        st.kleur = LabelKleur::Attentie;
        st.vet = true;
        break;
    case L::loAlarm:
        st.kleur = LabelKleur::AlarmWitOpRood;
        st.vet = true;
        st.transparant = false;
        break;
    case L::loKlein:
        // The small look shrinks only when the base size is above the screen's 8-point size: with
        // scherm8 at 8.0, a base of 8 stays 8, 9 gives 8 and 12 gives 10.
        if (scherm8 < s) st.grootte = s > 9 ? s - 2 : s - 1;
        st.kleur = LabelKleur::Klein;
        break;
    case L::loLijn:
        st.font = getalFont;
        break;
    case L::loKolomKop:
        // A column header shrinks by one point only above the screen's 8-point size, so with
        // scherm8 at 8.0 a base of 9 gives 8 and a base of 8 stays 8.
        if (s > scherm8) st.grootte = s - 1;
        st.vet = true;
        break;
    case L::loCustom:
        st.wijzig = false;
        break;
    }
    return st;
}

unsigned KleinKleur(unsigned tekst) {
    const unsigned r = (tekst >> 16) & 0xFF, g = (tekst >> 8) & 0xFF, b = tekst & 0xFF;
    // Each component is judged on its own: 0x808080 has all three at 128 and gives black, 0x8190A0
    // has all three above 128 and gives white, and 0x20A020 mixes both and keeps its colour.
    if (r <= 128 && g <= 128 && b <= 128) return 0x000000;
    if (r > 128 && g > 128 && b > 128) return 0xFFFFFF;
    return tekst;
}

} // namespace vaxito
