// The communication module's window against the fake Digipoort: "Verzenden" delivers on a worker
// thread while the window stays live, the list shows the acceptance and the answer the statuses;
// "Status ophalen" follows a delivered submission; the window shows a refused delivery's reason.

#include "UiHulp.h"
#include "foundation/AtomischBestand.h"
#include "foundation/ErrorLog.h"
#include "module/NepDigipoort.h"
#include "module/TestPki.h"
#include "module/ui/TfrmModule.h"
#include "settings/Instellingen.h"
#include "settings/TIniFile.h"
#include "storage/TStatuslijst.h"
#include "submission/ui/TfrmZoz.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <fstream>
#include <memory>
#include <unistd.h>

using namespace vaxito;
using namespace vaxito::module;
using namespace vaxito::module::test;
using namespace vaxito::testui;
namespace fs = std::filesystem;

// Each test builds a module folder under the system temp directory and runs TfrmModule against
// NepDigipoort. cleanup removes the folder again.
class ModuleVensterTest : public QObject {
    Q_OBJECT

    fs::path root, data, programma;
    std::unique_ptr<NepDigipoort> nep;
    std::unique_ptr<Instellingen> inst;

    // Readies one submission: an .xbrl file written atomically and a record in Waiting.bpi. The
    // sub-kind is derived from the kind code, so the two agree.
    void ZetKlaar(const std::string& id, std::int32_t soortCode) {
        std::string fout;
        QVERIFY(SchrijfAtomisch(data / "Verzenden" / "EDIfact" / (id + ".xbrl"),
                                "<?xml version=\"1.0\"?><xbrl/>", fout));
        TStatusRec r = LeegStatusRec();
        r.naam = "Bakkerij De Korst";
        r.fiscaalNummer = "123456782";
        r.datum = "05112021";
        r.tijd = "1200";
        r.inGebruik = 1;
        r.run = 1;
        r.soortCode = soortCode;
        r.subSoort = SubSoortVanCode(soortCode);
        r.volgnummer = 1;
        r.berichtId = id;
        QVERIFY(StatusRecInStatusLijstZetten(data / "Status" / "Waiting.bpi", r,
                                             data / "Verzenden" / "EDIfact", {}));
    }
    // Finds the row whose column 3 holds id, or returns -1; the caller checks for that before
    // using the row.
    int Rij(TfrmModule& v, const QString& id) {
        for (int r = 0; r < v.tblVerzendingen->rowCount(); ++r)
            if (v.tblVerzendingen->item(r, 3)->text() == id) return r;
        return -1;
    }

private slots:
    void init() {
        const TestPki& pki = TestPki::Geef();
        // The process id in the folder name keeps simultaneous runs apart.
        root = fs::temp_directory_path() / ("vaxito-modulevenster-" + std::to_string(::getpid()));
        data = root / "zoz";
        programma = data / "DLL";
        fs::create_directories(data / "Verzenden" / "EDIfact");
        fs::create_directories(data / "Status");
        fs::create_directories(programma);
        ZetInstellingenMap(root);
        nep = std::make_unique<NepDigipoort>(pki);
        // The program folder's ini points the module at the fake server and the test certificates,
        // with small timing values so the waits stay short.
        TIniFile ini(programma / "ZOZ.INI");
        ini.WriteString("ZOZ", "Versie", "13.1.0");
        ini.WriteString("ZOZ", "Bapi_DIR", data.string());
        for (const auto& [k, w] :
             {std::pair<std::string, std::string>{"AdresProductie", nep->Basis()},
              {"Certificaat", pki.clientP12.string()},
              {"ServerCA", pki.caPem.string()},
              {"LeesTijd", "1"},
              {"Pauze", "0.01"},
              {"StatusPauze", "0.01"},
              {"StatusRondes", "2"}})
            ini.WriteString("Digipoort", k, w);
        inst = std::make_unique<Instellingen>();
        inst->SchrijfGeheim(kWachtwoordSleutel, pki.wachtwoord);
    }
    void cleanup() {
        // The fake server and settings are released before their folder is removed.
        nep.reset();
        inst.reset();
        fs::remove_all(root);
    }

    void verzendenToontDeAcceptatie() {
        ZetKlaar("123456782B01-0321-01", kSoortCodeAangifte);
        TfrmModule v(programma, *inst);
        v.show();
        QCOMPARE(v.tblVerzendingen->rowCount(), 1);
        QCOMPARE(v.tblVerzendingen->item(0, 6)->text(), QStringLiteral("Wachtend"));
        QSignalSpy klaar(&v, &TfrmModule::Klaar);
        // click returns before the work finishes.
        v.btnVerzenden->click();
        // The work runs on its own thread: the window answers meanwhile.
        QVERIFY(v.Bezig());
        QVERIFY(!v.btnVerzenden->isEnabled());
        QVERIFY(v.btnOnderbreken->isEnabled());
        // Klaar marks the end of the run on the worker thread; the wait is bounded at 60 seconds.
        QVERIFY(klaar.wait(60000));
        QCOMPARE(v.tblVerzendingen->item(0, 6)->text(), QStringLiteral("Geaccepteerd"));
        QVERIFY(!v.tblVerzendingen->item(0, 7)->text().isEmpty());
        QVERIFY(v.tblVerzendingen->item(0, 8)->text().startsWith(QStringLiteral("500")));
        v.tblVerzendingen->selectRow(0);
        QVERIFY(v.txtAntwoord->toPlainText().contains(
            QStringLiteral("Ontvangen door uitvragende partij")));
        QVERIFY(v.btnVerzenden->isEnabled());
        Schermafdruk(&v, QStringLiteral("communicatiemodule-digipoort"));
    }

    void eenWeigeringStaatMetZijnRedenInDeLijst() {
        nep->weigerAanlevering = true;
        ZetKlaar("123456782B01C1321-01", kSoortCodeIcp);
        TfrmModule v(programma, *inst);
        QSignalSpy klaar(&v, &TfrmModule::Klaar);
        v.btnVerzenden->click();
        QVERIFY(klaar.wait(60000));
        const int rij = Rij(v, QStringLiteral("123456782B01C1321-01"));
        QVERIFY(rij >= 0);
        // A refused delivery stays waiting, marked with an error.
        QCOMPARE(v.tblVerzendingen->item(rij, 6)->text(), QStringLiteral("Wachtend (fout)"));
        v.tblVerzendingen->selectRow(rij);
        QVERIFY(v.txtAntwoord->toPlainText().contains(QStringLiteral("ALS100")));
        QVERIFY(v.lblMelding->text().contains(QStringLiteral("niet afgeleverd: 1")));
    }

    void statusOphalenVolgtEenAfgeleverdeVerzending() {
        // With status errors on, the delivery only reaches "Afgeleverd"; clearing them lets
        // "Status ophalen" reach "Geaccepteerd".
        nep->statusFout = true;
        ZetKlaar("123456782B01S0321-01", kSoortCodeSuppletie);
        TfrmModule v(programma, *inst);
        QSignalSpy klaar(&v, &TfrmModule::Klaar);
        v.btnVerzenden->click();
        QVERIFY(klaar.wait(60000));
        QCOMPARE(v.tblVerzendingen->item(0, 6)->text(), QStringLiteral("Afgeleverd"));
        nep->statusFout = false;
        v.btnStatus->click();
        QVERIFY(klaar.wait(60000));
        QCOMPARE(v.tblVerzendingen->item(0, 6)->text(), QStringLiteral("Geaccepteerd"));
        // Fetching the status did not deliver again: the fake server counted one delivery.
        QCOMPARE(nep->Aanleveringen(), 1);
    }

    // "Start Elektronische Communicatie Module" and the end of a submission (ShowZOZ) start the
    // installed module's program from its program folder.
    void showZozStartHetGeinstalleerdeProgramma() {
        const fs::path gestart = root / "gestart.txt";
        // A shell script stands in for the installed program and writes its arguments to gestart.
        std::ofstream(programma / "ZozSolo")
            << "#!/bin/sh\necho \"$@\" > '" << gestart.string() << "'\n";
        fs::permissions(programma / "ZozSolo", fs::perms::owner_all);
        const fs::path lokaal = root / "data" / "Vynmoor" / "Instellingen" / "VynmoorLokaal.ini";
        fs::create_directories(lokaal.parent_path());
        std::ofstream(lokaal) << "[Bapi]\r\nBapi_DIR=" << data.string() << "\r\n";
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        Instellingen i;
        i.CreateIniBestanden();
        // No window is returned here; the program is started instead, as the file it writes shows.
        QCOMPARE(ShowZOZ(nullptr, i), static_cast<TfrmZoz*>(nullptr));
        // QTRY, because the program runs as a separate process.
        QTRY_VERIFY(fs::exists(gestart) && fs::file_size(gestart) > 0);
        std::ifstream in(gestart);
        std::string regel;
        std::getline(in, regel);
        QCOMPARE(QString::fromStdString(regel),
                 QStringLiteral("--programmamap ") + QString::fromStdString(programma.string()));
    }
};

QTEST_MAIN(ModuleVensterTest)
#include "ModuleVensterTest.moc"
