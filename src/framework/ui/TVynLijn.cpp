/*
 * Paints a total line from its stored style, boldness and colour; each setter stores its value and
 * calls update, so paintEvent redraws from that state. The sign is drawn in a square whose side is
 * the widget's height, and the line starts five pixels right of it.
 */
#include "framework/ui/TVynLijn.h"

#include "framework/ui/TNewLabel.h"

#include <QPainter>

namespace vaxito {

TVynLijn::TVynLijn(QWidget* parent) : QWidget(parent) {
    setFixedHeight(7);
    resize(80, 7);
}

void TVynLijn::ZetStyle(TStreepStyle s) {
    style_ = s;
    update();
}

void TVynLijn::ZetVet(bool vet) {
    vet_ = vet;
    // Bold adds a pixel, so at height 8 the middle is 4 and the two strokes fall on rows 3 and 5.
    setFixedHeight(vet ? 8 : 7);
    update();
}

void TVynLijn::ZetKleur(const QColor& kleur) {
    kleur_ = kleur;
    update();
}

QColor TVynLijn::Kleur() const {
    // An invalid colour, the default, falls back to the label text colour.
    return kleur_.isValid() ? kleur_ : KleurVanRol(LabelKleur::Tekst);
}

void TVynLijn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(Kleur(), 1));
    const int h = height();
    const int m = h / 2; // the middle of the sign's square
    switch (style_) {
    case ssPlus:
        p.drawLine(0, m, h - 1, m);
        p.drawLine(m, 0, m, h - 1);
        break;
    case ssMin:
        p.drawLine(0, m, h - 1, m);
        break;
    case ssMaal:
        p.drawLine(0, 0, h - 1, h - 1);
        p.drawLine(0, h - 1, h - 1, 0);
        break;
    case ssDeel:
        p.drawLine(0, m, h - 1, m);
        p.drawPoint(m, 1);
        p.drawPoint(m, h - 2);
        break;
    case ssGeen:
        break;
    }
    const int x = h + 5;
    // At height 7 the line starts at x 12; a narrower widget shows only the sign.
    if (x >= width()) return;
    if (vet_) {
        p.drawLine(x, m - 1, width() - 1, m - 1);
        p.drawLine(x, m + 1, width() - 1, m + 1);
    } else {
        p.drawLine(x, m, width() - 1, m);
    }
}

} // namespace vaxito
