// The ICP import wizard driven with keys and clicks over small CSV files: its three steps, the
// marking and removal of faulty rows, typed text, and stopping or cancelling a long step.

#include "document/AangifteDocument.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "import/ui/TCVSParserDlg.h"
#include "model/Slots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vaxito;

namespace {

// Builds the path of a CSV fixture under the test data folder named at build time, for example
// "basis.csv" becomes VAXITO_TESTDATA + "/csv/basis.csv"; tests compare the line edit against the
// same call, so both sides always match.
QString Fixture(const char* naam) {
    return QStringLiteral(VAXITO_TESTDATA "/csv/") + QString::fromLatin1(naam);
}

void Schermafdruk(QWidget* w, const QString& naam) {
    // Screenshots are taken only when VAXITO_SCHERMAFDRUK names a folder; without it every call
    // returns at once and the test does not depend on the file system.
    const QString map = qEnvironmentVariable("VAXITO_SCHERMAFDRUK");
    if (map.isEmpty()) return;
    QDir().mkpath(map);
    // A failed save fails the current test and returns from this helper only, so the calling test
    // goes on past the call.
    QVERIFY(w->grab().save(map + QLatin1Char('/') + naam));
}

// After a message box the focus comes back once the window manager has activated the wizard.
void Toets(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Polls until some widget has focus, so the key goes to whatever the wizard focused rather
    // than to a fixed widget.
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), toets, mods);
}

// Types text one character at a time into the focused widget; a newline becomes a Return key
// press.
void Typ(const QString& tekst) {
    for (QChar c : tekst) {
        if (c == QLatin1Char('\n')) {
            Toets(Qt::Key_Return);
            continue;
        }
        QWidget* doel = QApplication::focusWidget();
        QVERIFY(doel);
        // The character travels as event text with Qt::Key_unknown, so characters without a key of
        // their own, such as the é and ë typed later, still reach the widget.
        QTest::sendKeyEvent(QTest::Click, doel, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Collects the notices the document announces.
struct Teller : DocumentWaarnemer {
    // One entry per Wijziging in announcement order, so a single notice with two changes adds two
    // entries; the tests compare this list against the expected kinds.
    std::vector<Wijziging::Soort> soorten;
    void DocumentGewijzigd(const Aankondiging& a) override {
        for (const Wijziging& w : a.wijzigingen) soorten.push_back(w.soort);
    }
};

} // namespace

// init and cleanup run around each test function, so every test starts with a new document, a new
// sink that answers questions itself, and no dialog until Open is called.
class ImportWizardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AangifteDocument> doc;
    std::shared_ptr<DialoogMeldingSink> sink;
    std::unique_ptr<TCVSParserDlg> dlg;
    // Registered in init only after Nieuw and ZetGewijzigd, so it records only what the wizard
    // does to the document.
    Teller teller;

    // Finds a wizard child by object name; a missing name calls qFatal, which aborts the whole
    // test run, so a renamed widget shows up at once instead of as a null dereference.
    template <typename T> T* Kind(const char* naam) {
        T* w = dlg->findChild<T*>(QString::fromLatin1(naam));
        if (!w) qFatal("geen %s", naam);
        return w;
    }
    // Fetched anew on each call, so it shows the current period's list as it stands after the step
    // just taken.
    const TICPData& Lijst() {
        const Aangifte& a = doc->aangifte();
        return a.Icp(a.HuidigeIcpPeriode());
    }
    void Open(const QString& bestand) {
        // Each Open replaces any earlier dialog; it works on the same document that init created.
        dlg = std::make_unique<TCVSParserDlg>(*doc, QDir::tempPath());
        // The file choice always yields the given path and ignores its arguments, so clicking or
        // pressing "Bladeren" reads that file; an empty path leaves the raw text for typing.
        dlg->ZetBestandKeuze([bestand](QWidget*, const QString&) { return bestand; });
        dlg->show();
        // Waits until the wizard is the active window, since Toets and Typ send keys to the focus
        // widget.
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    }

private slots:
    void init() {
        sink = std::make_shared<DialoogMeldingSink>();
        // Questions are answered without user input; BeantwoordVolgende can set the answer to the
        // next question.
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        doc = std::make_unique<AangifteDocument>();
        doc->Nieuw();
        // Cleared after Nieuw so that Gewijzigd later reports only changes made by the import.
        doc->ZetGewijzigd(false);
        teller.soorten.clear();
        doc->VoegWaarnemerToe(&teller);
    }
    void cleanup() {
        // The dialog is destroyed first because it was built on *doc; the observer is removed
        // before the document goes away.
        dlg.reset();
        doc->VerwijderWaarnemer(&teller);
        doc.reset();
        // Restores output of notices to standard error for whatever runs after this test.
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    void drieStappenVoegenDeRegelsInEenKeerToe() {
        Open(Fixture("basis.csv"));
        QCOMPARE(Kind<QLabel>("lblTitel")->text(), QStringLiteral("Inlezen"));
        QCOMPARE(Kind<QLabel>("lblStap")->text(), QStringLiteral("1 van 3"));
        QVERIFY(!Kind<QPushButton>("btnVolgende")->isEnabled());
        QVERIFY(!Kind<QPushButton>("btnVorige")->isEnabled());

        // Alt+B fires the mnemonic of "&Bladeren", which loads basis.csv with its header and one
        // data row.
        Toets(Qt::Key_B, Qt::AltModifier); // "&Bladeren"
        QTRY_COMPARE(Kind<QLineEdit>("edBestandsnaam")->text(), Fixture("basis.csv"));
        QVERIFY(Kind<QRadioButton>("rbTeken0")->isChecked()); // "Puntkomma"
        QVERIFY(Kind<QPushButton>("btnVolgende")->isEnabled());
        QCOMPARE(Kind<QPlainTextEdit>("memRuw")->toPlainText(),
                 QStringLiteral("landcode;iclnummer;bedrag_levering\nde;123456789;1.234,56\n"));
        QCOMPARE(Kind<QLabel>("lblStatus")->text(), QStringLiteral("1 record gelezen"));
        Schermafdruk(dlg.get(), QStringLiteral("icp-import-1-inlezen.png"));

        Toets(Qt::Key_L, Qt::AltModifier); // "Vo&lgende"
        QTRY_COMPARE(dlg->Pagina(), 1);
        QCOMPARE(Kind<QLabel>("lblStap")->text(), QStringLiteral("2 van 3"));
        auto* tabel = Kind<QTableView>("tvPreview");
        QCOMPARE(tabel->model()->columnCount(), 4);
        QCOMPARE(tabel->model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("bedrag_levering"));
        QCOMPARE(tabel->model()->index(0, 3).data().toString(), QStringLiteral("1.234,56"));
        // Moving the current row adds its number to the status, here "Regel: 1".
        Toets(Qt::Key_Down);
        QCOMPARE(Kind<QLabel>("lblStatus")->text(), QStringLiteral("1 record gelezen   Regel: 1"));
        Schermafdruk(dlg.get(), QStringLiteral("icp-import-2-preview.png"));

        Toets(Qt::Key_Return); // the default button validates and moves on
        QTRY_COMPARE(dlg->Pagina(), 2);
        QCOMPARE(tabel->model()->index(0, 1).data().toString(), QStringLiteral("DE"));
        // Validation turns the preview values into their checked form: "de" becomes "DE" and
        // "1.234,56" becomes 1234, the value later stored in Leveringen.
        QCOMPARE(tabel->model()->index(0, 3).data().toString(), QStringLiteral("1234"));
        QCOMPARE(Kind<QLabel>("lblReeds")->text(), QStringLiteral("0"));
        QCOMPARE(Kind<QPushButton>("btnVolgende")->text(), QStringLiteral("Voltoo&ien"));
        QVERIFY(Kind<QRadioButton>("rbModus0")->isChecked());
        Schermafdruk(dlg.get(), QStringLiteral("icp-import-3-importeren.png"));
        // Reading and validating leave the document untouched; only the last step may announce
        // changes.
        QVERIFY(teller.soorten.empty());

        Toets(Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(dlg->Geimporteerd());
        // Two texts are recorded: the confirmation naming the record count and the chosen mode,
        // answered automatically, then the completion notice.
        QCOMPARE(sink->GetoondeTeksten(),
                 (std::vector<std::string>{"Import data (1 records) via \"Toevoegen aan reeds "
                                           "ingevoerde ICP\". Doorgaan?",
                                           "ICP importeren voltooid"}));
        // One change of the period's list, and the document knows it must be saved.
        QCOMPARE(teller.soorten, std::vector<Wijziging::Soort>{Wijziging::Soort::IcpLijst});
        QVERIFY(doc->Gewijzigd());
        QCOMPARE(Lijst().Count(), std::size_t{1});
        QCOMPARE(Lijst().Regel(1).Landcode.str(), std::string("DE"));
        QCOMPARE(Lijst().Regel(1).BtwNummer.str(), std::string("123456789"));
        QCOMPARE(static_cast<int>(Lijst().Regel(1).Leveringen), 1234);
    }

    // Checks that refusing the confirmation, and then Escape, leave the document, its changed flag
    // and the observer untouched.
    void nietBevestigenEnAnnulerenLatenDeAangifteOngemoeid() {
        Open(Fixture("samenvoegen.csv"));
        QTest::mouseClick(Kind<QPushButton>("btnBladeren"), Qt::LeftButton);
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QCOMPARE(dlg->Pagina(), 2);
        Toets(Qt::Key_O, Qt::AltModifier); // "&Overschrijven ..."
        QTRY_VERIFY(Kind<QRadioButton>("rbModus1")->isChecked());
        // The confirmation for the four records is answered with Cancel, so the import does not
        // run and the wizard stays on its last page.
        sink->BeantwoordVolgende(mrCancel);
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QCOMPARE(sink->GetoondeTeksten(),
                 std::vector<std::string>{
                     "Import data (4 records) via \"Overschrijven ICP-gegevens in de huidige "
                     "periode (ingevoerde gegevens gaan verloren)\". Doorgaan?"});
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->Pagina(), 2);

        // Escape rejects the dialog from the last page.
        Toets(Qt::Key_Escape);
        QTRY_VERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QVERIFY(!dlg->Geimporteerd());
        QVERIFY(teller.soorten.empty());
        QVERIFY(!doc->Gewijzigd());
        QCOMPARE(Lijst().Count(), std::size_t{0});
    }

    // Checks that validation stops on faulty rows, opens a warnings window, and that removing the
    // checked rows lets validation pass.
    void foutieveRijenWordenGemarkeerdEnVerwijderd() {
        Open(Fixture("fouten.csv"));
        QTest::mouseClick(Kind<QPushButton>("btnBladeren"), Qt::LeftButton);
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QCOMPARE(dlg->Pagina(), 1);
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QCOMPARE(dlg->Pagina(), 1); // validation refused

        QVERIFY(dlg->Waarschuwingen());
        QVERIFY(dlg->Waarschuwingen()->isVisible());
        QCOMPARE(dlg->Waarschuwingen()->window()->windowTitle(), QStringLiteral("Waarschuwingen"));
        const QStringList regels = dlg->Waarschuwingen()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(regels.value(0), QStringLiteral("Er zijn FOUTEN gevonden (8)."));
        QVERIFY(regels.contains(
            QStringLiteral("Regel 1 Landcode: DEU. Land code lengte moet 2 zijn.")));
        Schermafdruk(dlg->Waarschuwingen()->window(),
                     QStringLiteral("icp-import-waarschuwingen.png"));

        auto* tabel = Kind<QTableView>("tvPreview");
        QCOMPARE(tabel->model()->index(0, 0).data().toString(), QStringLiteral("x"));
        // Faulty rows are shown with an "x" and a checked box; row 8 passed validation and stays
        // unchecked.
        QCOMPARE(tabel->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(tabel->model()->index(8, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        Schermafdruk(dlg.get(), QStringLiteral("icp-import-fouten.png"));

        // The check box of a row follows the space bar.
        dlg->activateWindow();
        tabel->setFocus();
        // Row 8 is selected by clicking its second column; Key_Left then moves to column 0, where
        // the check box lives.
        QTest::mouseClick(tabel->viewport(), Qt::LeftButton, {},
                          tabel->visualRect(tabel->model()->index(8, 1)).center());
        QTest::keyClick(tabel, Qt::Key_Left);
        QCOMPARE(tabel->currentIndex(), tabel->model()->index(8, 0));
        QTest::keyClick(tabel, Qt::Key_Space);
        QCOMPARE(tabel->model()->index(8, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QTest::keyClick(tabel, Qt::Key_Space);
        QCOMPARE(tabel->model()->index(8, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        // Clears the recorded texts so the comparison below sees only the question asked by
        // Verwijderen.
        sink->WisGetoond();
        QTest::mouseClick(Kind<QPushButton>("btnVerwijderen"), Qt::LeftButton);
        QCOMPARE(sink->GetoondeTeksten(),
                 std::vector<std::string>{"Verwijderen 8 geselecteerde records?"});
        // Removing the eight checked rows leaves only row 8 of the nine.
        QCOMPARE(tabel->model()->rowCount(), 1);
        // Only the first 16 characters are compared because the status can have a row number
        // appended, as in "   Regel: 1".
        QCOMPARE(Kind<QLabel>("lblStatus")->text().left(16), QStringLiteral("1 record gelezen"));

        sink->WisGetoond();
        QTest::mouseClick(Kind<QPushButton>("btnValideren"), Qt::LeftButton);
        QCOMPARE(sink->GetoondeTeksten(), std::vector<std::string>{"Data is klaar voor import"});
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QCOMPARE(dlg->Pagina(), 2);
        QVERIFY(teller.soorten.empty());
    }

    // Checks that typed comma text is refused until Komma is chosen, and that editing it after
    // going back changes the preview.
    void getypteTekstVraagtEenScheidingsteken() {
        // An empty path leaves the raw text empty, so the CSV is typed straight into memRuw.
        Open(QString());
        QTest::mouseClick(Kind<QPlainTextEdit>("memRuw")->viewport(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), Kind<QPlainTextEdit>("memRuw"));
        Typ(QStringLiteral("landcode,iclnummer,bedrijf\nat,U12345678,Café Zoë\n"));
        QVERIFY(Kind<QPushButton>("btnVolgende")->isEnabled());
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QCOMPARE(sink->GetoondeTeksten(),
                 std::vector<std::string>{"Een karakter delimiter is nodig"});
        // The wizard stays on page 0 after the delimiter message.
        QCOMPARE(dlg->Pagina(), 0);

        Toets(Qt::Key_K, Qt::AltModifier); // "&Komma"
        QTRY_VERIFY(Kind<QRadioButton>("rbTeken1")->isChecked());
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QCOMPARE(dlg->Pagina(), 1);
        auto* model = Kind<QTableView>("tvPreview")->model();
        QCOMPARE(model->rowCount(), 1);
        // Column 0 holds the mark, so the three typed fields sit in columns 1 to 3 and the
        // accented name arrives unchanged.
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("U12345678"));
        QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("Café Zoë"));

        // Back on the first page an edit reads the table again.
        QTest::mouseClick(Kind<QPushButton>("btnVorige"), Qt::LeftButton);
        QCOMPARE(dlg->Pagina(), 0);
        auto* ruw = Kind<QPlainTextEdit>("memRuw");
        ruw->setFocus();
        ruw->moveCursor(QTextCursor::End);
        Typ(QStringLiteral("de,123456789,Holz\n"));
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QCOMPARE(dlg->Pagina(), 1);
        // Going forward again reads the edited text, so the appended line makes two rows.
        QCOMPARE(model->rowCount(), 2);
    }

    // Checks that stopping a long read and cancelling a long validation both leave the document
    // unchanged.
    void eenLangeStapStoptOfAnnuleertZonderIetsTeWijzigen() {
        QTemporaryDir tmp;
        const QString pad = tmp.filePath(QStringLiteral("lang.csv"));
        {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("landcode;iclnummer;bedrag_levering\r\n");
            // Writes 3000 rows with CRLF line ends; row i holds iclnummer 100000000 + i and amount
            // i, so i = 5 gives "DE;100000005;5".
            for (int i = 0; i < 3000; ++i)
                f.write(QStringLiteral("DE;%1;%2\r\n").arg(100000000 + i).arg(i).toLatin1());
        }
        // The QFile went out of scope above, so the file is closed and fully written before the
        // wizard reads it.
        Open(pad);
        // The file is read at once; the stop button is clicked at the first progress report.
        QTimer::singleShot(0, dlg.get(), [this] {
            QTest::mouseClick(Kind<QPushButton>("btnStoppen"), Qt::LeftButton);
        });
        QTest::mouseClick(Kind<QPushButton>("btnBladeren"), Qt::LeftButton);
        // After the stop the import does not count as read, and the stop button is hidden again.
        QVERIFY(!dlg->Import().Gelezen());
        QCOMPARE(Kind<QLabel>("lblStatus")->text(), QStringLiteral("Inlezen afgebroken"));
        QVERIFY(!Kind<QPushButton>("btnStoppen")->isVisible());

        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QCOMPARE(dlg->Pagina(), 1);
        // Moving on still shows all 3000 rows on page 2.
        QCOMPARE(Kind<QTableView>("tvPreview")->model()->rowCount(), 3000);

        // "Annuleren" during the validation stops it and closes the wizard.
        QTimer::singleShot(0, dlg.get(), [this] {
            QTest::mouseClick(Kind<QPushButton>("btnAnnuleren"), Qt::LeftButton);
        });
        QTest::mouseClick(Kind<QPushButton>("btnVolgende"), Qt::LeftButton);
        QTRY_VERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        // The cancelled validation is not marked done, and no change reached the document.
        QVERIFY(!dlg->Import().Gevalideerd());
        QVERIFY(teller.soorten.empty());
        QVERIFY(!doc->Gewijzigd());
    }
};

// QTEST_MAIN creates the QApplication these widget tests need and runs each private slot between
// init and cleanup.
QTEST_MAIN(ImportWizardTest)
#include "ImportWizardTest.moc"
