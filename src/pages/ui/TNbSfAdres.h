#pragma once
// The page "Algemeen": the company and contact data every submission carries, the overview of the
// year's returns and statements, and the private supplement overview.

#include "pages/ui/TPaginaMetTabs.h"

#include <filesystem>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vaxito {

class KlikLabel;
class TKolomGrid;
class TVynRadioGroup;

class TNbSfAdres : public TPaginaMetTabs {
    Q_OBJECT
public:
    explicit TNbSfAdres(AangifteDocument& document, QWidget* parent = nullptr);

    enum Pagina { Bedrijfsgegevens = 0, Overzicht = 1, Suppletie = 2 };

    // The folder of the office data (from the settings), for copying the contact person.
    std::function<std::filesystem::path()> kantoorMap;
    // Leaving the page: the window names a declaration that has none yet and was changed, so
    // what was typed gets its file. The page is left whatever the answer.
    std::function<void()> naamgeving;

    // Sub-page 0.
    TKolomGrid *kgNaam, *kgAdres, *kgPostcode, *kgBtwNummer, *kgVolgnummer, *kgContact, *kgTelefoon,
        *kgBecon, *kgIcpAdres, *kgIcpPostcode, *kgIdNummer, *kgIdVolgnummer, *kgTelefoonBedrijf,
        *kgRekening, *kgEinde;
    TVynRadioGroup *rgDoor, *rgVestiging;
    QLabel *lblBtwWaarschuwing, *lblBeconWaarschuwing, *lblIdLabel, *lblIdWaarschuwing,
        *lblRekeningWaarschuwing, *lblBuitenland, *lblBeconSter;
    QPushButton *btnIban, *btnKopieerContact;
    // Sub-page 1.
    QTableWidget* tblOverzicht;
    QTableWidget* tblDetail;
    KlikLabel* rijLinks[6];
    // Sub-page 2.
    TKolomGrid *kgSuppletie, *kgVoorbelasting, *kgCorrectie;
    TVynRadioGroup* rgKor;
    QLabel* lblSup[2][9];

    // Shows or hides the detail list of an overview row (0 months .. 5 ICP).
    void ToonDetail(int rij);
    int DetailRij() const { return detail_; }

protected:
    void KoppelVariabelen() override;
    void NaVerversen() override;
    void ZetControls() override;
    bool MagPaginaVerlaten() override;

private:
    void BouwBedrijf();
    void BouwOverzicht();
    void BouwSuppletie();
    void KopieerContact();
    // Commits the shown input for the page's own buttons, which stay on the page.
    bool BevestigOpPagina();
    bool opPagina_ = false;
    bool SchrijfSupplement(int kolom, int rij, const std::string& tekst);
    int detail_ = -1;
};

} // namespace vaxito
