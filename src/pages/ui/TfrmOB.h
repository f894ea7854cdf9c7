#pragma once
// The page "BTW aangifte": the VAT period, the domestic and foreign boxes, the calculation and the
// small corrections of the current VAT period. The boxes are bound to the declaration's slots;
// every rule (gross amounts, the VAT-or-turnover button, the total's label, the payment
// reference) comes from the core.

#include "pages/ui/TPaginaMetTabs.h"

#include <vector>

class QCheckBox;
class QLabel;
class QGridLayout;
class QPushButton;

namespace vaxito {

class KlikLabel;
class TCalcLabel;
class TKolomGrid;
class TVynCheckBox;

class TfrmOB : public TPaginaMetTabs {
    Q_OBJECT
public:
    explicit TfrmOB(AangifteDocument& document, QWidget* parent = nullptr);

    enum Pagina { Periode = 0, Binnenland = 1, Buitenland = 2, Berekening = 3, Gering = 4 };

    // Sub-page 0.
    TKolomGrid* kgPeriode;
    QLabel* lblOmschrijving;
    QLabel* lblKeuzeMelding;
    QLabel* lblStatus;
    QLabel* lblBetalingskenmerk;
    QPushButton* btnKopieerKenmerk;
    std::vector<KlikLabel*> periodeLabels;
    // Sub-page 1.
    TKolomGrid *kg1a, *kg1b, *kg1c, *kg1d, *kg1e, *kg2a;
    TVynCheckBox *vkBruto1a, *vkBruto1b;
    QPushButton *btnBereken1a, *btnBereken1b;
    TCalcLabel* lblSubtotaalBinnen;
    // Sub-page 2.
    TKolomGrid *kg3a, *kg3b, *kg3c, *kg4a, *kg4b;
    TCalcLabel *lblSubtotaalBuiten, *lbl5aBuiten;
    TCalcLabel* lblIcp[6];
    // Sub-page 3.
    TCalcLabel *lbl5a, *lbl2aBtw, *lbl5c, *lblTotaal;
    TKolomGrid *kg5b, *kg5d;
    QLabel* lblTeBetalen;
    // Sub-page 4.
    TKolomGrid* kgGering;
    std::vector<TKolomGrid*> geringRijen;

protected:
    void KoppelVariabelen() override;
    void BerekenWeergave() override;
    void ZetControls() override;
    void NaVerversen() override;

private:
    void BouwPeriode();
    void BouwBinnenland();
    void BouwBuitenland();
    void BouwBerekening();
    void BouwGering();
    void KiesPeriode(int tag);
    void KopieerKenmerk();
    void BerekenBtwOfOmzetKnop(int tarief);
    int p() const;
};

} // namespace vaxito
