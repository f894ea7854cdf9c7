// The VIES dialog against a fake VIES service on the loopback address: rows arrive while the
// window stays live, "Onderbreken" ends a run within a second, and the outcome lands in the lines.

#include "vies/NepVies.h"

#include "document/AangifteDocument.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "model/Slots.h"
#include "vies/ui/TDialogBtwIclSoapcheck.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace vaxito;
using namespace std::chrono_literals;
using test::NepAntwoord;
using test::NepVerzoek;
using test::NepVies;
using test::ViesVoorbeeld;

namespace {

// Builds an HTTP 200 reply carrying a sample file as its XML body; the fake service holds the
// reply back for the given delay.
NepAntwoord Xml(const std::string& bestand, std::chrono::milliseconds vertraging = 0ms) {
    return {200, "text/xml;charset=UTF-8", ViesVoorbeeld(bestand), vertraging};
}

// Screenshots are only written when VAXITO_SCHERMAFDRUK names a directory, which is created if
// needed; QVERIFY aborts the test on a failed save.
void Schermafdruk(QWidget* w, const QString& naam) {
    const QString map = qEnvironmentVariable("VAXITO_SCHERMAFDRUK");
    if (map.isEmpty()) return;
    QDir().mkpath(map);
    QVERIFY(w->grab().save(map + QLatin1Char('/') + naam));
}

// Column 0 is skipped, so cell 0 of the result is column 1. A missing row yields an empty list, so
// a comparison fails instead of dereferencing null.
QStringList Rij(QTreeWidget* lijst, int rij) {
    QStringList cellen;
    const QTreeWidgetItem* item = lijst->topLevelItem(rij);
    if (!item) return cellen;
    for (int k = 1; k < lijst->columnCount(); ++k) cellen << item->text(k);
    return cellen;
}

} // namespace

// init and cleanup run around every test slot, so each test gets a fresh document, message sink
// and frozen clock.
class ViesDialoogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AangifteDocument> doc;
    std::shared_ptr<DialoogMeldingSink> sink;
    std::unique_ptr<KlokVervanger> klok;

    // Adds a line to the current ICP period through an edit of the document. Lines are read back
    // through Lijn with the first added line at index 1.
    void Regel(const std::string& land, const std::string& nummer, const std::string& naam = {}) {
        auto bewerking = doc->Bewerk();
        Aangifte& a = bewerking.aangifte();
        IcpRegel r{};
        r.Landcode = land;
        r.BtwNummer = nummer;
        r.Naam = naam;
        r.Leveringen = 1000;
        r.InGebruik = 1;
        a.VoegIcpRegelToe(a.HuidigeIcpPeriode(), r);
    }
    const IcpRegel& Lijn(std::size_t i) {
        const Aangifte& a = doc->aangifte();
        return a.Icp(a.HuidigeIcpPeriode()).Regel(i);
    }
    // Points the dialog at the fake's URL and clears the control addresses, so every request goes
    // only to the loopback fake.
    std::unique_ptr<TDialogBtwIclSoapcheck> Dialoog(const NepVies& nep, bool geavanceerd = true) {
        ViesInstellingen inst;
        inst.adres = nep.Url();
        inst.controleAdressen.clear();
        inst.geavanceerd = geavanceerd;
        inst.userAgent = "Vaxito2021/test";
        auto d = std::make_unique<TDialogBtwIclSoapcheck>(*doc, inst, false);
        return d;
    }

private slots:
    // The sink answers message boxes itself, so no modal prompt blocks the test. The frozen clock
    // makes the status text and stamps predictable. The document starts unmodified so a test can
    // see the run set Gewijzigd.
    void init() {
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        klok = std::make_unique<KlokVervanger>(DatumTijd{2021, 10, 15, 9, 5, 0, 0});
        doc = std::make_unique<AangifteDocument>();
        doc->Nieuw();
        doc->Bewerk()->ZetAlgemeneTekst(Bedrijfsnaam, "Bakkerij De Korf");
        doc->ZetGewijzigd(false);
    }
    // Restores a stderr sink so messages after this test are not collected by this test's sink.
    void cleanup() {
        doc.reset();
        klok.reset();
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    // NL gets the invalid answer and DE the valid one. GB is answered by the dialog itself as
    // unavailable, so only two requests reach the fake.
    void rijenKomenBinnenEnDeUitkomstStaatInDeRegels() {
        Regel("DE", "113866163", "Holzbau Schneider GmbH");
        Regel("NL", "85187947B01");
        Regel("GB", "980780684");
        doc->ZetGewijzigd(false);
        NepVies nep([](const NepVerzoek& v) {
            return v.nummer == "85187947B01" ? Xml("checkVatApprox-response-invalid.xml")
                                             : Xml("checkVatApprox-response-valid.xml");
        });
        auto dlg = Dialoog(nep);
        QSignalSpy klaar(dlg.get(), &TDialogBtwIclSoapcheck::runKlaar);
        dlg->show();
        // runKlaar fires once the whole run has finished; ten seconds is the limit for all three
        // lines.
        QVERIFY(klaar.wait(10000));

        auto* lijst = dlg->findChild<QTreeWidget*>(QStringLiteral("lvResultaat"));
        QCOMPARE(lijst->topLevelItemCount(), 3);
        QCOMPARE(Rij(lijst, 0).mid(0, 3), (QStringList{"DE", "113866163", "Ja"}));
        QCOMPARE(Rij(lijst, 1).mid(0, 3), (QStringList{"NL", "85187947B01", "Nee"}));
        QCOMPARE(Rij(lijst, 2), (QStringList{"GB", "980780684", "?", "", "",
                                             "VIES (tijdelijk) niet beschikbaar"}));
        QCOMPARE(nep.Verzoeken().size(), std::size_t{2}); // GB is never sent

        // Stored outcomes: "A" for valid, "X" for invalid and "?" for the unsent line.
        // GecontroleerdNummer is country plus number.
        QCOMPARE(Lijn(1).ViesResultaat.str(), std::string("A"));
        QCOMPARE(Lijn(1).ViesC.str(), std::string("C"));
        QCOMPARE(Lijn(1).GecontroleerdNummer.str(), std::string("DE113866163"));
        QCOMPARE(Lijn(2).ViesResultaat.str(), std::string("X"));
        QCOMPARE(Lijn(3).ViesResultaat.str(), std::string("?"));
        const int p = doc->aangifte().HuidigeIcpPeriode();
        QCOMPARE(doc->aangifte().Tekst(p, T_ViesVoluit).str(), std::string("15-10-2021 09:05"));
        // The run writes results and the time stamp into the document, so it is marked modified.
        QVERIFY(doc->Gewijzigd());

        auto* status = dlg->findChild<QLabel*>(QStringLiteral("lblStatus"));
        QCOMPARE(status->text(), QStringLiteral("Verificatie gedaan op 15-10-2021 09:05"));
        for (const char* knop : {"btnAfdrukken", "btnSluiten"})
            QVERIFY(dlg->findChild<QPushButton*>(QString::fromLatin1(knop))->isEnabled());
        QVERIFY(!dlg->findChild<QPushButton*>(QStringLiteral("btnOnderbreken"))->isEnabled());
        Schermafdruk(dlg.get(), QStringLiteral("vies-controle.png"));

        // "Alles kopiëren" from the list's keyboard.
        lijst->setFocus();
        // Ctrl+C copies the caption row and all rows, tab-separated with a trailing tab and CRLF.
        // The count 4 is one caption row plus three rows.
        QTest::keyClick(lijst, Qt::Key_C, Qt::ControlModifier);
        const QString geplakt = QApplication::clipboard()->text();
        QVERIFY(geplakt.startsWith(
            QStringLiteral("Land\tBTW-nummers\tGeldig\tNaam\tAdresgegevens\tFoutmelding\t\r\n"
                           "DE\t113866163\tJa\t")));
        QCOMPARE(geplakt.count(QStringLiteral("\r\n")), 4);

        // "&Afdrukken" prints the list; here to a PDF file.
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath(QStringLiteral("lijst.pdf"));
        // Replaces the printer dialog: the callback sets PDF output to the temporary file and
        // returns true so printing goes ahead.
        dlg->ZetPrinterKeuze([pdf](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        // A mnemonic clicks its button after a short animation.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        // QTRY waits because the mnemonic's click and the print happen after the key press
        // returns.
        QTRY_VERIFY(QFile::exists(pdf));
        if (!qEnvironmentVariable("VAXITO_SCHERMAFDRUK").isEmpty())
            QFile::copy(pdf, qEnvironmentVariable("VAXITO_SCHERMAFDRUK") +
                                 QStringLiteral("/vies-lijst.pdf"));
        QFile bestand(pdf);
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        QVERIFY(bestand.read(5) == "%PDF-");
        // Printing must not have raised any message through the sink.
        QVERIFY(sink->GetoondeTeksten().empty());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!dlg->isVisible());
        // Alt+S closes the dialog with Accepted.
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
    }

    // FR's answer is held for 30 s. While it waits the event loop must keep running, and
    // Onderbreken must end the run within one second.
    void blijftLevendTijdensEenTraagAntwoordEnOnderbrekenStoptBinnenEenSeconde() {
        Regel("DE", "113866163");
        Regel("FR", "40303265045"); // this one is answered after 30 s
        Regel("IT", "00743110157");
        doc->ZetGewijzigd(false);
        NepVies nep([](const NepVerzoek& v) {
            return Xml("checkVatApprox-response-valid.xml", v.land == "FR" ? 30000ms : 0ms);
        });
        auto dlg = Dialoog(nep);
        QSignalSpy klaar(dlg.get(), &TDialogBtwIclSoapcheck::runKlaar);
        dlg->show();
        auto* lijst = dlg->findChild<QTreeWidget*>(QStringLiteral("lvResultaat"));
        // Waits for the DE row before FR's slow request is pending.
        QTRY_COMPARE_WITH_TIMEOUT(lijst->topLevelItemCount(), 1, 10000);
        auto* bezig = dlg->findChild<QLabel*>(QStringLiteral("lblBezig"));
        // lblBezig names the line whose request is outstanding.
        QTRY_COMPARE(bezig->text(), QStringLiteral("FR 40303265045"));
        QVERIFY(dlg->Bezig());

        // While the service keeps us waiting, timers fire and a click is handled.
        bool tijdOp = false;
        // A timer firing within a second, and the click that follows being handled, show the
        // dialog is not blocked on the pending request.
        QTimer::singleShot(50, dlg.get(), [&] { tijdOp = true; });
        QTRY_VERIFY_WITH_TIMEOUT(tijdOp, 1000);
        const QRect eerste = lijst->visualItemRect(lijst->topLevelItem(0));
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, eerste.center());
        QCOMPARE(lijst->currentItem(), lijst->topLevelItem(0));
        QVERIFY(lijst->topLevelItem(0)->isSelected());
        QVERIFY(dlg->Bezig());
        Schermafdruk(dlg.get(), QStringLiteral("vies-controle-bezig.png"));

        auto* onderbreken = dlg->findChild<QPushButton*>(QStringLiteral("btnOnderbreken"));
        QVERIFY(onderbreken->isEnabled());
        QTest::mouseClick(onderbreken, Qt::LeftButton);
        // The run ends well before FR's 30 s reply would arrive.
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 1000);
        QVERIFY(!dlg->Bezig());
        QVERIFY(!dlg->isVisible()); // "Onderbreken" closes the dialog once the run has stopped

        QVERIFY(dlg->Lijst().onderbroken);
        QCOMPARE(lijst->topLevelItemCount(), 1); // the interrupted line has no row
        QCOMPARE(Lijn(1).ViesResultaat.str(), std::string("A"));
        // The interrupted FR line keeps no result and no checked number.
        QCOMPARE(Lijn(2).ViesResultaat.str(), std::string()); // untouched
        QCOMPARE(Lijn(2).GecontroleerdNummer.str(), std::string());
        auto* status = dlg->findChild<QLabel*>(QStringLiteral("lblStatus"));
        QCOMPARE(status->text(), QStringLiteral("Verificatie onderbroken door gebruiker "));
        // DE and FR were sent; IT never was.
        QCOMPARE(nep.Verzoeken().size(), std::size_t{2}); // Italy was never asked
    }

    // The only line has no number, so nothing is sent. The run still reports through the sink and
    // stamps the date as eight digits (day, month, year) and the time as four (hours, minutes).
    void zonderRegelsEenMeldingUitDeWerkdraadEnTochEenStempel() {
        Regel("FR", ""); // no number: nothing to check
        doc->ZetGewijzigd(false);
        NepVies nep([](const NepVerzoek&) { return Xml("checkVatApprox-response-valid.xml"); });
        auto dlg = Dialoog(nep);
        QSignalSpy klaar(dlg.get(), &TDialogBtwIclSoapcheck::runKlaar);
        dlg->show();
        QVERIFY(klaar.wait(10000));
        QCOMPARE(sink->GetoondeTeksten(),
                 std::vector<std::string>{"Er zijn geen ICP records om te controleren."});
        const int p = doc->aangifte().HuidigeIcpPeriode();
        QCOMPARE(doc->aangifte().Tekst(p, T_ViesDatum).str(), std::string("15102021"));
        QCOMPARE(doc->aangifte().Tekst(p, T_ViesTijd).str(), std::string("0905"));
        QVERIFY(doc->Gewijzigd());
        QVERIFY(nep.Verzoeken().empty());
    }
};

// QTEST_MAIN creates the QApplication that the widgets, clipboard and printer need; the moc
// include is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ViesDialoogTest)
#include "ViesDialoogTest.moc"
