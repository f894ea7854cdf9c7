#pragma once
// "Opslaggebieden Vaxito2021 Solo": the folders of the office data, the print settings and the
// text files, each for this user or, where the central settings file allows, for all users.

#include "storage/Opslaggebieden.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vaxito {

class TdlgOpslaggebieden : public QDialog {
    Q_OBJECT
public:
    TdlgOpslaggebieden(Opslaggebieden& gebieden, QWidget* ouder = nullptr);
    void accept() override;

    struct GroepVelden {
        QLabel* pad = nullptr;
        QPushButton* wijzigen = nullptr;
        QCheckBox* alleGebruikers = nullptr;
    };
    std::vector<GroepVelden> groepen;
    QLabel* waarschuwing = nullptr;

private:
    Opslaggebieden& gebieden_;
    Opslaggebieden::Dialoog dialoog_;
};

// Shows the storage areas dialog and stores the folders on OK.
void ToonOpslaggebieden(QWidget* ouder, Instellingen& instellingen);

} // namespace vaxito
