// The VAT calculator driven by keys: typing one amount and the rate fills the others, the values
// survive reopening, and the entry function takes a start amount and answers the chosen one.

#include "UiHulp.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TKolomGrid.h"
#include "tools/ui/TdlgBtwCalculator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace vaxito;
using namespace vaxito::testui;

// Each test opens the calculator, fills fields by key presses and checks the texts of the one-cell
// grids. init resets the shared calculator memory so no test sees another's values.
class BtwCalculatorUiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TdlgBtwCalculator> dlg;
    std::shared_ptr<DialoogMeldingSink> sink;

    // A grid counts as the current field when the application's focus is on its cell editor.
    bool In(TKolomGrid* g) { return QApplication::focusWidget() == g->Editor(); }
    // metOvernemen is passed on to the dialog, and only the screenshot test sets it. Focus starts
    // in the amount-excluding-VAT grid, and QTRY_VERIFY waits until its editor really has focus,
    // because the following key presses name no target widget.
    void Open(bool metOvernemen = false) {
        dlg = std::make_unique<TdlgBtwCalculator>(nullptr, metOvernemen);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        dlg->kgBedragexbtw->GaNaarCel(0, 0);
        QTRY_VERIFY(In(dlg->kgBedragexbtw));
    }
    // Types into the current field, replacing its text, and leaves it with Tab.
    void Vul(const QString& tekst) {
        // Ctrl+A followed by Delete empties the field whatever it held, so an empty text leaves
        // the cell empty.
        Toets(Qt::Key_A, Qt::ControlModifier);
        Toets(Qt::Key_Delete);
        Typ(tekst);
        Toets(Qt::Key_Tab);
        QCoreApplication::processEvents(); // the worked-out values follow the accepted cell
    }
    std::string Tekst(TKolomGrid* g) { return g->CelTekst(0, 0); }

private slots:
    void init() {
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        // The calculator values survive closing the dialog, so they are reset here; a leftover
        // percentage would change every result.
        CalculatorGeheugen() = BtwCalculatorWaarden{};
    }
    void cleanup() {
        // The dialog is destroyed before the stderr sink comes back.
        dlg.reset();
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    // 100 at 21% gives 100 × 0,21 = 21,00 VAT and a total of 121,00. After the amount is emptied,
    // a total of 121 gives 121 / 1,21 = 100,00 back.
    void bedragEnPercentageGevenBtwEnTotaal() {
        Open();
        Vul(QStringLiteral("100"));
        QVERIFY(In(dlg->kgBtwBedrag));
        // The field order is amount, VAT amount, total, percentage, so two Tabs from the VAT
        // amount reach the percentage.
        Toets(Qt::Key_Tab);
        Toets(Qt::Key_Tab);
        QVERIFY(In(dlg->kgBtwPercentage));
        Vul(QStringLiteral("21"));
        QCOMPARE(Tekst(dlg->kgBtwBedrag), std::string("21,00"));
        QCOMPARE(Tekst(dlg->kgTotaalbedrag), std::string("121,00"));

        // Emptying the amount and typing the total works backwards.
        dlg->kgBedragexbtw->GaNaarCel(0, 0);
        Vul(QString());
        Toets(Qt::Key_Tab); // past the VAT amount
        QVERIFY(In(dlg->kgTotaalbedrag));
        Vul(QStringLiteral("121"));
        QCOMPARE(Tekst(dlg->kgBedragexbtw), std::string("100,00"));
        QCOMPARE(Tekst(dlg->kgBtwBedrag), std::string("21,00"));
    }

    // At 21%, a VAT amount of 10 gives an amount of 10 / 0,21 = 47,619…, shown as 47,62, and a
    // total of 57,62.
    void btwBedragZoektHetPassendeBedrag() {
        CalculatorGeheugen().percentage = 21;
        Open();
        Toets(Qt::Key_Tab);
        QVERIFY(In(dlg->kgBtwBedrag));
        Vul(QStringLiteral("10"));
        QCOMPARE(Tekst(dlg->kgBedragexbtw), std::string("47,62"));
        QCOMPARE(Tekst(dlg->kgTotaalbedrag), std::string("57,62"));
    }

    // With whole amounts on, 99,50 is rounded to 100,00 before 21% VAT is worked out.
    void geheleBedragenRondenHetGegevenBedragAf() {
        CalculatorGeheugen().percentage = 21;
        Open();
        // A mnemonic clicks its button after a short animation.
        Toets(Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(dlg->cbGeheleBedragen->isChecked());
        dlg->kgBedragexbtw->GaNaarCel(0, 0);
        Vul(QStringLiteral("99,50"));
        QCOMPARE(Tekst(dlg->kgBedragexbtw), std::string("100,00"));
        QCOMPARE(Tekst(dlg->kgBtwBedrag), std::string("21,00"));
        QCOMPARE(Tekst(dlg->kgTotaalbedrag), std::string("121,00"));
    }

    // 200 at 9% gives 218,00. The values come back after reopening, and Alt+L clears the three
    // amounts but keeps the percentage.
    void legenBewaartHetPercentageEnWaardenBlijvenBewaard() {
        Open();
        Vul(QStringLiteral("200"));
        dlg->kgBtwPercentage->GaNaarCel(0, 0);
        Vul(QStringLiteral("9"));
        QCOMPARE(Tekst(dlg->kgTotaalbedrag), std::string("218,00"));
        Toets(Qt::Key_Escape);
        QTRY_VERIFY(!dlg->isVisible());

        // Reopened, the calculator shows what it had.
        Open();
        QCOMPARE(Tekst(dlg->kgTotaalbedrag), std::string("218,00"));
        Toets(Qt::Key_L, Qt::AltModifier);
        QTRY_COMPARE(Tekst(dlg->kgBedragexbtw), std::string(""));
        QCOMPARE(Tekst(dlg->kgBtwBedrag), std::string(""));
        QCOMPARE(Tekst(dlg->kgTotaalbedrag), std::string(""));
        QCOMPARE(Tekst(dlg->kgBtwPercentage), std::string("9,00%"));
    }

    // 150% is refused: focus stays in the percentage field, a message is shown, and the stored
    // percentage keeps 0.
    void percentageBovenDeGrensWordtGeweigerd() {
        Open();
        dlg->kgBtwPercentage->GaNaarCel(0, 0);
        Toets(Qt::Key_A, Qt::ControlModifier);
        Typ(QStringLiteral("150"));
        Toets(Qt::Key_Tab);
        QTRY_VERIFY(In(dlg->kgBtwPercentage));
        QVERIFY(!sink->GetoondeTeksten().empty());
        QCOMPARE(CalculatorGeheugen().percentage, 0.0L);
    }

    // The single shot runs once OpenBtwCalculator's modal dialog is running. It checks that the
    // start amount 50 shows as 50,00 and enters 21%, giving a total of 60,50. It then moves to the
    // total and takes it with Alt+O.
    void openenMetStartbedragGeeftHetGekozenBedrag() {
        long double gekozen = -1;
        bool overgenomen = false;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<TdlgBtwCalculator*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            QCOMPARE(d->kgBedragexbtw->CelTekst(0, 0), std::string("50,00"));
            d->kgBtwPercentage->GaNaarCel(0, 0);
            Vul(QStringLiteral("21"));
            d->kgTotaalbedrag->GaNaarCel(0, 0);
            Toets(Qt::Key_O, Qt::AltModifier);
        });
        overgenomen = OpenBtwCalculator(nullptr, 50.0L, &gekozen);
        QVERIFY(overgenomen);
        QCOMPARE(static_cast<double>(gekozen), 60.5); // the total, the field last entered
    }

    // Saves a screenshot of a filled-in calculator opened with metOvernemen set; the test is
    // skipped unless VAXITO_SCHERMAFDRUK is set.
    void schermafdruk() {
        if (qEnvironmentVariableIsEmpty("VAXITO_SCHERMAFDRUK"))
            QSKIP("VAXITO_SCHERMAFDRUK is not set");
        Open(true);
        Vul(QStringLiteral("100"));
        dlg->kgBtwPercentage->GaNaarCel(0, 0);
        Vul(QStringLiteral("21"));
        QVERIFY(Schermafdruk(dlg.get(), QStringLiteral("btw-calculator")));
    }
};

QTEST_MAIN(BtwCalculatorUiTest)
#include "BtwCalculatorTest.moc"
