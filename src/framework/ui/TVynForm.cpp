/*
 * Supplies the base behaviour of every form. Deferred requests are TVerzoekEvent objects posted or
 * sent to the form; event() routes them to VerwerkVerzoek, which turns vzVerwerk into a Verwerk
 * call. showEvent fixes the self-standing flag and runs VoorEersteTonen once, on the first show.
 * The dialog starters refuse when a dialog is already active or MagDialoogStarten says no. They
 * then create or reuse the dialog, call Start, and show it through DoeModaal or ToonNietModaal.
 */
#include "framework/ui/TVynForm.h"

#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynDlgForm.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>

#include <stdexcept>

namespace vaxito {

namespace {
// A function-local static shared by all forms; it stays empty until ZetDiagnose sets it.
std::function<void(const std::string&)>& DiagnoseHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
} // namespace

QEvent::Type TVerzoekEvent::Soort() {
    // The event type is registered once, on first use, and reused by every request.
    static const auto soort = static_cast<QEvent::Type>(QEvent::registerEventType());
    return soort;
}

TVynForm::TVynForm(QWidget* parent, Qt::WindowFlags vlaggen) : QWidget(parent, vlaggen) {}

TVynForm::~TVynForm() {
    // The dialogs opened from this form sign off with it while it is still whole.
    for (TVynDlgForm* d : findChildren<TVynDlgForm*>(Qt::FindDirectChildrenOnly)) delete d;
}

TVynDlgForm* TVynForm::ActieveDialoog() const {
    return qobject_cast<TVynDlgForm*>(actieveDialoog_.data());
}

void TVynForm::ZetDiagnose(std::function<void(const std::string&)> hook) {
    DiagnoseHook() = std::move(hook);
}

void TVynForm::Diagnose(const std::string& tekst) {
    if (DiagnoseHook()) DiagnoseHook()(tekst);
}

void TVynForm::PostVerzoek(int bericht, long long w, long long l) {
    // The event queue takes ownership of the posted event.
    QCoreApplication::postEvent(this, new TVerzoekEvent(bericht, w, l));
}

long long TVynForm::StuurVerzoek(int bericht, long long w, long long l) {
    // A sent request lives on the stack and is handled before sendEvent returns, so its resultaat
    // can be read afterwards.
    TVerzoekEvent v(bericht, w, l);
    QCoreApplication::sendEvent(this, &v);
    return v.resultaat;
}

bool TVynForm::VerwerkVerzoek(TVerzoekEvent& v) {
    if (v.bericht == vzVerwerk) {
        // The entry's number travels in lParam; wParam is not used here.
        Verwerk(static_cast<int>(v.lParam));
        return true;
    }
    return false;
}

bool TVynForm::event(QEvent* e) {
    if (e->type() == TVerzoekEvent::Soort()) {
        VerwerkVerzoek(*static_cast<TVerzoekEvent*>(e));
        // Every request is consumed here, whether or not VerwerkVerzoek handled it.
        return true;
    }
    return QWidget::event(e);
}

void TVynForm::showEvent(QShowEvent* e) {
    // BepaalSoort is asked only once, at the first show, and the answer is kept.
    if (!soortBepaald_) {
        zelfstandig_ = BepaalSoort();
        soortBepaald_ = true;
    }
    if (!getoond_) {
        getoond_ = true;
        VoorEersteTonen(startParameter);
    }
    QWidget::showEvent(e);
}

void TVynForm::ZetControlsEnabled(bool aan, std::initializer_list<QObject*> controls) {
    for (QObject* o : controls) {
        // The grid is tested first because it is also a widget but needs its own switch.
        if (auto* grid = qobject_cast<TKolomGrid*>(o))
            grid->ZetActief(aan);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setEnabled(aan);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(aan);
        else
            throw std::logic_error(std::string(o ? o->metaObject()->className() : "nil") +
                                   " is niet gedefinieerd in ZetControlsEnabled");
    }
}

void TVynForm::ZetZichtbaar(bool zichtbaar, std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls)
        if (w) w->setVisible(zichtbaar);
}

TVynDlgForm* TVynForm::Activeerdialoog(QPointer<TVynDlgForm>& slot,
                                       const std::function<TVynDlgForm*()>& maak, int parameter,
                                       bool modaal) {
    if (ActieveDialoog() && ActieveDialoog()->isVisible()) {
        Diagnose("Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is ");
        return nullptr;
    }
    if (!MagDialoogStarten()) return nullptr;
    // An empty slot is filled by maak, with a wait cursor while the dialog is built. A filled slot
    // reuses the existing dialog.
    if (!slot) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        slot = maak();
        QApplication::restoreOverrideCursor();
    }
    TVynDlgForm* d = slot;
    d->Start(this, parameter, modaal);
    if (modaal)
        d->DoeModaal();
    else
        d->ToonNietModaal();
    return d;
}

int TVynForm::DoeModaleDialoog(const std::function<TVynDlgForm*()>& maak, int parameter) {
    if (ActieveDialoog() && ActieveDialoog()->isVisible()) {
        Diagnose("Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is ");
        return -1;
    }
    if (!MagDialoogStarten()) return -1;
    QPointer<TVynDlgForm> d = maak();
    d->Start(this, parameter, true);
    const int resultaat = d->DoeModaal();
    // Events posted while the dialog ran are delivered before the dialog is deleted.
    QCoreApplication::sendPostedEvents();
    // The QPointer is null if the dialog was deleted meanwhile, and deleting null does nothing.
    delete d.data();
    return resultaat;
}

} // namespace vaxito
