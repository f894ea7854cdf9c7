#pragma once
// "Bewerken meerdere cellen": a copy of a grid on which the user selects a block of cells to copy
// to the clipboard, wipe, or cut.

#include "framework/GridBlok.h"

#include <QDialog>
#include <QRect>

#include <vector>

class QTableWidget;

namespace vaxito {

class TGridCopyDlg : public QDialog {
    Q_OBJECT
public:
    enum Keuze { Geen, Kopieren, Wissen, Knippen };

    TGridCopyDlg(const std::vector<KolomDefinitie>& kolommen, const CelTeksten& teksten,
                 const std::vector<QString>& koppen, int kolom, int rij, QWidget* ouder);

    Keuze Actie() const { return actie_; }
    QRect Blok() const; // columns left..right, rows top..bottom
    QTableWidget* Tabel() const { return tabel_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Toets(QKeyEvent* e);
    void Kies(Keuze k);
    QTableWidget* tabel_;
    Keuze actie_ = Geen;
};

} // namespace vaxito
