// The submission dialog and the module's window, driven by keys, with the communication
// module's folders in a temporary folder: the hand-off to the module, the web-service folder
// without a module, the duplicate ICP lines that block, a followed link, and cancelling.

#include "UiHulp.h"
#include "document/AangifteDocument.h"
#include "foundation/ErrorLog.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "model/Slots.h"
#include "settings/Instellingen.h"
#include "storage/TBtwStream.h"
#include "submission/XbrlFixture.h"
#include "submission/ui/TdlgMaakVerzending.h"
#include "submission/ui/TfrmZoz.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace vaxito;
using namespace vaxito::testui;
namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, so a file can be written anywhere under the temporary root.
// The binary stream keeps the "\r\n" line ends exactly as given.
void Schrijf(const fs::path& p, const std::string& inhoud) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << inhoud;
}

// Returns the names of the plain files directly inside map, sorted so that a QCOMPARE against a
// fixed vector does not depend on directory order. A missing folder gives an empty list instead of
// letting directory_iterator throw.
std::vector<std::string> Bestanden(const fs::path& map) {
    std::vector<std::string> namen;
    if (!fs::exists(map)) return namen;
    for (const auto& e : fs::directory_iterator(map))
        if (e.is_regular_file()) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Appends " | " after each text, the last one included. It only builds readable failure messages
// for QVERIFY2.
std::string Samen(const std::vector<std::string>& t) {
    std::string s;
    for (const auto& r : t) s += r + " | ";
    return s;
}

// Flattens the tree in display order, one level deep: each top-level heading is followed by its
// children. For example, a heading with two children and then a heading with none gives three
// strings. Tests compare indexes in this list to see which heading a line falls under.
QStringList Regels(QTreeWidget* lijst) {
    QStringList r;
    for (int i = 0; i < lijst->topLevelItemCount(); ++i) {
        QTreeWidgetItem* groep = lijst->topLevelItem(i);
        r << groep->text(0);
        for (int j = 0; j < groep->childCount(); ++j) r << groep->child(j)->text(0);
    }
    return r;
}

} // namespace

// init builds a fresh temporary folder, environment, fixed clock, message sink, settings and
// document for every test. cleanup releases them before the folder goes, so no state carries over
// to the next test.
class MaakVerzendingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    // root is the temporary folder, and zoz and web are the folders named in the local ini.
    // verzend and verslag are the module subfolders where the tests look for submission files and
    // reports.
    fs::path root, zoz, web, verzend, verslag;
    // Built with a fixed DatumTijd in init and released in cleanup.
    std::unique_ptr<KlokVervanger> klok;
    // Kept so tests can read the texts that were shown and queue answers; init makes it answer on
    // its own.
    std::shared_ptr<DialoogMeldingSink> sink;
    std::unique_ptr<Instellingen> inst;
    std::unique_ptr<AangifteDocument> doc;

    // Installs a module in zoz/DLL: an ini with the given version, plus an empty ZozSolo file made
    // executable for its owner.
    void Module(const std::string& versie) {
        Schrijf(zoz / "DLL" / "ZOZ.INI", "[ZOZ]\r\nZozMode=solo\r\nVersie=" + versie + "\r\n");
        Schrijf(zoz / "DLL" / "ZozSolo", "");
        fs::permissions(zoz / "DLL" / "ZozSolo", fs::perms::owner_all);
    }
    // The client's file holds a; the document opens it for writing.
    void Open(const Aangifte& a) {
        std::string fout;
        // A failing QVERIFY2 returns only from this helper, not from the test. The test then goes
        // on and fails on its own later checks.
        QVERIFY2(BewaarAangifte(AangifteBestand(root / "klant"), a, fout), fout.c_str());
        QVERIFY(doc->Open(root / "klant", AangifteDocument::Toegang::Schrijven).gelukt);
    }
    // Runs the action of a kind; stap drives the dialog once its checks are done.
    VerzendUitkomst Voer(int soort, std::function<void(TdlgMaakVerzending*)> stap,
                         TWaarschuwing* geopend = nullptr) {
        // Set once the dialog was found and its title filled. If it is still false after
        // MaakVerzending returns, the dialog never appeared and stap never ran.
        bool gezien = false;
        // MaakVerzending shows the dialog modally and blocks, so the steps must be queued
        // beforehand. The zero-delay timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<TdlgMaakVerzending*>(QApplication::activeModalWidget());
            // A failure here returns only from the lambda; the test's checks on the outcome then
            // report it.
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            // Waits until the title is filled, which is taken as the sign that the dialog's checks
            // have finished before stap runs.
            QTRY_VERIFY(!d->lblTitel->text().isEmpty());
            gezien = true;
            stap(d);
            // A failed step leaves the dialog open: close it so that the test ends.
            if (d->isVisible()) d->done(QDialog::Rejected);
        });
        VerzendUitkomst uit =
            MaakVerzending(nullptr, *doc, *inst, soort, [&](const TWaarschuwing& w) {
                if (geopend) *geopend = w;
            });
        if (!gezien) qWarning("the dialog did not open");
        return uit;
    }
    // Alt+D is the route's mnemonic. QTRY waits because the key is handled through the event loop.
    static void KiesDigipoort(TdlgMaakVerzending* d) {
        Toets(Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(d->rbDigipoort->isChecked());
    }
    static void Verder(TdlgMaakVerzending* d) {
        // Checking first makes a disabled button fail here, instead of in the wait for the dialog
        // to close.
        QVERIFY(d->btnVerder->isEnabled());
        Toets(Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(!d->isVisible()); // the mnemonic clicks after a short animation
    }

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        root = fs::path(tmp->path().toStdString());
        // The XDG and program-ini variables point into the temporary folder, so all settings read
        // and written belong to this test. VAXITO_WINDOWS_DIR is removed so it cannot influence
        // them.
        for (const char* d : {"data", "config", "etc", "prog"}) fs::create_directories(root / d);
        qputenv("XDG_DATA_HOME", (root / "data").c_str());
        qputenv("XDG_CONFIG_HOME", (root / "config").c_str());
        qputenv("XDG_CONFIG_DIRS", (root / "etc").c_str());
        qputenv("VAXITO_PROGRAMMA_INI", (root / "prog" / "vaxito.ini").c_str());
        qunsetenv("VAXITO_WINDOWS_DIR");
        zoz = root / "zoz";
        web = root / "web";
        verzend = zoz / "Verzenden" / "EDIfact";
        verslag = zoz / "Verzendverslagen";
        fs::create_directories(zoz);
        fs::create_directories(web);
        // The local ini gives the module folder as Bapi_DIR and the web-service folder as Web_dir.
        Schrijf(root / "data" / "Vynmoor" / "Instellingen" / "VynmoorLokaal.ini",
                "[Bapi]\r\nBapi_DIR=" + zoz.string() + "\r\nWeb_dir=" + web.string() + "\r\n");
        klok = std::make_unique<KlokVervanger>(DatumTijd{2021, 11, 5, 10, 0, 0});
        sink = std::make_shared<DialoogMeldingSink>();
        // Message boxes answer themselves, so the modal flow never waits for a user; tests read
        // the shown texts afterwards.
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        inst = std::make_unique<Instellingen>();
        inst->CreateIniBestanden();
        ZetInstellingenMap(root / "data");
        doc = std::make_unique<AangifteDocument>();
    }
    void cleanup() {
        // Deletes any module window a submission left open. The document, settings and clock are
        // released before the temporary folder is removed, and messages go back to stderr.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmZoz*>(w)) delete w;
        doc.reset();
        inst.reset();
        klok.reset();
        ZetMeldingSink(std::make_shared<StderrSink>());
        tmp.reset();
    }

    void aangifteNaarDeModuleEnGestempeld() {
        Module("13.2");
        Open(*test::OktoberAangifte());
        const VerzendUitkomst uit = Voer(kVerzendAangifte, [&](TdlgMaakVerzending* d) {
            QVERIFY(d->lblTitel->text().startsWith(QStringLiteral("Verzenden BTW aangifte ")));
            QCOMPARE(d->windowTitle(), QStringLiteral("Verzenden aangiften"));
            // No route chosen yet: the dialog demands one.
            QVERIFY(!d->btnVerder->isEnabled());
            QVERIFY(!d->mapRegel->isVisible());
            KiesDigipoort(d);
            QTRY_VERIFY(d->btnVerder->isEnabled());
            Verder(d);
        });
        // On failure, prints the outcome's errors and every message that was shown.
        QVERIFY2(uit.gelukt, (Samen(uit.fouten) + Samen(sink->GetoondeTeksten())).c_str());
        QVERIFY(uit.gestempeld);
        const std::string kenmerk = "123456782B01-1021-01";
        QCOMPARE(uit.berichtkenmerk, kenmerk);
        // Both the submission file and the report are named after the message reference.
        QCOMPARE(Bestanden(verzend), std::vector<std::string>{kenmerk + ".xbrl"});
        QCOMPARE(Bestanden(verslag), std::vector<std::string>{kenmerk + ".rtf"});
        // A stamped submission leaves text in field 1008 of the current period. The web-service
        // and cancel tests check that this field stays empty.
        QVERIFY(!doc->aangifte().Tekst(doc->aangifte().HuidigeBtwPeriode(), 1008).str().empty());

        // The module's window shows the waiting submission.
        TfrmZoz* zozVenster = nullptr;
        // Only a visible TfrmZoz counts; if several are found, the last one is kept.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* z = qobject_cast<TfrmZoz*>(w); z && z->isVisible()) zozVenster = z;
        QVERIFY(zozVenster);
        QCOMPARE(zozVenster->tblWachtend->rowCount(), 1);
        QCOMPARE(zozVenster->tblWachtend->item(0, 6)->text(), QString::fromStdString(kenmerk));
        QCOMPARE(zozVenster->tblWachtend->item(0, 0)->text(), QStringLiteral("OB 2021"));
        QCOMPARE(zozVenster->tblVerwerking->rowCount(), 0);
        Schermafdruk(zozVenster, QStringLiteral("communicatiemodule"));
    }

    // Module is not called, so no module is installed; the submission goes to a folder picked in
    // the dialog.
    void webserviceZonderModuleInDeGekozenMap() {
        Open(*test::OktoberAangifte());
        const fs::path ander = root / "ander";
        fs::create_directories(ander);
        const VerzendUitkomst uit = Voer(kVerzendAangifte, [&](TdlgMaakVerzending* d) {
            // Stands in for the folder picker. It returns ander only for the web-service storage
            // question and an empty string for any other title.
            d->kiesMap = [&](QWidget*, const QString& titel, const QString&) {
                return titel == QStringLiteral("Opslaggebied via Webservice te verzenden bestanden")
                           ? QString::fromStdString(ander.string())
                           : QString();
            };
            Toets(Qt::Key_W, Qt::AltModifier);
            QTRY_VERIFY(d->rbWebservice->isChecked());
            QVERIFY(d->mapRegel->isVisible());
            // Before a folder is picked, the label shows the web folder from the local ini.
            QCOMPARE(fs::path(d->lblWebMap->text().toStdString()), web);
            Toets(Qt::Key_Z, Qt::AltModifier);
            QTRY_COMPARE(fs::path(d->lblWebMap->text().toStdString()), ander);
            Verder(d);
        });
        QVERIFY2(uit.gelukt, (Samen(uit.fouten) + Samen(sink->GetoondeTeksten())).c_str());
        QVERIFY(!uit.gestempeld);
        // The file lands only in the chosen folder; the ini's web folder and the module's folder
        // stay empty.
        QCOMPARE(Bestanden(ander), std::vector<std::string>{"123456782B01-1021-01.xbrl"});
        QVERIFY(Bestanden(web).empty());
        QVERIFY(Bestanden(verzend).empty());
        QVERIFY(doc->aangifte().Tekst(doc->aangifte().HuidigeBtwPeriode(), 1008).str().empty());
        QVERIFY(sink->GetoondeTeksten().back().starts_with("Verzendbestand aangemaakt\r\n"));
        QCOMPARE(doc->aangifte().VlagTekst(F_Transport), std::string("w"));
    }

    // The web-service route: "Verder..." only with a folder in order; a folder that fails the
    // check when "Verder..." is pressed keeps the dialog open with the reason; the report goes to
    // the send-report folder in the chosen format, and the message says where both files went.
    void webserviceMapControleEnVerslag() {
        Open(*test::OktoberAangifte());
        const std::string kenmerk = "123456782B01-1021-01";
        const fs::path weg = root / "weg";
        const VerzendUitkomst fout = Voer(kVerzendAangifte, [&](TdlgMaakVerzending* d) {
            d->kiesMap = [&](QWidget*, const QString&, const QString&) {
                return QString::fromStdString(weg.string());
            };
            Toets(Qt::Key_W, Qt::AltModifier);
            QTRY_VERIFY(d->rbWebservice->isChecked());
            QVERIFY(d->btnVerder->isEnabled());
            // The folder vanishes while the dialog is open: "Verder..." tells why and stays.
            fs::remove_all(web);
            Toets(Qt::Key_V, Qt::AltModifier);
            // A plain wait, not QTRY, because the check is that the dialog is still open
            // afterwards.
            QTest::qWait(300);
            QVERIFY(d->isVisible());
            QVERIFY(!d->btnVerder->isEnabled());
            QVERIFY2(d->lblMapMelding->isVisible() &&
                         d->lblMapMelding->text().contains(
                             QStringLiteral("De map bestaat niet of is niet bereikbaar")),
                     qPrintable(d->lblMapMelding->text()));
            // A chosen folder that does not exist does not turn it on either.
            Toets(Qt::Key_Z, Qt::AltModifier);
            QTRY_COMPARE(fs::path(d->lblWebMap->text().toStdString()), weg);
            QVERIFY(!d->btnVerder->isEnabled());
            // Once the folder exists, picking it again turns "Verder..." on and hides the warning.
            // Escape then closes without sending.
            fs::create_directories(weg);
            Toets(Qt::Key_Z, Qt::AltModifier);
            QTRY_VERIFY(d->btnVerder->isEnabled());
            QVERIFY(!d->lblMapMelding->isVisible());
            Toets(Qt::Key_Escape);
        });
        QVERIFY(!fout.gelukt);
        QVERIFY(Bestanden(weg).empty());

        // Report formats selected with Alt+R and Alt+P. Each pass must produce a non-empty report
        // with the matching extension.
        const struct {
            Qt::Key toets;
            const char* ext;
        } formaten[] = {{Qt::Key_R, ".rtf"}, {Qt::Key_P, ".pdf"}};
        for (const auto& f : formaten) {
            // Each pass starts with no shown messages, so back() is that pass's message.
            sink->WisGetoond();
            const VerzendUitkomst uit = Voer(kVerzendAangifte, [&](TdlgMaakVerzending* d) {
                // The route and the folder weg carry over from the cancelled first run; the later
                // check finds the file in weg without choosing it again.
                QVERIFY(d->rbWebservice->isChecked());
                Toets(f.toets, Qt::AltModifier);
                QTRY_VERIFY((f.toets == Qt::Key_R ? d->rbRtf : d->rbPdf)->isChecked());
                Verder(d);
            });
            QVERIFY2(uit.gelukt, (Samen(uit.fouten) + Samen(sink->GetoondeTeksten())).c_str());
            QCOMPARE(Bestanden(weg), std::vector<std::string>{kenmerk + ".xbrl"});
            const fs::path rapport = verslag / (kenmerk + f.ext);
            QVERIFY2(fs::exists(rapport) && fs::file_size(rapport) > 0,
                     (f.ext + Samen(Bestanden(verslag)) + Samen(sink->GetoondeTeksten())).c_str());
            QVERIFY2(!sink->GetoondeTeksten().empty(), f.ext);
            QCOMPARE(sink->GetoondeTeksten().back(),
                     "Verzendbestand aangemaakt\r\nVerzendbestand: " +
                         (weg / (kenmerk + ".xbrl")).string() +
                         "\r\nVerzendverslag: " + rapport.string());
            // Removing the report keeps the next pass's existence check meaningful. weg is still
            // expected to hold exactly one .xbrl file.
            fs::remove(rapport);
        }
    }

    void dubbeleIcpRegelsBlokkeren() {
        Module("13.2");
        auto a = test::XbrlKlant();
        a->ZetIcpPeriodeKeuze(43);
        // The two DE lines share the same number and amount, which makes them a duplicate; the FR
        // line differs.
        for (const char* land : {"DE", "DE", "FR"}) {
            IcpRegel& r = AangifteSchrijver(*a).Icp(15).NieuweRegel();
            r.Naam = "Klant";
            r.Landcode = land;
            r.BtwNummer = std::string(land) == "DE" ? "113866163" : "04409414364";
            r.Leveringen = 1500;
        }
        BerekenAlles(*a);
        Open(*a);
        const VerzendUitkomst uit = Voer(kVerzendIcp, [&](TdlgMaakVerzending* d) {
            QVERIFY(d->lblTitel->text().startsWith(QStringLiteral("Verzenden ICP opgaaf ")));
            // Exactly one listed line names the duplicate.
            const QStringList regels = Regels(d->lijst);
            QVERIFY2(
                regels.filter(QStringLiteral("Meerdere regels met dezelfde inhoud (")).size() == 1,
                qPrintable(regels.join('\n')));
            KiesDigipoort(d);
            // Even with a route chosen, "Verder..." stays off while the duplicate is listed.
            QVERIFY(!d->btnVerder->isEnabled());
            Schermafdruk(d, QStringLiteral("verzenden-icp-dubbel"));
            // "Afdrukken waarschuwingen" prints the list as shown, duplicates included.
            std::vector<std::string> gedrukt;
            // Stands in for printing: it collects every line of every page and reports success.
            d->druk = [&](QWidget*, const afdruk::AfdrukDocument& doc) {
                for (const auto& p : doc.paginas)
                    gedrukt.insert(gedrukt.end(), p.regels.begin(), p.regels.end());
                return true;
            };
            Toets(Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY(!gedrukt.empty());
            QVERIFY(std::find(gedrukt.begin(), gedrukt.end(),
                              "Fouten: verzenden is niet mogelijk") != gedrukt.end());
            QVERIFY(std::any_of(gedrukt.begin(), gedrukt.end(), [](const std::string& r) {
                // rfind at position 0 tests that the line starts with the indented item.
                return r.rfind("  - Meerdere regels met dezelfde inhoud (", 0) == 0;
            }));
            Toets(Qt::Key_Escape);
        });
        QVERIFY(!uit.gelukt);
        // Nothing reached the module: there is no send file and no waiting status list.
        QVERIFY(Bestanden(verzend).empty());
        QVERIFY(!fs::exists(zoz / "Status" / "Waiting.bpi"));
    }

    // A customer's number that fits its format but fails its check digit is listed as the same
    // error as in the warnings (F7), and "Verder..." stays off whatever route is chosen.
    void icpNummerMetFoutControlecijferBlokkeert() {
        Module("13.2");
        auto a = test::XbrlKlant();
        a->ZetIcpPeriodeKeuze(43);
        // One German number and one Austrian number; the Austrian line is picked out by its
        // leading 'U'.
        for (const char* nummer : {"113866163", "U12345678"}) {
            IcpRegel& r = AangifteSchrijver(*a).Icp(15).NieuweRegel();
            r.Naam = "Klant";
            r.Landcode = nummer[0] == 'U' ? "AT" : "DE";
            r.BtwNummer = nummer;
            r.Leveringen = 1500;
        }
        BerekenAlles(*a);
        Open(*a);
        const VerzendUitkomst uit = Voer(kVerzendIcp, [&](TdlgMaakVerzending* d) {
            const QStringList regels = Regels(d->lijst);
            // The error shows the country code joined to the number.
            const int fout = regels.indexOf(QStringLiteral(
                "Controlecijfer van BTW-nummer ATU12345678 (Klant) klopt niet: typefout?"));
            // Must be greater than 0, because index 0 is the first heading.
            QVERIFY2(fout > 0, qPrintable(regels.join('\n')));
            // Under the errors' heading, which comes first.
            QCOMPARE(d->lijst->topLevelItem(0)->childCount() > 0, true);
            QVERIFY(regels.indexOf(d->lijst->topLevelItem(0)->text(0)) < fout);
            QVERIFY(d->lijst->topLevelItemCount() < 2 ||
                    regels.indexOf(d->lijst->topLevelItem(1)->text(0)) > fout);
            KiesDigipoort(d);
            QVERIFY(!d->btnVerder->isEnabled());
            Toets(Qt::Key_W, Qt::AltModifier);
            QTRY_VERIFY(d->rbWebservice->isChecked());
            QVERIFY(!d->btnVerder->isEnabled());
            // Return does not submit either while "Verder..." is off.
            Toets(Qt::Key_Return);
            QVERIFY(d->isVisible());
            Toets(Qt::Key_Escape);
        });
        QVERIFY(!uit.gelukt);
        QVERIFY(Bestanden(verzend).empty());
        QVERIFY(Bestanden(web).empty());
    }

    void linkOpentDePaginaEnAnnuleert() {
        Module("13.2");
        Open(*test::OktoberAangifte());
        TWaarschuwing geopend;
        const VerzendUitkomst uit = Voer(
            kVerzendAangifte,
            [&](TdlgMaakVerzending* d) {
                Schermafdruk(d, QStringLiteral("verzenden-aangifte"));
                Toets(Qt::Key_C, Qt::AltModifier);
                QCOMPARE(QApplication::focusWidget(), d->lijst);
                // Down to the first line that links to a page, then Enter.
                for (int i = 0; i < Regels(d->lijst).size(); ++i) {
                    QTreeWidgetItem* it = d->lijst->currentItem();
                    // Underlined text marks a line that links to a page.
                    if (it && it->font(0).underline()) break;
                    Toets(Qt::Key_Down);
                }
                QVERIFY(d->lijst->currentItem()->font(0).underline());
                // Following the link ends the dialog without a submission and hands the warning to
                // the callback.
                Toets(Qt::Key_Return);
            },
            &geopend);
        QVERIFY(!uit.gelukt);
        QVERIFY(!geopend.tekst.empty());
        // The warning must carry either an index or a page name.
        QVERIFY(geopend.index >= 0 || !geopend.pagina.empty());
        QVERIFY(Bestanden(verzend).empty());
    }

    void annulerenLaatDeAangifteBewaardMaarOngestempeld() {
        Module("13.2");
        Open(*test::OktoberAangifte());
        // An unsaved change made before submitting; it must still end up in the file after the
        // cancel.
        doc->Bewerk()->ZetAlgemeneTekst(121, "Gewijzigd B.V.");
        QVERIFY(doc->Gewijzigd());
        const VerzendUitkomst uit = Voer(kVerzendAangifte, [&](TdlgMaakVerzending* d) {
            KiesDigipoort(d);
            Toets(Qt::Key_A, Qt::AltModifier);
        });
        QVERIFY(!uit.gelukt);
        // A separate document opened for reading shows what is on disk, not what the open document
        // holds in memory.
        AangifteDocument opgeslagen;
        QVERIFY(opgeslagen.Open(root / "klant", AangifteDocument::Toegang::Lezen).gelukt);
        QCOMPARE(opgeslagen.aangifte().Algemeen(121), std::string("Gewijzigd B.V."));
        QVERIFY(opgeslagen.aangifte()
                    .Tekst(opgeslagen.aangifte().HuidigeBtwPeriode(), 1008)
                    .str()
                    .empty());
        QVERIFY(Bestanden(verzend).empty());
        QVERIFY(Bestanden(web).empty());
    }

    // A declaration opened for reading only is not saved, so nothing is submitted.
    void alleenGelezenStopt() {
        Open(*test::OktoberAangifte());
        // The assignment destroys the writable document before the read-only Open below runs.
        doc = std::make_unique<AangifteDocument>();
        QVERIFY(doc->Open(root / "klant", AangifteDocument::Toegang::Lezen).gelukt);
        sink->WisGetoond();
        // Called directly, with no queued dialog steps, because the outcome expected here is a
        // stop with a single message.
        const VerzendUitkomst uit = MaakVerzending(nullptr, *doc, *inst, kVerzendAangifte, {});
        QVERIFY(!uit.gelukt);
        // Exactly one message was shown, and it names the .O21a file.
        QVERIFY2(sink->GetoondeTeksten() ==
                     std::vector<std::string>{"De aangifte " + (root / "klant.O21a").string() +
                                              " is geopend zonder het Lockbestand en wordt niet "
                                              "opgeslagen"},
                 Samen(sink->GetoondeTeksten()).c_str());
    }
};

QTEST_MAIN(MaakVerzendingTest)
#include "MaakVerzendingTest.moc"
