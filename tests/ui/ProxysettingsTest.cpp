// The proxy-server dialog driven by keys, on settings files in a temporary folder and a fake
// credential store: values read and written through the settings layers, the password only in
// the store, a port that is no number stops the save.

#include "UiHulp.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "settings/Instellingen.h"
#include "settings/ui/KeychainKluis.h"
#include "settings/ui/TProxysettings.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <memory>

using namespace vaxito;
using namespace vaxito::testui;

namespace {

// Fake credential store whose values live in a public map, so a test can seed a password before
// the dialog opens and check afterwards what was written. The flag passed in is what Blijvend
// reports; the tests check that false makes the dialog show its session-only label and true hides
// it.
class NepKluis final : public Wachtwoordkluis {
public:
    explicit NepKluis(bool blijvend) : blijvend_(blijvend) {}
    std::optional<std::string> Lees(const std::string& sleutel) override {
        auto it = waarden.find(sleutel);
        if (it == waarden.end()) return std::nullopt;
        return it->second;
    }
    // Always succeeds and overwrites any earlier value, so an empty map after a dialog run means
    // no password was written at all.
    bool Schrijf(const std::string& sleutel, const std::string& waarde) override {
        waarden[sleutel] = waarde;
        return true;
    }
    bool Blijvend() const override { return blijvend_; }
    std::map<std::string, std::string> waarden;

private:
    bool blijvend_;
};

// Gives an empty array when the file cannot be opened, so a missing file simply contains nothing.
QByteArray LeesBestand(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ProxysettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> map;
    std::shared_ptr<DialoogMeldingSink> sink;
    std::shared_ptr<NepKluis> kluis;
    std::unique_ptr<Instellingen> inst;

    // Local settings layer file, placed under the data folder that init points XDG_DATA_HOME at.
    QString LaagA() const {
        return map->filePath(QStringLiteral("data/Vynmoor/Instellingen/VynmoorLokaal.ini"));
    }
    // Writes the layer file before Instellingen is built, so the settings read these contents; it
    // needs init to have run first. A failing QVERIFY here returns only from this helper, not from
    // the test.
    void MaakInstellingen(bool blijvend, const QByteArray& laagA) {
        QDir(map->path()).mkpath(QStringLiteral("data/Vynmoor/Instellingen"));
        QFile f(LaagA());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(laagA);
        f.close();
        kluis = std::make_shared<NepKluis>(blijvend);
        inst = std::make_unique<Instellingen>(kluis);
        inst->CreateIniBestanden();
    }
    // Runs the dialog through its entry function; stap drives it once it is open.
    bool Voer(std::function<void(TProxysettings*)> stap, HelpOpener help = {}) {
        bool gezien = false;
        // A zero timer fires once the modal dialog's own event loop is running, so the step sees
        // the dialog open and active. Capturing by reference holds because ToonProxyInstellingen
        // blocks until the dialog closes.
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<TProxysettings*>(QApplication::activeModalWidget());
            // A failed check returns only from this lambda, so gezien stays false and the warning
            // below is printed.
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            gezien = true;
            stap(d);
            // A failed step leaves the dialog open: close it so that the test ends.
            if (d->isVisible()) d->reject();
        });
        // The return value tells whether the dialog wrote its settings; the tests expect false on
        // cancel and on a rejected port.
        const bool geschreven = ToonProxyInstellingen(nullptr, *inst, std::move(help));
        if (!gezien) qWarning("the dialog did not open");
        return geschreven;
    }

private slots:
    // Runs before each test. It creates a fresh temporary folder and points the XDG and
    // program-ini variables into it, so the settings layers resolve there. The sink answers
    // messages by itself, so a message box never blocks and its text stays readable through
    // GetoondeTeksten.
    void init() {
        map = std::make_unique<QTemporaryDir>();
        QVERIFY(map->isValid());
        for (const char* d : {"data", "config", "etc", "prog"}) QDir(map->path()).mkpath(d);
        qputenv("XDG_DATA_HOME", map->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", map->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", map->filePath(QStringLiteral("etc")).toLocal8Bit());
        qputenv("VAXITO_PROGRAMMA_INI",
                map->filePath(QStringLiteral("prog/vaxito.ini")).toLocal8Bit());
        qunsetenv("VAXITO_WINDOWS_DIR");
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
    }
    // The settings are released before the folder is removed, and messages go back to stderr for
    // the next test.
    void cleanup() {
        inst.reset();
        ZetMeldingSink(std::make_shared<StderrSink>());
        map.reset();
    }

    // Values come from the ini layer and the store. Alt+P and Alt+W move the focus by mnemonic,
    // and Ctrl+A selects the field's text so that typing replaces it.
    void waardenGelezenEnGeschreven() {
        MaakInstellingen(true, "[Proxy]\r\nGebruikProxy=1\r\nProxyNaam=proxy.kantoor.nl\r\n"
                               "ProxyPort=3128\r\nGebruikerNaam=jan\r\n");
        // Seeded before the dialog opens, so the password field shows it.
        kluis->waarden["GebruikerPass"] = "oud";
        const bool geschreven = Voer([&](TProxysettings* d) {
            QVERIFY(d->cbGebruikProxy->isChecked());
            QCOMPARE(d->edNaam->text(), QStringLiteral("proxy.kantoor.nl"));
            QCOMPARE(d->edPoort->text(), QStringLiteral("3128"));
            QCOMPARE(d->edGebruiker->text(), QStringLiteral("jan"));
            QCOMPARE(d->edWachtwoord->text(), QStringLiteral("oud"));
            QCOMPARE(d->edWachtwoord->echoMode(), QLineEdit::Password);
            QVERIFY(!d->lblSessie->isVisible());
            Toets(Qt::Key_P, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), d->edPoort);
            Toets(Qt::Key_A, Qt::ControlModifier);
            Typ(QStringLiteral("8080"));
            Toets(Qt::Key_W, Qt::AltModifier);
            Toets(Qt::Key_A, Qt::ControlModifier);
            // The spaces around the text are expected to be trimmed, so the store receives "nieuw
            // geheim".
            Typ(QStringLiteral(" nieuw geheim "));
            Toets(Qt::Key_Return);
        });
        QVERIFY(geschreven);
        QCOMPARE(kluis->waarden["GebruikerPass"], std::string("nieuw geheim"));
        const QByteArray a = LeesBestand(LaagA());
        QVERIFY2(a.contains("ProxyPort=8080"), a.constData());
        QVERIFY(a.contains("ProxyNaam=proxy.kantoor.nl"));
        QVERIFY(a.contains("GebruikerNaam=jan"));
        // Neither the key nor the text of the password may reach the ini file; it belongs only in
        // the store.
        QVERIFY(!a.contains("GebruikerPass"));
        QVERIFY(!a.contains("geheim"));
    }

    // With an empty layer the defaults apply: port 80, and the fields stay disabled until the
    // checkbox is ticked with Space. F1 passes the keyword "Proxysetting" to the help opener.
    // Escape cancels even after typing.
    void veldenAlleenMetProxy() {
        MaakInstellingen(true, "");
        QStringList help;
        Voer(
            [&](TProxysettings* d) {
                Toets(Qt::Key_F1);
                QCOMPARE(help, QStringList{QStringLiteral("Proxysetting")});
                QVERIFY(!d->cbGebruikProxy->isChecked());
                QCOMPARE(d->edPoort->text(), QStringLiteral("80"));
                QVERIFY(!d->edNaam->isEnabled());
                QVERIFY(!d->edWachtwoord->isEnabled());
                QCOMPARE(QApplication::focusWidget(), d->cbGebruikProxy);
                Toets(Qt::Key_Space);
                QVERIFY(d->edNaam->isEnabled());
                QVERIFY(d->edWachtwoord->isEnabled());
                Toets(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), d->edNaam);
                Typ(QStringLiteral("proxy"));
                Toets(Qt::Key_Escape);
            },
            [&](const QString& trefwoord) { help << trefwoord; });
        // Cancelled: nothing written.
        QVERIFY(!LeesBestand(LaagA()).contains("Proxy"));
        // Cancel must not touch the store either.
        QVERIFY(kluis->waarden.empty());
    }

    // An empty port must make the save fail with the exact message text. The dialog then stays
    // open with the focus back on the port field. QTRY_COMPARE waits because the focus returns
    // only after the message is handled.
    void poortZonderGetalSchrijftNiets() {
        MaakInstellingen(true, "[Proxy]\r\nGebruikProxy=1\r\nProxyNaam=p\r\n");
        const QByteArray voor = LeesBestand(LaagA());
        const bool geschreven = Voer([&](TProxysettings* d) {
            Toets(Qt::Key_P, Qt::AltModifier);
            Toets(Qt::Key_A, Qt::ControlModifier);
            Toets(Qt::Key_Delete);
            Toets(Qt::Key_Return);
            // The message was shown, the dialog stays open on the port.
            QVERIFY(d->isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), d->edPoort);
            Toets(Qt::Key_Escape);
        });
        QVERIFY(!geschreven);
        QCOMPARE(sink->GetoondeTeksten(),
                 std::vector<std::string>{"'' is geen geldig geheel getal"});
        // The file must be byte for byte what it was before the dialog ran.
        QCOMPARE(LeesBestand(LaagA()), voor);
        QVERIFY(kluis->waarden.empty());
    }

    // A store that is not persistent makes the session-only label visible. The screenshot is taken
    // only when VAXITO_SCHERMAFDRUK is set, and its result is ignored here.
    void zonderKluisAlleenVoorDeSessie() {
        MaakInstellingen(false, "");
        Voer([&](TProxysettings* d) {
            QVERIFY(d->lblSessie->isVisible());
            Schermafdruk(d, QStringLiteral("proxyserver-zonder-kluis"));
            Toets(Qt::Key_Escape);
        });
    }

    // The real store: without a Secret Service on this machine the password is kept for the
    // session; with one it is stored there. Either way it reads back and never lands in a file.
    void keychainValtTerugOpDeSessie() {
        // A distinctive value, so that finding it in any file can only mean this secret leaked
        // there.
        const QByteArray geheim = "vaxito-test-geheim-8d1c";
        KeychainKluis k(QStringLiteral("Vaxito2021-test"));
        QVERIFY(k.Schrijf("GebruikerPass", geheim.toStdString()));
        QCOMPARE(k.Lees("GebruikerPass"), std::optional<std::string>(geheim.toStdString()));
        // Every file in the temporary folder is searched, hidden ones and subfolders included.
        QDirIterator it(map->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            QVERIFY2(!LeesBestand(it.next()).contains(geheim), qPrintable(it.filePath()));
        // Overwrites the stored secret with an empty value at the end.
        QVERIFY(k.Schrijf("GebruikerPass", ""));
    }

    // Produces only a screenshot for documentation and is skipped unless the target folder is set.
    void schermafdruk() {
        if (qEnvironmentVariableIsEmpty("VAXITO_SCHERMAFDRUK"))
            QSKIP("VAXITO_SCHERMAFDRUK is not set");
        MaakInstellingen(true, "[Proxy]\r\nGebruikProxy=1\r\nProxyNaam=proxy.kantoor.nl\r\n"
                               "ProxyPort=3128\r\nGebruikerNaam=jan\r\n");
        kluis->waarden["GebruikerPass"] = "geheim";
        Voer([&](TProxysettings* d) {
            QVERIFY(Schermafdruk(d, QStringLiteral("proxyserver")));
            Toets(Qt::Key_Escape);
        });
    }
};

QTEST_MAIN(ProxysettingsTest)
#include "ProxysettingsTest.moc"
