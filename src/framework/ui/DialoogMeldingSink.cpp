/*
 * Shows each message as a modal QMessageBox and maps the button pressed back to the mr* answer
 * codes. Toon moves the call onto the application's thread. ToonInDezeDraad records the text and
 * takes a queued or default test answer under the mutex, then builds the box from the button
 * flags. For a test answer, it clicks the matching button from a zero-delay timer once exec has
 * started.
 */
#include "framework/ui/DialoogMeldingSink.h"

#include "foundation/Cp1252.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace vaxito {

namespace {

// Informatie and any unlisted kind give the information icon.
QMessageBox::Icon Icoon(MeldingSoort soort) {
    switch (soort) {
    case MeldingSoort::Fout:
        return QMessageBox::Critical;
    case MeldingSoort::Bevestiging:
        return QMessageBox::Question;
    case MeldingSoort::Waarschuwing:
        return QMessageBox::Warning;
    case MeldingSoort::Informatie:
        break;
    }
    return QMessageBox::Information;
}

// Any other result, including NoButton from a box closed by done, gives mrNone.
int AntwoordVan(QMessageBox::StandardButton knop) {
    switch (knop) {
    case QMessageBox::Ok:
        return mrOk;
    case QMessageBox::Cancel:
        return mrCancel;
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    default:
        return mrNone;
    }
}

// An answer with no button gives NoButton, so the test timer closes the box with done instead of
// clicking.
QMessageBox::StandardButton Knop(int antwoord) {
    switch (antwoord) {
    case mrOk:
        return QMessageBox::Ok;
    case mrCancel:
        return QMessageBox::Cancel;
    case mrYes:
        return QMessageBox::Yes;
    case mrNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

} // namespace

void DialoogMeldingSink::BeantwoordVolgende(int antwoord) {
    std::lock_guard lock(slot_);
    antwoorden_.push_back(antwoord);
}

std::vector<std::string> DialoogMeldingSink::GetoondeTeksten() const {
    std::lock_guard lock(slot_);
    return getoond_;
}

void DialoogMeldingSink::WisGetoond() {
    std::lock_guard lock(slot_);
    getoond_.clear();
}

int DialoogMeldingSink::Toon(const std::string& tekst, MeldingSoort soort, unsigned knoppen,
                             int /*helpContext*/) {
    auto* app = QCoreApplication::instance();
    // Without an application object no box can be shown, so the default answer for these buttons
    // is returned.
    if (!app) return StandaardAntwoord(knoppen);
    if (QThread::currentThread() == app->thread()) return ToonInDezeDraad(tekst, soort, knoppen);
    int antwoord = mrNone;
    // BlockingQueuedConnection makes the worker wait until the lambda has run on the application's
    // thread, so capturing the locals by reference stays valid.
    QMetaObject::invokeMethod(
        app, [&] { antwoord = ToonInDezeDraad(tekst, soort, knoppen); },
        Qt::BlockingQueuedConnection);
    return antwoord;
}

int DialoogMeldingSink::ToonInDezeDraad(const std::string& tekst, MeldingSoort soort,
                                        unsigned knoppen) {
    int voorbereid = mrNone;
    bool testAntwoord = false;
    {
        std::lock_guard lock(slot_);
        getoond_.push_back(tekst);
        if (!antwoorden_.empty()) {
            voorbereid = antwoorden_.front();
            antwoorden_.pop_front();
            testAntwoord = true;
        } else if (automatischBeantwoorden) {
            voorbereid = StandaardAntwoord(knoppen);
            testAntwoord = true;
        }
    }
    QString utf8 = QString::fromStdString(Cp1252NaarUtf8(tekst));
    utf8.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(Icoon(soort), QApplication::applicationDisplayName(), utf8,
                    QMessageBox::NoButton, QApplication::activeWindow());
    if (knoppen & kOk) box.addButton(QMessageBox::Ok);
    if (knoppen & kJa) box.addButton(QMessageBox::Yes);
    if (knoppen & kNee) box.addButton(QMessageBox::No);
    if (knoppen & kAnnuleren) box.addButton(QMessageBox::Cancel);
    // With no button flag set the box still gets OK, so it can be closed.
    if (box.buttons().isEmpty()) box.addButton(QMessageBox::Ok);
    if (testAntwoord) {
        // The zero-delay timer fires inside exec's event loop, after the box is showing. With the
        // box as context, the callback is dropped if the box is gone.
        QTimer::singleShot(0, &box, [&box, voorbereid] {
            if (auto* knop = box.button(Knop(voorbereid)))
                knop->click();
            else
                box.done(QMessageBox::NoButton);
        });
    }
    // The focus goes back where it was, also where the window system does not restore it.
    QPointer<QWidget> venster = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    const int uitkomst = box.exec();
    if (venster && !venster->isActiveWindow()) venster->activateWindow();
    if (focus && focus->isVisible() && QApplication::focusWidget() != focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
    // exec returns the standard button that was clicked, or 0 after done(NoButton).
    return AntwoordVan(static_cast<QMessageBox::StandardButton>(uitkomst));
}

} // namespace vaxito
