// A test page bound to a real declaration, driven with keys as a user types them.

#include "document/AangifteDocument.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/DocumentSignalen.h"
#include "framework/ui/TCalcLabel.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynCheckBox.h"
#include "framework/ui/TVynRadioGroup.h"
#include "framework/ui/TVynSubForm.h"
#include "model/Slots.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace vaxito;

namespace {

// maxKars limits how many characters a text column accepts. The Plaats column allows 12, and the
// test fills it with "Hoogezand-Sa", exactly 12 characters.
KolomDefinitie Kol(TvalType t, const char* kop, int maxKars = 0) {
    KolomDefinitie k;
    k.Validatie = t;
    k.KopRegel = kop;
    k.MaxKars = maxKars;
    return k;
}

class TestPagina : public TVynSubForm {
public:
    // One grid per kind of value, plus a calculated label, a check box and a radio group, laid out
    // in a form. The object names appear in init's failure message when focus lands somewhere
    // unexpected.
    explicit TestPagina(AangifteDocument& doc) : TVynSubForm(doc) {
        setObjectName(QStringLiteral("Testpagina"));
        auto* vorm = new QFormLayout(this);
        // Keeps each grid at its size hint instead of stretching it to the form's width.
        vorm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        kgNaam = new TKolomGrid(this);
        kgNaam->setObjectName(QStringLiteral("kgNaam"));
        kgNaam->ZetKolommen({Kol(TvalType::valTekstMetAcc, "", 30)});
        vorm->addRow(QStringLiteral("Bedrijfsnaam"), kgNaam);

        kgVelden = new TKolomGrid(this);
        kgVelden->setObjectName(QStringLiteral("kgVelden"));
        kgVelden->ZetKolommen({Kol(TvalType::valTekst, "Plaats", 12),
                               Kol(TvalType::valDatumEE, "Datum"),
                               Kol(TvalType::valPeriode, "Periode"),
                               Kol(TvalType::valJaarInt, "Jaar"), Kol(TvalType::valJN, "Akk.")});
        vorm->addRow(QStringLiteral("Gegevens"), kgVelden);

        kgOmzet = new TKolomGrid(this);
        kgOmzet->setObjectName(QStringLiteral("kgOmzet"));
        kgOmzet->ZetKolommen({Kol(TvalType::valPosInt, "Omzet"), Kol(TvalType::valInt, "Btw")});
        // Two rows with the fixed labels "1a" and "1b" make the 2 x 2 block that the Enter-order
        // test walks row by row.
        kgOmzet->ZetRijen(2);
        kgOmzet->ZetVasteKolom({"1a", "1b"});
        vorm->addRow(QStringLiteral("Binnenland"), kgOmzet);

        lblBerekend = new TCalcLabel(this);
        lblBerekend->setObjectName(QStringLiteral("lblBerekend"));
        // The width is taken once, at construction, from the grid's size at that moment.
        lblBerekend->setMinimumWidth(kgOmzet->width());
        vorm->addRow(QStringLiteral("Berekende btw 1a"), lblBerekend);

        vkEngels = new TVynCheckBox(QStringLiteral("Engelse afdruk"), this);
        vkEngels->setObjectName(QStringLiteral("vkEngels"));
        vorm->addRow(QString(), vkEngels);

        rgBpl = new TVynRadioGroup(QString(), this);
        rgBpl->setObjectName(QStringLiteral("rgBpl"));
        rgBpl->ZetItems({QStringLiteral("&Ja"), QStringLiteral("&Nee")});
        vorm->addRow(QStringLiteral("Bijzondere regeling"), rgBpl);
    }

    // KoppelCel takes column, then row, then grid and address. The period is read once, so all
    // period-bound cells refer to the same period.
    void KoppelVariabelen() override {
        TVynSubForm::KoppelVariabelen();
        const int p = Document().aangifte().HuidigeBtwPeriode();
        KoppelCel(0, 0, kgNaam, DatumAdres::Algemeen(Bedrijfsnaam));
        KoppelCel(0, 0, kgVelden, DatumAdres::Algemeen(Plaats));
        KoppelCel(1, 0, kgVelden, DatumAdres::Algemeen(G_DatumOndertekening));
        // Slots 1020 and 6003 are given as raw numbers, and the tests read them back with the same
        // numbers.
        KoppelCel(2, 0, kgVelden, DatumAdres::Tekst(p, 1020));
        KoppelCel(3, 0, kgVelden, DatumAdres::Getal(p, 6003));
        KoppelCel(4, 0, kgVelden, DatumAdres::Vlag(F_Goedkeuring));
        KoppelCel(0, 0, kgOmzet, DatumAdres::Getal(p, B_NettoOmzetEenentwintig));
        KoppelCel(1, 0, kgOmzet, DatumAdres::Getal(p, B_btwBedragEenentwintig));
        KoppelCel(0, 1, kgOmzet, DatumAdres::Getal(p, B_NettoOmzetnegen));
        KoppelCel(1, 1, kgOmzet, DatumAdres::Getal(p, B_btwBedragnegen));
        // The label shows the calculated 21% VAT slot. The first test expects 210 after 1000 is
        // entered as turnover.
        KoppelRekenLabel(lblBerekend, DatumAdres::Getal(p, B_BtwBerekendEenentwintig));
        KoppelVinkje(vkEngels, DatumAdres::Vlag(F_Engels));
        KoppelKeuze(rgBpl, DatumAdres::Vlag(5)); // a flag the calculation leaves alone
        // Counts binding runs.
        ++koppelingen;
    }
    // Lets the leave test make the page refuse to be left even when every cell is valid.
    bool MagPaginaVerlaten() override { return magVerlaten; }

    TKolomGrid* kgNaam;
    TKolomGrid* kgVelden;
    TKolomGrid* kgOmzet;
    TCalcLabel* lblBerekend;
    TVynCheckBox* vkEngels;
    TVynRadioGroup* rgBpl;
    bool magVerlaten = true;
    int koppelingen = 0;
};

// Each character goes to the widget that has focus at that moment, which is checked first. A
// failed QVERIFY records the failure and returns from this helper, so the remaining characters are
// not sent.
void Typ(const QString& tekst) {
    for (QChar c : tekst) {
        QWidget* doel = QApplication::focusWidget();
        QVERIFY(doel);
        QTest::sendKeyEvent(QTest::Click, doel, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Sends one key, with any modifiers, to the current focus widget, after checking that one exists.
void Toets(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* doel = QApplication::focusWidget();
    QVERIFY(doel);
    QTest::keyClick(doel, toets, mods);
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AangifteDocument> doc;
    std::unique_ptr<TestPagina> pagina;
    std::shared_ptr<DialoogMeldingSink> sink;
    int periode = 0;

    // True only when the grid's editor has focus and the grid's current cell is (kol, rij). Focus
    // on another grid's editor does not count.
    bool InGrid(TKolomGrid* grid, int kol, int rij) {
        return QApplication::focusWidget() == grid->Editor() && grid->Kol() == kol &&
               grid->Rij() == rij;
    }
    // When the focus widget is not a line edit, it returns a visible marker so that a failing
    // compare prints something readable.
    QString EditorTekst() {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e ? e->text() : QStringLiteral("<geen editor>");
    }

private slots:
    void init() {
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        // The old page holds a reference to the old document, so the page is freed before the
        // document is replaced.
        pagina.reset();
        doc = std::make_unique<AangifteDocument>();
        doc->Nieuw();
        // Clears the modified flag set while the document was created, so the Gewijzigd checks see
        // only what the test types.
        doc->ZetGewijzigd(false);
        periode = doc->aangifte().HuidigeBtwPeriode();
        pagina = std::make_unique<TestPagina>(*doc);
        pagina->resize(640, 300);
        pagina->show();
        QVERIFY(QTest::qWaitForWindowActive(pagina.get()));
        QVERIFY(pagina->GaNaarPagina(0));
        // After GaNaarPagina(0), focus should land in the name grid's only cell. On failure, the
        // message names the focus widget and its parent.
        QTRY_VERIFY2(InGrid(pagina->kgNaam, 0, 0),
                     qPrintable(QApplication::focusWidget()
                                    ? QApplication::focusWidget()->objectName() +
                                          QApplication::focusWidget()->parent()->objectName()
                                    : QStringLiteral("geen focus")));
    }
    void cleanup() {
        // Frees the page before the document it refers to.
        pagina.reset();
        doc.reset();
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    void elkWaardetypeKomtInDeAangifte() {
        Typ(QStringLiteral("Café Zoë"));
        Toets(Qt::Key_Tab);
        QVERIFY(InGrid(pagina->kgVelden, 0, 0));
        Typ(QStringLiteral("Hoogezand-Sa")); // 12 characters fit
        Toets(Qt::Key_Tab);
        // "010595" is entered as a six-digit date; the test expects it stored as "01051995" and
        // shown as "01/05/1995".
        Typ(QStringLiteral("010595"));
        Toets(Qt::Key_Tab);
        // The period "1/3-10/5" is expected to be stored as "0103-1005" and shown as
        // "01/03-10/05". The year "21" is expected to become 2021.
        Typ(QStringLiteral("1/3-10/5"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("21"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("j"));
        Toets(Qt::Key_Tab);
        QVERIFY(InGrid(pagina->kgOmzet, 0, 0));
        Typ(QStringLiteral("1000"));
        Toets(Qt::Key_Tab);

        const Aangifte& a = doc->aangifte();
        // The accented characters are stored as single bytes, é as 0xE9 and ë as 0xEB.
        QCOMPARE(a.Algemeen(Bedrijfsnaam), std::string("Caf\xE9 Zo\xEB"));
        QCOMPARE(a.Algemeen(Plaats), std::string("Hoogezand-Sa"));
        QCOMPARE(a.Algemeen(G_DatumOndertekening), std::string("01051995"));
        QCOMPARE(a.Tekst(periode, 1020).str(), std::string("0103-1005"));
        QCOMPARE(a.Getal(periode, 6003), 2021);
        QCOMPARE(a.VlagTekst(F_Goedkeuring), std::string("j"));
        QCOMPARE(a.Getal(periode, B_NettoOmzetEenentwintig), 1000);
        QVERIFY(doc->Gewijzigd());

        // The page shows the display forms and the recalculated value.
        QCOMPARE(pagina->kgVelden->CelTekst(1, 0), std::string("01/05/1995"));
        QCOMPARE(pagina->kgVelden->CelTekst(2, 0), std::string("01/03-10/05"));
        QCOMPARE(pagina->kgVelden->CelTekst(4, 0), std::string("Ja"));
        // 21% of the 1000 typed as turnover gives the 210 shown after recalculation.
        QCOMPARE(pagina->lblBerekend->text(), QStringLiteral("210"));
        QVERIFY(sink->GetoondeTeksten().empty());
    }

    void ongeldigeInvoerHoudtDeFocusMetDeMelding() {
        struct Geval {
            int kolom;
            QString tekst;
            std::string melding;
        };
        // Each case is a wrong value for one column of the data grid, together with the one
        // message the test expects for it.
        const Geval gevallen[] = {
            {1, QStringLiteral("310295"),
             "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
             "Voer dd/mm/jjjj formaat in bv.: 01/05/1995 voor 1 mei 1995."},
            {2, QStringLiteral("31/02-01/03"),
             "U heeft een niet-bestaande periode of de periode onjuist ingevoerd.\r\n"
             "Voer dd/mm-dd/mm formaat in bv.: 01/03-10/05 voor \r\n"
             "1 maart t/m 10 mei. (Ctrl+J geeft u direct 01/01-31/12)"},
            {3, QStringLiteral("1889"),
             "Het getal moet vallen binnen het bereik: \r\n1890 .. 2090"},
        };
        for (const auto& g : gevallen) {
            QVERIFY(pagina->kgVelden->GaNaarCel(g.kolom, 0));
            QTRY_VERIFY(InGrid(pagina->kgVelden, g.kolom, 0));
            // The sink is emptied first, so the check below sees only this case's message.
            sink->WisGetoond();
            Typ(g.tekst);
            Toets(Qt::Key_Tab);
            const auto getoond = sink->GetoondeTeksten();
            QVERIFY2(getoond == std::vector<std::string>{g.melding},
                     qPrintable(QString::number(getoond.size()) + QStringLiteral(": ") +
                                (getoond.empty() ? QString()
                                                 : QString::fromLatin1(getoond.back().c_str()))));
            // After the message, focus returns to the same cell with the refused text still in it;
            // QTRY waits for that.
            QTRY_VERIFY(InGrid(pagina->kgVelden, g.kolom, 0));
            QCOMPARE(EditorTekst(), g.tekst);
            // Only the date case checks the modified flag.
            if (g.kolom == 1) QVERIFY(!doc->Gewijzigd());
            // Clear the cell so that the next case can leave it.
            static_cast<QLineEdit*>(QApplication::focusWidget())->clear();
        }
        // The refused year was never written, so the slot still holds 0.
        QCOMPARE(doc->aangifte().Getal(periode, 6003), 0);
    }

    void geweigerdeTekensKomenNietInDeCel() {
        // A letter in a whole-number column is refused with a beep; a character outside
        // Windows-1252 with a message.
        QVERIFY(pagina->kgOmzet->GaNaarCel(1, 0));
        QTRY_VERIFY(InGrid(pagina->kgOmzet, 1, 0));
        Typ(QStringLiteral("12a5"));
        // The letter is dropped from the whole-number column, so only "125" remains.
        QCOMPARE(EditorTekst(), QStringLiteral("125"));
        QVERIFY(pagina->kgNaam->GaNaarCel(0, 0));
        QTRY_VERIFY(InGrid(pagina->kgNaam, 0, 0));
        // Ω is outside Windows-1252, so it is refused with kMeldingTekenNietOpslaan and the cell
        // keeps "A". QTRY then waits until focus is back in the cell before more is typed.
        Typ(QStringLiteral("AΩ"));
        QTRY_VERIFY(InGrid(pagina->kgNaam, 0, 0));
        Typ(QStringLiteral("B"));
        QCOMPARE(EditorTekst(), QStringLiteral("AB"));
        QCOMPARE(sink->GetoondeTeksten(), std::vector<std::string>{kMeldingTekenNietOpslaan});
        Toets(Qt::Key_Tab);
        QCOMPARE(doc->aangifte().Algemeen(Bedrijfsnaam), std::string("AB"));
        QCOMPARE(doc->aangifte().Getal(periode, B_btwBedragEenentwintig), 125);
    }

    void tabEnterEnShiftTabVolgorde() {
        Toets(Qt::Key_Tab);
        QVERIFY(InGrid(pagina->kgVelden, 0, 0));
        Toets(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(InGrid(pagina->kgNaam, 0, 0));
        Toets(Qt::Key_Tab);
        // From the data grid's first cell, four Returns step through its remaining columns and the
        // fifth moves on to the turnover grid.
        for (int i = 0; i < 5; ++i) Toets(Qt::Key_Return);
        // Enter goes through the cells of the 2 x 2 grid row by row.
        QVERIFY(InGrid(pagina->kgOmzet, 0, 0));
        Toets(Qt::Key_Return);
        QVERIFY(InGrid(pagina->kgOmzet, 1, 0));
        Toets(Qt::Key_Return);
        QVERIFY(InGrid(pagina->kgOmzet, 0, 1));
        // Shift+Tab from (0,1) goes back one cell, to (1,0).
        Toets(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(InGrid(pagina->kgOmzet, 1, 0));
        // Three Tabs from (1,0) pass (0,1) and (1,1) and then reach the check box; the calculated
        // label is skipped.
        Toets(Qt::Key_Tab);
        Toets(Qt::Key_Tab);
        Toets(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pagina->vkEngels);
        // Backwards into a grid starts on its last row.
        Toets(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(InGrid(pagina->kgOmzet, 1, 1));
        // Only focus moved, so the document stays unmodified.
        QVERIFY(!doc->Gewijzigd());
    }

    void vinkjeSchrijftDeVlag() {
        pagina->vkEngels->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pagina->vkEngels);
        // Typing "j" into the focused check box writes "j" to the flag, and Delete clears it to an
        // empty string.
        Typ(QStringLiteral("j"));
        QCOMPARE(doc->aangifte().VlagTekst(F_Engels), std::string("j"));
        Toets(Qt::Key_Delete);
        QCOMPARE(doc->aangifte().VlagTekst(F_Engels), std::string());
    }

    void keuzeSchrijftHetTeken() {
        pagina->rgBpl->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pagina->rgBpl);
        // "n" selects the second item and writes "n"; Left moves to the first and writes "j";
        // Delete leaves no item selected and empties the flag.
        Typ(QStringLiteral("n"));
        QCOMPARE(pagina->rgBpl->ItemIndex(), 1);
        QCOMPARE(doc->aangifte().VlagTekst(5), std::string("n"));
        Toets(Qt::Key_Left);
        QCOMPARE(doc->aangifte().VlagTekst(5), std::string("j"));
        Toets(Qt::Key_Delete);
        QCOMPARE(pagina->rgBpl->ItemIndex(), -1);
        QCOMPARE(doc->aangifte().VlagTekst(5), std::string());
    }

    void verlatenBevestigtDeActieveCel() {
        QVERIFY(pagina->kgOmzet->GaNaarCel(0, 1));
        QTRY_VERIFY(InGrid(pagina->kgOmzet, 0, 1));
        Typ(QStringLiteral("500"));
        // Leaving the page commits the text still being edited in the active cell, so the 500
        // reaches the document without a Tab.
        QVERIFY(pagina->VerlaatPagOk());
        QCOMPARE(doc->aangifte().Getal(periode, B_NettoOmzetnegen), 500);

        // An invalid cell keeps the user on the page (status 3) with the focus on the cell.
        QVERIFY(pagina->GaNaarPagina(0));
        QVERIFY(pagina->kgVelden->GaNaarCel(1, 0));
        QTRY_VERIFY(InGrid(pagina->kgVelden, 1, 0));
        // "999999" is not a valid date, so leaving fails with one message and focus returns to the
        // cell with the text kept.
        Typ(QStringLiteral("999999"));
        sink->WisGetoond();
        QVERIFY(!pagina->VerlaatPagOk());
        QCOMPARE(sink->GetoondeTeksten().size(), std::size_t(1));
        QTRY_VERIFY(InGrid(pagina->kgVelden, 1, 0));
        QCOMPARE(EditorTekst(), QStringLiteral("999999"));
        QCOMPARE(pagina->UpdateStatus(), 0);

        // A page that may not be left answers no even with a valid cell.
        static_cast<QLineEdit*>(QApplication::focusWidget())->clear();
        pagina->magVerlaten = false;
        QVERIFY(!pagina->VerlaatPagOk());
        pagina->magVerlaten = true;
        QVERIFY(pagina->VerlaatPagOk());
    }

    // Each committed cell is one undo step. Cell (0,0) is committed twice: first 100, then 1007
    // after "7" is typed at the end of the text. The VAT cell goes from 21 to 219.
    void ongedaanMakenHerstelDeLaatsteCelEerst() {
        QVERIFY(pagina->kgOmzet->GaNaarCel(0, 0));
        QTRY_VERIFY(InGrid(pagina->kgOmzet, 0, 0));
        Typ(QStringLiteral("100"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("21"));
        Toets(Qt::Key_Tab);
        QVERIFY(pagina->kgOmzet->GaNaarCel(0, 0));
        Typ(QStringLiteral("7"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("9"));
        Toets(Qt::Key_Tab);
        QCOMPARE(doc->aangifte().Getal(periode, B_NettoOmzetEenentwintig), 1007);
        QCOMPARE(doc->aangifte().Getal(periode, B_btwBedragEenentwintig), 219);
        // The first Ctrl+Z undoes only the most recent commit, the VAT 219. The second restores
        // the turnover to 100 and puts focus back on that cell.
        Toets(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc->aangifte().Getal(periode, B_btwBedragEenentwintig), 21);
        QCOMPARE(doc->aangifte().Getal(periode, B_NettoOmzetEenentwintig), 1007);
        Toets(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc->aangifte().Getal(periode, B_NettoOmzetEenentwintig), 100);
        QVERIFY(InGrid(pagina->kgOmzet, 0, 0));
    }

    void alleenLezenNeemtGeenInvoer() {
        // In read-only mode the editor refuses typing, Backspace and Tab writes nothing, and the
        // check box is disabled.
        pagina->ZetAlleenLezen(true);
        QVERIFY(pagina->kgNaam->Editor()->isReadOnly());
        Typ(QStringLiteral("XYZ"));
        Toets(Qt::Key_Backspace);
        Toets(Qt::Key_Tab);
        QCOMPARE(doc->aangifte().Algemeen(Bedrijfsnaam), std::string());
        QVERIFY(!pagina->vkEngels->isEnabled());
        pagina->ZetAlleenLezen(false);
        QVERIFY(!pagina->kgNaam->Editor()->isReadOnly());
        // After read-only is switched off, the test moves to the cell again before typing.
        QVERIFY(pagina->kgNaam->GaNaarCel(0, 0));
        QTRY_VERIFY(InGrid(pagina->kgNaam, 0, 0));
        Typ(QStringLiteral("XYZ"));
        Toets(Qt::Key_Tab);
        QCOMPARE(doc->aangifte().Algemeen(Bedrijfsnaam), std::string("XYZ"));
    }

    void vraagWordtBeantwoordZonderTeBlokkeren() {
        // The one-day period asks; No refuses the cell, Yes takes it. The box is really shown.
        sink->automatischBeantwoorden = false;
        QVERIFY(pagina->kgVelden->GaNaarCel(2, 0));
        QTRY_VERIFY(InGrid(pagina->kgVelden, 2, 0));
        Typ(QStringLiteral("0101-0101"));
        sink->BeantwoordVolgende(mrNo);
        Toets(Qt::Key_Tab);
        QTRY_VERIFY(InGrid(pagina->kgVelden, 2, 0));
        QCOMPARE(doc->aangifte().Tekst(periode, 1020).str(), std::string());
        sink->BeantwoordVolgende(mrYes);
        Toets(Qt::Key_Tab);
        QCOMPARE(doc->aangifte().Tekst(periode, 1020).str(), std::string("0101-0101"));
        sink->BeantwoordVolgende(mrNo);
        // ToonMelding called directly also takes the queued answer and returns it.
        QCOMPARE(ToonMelding("Doorgaan?", MeldingSoort::Bevestiging, kJa | kNee), int(mrNo));
    }

    void documentMeldtWijzigingenAlsSignalen() {
        // DocumentSignalen turns document changes into Qt signals, so QSignalSpy can count them.
        // Committing one cell is expected to give one gewijzigd signal, with the slot number as
        // its third argument, and one herberekend signal.
        DocumentSignalen signalen(*doc);
        QSignalSpy gewijzigd(&signalen, &DocumentSignalen::gewijzigd);
        QSignalSpy herberekend(&signalen, &DocumentSignalen::herberekend);
        Typ(QStringLiteral("Noord"));
        Toets(Qt::Key_Tab);
        QCOMPARE(gewijzigd.count(), 1);
        QCOMPARE(gewijzigd.at(0).at(2).toInt(), Bedrijfsnaam);
        QCOMPARE(herberekend.count(), 1);
    }

    void schermafdruk() {
        // The screenshot runs only when the environment variable names a folder. Without it the
        // test is skipped, not failed.
        const QByteArray map = qgetenv("VAXITO_SCHERMAFDRUK");
        if (map.isEmpty()) QSKIP("VAXITO_SCHERMAFDRUK is not set");
        Typ(QStringLiteral("Café De Zwaan B.V."));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("Zwolle"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("150121"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("1/1-31/3"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("21"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("j"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("1234567"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("259259"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("8000"));
        Toets(Qt::Key_Tab);
        Typ(QStringLiteral("720"));
        Toets(Qt::Key_Tab);
        // grab renders the page into a pixmap, which is saved as a PNG in that folder.
        QVERIFY(pagina->grab().save(QDir(QString::fromLocal8Bit(map))
                                        .filePath(QStringLiteral("formulier-testpagina.png"))));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot of FormTest.
QTEST_MAIN(FormTest)
#include "FormTest.moc"
