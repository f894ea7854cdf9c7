#pragma once
// The named looks of labels: font, size, style and colour role per look, from a base size and a
// font name. The widget maps the colour role onto the colours of the scheme in use.

#include <string>

namespace vaxito {

enum class TLabelOpmaak {
    loGeen,
    loNormaal,
    loGetal,
    loGetalVet,
    loGetalSize,
    loGetalSizeVet,
    loInfo,
    loGroteKop,
    loKleineKop,
    loSubKop,
    loHtml,
    loTotaal,
    loAttentie,
    loAlarm,
    loKlein,
    loLijn,
    loKolomKop,
    loCustom,
};

// The colour roles of the scheme a label can take.
enum class LabelKleur { Tekst, Titel1, Titel2, Attentie, Link, Klein, AlarmWitOpRood };

struct LabelStijl {
    bool wijzig = true; // false: loCustom leaves the label as it is
    std::string font;   // the font family
    int grootte = 9;    // points
    bool vet = false;
    bool cursief = false;
    bool stijlBehouden = false; // loTotaal keeps bold and italic as they are
    LabelKleur kleur = LabelKleur::Tekst;
    bool transparant = true;
};

// The fixed-pitch font of numbers, metric-compatible with the one the stored layouts assume.
extern const char* const kGetalFont;

// scherm8: the screen's 8-point size in points (8 × 96 / the screen's pixels per inch).
LabelStijl BepaalLabelStijl(TLabelOpmaak look, int basisGrootte, const std::string& font,
                            double scherm8 = 8.0);

// The small look's colour from the text colour: black when every component is at most 128,
// white when every one is above it, else the text colour (0xRRGGBB).
unsigned KleinKleur(unsigned tekstKleur);

} // namespace vaxito
