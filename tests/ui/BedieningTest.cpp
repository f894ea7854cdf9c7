// The labels, total lines and bound combo boxes, driven by keys on a page bound to a real
// declaration.

#include "document/AangifteDocument.h"
#include "foundation/Melding.h"
#include "framework/EvalError.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TCalcLabel.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TNewLabel.h"
#include "framework/ui/TVynComboBox.h"
#include "framework/ui/TVynLijn.h"
#include "framework/ui/TVynSubForm.h"
#include "model/Slots.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace vaxito;

namespace {

// A test page with a two-column, two-row amount grid, a line and a total label tied to its VAT
// column, a yes/no combo box, a combo box with three choices, and two formatted labels.
class BedieningPagina : public TVynSubForm {
public:
    explicit BedieningPagina(AangifteDocument& doc) : TVynSubForm(doc) {
        setObjectName(QStringLiteral("BedieningPagina"));
        resize(460, 250);
        kop = new TNewLabel(QStringLiteral("Binnenland"), this);
        kop->move(10, 8);
        kop->ZetLabelOpmaak(TLabelOpmaak::loGroteKop);
        grid = new TKolomGrid(this);
        KolomDefinitie omzet, btw;
        // Turnover accepts only positive whole numbers, VAT any whole number, shown with the
        // special currency sign "EUR".
        omzet.Validatie = TvalType::valPosInt;
        omzet.KopRegel = "Omzet";
        btw.Validatie = TvalType::valInt;
        btw.KopRegel = "Btw";
        btw.ValutaDisp = ValutaWeergave::vdSpeciaal;
        btw.ValutaStr = "EUR";
        grid->ZetKolommen({omzet, btw});
        grid->ZetRijen(2);
        grid->move(10, 40);
        lijn = new TVynLijn(this);
        // Only the vertical place is set here; the horizontal place comes from linking to the
        // column, as labelEnLijnStaanOnderDeKolom checks.
        lijn->move(0, grid->geometry().bottom() + 4);
        totaal = new TCalcLabel(this);
        totaal->move(0, grid->geometry().bottom() + 14);
        // Line and total label both follow column 1, the VAT column.
        grid->KoppelLijn(lijn, 1);
        grid->KoppelLabel(totaal, 1);
        combo = new TVynComboBox(this);
        combo->setObjectName(QStringLiteral("cbEngels"));
        // The third setting is MustBeSelected: off here, so Delete can empty this combo box.
        combo->ZetInstelling({TvalType::valJN, true, false, false});
        combo->move(10, 170);
        combo->resize(90, combo->height());
        soort = new TVynComboBox(this);
        soort->setObjectName(QStringLiteral("cbSoort"));
        soort->addItems(
            {QStringLiteral("Maand"), QStringLiteral("Kwartaal"), QStringLiteral("Jaar")});
        // valPosInt needs MustBeSelected on; the last test shows the opposite is refused.
        soort->ZetInstelling({TvalType::valPosInt, true, true, false});
        soort->move(120, 170);
        soort->resize(140, soort->height());
        info = new TNewLabel(QStringLiteral("Let op: controleer de bedragen"), this);
        info->move(10, 210);
        info->ZetLabelOpmaak(TLabelOpmaak::loAttentie);
    }

    void KoppelVariabelen() override {
        // The base binding runs before this page's own.
        TVynSubForm::KoppelVariabelen();
        // Cells are bound to the declaration's current VAT period.
        const int p = Document().aangifte().HuidigeBtwPeriode();
        KoppelCel(0, 0, grid, DatumAdres::Getal(p, B_NettoOmzetEenentwintig));
        KoppelCel(1, 0, grid, DatumAdres::Getal(p, B_btwBedragEenentwintig));
        KoppelCel(0, 1, grid, DatumAdres::Getal(p, B_NettoOmzetnegen));
        KoppelCel(1, 1, grid, DatumAdres::Getal(p, B_btwBedragnegen));
        // The total label shows the calculated sales tax of the period.
        KoppelRekenLabel(totaal, DatumAdres::Getal(p, B_omzetbelasting));
        KoppelCombo(combo, DatumAdres::Vlag(F_Engels));
        // The choice combo box is bound to number slot 6003 of the period;
        // verplichteKeuzeZoektTijdensTypen reads it back there.
        KoppelCombo(soort, DatumAdres::Getal(p, 6003));
    }

    TNewLabel* kop;
    TKolomGrid* grid;
    TVynLijn* lijn;
    TCalcLabel* totaal;
    TVynComboBox* combo;
    TVynComboBox* soort;
    TNewLabel* info;
};

void Typ(const QString& tekst) {
    for (QChar c : tekst)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

void Toets(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Always sends to the current focus widget, so a test follows the focus as it moves.
    QTest::keyClick(QApplication::focusWidget(), toets, mods);
}

} // namespace

class BedieningTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AangifteDocument> doc;
    std::unique_ptr<BedieningPagina> pagina;
    std::shared_ptr<DialoogMeldingSink> sink;
    // The period noted in init, for reading bound values back.
    int periode = 0;

private slots:
    void init() {
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        doc = std::make_unique<AangifteDocument>();
        doc->Nieuw();
        periode = doc->aangifte().HuidigeBtwPeriode();
        pagina = std::make_unique<BedieningPagina>(*doc);
        pagina->show();
        // Waits until the window is active so focus changes and key events arrive.
        QVERIFY(QTest::qWaitForWindowActive(pagina.get()));
        pagina->StartSubForm(0);
        // Starting the page puts the focus in the grid's cell editor.
        QTRY_COMPARE(QApplication::focusWidget(), pagina->grid->Editor());
    }
    void cleanup() {
        pagina.reset();
        doc.reset();
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    void labelEnLijnStaanOnderDeKolom() {
        // The right edge of column 1's content: grid left, frame and both column widths.
        const int rechts = pagina->grid->x() + pagina->grid->frameWidth() +
                           pagina->grid->columnWidth(0) + pagina->grid->columnWidth(1);
        QCOMPARE(pagina->totaal->Eind(), rechts);
        // The line starts at column 1's left edge plus the text margin.
        QCOMPARE(pagina->lijn->x(), rechts - pagina->grid->columnWidth(1) + TKolomGrid::kTextMarge);
        QCOMPARE(pagina->lijn->height(), 7);
        pagina->lijn->ZetVet(true);
        // Bold makes the line one pixel taller: 7 becomes 8.
        QCOMPARE(pagina->lijn->height(), 8);
        // The label took the column's currency sign; a zero shows as 0.
        QCOMPARE(pagina->totaal->text().right(1), QStringLiteral("0"));
        QVERIFY(pagina->totaal->text().startsWith(QStringLiteral("EUR")));
        // An empty cell shows no text, while the label shows 0.
        QCOMPARE(QString::fromStdString(pagina->grid->CelTekst(1, 0)), QString());
        TransferWaarde tekst;
        tekst.tekst = "abc";
        // A text that is not a number cannot be shown and raises EvalError.
        QVERIFY_THROWS_EXCEPTION(EvalError, pagina->totaal->ZetLabelWaarde(tekst));
    }

    void labelOpmaakHoudtDeRechterrand() {
        TNewLabel label(QStringLiteral("Totaal"), pagina.get());
        label.setAlignment(Qt::AlignRight);
        label.move(100, 5);
        label.adjustSize();
        const int eind = label.Eind();
        // The larger bold font widens the label, yet its right edge stays put.
        label.ZetLabelOpmaak(TLabelOpmaak::loGroteKop);
        QCOMPARE(label.Eind(), eind);
        QVERIFY(label.font().bold());
        QCOMPARE(label.font().pointSize(), 11);
        QCOMPARE(label.palette().color(QPalette::WindowText), KleurVanRol(LabelKleur::Titel1));
        label.ZetLabelOpmaak(TLabelOpmaak::loAlarm);
        QVERIFY(label.autoFillBackground());
        // A label with a hyperlink emits linkGeklikt with its target when clicked.
        label.ZetHyperlink(QStringLiteral("1a"));
        QSignalSpy klik(&label, &TNewLabel::linkGeklikt);
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(klik.count(), 1);
        QCOMPARE(klik.front().front().toString(), QStringLiteral("1a"));
    }

    void comboSchrijftBijVerlaten() {
        QWidget* combo = pagina->combo;
        combo->setFocus(Qt::TabFocusReason);
        // Focus may arrive later, hence QTRY.
        QTRY_COMPARE(QApplication::focusWidget(), combo);
        Typ(QStringLiteral("n"));
        QCOMPARE(pagina->combo->currentText(), QStringLiteral("Nee"));
        // Leaving the combo box writes "n" to the declaration.
        Toets(Qt::Key_Tab);
        QCOMPARE(doc->aangifte().VlagTekst(F_Engels), std::string("n"));
        // Delete empties a list-only combo without a required choice.
        combo->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), combo);
        Toets(Qt::Key_Delete);
        QCOMPARE(pagina->combo->currentIndex(), -1);
        // With the list closed, Down moves on to the next control; leaving wrote the empty value.
        Toets(Qt::Key_Down); // list closed: to the next control
        QCOMPARE(QApplication::focusWidget(), pagina->soort);
        QCOMPARE(doc->aangifte().VlagTekst(F_Engels), std::string());
    }

    void verplichteKeuzeZoektTijdensTypen() {
        QWidget* soort = pagina->soort;
        soort->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), soort);
        // A required choice starts on the first item.
        QCOMPARE(pagina->soort->currentIndex(), 0); // never empty
        Typ(QStringLiteral("k"));
        QCOMPARE(pagina->soort->currentText(), QStringLiteral("Kwartaal"));
        Toets(Qt::Key_Delete);
        // Delete does nothing when a choice is required.
        QCOMPARE(pagina->soort->currentIndex(), 1);
        // Undo goes back to the item it had when it got the focus, by key or by the menu.
        Toets(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pagina->soort->currentIndex(), 0);
        Typ(QStringLiteral("k"));
        // A context menu raised from the keyboard.
        QContextMenuEvent rechts(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                 pagina->soort->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(pagina->soort, &rechts);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList titels;
        for (QAction* a : menu->actions())
            titels << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(titels, (QStringList{"Ongedaan maken", "-", "Kopieer"}));
        QVERIFY(menu->actions().front()->isEnabled());
        // Clicking "Ongedaan maken" restores item 0 again.
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().front()).center());
        QCOMPARE(pagina->soort->currentIndex(), 0);
        Typ(QStringLiteral("k"));
        // Shift+Down opens the list; pressed again it closes it.
        Toets(Qt::Key_Down, Qt::ShiftModifier); // opens the list
        QTRY_VERIFY(pagina->soort->view()->isVisible());
        Toets(Qt::Key_Down, Qt::ShiftModifier);
        QTRY_VERIFY(!pagina->soort->view()->isVisible());
        // Closing the list wrote the choice: Kwartaal, item 1, is stored as 1.
        QCOMPARE(doc->aangifte().Getal(periode, 6003), 1);
        // Settings that do not fit together are refused.
        try {
            // MustBeSelected off with valPosInt raises EvalError with this message.
            pagina->soort->ZetInstelling({TvalType::valPosInt, true, false, false});
            QFAIL("no error");
        } catch (const EvalError& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Bij valPosInt moet MustBeSelected TRUE zijn."));
        }
    }

    void schermafdruk() {
        const QByteArray map = qgetenv("VAXITO_SCHERMAFDRUK");
        // Runs only when VAXITO_SCHERMAFDRUK names a folder.
        if (map.isEmpty()) QSKIP("VAXITO_SCHERMAFDRUK is not set");
        // Amounts are typed cell by cell, with Tab moving to the next cell, so the image shows a
        // filled grid and total.
        Typ(QStringLiteral("1000"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("210"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("500"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("45"));
        Toets(Qt::Key_Tab);
        QVERIFY(pagina->grab().save(
            QDir(QString::fromLocal8Bit(map)).filePath(QStringLiteral("bedieningselementen.png"))));
    }
};

// QTEST_MAIN supplies main; the .moc include is needed for the Q_OBJECT class declared here.
QTEST_MAIN(BedieningTest)
#include "BedieningTest.moc"
