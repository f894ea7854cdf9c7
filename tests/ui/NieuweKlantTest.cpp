// The main window as an adviser meets it on a first start: an empty home folder, no declaration
// open, and a new client to begin. Everything is done with keys and clicks on the real window
// and its dialogs.

#include "app/TBTWHoofdForm.h"
#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TKolomGrid.h"
#include "model/Slots.h"
#include "pages/ui/IcpLijstModel.h"
#include "pages/ui/TBTWiclInvoer.h"
#include "pages/ui/TNbSfAdres.h"
#include "pages/ui/TTNbSfICP.h"
#include "pages/ui/TfrmOB.h"
#include "settings/Instellingen.h"
#include "storage/TBtwStream.h"
#include "storage/ui/TfrmNieuw.h"
#include "ui/Dialoogjes.h"
#include "ui/VensterOmgeving.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>

using namespace vaxito;
using namespace vaxito::test;
namespace fs = std::filesystem;

namespace {

QString Q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// Clicks into a cell, types the text and leaves the cell with Tab.
void Cel(TKolomGrid* grid, const QString& tekst, int kolom = 0, int rij = 0) {
    const QRect r = grid->visualRect(grid->model()->index(rij, kolom));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTRY_VERIFY(QApplication::focusWidget() == grid->Editor());
    grid->Editor()->selectAll();
    QTest::keyClicks(grid->Editor(), tekst);
    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
}

// Types a name into "Nieuwe aangifte een naam geven" and presses OK.
void Benoem(QWidget* dlg, const QString& naam) {
    auto* nieuw = qobject_cast<TfrmNieuw*>(dlg);
    QVERIFY(nieuw);
    nieuw->naam->selectAll();
    QTest::keyClicks(nieuw->naam, naam);
    QTest::keyClick(nieuw->naam, Qt::Key_Return);
}

// Types a file name into a file dialog and clicks its accept button, as a user does.
void KiesBestand(QWidget* dlg, const QString& naam) {
    auto* veld = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(veld);
    veld->selectAll();
    QTest::keyClicks(veld, naam);
    // The completion list that typing opened closes first, as a user's Esc closes it.
    if (QWidget* lijst = QApplication::activePopupWidget()) QTest::keyClick(lijst, Qt::Key_Escape);
    auto* knoppen = dlg->findChild<QDialogButtonBox*>();
    QVERIFY(knoppen);
    for (QAbstractButton* b : knoppen->buttons())
        if (knoppen->buttonRole(b) == QDialogButtonBox::AcceptRole)
            QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class NieuweKlantTest : public QObject, public vaxito::test::VensterOmgeving {
    Q_OBJECT

private:
    std::unique_ptr<TBTWHoofdForm> venster;
    fs::path opslag; // the storage area of this year's declarations

    TNbSfAdres* Algemeen() {
        return qobject_cast<TNbSfAdres*>(venster->GeefSubform(QStringLiteral("Algemeen")));
    }
    bool OpAlgemeen() const {
        return venster->HuidigeSubform() == venster->GeefSubform(QStringLiteral("Algemeen"));
    }
    // A key to the window, made active again as the user's click on it does.
    void Toets(Qt::Key toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Toon(*venster);
        QTest::keyClick(venster.get(), toets, mods);
    }
    std::string Bedrijf(const fs::path& bestand) {
        AangifteDocument d;
        const auto r = d.Open(bestand, AangifteDocument::Toegang::Lezen);
        if (!r.gelukt) return "(niet te lezen: " + r.fout + ")";
        return Cp1252NaarUtf8(d.aangifte().Algemeen(Bedrijfsnaam));
    }

private slots:
    void init() {
        Begin("nieuw");
        opslag = map / "aangiften";
        fs::create_directories(opslag);
        fs::create_directories(map / "thuis");
        // An empty home: settings of its own, nothing recent, the storage area as a first start
        // writes it.
        qputenv("HOME", (map / "thuis").c_str());
        {
            Instellingen s;
            s.CreateIniBestanden();
            s.Schrijf(instelling::DirDitJaar, opslag.string());
        }
        venster = std::make_unique<TBTWHoofdForm>();
        venster->ZetOpdrachtregel({});
        venster->BouwVyn();
        Toon(*venster);
        QVERIFY(!venster->HeeftDocument());
    }
    void cleanup() {
        venster.reset();
        Eind();
    }

    // Ctrl+N names the new client, claims and saves its file in the storage area, puts it in the
    // recent list and starts on "Algemeen".
    void nieuwAangiftebestandGeeftEenNaamEnBewaart() {
        venster->AktiveerSubform(QStringLiteral("BTW aangifte"));
        QString getoondeMap;
        Bij(QStringLiteral("TfrmNieuw"), [&](QWidget* dlg) {
            getoondeMap = qobject_cast<TfrmNieuw*>(dlg)->map->text();
            Benoem(dlg, QStringLiteral("Jansen"));
        });
        Toets(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(venster->HeeftDocument());
        QCOMPARE(getoondeMap, Q(opslag));
        QVERIFY(fs::exists(opslag / "Jansen.O21a"));
        QVERIFY(fs::exists(opslag / "Jansen.O21$")); // claimed
        QCOMPARE(venster->Document().Pad(), opslag / "Jansen");
        QVERIFY(!venster->Document().Gewijzigd());
        QVERIFY(!venster->AlleenLezen());
        QVERIFY(OpAlgemeen());
        // The adviser types on at once: the keys reach the page's first field.
        QTRY_VERIFY(QApplication::focusWidget() &&
                    venster->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bakkerij"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(venster->Document().aangifte().Algemeen(Bedrijfsnaam),
                     std::string("Bakkerij"));
        QVERIFY(venster->windowTitle().contains(QStringLiteral("Jansen")));
        QVERIFY(venster->Recent().Items().size() >= 1);
        QCOMPARE(venster->Recent().Items().front(), (opslag / "Jansen").string());
        QCOMPARE(venster->Settings().Lees(instelling::HuidigeBestand),
                 (opslag / "Jansen").string());

        // Cancelled: nothing changes, the window stays on "Algemeen".
        venster->AktiveerSubform(QStringLiteral("BTW aangifte"));
        Bij(QStringLiteral("TfrmNieuw"),
            [](QWidget* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
        Toets(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(OpAlgemeen());
        QCOMPARE(venster->Document().Pad(), opslag / "Jansen");
    }

    // A folder chosen in the dialog other than the storage area: the question whether it becomes
    // the storage area; the file goes into the chosen folder either way.
    void nieuwInEenAnderOpslaggebied() {
        const struct {
            int antwoord;
            bool wordtOpslaggebied;
        } gevallen[] = {{mrYes, true}, {mrNo, false}};
        int n = 0;
        for (const auto& g : gevallen) {
            const fs::path ander = map / ("ander" + std::to_string(n));
            const QString naam = QStringLiteral("Klant%1").arg(n++);
            fs::create_directories(ander);
            const QString oud = venster->OpslagMap();
            sink->WisGetoond();
            Bij(QStringLiteral("TfrmNieuw"), [&](QWidget* dlg) {
                auto* nieuw = qobject_cast<TfrmNieuw*>(dlg);
                Bij(QStringLiteral("MapKiezer"),
                    [&](QWidget* kiezer) { TypPad(kiezer, Q(ander)); });
                QTest::mouseClick(nieuw->wijzig, Qt::LeftButton);
                QTRY_COMPARE(nieuw->map->text(), Q(ander));
                sink->BeantwoordVolgende(g.antwoord);
                Benoem(dlg, naam);
            });
            Toets(Qt::Key_N, Qt::ControlModifier);
            QTRY_VERIFY(venster->HeeftDocument() &&
                        venster->Document().Pad() == ander / naam.toStdString());
            QVERIFY(fs::exists(ander / (naam.toStdString() + ".O21a")));
            bool gevraagd = false;
            for (const std::string& t : sink->GetoondeTeksten())
                gevraagd = gevraagd || t.starts_with("Opslaggebied wijzigen van");
            QVERIFY(gevraagd);
            QCOMPARE(venster->OpslagMap(), g.wordtOpslaggebied ? Q(ander) : oud);
            QCOMPARE(QString::fromStdString(venster->Settings().Lees(instelling::DirDitJaar)),
                     QString::fromStdString(venster->OpslagMap().toStdString() + "/"));
        }
    }

    // Typing a client on "Algemeen" of an unnamed declaration and leaving the page asks for its
    // name, proposing the client's; the typed data go into the file.
    void algemeenVerlatenGeeftEenNaam() {
        venster->AktiveerSubform(QStringLiteral("Algemeen"));
        Cel(Algemeen()->kgNaam, QStringLiteral("Bakkerij de Vries"));
        QVERIFY(venster->Document().Gewijzigd());
        QString voorstel;
        Bij(QStringLiteral("TfrmNieuw"), [&](QWidget* dlg) {
            voorstel = qobject_cast<TfrmNieuw*>(dlg)->naam->text();
            QTest::keyClick(qobject_cast<TfrmNieuw*>(dlg)->naam, Qt::Key_Return);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QTRY_VERIFY(venster->HeeftDocument());
        QCOMPARE(voorstel, QStringLiteral("Bakkerij de Vries"));
        const fs::path bestand = opslag / "Bakkerij de Vries.O21a";
        QVERIFY(fs::exists(bestand));
        QCOMPARE(Bedrijf(bestand), std::string("Bakkerij de Vries"));
        QVERIFY(!venster->Document().Gewijzigd());
        QCOMPARE(venster->Document().aangifte().Algemeen(Bedrijfsnaam),
                 std::string("Bakkerij de Vries"));
    }

    // Ctrl+S of a declaration without a file asks for its name in the storage area, proposing
    // the client's name; "Opslaan als" starts there too.
    void opslaanZonderNaamVraagtEenNaam() {
        venster->AktiveerSubform(QStringLiteral("Algemeen"));
        Cel(Algemeen()->kgNaam, QStringLiteral("Garage Smit"));
        for (const char* actie : {"axOpslaan", "axOpslaanAls"})
            QVERIFY2(venster->Actie(QString::fromLatin1(actie))->isEnabled(), actie);
        QString begin, voorstel;
        Bij(QStringLiteral("OpslaanDialog"), [&](QWidget* dlg) {
            auto* kiezer = qobject_cast<QFileDialog*>(dlg);
            begin = kiezer->directory().absolutePath();
            voorstel = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        Toets(Qt::Key_F12);
        QTRY_VERIFY(!begin.isEmpty());
        QCOMPARE(begin, Q(opslag));
        QCOMPARE(voorstel, QStringLiteral("Garage Smit.O21a"));
        QVERIFY(!venster->HeeftDocument());
        QVERIFY(venster->Document().Gewijzigd()); // a cancel loses nothing

        Bij(QStringLiteral("OpslaanDialog"), [&](QWidget* dlg) {
            begin = qobject_cast<QFileDialog*>(dlg)->directory().absolutePath();
            KiesBestand(dlg, QStringLiteral("smit"));
        });
        Toets(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(venster->HeeftDocument());
        QCOMPARE(begin, Q(opslag));
        QCOMPARE(Bedrijf(opslag / "smit.O21a"), std::string("Garage Smit"));
        QVERIFY(fs::exists(opslag / "smit.O21$"));
    }

    // Ctrl+O opens a client on "Algemeen", whatever page was shown.
    void openenStartOpAlgemeen() {
        {
            AangifteDocument d;
            d.Nieuw();
            {
                auto b = d.Bewerk();
                b->ZetAlgemeneTekst(Bedrijfsnaam, "Drukkerij Bos");
            }
            std::string fout;
            QVERIFY2(d.BewaarAls(opslag / "bos", &fout), fout.c_str());
        }
        venster->AktiveerSubform(QStringLiteral("ICP opgaaf"));
        Bij(QStringLiteral("OpenDialog"),
            [&](QWidget* dlg) { KiesBestand(dlg, QStringLiteral("bos.O21a")); });
        Toets(Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(venster->HeeftDocument());
        QVERIFY(OpAlgemeen());
    }

    // Printing, submitting, the import and VIES need the declaration's file: without one they
    // say so and offer to name it; answered No, nothing else happens.
    void werkZonderNaamZegtDat() {
        venster->AktiveerSubform(QStringLiteral("Algemeen"));
        Cel(Algemeen()->kgNaam, QStringLiteral("Slagerij Kok"));
        const struct {
            const char* wat;
            Qt::Key toets;
            Qt::KeyboardModifiers mods;
            const char* actie; // by the menu's action when it has no key
        } gevallen[] = {
            {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, nullptr},
            {"Ctrl+Shift+F12", Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier, nullptr},
            {"F4", Qt::Key_F4, Qt::NoModifier, nullptr},
            {"axVerificatieNieuwe", Qt::Key_unknown, {}, "axVerificatieNieuwe"},
            {"axImporteren", Qt::Key_unknown, {}, "axImporteren"},
            {"axVerzendBtw", Qt::Key_unknown, {}, "axVerzendBtw"},
            {"axVerzendIcp", Qt::Key_unknown, {}, "axVerzendIcp"},
        };
        for (const auto& g : gevallen) {
            sink->WisGetoond();
            sink->BeantwoordVolgende(mrNo);
            if (g.actie) {
                QAction* a = venster->Actie(QString::fromLatin1(g.actie));
                QVERIFY2(a->isEnabled(), g.wat);
                a->trigger();
            } else {
                Toets(g.toets, g.mods);
            }
            QTRY_VERIFY2(!sink->GetoondeTeksten().empty(), g.wat);
            QVERIFY2(
                sink->GetoondeTeksten().front().starts_with("Deze aangifte heeft nog geen naam"),
                g.wat);
            QVERIFY2(!QApplication::activeModalWidget(), g.wat);
            QVERIFY(!venster->HeeftDocument());
            QVERIFY(venster->Document().Gewijzigd());
        }
        // Answered Yes: the declaration is named and the work goes on.
        sink->BeantwoordVolgende(mrYes);
        Bij(QStringLiteral("TfrmNieuw"), [](QWidget* dlg) { Benoem(dlg, QStringLiteral("kok")); });
        QString daarna;
        Bij(QStringLiteral("TAfdrukDlg"), [&](QWidget* dlg) {
            daarna = dlg->objectName();
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        Toets(Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(!daarna.isEmpty());
        QCOMPARE(Bedrijf(opslag / "kok.O21a"), std::string("Slagerij Kok"));
    }

    // A failed step leaves no dialog behind to block the test.
    void SluitAlsOpen(QWidget* dlg) {
        if (!dlg->isVisible()) return;
        sink->BeantwoordVolgende(mrYes);
        dlg->close();
    }

    // A line of the ICP line dialog with amounts but no name, country or number is not kept by
    // the list: closing the dialog, by "Sluiten" or by its close box, asks before it goes. No
    // keeps the dialog open on that line; Yes tidies the list.
    void icpRegelZonderNaamGaatNietStil() {
        Bij(QStringLiteral("TfrmNieuw"), [](QWidget* dlg) { Benoem(dlg, QStringLiteral("icp")); });
        Toets(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(venster->HeeftDocument());
        QVERIFY(venster->AktiveerSubform(QStringLiteral("ICP opgaaf"), QStringLiteral("ICP")));
        auto* icp = qobject_cast<TTNbSfICP*>(venster->GeefSubform(QStringLiteral("ICP opgaaf")));
        QVERIFY(icp);
        const auto lijst = [this]() -> const TICPData& {
            const Aangifte& a = venster->Document().aangifte();
            return a.Icp(a.HuidigeIcpPeriode());
        };
        const auto vragen = [this] {
            int n = 0;
            for (const std::string& t : sink->GetoondeTeksten())
                n += t.find("zonder naam, landcode of BTW-nummer") != std::string::npos;
            return n;
        };

        // "Sluiten" on a line with only an amount: No keeps it and shows it; a name makes it a
        // line of the list and closing asks nothing more.
        bool klaar = false;
        Bij(QStringLiteral("TBTWiclInvoer"), [&](QWidget* w) {
            auto* dlg = qobject_cast<TBTWiclInvoer*>(w);
            const auto dicht = qScopeGuard([&] { SluitAlsOpen(dlg); });
            QVERIFY(QTest::qWaitForWindowExposed(dlg));
            Cel(dlg->kgAdres, QStringLiteral("Blumen KG"));
            Cel(dlg->kgLand, QStringLiteral("DE"));
            QTest::mouseClick(dlg->btnNieuw, Qt::LeftButton);
            QTRY_COMPARE(dlg->Positie(), std::size_t{2});
            Cel(dlg->kgBedragen, QStringLiteral("750"), 2);
            Cel(dlg->kgCorr[0], QStringLiteral("2020"));
            QTest::mouseClick(dlg->btnVorige, Qt::LeftButton); // away from it: still asked
            QTRY_COMPARE(dlg->Positie(), std::size_t{1});
            sink->WisGetoond();
            sink->BeantwoordVolgende(mrNo);
            QTest::mouseClick(dlg->btnSluiten, Qt::LeftButton);
            QCOMPARE(vragen(), 1);
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->Positie(), std::size_t{2});
            QCOMPARE(QString::fromStdString(dlg->kgBedragen->CelTekst(2, 0)),
                     QStringLiteral("750"));
            QCOMPARE(lijst().Count(), std::size_t{2});
            Cel(dlg->kgAdres, QStringLiteral("Tulpen GmbH"));
            sink->WisGetoond();
            QTest::mouseClick(dlg->btnSluiten, Qt::LeftButton);
            QCOMPARE(vragen(), 0);
            QTRY_VERIFY(!dlg->isVisible());
            klaar = true;
        });
        QTest::mouseClick(icp->btnNieuw, Qt::LeftButton);
        QTRY_VERIFY(klaar);
        QCOMPARE(lijst().Count(), std::size_t{2});
        QCOMPARE(lijst().Regel(2).Diensten, 750);
        QCOMPARE(icp->model->rowCount(), 2);

        // The close box: an untouched new line is tidied away without a question; one with an
        // amount asks first, and after Yes it is gone.
        struct Geval {
            const char* wat;
            QString bedrag;
            int antwoord; // to the question, when one is expected
            int vragen;
        } gevallen[] = {{"leeg", QString(), 0, 0},
                        {"bedrag, Nee", QStringLiteral("300"), mrNo, 1},
                        {"bedrag, Ja", QStringLiteral("300"), mrYes, 1}};
        for (const Geval& g : gevallen) {
            klaar = false;
            sink->WisGetoond();
            Bij(QStringLiteral("TBTWiclInvoer"), [&](QWidget* w) {
                auto* dlg = qobject_cast<TBTWiclInvoer*>(w);
                const auto dicht = qScopeGuard([&] { SluitAlsOpen(dlg); });
                QVERIFY(QTest::qWaitForWindowExposed(dlg));
                QCOMPARE(dlg->Positie(), std::size_t{3});
                if (!g.bedrag.isEmpty()) Cel(dlg->kgBedragen, g.bedrag);
                if (g.vragen) sink->BeantwoordVolgende(g.antwoord);
                dlg->close();
                QCOMPARE(vragen(), g.vragen);
                if (g.vragen && g.antwoord == mrNo) {
                    QVERIFY2(dlg->isVisible(), g.wat);
                    QCOMPARE(lijst().Regel(3).Leveringen, 300);
                    // Wiped again, the line holds nothing and closes quietly.
                    dlg->activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(dlg));
                    Cel(dlg->kgBedragen, QStringLiteral("0"));
                    dlg->close();
                    QCOMPARE(vragen(), g.vragen);
                }
                QTRY_VERIFY2(!dlg->isVisible(), g.wat);
                klaar = true;
            });
            QTest::mouseClick(icp->btnNieuw, Qt::LeftButton);
            QTRY_VERIFY2(klaar, g.wat);
            QVERIFY2(lijst().Count() == 2, g.wat);
        }
    }

    // The file manager lists the open client as free (its lock is given up while it is open) and
    // takes the client back after. A storage area changed there stays the storage area: the next
    // new client goes into it.
    void bestandsbeheerGeeftDeAangifteVrij() {
        Bij(QStringLiteral("TfrmNieuw"),
            [](QWidget* dlg) { Benoem(dlg, QStringLiteral("Jansen")); });
        Toets(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(venster->HeeftDocument());
        const fs::path ander = map / "ander";
        fs::create_directories(ander);
        QString status = QStringLiteral("(niet gezien)");
        bool slotWeg = false;
        Bij(QStringLiteral("TfrmFile"), [&](QWidget* dlg) {
            auto* lijst = dlg->findChild<QTableView*>(QStringLiteral("lijst"));
            QVERIFY(lijst);
            QTRY_COMPARE(lijst->model()->rowCount(), 1);
            status = lijst->model()->index(0, 6).data().toString();
            slotWeg = !fs::exists(opslag / "Jansen.O21$");
            Bij(QStringLiteral("MapKiezer"), [&](QWidget* kiezer) { TypPad(kiezer, Q(ander)); });
            QTest::keyClick(lijst, Qt::Key_F2);
            QTRY_COMPARE(lijst->model()->rowCount(), 0);
            sink->BeantwoordVolgende(mrYes); // the storage area becomes the new folder
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        venster->Actie(QStringLiteral("axBestandsbeheerGroot"))->trigger();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(status, QString());
        QVERIFY(slotWeg);
        // Taken back: open and claimed again.
        QVERIFY(venster->HeeftDocument());
        QCOMPARE(venster->Document().Pad(), opslag / "Jansen");
        QVERIFY(fs::exists(opslag / "Jansen.O21$"));
        QCOMPARE(venster->OpslagMap(), Q(ander));

        Bij(QStringLiteral("TfrmNieuw"), [](QWidget* dlg) { Benoem(dlg, QStringLiteral("Smit")); });
        Toets(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(venster->HeeftDocument() && venster->Document().Pad() == ander / "Smit");
        QCOMPARE(venster->OpslagMap(), Q(ander));
        QCOMPARE(QString::fromStdString(venster->Settings().Lees(instelling::DirDitJaar)),
                 Q(ander) + QLatin1Char('/'));
    }

    // A client worked on for the third quarter, nothing sent yet, is listed with that quarter's
    // deadline.
    void bestandsbeheerToontDeTermijnVanDeIngevuldePeriode() {
        Bij(QStringLiteral("TfrmNieuw"), [](QWidget* dlg) { Benoem(dlg, QStringLiteral("kw3")); });
        Toets(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(venster->HeeftDocument());
        QVERIFY(
            venster->AktiveerSubform(QStringLiteral("BTW aangifte"), QStringLiteral("Periode")));
        auto* ob = qobject_cast<TfrmOB*>(venster->GeefSubform(QStringLiteral("BTW aangifte")));
        QVERIFY(ob);
        Toon(*venster);
        Cel(ob->kgPeriode, QStringLiteral("43"));
        QTRY_COMPARE(venster->Document().aangifte().HuidigeBtwPeriode(), 15);
        sink->BeantwoordVolgende(mrYes); // saved when the file manager asks
        QString termijn = QStringLiteral("(niet gezien)");
        Bij(QStringLiteral("TfrmFile"), [&](QWidget* dlg) {
            auto* lijst = dlg->findChild<QTableView*>(QStringLiteral("lijst"));
            QVERIFY(lijst);
            QTRY_COMPARE(lijst->model()->rowCount(), 1);
            termijn = lijst->model()->index(0, 5).data().toString();
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        venster->Actie(QStringLiteral("axBestandsbeheerGroot"))->trigger();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(termijn, QStringLiteral("31-10-2021"));
    }

    // The supplementary return can only be sent when there is one; Alt+F12 prints the screen.
    void actiesVolgenDeToestand() {
        Bij(QStringLiteral("TfrmNieuw"), [](QWidget* dlg) { Benoem(dlg, QStringLiteral("leeg")); });
        Toets(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(venster->HeeftDocument());
        QVERIFY(venster->Actie(QStringLiteral("axVerzendBtw"))->isEnabled());
        QVERIFY(!venster->Actie(QStringLiteral("axVerzendBTWSUP"))->isEnabled());
        // One action answers each key.
        std::map<QString, int> toetsen;
        for (QAction* a : venster->findChildren<QAction*>())
            for (const QKeySequence& k : a->shortcuts()) ++toetsen[k.toString()];
        QCOMPARE(toetsen[QStringLiteral("Alt+F12")], 1);
        QCOMPARE(toetsen[QStringLiteral("Ctrl+Shift+F12")], 1);
        QString gezien;
        QTimer kijker;
        kijker.setInterval(20);
        connect(&kijker, &QTimer::timeout, this, [&gezien] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                if (gezien.isEmpty()) gezien = QString::fromLatin1(m->metaObject()->className());
                QTest::keyClick(m, Qt::Key_Escape);
            }
        });
        kijker.start();
        Toets(Qt::Key_F12, Qt::AltModifier);
        QTRY_VERIFY(!gezien.isEmpty());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(gezien, QStringLiteral("QFileDialog")); // no printer: the screen goes into a PDF
    }
};

QTEST_MAIN(NieuweKlantTest)
#include "NieuweKlantTest.moc"
