#pragma once
// "Zoeken opslaggebied": finds the folders below a starting folder that hold declarations of the
// chosen kind. The search runs in steps between which the window stays responsive and can be
// stopped; the results stay for the rest of the session.

#include "storage/ZoekOpslaggebieden.h"

#include <QDialog>

#include <optional>
#include <string>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vaxito {

class TfrmZoekDirs : public QDialog {
    Q_OBJECT
public:
    TfrmZoekDirs(ZoekOpslaggebieden& zoeker, QWidget* ouder);

    // The chosen folder after "&Kies opslaggebied".
    const std::string& Gekozen() const { return gekozen_; }

    QComboBox* begin = nullptr;
    QGroupBox* soorten = nullptr;
    QLabel* label = nullptr;
    QListWidget* resultaten = nullptr;
    QPushButton* start = nullptr;
    QPushButton* stop = nullptr;
    QPushButton* kies = nullptr;
    QPushButton* print = nullptr;

    void reject() override;

private:
    void Start();
    void Kies();
    void Print();
    void ToonResultaten();

    ZoekOpslaggebieden& zoeker_;
    QButtonGroup* keuze_ = nullptr;
    std::string gekozen_;
    bool bezig_ = false;
    bool stopGevraagd_ = false;
};

// The search of this session (its results stay while the program runs), with this year's and
// last year's declarations registered.
ZoekOpslaggebieden& SessieZoeker();

// Shows the search; the chosen folder, or nothing.
std::optional<std::string> ToonZoekOpslaggebied(QWidget* ouder);

} // namespace vaxito
