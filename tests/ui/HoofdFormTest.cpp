// The main-window framework driven as a user drives it: keys, clicks on tabs, tree and breadcrumb.
// The test sub-forms are defined here; each page carries one cell so that leaving a page commits.

#include "document/AangifteDocument.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynDbHoofdForm.h"
#include "framework/ui/TVynSubForm.h"
#include "model/Slots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace vaxito;

namespace {

// A sub-form with named pages; pages listed in ongeldig do not apply. The shown page's name is in
// a label, and one cell per sub-form holds the company name.
class TestSubForm : public TVynSubForm {
public:
    TestSubForm(AangifteDocument& doc, QWidget* parent, QStringList namen)
        : TVynSubForm(doc, parent), namen_(std::move(namen)) {
        auto* kolom = new QVBoxLayout(this);
        titel = new QLabel(this);
        titel->setObjectName(QStringLiteral("lblTitel"));
        kolom->addWidget(titel);
        kgNaam = new TKolomGrid(this);
        kgNaam->setObjectName(QStringLiteral("kgNaam"));
        KolomDefinitie k;
        k.Validatie = TvalType::valTekst;
        k.MaxKars = 30;
        kgNaam->ZetKolommen({k});
        kolom->addWidget(kgNaam);
        kolom->addStretch(1);
        connect(this, &TVynSubForm::paginaGewijzigd, this,
                [this](int p) { titel->setText(Paginas().value(p)); });
    }
    bool PaginaGeldig(int n) const override {
        return TVynSubForm::PaginaGeldig(n) && !ongeldig.contains(n);
    }
    bool MagPaginaVerlaten() override { return magVerlaten; }
    void KoppelVariabelen() override {
        TVynSubForm::KoppelVariabelen();
        KoppelCel(0, 0, kgNaam, DatumAdres::Algemeen(Bedrijfsnaam));
    }

    QList<int> ongeldig;
    bool magVerlaten = true;
    QLabel* titel;
    TKolomGrid* kgNaam;

protected:
    void VulPaginaLijst() override {
        if (paginas_.isEmpty()) paginas_ = namen_;
    }

private:
    QStringList namen_;
};

class TestHoofdForm : public TVynDbHoofdForm {
public:
    using TVynDbHoofdForm::TVynDbHoofdForm;
    int bovenaan = 0;

protected:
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
        RegistreerSubForm(QStringLiteral("ICP opgaaf"), [](AangifteDocument& d, QWidget* p) {
            return new TestSubForm(d, p, {QStringLiteral("ICP_opgaaf"), QStringLiteral("Totalen")});
        });
    }
    void EscapeBovenaan() override { ++bovenaan; }
};

} // namespace

class HoofdFormTest : public QObject {
    Q_OBJECT

    std::shared_ptr<DialoogMeldingSink> sink;
    std::unique_ptr<TestHoofdForm> hoofd;

    TestSubForm* Sub(const char* naam) {
        return static_cast<TestSubForm*>(hoofd->GeefSubform(QString::fromUtf8(naam)));
    }
    // Where the window stands: "sub-form/page".
    QString Plek() const {
        auto* sub = hoofd->HuidigeSubform();
        if (!sub) return {};
        return hoofd->SubformNaam(hoofd->SubformIndex(sub)) + QLatin1Char('/') +
               sub->Paginas().value(sub->HuidigePagina());
    }
    void Toets(int toets, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : hoofd.get();
        QTest::keyClick(doel, static_cast<Qt::Key>(toets), mod);
        QApplication::processEvents();
    }

private slots:
    void init() {
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        hoofd = std::make_unique<TestHoofdForm>();
        hoofd->BouwVyn();
        hoofd->show();
        QVERIFY(QTest::qWaitForWindowActive(hoofd.get()));
        QApplication::processEvents();
    }
    void cleanup() {
        hoofd.reset();
        ZetMeldingSink(std::make_shared<StderrSink>());
    }

    void startsTheFirstSubFormWithItsTreeTabAndBreadcrumb() {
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
        QVERIFY(!hoofd->acties().axTerug->isEnabled());
        QVERIFY(!hoofd->acties().axVerder->isEnabled());
    }

    void pageKeysWalkPagesAndSubFormsWithoutWrapping() {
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
        Toets(Qt::Key_PageUp); // the previous sub-form starts at its last valid page
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Overzicht"));
        QVERIFY(hoofd->acties().axVorige->isEnabled());

        QVERIFY(hoofd->GaNaarAdres(QStringLiteral("\\ICP opgaaf\\Totalen")));
        QVERIFY(!hoofd->acties().axVolgende->isEnabled());
        QVERIFY(!hoofd->KnopVolgende()->isEnabled());
        Toets(Qt::Key_PageDown); // the last page of the last sub-form: nothing happens
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/Totalen"));
        Toets(Qt::Key_PageDown, Qt::AltModifier); // no next sub-form for the key
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/Totalen"));
        QVERIFY(hoofd->VolgendeSubform()); // the operation wraps
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        QVERIFY(hoofd->VorigeSubform());
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/ICP_opgaaf"));
        Toets(Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        QTest::mouseClick(hoofd->KnopVolgende(), Qt::LeftButton);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Berekening"));
        QTest::mouseClick(hoofd->KnopVorige(), Qt::LeftButton);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
    }

    void tabsTreeAndBreadcrumbNavigate() {
        const QRect tab = hoofd->Tabs()->tabRect(2);
        QTest::mouseClick(hoofd->Tabs(), Qt::LeftButton, {}, tab.center());
        QApplication::processEvents();
        QCOMPARE(Plek(), QStringLiteral("ICP opgaaf/ICP_opgaaf"));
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
        QVERIFY(!hoofd->GaNaarAdres(QStringLiteral("\\Bestaat niet")));
        QVERIFY(hoofd->GaNaarAdresTekst(QStringLiteral(" berekening ")));
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Berekening"));
    }

    void aPageThatDoesNotApplyCannotBeChosenInTheTree() {
        Sub("Algemeen")->ongeldig = {1};
        hoofd->BepaalWaarschuwingen();
        QTreeWidgetItem* overzicht = hoofd->Boom()->topLevelItem(1);
        QVERIFY(overzicht->isDisabled());
        QCOMPARE(
            hoofd->Inhoud().Item(hoofd->ZoekInhoud("Algemeen", "Overzicht")).waarschuwingsNiveau,
            kNiveauNietVanToepassing);
        QTest::mouseClick(hoofd->Boom()->viewport(), Qt::LeftButton, {},
                          hoofd->Boom()->visualItemRect(overzicht).center());
        QApplication::processEvents();
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        hoofd->Boom()->setFocus();
        Toets(Qt::Key_Down); // the arrow skips it too
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
    }

    void noValidPageChangesNothing() {
        Sub("ICP opgaaf")->ongeldig = {0, 1};
        QCOMPARE(hoofd->GeldigePagina(Sub("ICP opgaaf"), -1), -1);
        QVERIFY(!hoofd->AktiveerSubform(QStringLiteral("ICP opgaaf")));
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        QCOMPARE(hoofd->GeldigePagina(Sub("BTW aangifte"), INT_MAX), 2);
        QCOMPARE(hoofd->GeldigePagina(Sub("BTW aangifte"), 7), 0);
        QVERIFY(!hoofd->AktiveerSubform(QStringLiteral("Bestaat niet")));
        QCOMPARE(sink->GetoondeTeksten().back(),
                 std::string("Subform is niet aanwezig: Bestaat niet"));
    }

    void historyGoesBackAndForward() {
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
        Toets(Qt::Key_Left, Qt::AltModifier); // one record left: nothing
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        Toets(Qt::Key_Right, Qt::AltModifier);
        Toets(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        QVERIFY(!hoofd->acties().axVerder->isEnabled());
    }

    void ctrlPageKeysAndEscFollowTheTableOfContents() {
        Toets(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Overzicht"));
        Toets(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        Toets(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Buitenland"));
        Toets(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        Toets(Qt::Key_PageDown, Qt::ControlModifier);
        Toets(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Berekening"));
        Toets(Qt::Key_Escape); // up to the sub-form: its first page
        QCOMPARE(Plek(), QStringLiteral("BTW aangifte/Binnenland"));
        QCOMPARE(hoofd->bovenaan, 0);
        Toets(Qt::Key_Escape); // already there: the application's hook
        QCOMPARE(hoofd->bovenaan, 1);
    }

    void aPageThatMayNotBeLeftKeepsTheUser() {
        Sub("Algemeen")->magVerlaten = false;
        Toets(Qt::Key_PageDown);
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        QVERIFY(!hoofd->AktiveerSubform(QStringLiteral("BTW aangifte")));
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Bedrijfsgegevens"));
        QCOMPARE(hoofd->Tabs()->currentIndex(), 0);
        Sub("Algemeen")->magVerlaten = true;
        Toets(Qt::Key_PageDown);
        QCOMPARE(Plek(), QStringLiteral("Algemeen/Overzicht"));
    }

    void warningsMarkTheTreeAndShowTheButton() {
        hoofd->ZetVasteWaarschuwing(6, "Controleer de omzet");
        const int i = hoofd->HuidigeInhoudsIndex();
        QCOMPARE(hoofd->GeefVasteWaarschuwing(i).first, 6);
        QCOMPARE(hoofd->Inhoud().Item(i).waarschuwingsNiveau, 6);
        QVERIFY(hoofd->KnopWaarschuwing()->isVisible());
        QCOMPARE(hoofd->KnopWaarschuwing()->toolTip(), QStringLiteral("Controleer de omzet"));
        QVERIFY(!hoofd->Boom()->currentItem()->icon(1).isNull());
        hoofd->ZetVasteWaarschuwing(0, "");
        QCOMPARE(hoofd->Inhoud().Item(i).waarschuwingsNiveau, 0);
        QVERIFY(!hoofd->KnopWaarschuwing()->isVisible());
    }

    void schermafdruk() {
        const QByteArray map = qgetenv("VAXITO_SCHERMAFDRUK");
        if (map.isEmpty()) QSKIP("VAXITO_SCHERMAFDRUK is not set");
        Sub("BTW aangifte")->ongeldig = {1};
        QVERIFY(hoofd->GaNaarAdres(QStringLiteral("\\BTW aangifte\\Berekening")));
        hoofd->ZetVasteWaarschuwing(6, "Controleer de omzet");
        hoofd->InfoVeld(0)->setText(QStringLiteral("klant.O21a"));
        QApplication::processEvents();
        QVERIFY(hoofd->grab().save(QDir(QString::fromLocal8Bit(map))
                                       .filePath(QStringLiteral("hoofdvenster-navigatie.png"))));
    }
};

QTEST_MAIN(HoofdFormTest)
#include "HoofdFormTest.moc"
