#include "framework/ui/TCalcLabel.h"

#include "foundation/Cp1252.h"

namespace vaxito {

TCalcLabel::TCalcLabel(QWidget* parent) : QLabel(parent) {
    QFont vast(QStringLiteral("Liberation Mono"));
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

void TCalcLabel::ZetWaarde(int, int, const TransferWaarde& w) {
    setText(QString::fromStdString(Cp1252NaarUtf8(Weergave(kolom_, MaakTypeToStr(kolom_, w)))));
}

} // namespace vaxito
