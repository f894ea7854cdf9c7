#pragma once
// The VAT calculator dialog: amount without VAT, VAT amount and total for one VAT rate, worked
// out from whichever of them the user types. Its values are the program's calculator memory
// (tools/BtwCalculator.h); the dialog never touches a declaration, so the document's modified
// flag is never changed by it.

#include "tools/BtwCalculator.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QPushButton;

namespace vaxito {

class TKolomGrid;

class TdlgBtwCalculator : public QDialog {
    Q_OBJECT
public:
    // With metOvernemen the dialog has the button "&Overnemen", which closes it with Accepted
    // and answers the amount of the field last entered (Gekozen()).
    explicit TdlgBtwCalculator(QWidget* ouder = nullptr, bool metOvernemen = false);

    // Puts an amount into the amount field as the given value (the VAT amount and total are
    // emptied) and works the others out.
    void ZetStartBedrag(long double bedrag);
    long double Gekozen() const { return gekozen_; }

    TKolomGrid* kgBedragexbtw;
    TKolomGrid* kgBtwBedrag;
    TKolomGrid* kgTotaalbedrag;
    TKolomGrid* kgBtwPercentage;
    QCheckBox* cbGeheleBedragen;
    QPushButton* btnLegen;
    QPushButton* btnSluiten;
    QPushButton* btnOvernemen = nullptr;

private:
    bool CelVerlaten(TKolomGrid* grid, const std::string& editVorm);
    void Bereken();
    void LegeBedragen();
    void ZetWaardenInGrids();
    long double& WaardeVan(TKolomGrid* grid);

    TKolomGrid* laatste_ = nullptr;
    long double gekozen_ = 0;
};

// Opens the VAT calculator modally over ouder (the entry for the menu action, F5 and the grids'
// right-click menu). With startBedrag the amount field starts with that amount. With gekozen the
// dialog offers "&Overnemen": the answer is then true and *gekozen the amount of the field the
// user was last in (the amount without VAT unless another field was entered); closing otherwise
// answers false and leaves *gekozen alone.
bool OpenBtwCalculator(QWidget* ouder, std::optional<long double> startBedrag = std::nullopt,
                       long double* gekozen = nullptr);

} // namespace vaxito
