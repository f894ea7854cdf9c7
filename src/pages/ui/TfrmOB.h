#pragma once
// The page "BTW aangifte": the VAT period, the domestic and foreign boxes, the calculation and the
// small corrections of the current VAT period. The boxes, their texts and their slots come from
// the box table; every rule (gross amounts, the VAT-or-turnover button, the total's label, the
// payment reference) comes from the core.

#include "model/Rubrieken.h"
#include "pages/ui/TPaginaMetTabs.h"

#include <array>
#include <utility>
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
    // The boxes, in the order of the box table (Rubrieken()): the grid of a typed box on its
    // sub-page, the label of a worked-out one, and every box's small correction on sub-page 4.
    std::array<TKolomGrid*, kAantalRubrieken> rubriekGrid{};
    std::array<TCalcLabel*, kAantalRubrieken> rubriekLabel{};
    std::array<TKolomGrid*, kAantalRubrieken> geringRijen{};
    // Sub-page 1.
    TKolomGrid *kg1a, *kg1b;
    TVynCheckBox *vkBruto1a, *vkBruto1b;
    QPushButton *btnBereken1a, *btnBereken1b;
    TCalcLabel* lblSubtotaalBinnen;
    // Sub-page 2.
    TCalcLabel *lblSubtotaalBuiten, *lbl5aBuiten;
    TCalcLabel* lblIcp[6];
    // Sub-page 3.
    TCalcLabel *lbl2aBtw, *lblTotaal;
    TKolomGrid* kg5b;
    QLabel* lblTeBetalen;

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
    // The groups of boxes of a sub-page, each under its title, one row per box; answers where
    // each box's row lies.
    using Plekken = std::array<std::pair<QGridLayout*, int>, kAantalRubrieken>;
    Plekken BouwRubrieken(int pagina, RubriekPagina soort);
    void KoppelRubrieken(RubriekPagina soort);
    void KiesPeriode(int tag);
    void KopieerKenmerk();
    void BerekenBtwOfOmzetKnop(int tarief);
    int p() const;
};

} // namespace vaxito
