#pragma once
// The print dialog "Afdruk overzicht": which reports of the open declaration to print, with or
// without the declaration of agreement, in Dutch or English, the place and date of signing, and
// where they go: the screen preview, the printer, a text file, an RTF file or a PDF file. The
// agreement and language choices and the place and date are the declaration's own and bound to
// it; the report choices are kept in the settings ("PrintOpties").

#include "framework/ui/TVynDlgForm.h"
#include "printing/Rapporten.h"

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vaxito {

class Instellingen;
class TKolomGrid;
class TVynRadioGroup;

class TAfdrukDlg : public TVynDlgForm {
    Q_OBJECT
public:
    TAfdrukDlg(AangifteDocument& document, Instellingen& instellingen, QWidget* opener);

    std::array<QCheckBox*, afdruk::kAantalRapporten> rapporten{};
    TVynRadioGroup* rgAkkoord = nullptr;
    TVynRadioGroup* rgEngels = nullptr;
    TKolomGrid* kgPlaats = nullptr;
    TKolomGrid* kgDatum = nullptr;
    QPushButton* voorbeeld = nullptr;
    QPushButton* tekst = nullptr;
    QPushButton* rtf = nullptr;
    QPushButton* afdrukInstellingen = nullptr;
    QPushButton* afdrukken = nullptr;
    QPushButton* pdf = nullptr;
    QPushButton* stop = nullptr;
    QPushButton* sluiten = nullptr;

protected:
    void KoppelVariabelen() override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void ZetHelpTrefwoord() override { helpTrefwoord_ = "Afdrukken"; }

private:
    // Commits the fields, stores the choices and composes the checked reports; nothing when no
    // report is checked or a field is wrong.
    std::optional<afdruk::AfdrukDocument> Bouw();
    afdruk::AfdrukOpties Opties();
    // The folder the save dialogs and the preview start in.
    std::string TekstMap() const;
    std::string BestandsNaam();
    void Voorbeeld();
    void NaarBestand(int uitvoer);
    void Afdrukken();
    void ZetBezig(bool bezig);
    void VulVandaagIn();

    Instellingen& instellingen_;
    bool bezig_ = false;
    bool stopGevraagd_ = false;
};

// Shows the print dialog for the open declaration, modally. The main window's print actions call
// this; the reports print from the declaration as it stands (recalculated first).
void ToonAfdrukDialoog(AangifteDocument& document, Instellingen& instellingen, QWidget* ouder);

} // namespace vaxito
