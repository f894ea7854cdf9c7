#pragma once
// The communication module's window on this system: the submissions waiting in "Waiting.bpi"
// and those the module is processing ("Processing.bpi"), read from the module's folders. It
// stands where the module's own window was shown (ShowZOZ) and after a hand-off.

#include "submission/Zoz.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace vaxito {

class TfrmZoz : public QWidget {
    Q_OBJECT
public:
    explicit TfrmZoz(Instellingen& instellingen, QWidget* ouder = nullptr);

    // Reads both lists again; a list that cannot be read shows why.
    void Vernieuw();

    QTableWidget* tblWachtend;
    QTableWidget* tblVerwerking;
    QLabel* lblMelding;

private:
    Instellingen& instellingen_;
};

// ShowZOZ: starts the installed module's program (its own window); without one, opens (or
// brings to the front) this window over ouder and answers it. The window is not modal and frees
// itself when closed.
TfrmZoz* ShowZOZ(QWidget* ouder, Instellingen& instellingen);

} // namespace vaxito
