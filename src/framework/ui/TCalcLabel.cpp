/*
 * Label that formats a calculated value with the rules of the column definition in kolom_. ZetType
 * and ZetValuta fill kolom_, or NeemKolomOver copies a grid column into it. ZetLabelWaarde formats
 * the value and splits off a leading currency sign into teken_ and getal_. When the type is a
 * number and a sign was split off, paintEvent draws the two parts apart; otherwise it leaves the
 * drawing to QLabel.
 */
#include "framework/ui/TCalcLabel.h"

#include "foundation/Cp1252.h"
#include "foundation/Teksten.h"
#include "framework/EvalError.h"
#include "framework/ui/TNewLabel.h"

#include <QPainter>

namespace vaxito {

TCalcLabel::TCalcLabel(QWidget* parent) : QLabel(parent) {
    QFont vast(QString::fromLatin1(kGetalFont));
    vast.setStyleHint(QFont::Monospace);
    vast.setPointSize(9);
    setFont(vast);
    ZetType(TvalType::valInt);
}

void TCalcLabel::ZetType(TvalType type, int decs) {
    kolom_.Validatie = type;
    kolom_.Decs = decs;
    kolom_.DisplayNul = true;
    setAlignment((IsGetalType(type) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TCalcLabel::ZetValuta(ValutaWeergave weergave, const std::string& teken) {
    kolom_.ValutaDisp = weergave;
    // The currency sign is cut to at most three characters.
    kolom_.ValutaStr = teken.substr(0, 3);
}

// True for every type outside the range valJaarInt to valInt64, so this test depends on the order
// of TvalType.
bool TCalcLabel::ZelfGrootte() const {
    const int t = static_cast<int>(kolom_.Validatie);
    return t < static_cast<int>(TvalType::valJaarInt) || t > static_cast<int>(TvalType::valInt64);
}

void TCalcLabel::ZetLabelOpmaak(TLabelOpmaak look, int basisGrootte) {
    PasLabelOpmaakToe(this, look, basisGrootte, font().family());
}

void TCalcLabel::NeemKolomOver(const KolomDefinitie& k, const QFont& f) {
    kolom_.Validatie = k.Validatie;
    kolom_.MaxKars = k.MaxKars;
    kolom_.Decs = k.Decs;
    kolom_.ValutaDisp = k.ValutaDisp;
    kolom_.ValutaStr = k.ValutaStr;
    setFont(f);
    setAlignment((IsGetalType(k.Validatie) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TCalcLabel::ZetLabelWaarde(const TransferWaarde& w) {
    if (!SoortPastBijType(w.soort, kolom_.Validatie))
        throw EvalError("Type fout bij het brengen van berekende waarden naar scherm.");
    // teken_ is kept only when the formatted text starts with it. With sign "$" and the text "$
    // 12.50", getal_ becomes "12.50". Otherwise teken_ is cleared, so paintEvent falls back to
    // QLabel's own drawing.
    const std::string tekst = Weergave(kolom_, MaakTypeToStr(kolom_, w));
    teken_ = KolomValutaTeken(kolom_);
    getal_ = tekst;
    if (!teken_.empty() && getal_.starts_with(teken_))
        getal_ = Trim(getal_.substr(teken_.size()));
    else
        teken_.clear();
    setText(QString::fromStdString(Cp1252NaarUtf8(tekst)));
}

void TCalcLabel::ZetWaarde(int, int, const TransferWaarde& w) {
    ZetLabelWaarde(w);
}

void TCalcLabel::paintEvent(QPaintEvent* e) {
    if (!IsGetalType(kolom_.Validatie) || teken_.empty()) {
        QLabel::paintEvent(e);
        return;
    }
    // The sign at the left margin, the number right-aligned.
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // A 2-pixel margin on each side keeps the sign and the number off the frame.
    const QRect r = contentsRect().adjusted(2, 0, -2, 0);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(Cp1252NaarUtf8(teken_)));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter,
               QString::fromStdString(Cp1252NaarUtf8(getal_)));
}

} // namespace vaxito
