// The main-window framework driven as a user drives it: keys, clicks on tabs, tree and breadcrumb.
// The test sub-forms are defined here; each page carries one cell so that leaving a page commits.

#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/Melding.h"
#include "framework/TaalTabel.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynDbHoofdForm.h"
#include "framework/ui/TVynSubForm.h"
#include "model/Slots.h"
#include "settings/Instellingen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "framework/ui/TNotitieDialoog.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <unistd.h>

using namespace vaxito;

namespace {

// A sub-form with named pages; pages listed in ongeldig do not apply. The shown page's name is in
// a label, and one cell per sub-form holds the company name.
class TestSubForm : public TVynSubForm {
public:
    // Builds one column: the page-name label, four labels whose texts the language tests check, a
    // check box and a one-column name grid. Each label is named "lbl" plus its trimmed text, so
    // "Algemeen" and "Algemeen " both become "lblAlgemeen". findChild then returns the first of
    // the two, and the language test reaches the second with findChildren().last().
    TestSubForm(AangifteDocument& doc, QWidget* parent, QStringList namen)
        : TVynSubForm(doc, parent), namen_(std::move(namen)) {
        auto* kolom = new QVBoxLayout(this);
        titel = new QLabel(this);
        titel->setObjectName(QStringLiteral("lblTitel"));
        kolom->addWidget(titel);
        // The trailing space in the third text is deliberate. The language test expects that label
        // to stay untranslated, while the first one, without the space, is translated.
        for (const char* tekst : {"Algemeen", "BETALINGSKENMERK", "Algemeen ", "Consulent"}) {
            auto* l = new QLabel(QString::fromUtf8(tekst), this);
            l->setObjectName(QStringLiteral("lbl") + QString::fromUtf8(tekst).trimmed());
            kolom->addWidget(l);
        }
        vkJa = new QCheckBox(QStringLiteral("Ja"), this);
        kolom->addWidget(vkJa);
        // The grid holds a single column. TypNaam clicks cell (0,0) of it, and KoppelVariabelen
        // binds that same cell to the company name.
        kgNaam = new TKolomGrid(this);
        kgNaam->setObjectName(QStringLiteral("kgNaam"));
        KolomDefinitie k;
        k.Validatie = TvalType::valTekstMetAcc;
        // The cell takes at most 30 characters; every name typed in this file is shorter.
        k.MaxKars = 30;
        kgNaam->ZetKolommen({k});
        kolom->addWidget(kgNaam);
        kolom->addStretch(1);
        // Paginas().value(p) returns an empty string for an index outside the list, so an
        // out-of-range page number blanks the title instead of failing.
        connect(this, &TVynSubForm::paginaGewijzigd, this,
                [this](int p) { titel->setText(Paginas().value(p)); });
    }
    // A page applies only when the base class allows it and its index is not in ongeldig. Tests
    // hide pages by filling ongeldig before they navigate; for example, {1} on "BTW aangifte"
    // hides Buitenland.
    bool PaginaGeldig(int n) const override {
        return TVynSubForm::PaginaGeldig(n) && !ongeldig.contains(n);
    }
    // Returns the flag as the test set it. When it is false, every attempt to leave the page, by
    // key or by AktiveerSubform, is refused.
    bool MagPaginaVerlaten() override { return magVerlaten; }
    // The base bindings come first, then cell (0,0) is bound to the company name. That cell is
    // what TypNaam writes and what Naam() reads back from the document.
    void KoppelVariabelen() override {
        TVynSubForm::KoppelVariabelen();
        KoppelCel(0, 0, kgNaam, DatumAdres::Algemeen(Bedrijfsnaam));
    }

    // Page indices that do not apply. Empty by default, so every page of a fresh sub-form applies.
    QList<int> ongeldig;
    // Read by MagPaginaVerlaten. True by default, so pages may be left.
    bool magVerlaten = true;
    QLabel* titel;
    QCheckBox* vkJa;
    TKolomGrid* kgNaam;

protected:
    // Fills the list only while it is empty, so a repeated call never appends the names twice. The
    // order of namen_ fixes the page indices, e.g. BTW aangifte: 0 Binnenland, 1 Buitenland, 2
    // Berekening.
    void VulPaginaLijst() override {
        if (paginas_.isEmpty()) paginas_ = namen_;
    }

private:
    // The page names passed in by the factory lambda in RegistreerSubforms.
    QStringList namen_;
};

// The main window under test, with three fixed sub-forms. Its printer and file-choice hooks are
// replaced so that a screen print writes a PDF to a path the test sets.
class TestHoofdForm : public TVynDbHoofdForm {
public:
    // The position of each entry matters to the language test. In the Bestand menu, [0] is
    // axNieuw, [1] is axOpenen, [2] is the Extra submenu and [3] is the spaced Zoeken action.
    explicit TestHoofdForm(QWidget* parent = nullptr) : TVynDbHoofdForm(parent) {
        // A menu and toolbar as the application builds them from the frame's actions.
        QMenu* bestand = menuBar()->addMenu(QStringLiteral("&Bestand"));
        bestand->addAction(acties().axNieuw);
        bestand->addAction(acties().axOpenen);
        QMenu* sub = bestand->addMenu(QStringLiteral("E&xtra"));
        sub->addAction(QStringLiteral("Rekenmachine"));    // two levels down: not translated
        bestand->addAction(QStringLiteral(" Zoeken... ")); // spaces: a menu trims
        QToolBar* balk = addToolBar(QStringLiteral("Werkbalk"));
        balk->addAction(acties().axTerug);
        balk->addAction(acties().axVerder);
    }
    // Counts calls of EscapeBovenaan, i.e. Escape presses made when the window already stands at
    // the top.
    int bovenaan = 0;

protected:
    // The registration order gives the sub-form indices 0, 1 and 2, and so the tab order. The
    // tests rely on this: three tabs, Algemeen shown first, ICP opgaaf last.
    void RegistreerSubforms() override {
        RegistreerSubForm(QStringLiteral("Algemeen"), [](AangifteDocument& d, QWidget* p) {
            return new TestSubForm(
                d, p, {QStringLiteral("Bedrijfsgegevens"), QStringLiteral("Overzicht")});
        });
        RegistreerSubForm(QStringLiteral("BTW aangifte"), [](AangifteDocument& d, QWidget* p) {
            return new TestSubForm(d, p,
                                   {QStringLiteral("Binnenland"), QStringLiteral("Buitenland"),
                                    QStringLiteral("Berekening")});
        });
        // The first page name keeps its underscore. The start-up test checks that the sub-form's
        // objectName carries it, while the table of contents shows a space instead.
        RegistreerSubForm(QStringLiteral("ICP opgaaf"), [](AangifteDocument& d, QWidget* p) {
            return new TestSubForm(d, p, {QStringLiteral("ICP_opgaaf"), QStringLiteral("Totalen")});
        });
    }
    // Only counts, so a test can see whether the hook fired.
    void EscapeBovenaan() override { ++bovenaan; }
    // An empty printer name sends the screen print through KiesPdfBestand instead of a printer.
    QString HuidigePrinter() const override { return {}; } // no printer: a PDF file
    // Returns whatever path the test stored in pdf; it stays empty until a test sets it.
    QString KiesPdfBestand() override { return pdf; }

public:
    QString pdf;
};

// Runs werk on the next modal window that opens (a file dialog, a question, the note editor);
// gives up after two seconds, so that a window that never opens fails the test's own checks.
void BijVolgendVenster(std::function<void(QWidget*)> werk, int pogingen = 200) {
    // Each attempt waits 10 ms and, when no modal window is up yet, schedules a new attempt with
    // one fewer try left. 200 tries at 10 ms give the two seconds. A failed QVERIFY inside werk
    // returns only from the lambda.
    QTimer::singleShot(10, [werk = std::move(werk), pogingen] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            if (pogingen > 0) BijVolgendVenster(werk, pogingen - 1);
            return;
        }
        werk(w);
    });
}

// Types text character by character, accents included.
void Typ(QWidget* doel, const QString& tekst) {
    // Each character travels as the text of a key event with Qt::Key_unknown, so letters such as ó
    // arrive as typed text even without a key code of their own.
    for (QChar c : tekst)
        QTest::sendKeyEvent(QTest::Click, doel, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A void helper, so each QVERIFY here stops the helper on failure. If the dialog has no child
// named "fileNameEdit", nothing is typed.
void KiesBestand(QWidget* w, const QString& pad) {
    // As a user: the path typed into the name field, then Enter.
    auto* dlg = qobject_cast<QFileDialog*>(w);
    QVERIFY(dlg);
    auto* naam = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(naam);
    // The folder as a user picks it in the list, the name typed into the field.
    dlg->setDirectory(QFileInfo(pad).absolutePath());
    // Selecting all first makes the typed name replace any suggested name instead of being
    // appended to it.
    naam->selectAll();
    QTest::keyClicks(naam, QFileInfo(pad).fileName());
    // Waits until the field actually shows the name before clicking, so the accept button sees the
    // complete name.
    QTRY_COMPARE(naam->text(), QFileInfo(pad).fileName());
    auto* knoppen = dlg->findChild<QDialogButtonBox*>();
    QVERIFY(knoppen);
    // Starts from the first button as a fallback, then prefers a button with AcceptRole. If
    // several have that role, the last one wins.
    QPushButton* ok = qobject_cast<QPushButton*>(knoppen->buttons().front());
    for (QAbstractButton* b : knoppen->buttons())
        if (knoppen->buttonRole(b) == QDialogButtonBox::AcceptRole)
            ok = qobject_cast<QPushButton*>(b);
    QTest::mouseClick(ok, Qt::LeftButton);
    // A dialog that did not take the name must not hang the test.
    QTimer::singleShot(2000, dlg, [dlg] { dlg->reject(); });
}

// A declaration file with a company name, made as the program makes one.
QString MaakAangifte(const QString& map, const char* naam, const char* bedrijf) {
    // A fresh document with just the company name set, saved under the given name. A failed save
    // only logs a warning, and the later OpenBestand check then fails.
    AangifteDocument doc;
    doc.Nieuw();
    doc.Bewerk()->ZetAlgemeneTekst(Bedrijfsnaam, bedrijf);
    const QString pad = QDir(map).filePath(QString::fromUtf8(naam));
    std::string fout;
    if (!doc.BewaarAls(pad.toStdString(), &fout)) qWarning("%s", fout.c_str());
    // The returned path carries no extension. Callers append ".O21a" for the data file or ".O21$"
    // for the lock, e.g. map/klant becomes map/klant.O21a.
    return pad;
}

// A lock file as another running program writes it.
void VreemdSlot(const QString& pad, const std::string& host, long pid) {
    // The ofstream is a temporary, so it is flushed and closed at the end of this statement. The
    // lock is complete on disk before the caller opens the document. Lines end in CRLF: the path,
    // then the host, pid, user and time fields.
    std::ofstream(pad.toStdString() + ".O21$")
        << pad.toStdString() << "\r\nhost=" << host << "\r\npid=" << pid
        << "\r\ngebruiker=anna\r\nsinds=2021-10-01 09:00:00\r\n";
}

std::string Naam(const AangifteDocument& doc) {
    // The name exactly as the document stores it. The save test converts it with Cp1252NaarUtf8
    // before comparing it with an accented QString.
    return doc.aangifte().Algemeen(Bedrijfsnaam);
}

} // namespace

// Drives one TestHoofdForm per test: init builds it, the slots use it through keys, clicks and
// direct calls, and cleanup closes it. Messages go to a DialoogMeldingSink, so each test can read
// the shown texts and script the answers.
class HoofdFormTest : public QObject {
    Q_OBJECT

    std::shared_ptr<DialoogMeldingSink> sink;
    // Replaced by each Start; assigning a new window destroys the previous one.
    std::unique_ptr<TestHoofdForm> hoofd;
    // Lives for the whole run and serves as HOME. Settings therefore carry over from one test to
    // the next, which is why tests that change the language or form size set them back.
    QTemporaryDir thuis;
    // A fresh folder for each test's documents; replacing it in init removes the previous one with
    // its files.
    std::unique_ptr<QTemporaryDir> map;

    // The static_cast holds because each factory in RegistreerSubforms creates a TestSubForm.
    TestSubForm* Sub(const char* naam) {
        return static_cast<TestSubForm*>(hoofd->GeefSubform(QString::fromUtf8(naam)));
    }
    // Where the window stands: "sub-form/page".
    QString Plek() const {
        // Returns an empty string when no sub-form is shown; otherwise e.g. "BTW
        // aangifte/Berekening". Both parts come from the window's own lists, not from the widgets.
        auto* sub = hoofd->HuidigeSubform();
        if (!sub) return {};
        return hoofd->SubformNaam(hoofd->SubformIndex(sub)) + QLatin1Char('/') +
               sub->Paginas().value(sub->HuidigePagina());
    }
    // After a dialog closed the main window takes the keys again, as on a desktop.
    void Actief() {
        // Only reactivates when needed. The wait makes sure the key events that follow reach the
        // main window and not a dialog that just closed.
        if (QApplication::activeWindow() != hoofd.get()) {
            hoofd->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(hoofd.get()));
        }
    }
    void Toets(int toets, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        Actief();
        // The key goes to the focus widget so shortcuts are resolved as for a real key press.
        // Without focus it goes to the window itself.
        QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : hoofd.get();
        QTest::keyClick(doel, static_cast<Qt::Key>(toets), mod);
        // Lets the navigation the key started finish before the caller checks Plek().
        QApplication::processEvents();
    }

    // Types a company name into the shown page's cell and leaves it with Tab, as a user does.
    void TypNaam(const QString& naam) {
        // Clicks cell (0,0) only when focus is not already inside the grid, because a second click
        // in an open editor could move the cursor instead.
        Actief();
        TestSubForm* sub = static_cast<TestSubForm*>(hoofd->HuidigeSubform());
        QApplication::processEvents();
        if (!QApplication::focusWidget() || !sub->kgNaam->isAncestorOf(QApplication::focusWidget()))
            QTest::mouseClick(sub->kgNaam->viewport(), Qt::LeftButton, {},
                              sub->kgNaam->visualRect(sub->kgNaam->model()->index(0, 0)).center());
        // Waits for the cell editor to take focus, since the click may open it asynchronously.
        QTRY_VERIFY(QApplication::focusWidget() &&
                    sub->kgNaam->isAncestorOf(QApplication::focusWidget()));
        // Ctrl+A selects the old name, so the typed text replaces it, e.g. "Oud" becomes "Nieuw"
        // and not "OudNieuw".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        for (QChar c : naam)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        // Tab leaves the cell. The later checks of Gewijzigd, and of the name read back from the
        // saved file, depend on the edit having arrived in the document.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Lets the commit and the resulting state changes settle before the caller checks them.
        QApplication::processEvents();
    }

private slots:
    // All five variables point into the one temporary folder. Set before the first window is
    // built, they keep every settings file the program writes out of the real home folder.
    void initTestCase() {
        // Settings go to a folder of this test, never to the user's own.
        const QByteArray h = thuis.path().toLocal8Bit();
        qputenv("HOME", h);
        qputenv("XDG_DATA_HOME", h + "/data");
        qputenv("XDG_CONFIG_HOME", h + "/config");
        qputenv("XDG_CONFIG_DIRS", h + "/etc");
        qputenv("VAXITO_PROGRAMMA_INI", h + "/vaxito.ini");
    }

    void init() {
        // Each test gets an empty document folder; file names such as "klant" may then repeat
        // across tests.
        map = std::make_unique<QTemporaryDir>();
        // A new sink per test starts with no shown texts and no queued answers. Installing it
        // before Start lets start-up messages, such as the crash notice, be counted.
        sink = std::make_shared<DialoogMeldingSink>();
        // Questions without a queued answer are answered automatically, so no test blocks on a
        // message box.
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        Start({});
    }
    // The command line must be set before BouwVyn, which is where a document named on it gets
    // opened. The window must be active before the first key, because Toets sends keys through the
    // focus widget.
    void Start(const QStringList& argumenten) {
        hoofd = std::make_unique<TestHoofdForm>();
        hoofd->ZetOpdrachtregel(argumenten);
        hoofd->BouwVyn();
        hoofd->show();
        QVERIFY(QTest::qWaitForWindowActive(hoofd.get()));
        QApplication::processEvents();
    }
    std::string Instelling(const char* sleutel) {
        // Reads from the "Vaxito2021Solo" section, giving "" when the key is absent.
        return hoofd->Settings().LeesInstelling("Vaxito2021Solo", sleutel, "");
    }
    void cleanup() {
        // BijAfsluiten runs before the window is destroyed, so the state left for the next test's
        // start is that of a normal end. The crash test resets hoofd itself to skip it.
        if (hoofd) hoofd->BijAfsluiten(); // a clean end for the next test's start
        hoofd.reset();
        // Restores a stderr sink, so messages after this point do not land in the sink of a
        // finished test.
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    void startsTheFirstSubFormWithItsTreeTabAndBreadcrumb() {
        // At start one sub-form and page are shown. The tree holds only that sub-form's pages
        // (two), and the breadcrumb is "\\Algemeen\\Bedrijfsgegevens".
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        QCOMPARE(hoofd->AantalSubforms(), 3);
        QCOMPARE(hoofd->Tabs()->count(), 3);
        QCOMPARE(hoofd->Tabs()->currentIndex(), 0);
        QCOMPARE(hoofd->Kruimelpad(), QStringLiteral("\\Algemeen\\Bedrijfsgegevens"));
        QCOMPARE(hoofd->Boom()->topLevelItemCount(), 2);
        QCOMPARE(hoofd->Boom()->currentItem()->text(0), QStringLiteral("Bedrijfsgegevens"));
        QCOMPARE(Sub("ICP opgaaf")->objectName(), QStringLiteral("ICP_opgaaf"));
        // Underscores in page names are shown as spaces.
        QCOMPARE(hoofd->Inhoud().Item(hoofd->ZoekInhoud("ICP opgaaf", "ICP opgaaf")).naam,
                 std::string("ICP opgaaf"));
        // With a single history record there is nowhere to go back or forward to.
        QVERIFY(!hoofd->acties().axTerug->isEnabled());
        QVERIFY(!hoofd->acties().axVerder->isEnabled());
    }

    void pageKeysWalkPagesAndSubFormsWithoutWrapping() {
        // Hides Buitenland (index 1), so paging inside BTW aangifte must skip from Binnenland to
        // Berekening.
        Sub("BTW aangifte")->ongeldig = {1};
        Toets(Qt::Key_PageDown);
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Overzicht"));
        QCOMPARE(Sub("Algemeen")->titel->text(), QStringLiteral("Overzicht"));
        Toets(Qt::Key_PageDown);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        QCOMPARE(hoofd->Tabs()->currentIndex(), 1);
        Toets(Qt::Key_PageDown); // Buitenland does not apply
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Berekening"));
        Toets(Qt::Key_PageUp);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        // PageUp from the first page of a sub-form goes to the previous sub-form's last valid
        // page: Overzicht, not Bedrijfsgegevens.
        Toets(Qt::Key_PageUp); // the previous sub-form starts at its last valid page
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Overzicht"));
        QVERIFY(hoofd->acties().axVorige->isEnabled());

        QVERIFY(hoofd->GaNaarAdres(QStringLiteral("\\ICP opgaaf\\Totalen")));
        QVERIFY(!hoofd->acties().axVolgende->isEnabled());
        QVERIFY(!hoofd->KnopVolgende()->isEnabled());
        Toets(Qt::Key_PageDown); // the last page of the last sub-form: nothing happens
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/Totalen"));
        // Alt+PageDown does not wrap either, while the VolgendeSubform call below does.
        Toets(Qt::Key_PageDown, Qt::AltModifier); // no next sub-form for the key
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/Totalen"));
        QVERIFY(hoofd->VolgendeSubform()); // the operation wraps
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        // VorigeSubform wraps from the first sub-form to the last and lands on that sub-form's
        // first page, ICP_opgaaf. PageUp, by contrast, enters a sub-form at its last valid page.
        QVERIFY(hoofd->VorigeSubform());
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/ICP_opgaaf"));
        // Alt+PageUp enters the previous sub-form at its first page, Binnenland. Buitenland is
        // still hidden from the earlier line.
        Toets(Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        // The Next and Previous buttons step one valid page, like the plain page keys.
        QTest::mouseClick(hoofd->KnopVolgende(), Qt::LeftButton);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Berekening"));
        QTest::mouseClick(hoofd->KnopVorige(), Qt::LeftButton);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
    }

    void tabsTreeAndBreadcrumbNavigate() {
        // Index 2 is the third registered sub-form, ICP opgaaf; the click goes to the centre of
        // that tab.
        const QRect tab = hoofd->Tabs()->tabRect(2);
        QTest::mouseClick(hoofd->Tabs(), Qt::LeftButton, {}, tab.center());
        QApplication::processEvents();
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/ICP_opgaaf"));
        // The tree now lists the pages of ICP opgaaf, still two.
        QCOMPARE(hoofd->Boom()->topLevelItemCount(), 2);

        // A click in the tree visits the entry.
        QTreeWidgetItem* totalen = hoofd->Boom()->topLevelItem(1);
        QTest::mouseClick(hoofd->Boom()->viewport(), Qt::LeftButton, {},
                          hoofd->Boom()->visualItemRect(totalen).center());
        QApplication::processEvents();
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/Totalen"));
        QCOMPARE(hoofd->Kruimelpad(), QStringLiteral("\\ICP opgaaf\\Totalen"));

        // The breadcrumb's first part leads to the sub-form's first page; the last is where we are.
        auto* eerste = hoofd->Kruimelbalk()->findChild<QToolButton*>(QStringLiteral("kruimel0"));
        auto* laatste = hoofd->Kruimelbalk()->findChild<QToolButton*>(QStringLiteral("kruimel1"));
        QVERIFY(eerste && laatste);
        QCOMPARE(eerste->text(), QStringLiteral("ICP opgaaf"));
        QVERIFY(!laatste->isEnabled());
        QTest::mouseClick(eerste, Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/ICP_opgaaf"));
        // An address that matches nothing returns false and the window does not move.
        QVERIFY(!hoofd->GaNaarAdres(QStringLiteral("\\Bestaat niet")));
        // The text is trimmed and matched without regard to case: " berekening " finds Berekening
        // in another sub-form.
        QVERIFY(hoofd->GaNaarAdresTekst(QStringLiteral(" berekening ")));
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Berekening"));
    }

    void aPageThatDoesNotApplyCannotBeChosenInTheTree() {
        Sub("Algemeen")->ongeldig = {1};
        // Recomputes the entry levels, so the tree and the table of contents reflect the changed
        // ongeldig.
        hoofd->BepaalWaarschuwingen();
        QTreeWidgetItem* overzicht = hoofd->Boom()->topLevelItem(1);
        QVERIFY(overzicht->isDisabled());
        QCOMPARE(
            hoofd->Inhoud().Item(hoofd->ZoekInhoud("Algemeen", "Overzicht")).waarschuwingsNiveau,
            kNiveauNietVanToepassing);
        // A click on a disabled tree item must not navigate.
        QTest::mouseClick(hoofd->Boom()->viewport(), Qt::LeftButton, {},
                          hoofd->Boom()->visualItemRect(overzicht).center());
        QApplication::processEvents();
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        // With focus in the tree, the Down arrow must also pass over the disabled item.
        hoofd->Boom()->setFocus();
        Toets(Qt::Key_Down); // the arrow skips it too
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
    }

    void noValidPageChangesNothing() {
        // Both pages hidden: the sub-form has no page to show.
        Sub("ICP opgaaf")->ongeldig = {0, 1};
        // -1 when no valid page exists.
        QCOMPARE(hoofd->GeldigePagina(Sub("ICP opgaaf"), -1), -1);
        QVERIFY(!hoofd->AktiveerSubform(QStringLiteral("ICP opgaaf")));
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        // For BTW aangifte with every page valid, INT_MAX yields the last page (2) and 7 yields
        // the first (0).
        QCOMPARE(hoofd->GeldigePagina(Sub("BTW aangifte"), INT_MAX), 2);
        QCOMPARE(hoofd->GeldigePagina(Sub("BTW aangifte"), 7), 0);
        // An unknown name fails and shows a message naming the sub-form.
        QVERIFY(!hoofd->AktiveerSubform(QStringLiteral("Bestaat niet")));
        QCOMPARE(sink->GetoondeTeksten().back(),
                 std::string("Subform is niet aanwezig: Bestaat niet"));
    }

    void historyGoesBackAndForward() {
        // The two steps leave three history records: Bedrijfsgegevens, Overzicht and Binnenland.
        Toets(Qt::Key_PageDown);
        Toets(Qt::Key_PageDown);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        QVERIFY(hoofd->acties().axTerug->isEnabled());
        Toets(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Overzicht"));
        QVERIFY(hoofd->acties().axVerder->isEnabled());
        Toets(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        QVERIFY(!hoofd->acties().axTerug->isEnabled());
        // At the oldest record Alt+Left does nothing, and the back action is already disabled.
        Toets(Qt::Key_Left, Qt::AltModifier); // one record left: nothing
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        Toets(Qt::Key_Right, Qt::AltModifier);
        Toets(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        // At the newest record the forward action is disabled again.
        QVERIFY(!hoofd->acties().axVerder->isEnabled());
    }

    void ctrlPageKeysAndEscFollowTheTableOfContents() {
        // Ctrl+PageDown walks the table-of-contents entries, crossing into the next sub-form like
        // the plain key.
        Toets(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Overzicht"));
        Toets(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        // Ctrl+Tab moves one entry forward; Buitenland applies here because ongeldig is empty.
        Toets(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Buitenland"));
        Toets(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        Toets(Qt::Key_PageDown, Qt::ControlModifier);
        Toets(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Berekening"));
        // Escape on an inner page returns to the sub-form's first page without calling the hook,
        // so bovenaan stays 0.
        Toets(Qt::Key_Escape); // up to the sub-form: its first page
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        QCOMPARE(hoofd->bovenaan, 0);
        // Escape on the first page calls EscapeBovenaan, which counts one.
        Toets(Qt::Key_Escape); // already there: the application's hook
        QCOMPARE(hoofd->bovenaan, 1);
    }

    void aPageThatMayNotBeLeftKeepsTheUser() {
        // While leaving is refused, neither the page key nor AktiveerSubform moves the window, and
        // the tab stays on index 0.
        Sub("Algemeen")->magVerlaten = false;
        Toets(Qt::Key_PageDown);
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        QVERIFY(!hoofd->AktiveerSubform(QStringLiteral("BTW aangifte")));
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        QCOMPARE(hoofd->Tabs()->currentIndex(), 0);
        // Once leaving is allowed again, the same key works, so the earlier refusal came from the
        // flag alone.
        Sub("Algemeen")->magVerlaten = true;
        Toets(Qt::Key_PageDown);
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Overzicht"));
    }

    void warningsMarkTheTreeAndShowTheButton() {
        // The warning is stored for the entry now shown; HuidigeInhoudsIndex names that entry so
        // it can be read back.
        hoofd->ZetVasteWaarschuwing(6, "Controleer de omzet");
        const int i = hoofd->HuidigeInhoudsIndex();
        QCOMPARE(hoofd->GeefVasteWaarschuwing(i).first, 6);
        QCOMPARE(hoofd->Inhoud().Item(i).waarschuwingsNiveau, 6);
        QVERIFY(hoofd->KnopWaarschuwing()->isVisible());
        QCOMPARE(hoofd->KnopWaarschuwing()->toolTip(), QStringLiteral("Controleer de omzet"));
        // The tree shows a warning icon in column 1 of the current item.
        QVERIFY(!hoofd->Boom()->currentItem()->icon(1).isNull());
        // Level 0 with an empty text clears the warning and hides its button.
        hoofd->ZetVasteWaarschuwing(0, "");
        QCOMPARE(hoofd->Inhoud().Item(i).waarschuwingsNiveau, 0);
        QVERIFY(!hoofd->KnopWaarschuwing()->isVisible());
    }

    void saveAsSaveAndReopenKeepDataAndNotes() {
        // The path has no extension; KiesBestand types it with ".O21a", and the window reports it
        // without.
        const QString pad = QDir(map->path()).filePath(QStringLiteral("klant"));
        TypNaam(QStringLiteral("Bakkerij Zoë"));
        QVERIFY(hoofd->Document().Gewijzigd());
        // A typed name makes the document modified, even though it has no file yet.
        QVERIFY(!hoofd->HeeftDocument());
        QVERIFY(hoofd->windowTitle().endsWith(QStringLiteral("  (naamloos)")));
        QVERIFY(hoofd->acties().axOpslaan->isEnabled()); // saving asks for a name
        // F12: save as.
        BijVolgendVenster([&](QWidget* w) { KiesBestand(w, pad + ".O21a"); });
        Toets(Qt::Key_F12);
        // If saving fails, the last shown message becomes the failure text.
        QTRY_VERIFY2(hoofd->HeeftDocument(), sink->GetoondeTeksten().empty()
                                                 ? "geen melding"
                                                 : sink->GetoondeTeksten().back().c_str());
        QCOMPARE(hoofd->HuidigDocument(), pad);
        QVERIFY(!hoofd->Document().Gewijzigd());
        // Saving as also takes a lock file next to the document.
        QVERIFY(QFile::exists(pad + ".O21$"));
        QVERIFY(hoofd->windowTitle().endsWith(QStringLiteral("  ") + pad));

        // F8: the note editor for this page.
        BijVolgendVenster([](QWidget* w) {
            auto* dlg = qobject_cast<TNotitieDialoog*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Aantekening"));
            QTest::keyClicks(dlg->Editor(), QStringLiteral("Bellen over 1a"));
            QTest::keyClick(dlg->Editor(), Qt::Key_Return);
            Typ(dlg->Editor(), QStringLiteral("vóór vrijdag"));
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")),
                              Qt::LeftButton);
        });
        Toets(Qt::Key_F8);
        // The note button appears for the page that now has a note, and adding a note modifies the
        // document.
        QTRY_VERIFY(hoofd->KnopNotitie()->isVisible());
        QVERIFY(hoofd->Document().Gewijzigd());
        Toets(Qt::Key_PageDown);
        QVERIFY(!hoofd->KnopNotitie()->isVisible()); // the next page has none
        // Ctrl+S saves to the known file without asking, which clears Gewijzigd.
        Toets(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!hoofd->Document().Gewijzigd());

        // ResetAlles drops the document and releases its lock.
        hoofd->ResetAlles();
        QCOMPARE(Naam(hoofd->Document()), std::string());
        QVERIFY(!QFile::exists(pad + ".O21$"));
        // The extension is matched without regard to case: ".o21A" opens the ".O21a" file.
        QVERIFY(hoofd->OpenBestand(pad + ".o21A")); // the extension in any case
        QCOMPARE(QString::fromStdString(Cp1252NaarUtf8(Naam(hoofd->Document()))),
                 QStringLiteral("Bakkerij Zoë"));
        // Notes are kept per page (0, 0 here) as a list of lines, split where Return was pressed.
        QCOMPARE(hoofd->Notitie(0, 0),
                 (QStringList{QStringLiteral("Bellen over 1a"), QStringLiteral("vóór vrijdag")}));
        // The note belongs to Bedrijfsgegevens, so the button shows again once the window is back
        // there.
        QVERIFY(hoofd->GaNaarAdres(QStringLiteral("\\Algemeen\\Bedrijfsgegevens")));
        QVERIFY(hoofd->KnopNotitie()->isVisible());

        // A note emptied to blanks is removed.
        BijVolgendVenster([](QWidget* w) {
            auto* dlg = qobject_cast<TNotitieDialoog*>(w);
            QVERIFY(dlg);
            // The note text is replaced by three spaces.
            dlg->Editor()->selectAll();
            QTest::keyClicks(dlg->Editor(), QStringLiteral("   "));
            // The dialog is also accepted directly, so it closes whatever Ctrl+Return does.
            QTest::keyClick(dlg, Qt::Key_Return, Qt::ControlModifier);
            dlg->accept();
        });
        QTest::mouseClick(hoofd->KnopNotitie(), Qt::LeftButton);
        QTRY_VERIFY(!hoofd->KnopNotitie()->isVisible());
        QVERIFY(hoofd->Notitie(0, 0).isEmpty());
    }

    void saveAsRefusesADotAndOpenRefusesAnotherExtension() {
        // The document is modified, so the later check that a cancelled save loses nothing means
        // something.
        TypNaam(QStringLiteral("X"));
        int geopend = 0;
        // The first dialog gets a dotted name and is then refused. The nested helper cancels the
        // dialog that opens again after the message, so geopend ends at 2.
        BijVolgendVenster([&](QWidget* w) {
            ++geopend;
            KiesBestand(w, QDir(map->path()).filePath(QStringLiteral("klant.2021.O21a")));
            BijVolgendVenster([&](QWidget* w2) { // the dialog again: cancelled
                ++geopend;
                QTest::keyClick(w2, Qt::Key_Escape);
            });
        });
        QVERIFY(!hoofd->OpslaanAls());
        QCOMPARE(geopend, 2);
        QVERIFY(sink->GetoondeTeksten().size() >= 1);
        // The dot message is the first text shown.
        QCOMPARE(sink->GetoondeTeksten().front(),
                 std::string("U kunt geen punten in de bestandsnaam gebruiken"));
        QVERIFY(hoofd->Document().Gewijzigd()); // cancelled: nothing is lost
        QVERIFY(!hoofd->HeeftDocument());

        sink->WisGetoond();
        // Marked unmodified so that Openen asks no save question before its file dialog.
        hoofd->Document().ZetGewijzigd(false);
        const QString txt = QDir(map->path()).filePath(QStringLiteral("lijst.txt"));
        // The temporary QFile creates an empty lijst.txt that the dialog can pick.
        QFile(txt).open(QIODevice::WriteOnly);
        geopend = 0;
        BijVolgendVenster([&](QWidget* w) {
            ++geopend;
            KiesBestand(w, txt);
            BijVolgendVenster([&](QWidget* w2) {
                ++geopend;
                QTest::keyClick(w2, Qt::Key_Escape);
            });
        });
        QVERIFY(!hoofd->Openen());
        QCOMPARE(geopend, 2);
        // Exactly one message: the required extension.
        QCOMPARE(sink->GetoondeTeksten(),
                 std::vector<std::string>{"Bestandsnaam moet eindigen op '.O21a'"});
    }

    void givingUpAModifiedDocumentAsksAndHonoursEachAnswer() {
        // The file name is "klant" with the company name "Oud"; lezer later reads the file
        // directly to see what was saved.
        const QString pad = MaakAangifte(map->path(), "klant", "Oud");
        QVERIFY(hoofd->OpenBestand(pad));
        TypNaam(QStringLiteral("Nieuw"));
        QVERIFY(hoofd->Document().Gewijzigd());

        // Cancel: nothing is closed, the question text is shown, and the lock stays.
        sink->BeantwoordVolgende(mrCancel);
        QVERIFY(!hoofd->SluitDocumentAf());
        QCOMPARE(sink->GetoondeTeksten().back(),
                 std::string("Vaxito2021 : U heeft gegevens gewijzigd\r\nmaar het bestand nog "
                             "niet opgeslagen.\r\nWilt u het bestand opslaan?"));
        QVERIFY(hoofd->Document().Gewijzigd());
        QVERIFY(QFile::exists(pad + ".O21$"));

        // No: the document is dropped without saving, the lock is removed, and the file still
        // holds "Oud".
        sink->BeantwoordVolgende(mrNo);
        QVERIFY(hoofd->Nieuw());
        QVERIFY(!hoofd->HeeftDocument());
        QVERIFY(!QFile::exists(pad + ".O21$")); // given up: the lock is released
        AangifteDocument lezer;
        // A separate reader opening read-only sees the file as it is on disk.
        QVERIFY(lezer.Open(pad.toStdString(), AangifteDocument::Toegang::Lezen).gelukt);
        QCOMPARE(Naam(lezer), std::string("Oud")); // discarded

        QVERIFY(hoofd->OpenBestand(pad));
        TypNaam(QStringLiteral("Bewaard"));
        // Yes: the document is saved before being given up, so the file now holds "Bewaard".
        sink->BeantwoordVolgende(mrYes);
        QVERIFY(hoofd->SluitDocumentAf());
        QVERIFY(lezer.Open(pad.toStdString(), AangifteDocument::Toegang::Lezen).gelukt);
        QCOMPARE(Naam(lezer), std::string("Bewaard"));
    }

    void aFailedSaveKeepsTheDocumentModifiedAndSaysWhy() {
        const QString pad = MaakAangifte(map->path(), "klant", "Oud");
        QVERIFY(hoofd->OpenBestand(pad));
        TypNaam(QStringLiteral("Nieuw"));
        // The file is made read-only behind the program's back.
        QVERIFY(QFile::setPermissions(pad + ".O21a", QFileDevice::ReadOwner));
        sink->WisGetoond();
        QVERIFY(!hoofd->Opslaan());
        QVERIFY(hoofd->Document().Gewijzigd());
        // One message: "Fout bij het opslaan van" followed by the path without extension and CRLF.
        QCOMPARE(sink->GetoondeTeksten().size(), 1u);
        QVERIFY(sink->GetoondeTeksten()[0].starts_with("Fout bij het opslaan van " +
                                                       pad.toStdString() + "\r\n"));
        // Giving it up with Yes: the save fails, so the document is kept.
        sink->BeantwoordVolgende(mrYes);
        QVERIFY(!hoofd->SluitDocumentAf());
        QVERIFY(hoofd->Document().Gewijzigd());
        QVERIFY(hoofd->HeeftDocument());
        // Restores write permission, so nothing later in the run meets a read-only file.
        QFile::setPermissions(pad + ".O21a", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void theAutosaveTimerSavesAModifiedDocument() {
        const QString pad = MaakAangifte(map->path(), "klant", "Oud");
        QVERIFY(hoofd->OpenBestand(pad));
        // Opening a file arms the timer at 300000 ms even while automatic saving is off.
        QCOMPARE(hoofd->AutoOpslaanTimer()->interval(), 300000);
        QVERIFY(hoofd->AutoOpslaanTimer()->isActive());
        // Shortened, so ticks happen within the test's waits.
        hoofd->AutoOpslaanTimer()->setInterval(50);
        TypNaam(QStringLiteral("Automatisch"));
        // Several ticks pass, but with automatic saving off they save nothing.
        QTest::qWait(200);
        QVERIFY(hoofd->Document().Gewijzigd()); // automatic saving is off
        // Once switched on, the next tick saves and clears Gewijzigd.
        hoofd->ZetAutomatischOpslaan(true);
        QTRY_VERIFY(!hoofd->Document().Gewijzigd());
        AangifteDocument lezer;
        QVERIFY(lezer.Open(pad.toStdString(), AangifteDocument::Toegang::Lezen).gelukt);
        QCOMPARE(Naam(lezer), std::string("Automatisch"));
        // With automatic saving on, giving up saves without asking.
        TypNaam(QStringLiteral("Zonder vraag"));
        // The timer is stopped so that only SluitDocumentAf can save "Zonder vraag"; with
        // automatic saving on it asks nothing and shows no text.
        hoofd->AutoOpslaanTimer()->stop();
        sink->WisGetoond();
        QVERIFY(hoofd->SluitDocumentAf());
        QVERIFY(sink->GetoondeTeksten().empty());
        QVERIFY(lezer.Open(pad.toStdString(), AangifteDocument::Toegang::Lezen).gelukt);
        QCOMPARE(Naam(lezer), std::string("Zonder vraag"));
    }

    void theAutosaveWritesOnAWorkerWhileTheWindowTakesKeys() {
        const QString pad = MaakAangifte(map->path(), "klant", "Oud");
        QVERIFY(hoofd->OpenBestand(pad));
        // The writer waits at a gate the test opens: a save as slow as the test likes.
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
        std::atomic<int> schrijvers{0};
        hoofd->Document().ZetAchtergrondHaak([&] {
            // Counted before waiting, so the test sees a writer has started even while it blocks.
            ++schrijvers;
            std::unique_lock l(m);
            cv.wait(l, [&] { return open; });
        });
        hoofd->ZetAutomatischOpslaan(true);
        hoofd->AutoOpslaanTimer()->setInterval(50);
        TypNaam(QStringLiteral("Voor"));
        // The first tick after typing starts exactly one writer.
        QTRY_COMPARE(schrijvers.load(), 1);
        QVERIFY(hoofd->Document().AchtergrondBezig());
        // While the writer waits, the window takes keys, and further ticks start no second writer.
        TypNaam(QStringLiteral("Tijdens"));
        QCOMPARE(Naam(hoofd->Document()), std::string("Tijdens"));
        QTest::qWait(200);
        // Ticks during the 200 ms wait start no second writer while one is busy.
        QCOMPARE(schrijvers.load(), 1);
        QVERIFY(hoofd->Document().Gewijzigd());
        {
            // open is set under the mutex and then all waiters are woken, so the writer cannot
            // miss the change.
            std::lock_guard l(m);
            open = true;
        }
        cv.notify_all();
        // The snapshot holds what was typed before the save began; the edit made during it stays
        // marked and goes with the next tick.
        QTRY_VERIFY(!hoofd->Document().Gewijzigd());
        // At least two writers: the second tick saved the edit made while the first was waiting.
        QVERIFY(schrijvers.load() >= 2);
        hoofd->AutoOpslaanTimer()->stop();
        // Waits for any writer still running, so lezer reads a finished file.
        hoofd->Document().WachtOpAchtergrond();
        AangifteDocument lezer;
        QVERIFY(lezer.Open(pad.toStdString(), AangifteDocument::Toegang::Lezen).gelukt);
        QCOMPARE(Naam(lezer), std::string("Tijdens"));
        QVERIFY(sink->GetoondeTeksten().empty());
    }

    void aFailedAutosaveIsReportedOnTheWindowsThread() {
        const QString pad = MaakAangifte(map->path(), "klant", "Oud");
        QVERIFY(hoofd->OpenBestand(pad));
        const std::filesystem::path bestand = (pad + ".O21a").toStdString();
        const std::filesystem::path opzij = (pad + ".bewaard").toStdString();
        // The file becomes a folder as the writer starts: the save cannot complete.
        hoofd->Document().ZetAchtergrondHaak([&] {
            std::filesystem::rename(bestand, opzij);
            std::filesystem::create_directory(bestand);
        });
        sink->WisGetoond();
        hoofd->ZetAutomatischOpslaan(true);
        TypNaam(QStringLiteral("Nieuw"));
        // Calls the save directly instead of waiting for a tick.
        hoofd->AutomatischOpslaan();
        // The error reaches the sink once, on the window's thread.
        QTRY_COMPARE(sink->GetoondeTeksten().size(), std::size_t{1});
        QVERIFY(sink->GetoondeTeksten()[0].starts_with(
            "Fout bij het opslaan van " + pad.toStdString() + "\r\nFout bij opslaan van "));
        // After the failure the document stays modified and no writer is busy.
        QVERIFY(hoofd->Document().Gewijzigd());
        QVERIFY(!hoofd->Document().AchtergrondBezig());
        // Clears the hook and puts the original file back, so the save on close can succeed.
        hoofd->Document().ZetAchtergrondHaak({});
        std::filesystem::remove(bestand);
        std::filesystem::rename(opzij, bestand);
        // Closing saves what the failed save left.
        QVERIFY(hoofd->SluitDocumentAf());
        AangifteDocument lezer;
        QVERIFY(lezer.Open(pad.toStdString(), AangifteDocument::Toegang::Lezen).gelukt);
        QCOMPARE(Naam(lezer), std::string("Nieuw"));
    }

    void aForeignLockAsksTheThreeWayQuestion_data() {
        // Per row: the button the user presses, what OpenBestand should return, and whether the
        // document opens read-only.
        QTest::addColumn<QString>("knop");
        QTest::addColumn<bool>("geopend");
        QTest::addColumn<bool>("alleenLezen");
        QTest::newRow("niet openen") << "btnNietOpenen" << false << false;
        QTest::newRow("alleen-lezen") << "btnAlleenLezen" << true << true;
        QTest::newRow("vrijgeven en openen") << "btnVrijgeven" << true << false;
    }
    void aForeignLockAsksTheThreeWayQuestion() {
        QFETCH(QString, knop);
        QFETCH(bool, geopend);
        QFETCH(bool, alleenLezen);
        // The lock names another host, so the program cannot judge it stale and must ask.
        const QString pad = MaakAangifte(map->path(), "klant", "Gedeeld");
        VreemdSlot(pad, "kantoor-pc-7", 4242);
        QString titel, tekst;
        BijVolgendVenster([&](QWidget* w) {
            auto* vraag = qobject_cast<QMessageBox*>(w);
            QVERIFY(vraag);
            titel = vraag->windowTitle();
            tekst = vraag->text();
            // Presses the row's button in the three-way message box.
            QTest::mouseClick(vraag->findChild<QPushButton*>(knop), Qt::LeftButton);
        });
        QCOMPARE(hoofd->OpenBestand(pad), geopend);
        QCOMPARE(titel, QStringLiteral("Wat wilt u doen"));
        QVERIFY(tekst.startsWith(
            QStringLiteral("Dit bestand wordt momenteel bewerkt door een andere gebruiker")));
        QCOMPARE(hoofd->HeeftDocument(), geopend);
        QCOMPARE(hoofd->AlleenLezen(), alleenLezen);
        // The lock file remains in every case.
        QVERIFY(QFile::exists(pad + ".O21$"));
        // The lock's lines are joined without line breaks, so the search works whatever the line
        // endings.
        std::ifstream slot((pad + ".O21$").toStdString());
        std::string regel, inhoud;
        while (std::getline(slot, regel)) inhoud += regel;
        // Released and opened: the lock is this program's now; otherwise it is untouched.
        QCOMPARE(inhoud.find("pid=" + std::to_string(::getpid())) != std::string::npos,
                 knop == QStringLiteral("btnVrijgeven"));
        if (alleenLezen) {
            QVERIFY(hoofd->windowTitle().endsWith(QStringLiteral(" (In gebruik)")));
            // A read-only opening reports SlotStatus 2, disables saving and makes the shown
            // sub-form read-only.
            QCOMPARE(hoofd->SlotStatus(), 2);
            QVERIFY(!hoofd->acties().axOpslaan->isEnabled());
            QVERIFY(hoofd->HuidigeSubform()->IsAlleenLezen());
        }
    }

    void aStaleLockIsTakenOverWithoutAQuestion() {
        const QString pad = MaakAangifte(map->path(), "klant", "Na storing");
        // The zero-filled buffer and the size minus one keep a terminating zero even for a name
        // that fills the buffer.
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        // Same host and pid 999999 make the lock stale, so it is taken over without a question.
        VreemdSlot(pad, host, 999999); // this machine, a process that no longer runs
        QVERIFY(hoofd->OpenBestand(pad));
        QVERIFY(!hoofd->AlleenLezen());
        QVERIFY(hoofd->Document().HeeftSlot());
    }

    void recentFilesListAndReopen() {
        const QString a = MaakAangifte(map->path(), "a", "A");
        const QString b = MaakAangifte(map->path(), "b", "B");
        // Opening b after a puts b at Recent item 0 and a at item 1.
        QVERIFY(hoofd->OpenBestand(a));
        QVERIFY(hoofd->OpenBestand(b));
        QCOMPARE(QString::fromStdString(hoofd->Recent().Item(0)), b);
        QCOMPARE(QString::fromStdString(hoofd->Recent().Item(1)), a);
        // axReopen[0] shows Recent item 1, here a, because item 0 is the open document. Its text
        // is "&1. " followed by the path.
        QAction* reopen = hoofd->acties().axReopen[0];
        QVERIFY(reopen->isVisible());
        QCOMPARE(reopen->text(), QStringLiteral("&1. ") + a);
        QVERIFY(!hoofd->acties().axReopen[1]->isVisible());
        // Reopening a makes a item 0 and moves b to item 1.
        reopen->trigger();
        QCOMPARE(hoofd->HuidigDocument(), a);
        QCOMPARE(QString::fromStdString(hoofd->Recent().Item(1)), b);
        // A document whose file is gone leaves the list.
        QVERIFY(QFile::remove(b + ".O21a"));
        // Rebuilding the file menu drops b, whose file is gone, leaving one entry; the reopen
        // action is hidden.
        hoofd->WijzigBestandsMenu();
        QCOMPARE(hoofd->Recent().Items().size(), 1u);
        QVERIFY(!reopen->isVisible());
    }

    void theLanguageSwitchesPagesMenusAndToolbarAtOnce() {
        // The spy counts language changes; each call of ZetTaal that actually changes the language
        // emits once.
        QSignalSpy taal(hoofd.get(), &TVynHoofdForm::taalGewijzigd);
        // BTW aangifte is not shown, yet its labels must change too.
        TestSubForm* btw = Sub("BTW aangifte"); // not shown: translated all the same
        auto label = [btw](const char* naam) {
            return btw->findChild<QLabel*>(QString::fromUtf8(naam))->text();
        };
        QMenu* bestand = hoofd->menuBar()->actions().front()->menu();
        hoofd->ZetTaal(kEngels);
        QCOMPARE(taal.count(), 1);
        QCOMPARE(label("lblAlgemeen"), QStringLiteral("General"));
        // The lookup ignores case: "BETALINGSKENMERK" is translated and comes back in the
        // dictionary's own spelling.
        QCOMPARE(label("lblBETALINGSKENMERK"), QStringLiteral("Payment reference")); // any case
        QCOMPARE(btw->findChildren<QLabel*>(QStringLiteral("lblAlgemeen")).last()->text(),
                 QStringLiteral("Algemeen ")); // a page does not trim
        QCOMPARE(label("lblConsulent"), QStringLiteral("Adviser"));
        QCOMPARE(btw->vkJa->text(), QStringLiteral("Yes"));
        QCOMPARE(hoofd->menuBar()->actions().front()->text(), QStringLiteral("&File"));
        QCOMPARE(hoofd->acties().axNieuw->text(), QStringLiteral("&New tax returnfile"));
        // The submenu's title is translated, but its item two levels down is not.
        QCOMPARE(bestand->actions()[2]->text(), QStringLiteral("E&xtra"));
        QCOMPARE(bestand->actions()[2]->menu()->actions()[0]->text(),
                 QStringLiteral("Rekenmachine"));
        // The text " Zoeken... " is trimmed and then translated.
        QCOMPARE(bestand->actions()[3]->text(), QStringLiteral("Search..."));
        QCOMPARE(hoofd->acties().axTerug->text(), QStringLiteral("Back"));
        QCOMPARE(hoofd->KnopVolgende()->text(), QStringLiteral("Next"));
        // English is stored as "1".
        QCOMPARE(Instelling("Taal"), std::string("1"));

        // A different stored value shows whether the next call writes the setting again.
        hoofd->Settings().SchrijfInstelling("Vaxito2021Solo", "Taal", "7");
        // The language is unchanged, so there is no signal and "7" stays.
        hoofd->ZetTaal(kEngels); // already active: nothing, not even the setting
        QCOMPARE(taal.count(), 1);
        QCOMPARE(Instelling("Taal"), std::string("7"));

        hoofd->ZetTaal(kNederlands);
        QCOMPARE(taal.count(), 2);
        QCOMPARE(label("lblAlgemeen"), QStringLiteral("Algemeen"));
        QCOMPARE(label("lblBETALINGSKENMERK"), QStringLiteral("Betalingskenmerk"));
        QCOMPARE(label("lblConsulent"), QStringLiteral("Consulent"));
        QCOMPARE(hoofd->menuBar()->actions().front()->text(), QStringLiteral("&Bestand"));
        QCOMPARE(bestand->actions()[3]->text(), QStringLiteral("Zoeken..."));
        QCOMPARE(hoofd->acties().axTerug->text(), QStringLiteral("&Terug"));
        // Dutch is stored as "0".
        QCOMPARE(Instelling("Taal"), std::string("0"));
    }

    // Qt's own texts (message-box buttons, file dialogs) follow the program's language.
    void qtsOwnTextsFollowTheLanguage() {
        // A new message box each time, so its Yes button text comes from the translator that is
        // active at that moment.
        auto jaKnop = [] {
            QMessageBox vraag(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                              QMessageBox::Yes | QMessageBox::No);
            return vraag.button(QMessageBox::Yes)->text();
        };
        hoofd->ZetTaal(kNederlands);
        QCOMPARE(jaKnop(), QStringLiteral("&Ja"));
        hoofd->ZetTaal(kEngels);
        QCOMPARE(jaKnop(), QStringLiteral("&Yes"));
        hoofd->ZetTaal(kNederlands);
        QCOMPARE(jaKnop(), QStringLiteral("&Ja"));
    }

    void theLanguageIsKeptForTheNextStart() {
        // BijAfsluiten stores the language; Start then builds a new window, which reads it back as
        // HuidigeTaal 1.
        hoofd->ZetTaal(kEngels);
        hoofd->BijAfsluiten();
        Start({});
        QCOMPARE(hoofd->HuidigeTaal(), 1);
        QCOMPARE(Sub("Algemeen")->findChild<QLabel*>(QStringLiteral("lblAlgemeen"))->text(),
                 QStringLiteral("General"));
        // Set back to Dutch because the settings folder is kept for the rest of the run.
        hoofd->ZetTaal(kNederlands);
    }

    void crashRecoveryReopensTheLastDocument() {
        const QString pad = MaakAangifte(map->path(), "klant", "Na crash");
        QVERIFY(hoofd->OpenBestand(pad));
        // The flag reads "0" while a document is open.
        QCOMPARE(Instelling("Correct_afgesloten"), std::string("0")); // 0 while running
        // The program ends without closing: its lock stays behind, as after a crash.
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        // Destroying the window without BijAfsluiten leaves the flag at "0" and the lock in place,
        // as after a crash.
        hoofd.reset();
        // Rewrites the lock as if a process on this host had died, so the next start can take it
        // over.
        VreemdSlot(pad, host, 999999);
        sink->WisGetoond();
        Start({});
        // The start shows one message, reopens the document in write mode and reads its data.
        QCOMPARE(sink->GetoondeTeksten().size(), 1u);
        QCOMPARE(sink->GetoondeTeksten()[0],
                 "Vaxito2021 werd niet correct afgesloten.\r\nHet desbetreffende bestand wordt "
                 "nu heropend: \r\n" +
                     pad.toStdString() + "\r\nControleer of er gegevens verloren zijn gegaan.");
        QCOMPARE(hoofd->HuidigDocument(), pad);
        QVERIFY(!hoofd->AlleenLezen()); // the stale lock was taken over
        QCOMPARE(Naam(hoofd->Document()), std::string("Na crash"));

        // A normal close writes 1, and the next start opens nothing by itself.
        QVERIFY(hoofd->close());
        QCOMPARE(Instelling("Correct_afgesloten"), std::string("1"));
        QVERIFY(!QFile::exists(pad + ".O21$"));
        sink->WisGetoond();
        Start({});
        QVERIFY(sink->GetoondeTeksten().empty());
        QVERIFY(!hoofd->HeeftDocument());
        // After a normal end the next start opens nothing; Recent item 0 is empty and the document
        // sits at item 1.
        QCOMPARE(hoofd->Recent().Item(0), std::string()); // an empty entry 0
        QCOMPARE(QString::fromStdString(hoofd->Recent().Item(1)), pad);
    }

    void theCommandLineOpensADocument() {
        const QString pad = MaakAangifte(map->path(), "klant", "Via opdrachtregel");
        hoofd->BijAfsluiten();
        // A path with its extension on the command line opens that document.
        Start({pad + ".O21a"});
        QCOMPARE(hoofd->HuidigDocument(), pad);
        hoofd->BijAfsluiten();
        // The path also opens without an extension when it follows "/s".
        Start({QStringLiteral("/s"), pad});
        QCOMPARE(hoofd->HuidigDocument(), pad);
        hoofd->BijAfsluiten();
        // "/s" and "/g" without a path open nothing.
        Start({QStringLiteral("/s"), QStringLiteral("/g")});
        QVERIFY(!hoofd->HeeftDocument());
    }

    void closingAsksForAModifiedDocument() {
        const QString pad = MaakAangifte(map->path(), "klant", "Oud");
        QVERIFY(hoofd->OpenBestand(pad));
        TypNaam(QStringLiteral("Gewijzigd"));
        // Cancel refuses the close: the window stays and the flag stays "0".
        sink->BeantwoordVolgende(mrCancel);
        QVERIFY(!hoofd->close());
        QVERIFY(hoofd->isVisible());
        QCOMPARE(Instelling("Correct_afgesloten"), std::string("0"));
        // No closes without saving: the flag becomes "1", "WindowsState" is "Normaal" and the lock
        // is gone.
        sink->BeantwoordVolgende(mrNo);
        QVERIFY(hoofd->close());
        QCOMPARE(Instelling("Correct_afgesloten"), std::string("1"));
        QCOMPARE(Instelling("WindowsState"), std::string("Normaal"));
        QVERIFY(!QFile::exists(pad + ".O21$"));
    }

    void preferencesColoursAndTheReadOnlyTint() {
        TVoorkeuren v = hoofd->Voorkeuren();
        // Default colour schema 'W' with its window-text colour.
        QCOMPARE(hoofd->KleurSchema(), 'W');
        QCOMPARE(hoofd->palette().color(QPalette::WindowText), QColor(0x33, 0x33, 0x33));
        v.kleur = "Z";
        v.formGrootte = 12;
        v.automatischeOpslag = true;
        // BewaarVoorkeuren applies the new values at once and writes "Kleur", "FormGrootte" and
        // "Automatische_opslag".
        hoofd->BewaarVoorkeuren(v);
        QCOMPARE(hoofd->KleurSchema(), 'Z');
        QCOMPARE(hoofd->palette().color(QPalette::Window), QColor(0x50, 0x50, 0x50));
        QCOMPARE(hoofd->font().pointSize(), 12);
        QVERIFY(hoofd->IsAutomatischOpslaan());
        QCOMPARE(Instelling("Kleur"), std::string("Z"));
        QCOMPARE(Instelling("FormGrootte"), std::string("12"));
        QCOMPARE(Instelling("Automatische_opslag"), std::string("1"));

        // A document in use elsewhere, opened read-only: the tint of "in use".
        const QString pad = MaakAangifte(map->path(), "klant", "Gedeeld");
        VreemdSlot(pad, "kantoor-pc-7", 4242);
        // Chooses read-only in the lock question.
        BijVolgendVenster([](QWidget* w) {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnAlleenLezen")),
                              Qt::LeftButton);
        });
        QVERIFY(hoofd->OpenBestand(pad));
        // A read-only document sets schema 'R'.
        QCOMPARE(hoofd->KleurSchema(), 'R');
        QCOMPARE(hoofd->palette().color(QPalette::Window), QColor(0xFF, 0xE8, 0xE8));
        v.kleur = "N"; // remembered for later, the tint stays
        // PasVoorkeurenToe remembers 'N', but 'R' stays while the read-only document is open.
        hoofd->PasVoorkeurenToe(v);
        QCOMPARE(hoofd->KleurSchema(), 'R');
        // Once the document is dropped, the remembered 'N' applies.
        hoofd->ResetAlles();
        QCOMPARE(hoofd->KleurSchema(), 'N');
    }

    void aStartKeepsTheWindowOnTheScreen() {
        // FormGrootte 400 is far too large for any screen.
        hoofd->Settings().SchrijfInstelling("Vaxito2021Solo", "PosX", "-5000");
        hoofd->Settings().SchrijfInstelling("Vaxito2021Solo", "PosY", "-5000");
        hoofd->Settings().SchrijfInstelling("Vaxito2021Solo", "FormGrootte", "400");
        hoofd->BijAfsluiten();
        // The off-screen position is written again after BijAfsluiten, so the next Start reads
        // these values whatever closing stored.
        hoofd->Settings().SchrijfInstelling("Vaxito2021Solo", "PosX", "-5000");
        hoofd->Settings().SchrijfInstelling("Vaxito2021Solo", "PosY", "-5000");
        Start({});
        const QRect scherm = QGuiApplication::primaryScreen()->availableGeometry();
        // The size is limited to the screen height divided by 71, e.g. 15 on a screen 1080 high.
        QVERIFY(hoofd->Voorkeuren().formGrootte <= scherm.height() / 71);
        // The position is moved onto the available area of the primary screen.
        QVERIFY(scherm.contains(QPoint(*hoofd->Voorkeuren().posX, *hoofd->Voorkeuren().posY)));
        TVoorkeuren v = hoofd->Voorkeuren();
        // Set back to 9 because settings last for the whole run.
        v.formGrootte = 9;
        hoofd->BewaarVoorkeuren(v);
    }

    // "LogTime" set: at the end of start-up the steps and their times are shown in a window
    // beside the main window, which does not wait for it.
    void startupTimesAreShownWhenLogged() {
        QVERIFY(!hoofd->findChild<QDialog*>(QStringLiteral("TfrmResults")));
        // The setting takes effect at the next start, so the window is closed, destroyed and built
        // again.
        hoofd->Settings().SchrijfInstelling("Vaxito2021Solo", "LogTime", "1");
        hoofd->BijAfsluiten();
        hoofd.reset();
        Start({});
        // Switched off at once, so later starts show no result window.
        hoofd->Settings().SchrijfInstelling("Vaxito2021Solo", "LogTime", "0");
        auto* venster = hoofd->findChild<QDialog*>(QStringLiteral("TfrmResults"));
        QVERIFY(venster);
        QVERIFY(venster->isVisible());
        QVERIFY(!venster->isModal());
        QCOMPARE(venster->windowTitle(), QStringLiteral("Opstartresultaten"));
        const QStringList regels =
            venster->findChild<QPlainTextEdit*>()->toPlainText().split(QLatin1Char('\n'));
        // One line per logged step.
        QCOMPARE(regels.size(), hoofd->OpstartLog().size());
        // Each step but the last carries the milliseconds it took, right-aligned in 8.
        QVERIFY(QRegularExpression(QStringLiteral("^TVynHoofdForm\\.BouwVyn  [ 0-9]{7}[0-9]$"))
                    .match(regels.front())
                    .hasMatch());
        QCOMPARE(regels.back(), QStringLiteral("Einde opstarten"));
    }

    // F1 asks for the topic of the entry shown (its name, when the page names no keyword of its
    // own); the framework has no manual and says so.
    void helpAsksForTheKeywordOfTheEntryShown() {
        // Bedrijfsgegevens names no keyword of its own, so its name serves.
        QCOMPARE(hoofd->HelpSleutel(), QStringLiteral("Bedrijfsgegevens"));
        Toets(Qt::Key_F1);
        QCOMPARE(sink->GetoondeTeksten().back(), std::string("Geen help beschikbaar"));
        Toets(Qt::Key_PageDown);
        QCOMPARE(hoofd->HelpSleutel(), QStringLiteral("Overzicht"));
    }

    void theScreenPrintGoesToAPdfWithoutAPrinter() {
        hoofd->pdf = QDir(map->path()).filePath(QStringLiteral("scherm.pdf"));
        // Cancel on the question: no file is written.
        sink->BeantwoordVolgende(mrCancel);
        Toets(Qt::Key_F12, Qt::AltModifier);
        QCOMPARE(sink->GetoondeTeksten().back(),
                 "Afdruk scherm naar " + hoofd->pdf.toStdString() + "?");
        QVERIFY(!QFile::exists(hoofd->pdf));
        // The second press gets an automatic answer and writes the PDF.
        Toets(Qt::Key_F12, Qt::AltModifier);
        QFile pdf(hoofd->pdf);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The file starts with "%PDF-" and is larger than 2000 bytes.
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 2000);
        // Neither the group nor others may read the file.
        QCOMPARE(pdf.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    // Runs only when VAXITO_SCHERMAFDRUK names an output folder; it saves four PNG screenshots
    // there and checks nothing else.
    void schermafdruk() {
        const QByteArray omgeving = qgetenv("VAXITO_SCHERMAFDRUK");
        if (omgeving.isEmpty()) QSKIP("VAXITO_SCHERMAFDRUK is not set");
        const QDir doel(QString::fromLocal8Bit(omgeving));
        const QString pad = MaakAangifte(map->path(), "klant", "Bakkerij De Korenschoof");
        QVERIFY(hoofd->OpenBestand(pad));
        Sub("BTW aangifte")->ongeldig = {1};
        QVERIFY(hoofd->GaNaarAdres(QStringLiteral("\\BTW aangifte\\Berekening")));
        hoofd->ZetVasteWaarschuwing(6, "Controleer de omzet");
        // The note is set directly for the current page, so F8 opens the editor with text in it.
        hoofd->ZetNotitie({QStringLiteral("Bellen over 1a")});
        hoofd->InfoVeld(0)->setText(QStringLiteral("klant.O21a"));
        QApplication::processEvents();
        QVERIFY(hoofd->grab().save(doel.filePath(QStringLiteral("hoofdvenster-navigatie.png"))));

        BijVolgendVenster([&](QWidget* w) {
            QVERIFY(w->grab().save(doel.filePath(QStringLiteral("hoofdvenster-notitie.png"))));
            // Escape closes the note editor after the picture is taken.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Toets(Qt::Key_F8);

        // Marked unmodified, so ResetAlles asks nothing.
        hoofd->Document().ZetGewijzigd(false);
        hoofd->ResetAlles();
        const QString ander = MaakAangifte(map->path(), "gedeeld", "Gedeeld");
        VreemdSlot(ander, "kantoor-pc-7", 4242);
        BijVolgendVenster([&](QWidget* w) {
            QVERIFY(w->grab().save(doel.filePath(QStringLiteral("hoofdvenster-slotvraag.png"))));
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnAlleenLezen")),
                              Qt::LeftButton);
        });
        QVERIFY(hoofd->OpenBestand(ander));
        QApplication::processEvents();
        QVERIFY(hoofd->grab().save(doel.filePath(QStringLiteral("hoofdvenster-alleen-lezen.png"))));
    }
};

// Runs each private slot in turn, with init before and cleanup after each one; the .moc include
// below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(HoofdFormTest)
#include "HoofdFormTest.moc"
