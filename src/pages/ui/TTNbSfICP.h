#pragma once
// The page "ICP opgaaf": the ICP period, the customer lines of the current period in a sortable
// list with the line dialog and the copy dialog, the fiscal unit, and the totals of the year.

#include "pages/ui/TPaginaMetTabs.h"

#include <cstddef>
#include <vector>

class QPushButton;
class QLabel;
class QTableView;

namespace vaxito {

class IcpLijstModel;
class KlikLabel;
class TCalcLabel;
class TKolomGrid;
class TBTWiclInvoer;

class TTNbSfICP : public TPaginaMetTabs {
    Q_OBJECT
public:
    explicit TTNbSfICP(AangifteDocument& document, QWidget* parent = nullptr);

    enum Pagina { Periode = 0, Icp = 1, FiscaleEenheid = 2, Totalen = 3 };

    // Opens the line dialog on a line (0: a new line). Modal unless modaal is false, which
    // tests use to drive it; the dialog then deletes itself when closed.
    TBTWiclInvoer* OpenRegel(std::size_t positie, bool modaal = true);
    void Verwijderen();
    void Kopieren();
    void Sorteer(int kolom);

    // Sub-page 0.
    TKolomGrid* kgPeriode;
    QLabel *lblOmschrijving, *lblKeuzeMelding, *lblStatus;
    std::vector<KlikLabel*> periodeLabels;
    // Sub-page 1.
    QTableView* lvRegels;
    IcpLijstModel* model;
    QLabel *lblIcpOmschrijving, *lblIcpStatus, *lblGecontroleerd, *lblRegels, *lblFiscaal;
    QLabel* lblTotaal[6];
    TCalcLabel* lblAantal;
    QPushButton *btnNieuw, *btnBewerken, *btnVerwijderen, *btnKopieren, *btnVerificatieNieuw,
        *btnVerificatieAlle;
    // Sub-page 2.
    TKolomGrid *kgFeNummer, *kgFeVolgnummer, *kgFeAdres, *kgFeLand;
    QLabel* lblFeMelding;
    // Sub-page 3.
    QLabel* lblJaar[6][8];

protected:
    void KoppelVariabelen() override;
    void NaVerversen() override;
    void ZetControls() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BouwPeriode();
    void BouwIcp();
    void BouwFiscaleEenheid();
    void BouwTotalen();
    void KiesPeriode(int tag);
    std::vector<std::size_t> Volgorde() const;
    int sorteerKolom_ = -1;
    bool oplopend_ = true;
};

} // namespace vaxito
