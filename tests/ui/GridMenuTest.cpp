// The column grid's clipboard, block operations, right-click menu and choosers, driven with keys
// and clicks on a page bound to a real declaration.

#include "document/AangifteDocument.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TGridCopyDlg.h"
#include "framework/ui/TKiesDatumDlg.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TLandcodeDlg.h"
#include "framework/ui/TVynSubForm.h"
#include "model/Slots.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace vaxito;

namespace {

// Builds a column definition with validation type, header and character limit.
KolomDefinitie Kol(TvalType t, const char* kop, int maxKars = 0) {
    KolomDefinitie k;
    k.Validatie = t;
    k.KopRegel = kop;
    k.MaxKars = maxKars;
    return k;
}

// A 2 x 3 block of number columns for the clipboard and row operations, and a one-row text grid
// whose first column is limited to 3 characters. The text grid gets the country-code, date and
// calendar items.
class GridPagina : public TVynSubForm {
public:
    explicit GridPagina(AangifteDocument& doc) : TVynSubForm(doc) {
        setObjectName(QStringLiteral("GridPagina"));
        auto* vorm = new QVBoxLayout(this);
        kgBlok = new TKolomGrid(this);
        kgBlok->setObjectName(QStringLiteral("kgBlok"));
        kgBlok->ZetKolommen({Kol(TvalType::valPosInt, "Omzet"), Kol(TvalType::valInt, "Btw")});
        kgBlok->ZetRijen(3);
        vorm->addWidget(kgBlok);
        kgTekst = new TKolomGrid(this);
        kgTekst->setObjectName(QStringLiteral("kgTekst"));
        kgTekst->ZetKolommen({Kol(TvalType::valTekst, "Plaats", 3),
                              Kol(TvalType::valDatumEE, "Datum"),
                              Kol(TvalType::valTekst, "Omschrijving", 20)});
        vorm->addWidget(kgTekst);
    }

    // Every cell of the block is bound, so the shifted, emptied and copied rows can all be read
    // back from the document.
    void KoppelVariabelen() override {
        TVynSubForm::KoppelVariabelen();
        const int p = Document().aangifte().HuidigeBtwPeriode();
        KoppelCel(0, 0, kgBlok, DatumAdres::Getal(p, B_NettoOmzetEenentwintig));
        KoppelCel(1, 0, kgBlok, DatumAdres::Getal(p, B_btwBedragEenentwintig));
        KoppelCel(0, 1, kgBlok, DatumAdres::Getal(p, B_NettoOmzetnegen));
        KoppelCel(1, 1, kgBlok, DatumAdres::Getal(p, B_btwBedragnegen));
        KoppelCel(0, 2, kgBlok, DatumAdres::Getal(p, B_diensten));
        KoppelCel(1, 2, kgBlok, DatumAdres::Getal(p, B_BTWOverigeprodukten));
        KoppelCel(0, 0, kgTekst, DatumAdres::Algemeen(Plaats));
        KoppelCel(1, 0, kgTekst, DatumAdres::Algemeen(G_DatumOndertekening));
        KoppelCel(2, 0, kgTekst, DatumAdres::Algemeen(Bedrijfsnaam));
    }
    // Counts recalculations; the paste test expects exactly one for a whole block.
    void BerekenWeergave() override { ++berekeningen; }

    TKolomGrid* kgBlok;
    TKolomGrid* kgTekst;
    int berekeningen = 0;
};

void Typ(const QString& tekst) {
    for (QChar c : tekst) {
        QWidget* doel = QApplication::focusWidget();
        QVERIFY(doel);
        QTest::sendKeyEvent(QTest::Click, doel, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Toets(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* doel = QApplication::focusWidget();
    QVERIFY(doel);
    QTest::keyClick(doel, toets, mods);
}

// Separators are listed as "-", so a whole menu can be compared as one list of titles.
QStringList Titels(QMenu* menu) {
    QStringList uit;
    for (QAction* a : menu->actions()) uit << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return uit;
}

// Matches the title exactly, including the '&' mnemonic, and returns the first match or null.
QAction* Actie(QMenu* menu, const QString& titel) {
    for (QAction* a : menu->actions())
        if (a->text() == titel) return a;
    return nullptr;
}

// Clicks the centre of the action's rectangle in the open menu, as a user would. A missing title
// fails with the title as the message.
void KlikActie(QMenu* menu, const QString& titel) {
    QAction* a = Actie(menu, titel);
    QVERIFY2(a, qPrintable(titel));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
}

} // namespace

class GridMenuTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AangifteDocument> doc;
    std::unique_ptr<GridPagina> pagina;
    std::shared_ptr<DialoogMeldingSink> sink;
    int periode = 0;

    std::int32_t Getal(int slot) { return doc->aangifte().Getal(periode, slot); }
    QString Cel(TKolomGrid* g, int k, int r) { return QString::fromStdString(g->CelTekst(k, r)); }
    // Shift+F10 opens the grid's context menu. The menu is found as the active popup, and null
    // means no menu opened.
    QMenu* OpenMenu() {
        Toets(Qt::Key_F10, Qt::ShiftModifier);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Waits until the grid's editor has focus, because the key helpers send to the focus widget.
    void NaarCel(TKolomGrid* g, int k, int r) {
        g->GaNaarCel(k, r);
        QTRY_COMPARE(QApplication::focusWidget(), g->Editor());
    }

private slots:
    void init() {
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        // The calculator opener and country list are static. They are cleared in init and cleanup
        // so that the menu items and typing rules depend only on what each test sets.
        TKolomGrid::ZetRekenmachineOpener({});
        TKolomGrid::ZetLandenLijst({});
        doc = std::make_unique<AangifteDocument>();
        doc->Nieuw();
        doc->ZetGewijzigd(false);
        periode = doc->aangifte().HuidigeBtwPeriode();
        pagina = std::make_unique<GridPagina>(*doc);
        pagina->resize(520, 260);
        pagina->show();
        QVERIFY(QTest::qWaitForWindowActive(pagina.get()));
        pagina->StartSubForm(0);
        QTRY_COMPARE(QApplication::focusWidget(), pagina->kgBlok->Editor());
        // An empty clipboard is what makes Plak disabled in the menu test.
        QApplication::clipboard()->clear();
    }
    void cleanup() {
        pagina.reset();
        doc.reset();
        TKolomGrid::ZetRekenmachineOpener({});
        TKolomGrid::ZetLandenLijst({});
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    void blokPlakkenVultCellenMetEenBerekening() {
        // Cells are separated by tabs and rows by CRLF. "1.000" is read as 1000, with the dot as a
        // thousands separator.
        QApplication::clipboard()->setText(QStringLiteral("1.000\t210\r\n2000\t180\r\n"));
        const int voor = pagina->berekeningen;
        Toets(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Getal(B_NettoOmzetEenentwintig), 1000);
        QCOMPARE(Getal(B_btwBedragEenentwintig), 210);
        QCOMPARE(Getal(B_NettoOmzetnegen), 2000);
        QCOMPARE(Getal(B_btwBedragnegen), 180);
        // The whole block causes one recalculation, not one per cell.
        QCOMPARE(pagina->berekeningen - voor, 1);
        QVERIFY(doc->Gewijzigd());
        // The focus is back on the start cell, in edit form.
        QCOMPARE(pagina->kgBlok->Kol(), 0);
        QCOMPARE(pagina->kgBlok->Rij(), 0);
        QCOMPARE(pagina->kgBlok->Editor()->text(), QStringLiteral("1000"));
        // One undo step takes the whole block back.
        Toets(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Getal(B_NettoOmzetEenentwintig), 0);
        QCOMPARE(Getal(B_btwBedragnegen), 0);
    }

    void blokMetFouteCelSchrijftNiets() {
        // Pasted into the last column: the third column of the block falls off.
        NaarCel(pagina->kgBlok, 1, 0);
        // Started in column 1, 5 and -8 land in that column, which allows negatives; 6, 7 and 9
        // fall outside the grid.
        QApplication::clipboard()->setText(QStringLiteral("5\t6\t7\n-8\t9\n"));
        Toets(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Getal(B_btwBedragEenentwintig), 5);
        QCOMPARE(Getal(B_btwBedragnegen), -8);
        sink->WisGetoond();
        NaarCel(pagina->kgBlok, 0, 0);
        QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n-3\t4\r\n"));
        // "-3" is refused by the positive-only column 0, and the whole block is dropped. 1 is not
        // written either, and the earlier 5 stays.
        Toets(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(sink->GetoondeTeksten().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(sink->GetoondeTeksten().front()),
                 QStringLiteral("U heeft een of meer onacceptabele karakters ingevoerd.\r\n"
                                "Verwijder het \"-\" teken uit \"-3\""));
        QCOMPARE(Getal(B_NettoOmzetEenentwintig), 0);
        QCOMPARE(Getal(B_btwBedragEenentwintig), 5);
    }

    // A pasted number is committed at once; cents in a whole-euro cell are refused, never rounded.
    void plakInEenCelBevestigtEnWeigertCenten() {
        NaarCel(pagina->kgBlok, 1, 0);
        QApplication::clipboard()->setText(QStringLiteral("1.234"));
        Toets(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Getal(B_btwBedragEenentwintig), 1234);
        // The editor holds the edit form "1234", without the dot, so Backspace leaves "123".
        Toets(Qt::Key_Backspace); // edit form "1234": the last digit goes
        QCOMPARE(pagina->kgBlok->Editor()->text(), QStringLiteral("123"));
        pagina->kgBlok->Editor()->selectAll();
        sink->WisGetoond();
        // "1.234,7" has cents. It is refused with one message, the stored 1234 and the editor's
        // "123" stay, and nothing is rounded.
        QApplication::clipboard()->setText(QStringLiteral("1.234,7"));
        Toets(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(sink->GetoondeTeksten().size(), std::size_t{1});
        QCOMPARE(Getal(B_btwBedragEenentwintig), 1234);
        QCOMPARE(pagina->kgBlok->Editor()->text(), QStringLiteral("123"));
    }

    void overschrijfModusSelecteertDeCel() {
        Typ(QStringLiteral("77"));
        Toets(Qt::Key_Tab);
        // In overwrite mode, returning to the cell holding 77 selects its text, so typing "5"
        // replaces it and gives 5, not 775.
        pagina->kgBlok->ZetOverwriteMode(true);
        Toets(Qt::Key_Tab, Qt::ShiftModifier);
        Typ(QStringLiteral("5"));
        Toets(Qt::Key_Tab);
        QCOMPARE(Getal(B_NettoOmzetEenentwintig), 5);
    }

    // The number columns offer euro/guilder conversion and Doorkopieren. The text grid, with a
    // country list and a calculator installed, offers calculator, date, country code and calendar
    // instead and no Doorkopieren.
    void menuHeeftDeJuisteItems() {
        QMenu* menu = OpenMenu();
        QVERIFY(menu);
        QCOMPARE(Titels(menu), (QStringList{"&Ongedaan maken", "&Kopieer", "&Plak", "K&nip", "-",
                                            "&Invoegen blanco regel", "&Leegmaken regel", "-",
                                            "&Euro naar gulden", "&Gulden naar euro", "-",
                                            "Kopieer/wis &meerdere cellen...", "&Doorkopieren"}));
        QCOMPARE(Actie(menu, "&Ongedaan maken")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Z")));
        QVERIFY(!Actie(menu, "&Plak")->isEnabled()); // the clipboard is empty
        menu->close();
        // A text column of three characters, with a country list and a calculator.
        TKolomGrid::ZetLandenLijst([](int) {
            return std::vector<TKolomGrid::Land>{{"NL", "Nederland"}};
        });
        TKolomGrid::ZetRekenmachineOpener([](const TKolomGrid::RekenmachineVerzoek&) {});
        NaarCel(pagina->kgTekst, 0, 0);
        menu = OpenMenu();
        QVERIFY(menu);
        QCOMPARE(Titels(menu), (QStringList{"&Ongedaan maken", "&Kopieer", "&Plak", "K&nip", "-",
                                            "&Invoegen blanco regel", "&Leegmaken regel", "-",
                                            "&Rekenmachine", "&Datum vandaag", "Land&code",
                                            "&Kalender", "-", "Kopieer/wis &meerdere cellen..."}));
        menu->close();
    }

    void regelOperatiesViaMenuEnToetsen() {
        Typ(QStringLiteral("100"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("21"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("200"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("9"));
        NaarCel(pagina->kgBlok, 0, 0);
        QMenu* menu = OpenMenu();
        QVERIFY(menu);
        // Inserting a blank row at row 0 moves rows 0 and 1 down one place and leaves row 0 at 0.
        KlikActie(menu, QStringLiteral("&Invoegen blanco regel"));
        QCOMPARE(Getal(B_NettoOmzetEenentwintig), 0);
        QCOMPARE(Getal(B_NettoOmzetnegen), 100);
        QCOMPARE(Getal(B_btwBedragnegen), 21);
        QCOMPARE(Getal(B_diensten), 200);
        QCOMPARE(Getal(B_BTWOverigeprodukten), 9);
        // Ctrl+Delete empties the row; Ctrl+Z brings it back.
        NaarCel(pagina->kgBlok, 0, 1);
        Toets(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(Getal(B_NettoOmzetnegen), 0);
        QCOMPARE(Getal(B_btwBedragnegen), 0);
        Toets(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Getal(B_NettoOmzetnegen), 100);
        // Copy down from the first row.
        NaarCel(pagina->kgBlok, 1, 1);
        menu = OpenMenu();
        QVERIFY(menu);
        KlikActie(menu, QStringLiteral("&Doorkopieren"));
        QCOMPARE(Getal(B_BTWOverigeprodukten), 21);
    }

    void euroGuldenEnDatum() {
        Typ(QStringLiteral("100"));
        // Ctrl+F converts the cell from euros to guilders, and the test expects 100 to become 220;
        // Ctrl+E converts it back to 100.
        Toets(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(Getal(B_NettoOmzetEenentwintig), 220);
        Toets(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(Getal(B_NettoOmzetEenentwintig), 100);
        // KlokVervanger fixes the clock at 5 March 2021. Ctrl+D then writes "05032021" into the
        // date column and the written form "5 maart 2021" into a plain text column.
        KlokVervanger klok(DatumTijd{2021, 3, 5, 10, 0, 0, 0});
        NaarCel(pagina->kgTekst, 1, 0);
        Toets(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(doc->aangifte().Algemeen(G_DatumOndertekening), std::string("05032021"));
        NaarCel(pagina->kgTekst, 2, 0);
        Toets(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(doc->aangifte().Algemeen(Bedrijfsnaam), std::string("5 maart 2021"));
    }

    void rekenmachineAlleenMetOpener() {
        // Without a calculator "+" is no character for a number.
        Typ(QStringLiteral("12+"));
        QCOMPARE(pagina->kgBlok->Editor()->text(), QStringLiteral("12"));
        TKolomGrid::RekenmachineVerzoek gevraagd;
        TKolomGrid::ZetRekenmachineOpener([&gevraagd](const TKolomGrid::RekenmachineVerzoek& v) {
            gevraagd = v;
            v.plak("150");
        });
        // With an opener, "x" starts the calculator, passing the cell text "12", the operation '*'
        // and help context 102. The opener's plak call writes 150; QTRY waits until it reaches the
        // document.
        Typ(QStringLiteral("x"));
        QCOMPARE(gevraagd.start, std::string("12"));
        QCOMPARE(gevraagd.operatie, '*');
        QCOMPARE(gevraagd.helpContext, 102);
        QTRY_COMPARE(Getal(B_NettoOmzetEenentwintig), 150);
    }

    void blokDialoogWistEnKopieert() {
        QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n5\t6\n"));
        Toets(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Getal(B_BTWOverigeprodukten), 6);
        NaarCel(pagina->kgBlok, 1, 1);
        QString titel;
        // Shift+Down opens the modal copy dialog, which blocks, so its steps are queued before the
        // key. The dialog opens on the grid's current cell, (1,1).
        QTimer::singleShot(0, this, [&titel] {
            auto* dlg = qobject_cast<TGridCopyDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            titel = dlg->windowTitle();
            QCOMPARE(dlg->Tabel()->currentRow(), 1);
            QCOMPARE(dlg->Tabel()->currentColumn(), 1);
            // Extend the selection one row down, then wipe.
            QTest::keyClick(dlg->Tabel(), Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(dlg->Tabel(), Qt::Key_Delete);
        });
        // Shift+Down inside the dialog extends the selection to (1,2), and Delete wipes (1,1) and
        // (1,2). Column 0's 5 stays.
        Toets(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(titel, QStringLiteral("Bewerken meerdere cellen"));
        QCOMPARE(Getal(B_btwBedragnegen), 0);
        QCOMPARE(Getal(B_BTWOverigeprodukten), 0);
        QCOMPARE(Getal(B_diensten), 5);
        // Ctrl+C copies the selected cells' edit forms.
        NaarCel(pagina->kgBlok, 0, 0);
        QTimer::singleShot(0, this, [] {
            auto* dlg = qobject_cast<TGridCopyDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QTest::keyClick(dlg->Tabel(), Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(dlg->Tabel(), Qt::Key_C, Qt::ControlModifier);
        });
        Toets(Qt::Key_Down, Qt::ShiftModifier);
        // The copy holds column 0, rows 0 and 1, each row ended with CRLF.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\r\n3\r\n"));
        // Only when the environment variable is set, the dialog is built directly from the grid's
        // columns and texts for a screenshot.
        if (const QByteArray map = qgetenv("VAXITO_SCHERMAFDRUK"); !map.isEmpty()) {
            TGridCopyDlg dlg(
                std::vector<KolomDefinitie>{pagina->kgBlok->Kolom(0), pagina->kgBlok->Kolom(1)},
                pagina->kgBlok->Teksten(), {"Omzet", "Btw"}, 0, 0, pagina.get());
            dlg.show();
            QVERIFY(dlg.grab().save(QDir(QString::fromLocal8Bit(map))
                                        .filePath(QStringLiteral("grid-meerdere-cellen.png"))));
        }
    }

    void landcodeKiezer() {
        // The list depends on soort; only soort 0 adds LU. The test expects L to select LU after
        // the Alle button is clicked.
        TKolomGrid::ZetLandenLijst([](int soort) {
            std::vector<TKolomGrid::Land> l{
                {"BE", "Belgi\xEB"}, {"DE", "Duitsland"}, {"FR", "Frankrijk"}};
            if (soort == 0) l.push_back({"LU", "Luxemburg"});
            return l;
        });
        NaarCel(pagina->kgTekst, 0, 0);
        Typ(QStringLiteral("de"));
        QString titel;
        QTimer::singleShot(0, this, [&titel] {
            auto* dlg = qobject_cast<TLandcodeDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);

            titel = dlg->windowTitle();
            // The typed "de" is expected to preselect the code "DE".
            QCOMPARE(dlg->Code(), std::string("DE")); // the cell's code is preselected
            QTest::mouseClick(dlg->AlleKnop(), Qt::LeftButton);
            // After the click, the button reads "&Terug".
            QCOMPARE(dlg->AlleKnop()->text(), QStringLiteral("&Terug"));
            QTest::keyClick(dlg, Qt::Key_L);
            QCOMPARE(dlg->Code(), std::string("LU"));
            QTest::keyClick(dlg, Qt::Key_Return);
        });
        Toets(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(titel, QStringLiteral("Landcode invoegen"));
        QCOMPARE(doc->aangifte().Algemeen(Plaats), std::string("LU"));
    }

    void kalenderKiestEenDatum() {
        // From 5 March, Right moves one day and Down one week, giving 13 March, which Return
        // accepts.
        KlokVervanger klok(DatumTijd{2021, 3, 5, 10, 0, 0, 0});
        NaarCel(pagina->kgTekst, 1, 0);
        QTimer::singleShot(0, this, [] {
            auto* dlg = qobject_cast<TKiesDatumDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);

            QCOMPARE(dlg->windowTitle(), QStringLiteral("Kies datum"));
            QCOMPARE(dlg->Datum(), std::string("05032021"));
            QWidget* kal =
                dlg->Kalender()->focusProxy() ? dlg->Kalender()->focusProxy() : dlg->Kalender();
            QTest::keyClick(kal, Qt::Key_Right);
            QTest::keyClick(kal, Qt::Key_Down);
            QCOMPARE(dlg->Datum(), std::string("13032021"));
            QTest::keyClick(kal, Qt::Key_Return);
        });
        Toets(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(doc->aangifte().Algemeen(G_DatumOndertekening), std::string("13032021"));
        // Cancelled: today.
        NaarCel(pagina->kgTekst, 1, 0);
        // When the calendar is cancelled with Esc, the test expects today's date, 5 March, to be
        // written, not the 13 March stored before.
        QTimer::singleShot(
            0, this, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        Toets(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(doc->aangifte().Algemeen(G_DatumOndertekening), std::string("05032021"));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot of GridMenuTest.
QTEST_MAIN(GridMenuTest)
#include "GridMenuTest.moc"
