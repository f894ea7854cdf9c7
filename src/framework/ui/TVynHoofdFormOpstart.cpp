// The main window's life: start-up with crash recovery and the command line, a second start
// handed over, the language switch and closing.

#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "framework/DocumentRegels.h"
#include "framework/Opstart.h"
#include "framework/TaalTabel.h"
#include "framework/ui/QtVertaling.h"
#include "framework/ui/TVynHoofdForm.h"
#include "framework/ui/TVynSubForm.h"
#include "settings/Instellingen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <set>

namespace vaxito {

namespace {

// Converts each argument to a std::string with toStdString, keeping the order of the list.
std::vector<std::string> Std(const QStringList& l) {
    std::vector<std::string> uit;
    for (const QString& s : l) uit.push_back(s.toStdString());
    return uit;
}

// True only for an existing regular file, so a folder of that name gives false; the error_code
// overload turns a failing check into false instead of an exception.
bool Bestaat(const std::string& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(p), ec);
}

} // namespace

// Reads the previous run's version and clean-close flag before writing the values of this run, so
// both still describe the last start when they are used.
void TVynHoofdForm::VerwerkIniBestand() {
    Instellingen& s = Settings();
    const std::string vorigeVersie = s.Lees(instelling::Versie);
    // An empty stored version, as on a first run, skips the comparison; the warning shows only
    // when the stored version compares higher than the running one.
    if (!vorigeVersie.empty() && VergelijkVersie(vorigeVersie, ini_.versie) > 0)
        ToonMelding("Het versienummer is lager dan dat van de laatst gebruikte of \r\n"
                    "ge\xEFnstalleerde versie van dit programma. \r\n\r\nControleer of het "
                    "programmabestand  niet twee keer op deze \r\ncomputer voorkomt, bijvoorbeeld "
                    "doordat de gebruikte \r\nsnelkoppeling geen echte snelkoppeling is maar een "
                    "kopie van \r\nhet programmabestand.  ",
                    MeldingSoort::Waarschuwing);
    Schrijf(instelling::Naam, ini_.toepassing);
    Schrijf(instelling::ProgrammaNaam, QCoreApplication::applicationFilePath().toStdString());
    Schrijf(instelling::Versie, ini_.versie);
    toonOpstartLog_ = s.LeesGetal(instelling::LogTime) != 0;
    // Must be read before the write of "0" below, otherwise it would always report an unclean
    // close.
    correctAfgesloten_ = s.LeesGetal(instelling::CorrectAfgesloten) != 0;
    laatsteDocument_ = Cp1252NaarUtf8(s.Lees(instelling::HuidigeBestand));
    // Until a normal close writes 1 again, a next start knows this run did not end cleanly.
    Schrijf(instelling::CorrectAfgesloten, "0");
    const std::string map = Cp1252NaarUtf8(s.Lees(instelling::DirDitJaar));
    // With no stored folder, opslagMap_ keeps the value it already had.
    if (!map.empty()) opslagMap_ = QString::fromStdString(map);
    // ZetTaal replaces any number other than the two known languages with Dutch.
    ZetTaal(s.LeesGetal(instelling::Taal));
}

// Returns false when no argument qualifies; otherwise the result of HeropenBestand decides.
bool TVynHoofdForm::OpenDocumentViaParameter() {
    const std::string doc =
        DocumentVanOpdrachtregel(Std(argumenten_), [this](const std::string& p) {
            // An argument qualifies as written or with the document extension added, so "klant" is
            // accepted when "klant.<extensie>" exists.
            return Bestaat(p) || Bestaat(p + "." + ini_.extensie);
        });
    if (doc.empty()) return false;
    return HeropenBestand(QString::fromStdString(doc));
}

bool TVynHoofdForm::CheckAutoOpenBestand() {
    // Does nothing while a modal dialog is open, so it never closes a document from under that
    // dialog.
    if (QApplication::activeModalWidget()) return false;
    const AutoOpenVerzoek v = AutoOpenVanOpdrachtregel(Std(argumenten_));
    if (!v.gevraagd || v.document.empty()) return false;
    try {
        // The order matters: the open document is closed first (the user may refuse, giving
        // false), then the new one is read, the program started and the window brought forward.
        if (!SluitDocumentAf()) return false;
        if (!Leesgegevens(QString::fromStdString(v.document))) return false;
        StartHetProgramma();
        // The empty name only raises the window; the document was already read above.
        OpenViaTweedeStart({});
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in AutoOpen\r\n") + e.what(), 1);
        return false;
    }
}

// A minimised window is restored before being raised and activated; an empty name brings the
// window forward without opening anything.
void TVynHoofdForm::OpenViaTweedeStart(const QString& document) {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    if (!document.isEmpty()) OpenBestand(document);
}

void TVynHoofdForm::BijAfsluiten() {
    // The timer is stopped and sluitend_ set first, so no timed action runs during closing and
    // closeEvent will not close a second time.
    autoTimer_->stop();
    sluitend_ = true;
    try {
        // Placement is saved only for a normal window; a maximised one saves just its state and
        // keeps the earlier size, a minimised one saves nothing.
        if (!isMinimized()) {
            if (isMaximized()) {
                Schrijf(instelling::WindowsState, "Maximaal");
            } else {
                Schrijf(instelling::WindowsState, "Normaal");
                Schrijf(instelling::Breedte, std::to_string(width()));
                Schrijf(instelling::Hoogte, std::to_string(height()));
                Schrijf(instelling::PosX, std::to_string(x()));
                Schrijf(instelling::PosY, std::to_string(y()));
            }
        }
        // Written last: if an earlier write throws, the flag stays "0" and the next start sees an
        // unclean close.
        Schrijf(instelling::CorrectAfgesloten, "1");
    } catch (const std::exception& e) {
        ErrorMessage(Utf8NaarCp1252("Fout bij schrijven naar " +
                                    Settings().GeefLokaleIniNaam().string() + "\r\n" +
                                    "Is het bestand soms Alleen-lezen (Read-only)?"));
    }
}

void TVynHoofdForm::closeEvent(QCloseEvent* event) {
    // Once BijAfsluiten has run, the close is accepted without asking; otherwise the user may
    // refuse closing the document, and the window stays open.
    if (!sluitend_ && !SluitDocumentAf()) {
        event->ignore();
        return;
    }
    if (!sluitend_) BijAfsluiten();
    event->accept();
}

void TVynHoofdForm::ZetTaal(int taal) {
    // The Qt translation is set before the early return, so it is applied even when the language
    // is unchanged.
    if (taal != kNederlands && taal != kEngels) taal = kNederlands;
    ZetQtVertaling(taal);
    if (taal == taal_) return;
    setUpdatesEnabled(false);
    Schrijf(instelling::Taal, std::to_string(taal));
    // The old language is taken before taal_ changes, because Vertaal maps texts from the old
    // language to the new one; a text without a translation is left as it is.
    const int oud = taal_;
    auto vertaal = [&](const QString& tekst, bool trim) -> std::optional<QString> {
        auto t = Vertaal(tekst.toStdString(), oud, taal, trim);
        if (!t) return std::nullopt;
        return QString::fromStdString(*t);
    };
    // Every control of every sub-form, shown or not; texts compared as they stand.
    std::vector<QWidget*> controls;
    for (auto& g : gemaakt_) {
        controls.push_back(g.form);
        for (QWidget* w : g.form->findChildren<QWidget*>()) controls.push_back(w);
    }
    controls.push_back(knopVorige_);
    controls.push_back(knopVolgende_);
    for (QWidget* w : controls) {
        // Each widget is handled as at most one of label, button or group box, in this order;
        // other widgets are passed over.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (auto t = vertaal(l->text(), false)) l->setText(*t);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (auto t = vertaal(b->text(), false)) b->setText(*t);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (auto t = vertaal(g->title(), false)) g->setTitle(*t);
        }
    }
    // The menu and the toolbar: each item and the items one level below it, trimmed.
    std::set<QAction*> gedaan;
    auto actie = [&](QAction* a) {
        // An action reached through both the menu and the toolbar is translated once only;
        // separators have no text to translate.
        if (!gedaan.insert(a).second || a->isSeparator()) return;
        if (auto t = vertaal(a->text(), true)) a->setText(*t);
    };
    for (QAction* a : menuBar()->actions()) {
        actie(a);
        if (QMenu* m = a->menu())
            for (QAction* b : m->actions()) actie(b);
    }
    for (QToolBar* balk : findChildren<QToolBar*>())
        for (QAction* a : balk->actions()) {
            actie(a);
            if (QMenu* m = a->menu())
                for (QAction* b : m->actions()) actie(b);
        }
    // taal_ is set only after all texts are done, and the signal comes last, once the window
    // updates again.
    taal_ = taal;
    setUpdatesEnabled(true);
    emit taalGewijzigd(taal);
}

} // namespace vaxito
