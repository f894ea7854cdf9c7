#pragma once
// A label that shows a calculated value of the declaration in the display form of its value type.
// Unlike a grid cell, a zero shows as 0.

#include "framework/KolomRegels.h"
#include "framework/TVarList.h"

#include <QLabel>

namespace vaxito {

class TCalcLabel : public QLabel, public KoppelDoel {
    Q_OBJECT
public:
    explicit TCalcLabel(QWidget* parent = nullptr);

    void ZetType(TvalType type, int decs = 0);
    TvalType HetType() const { return kolom_.Validatie; }
    int nummer = 0; // binding number

    void ZetWaarde(int kolom, int rij, const TransferWaarde& w) override;
    bool LeesWaarde(int, int, TransferWaarde&) const override { return false; }
    bool KanFocus() const override { return false; }

private:
    KolomDefinitie kolom_;
};

} // namespace vaxito
