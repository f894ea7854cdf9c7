// The framework's forms: child forms, caption macros, enabling and showing controls, deferred
// requests, chained dialogs (modal and not), the page errors and the function keys.

#include "document/AangifteDocument.h"
#include "foundation/Melding.h"
#include "framework/Fouten.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynChildForm.h"
#include "framework/ui/TVynDlgForm.h"
#include "framework/ui/TVynRadioGroup.h"
#include "framework/ui/TVynSubForm.h"
#include "model/Slots.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using namespace vaxito;

namespace {

// Builds a column definition with only the validation type and header set, leaving every other
// field at KolomDefinitie's defaults. The header text may carry '#' macros that VervangMacros
// replaces later, as "Jaar ####" in Pagina does.
KolomDefinitie Kol(TvalType t, const char* kop = "") {
    KolomDefinitie k;
    k.Validatie = t;
    k.KopRegel = kop;
    return k;
}

// A page with one grid, captions with macros and counters for its hooks.
class Pagina : public TVynSubForm {
public:
    // Each of the three control kinds (label, grid header, radio items) gets text with '#' macros,
    // so the macro test can check that replacement reaches all of them. The macro test expects
    // "###+" to become 2021, "####" 2020, "###-" 2019 and "###2" 2022.
    explicit Pagina(AangifteDocument& doc, QWidget* ouder = nullptr) : TVynSubForm(doc, ouder) {
        setObjectName(QStringLiteral("Pagina"));
        auto* vorm = new QVBoxLayout(this);
        kop = new QLabel(QStringLiteral("Aangifte ###+ en ###x"), this);
        vorm->addWidget(kop);
        grid = new TKolomGrid(this);
        grid->ZetKolommen({Kol(TvalType::valJaarInt, "Jaar ####")});
        vorm->addWidget(grid);
        groep = new TVynRadioGroup(QString(), this);
        groep->ZetItems({QStringLiteral("&Vóór ###-"), QStringLiteral("&Na ###2")});
        vorm->addWidget(groep);
    }
    // Binds column 0, row 0 of the grid to the net-turnover slot of the current VAT period. The
    // base binding is called before it.
    void KoppelVariabelen() override {
        TVynSubForm::KoppelVariabelen();
        KoppelCel(
            0, 0, grid,
            DatumAdres::Getal(Document().aangifte().HuidigeBtwPeriode(), B_NettoOmzetEenentwintig));
    }
    // Only page 0 is valid, so StartSubForm(1) in the first test throws EOngeldigePagina.
    bool PaginaGeldig(int n) const override { return n == 0; }
    // Only the letter 'x' is answered here, with "eigen". Every other letter goes to the base
    // class, which supplies the year values the macro test expects.
    std::string GeefMacroTekst(char letter) override {
        return letter == 'x' ? "eigen" : TVynSubForm::GeefMacroTekst(letter);
    }
    // Counts every NaVerwerken call, so the deferred-request test can tell a posted request (runs
    // later) from a sent one (runs at once).
    void NaVerwerken() override { ++naVerwerken; }
    // The keyword that an installed help opener receives when F1 is pressed; the F1 test compares
    // against "omzet".
    void ZetHelpTrefwoord() override { helpTrefwoord_ = "omzet"; }
    void ToetsF8() override { ++f8; }
    // Always throws, so the test can check that the exception type reaches the caller unchanged.
    void OpenBestand() override { throw EOpenFout("kan niet lezen"); }

    // Public so the tests can reach the controls directly. Each control is created with the page
    // as its Qt parent.
    QLabel* kop;
    TKolomGrid* grid;
    TVynRadioGroup* groep;
    int naVerwerken = 0;
    int f8 = 0;
};

// A dialog with one bound cell.
class Dialoog : public TVynDlgForm {
public:
    // The opener passed on is the form that starts the dialog; in these tests that is either the
    // page or another dialog.
    Dialoog(AangifteDocument& doc, QWidget* opener) : TVynDlgForm(doc, opener) {
        auto* vorm = new QVBoxLayout(this);
        grid = new TKolomGrid(this);
        grid->ZetKolommen({Kol(TvalType::valPosInt)});
        vorm->addWidget(grid);
    }
    // Bound to B_NettoOmzetnegen. The modal test reads this slot back after Esc to see that the
    // typed "34" was stored.
    void KoppelVariabelen() override {
        TVynDlgForm::KoppelVariabelen();
        KoppelCel(0, 0, grid,
                  DatumAdres::Getal(Document().aangifte().HuidigeBtwPeriode(), B_NettoOmzetnegen));
    }
    TKolomGrid* grid;
};

// Sends each character as a separate key click with Key_unknown and the character as its text. The
// click goes to whichever widget has focus at that moment, so focus must already be on an editor.
void Typ(const QString& tekst) {
    for (QChar c : tekst)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

} // namespace

// Every private slot runs as a test, with init before it and cleanup after it.
class FormKetenTest : public QObject {
    Q_OBJECT

private:
    // Recreated in every init, so no test sees another test's values.
    std::unique_ptr<AangifteDocument> doc;
    std::shared_ptr<DialoogMeldingSink> sink;
    // Collects the developer diagnostics that TVynForm reports through the hook set in init.
    std::vector<std::string> diagnoses;

private slots:
    void init() {
        sink = std::make_shared<DialoogMeldingSink>();
        // With automatic answering on, the sink records each shown message's text (read through
        // GetoondeTeksten) without the test having to answer it.
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        doc = std::make_unique<AangifteDocument>();
        doc->Nieuw();
        diagnoses.clear();
        // The lambda captures this. cleanup clears the hook before the next test, so it never
        // writes into a stale list.
        TVynForm::ZetDiagnose([this](const std::string& t) { diagnoses.push_back(t); });
    }
    // The diagnostic hook and the help opener are static, so they would outlive this test unless
    // reset here. The default StderrSink is put back after the document is freed.
    void cleanup() {
        TVynForm::ZetDiagnose({});
        TVynBasisForm::ZetHelpOpener({});
        doc.reset();
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    // The holder sits at (15,25) inside the panel, and the panel sits at (20,30) inside the main
    // window. PlaatsOver therefore puts the page at (35,55) in the main window's coordinates, with
    // the requested 300 x 200 size.
    void kindFormulierLigtOverDeHouder() {
        QWidget hoofd;
        hoofd.resize(600, 400);
        auto* paneel = new QWidget(&hoofd);
        paneel->setGeometry(20, 30, 400, 300);
        auto* houder = new QWidget(paneel);
        houder->setGeometry(15, 25, 100, 100);
        Pagina pagina(*doc, &hoofd);
        hoofd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hoofd));
        QVERIFY(!pagina.isVisible()); // hidden until it is started
        pagina.PlaatsOver(houder, 300, 200);
        QCOMPARE(pagina.geometry(), QRect(35, 55, 300, 200));
        pagina.StartSubForm(0);
        QVERIFY(pagina.isVisible());
        // The page was built with a parent window, and the test expects it not to report itself as
        // Zelfstandig.
        QVERIFY(!pagina.Zelfstandig());
        QVERIFY_THROWS_EXCEPTION(EOngeldigePagina, pagina.StartSubForm(1));
        QVERIFY_THROWS_EXCEPTION(EOpenFout, pagina.OpenBestand());
    }

    // Built without a parent. VervangMacros walks the page's own controls and rewrites their texts
    // in place.
    void macrosInLabelsKoppenEnKeuzes() {
        Pagina pagina(*doc);
        pagina.VervangMacros(&pagina);
        QCOMPARE(pagina.kop->text(), QStringLiteral("Aangifte 2021 en eigen"));
        QCOMPARE(pagina.grid->Kolom(0).KopRegel, std::string("Jaar 2020"));
        QCOMPARE(pagina.groep->Items(),
                 (QStringList{QStringLiteral("&Vóór 2019"), QStringLiteral("&Na 2022")}));
    }

    // One call takes grids, plain widgets and actions alike. A grid's state is read back through
    // Actief rather than isEnabled.
    void controlsAanUitEnZichtbaar() {
        Pagina pagina(*doc);
        QAction actie(nullptr);
        TVynForm::ZetControlsEnabled(false, {pagina.grid, pagina.kop, &actie});
        QVERIFY(!pagina.grid->Actief());
        QVERIFY(!pagina.kop->isEnabled());
        QVERIFY(!actie.isEnabled());
        TVynForm::ZetControlsEnabled(true, {pagina.grid, &actie});
        QVERIFY(pagina.grid->Actief());
        QObject ander;
        try {
            // A bare QObject is none of the accepted kinds, so ZetControlsEnabled throws a
            // logic_error that names it.
            TVynForm::ZetControlsEnabled(true, {&ander});
            QFAIL("no error");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("QObject is niet gedefinieerd in ZetControlsEnabled"));
        }
        // The page is shown first; otherwise isVisible would already be false for its children and
        // the checks would pass regardless.
        pagina.show();
        TVynForm::ZetZichtbaar(false, {pagina.kop, pagina.groep});
        QVERIFY(!pagina.kop->isVisible());
        QVERIFY(!pagina.groep->isVisible());
    }

    void uitgesteldeVerzoekenKomenNaHetWerk() {
        Pagina pagina(*doc);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowActive(&pagina));
        pagina.StartSubForm(0);
        // Handles whatever StartSubForm posted before the baseline is taken, so a late NaVerwerken
        // from it can't be counted as the posted request.
        QCoreApplication::sendPostedEvents(&pagina);
        const int voor = pagina.naVerwerken;
        pagina.PostVerzoek(TVynForm::vzNaVerversen);
        QCOMPARE(pagina.naVerwerken, voor); // posted: not yet
        // QTRY_COMPARE keeps the event loop running until the posted request has been handled.
        QTRY_COMPARE(pagina.naVerwerken, voor + 1);
        pagina.StuurVerzoek(TVynForm::vzNaVerversen);
        QCOMPARE(pagina.naVerwerken, voor + 2); // sent: at once
    }

    void functietoetsenEnHelp() {
        Pagina pagina(*doc);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowActive(&pagina));
        pagina.StartSubForm(0);
        // The keys below go to the focus widget, so the test first waits until the grid editor has
        // focus.
        QTRY_COMPARE(QApplication::focusWidget(), pagina.grid->Editor());
        std::string gevraagd = "-";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(gevraagd, std::string("-")); // no help installed: nothing happens
        TVynBasisForm::ZetHelpOpener([&gevraagd](const std::string& trefwoord, const std::string&) {
            gevraagd = trefwoord;
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(gevraagd, std::string("omzet"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(pagina.f8, 1);
        // Shift+F5 only writes the fixed line into the diagnostics.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::ShiftModifier);
        QVERIFY(std::find(diagnoses.begin(), diagnoses.end(), "U heeft Shift+F5 ingedrukt !!!") !=
                diagnoses.end());
    }

    void nietModaleDialoogKetenEnSluiten() {
        Pagina pagina(*doc);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowActive(&pagina));
        pagina.StartSubForm(0);
        QTRY_COMPARE(QApplication::focusWidget(), pagina.grid->Editor());
        // An invalid cell keeps the dialog from starting.
        Typ(QStringLiteral("1889"));
        QPointer<TVynDlgForm> slot;
        auto maak = [this, &pagina] { return new Dialoog(*doc, &pagina); };
        // "1889" fails the year column's range check, so Activeerdialoog shows the range message,
        // returns null and leaves the slot empty.
        QVERIFY(!pagina.Activeerdialoog(slot, maak, 0, false));
        QVERIFY(!slot);
        QCOMPARE(QString::fromStdString(sink->GetoondeTeksten().back()),
                 QStringLiteral("Het getal moet vallen binnen het bereik: \r\n1890 .. 2090"));
        QTRY_COMPARE(QApplication::focusWidget(), pagina.grid->Editor());
        // Ctrl+A selects the refused text, so the typed "2012" replaces it instead of being
        // appended to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        Typ(QStringLiteral("2012"));
        // Starting the dialog commits the valid cell first; the check below finds 2012 in the
        // document. The 7 comes back as the dialog's startParameter.
        TVynDlgForm* d = pagina.Activeerdialoog(slot, maak, 7, false);
        QVERIFY(d);
        QCOMPARE(
            doc->aangifte().Getal(doc->aangifte().HuidigeBtwPeriode(), B_NettoOmzetEenentwintig),
            2012);
        QCOMPARE(d->startParameter, 7);
        QVERIFY(d->CorrectOpgestart());
        QCOMPARE(pagina.ActieveDialoog(), d);
        // A second dialog from the page while the first is open is refused.
        QPointer<TVynDlgForm> ander;
        QVERIFY(!pagina.Activeerdialoog(ander, maak, 0, false));
        QCOMPARE(diagnoses.back(),
                 std::string(
                     "Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is "));
        // A child of the dialog; closing the first closes the child first.
        QPointer<TVynDlgForm> kindSlot;
        TVynDlgForm* kind = d->Activeerdialoog(
            kindSlot, [this, d] { return new Dialoog(*doc, d); }, 0, false);
        QVERIFY(kind);
        QCOMPARE(d->ActieveDialoog(), kind);
        // Closing the parent dialog also hides its child, and the page no longer reports an active
        // dialog.
        QVERIFY(d->Sluit(1));
        QVERIFY(!kind->isVisible());
        QVERIFY(!d->isVisible());
        QCOMPARE(pagina.ActieveDialoog(), nullptr);
        // The slot keeps the non-modal dialog for the next start.
        QCOMPARE(pagina.Activeerdialoog(slot, maak, 0, false), d);
        // The QPointer slots only track the dialog and are cleared when it is deleted. The test
        // closes the dialog and then frees it itself.
        d->Sluit(0);
        delete d;
    }

    // DoeModaleDialoog blocks in its own loop. The user's steps are therefore queued with a
    // zero-delay timer before the call, and they run once the dialog is the active modal widget.
    void modaleDialoogMetEsc() {
        Pagina pagina(*doc);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowActive(&pagina));
        pagina.StartSubForm(0);
        QPointer<TVynDlgForm> gezien;
        QTimer::singleShot(0, this, [&gezien] {
            gezien = qobject_cast<TVynDlgForm*>(QApplication::activeModalWidget());
            QVERIFY(gezien);
            QTRY_VERIFY(gezien->focusWidget());
            Typ(QStringLiteral("34"));
            QTest::keyClick(gezien->focusWidget(), Qt::Key_Escape);
        });
        const int r =
            pagina.DoeModaleDialoog([this, &pagina] { return new Dialoog(*doc, &pagina); }, 3);
        // Esc gives result 0, yet the test expects the typed "34" to be in the document and the
        // dialog to have been freed by the call.
        QCOMPARE(r, 0);
        QVERIFY(!gezien); // freed
        QCOMPARE(doc->aangifte().Getal(doc->aangifte().HuidigeBtwPeriode(), B_NettoOmzetnegen), 34);
        // A dialog shown without the framework's start is reported to developers.
        Dialoog los(*doc, &pagina);
        // Showing a dialog without Activeerdialoog or DoeModaleDialoog only produces the developer
        // diagnostic checked below.
        los.show();
        QCOMPARE(
            diagnoses.back(),
            std::string(
                "Dialoog is niet correct opgestart; Gebruik Activeerdialoog of DoeModaleDialoog"));
    }
};

// QTEST_MAIN creates the QApplication these widget tests need and runs the test class.
QTEST_MAIN(FormKetenTest)
#include "FormKetenTest.moc"
