/*
 * Manages a dialog's life cycle against its opener. Start records the opener and the mode, showing
 * registers the dialog as the opener's active one, and Sluit or destruction signs it off again.
 * DoeModaal runs a local event loop until Sluit or the destructor quits it; ToonNietModaal returns
 * at once.
 */
#include "framework/ui/TVynDlgForm.h"

#include <QCloseEvent>
#include <QEventLoop>

namespace vaxito {

TVynDlgForm::TVynDlgForm(AangifteDocument& document, QWidget* opener)
    : TVynBasisForm(document, opener, Qt::Dialog), opener_(opener) {
    // The opener is chained only when it casts to TVynForm; otherwise there is no chaining until
    // Start sets it.
    openerForm_ = qobject_cast<TVynForm*>(opener);
}

TVynDlgForm::~TVynDlgForm() {
    Afmelden();
    // A dialog destroyed while its modal loop runs ends that loop, so DoeModaal can return.
    if (lus_) lus_->quit();
}

void TVynDlgForm::Start(TVynForm* opener, int parameter, bool modaal) {
    correctOpgestart_ = true;
    opener_ = opener;
    openerForm_ = opener;
    startParameter = parameter;
    modaal_ = modaal;
}

void TVynDlgForm::Registreer() {
    // Guarded so that a repeated show does not report the dialog to the opener twice.
    if (geregistreerd_) return;
    geregistreerd_ = true;
    if (openerForm_) {
        openerForm_->actieveDialoog_ = this;
        openerForm_->DialoogGetoond(modaal_);
    }
}

void TVynDlgForm::Afmelden() {
    if (!geregistreerd_) return;
    geregistreerd_ = false;
    // Only the dialog the opener still records as active clears that record; a newer dialog stays.
    if (!openerForm_ || openerForm_->actieveDialoog_ != this) return;
    openerForm_->actieveDialoog_ = nullptr;
    if (auto* dlg = qobject_cast<TVynDlgForm*>(openerForm_.data())) {
        // Back to the dialog that opened this one.
        if (dlg->isVisible()) dlg->activateWindow();
    } else {
        openerForm_->PostVerzoek(vzDialoogDicht);
    }
}

void TVynDlgForm::showEvent(QShowEvent* e) {
    TVynBasisForm::showEvent(e);
    // A dialog shown without Start is reported through Diagnose and is not registered.
    if (!correctOpgestart_) {
        Diagnose("Dialoog is niet correct opgestart; Gebruik Activeerdialoog of DoeModaleDialoog");
        return;
    }
    Registreer();
}

int TVynDlgForm::DoeModaal() {
    modaal_ = true;
    resultaat_ = 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    InitZelfstandig();
    // The loop lives on this stack frame. lus_ is cleared before returning, so no one quits a loop
    // that no longer exists.
    QEventLoop lus;
    lus_ = &lus;
    lus.exec();
    lus_ = nullptr;
    return resultaat_;
}

void TVynDlgForm::ToonNietModaal() {
    modaal_ = false;
    resultaat_ = 0;
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
    InitZelfstandig();
}

bool TVynDlgForm::MagDialoogStarten() {
    return VerlaatPagOk();
}

bool TVynDlgForm::Sluit(int resultaat) {
    // The dialogs opened from this one close first; one that cannot commit stops the closing.
    if (TVynDlgForm* kind = ActieveDialoog(); kind && kind->isVisible() && !kind->Sluit(0))
        return false;
    if (!VerlaatPagOk()) return false;
    resultaat_ = resultaat;
    hide();
    Afmelden();
    if (lus_) lus_->quit();
    emit gesloten(resultaat);
    return true;
}

void TVynDlgForm::closeEvent(QCloseEvent* e) {
    // A hidden dialog closes without committing. A visible one goes through Sluit, and a failed
    // commit keeps the window open.
    if (!isHidden() && !Sluit(0)) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace vaxito
