// The settings-files dialog driven by keys on settings files in a temporary folder: a new
// central file, another existing one (which ends the program), and a central file that the
// program may only read.

#include "Dialoogjes.h"
#include "UiHulp.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "settings/Instellingen.h"
#include "settings/ui/TdlgIniInstellingen.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace vaxito;
using namespace vaxito::testui;
namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, so tests can place files in folders that do not exist yet;
// binary mode keeps the \r\n line endings exactly as written, and an existing file is overwritten.
void Schrijf(const fs::path& p, const std::string& inhoud) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << inhoud;
}

} // namespace

// Qt Test runs init before and cleanup after each private slot, so every test starts with a fresh
// temporary folder, fresh environment variables and a fresh message sink.
class IniInstellingenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    // Root of the temporary folder; every fixture path, including the three settings layers, lies
    // below it.
    fs::path root;
    // Installed globally in init so that messages shown during a test land here; the second test
    // reads them back to check the last one.
    std::shared_ptr<DialoogMeldingSink> sink;
    // Built by Maak only after a test has written its files, so it is created against that test's
    // fixture.
    std::unique_ptr<Instellingen> inst;

    // Lies under XDG_DATA_HOME, which init points at root/data.
    fs::path LaagA() const {
        return root / "data" / "Vynmoor" / "Instellingen" / "VynmoorLokaal.ini";
    }
    // LaagB lies under XDG_CONFIG_DIRS (root/etc); Prog is the file VAXITO_PROGRAMMA_INI names.
    fs::path LaagB() const { return root / "etc" / "Vynmoor" / "Vynmoor.ini"; }
    fs::path Prog() const { return root / "prog" / "vaxito.ini"; }
    // Each test writes its files before calling this, because the settings object and its ini
    // files are created here.
    void Maak() {
        inst = std::make_unique<Instellingen>();
        inst->CreateIniBestanden();
    }
    // Runs the dialog; stap drives it once it is open. Answers whether the program must end.
    bool Voer(std::function<void(TdlgIniInstellingen*)> stap, HelpOpener help = {}) {
        // The zero-delay timer fires once the modal dialog runs its event loop. Capturing stap by
        // reference is valid because Voer does not return until the dialog is closed.
        QTimer::singleShot(0, this, [&] {
            // Failing QVERIFY macros inside the lambda return only from the lambda, not from the
            // test slot.
            auto* d = qobject_cast<TdlgIniInstellingen*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            stap(d);
            // A failed step leaves the dialog open: close it so that the test ends.
            if (d->isVisible()) d->reject();
        });
        // The help opener is handed on to the dialog; the F1 test passes a recorder here.
        return ToonIniInstellingen(nullptr, *inst, std::move(help));
    }

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        root = fs::path(tmp->path().toStdString());
        // netwerk and ander hold the central files, and prog holds the program's own file.
        for (const char* d : {"data", "config", "etc", "prog", "netwerk", "ander"})
            fs::create_directories(root / d);
        // These must be set before Maak, so the layers and the program file resolve inside the
        // temporary folder.
        qputenv("XDG_DATA_HOME", (root / "data").c_str());
        qputenv("XDG_CONFIG_HOME", (root / "config").c_str());
        qputenv("XDG_CONFIG_DIRS", (root / "etc").c_str());
        qputenv("VAXITO_PROGRAMMA_INI", Prog().c_str());
        // Unset so a value from the test machine's environment cannot change which files are used.
        qunsetenv("VAXITO_WINDOWS_DIR");
        // Layers A and B supply Bapi_DIR and Kantoor, which the first test expects to find copied
        // into a newly created central file.
        Schrijf(LaagA(), "[Bapi]\r\nBapi_DIR=/zoz\r\n[Algemeen]\r\nTaal=1\r\n");
        Schrijf(LaagB(), "[Algemeen]\r\nKantoor=/kantoor\r\n");
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
    }
    // Settings are dropped before the temporary folder is removed, and stderr output is restored
    // so no later code writes to this test's sink.
    void cleanup() {
        inst.reset();
        ZetMeldingSink(std::make_shared<StderrSink>());
        tmp.reset();
    }

    // No program file is written here, so no central file is configured: the D row is hidden,
    // Nieuw is offered and C reads "Niet aanwezig".
    void nieuwCentraalBestand() {
        Maak();
        const bool einde = Voer([&](TdlgIniInstellingen* d) {
            QVERIFY(!d->lblD->isVisible());
            QVERIFY(!d->btnWijzigenD->isVisible());
            QVERIFY(d->btnNieuw->isVisible());
            QVERIFY(d->btnNieuw->isEnabled());
            QVERIFY(!d->lblAlleenLezenA->isVisible());
            QCOMPARE(d->lblC->text(), QStringLiteral("Niet aanwezig"));
            QVERIFY(!d->btnBijwerken->isVisible());
            // Replaces the folder picker. It answers the netwerk folder only for the
            // new-central-file title and an empty string for any other title.
            d->kiesMap = [&](QWidget*, const QString& titel, const QString&) {
                return titel == QStringLiteral("Opslaggebied nieuw centraal instellingenbestand")
                           ? QString::fromStdString((root / "netwerk").string())
                           : QString();
            };
            Toets(Qt::Key_N, Qt::AltModifier);
            // QTRY_VERIFY polls until the key press has been handled.
            QTRY_VERIFY(d->lblNieuw->isVisible());
            QVERIFY(d->lblD->text().endsWith(QStringLiteral(" (Nieuw aan te maken)")));
            Schermafdruk(d, QStringLiteral("instellingenbestanden"));
            // Return accepts the dialog, and accepting creates the file; without it, Voer's
            // cleanup would reject the dialog and nothing would be written.
            Toets(Qt::Key_Return);
        });
        QVERIFY(!einde);
        // The new file gets a fixed name in the chosen folder, takes UNCpaden=1 and the layer
        // values, and its path is recorded in the program file.
        const fs::path centraal = root / "netwerk" / "VynmoorNetwerk.ini";
        QVERIFY(fs::exists(centraal));
        TIniFile c(centraal);
        QCOMPARE(c.ReadString("Algemeen", "UNCpaden", ""), std::string("1"));
        QCOMPARE(c.ReadString("Bapi", "Bapi_DIR", ""), std::string("/zoz"));
        QCOMPARE(c.ReadString("Algemeen", "Kantoor", ""), std::string("/kantoor"));
        QCOMPARE(TIniFile(Prog()).ReadString("Algemeen", "VynmoorNetwerk.ini", ""),
                 centraal.string());
    }

    // The program file points at oud. Picking nieuw makes the dialog report that the program must
    // end, keep the previous path under Old.VynmoorNetwerk.ini and write CSIDL into the new file.
    void anderCentraalBestandSluitHetProgramma() {
        const fs::path oud = root / "netwerk" / "VynmoorNetwerk.ini";
        const fs::path nieuw = root / "ander" / "VynmoorNetwerk.ini";
        Schrijf(oud, "[Algemeen]\r\nUNCpaden=1\r\n");
        Schrijf(nieuw, "[Algemeen]\r\nUNCpaden=1\r\n");
        Schrijf(Prog(), "[Algemeen]\r\nVynmoorNetwerk.ini=" + oud.string() + "\r\n");
        Maak();
        // Clears messages shown while Maak ran, so back() is the dialog's own message.
        sink->WisGetoond();
        const bool einde = Voer([&](TdlgIniInstellingen* d) {
            QVERIFY(d->lblD->isVisible());
            QVERIFY(!d->btnNieuw->isVisible());
            QVERIFY(!d->lblGeenSchrijfrechten->isVisible());
            d->kiesBestand = [&](QWidget*, const QString&, const QString&) {
                return QString::fromStdString(nieuw.string());
            };
            Toets(Qt::Key_I, Qt::AltModifier);
            QTRY_COMPARE(d->lblD->text().toStdString(), nieuw.string());
            Toets(Qt::Key_Return);
        });
        QVERIFY(einde);
        QCOMPARE(sink->GetoondeTeksten().back(),
                 std::string("Na een verandering van het centrale of lokale instellingenbestand\r\n"
                             "wordt het programma afgesloten."));
        TIniFile p(Prog());
        QCOMPARE(p.ReadString("Algemeen", "VynmoorNetwerk.ini", ""), nieuw.string());
        QCOMPARE(p.ReadString("Algemeen", "Old.VynmoorNetwerk.ini", ""), oud.string());
        QCOMPARE(TIniFile(nieuw).ReadInteger("Algemeen", "CSIDL", 0), 28);
    }

    // No file permissions are changed; with this central file's values the dialog is expected to
    // show lblGeenSchrijfrechten and disable both change buttons.
    void centraalAlleenLezenSchakeltDeKnoppenUit() {
        const fs::path centraal = root / "netwerk" / "VynmoorNetwerk.ini";
        Schrijf(centraal, "[Algemeen]\r\nProviderType=sql\r\ndbAuthentication=3\r\n");
        Schrijf(Prog(), "[Algemeen]\r\nVynmoorNetwerk.ini=" + centraal.string() + "\r\n");
        Maak();
        const bool einde = Voer([&](TdlgIniInstellingen* d) {
            QVERIFY(d->lblD->isVisible());
            QVERIFY(d->lblGeenSchrijfrechten->isVisible());
            QVERIFY(!d->btnWijzigenD->isEnabled());
            QVERIFY(!d->btnWijzigenA->isEnabled());
            // Escape closes without changes, so the program need not end.
            Toets(Qt::Key_Escape);
        });
        QVERIFY(!einde);
    }

    // "Verbind alle ... programma's": every settings file beside a program of the family under the
    // programs folder, the program's own file and the layers point at the central file; the
    // results are listed. F1 opens the dialog's help.
    void verbindAlleProgrammas() {
        const fs::path centraal = root / "netwerk" / "VynmoorNetwerk.ini";
        Schrijf(centraal, "[Algemeen]\r\nUNCpaden=1\r\n");
        Schrijf(Prog(), "[Algemeen]\r\nVynmoorNetwerk.ini=" + centraal.string() + "\r\n");
        // The programs folder is the one above the program's own folder: root.
        for (const fs::path& p : {root / "prog" / "vaxito", root / "nieuw" / "bin" / "vaxito2022",
                                  root / "vorig" / "andere"}) {
            Schrijf(p, "");
            fs::permissions(p, fs::perms::owner_all);
        }
        // The results expect Vaxito2020.ini beside this file and no andere.ini beside the other
        // program.
        Schrijf(root / "vorig" / "Vaxito2020.exe", "");
        // A program of the family elsewhere, known by the path it recorded in the settings.
        Schrijf(root / "elders" / "oud", "");
        // Overwrites layer A from init; its only entry points at a program outside the programs
        // folder.
        Schrijf(LaagA(), "[Oud]\r\nProgramma_naam=" + (root / "elders" / "oud").string() + "\r\n");
        Maak();
        QStringList help;
        QString resultaten;
        const bool einde = Voer(
            [&](TdlgIniInstellingen* d) {
                QVERIFY(d->cbVerbindAlle->isVisible());
                QVERIFY(!d->cbVerbindAlle->isChecked());
                QVERIFY(!d->lblProgrammaMap->isVisible());
                // F1 reaches the opener passed to Voer, which records the keyword synchronously.
                Toets(Qt::Key_F1);
                QCOMPARE(help, QStringList{QStringLiteral("Instellingenbestanden")});
                Toets(Qt::Key_V, Qt::AltModifier);
                QTRY_VERIFY(d->cbVerbindAlle->isChecked());
                QVERIFY(d->lblProgrammaMap->isVisible());
                QCOMPARE(d->lblProgrammaMap->text().toStdString(), root.string());
                Schermafdruk(d, QStringLiteral("instellingenbestanden-verbind-alle"));
                // Arranges for the results window to be handled when it appears: its text is kept
                // and it is closed with Escape, so the flow can continue.
                test::Bij(QStringLiteral("TfrmResults"), [&](QWidget* r) {
                    QCOMPARE(r->windowTitle(), QStringLiteral("Bijgewerkte instellingenbestanden"));
                    resultaten = r->findChild<QPlainTextEdit*>()->toPlainText();
                    QTest::keyClick(r, Qt::Key_Escape);
                });
                // Return confirms with the checkbox ticked, which starts the connecting and opens
                // the results window.
                Toets(Qt::Key_Return);
            },
            [&](const QString& trefwoord) { help << trefwoord; });
        QVERIFY(!einde);
        // The files that pointed elsewhere or nowhere are updated and listed; those that already
        // pointed at the central file (the program's own, layers A and B) are left alone.
        const QStringList regels = resultaten.split(QLatin1Char('\n'));
        // Exactly three lines: the program's own file and layers A and B already pointed at the
        // central file and are not listed.
        QCOMPARE(regels.size(), 3);
        for (const fs::path& p : {root / "nieuw" / "bin" / "vaxito2022.ini",
                                  root / "vorig" / "Vaxito2020.ini", root / "elders" / "oud.ini"})
            QVERIFY2(regels.contains(QString::fromStdString("Bijgewerkt: " + p.string())),
                     qPrintable(resultaten));
        for (const fs::path& p :
             {root / "nieuw" / "bin" / "vaxito2022.ini", root / "vorig" / "Vaxito2020.ini",
              root / "elders" / "oud.ini", Prog(), LaagA(), LaagB()})
            QCOMPARE(TIniFile(p).ReadString("Algemeen", "VynmoorNetwerk.ini", ""),
                     centraal.string());
        // A program outside the family gets no settings file.
        QVERIFY(!fs::exists(root / "vorig" / "andere.ini"));
    }
};

QTEST_MAIN(IniInstellingenTest)
#include "IniInstellingenTest.moc"
