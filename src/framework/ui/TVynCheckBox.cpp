/*
 * A checkbox bound to a TVarList entry. ZetWaarde loads it from an integer or text transfer value
 * and remembers which kind it was, and LeesWaarde writes back the same kind: 1/0 or "j"/"". Every
 * toggle reports to the list through LeesControl, except while a value is being loaded. The keys
 * j, n, Backspace and Delete set the state, other printable keys toggle it, and Enter moves the
 * focus.
 */
#include "framework/ui/TVynCheckBox.h"

#include "framework/ui/TKolomGrid.h"

#include <QKeyEvent>

namespace vaxito {

TVynCheckBox::TVynCheckBox(const QString& tekst, QWidget* parent) : QCheckBox(tekst, parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QCheckBox::toggled, this, [this] { Gewijzigd(); });
}

void TVynCheckBox::Bind(TVarList* lijst, int nummer) {
    lijst_ = lijst;
    nummer_ = nummer;
}

void TVynCheckBox::ZetWaarde(int, int, const TransferWaarde& w) {
    soort_ = w.soort;
    // zetten_ keeps Gewijzigd from writing a value straight back while it is being loaded.
    zetten_ = true;
    setChecked(w.soort == TransferSoort::Integer
                   ? w.integer != 0
                   : (!w.tekst.empty() && (w.tekst[0] == 'j' || w.tekst[0] == 'J')));
    zetten_ = false;
}

bool TVynCheckBox::LeesWaarde(int, int, TransferWaarde& w) const {
    // A disabled checkbox gives no value.
    if (!isEnabled()) return false;
    w = TransferWaarde{};
    w.soort = soort_;
    if (soort_ == TransferSoort::Integer)
        w.integer = isChecked() ? 1 : 0;
    else
        w.tekst = isChecked() ? "j" : "";
    return true;
}

void TVynCheckBox::Gewijzigd() {
    // nummer_ 0 means unbound.
    if (zetten_ || !lijst_ || !nummer_) return;
    lijst_->LeesControl(nummer_, this);
}

void TVynCheckBox::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text().toLower();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        FocusVolgendeControl(this, !(e->modifiers() & Qt::ShiftModifier));
        return;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        setChecked(false);
        return;
    }
    if (t == QStringLiteral("j")) {
        setChecked(true);
        return;
    }
    if (t == QStringLiteral("n")) {
        setChecked(false);
        return;
    }
    // Any other single character from '!' to '}' toggles; space lies below '!' and goes to
    // QCheckBox.
    if (t.size() == 1 && t.at(0) >= QChar('!') && t.at(0) <= QChar('}')) {
        setChecked(!isChecked());
        return;
    }
    QCheckBox::keyPressEvent(e);
}

void TVynCheckBox::focusInEvent(QFocusEvent* e) {
    QCheckBox::focusInEvent(e);
    // Emitted after the base handler; the form uses it to notice that a control was entered.
    emit betreden();
}

} // namespace vaxito
