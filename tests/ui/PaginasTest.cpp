// The main window and its pages driven as a user does: clicks into cells, typed figures, Tab and
// the buttons of the pages and dialogs. The end-to-end case compares the saved declaration item
// for item with the one vaxito-cli import makes from the same figures.

#include "app/HoofdActies.h"
#include "app/TBTWHoofdForm.h"
#include "cli/Cli.h"
#include "document/AangifteDocument.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/TaalTabel.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/DocumentSignalen.h"
#include "framework/ui/HelpVenster.h"
#include "framework/ui/TCalcLabel.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TfrmInstellingen.h"
#include "model/Slots.h"
#include "pages/ui/IcpLijstModel.h"
#include "pages/ui/PaginaHulp.h"
#include "pages/ui/TBTWiclInvoer.h"
#include "pages/ui/TNbSfAdres.h"
#include "pages/ui/TTNbSfICP.h"
#include "pages/ui/TdlgIcpKopieer.h"
#include "pages/ui/TdlgKantoor.h"
#include "pages/ui/TdlgWaarschuwingen.h"
#include "pages/ui/TfrmOB.h"
#include "pages/ui/TfrmSuppletie.h"
#include "settings/Instellingen.h"
#include "storage/TBtwStream.h"
#include "tools/ui/TdlgBtwCalculator.h"
#include "ui/VensterOmgeving.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

using namespace vaxito;
namespace fs = std::filesystem;

namespace {

// Sends each character as its own key event to whichever widget has focus at that moment, looked
// up again per character, so the text goes where a user's typing would go. Key_unknown with the
// character as text makes the widget see only the typed text, not a key code. A failed focus check
// returns from this helper only.
void Typ(const QString& tekst) {
    for (QChar c : tekst) {
        QWidget* doel = QApplication::focusWidget();
        QVERIFY(doel);
        QTest::sendKeyEvent(QTest::Click, doel, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Clicks into a cell, types the text and leaves the cell with Tab.
void Cel(TKolomGrid* grid, int kolom, int rij, const QString& tekst) {
    // A hidden grid cannot take the click below, so the grid's object name is reported instead of
    // a bare focus timeout.
    QVERIFY2(grid->isVisible(), qPrintable(grid->objectName()));
    // The click goes to the centre of the cell's rectangle in viewport coordinates, so it has to
    // go to the viewport and not to the grid itself.
    const QRect r = grid->visualRect(grid->model()->index(rij, kolom));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    // Waits up to QTest's default timeout until the grid's editor has focus and the grid's own
    // current column and row are the clicked cell; typing before that would go to the wrong
    // widget.
    QTRY_VERIFY2(QApplication::focusWidget() == grid->Editor() && grid->Kol() == kolom &&
                     grid->Rij() == rij,
                 qPrintable(grid->objectName()));
    // Selecting all makes the typed text replace what the cell held instead of being added to it.
    grid->Editor()->selectAll();
    Typ(tekst);
    // Tab leaves the cell, which is what commits the typed value; the short wait lets the events
    // that follow from the commit run before the caller checks anything.
    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
    QTest::qWait(20);
}

// Flattens a JSON value into path -> text, so two declarations compare item by item.
void Plat(const QJsonValue& v, const QString& pad, std::map<QString, QString>& uit) {
    // Objects add "/key" and arrays add "[index]" to the path, so {"a":{"b":[5]}} becomes the
    // single entry "/a/b[0]" -> "[5]".
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) Plat(it.value(), pad + "/" + it.key(), uit);
    } else if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (int i = 0; i < a.size(); ++i) Plat(a.at(i), pad + "[" + QString::number(i) + "]", uit);
    } else {
        // A scalar is written inside a one-element array because QJsonDocument serialises only
        // objects and arrays; this keeps the JSON type in the text, so the string "1" and the
        // number 1 give different values.
        uit[pad] = QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
    }
}

// Runs the command line's export on a saved declaration file and returns its JSON output flattened
// by Plat.
std::map<QString, QString> Export(const fs::path& bestand) {
    std::istringstream in;
    std::ostringstream out, err;
    cli::Omgeving env{in, out, err};
    // The fixed today argument keeps the output from depending on the real clock, so two exports
    // made one after the other compare equal.
    const int code = cli::Voer({"--today", "15102021", "export", bestand.string()}, env);
    // On a non-zero exit the error text is only logged; output that does not parse becomes an
    // empty object and so an empty map, which the caller's size check then catches.
    if (code != 0) qWarning("export: %s", err.str().c_str());
    std::map<QString, QString> plat;
    Plat(QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object(), QString(), plat);
    return plat;
}

// Saves a PNG of the widget into the folder named by VAXITO_SCHERMAFDRUK, named after the second
// argument; without the variable it does nothing, so the calls can stay in ordinary runs.
void Schermafdruk(QWidget* w, const QString& naam) {
    const QByteArray map = qgetenv("VAXITO_SCHERMAFDRUK");
    if (map.isEmpty()) return;
    // Pending paint events are handled first so the grab shows the latest state of the widget.
    QApplication::processEvents();
    QVERIFY(w->grab().save(QDir(QString::fromLocal8Bit(map)).filePath(naam + ".png")));
}

} // namespace

// Takes the help pages the program opens instead of a browser.
class UrlOntvanger : public QObject {
    Q_OBJECT
public:
    // The URLs handed to Open, kept in the order they arrived.
    QList<QUrl> geopend;
public slots:
    void Open(const QUrl& url) { geopend << url; }
};

// Qt Test calls init before and cleanup after each private slot, so every case starts with a new
// main window and a new, empty declaration. The folder map, the message sink sink, the clock klok
// and Begin, Eind and BewaarLeeg are used here without being declared in this class and come from
// the VensterOmgeving base.
class PaginasTest : public QObject, public vaxito::test::VensterOmgeving {
    Q_OBJECT

private:
    // The window is created in init and destroyed in cleanup; holding it in a unique_ptr lets
    // cleanup destroy it before Eind runs.
    std::unique_ptr<TBTWHoofdForm> venster;

    // qobject_cast gives null when the named subform is not of type T; the tests use the result
    // without checking it.
    template <class T> T* Pagina(const char* naam) {
        return qobject_cast<T*>(venster->GeefSubform(QString::fromLatin1(naam)));
    }
    // Makes a page of a subform current as a user would; the short wait lets the page be laid out
    // before its grids are clicked, since Cel needs a visible grid.
    void Toon(const char* sub, const char* pagina) {
        QVERIFY(venster->AktiveerSubform(QString::fromLatin1(sub), QString::fromLatin1(pagina)));
        QTest::qWait(30);
    }

private slots:
    void init() {
        // Begin comes first: the folder map that the rest of init uses only has meaning after it.
        Begin("paginas");
        // An office folder as an earlier version kept it: in the desktop's own settings.
        QSettings().setValue(QStringLiteral("Vaxito2021Solo/Dir_Kantoor"),
                             QString::fromStdString((map / "kantoor").string()));
        venster = std::make_unique<TBTWHoofdForm>();
        // The storage folder is set before BouwVyn so the built window works in the test's folder.
        venster->ZetOpslagMap(QString::fromStdString(map.string()));
        venster->ZetOpdrachtregel({});
        venster->BouwVyn();
        venster->show();
        // Clicks from QTest only reach widgets that are on screen, so every test waits here for
        // the window to be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(venster.get()));
        // The declaration the test fills, saved empty first so that saving needs no dialog.
        QVERIFY(BewaarLeeg("gui"));
        // Every test works on this same file; the end-to-end case later exports it under this
        // name.
        QVERIFY(venster->OpenBestand(QString::fromStdString((map / "gui.O21a").string())));
    }
    void cleanup() {
        venster.reset();
        Eind();
    }

    // Fills a quarterly declaration and an ICP statement through the pages, saves it, imports the
    // same figures from a JSON file through the command line and requires the two saved files to
    // export to the same JSON, path for path and value for value.
    void kwartaalEnIcpOpgaafZoalsDeCliZeMaakt() {
        Toon("Algemeen", "Bedrijfsgegevens");
        auto* adres = Pagina<TNbSfAdres>("Algemeen");
        Cel(adres->kgNaam, 0, 0, QStringLiteral("Groothandel Visser BV"));
        Cel(adres->kgBtwNummer, 0, 0, QStringLiteral("811111106"));
        Cel(adres->kgVolgnummer, 0, 0, QStringLiteral("01"));
        // An empty warning label means the typed VAT number was accepted.
        QCOMPARE(adres->lblBtwWaarschuwing->text(), QString());

        Toon("BTW aangifte", "Periode");
        auto* ob = Pagina<TfrmOB>("BTW aangifte");
        // The test expects typing 41 into the period cell to make period 13 current, which the
        // page describes as the first quarter.
        Cel(ob->kgPeriode, 0, 0, QStringLiteral("41"));
        QTRY_COMPARE(venster->Document().aangifte().HuidigeBtwPeriode(), 13);
        QTRY_VERIFY(ob->lblOmschrijving->text().startsWith(QStringLiteral("1e kwartaal")));
        Toon("BTW aangifte", "Binnenland");
        Cel(ob->kg1a, 0, 0, QStringLiteral("10000"));
        Cel(ob->kg1a, 1, 0, QStringLiteral("2100"));
        Cel(ob->kg1b, 0, 0, QStringLiteral("5000"));
        Cel(ob->kg1b, 1, 0, QStringLiteral("450"));
        // The subtotal adds the tax column of both rows: 2100 + 450 = 2.550, written with a dot
        // for thousands.
        QTRY_COMPARE(ob->lblSubtotaalBinnen->text(), QStringLiteral("2.550"));
        Toon("BTW aangifte", "Berekening");
        Cel(ob->kg5b, 0, 0, QStringLiteral("1200"));
        // The pre-tax amount 1200 typed in 5b is subtracted: 2550 - 1200 = 1.350, and a positive
        // total is labelled as an amount to pay.
        QTRY_COMPARE(ob->lblTotaal->text(), QStringLiteral("1.350"));
        QCOMPARE(ob->lblTeBetalen->text(), QStringLiteral("Te betalen     "));

        // Three customers through the line dialog: the first from the page's button, the next
        // two from the dialog's own "Nieuw".
        Toon("ICP opgaaf", "ICP");
        auto* icp = Pagina<TTNbSfICP>("ICP opgaaf");
        // The list follows the lines row by row; it is never reset while the period stays.
        QSignalSpy erbij(icp->model, &QAbstractItemModel::rowsInserted);
        QSignalSpy opnieuw(icp->model, &QAbstractItemModel::modelReset);
        bool gedaan = false;
        // The page's "Nieuw" button opens the line dialog modally and blocks in its event loop, so
        // the dialog is driven from a zero-delay timer that runs inside that loop.
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<TBTWiclInvoer*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QVERIFY(QTest::qWaitForWindowExposed(dlg));
            Cel(dlg->kgAdres, 0, 0, QStringLiteral("Blumen KG"));
            Cel(dlg->kgLand, 0, 0, QStringLiteral("DE"));
            Cel(dlg->kgNummer, 0, 0, QStringLiteral("231969187"));
            Cel(dlg->kgBedragen, 0, 0, QStringLiteral("12000"));
            // The dialog shows "Ja" for a German number with an amount in column 0, as the test
            // expects.
            QTRY_COMPARE(dlg->lblInVerzending->text(), QStringLiteral("Ja"));
            QTest::mouseClick(dlg->btnNieuw, Qt::LeftButton);
            // Positie counts the lines from 1; after "Nieuw" the dialog stands on the second line.
            QTRY_COMPARE(dlg->Positie(), std::size_t{2});
            Cel(dlg->kgAdres, 0, 0, QStringLiteral("Bloemen NV"));
            Cel(dlg->kgLand, 0, 0, QStringLiteral("BE"));
            Cel(dlg->kgNummer, 0, 0, QStringLiteral("0412345678"));
            // This customer's 3000 goes into column 2 and not column 0, so it is left out of the
            // column-0 total checked later.
            Cel(dlg->kgBedragen, 2, 0, QStringLiteral("3000"));
            QTest::mouseClick(dlg->btnNieuw, Qt::LeftButton);
            QTRY_COMPARE(dlg->Positie(), std::size_t{3});
            Cel(dlg->kgAdres, 0, 0, QStringLiteral("Tulpen GmbH"));
            Cel(dlg->kgLand, 0, 0, QStringLiteral("AT"));
            Cel(dlg->kgNummer, 0, 0, QStringLiteral("U12345678"));
            Cel(dlg->kgBedragen, 0, 0, QStringLiteral("4000"));
            // Each correction row takes a year, a period code and an amount, typed in that column
            // order.
            Cel(dlg->kgCorr[0], 0, 0, QStringLiteral("2020"));
            Cel(dlg->kgCorr[0], 1, 0, QStringLiteral("k4"));
            Cel(dlg->kgCorr[0], 2, 0, QStringLiteral("-500"));
            Cel(dlg->kgCorr[2], 0, 0, QStringLiteral("2020"));
            Cel(dlg->kgCorr[2], 1, 0, QStringLiteral("k3"));
            Cel(dlg->kgCorr[2], 2, 0, QStringLiteral("250"));
            // A correction of the period itself is refused with the core's message.
            QTRY_COMPARE(QString::fromStdString(dlg->kgCorr[0]->CelTekst(3, 0)), QString());
            // Closing the dialog ends its modal loop, so the button click below returns; gedaan
            // shows that the timer's code ran to its end.
            QTest::mouseClick(dlg->btnSluiten, Qt::LeftButton);
            gedaan = true;
        });
        QTest::mouseClick(icp->btnNieuw, Qt::LeftButton);
        QTRY_VERIFY(gedaan);
        // Three lines came from three separate row insertions and no reset, as the spies record.
        QTRY_COMPARE(icp->model->rowCount(), 3);
        QCOMPARE(erbij.count(), 3);
        QCOMPARE(opnieuw.count(), 0);
        // Column 0 holds 12000 + 4000 = 16.000; the second customer's 3000 stands in another
        // column.
        QCOMPARE(icp->lblTotaal[0]->text(), QStringLiteral("16.000"));
        // The fourth total shows the -500 typed into the first correction grid.
        QCOMPARE(icp->lblTotaal[3]->text(), QStringLiteral("-500"));

        // Saving writes gui.O21a; an unmodified document afterwards shows that the save went
        // through without a dialog.
        venster->Actie(QStringLiteral("axOpslaan"))->trigger();
        QVERIFY(!venster->Document().Gewijzigd());

        // The same figures through the command line.
        std::istringstream in;
        std::ostringstream out, err;
        cli::Omgeving env{in, out, err};
        // Imports the JSON file with the same figures into a second declaration next to the one
        // made through the pages.
        QCOMPARE(cli::Voer({"--today", "15102021", "import",
                            std::string(VAXITO_PROJECT) + "/tests/data/paginas-kwartaal.json",
                            (map / "cli").string()},
                           env),
                 0);
        const auto gui = Export(map / "gui.O21a");
        const auto cli = Export(map / "cli.O21a");
        // Guards against two empty maps, which an export failing on both sides would give and
        // which would pass the loops below.
        QVERIFY(gui.size() > 100);
        // Every item of the command-line declaration must be in the window's declaration with the
        // same JSON text.
        for (const auto& [pad, waarde] : cli) {
            const auto it = gui.find(pad);
            QVERIFY2(it != gui.end(), qPrintable(QStringLiteral("ontbreekt: ") + pad));
            QVERIFY2(it->second == waarde, qPrintable(pad + QStringLiteral(": ") + it->second +
                                                      QStringLiteral(" <> ") + waarde));
        }
        // The other direction: the window's declaration may have no item the command-line
        // declaration lacks.
        for (const auto& [pad, waarde] : gui)
            QVERIFY2(cli.count(pad), qPrintable(QStringLiteral("extra: ") + pad));
    }

    // The copy button puts the payment reference, without the grouping spaces the label shows, on
    // the clipboard and reports it through the message sink.
    void betalingskenmerkNaarKlembord() {
        Toon("Algemeen", "Bedrijfsgegevens");
        auto* adres = Pagina<TNbSfAdres>("Algemeen");
        Cel(adres->kgBtwNummer, 0, 0, QStringLiteral("811111106"));
        Toon("BTW aangifte", "Periode");
        auto* ob = Pagina<TfrmOB>("BTW aangifte");
        // The label shows the reference in groups separated by spaces; with them removed it has to
        // be 16 characters.
        const QString kenmerk = ob->lblBetalingskenmerk->text().remove(QLatin1Char(' '));
        QCOMPARE(kenmerk.size(), 16);
        // The sink is cleared so that the last message shown afterwards is the one the copy button
        // produced.
        sink->WisGetoond();
        QTest::mouseClick(ob->btnKopieerKenmerk, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), kenmerk);
        QCOMPARE(sink->GetoondeTeksten().back(),
                 "Het betalingskenmerk " + kenmerk.toStdString() +
                     " is gekopieerd naar het klembord.\r\nU kunt het betalingskenmerk overal "
                     "plakken met de toetscombinatie Ctrl+V");
    }

    // The period labels can be clicked; label "periode5" selects period 5, marks the document as
    // changed and colours itself.
    void periodeLabelKiestDePeriode() {
        Toon("BTW aangifte", "Periode");
        auto* ob = Pagina<TfrmOB>("BTW aangifte");
        KlikLabel* mei = ob->findChild<KlikLabel*>(QStringLiteral("periode5"));
        QVERIFY(mei);
        QTest::mouseClick(mei, Qt::LeftButton);
        QTRY_COMPARE(venster->Document().aangifte().HuidigeBtwPeriode(), 5);
        QVERIFY(venster->Document().Gewijzigd());
        QVERIFY(mei->styleSheet().contains(QStringLiteral("#0000A0")));
    }

    // Three ICP lines are added directly to the document: Charlie with 700, alpha with 500 and
    // Bravo with 500, as Leveringen is the name's length times 100.
    void icpLijstSorteertEnVerwijdert() {
        {
            // The edit scope ends at the closing brace, which is presumably when the change is
            // announced to the page; the page is shown only after that.
            auto bewerking = venster->Document().Bewerk();
            Aangifte& a = bewerking.aangifte();
            const int i = a.HuidigeIcpPeriode();
            for (const char* naam : {"Charlie", "alpha", "Bravo"}) {
                IcpRegel r{};
                r.Naam = naam;
                r.Landcode = "DE";
                r.BtwNummer = "231969187";
                r.Leveringen = static_cast<std::int32_t>(std::string(naam).size()) * 100;
                a.VoegIcpRegelToe(i, r);
            }
        }
        Toon("ICP opgaaf", "ICP");
        auto* icp = Pagina<TTNbSfICP>("ICP opgaaf");
        QTRY_COMPARE(icp->model->rowCount(), 3);
        QHeaderView* kop = icp->lvRegels->horizontalHeader();
        // A click on the first header section sorts by name, the test expects without regard to
        // case: alpha, Bravo, Charlie.
        QTest::mouseClick(kop->viewport(), Qt::LeftButton, {},
                          QPoint(kop->sectionViewportPosition(0) + 5, kop->height() / 2));
        QTRY_COMPARE(icp->model->index(0, 0).data().toString(), QStringLiteral("alpha"));
        QCOMPARE(icp->model->index(2, 0).data().toString(), QStringLiteral("Charlie"));
        // The same header again reverses the order; the selected line stays selected.
        QTest::mouseClick(icp->lvRegels->viewport(), Qt::LeftButton, {},
                          icp->lvRegels->visualRect(icp->model->index(0, 0)).center());
        // The click selects the first row, alpha, whose position after the second sort is checked
        // below.
        QCOMPARE(icp->lvRegels->currentIndex().row(), 0);
        QTest::mouseClick(kop->viewport(), Qt::LeftButton, {},
                          QPoint(kop->sectionViewportPosition(0) + 5, kop->height() / 2));
        // Descending order is Charlie, Bravo, alpha, so the selected alpha has moved to row 2 and
        // is still the current index.
        QTRY_COMPARE(icp->model->index(0, 0).data().toString(), QStringLiteral("Charlie"));
        QCOMPARE(icp->lvRegels->currentIndex().row(), 2);
        QCOMPARE(icp->lvRegels->currentIndex().data().toString(), QStringLiteral("alpha"));

        // "." deletes the selected line after the question.
        icp->lvRegels->setFocus();
        // Selects row 1, Bravo, for deletion.
        QTest::mouseClick(icp->lvRegels->viewport(), Qt::LeftButton, {},
                          icp->lvRegels->visualRect(icp->model->index(1, 0)).center());
        sink->WisGetoond();
        QSignalSpy weg(icp->model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy opnieuw(icp->model, &QAbstractItemModel::modelReset);
        QTest::keyClick(icp->lvRegels, Qt::Key_Period);
        // The question goes through the sink, whose answer lets the deletion go ahead, as the
        // checks that follow show.
        QCOMPARE(sink->GetoondeTeksten().back(),
                 std::string("Weet u zeker dat u de gegevens van 1 bedrijven wilt verwijderen? "));
        QTRY_COMPARE(icp->model->rowCount(), 2);
        QCOMPARE(weg.count(), 1);
        QCOMPARE(opnieuw.count(), 0);
        // With Bravo removed as one row, Charlie and alpha remain and alpha is now row 1.
        QCOMPARE(icp->model->index(1, 0).data().toString(), QStringLiteral("alpha"));
    }

    // One typed amount is one change batch: one recalculation, announced once, and the page
    // shows its outcome. Saving then recalculates nothing more.
    void eenGetyptBedragRekentEenKeer() {
        // Checks that a typed amount gives one change and one recalculation and that saving adds
        // no further recalculation.
        Toon("BTW aangifte", "Binnenland");
        auto* ob = Pagina<TfrmOB>("BTW aangifte");
        // DocumentSignalen turns the document's notifications into Qt signals, so QSignalSpy can
        // count them.
        DocumentSignalen signalen(venster->Document());
        QSignalSpy herberekend(&signalen, &DocumentSignalen::herberekend);
        QSignalSpy gewijzigd(&signalen, &DocumentSignalen::gewijzigd);
        Cel(ob->kg1a, 1, 0, QStringLiteral("2100"));
        // Only the tax amount of row 1a is typed in this test, so the subtotal is just 2100.
        QTRY_COMPARE(ob->lblSubtotaalBinnen->text(), QStringLiteral("2.100"));
        QCOMPARE(gewijzigd.count(), 1);
        QCOMPARE(herberekend.count(), 1);
        venster->Actie(QStringLiteral("axOpslaan"))->trigger();
        QVERIFY(!venster->Document().Gewijzigd());
        // Still one: saving took no further recalculation.
        QCOMPARE(herberekend.count(), 1);
    }

    // Fills the ICP period to kMaxIcpRegels lines in one replacement, sorts them by amount, goes
    // to the last line and opens it.
    void volleIcpPeriodeSorteertEnOpent() {
        // A full period: every line in the list model, sorted by a header click, the last line
        // reachable and its dialog opened.
        const int i = venster->Document().aangifte().HuidigeIcpPeriode();
        TICPData lijst;
        // Line n gets the name "Klant" followed by kMaxIcpRegels - n and amount n + 1, so names
        // count down while amounts run from 1 to kMaxIcpRegels.
        for (std::size_t n = 0; n < kMaxIcpRegels; ++n) {
            IcpRegel& r = lijst.NieuweRegel();
            r.Naam = "Klant " + std::to_string(kMaxIcpRegels - n);
            r.Landcode = "DE";
            r.BtwNummer = "231969187";
            r.Leveringen = static_cast<std::int32_t>(n + 1);
        }
        // VervangIcpRegels takes the whole list at once, which avoids one notification per line;
        // it returns false when the list is refused.
        QVERIFY(venster->Document().Bewerk()->VervangIcpRegels(i, std::move(lijst)));
        Toon("ICP opgaaf", "ICP");
        auto* icp = Pagina<TTNbSfICP>("ICP opgaaf");
        QTRY_COMPARE(icp->model->rowCount(), static_cast<int>(kMaxIcpRegels));
        QVERIFY(!icp->btnNieuw->isEnabled()); // the period is full
        QHeaderView* kop = icp->lvRegels->horizontalHeader();
        // Two clicks on the amount header give descending order, so the first row has the highest
        // amount, kMaxIcpRegels, which the test expects to read 11.999.
        QTest::mouseClick(kop->viewport(), Qt::LeftButton, {},
                          QPoint(kop->sectionViewportPosition(3) + 5, kop->height() / 2));
        QTest::mouseClick(kop->viewport(), Qt::LeftButton, {},
                          QPoint(kop->sectionViewportPosition(3) + 5, kop->height() / 2));
        QTRY_COMPARE(icp->model->index(0, 3).data().toString(), QStringLiteral("11.999"));
        icp->lvRegels->setFocus();
        // Ctrl+End moves to the last row, which after the descending sort holds the line with
        // amount 1.
        QTest::keyClick(icp->lvRegels, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(icp->lvRegels->currentIndex().row(), static_cast<int>(kMaxIcpRegels) - 1);
        TBTWiclInvoer* dlg =
            icp->OpenRegel(icp->model->Positie(icp->lvRegels->currentIndex().row()), false);
        QVERIFY(dlg);
        QTRY_COMPARE(QString::fromStdString(dlg->kgBedragen->CelTekst(0, 0)), QStringLiteral("1"));
        QTest::mouseClick(dlg->btnSluiten, Qt::LeftButton);
    }

    void controlecijferMeldingInLijstEnDialoog() {
        // A line with a VAT number whose check digit fails, added directly to the document.
        IcpRegel r{};
        r.Naam = "Fout BV";
        r.Landcode = "DE";
        r.BtwNummer = "231969188"; // the check digit does not match
        r.Leveringen = 100;
        const int i = venster->Document().aangifte().HuidigeIcpPeriode();
        venster->Document().Bewerk()->VoegIcpRegelToe(i, r);
        Toon("ICP opgaaf", "ICP");
        auto* icp = Pagina<TTNbSfICP>("ICP opgaaf");
        QTRY_COMPARE(icp->model->rowCount(), 1);
        // The list marks a doubtful number with a trailing " ?" and puts the reason in the
        // tooltip.
        QVERIFY(icp->model->index(0, 2).data().toString().endsWith(QStringLiteral(" ?")));
        QCOMPARE(icp->model->index(0, 2).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Controlecijfer klopt niet: typefout?"));
        // OpenRegel takes the line's position from 1, so this is the only line.
        TBTWiclInvoer* dlg = icp->OpenRegel(1, false);
        QVERIFY(dlg);
        // The dialog is activated explicitly before the focus check, since focus only goes to an
        // active window.
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QTRY_VERIFY(QApplication::focusWidget() == dlg->kgAdres->Editor());
        QTRY_COMPARE(dlg->lblNummerMelding->text(),
                     QStringLiteral("Controlecijfer klopt niet: typefout?"));
        // Retyping the right number takes the remark away.
        Cel(dlg->kgNummer, 0, 0, QStringLiteral("231969187"));
        QTRY_COMPARE(dlg->lblNummerMelding->text(), QString());
        QTest::mouseClick(dlg->btnSluiten, Qt::LeftButton);
        // Closing the dialog keeps the retyped number, and the list shows it without the " ?"
        // mark.
        QTRY_COMPARE(icp->model->index(0, 2).data().toString(), QStringLiteral("231969187"));
    }

    // Every action is in the window as its row of the table says, its work connected: with a
    // declaration open for writing an action with work is enabled, one without is disabled. Every
    // action in the menus comes from the table.
    void actiesKomenUitDeTabel() {
        // Collects the names from the HoofdActies table for the reverse check on the menus.
        QSet<QString> namen;
        for (const HoofdActie& r : HoofdActies()) {
            const QString naam = QString::fromLatin1(r.naam);
            namen << naam;
            // axReopen is skipped here: in the window it is a list of actions, reached through
            // acties().axReopen, not one action with that name.
            if (naam == QStringLiteral("axReopen")) continue;
            QAction* a = venster->Actie(naam);
            QVERIFY2(a, r.naam);
            // A row without text is only checked for having an action; text, shortcuts, visibility
            // and enabled state are checked just for rows with text.
            if (!r.tekst) continue;
            QCOMPARE(a->text(), QString::fromUtf8(r.tekst));
            // A row without a key gives an empty shortcut list; a key string is compared after
            // parsing it the way QKeySequence does.
            QCOMPARE(a->shortcuts(),
                     r.toets ? QKeySequence::listFromString(QString::fromLatin1(r.toets))
                             : QList<QKeySequence>());
            QCOMPARE(a->isVisible(), r.zichtbaar);
            // The declaration has no supplementary return to send.
            QVERIFY2(a->isEnabled() == (r.werk != nullptr && r.regel != ActieRegel::Suppletie),
                     r.naam);
        }
        // Every menu entry other than separators and the recent-file entries must have its object
        // name in the table.
        for (QAction* m : venster->menuBar()->actions())
            for (QAction* a : m->menu()->actions())
                if (!a->isSeparator() && !a->objectName().startsWith(QStringLiteral("axReopen")))
                    QVERIFY2(namen.contains(a->objectName()), qPrintable(a->objectName()));
    }

    // The actions whose work lives in the other parts of the program are enabled and open their
    // window, which closes again with the declaration as it was.
    void werkActiesOpenenHunVenster() {
        // These actions must already be enabled with the new declaration open.
        for (const char* naam :
             {"axBestandsbeheerGroot", "axConverteren", "axOpslaggebieden", "axImporteren",
              "axAfdrukken", "axAfdrukinstellingen", "axVerzendBtw", "axVerzendIcp", "axStartZOZ",
              "axOpslagZOZ", "axVerificatieAlle", "axVerificatieNieuwe", "axProxyserver",
              "axInstellingenbestanden", "axBtwCalculator", "axVoorkeuren"})
            QVERIFY2(venster->Actie(QString::fromLatin1(naam))->isEnabled(), naam);
        // Each action with the meta-object class name of the modal window it should open.
        const struct {
            const char* actie;
            const char* venster;
        } gevallen[] = {{"axBtwCalculator", "vaxito::TdlgBtwCalculator"},
                        {"axBestandsbeheerGroot", "vaxito::TfrmFile"},
                        {"axProxyserver", "vaxito::TProxysettings"}};
        for (const auto& g : gevallen) {
            QString gezien;
            QTimer kijker;
            // A repeating timer instead of a single shot: trigger() blocks in the opened window's
            // modal loop, and the timer keeps firing inside it until a modal widget is there and
            // Escape has closed it.
            kijker.setInterval(20);
            connect(&kijker, &QTimer::timeout, this, [&gezien] {
                if (QWidget* m = QApplication::activeModalWidget()) {
                    // Only the first modal widget's class is recorded; any that follows is closed
                    // too, but does not change what was seen.
                    if (gezien.isEmpty())
                        gezien = QString::fromLatin1(m->metaObject()->className());
                    QTest::keyClick(m, Qt::Key_Escape);
                }
            });
            kijker.start();
            venster->Actie(QString::fromLatin1(g.actie))->trigger();
            QTRY_VERIFY(!gezien.isEmpty());
            // Waits until every modal window is gone before stopping the timer, so none is left
            // open for the next case.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            kijker.stop();
            QCOMPARE(gezien, QString::fromLatin1(g.venster));
        }
        // Opening and closing these windows must leave the declaration unchanged.
        QVERIFY(!venster->Document().Gewijzigd());
    }

    // F5 opens the calculator; in a cell it starts from the cell's amount and its result goes
    // into the cell.
    void f5OpentDeRekenmachine() {
        // F5 is handled by the main window, so it has to be the active window for the key to
        // arrive.
        venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(venster.get()));
        Toon("BTW aangifte", "Periode");
        auto* ob = Pagina<TfrmOB>("BTW aangifte");
        // The period is set first, as in the end-to-end case, before any amount is typed.
        Cel(ob->kgPeriode, 0, 0, QStringLiteral("41"));
        Toon("BTW aangifte", "Binnenland");
        Cel(ob->kg1a, 0, 0, QStringLiteral("1000"));
        const QRect r = ob->kg1a->visualRect(ob->kg1a->model()->index(0, 0));
        QTest::mouseClick(ob->kg1a->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_VERIFY(QApplication::focusWidget() == ob->kg1a->Editor());
        QString start;
        // The calculator runs modally, so it is driven from a timer that fires inside its event
        // loop.
        QTimer::singleShot(0, this, [&start] {
            auto* d = qobject_cast<TdlgBtwCalculator*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            // The calculator starts from the cell's 1000, which it shows with two decimals and a
            // decimal comma.
            start = QString::fromStdString(d->kgBedragexbtw->CelTekst(0, 0));
            d->kgBtwPercentage->GaNaarCel(0, 0);
            QTRY_VERIFY(QApplication::focusWidget() == d->kgBtwPercentage->Editor());
            d->kgBtwPercentage->Editor()->selectAll();
            Typ(QStringLiteral("21"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            d->kgTotaalbedrag->GaNaarCel(0, 0);
            // Alt+O closes the calculator and hands its total back, as the cell's new content
            // checked below shows.
            QTest::keyClick(d, Qt::Key_O, Qt::AltModifier);
        });
        QTest::keyClick(ob->kg1a->Editor(), Qt::Key_F5);
        QCOMPARE(start, QStringLiteral("1.000,00"));
        // The result is only in the editor at first: 1000 plus 21% is 1210, written into the cell
        // when Tab leaves it.
        QTRY_COMPARE(ob->kg1a->Editor()->text(), QStringLiteral("1210"));
        QTest::keyClick(ob->kg1a->Editor(), Qt::Key_Tab);
        // After Tab the cell shows the committed amount with a thousands dot.
        QTRY_COMPARE(QString::fromStdString(ob->kg1a->CelTekst(0, 0)), QStringLiteral("1.210"));

        // Outside a grid: the calculator on its own.
        // The offscreen platform does not hand the activation back after a modal dialog.
        venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(venster.get()));
        // The tree has focus, not a grid, so F5 opens the calculator with nothing to start from or
        // return to.
        venster->Boom()->setFocus();
        bool gezien = false;
        QTimer::singleShot(0, this, [&gezien] {
            auto* d = qobject_cast<TdlgBtwCalculator*>(QApplication::activeModalWidget());
            QVERIFY(d);
            gezien = true;
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // The timer ran inside the calculator's modal loop and closed it with Escape before
        // keyClick returned.
        QTest::keyClick(venster->Boom(), Qt::Key_F5);
        QVERIFY(gezien);
    }

    // The ICP page's VIES buttons do what the menu's VIES actions do, and are usable when those
    // are; the warning button beside a page opens the warnings, with an icon for its level.
    void icpViesKnoppenEnWaarschuwingKnop() {
        // Checks that the ICP page's VIES buttons follow the menu action and that the warning
        // button shows the highest level set.
        Toon("ICP opgaaf", "ICP");
        auto* icp = Pagina<TTNbSfICP>("ICP opgaaf");
        QAction* actie = venster->Actie(QStringLiteral("axVerificatieNieuwe"));
        QVERIFY(actie && actie->isEnabled());
        QVERIFY(icp->btnVerificatieNieuw->isEnabled());
        QVERIFY(icp->btnVerificatieAlle->isEnabled());
        QString geopend;
        // Without a modal widget on the first tick the lambda returns and geopend stays empty,
        // which QTRY_COMPARE then fails on after its timeout.
        QTimer::singleShot(0, this, [&geopend] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            geopend = d->objectName();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(icp->btnVerificatieNieuw, Qt::LeftButton);
        QTRY_COMPARE(geopend, QStringLiteral("TDialogBtwIclSoapcheck"));
        actie->setEnabled(false); // as a read-only declaration disables it
        // The page's button follows the action's enabled state without any other step.
        QVERIFY(!icp->btnVerificatieNieuw->isEnabled());
        actie->setEnabled(true);

        // The warning button: its icon follows the page's highest level.
        venster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(venster.get()));
        Toon("Algemeen", "Bedrijfsgegevens");
        auto* knop = venster->findChild<QToolButton*>(QStringLiteral("sbWarningLocaal"));
        QVERIFY(knop);
        // ZetVasteWaarschuwing sets a warning with a level directly; the button shows itself once
        // there is one.
        venster->ZetVasteWaarschuwing(6, "Controleer de omzet");
        QTRY_VERIFY(knop->isVisible());
        QCOMPARE(knop->property("niveau").toInt(), 6);
        venster->ZetVasteWaarschuwing(9, "Dit blokkeert de verzending");
        // After the level 9 warning the button's "niveau" property is 9.
        QCOMPARE(knop->property("niveau").toInt(), 9);
        QTest::mouseClick(knop, Qt::LeftButton);
        QTRY_VERIFY(venster->findChild<TdlgWaarschuwingen*>());
        // The warnings dialog is a child of the window, not modal, so it is closed here by hand.
        venster->findChild<TdlgWaarschuwingen*>()->close();
    }

    // "Voorkeuren...": a colour applies at once, and OK keeps the choices as the preferences.
    void voorkeurenWordenBewaard() {
        bool gezien = false;
        QTimer kijker;
        kijker.setInterval(20);
        // The dialog is looked for on every tick and handled once only: gezien stops a second pass
        // when the dialog is still open on a later tick.
        connect(&kijker, &QTimer::timeout, this, [&gezien, this] {
            auto* dlg = qobject_cast<TfrmInstellingen*>(QApplication::activeModalWidget());
            if (!dlg || gezien || !dlg->isVisible()) return;
            gezien = true;
            QVERIFY(QTest::qWaitForWindowExposed(dlg));
            QTest::keyClick(dlg->rgKleur->button(3), Qt::Key_Space); // "Zwart"
            // The window's palette must equal that of the dialog's parent as soon as the colour is
            // chosen, before the dialog is accepted.
            QCOMPARE(venster->palette().color(QPalette::Window),
                     dlg->parentWidget()->palette().color(QPalette::Window));
            QTest::mouseClick(dlg->cbAutomatisch, Qt::LeftButton);
            QTest::keyClick(dlg, Qt::Key_Escape); // no Cancel: Esc leaves it open
            QVERIFY(dlg->isVisible());
            // Return accepts the dialog, which ends trigger()'s modal loop and keeps the choices.
            QTest::keyClick(dlg, Qt::Key_Return);
        });
        kijker.start();
        const TVoorkeuren voor = venster->Voorkeuren();
        // The automatic-save setting before the dialog, to check that the click above turned it
        // over.
        const bool autosaveVoor = voor.automatischeOpslag;
        venster->Actie(QStringLiteral("axVoorkeuren"))->trigger();
        QTRY_VERIFY(gezien);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        kijker.stop();
        // The colour is stored as a single letter; "Zwart" gives "Z".
        QCOMPARE(QString::fromStdString(venster->Voorkeuren().kleur), QStringLiteral("Z"));
        QCOMPARE(venster->Voorkeuren().automatischeOpslag, !autosaveVoor);
        // The stored preferences outlive the window: later tests start from the old ones.
        venster->BewaarVoorkeuren(voor);
    }

    // Shift+F5 shows the two support choices; "Opstarttijden registreren" is stored when
    // clicked, the font chosen with "Lettertype..." is kept, and F1 opens the dialog's help.
    void voorkeurenVoorOndersteuningEnHelp() {
        bool gezien = false;
        QTimer kijker;
        kijker.setInterval(20);
        // The same timer pattern as in voorkeurenWordenBewaard: the dialog is handled on the first
        // tick where it is modal and visible, and only once.
        connect(&kijker, &QTimer::timeout, this, [this, &gezien] {
            auto* dlg = qobject_cast<TfrmInstellingen*>(QApplication::activeModalWidget());
            if (!dlg || gezien || !dlg->isVisible()) return;
            gezien = true;
            QVERIFY(QTest::qWaitForWindowExposed(dlg));
            // The two support choices stay hidden until Shift+F5, and a path display option is
            // checked.
            QVERIFY(!dlg->btnLettertype->isVisible());
            QVERIFY(!dlg->cbLogTijden->isVisible());
            QVERIFY(dlg->rgPad->checkedId() >= 0);
            QTest::keyClick(dlg, Qt::Key_F1);
            // The manual opens at the preferences, over the dialog; closed, the dialog goes on.
            HelpVenster* help = venster->Helpvenster();
            QVERIFY(help && help->isVisible());
            QCOMPARE(help->Huidig().fileName(), QStringLiteral("voorkeuren.html"));
            help->close();
            QTest::keyClick(dlg, Qt::Key_F5, Qt::ShiftModifier);
            QVERIFY(dlg->btnLettertype->isVisible());
            QVERIFY(dlg->cbLogTijden->isVisible());
            QCOMPARE(dlg->rgPad->checkedId(), -1); // paths shown as stored
            Schermafdruk(dlg, QStringLiteral("voorkeuren"));
            QTest::keyClick(dlg->cbLogTijden, Qt::Key_Space);
            // Replaces the font picker so no native font dialog opens; the 5 points added are
            // ignored because the dialog takes the size from its slider.
            dlg->kiesLettertype = [](QWidget*, const QFont& start) -> std::optional<QFont> {
                QFont f(QStringLiteral("DejaVu Serif"));
                f.setPointSize(start.pointSize() + 5); // the size is the slider's, not this
                return f;
            };
            QTest::keyClick(dlg->btnLettertype, Qt::Key_Space);
            QCOMPARE(dlg->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(dlg->font().pointSize(), dlg->tbTekengrootte->value());
            QTest::keyClick(dlg, Qt::Key_Return);
        });
        kijker.start();
        const TVoorkeuren voor = venster->Voorkeuren();
        venster->Actie(QStringLiteral("axVoorkeuren"))->trigger();
        QTRY_VERIFY(gezien);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        kijker.stop();
        // "Opstarttijden registreren" was written to the settings file as soon as its box was
        // clicked, and is reset to 0 right away so later tests start without it.
        QCOMPARE(venster->Settings().LeesInstellingGetal(kProgrammaSectie, "LogTime", 0), 1);
        venster->Settings().SchrijfInstelling(kProgrammaSectie, "LogTime", "0");
        QCOMPARE(QString::fromStdString(venster->Voorkeuren().font),
                 QStringLiteral("DejaVu Serif"));
        // -1 is the path mode the dialog showed after Shift+F5, with no button of rgPad checked.
        QCOMPARE(venster->Voorkeuren().displayPathMode, -1);
        venster->BewaarVoorkeuren(voor);
    }

    // Opening the warnings list from another page and clicking a warning about the company data
    // must take the window to that page.
    void waarschuwingOpentZijnPagina() {
        Toon("BTW aangifte", "Binnenland");
        venster->Actie(QStringLiteral("axWaarschuwingen"))->trigger();
        auto* dlg = venster->findChild<TdlgWaarschuwingen*>();
        QTRY_VERIFY(dlg && dlg->isVisible());
        QVERIFY(dlg->lijst->count() > 0);
        int rij = -1;
        // The last row whose UserRole data mentions "Bedrijfsgegevens" is used; the page a row
        // belongs to is kept in that data.
        for (int r = 0; r < dlg->lijst->count(); ++r)
            if (dlg->lijst->item(r)
                    ->data(Qt::UserRole)
                    .toString()
                    .contains(QStringLiteral("Bedrijfsgegevens")))
                rij = r;
        QVERIFY(rij >= 0);
        QTest::mouseClick(dlg->lijst->viewport(), Qt::LeftButton, {},
                          dlg->lijst->visualItemRect(dlg->lijst->item(rij)).center());
        QTRY_COMPARE(venster->HuidigeSubform(), venster->GeefSubform(QStringLiteral("Algemeen")));
        // The click selects the subform "Algemeen" and its first page.
        QCOMPARE(venster->HuidigeSubform()->HuidigePagina(), 0);
    }

    void kantoorgegevensWordenBewaard() {
        // The dialog works on its own folder; Bruikbaar reports whether it could be used.
        auto* dlg = new TdlgKantoor(map / "kantoor", venster.get());
        QVERIFY(dlg->Bruikbaar());
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QTest::mouseClick(dlg->Veld(0), Qt::LeftButton);
        QTest::keyClicks(dlg->Veld(0), QStringLiteral("Kantoor Jansen"));
        // Field 10 is the one the BECON label checks.
        QTest::mouseClick(dlg->Veld(10), Qt::LeftButton);
        QTest::keyClicks(dlg->Veld(10), QStringLiteral("12345"));
        // With five digits the number is refused and the label asks for it.
        QCOMPARE(dlg->lblBecon->text(), QStringLiteral("BECONnummer ??"));
        QTest::keyClick(dlg->Veld(10), Qt::Key_Backspace);
        // Backspace takes "12345" back to "1234", and "56" makes "123456", which the label
        // accepts.
        QTest::keyClicks(dlg->Veld(10), QStringLiteral("56"));
        QCOMPARE(dlg->lblBecon->text(), QString());
        // Closing the dialog writes the data, which LeesKantoor then reads back from the folder.
        QTest::mouseClick(dlg->btnSluiten, Qt::LeftButton);
        Kantoor k;
        QVERIFY(LeesKantoor(map / "kantoor", k));
        QCOMPARE(k.Naam1(), std::string("Kantoor Jansen"));
        QCOMPARE(k.Becon(), std::string("123456"));
        // The dialog has the window as parent but is deleted here, before cleanup destroys the
        // window.
        delete dlg;
    }

    // The welcome dialog appears only when no declaration is open and no recent file is listed;
    // the first two calls must not show it.
    void begroetingAlleenZonderAangifteEnRecenteBestanden() {
        venster->BegroetBijEersteStart();
        QVERIFY(!venster->findChild<QDialog*>(QStringLiteral("Welkom"))); // a document is open
        // Closing the declaration leaves the first condition met, so only the recent-file entry
        // stands in the way.
        QVERIFY(venster->SluitDocumentAf());
        QAction* recent = venster->acties().axReopen[0];
        recent->setVisible(true);
        venster->BegroetBijEersteStart();
        QVERIFY(!venster->findChild<QDialog*>(QStringLiteral("Welkom"))); // a recent file is there
        // With every recent-file entry hidden neither condition stands in the way any more.
        for (QAction* a : venster->acties().axReopen) a->setVisible(false);
        venster->BegroetBijEersteStart();
        auto* welkom = venster->findChild<QDialog*>(QStringLiteral("Welkom"));
        QVERIFY(welkom);
        QTRY_VERIFY(welkom->isVisible());
        // The welcome text names the storage folder the window works in.
        QVERIFY(welkom->findChild<QLabel*>(QStringLiteral("tekst"))
                    ->text()
                    .contains(QString::fromStdString(map.string())));
        QVERIFY(welkom->findChild<QPushButton*>(QStringLiteral("nieuw")));
        QVERIFY(welkom->findChild<QPushButton*>(QStringLiteral("omzetten")));
        // "later" closes the dialog, and the QTRY waits for it to be gone.
        QTest::mouseClick(welkom->findChild<QPushButton*>(QStringLiteral("later")), Qt::LeftButton);
        QTRY_VERIFY(!venster->findChild<QDialog*>(QStringLiteral("Welkom")));
    }

    void kantoorMapGaatNaarDeInstellingen() {
        // The office data folder chosen in the window is kept in the settings files, where the
        // print-outs, the submissions and vaxito-cli read it.
        const fs::path nieuw = map / "ander-kantoor";
        // The folder must exist before the dialog reports it as the new one.
        fs::create_directories(nieuw);
        venster->ToonKantoorgegevens();
        auto* dlg = venster->findChild<TdlgKantoor*>();
        QVERIFY(dlg);
        // The signal is emitted directly, as the dialog would emit it after choosing a folder, so
        // no folder picker is needed.
        emit dlg->mapGewijzigd(QString::fromStdString(nieuw.string()));
        // The settings keep the folder with a trailing slash; nieuw / "" is the same path as a
        // filesystem path ending in a separator.
        QCOMPARE(venster->Settings().Lees(instelling::DirKantoor), nieuw.string() + "/");
        QCOMPARE(venster->KantoorMap(), nieuw / "");
        dlg->close();
    }

    void vorigJaarVanBuitenWordtOmgezetEnGeopend() {
        // Last year's declaration, opened from the desktop's file manager or the command line:
        // after the question it is converted into this year's storage area and that is opened.
        fs::create_directories(map / "2020");
        {
            // A declaration of the previous year is written to its own subfolder the way the
            // storage stream saves one.
            auto a = MaakAangifte();
            a->ZetAlgemeneTekst(Bedrijfsnaam, "Vorig jaar BV");
            TBtwStream s(*a);
            QVERIFY(s.PutDataToStream());
            std::string fout;
            QVERIFY2(s.SaveToFile(map / "2020" / "oud.O20a", fout), fout.c_str());
        }
        sink->WisGetoond();
        // The first question is answered by the sink's default, under which the file is converted.
        venster->OpenVanBuiten(QString::fromStdString((map / "2020" / "oud.O20a").string()));
        // The converted copy lands in the storage folder under the old file's stem and becomes the
        // open document.
        QCOMPARE(venster->HuidigDocument(), QString::fromStdString((map / "oud").string()));
        QCOMPARE(venster->Document().aangifte().Algemeen(Bedrijfsnaam),
                 std::string("Vorig jaar BV"));
        QVERIFY(fs::exists(map / "2020" / "oud.O20a")); // last year's file is only read
        QVERIFY(!sink->GetoondeTeksten().empty());
        // The question about last year's declaration is the first message the sink showed.
        QVERIFY(sink->GetoondeTeksten().front().starts_with("Dit is een aangifte van vorig jaar"));
        // Refused: nothing converted, the open declaration stays.
        sink->BeantwoordVolgende(mrNo);
        fs::copy_file(map / "2020" / "oud.O20a", map / "2020" / "ander.O20a");
        venster->OpenVanBuiten(QString::fromStdString((map / "2020" / "ander.O20a").string()));
        QVERIFY(!fs::exists(map / "ander.O21a"));
        QCOMPARE(venster->HuidigDocument(), QString::fromStdString((map / "oud").string()));
    }

    // Office data typed in the window reach the print-out and the instance: the window keeps
    // the office folder in the settings files, where they read it. The folder an earlier version
    // kept in the desktop's own settings was taken over once.
    void kantoorgegevensGaanMeeInAfdrukEnVerzending() {
        // The office folder set in init is in use, and the old key in the desktop settings is
        // gone.
        QCOMPARE(venster->KantoorMap(), map / "kantoor" / "");
        QVERIFY(!QSettings().contains(QStringLiteral("Vaxito2021Solo/Dir_Kantoor")));
        venster->Actie(QStringLiteral("axKantoorgegevens"))->trigger();
        auto* dlg = venster->findChild<TdlgKantoor*>();
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QTest::mouseClick(dlg->Veld(0), Qt::LeftButton);
        QTest::keyClicks(dlg->Veld(0), QStringLiteral("Kantoor Jansen"));
        // Field 38 holds the professional association's name, which the XBRL check below looks
        // for.
        QTest::mouseClick(dlg->Veld(38), Qt::LeftButton);
        QTest::keyClicks(dlg->Veld(38), QStringLiteral("NOB"));
        QTest::mouseClick(dlg->btnSluiten, Qt::LeftButton);

        std::istringstream in;
        std::ostringstream out, err;
        cli::Omgeving env{in, out, err};
        // Every command gets the same fixed today argument ahead of its own arguments.
        auto voer = [&](std::vector<std::string> args) {
            args.insert(args.begin(), {"--today", "15102021"});
            return cli::Voer(args, env);
        };
        const std::string klant = (map / "klant").string();
        // The command line reads the office folder from the settings files the window wrote, and
        // the print-out and the XBRL instance both have to contain the typed data.
        QCOMPARE(voer({"import", std::string(VAXITO_PROJECT) + "/tests/data/paginas-kwartaal.json",
                       klant}),
                 0);
        const fs::path afdruk = map / "aangifte.txt", instantie = map / "aangifte.xbrl";
        QCOMPARE(voer({"print", klant, "--rapport", "aangifte", "--formaat", "txt", "-o",
                       afdruk.string()}),
                 0);
        QCOMPARE(voer({"xbrl", klant, "--soort", "aangifte", "-o", instantie.string()}), 0);
        // Reads a whole file as bytes; a file that cannot be opened gives an empty string, which
        // the find checks then fail on.
        auto lees = [](const fs::path& p) {
            std::ifstream f(p, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(f), {});
        };
        QVERIFY2(lees(afdruk).find("Kantoor Jansen") != std::string::npos, err.str().c_str());
        QVERIFY(
            lees(instantie).find(">NOB</bd-i:ProfessionalAssociationForTaxServiceProvidersName>") !=
            std::string::npos);
    }

    void suppletieDatumsVanEenGeopendeAangifteBlijven() {
        // The page was built on the empty declaration; the record's dates come from elsewhere
        // (an opened file) and must survive showing the page.
        SuppletieRecord r = venster->Document().aangifte().Suppletie(1);
        r.PdfSup_TijdvakVan = "01042021";
        r.PdfSup_TijdvakTem = "30062021";
        venster->Document().Bewerk()->ZetSuppletie(1, r);
        Toon("BTW Suppletie", "Periode");
        auto* sup = Pagina<TfrmSuppletie>("BTW Suppletie");
        // The stored day-month-year text is shown in the cell with slashes.
        QTRY_COMPARE(QString::fromStdString(sup->kgStartPeriode->CelTekst(0, 0)),
                     QStringLiteral("01/04/2021"));
        // Showing the page must not write its own, empty dates back into the record.
        QCOMPARE(venster->Document().aangifte().Suppletie(1).PdfSup_TijdvakVan.str(),
                 std::string("01042021"));
        QCOMPARE(venster->Document().aangifte().Suppletie(1).PdfSup_TijdvakTem.str(),
                 std::string("30062021"));
    }

    void suppletieNummerBewaartDatums() {
        Toon("BTW Suppletie", "Periode");
        auto* sup = Pagina<TfrmSuppletie>("BTW Suppletie");
        // Dates in the previous year make the page say that this year's program cannot send the
        // supplement.
        Cel(sup->kgStartPeriode, 0, 0, QStringLiteral("01022020"));
        Cel(sup->kgEindePeriode, 0, 0, QStringLiteral("31122020"));
        QTRY_COMPARE(sup->lblVerzondenOp->text(),
                     QStringLiteral(
                         "Kan niet met Vaxito2021 digitaal worden verzonden, wel met Vaxito2020"));
        Cel(sup->kgSupnummer, 0, 0, QStringLiteral("3"));
        // Choosing supplement number 3 switches the page to record 3 and leaves the dates in
        // record 1.
        QTRY_COMPARE(venster->Document().aangifte().HuidigeSuppletie(), 3);
        QCOMPARE(venster->Document().aangifte().Suppletie(1).PdfSup_TijdvakVan.str(),
                 std::string("01022020"));
        Toon("BTW Suppletie", "Suppletie");
        Cel(sup->kgSup1ad, 0, 0, QStringLiteral("1001"));
        // The 21% button computes the tax from the amount typed: 1001 × 21% is 210.21, which the
        // record stores as 210.
        QTest::mouseClick(sup->btn21, Qt::LeftButton);
        QTRY_COMPARE(venster->Document().aangifte().Suppletie(3).PdfSup_1aBTW, 210);
    }

    void schermafdruk() {
        // Only runs when screenshots are asked for, since Schermafdruk would save nothing without
        // the variable.
        if (qEnvironmentVariableIsEmpty("VAXITO_SCHERMAFDRUK"))
            QSKIP("VAXITO_SCHERMAFDRUK niet gezet");
        QFile::copy(
            QString::fromStdString(std::string(VAXITO_PROJECT) + "/examples/kwartaalaangever.json"),
            QString::fromStdString((map / "v.json").string()));
        std::istringstream in;
        std::ostringstream out, err;
        cli::Omgeving env{in, out, err};
        // The example declaration is imported through the command line and opened in the window
        // below.
        QCOMPARE(cli::Voer({"--today", "15102021", "import", (map / "v.json").string(),
                            (map / "voorbeeld").string()},
                           env),
                 0);
        // The command line leaves the system clock behind; the pages show 15 October 2021.
        klok.reset();
        klok = std::make_unique<KlokVervanger>(DatumTijd{2021, 10, 15, 10, 0, 0, 0});
        QVERIFY(venster->OpenBestand(QString::fromStdString((map / "voorbeeld.O21a").string())));
        // A fixed size gives screenshots of the same size on every run.
        venster->resize(1180, 800);
        const char* subs[4] = {"Algemeen", "BTW aangifte", "ICP opgaaf", "BTW Suppletie"};
        for (const char* s : subs) {
            auto* sub = venster->GeefSubform(QString::fromLatin1(s));
            // One screenshot per page, named from the subform and page in lower case with spaces
            // as dashes; "BTW aangifte" and "Binnenland" give
            // hoofdvenster-btw-aangifte-binnenland.
            for (int p = 0; p < sub->Paginas().size(); ++p) {
                QVERIFY(venster->AktiveerSubform(QString::fromLatin1(s), sub->Paginas().at(p)));
                QTest::qWait(50);
                Schermafdruk(venster.get(),
                             QStringLiteral("hoofdvenster-%1-%2")
                                 .arg(QString::fromLatin1(s).toLower().replace(' ', '-'),
                                      sub->Paginas().at(p).toLower().replace(' ', '-')));
            }
        }
        // The same pages in English: menus, toolbar and the pages' texts switch at once.
        venster->ZetTaal(kEngels);
        for (const char* s : subs) {
            auto* sub = venster->GeefSubform(QString::fromLatin1(s));
            for (int p = 0; p < sub->Paginas().size(); ++p) {
                QVERIFY(venster->AktiveerSubform(QString::fromLatin1(s), sub->Paginas().at(p)));
                QTest::qWait(50);
                Schermafdruk(venster.get(),
                             QStringLiteral("main-window-%1-%2")
                                 .arg(QString::fromLatin1(s).toLower().replace(' ', '-'),
                                      sub->Paginas().at(p).toLower().replace(' ', '-')));
            }
        }
        // Back to Dutch before the dialogs, so their screenshots are in Dutch.
        venster->ZetTaal(kNederlands);
        auto* icp = Pagina<TTNbSfICP>("ICP opgaaf");
        venster->AktiveerSubform(QStringLiteral("ICP opgaaf"), QStringLiteral("ICP"));
        // Opens the example's first ICP line in its dialog for a screenshot, then closes it.
        TBTWiclInvoer* regel = icp->OpenRegel(1, false);
        QVERIFY(QTest::qWaitForWindowExposed(regel));
        QTest::qWait(50);
        Schermafdruk(regel, QStringLiteral("icp-regel"));
        QTest::mouseClick(regel->btnSluiten, Qt::LeftButton);
        TdlgIcpKopieer kopie(venster->Document(), venster.get());
        // Sets a period choice in the copy dialog before showing it.
        kopie.cbPeriode->setCurrentIndex(14);
        kopie.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kopie));
        Schermafdruk(&kopie, QStringLiteral("icp-kopieren"));
        venster->Actie(QStringLiteral("axWaarschuwingen"))->trigger();
        auto* w = venster->findChild<TdlgWaarschuwingen*>();
        QTRY_VERIFY(w && w->isVisible());
        Schermafdruk(w, QStringLiteral("waarschuwingen"));
        w->close();
        // The office dialog lives on the stack and is destroyed when the test ends, before cleanup
        // destroys the window that is its parent.
        TdlgKantoor kantoor(map / "kantoor", venster.get());
        kantoor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kantoor));
        Schermafdruk(&kantoor, QStringLiteral("kantoorgegevens"));
    }
};

// Creates the application object Qt Test needs for widgets and runs every private slot of
// PaginasTest, with init and cleanup around each.
QTEST_MAIN(PaginasTest)
#include "PaginasTest.moc"
