#pragma once
// A check box bound to a datum: J checks, N unchecks, any other printable character toggles,
// Backspace and Delete uncheck, Enter moves on. Every change goes into the datum at once.
// A text datum holds "j" or nothing; a number datum 1 or 0.

#include "framework/TVarList.h"

#include <QCheckBox>

namespace vaxito {

class TVynCheckBox : public QCheckBox, public KoppelDoel {
    Q_OBJECT
public:
    explicit TVynCheckBox(const QString& tekst, QWidget* parent = nullptr);

    void Bind(TVarList* lijst, int nummer);

    void ZetWaarde(int kolom, int rij, const TransferWaarde& w) override;
    bool LeesWaarde(int kolom, int rij, TransferWaarde& w) const override;
    bool KanFocus() const override { return isEnabled() && isVisible(); }

signals:
    void betreden();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void Gewijzigd();
    TVarList* lijst_ = nullptr;
    int nummer_ = 0;
    TransferSoort soort_ = TransferSoort::Integer;
    bool zetten_ = false;
};

} // namespace vaxito
