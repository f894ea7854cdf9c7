#pragma once
// A label that shows a calculated value of the declaration in the display form of its value type.
// Unlike a grid cell, a zero shows as 0. Numbers are drawn right-aligned with a currency sign (if
// any) at the left margin. A label tied to a grid column (TKolomGrid::KoppelLabel) takes that
// column's type, length, decimals, currency and font, and lines up under it.

#include "framework/KolomRegels.h"
#include "framework/LabelOpmaak.h"
#include "framework/TVarList.h"

#include <QLabel>

namespace vaxito {

class TCalcLabel : public QLabel, public KoppelDoel {
    Q_OBJECT
public:
    explicit TCalcLabel(QWidget* parent = nullptr);

    void ZetType(TvalType type, int decs = 0);
    TvalType HetType() const { return kolom_.Validatie; }
    void ZetMaxLength(int lengte) { kolom_.MaxKars = lengte; }
    void ZetValuta(ValutaWeergave weergave, const std::string& teken = {});
    int nummer = 0; // binding number

    // Labels of the whole-number and amount types keep their width; others size to their text.
    bool ZelfGrootte() const;
    int Eind() const { return x() + width(); }
    void ZetEind(int eind) { move(eind - width(), y()); }
    void ZetLabelOpmaak(TLabelOpmaak look, int basisGrootte = 9);
    // Takes a grid column's type, length, currency, decimals and font.
    void NeemKolomOver(const KolomDefinitie& k, const QFont& font);

    // Shows a value; a value of a kind that does not fit the type raises EvalError.
    void ZetLabelWaarde(const TransferWaarde& w);
    void ZetWaarde(int kolom, int rij, const TransferWaarde& w) override;
    bool LeesWaarde(int, int, TransferWaarde&) const override { return false; }
    bool KanFocus() const override { return false; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    KolomDefinitie kolom_;
    std::string getal_; // the number without its sign, for drawing
    std::string teken_;
};

} // namespace vaxito
