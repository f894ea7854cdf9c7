#pragma once
// The print settings dialog: typeface, sizes and styles of the standard text and the headings,
// margins, how rules are drawn, the currency symbol and zero amounts. The settings are the file
// "Vaxito2021.prs" in the print settings storage area.

#include "printing/AfdrukInstellingen.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace vaxito {

class Instellingen;

class TfrmPrIns : public QDialog {
    Q_OBJECT
public:
    // map: the print settings storage area (empty: none chosen, nothing can be stored).
    TfrmPrIns(std::string map, QWidget* ouder = nullptr);

    const afdruk::AfdrukInstellingen& Waarden() const { return inst_; }
    void accept() override;

    // Sets the screen's currency sign (true: the euro sign, false: none). When the sign of the
    // print-outs is switched on or off, the dialog asks whether the screen should follow and then
    // calls this; the main window applies and keeps it with its preferences.
    static void ZetSchermValuta(std::function<void(bool metSymbool)> zet);

    QComboBox* lettertype = nullptr;
    QSpinBox* standaard = nullptr;
    QSpinBox* linkerMarge = nullptr;
    QSpinBox* bovenMarge = nullptr;
    QSpinBox* onderMarge = nullptr;
    QComboBox* lijnSoort = nullptr;
    QCheckBox* valuta = nullptr;
    QCheckBox* nulAfdruk = nullptr;
    QCheckBox* subKopRechts = nullptr;
    QCheckBox* subKopKapitaal = nullptr;
    struct StijlVelden {
        QSpinBox* grootte = nullptr;
        QCheckBox* vet = nullptr;
        QCheckBox* cursief = nullptr;
        QCheckBox* onderstreept = nullptr;
    };
    std::array<StijlVelden, 4> stijlen{}; // Kop1, Kop2, SubKop, PaginaKop

private:
    static std::function<void(bool)>& SchermValuta();
    std::string map_;
    afdruk::AfdrukInstellingen inst_;
    bool symboolBijOpenen_ = false;
};

// Shows the print settings of the storage area "Afdrukinstellingen" and stores them on OK.
void ToonAfdrukInstellingen(Instellingen& instellingen, QWidget* ouder);

} // namespace vaxito
