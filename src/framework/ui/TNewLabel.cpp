/*
 * Resolves colour roles through a replaceable scheme function, falling back to built-in defaults,
 * and applies a named look to any QLabel. PasLabelOpmaakToe gets a LabelStijl from
 * BepaalLabelStijl, sets font, palette and background, then resizes the label and moves it back to
 * its anchor. TNewLabel stores its look, base size and font and re-applies them whenever one of
 * these changes. It reports clicks through signals and, while hovering, swaps in an underlined
 * font and the mouse-over colour, restoring saved copies when the pointer leaves.
 */
#include "framework/ui/TNewLabel.h"

#include <QMouseEvent>
#include <QScreen>

namespace vaxito {

namespace {

// A function-local static, so the scheme exists before any first use; it stays empty until
// ZetKleurVanRol is called.
std::function<QColor(LabelKleur)>& Schema() {
    static std::function<QColor(LabelKleur)> schema;
    return schema;
}

QColor Standaard(LabelKleur rol) {
    switch (rol) {
    case LabelKleur::Titel1:
        return QColor(0x70, 0x19, 0x19);
    case LabelKleur::Titel2:
        return QColor(0xC4, 0x47, 0x10);
    case LabelKleur::Attentie:
        return QColor(0x47, 0x63, 0xFF);
    case LabelKleur::Link:
        return QColor(0xFF, 0x00, 0x00);
    case LabelKleur::AlarmWitOpRood:
        return QColor(Qt::white);
    // Derived from the Tekst default; only the low 24 bits (RGB) go into KleinKleur, so alpha
    // plays no part.
    case LabelKleur::Klein: {
        const QColor t = Standaard(LabelKleur::Tekst);
        const unsigned k = KleinKleur(static_cast<unsigned>(t.rgb()) & 0xFFFFFFu);
        return QColor::fromRgb(static_cast<QRgb>(k));
    }
    case LabelKleur::Tekst:
    default:
        return QColor(0x33, 0x33, 0x33);
    }
}

// The point size that equals 8 at 96 dpi, scaled inversely with the screen's logical dpi: at 120
// dpi this gives 8*96/120 = 6.4. A missing screen or a non-positive dpi counts as 96, which also
// avoids a division by zero.
double Scherm8(const QWidget* w) {
    const QScreen* s = w->screen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return 8.0 * 96.0 / (dpi > 0 ? dpi : 96.0);
}

} // namespace

QColor KleurVanRol(LabelKleur rol) {
    // An empty scheme falls back to the built-in colours.
    return Schema() ? Schema()(rol) : Standaard(rol);
}

void ZetKleurVanRol(std::function<QColor(LabelKleur)> schema) {
    Schema() = std::move(schema);
}

void PasLabelOpmaakToe(QLabel* label, TLabelOpmaak look, int basisGrootte, const QString& font) {
    const LabelStijl st = BepaalLabelStijl(look, basisGrootte, font.toStdString(), Scherm8(label));
    // When the style asks for no change, the label keeps its font, colours and geometry.
    if (!st.wijzig) return;
    // Geometry and alignment are captured before the font changes, because adjustSize below
    // changes the width.
    const QRect oud = label->geometry();
    const Qt::Alignment uitlijning = label->alignment();
    QFont f = label->font();
    f.setFamily(QString::fromStdString(st.font));
    f.setPointSize(st.grootte);
    // With stijlBehouden, the bold and italic the label already has are kept.
    if (!st.stijlBehouden) {
        f.setBold(st.vet);
        f.setItalic(st.cursief);
    }
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, KleurVanRol(st.kleur));
    if (st.kleur == LabelKleur::AlarmWitOpRood) p.setColor(QPalette::Window, QColor(Qt::red));
    label->setPalette(p);
    label->setAutoFillBackground(!st.transparant);
    // A fixed width means adjustSize must not resize the label, so it stays where it is.
    if (label->minimumWidth() == label->maximumWidth()) return; // a fixed width keeps its place
    label->adjustSize();
    const int b = label->width();
    // Re-anchoring example: old x=100 and width 50 (right()=149), new width 70. Right-aligned:
    // 149+1-70 = 80, so the right edge stays at 150. Centred: centre (100+149)/2 = 124, so x
    // becomes 124-35 = 89.
    if (uitlijning & Qt::AlignRight)
        label->move(oud.right() + 1 - b, oud.y());
    else if (uitlijning & Qt::AlignHCenter)
        label->move(oud.center().x() - b / 2, oud.y());
    else
        label->move(oud.x(), oud.y());
}

TNewLabel::TNewLabel(const QString& tekst, QWidget* parent)
    : QLabel(tekst, parent), font_(QStringLiteral("Liberation Sans")) {
    // Plain text, so a caption is never interpreted as rich text.
    setTextFormat(Qt::PlainText);
    PasLabelOpmaakToe(this, look_, basis_, font_);
}

void TNewLabel::ZetLabelOpmaak(TLabelOpmaak look) {
    // With colours locked, every look except loCustom becomes loGeen; opmaakGewijzigd is emitted
    // even when the look did not change.
    if (!kanKleuren_ && look != TLabelOpmaak::loCustom) look = TLabelOpmaak::loGeen;
    look_ = look;
    PasLabelOpmaakToe(this, look_, basis_, font_);
    emit opmaakGewijzigd();
}

void TNewLabel::PasStijlToe(int basisGrootte, const QString& font) {
    basis_ = basisGrootte;
    font_ = font;
    // With colours locked, the new size and font are only stored; they take effect at the next
    // ZetLabelOpmaak.
    if (kanKleuren_) ZetLabelOpmaak(look_);
}

void TNewLabel::ZetCanChangeColors(bool kan) {
    kanKleuren_ = kan;
    if (!kan && look_ != TLabelOpmaak::loCustom) ZetLabelOpmaak(TLabelOpmaak::loGeen);
}

void TNewLabel::ZetHyperlink(const QString& link) {
    hyperlink_ = link;
    setCursor(link.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void TNewLabel::mouseReleaseEvent(QMouseEvent* e) {
    // A click counts only when the left button is released inside the label, so a press dragged
    // off it does nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        if (!hyperlink_.isEmpty())
            emit linkGeklikt(hyperlink_);
        else
            emit geklikt();
    }
    QLabel::mouseReleaseEvent(e);
}

void TNewLabel::enterEvent(QEnterEvent* e) {
    // muisErboven_ stops a second enter from overwriting the saved font and palette with the hover
    // ones.
    if ((HotTrack || !hyperlink_.isEmpty()) && !muisErboven_) {
        muisErboven_ = true;
        eigenFont_ = font();
        eigenPalet_ = palette();
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, MouseOverColor);
        setPalette(p);
    }
    QLabel::enterEvent(e);
}

void TNewLabel::leaveEvent(QEvent* e) {
    // Restores only what enterEvent changed.
    if (muisErboven_) {
        muisErboven_ = false;
        setFont(eigenFont_);
        setPalette(eigenPalet_);
    }
    QLabel::leaveEvent(e);
}

} // namespace vaxito
