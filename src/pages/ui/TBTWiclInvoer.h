#pragma once
// The ICP line dialog "ICP-opgaaf": one customer line of the current ICP period with its amounts,
// corrections of earlier periods, call-off stock and changes of customer. The fields are written
// into the line through the declaration's setter as each cell is left; the recalculation fills
// in the remarks (country, number check digit, correction periods) that the dialog shows.

#include "framework/ui/TVynDlgForm.h"
#include "pages/IcpRegelVelden.h"

#include <cstddef>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace vaxito {

class TKolomGrid;

class TBTWiclInvoer : public TVynDlgForm {
    Q_OBJECT
public:
    // volgorde: the line positions of the list as the page shows them, for the arrows.
    TBTWiclInvoer(AangifteDocument& document, QWidget* opener, std::size_t positie,
                  std::vector<std::size_t> volgorde);

    std::size_t Positie() const { return positie_; }
    // Moves to the previous (-1) or next (+1) line of the list; false when there is none.
    bool Beweeg(int richting);
    // Moves to a new line at the end of the list.
    bool NieuweRegel();
    void Sluiten();
    // A read-only declaration: every cell read-only, no new lines.
    void ZetAlleenLezen(bool alleenLezen);

    TKolomGrid *kgAdres, *kgLand, *kgNummer, *kgBedragen, *kgVoorraad;
    TKolomGrid* kgCorr[3];
    TKolomGrid *kgCorrVoorraad, *kgWijziging;
    QLabel *lblPeriode, *lblLandMelding, *lblNummerMelding, *lblLandInNummer, *lblVies,
        *lblInVerzending;
    QPushButton *btnVorige, *btnVolgende, *btnNieuw, *btnSluiten;

signals:
    // The dialog closed with "Sluiten" (or Esc) after tidying the list.
    void gesloten();

protected:
    void KoppelVariabelen() override;
    void NaVerversen() override;
    void keyPressEvent(QKeyEvent* e) override;
    // The close box closes as "Sluiten" does: tidying the list, after the same question.
    void closeEvent(QCloseEvent* e) override;
    void Escape() override { Sluiten(); }
    void ZetHelpTrefwoord() override { helpTrefwoord_ = "ICL_invoer"; }

private:
    struct VeldCel {
        TKolomGrid* grid;
        int kolom, rij;
        IcpVeld veld;
        int soort, nr;
    };
    void Veld(TKolomGrid* g, int kolom, int rij, IcpVeld veld, int soort = 0, int nr = 0);
    bool Schrijf(TKolomGrid* g, int kolom, int rij, const std::string& tekst);
    int IcpIndex() const;
    // Before tidying: lines that would lose what was typed in them are named in a question;
    // false (and the first of them shown) when the user keeps them.
    bool MagOpschonen();
    void ToonRegel(std::size_t positie);

    std::size_t positie_;
    std::vector<std::size_t> volgorde_;
    std::vector<VeldCel> velden_;
    bool alleenLezen_ = false;
};

} // namespace vaxito
