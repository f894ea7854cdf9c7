// The file manager, the year conversion and the new-declaration dialog, driven by keys and clicks
// on temporary storage areas.

#include "Dialoogjes.h"

#include "foundation/Cp1252.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "model/Aangifte.h"
#include "model/Slots.h"
#include "settings/Instellingen.h"
#include "storage/Opslaggebieden.h"
#include "storage/TBtwStream.h"
#include "storage/ui/BeheerDialogen.h"
#include "storage/ui/TdlgOpslaggebieden.h"
#include "storage/ui/TfrmFile.h"
#include "storage/ui/TfrmNieuw.h"
#include "storage/ui/TfrmZoekDirs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace vaxito;
using namespace vaxito::test;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<Aangifte> Klant(const std::string& naam) {
    auto a = MaakAangifte();
    a->ZetAlgemeneTekst(Bedrijfsnaam, Utf8NaarCp1252(naam));
    a->ZetAlgemeneTekst(Finummer, "123456782");
    a->ZetAlgemeneTekst(P_Nummereenheid, "01");
    a->ZetAlgemeneTekst(G_PeriodeSoort, "m");
    a->ZetAlgemeneTekst(G_LaatsteBtwVerzending, "03 1504");
    return a;
}

void Schrijf(const fs::path& map, const std::string& basis, const std::string& naam) {
    std::string fout;
    QVERIFY2(BewaarAangifte(map / (basis + ".O21a"), *Klant(naam), fout), fout.c_str());
}

void SchrijfVorigJaar(const fs::path& map, const std::string& basis, const std::string& naam) {
    auto a = Klant(naam);
    TBtwStream s(*a);
    QVERIFY(s.PutDataToStream());
    std::string fout;
    QVERIFY2(s.SaveToFile(map / (basis + ".O20a"), fout), fout.c_str());
}

void Tekst(const fs::path& p, const std::string& inhoud) {
    std::ofstream(p, std::ios::binary) << inhoud;
}

std::string TijdelijkeLees(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QStringList Kolom(QTableView* v, int k) {
    QStringList uit;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        uit << v->model()->index(r, k).data().toString();
    return uit;
}

// Selects a row the way a user does: a click on it.
void KlikRij(QTableView* v, int rij, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QRect vak = v->visualRect(v->model()->index(rij, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, mods, vak.center());
}

void KlikKop(QTableView* v, int sectie) {
    QHeaderView* kop = v->horizontalHeader();
    const int x = kop->sectionViewportPosition(sectie) + kop->sectionSize(sectie) / 2;
    QTest::mouseClick(kop->viewport(), Qt::LeftButton, {}, QPoint(x, kop->height() / 2));
}

QPushButton* Knop(QWidget* w, const QString& tekst) {
    for (auto* k : w->findChildren<QPushButton*>())
        if (k->text() == tekst) return k;
    return nullptr;
}

} // namespace

class BestandsbeheerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    fs::path dit, vorig, ander, trash;
    std::unique_ptr<Instellingen> inst;
    std::unique_ptr<Opslaggebieden> gebieden;
    std::shared_ptr<DialoogMeldingSink> sink;
    std::unique_ptr<KlokVervanger> klok;

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        const fs::path root = tmp->path().toStdString();
        for (const char* d : {"data", "config", "etc", "prog"}) fs::create_directories(root / d);
        qputenv("XDG_DATA_HOME", (root / "data").c_str());
        qputenv("XDG_CONFIG_HOME", (root / "config").c_str());
        qputenv("XDG_CONFIG_DIRS", (root / "etc").c_str());
        qputenv("VAXITO_PROGRAMMA_INI", (root / "prog" / "vaxito.ini").c_str());
        dit = root / "dit jaar";
        vorig = root / "vorig";
        ander = root / "ander";
        trash = root / "data" / "Trash" / "files";
        for (const auto& m : {dit, vorig, ander}) fs::create_directories(m);
        inst = std::make_unique<Instellingen>();
        inst->CreateIniBestanden();
        gebieden = std::make_unique<Opslaggebieden>(*inst);
        gebieden->ZetDitJaar(dit.string());
        gebieden->ZetVorigJaar(vorig.string());
        klok = std::make_unique<KlokVervanger>(DatumTijd{2021, 4, 20, 9, 30, 5, 0});
        sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
    }
    void cleanup() {
        ZetMeldingSink(std::make_shared<StderrSink>());
        klok.reset();
        gebieden.reset();
        inst.reset();
        tmp.reset();
    }

    // Five files are written. "b" gets an upper-case extension and is still listed. "c" gets
    // ".O21ab" and is left out. "d" gets a ".O21$" companion, so it is shown as in use.
    void listsHeadersWithStatesAndSortsByClicks() {
        Schrijf(dit, "a", "Zeeman");
        Schrijf(dit, "b", "Alfa");
        fs::rename(dit / "b.O21a", dit / "b.O21A");
        Schrijf(dit, "c", "Cee");
        fs::rename(dit / "c.O21a", dit / "c.O21ab"); // not a declaration of this year
        Schrijf(dit, "d", "Alfa");
        Tekst(dit / "d.O21$", "elders");
        TfrmFile venster(*gebieden, TBestandsbeheer::kBeheer);
        Toon(venster);
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        // Only the three files carrying the year's extension, in any letter case, are listed, and
        // they appear in file-name order.
        QCOMPARE(Kolom(lijst, 0), QStringList({"a", "b", "d"}));
        QCOMPARE(Kolom(lijst, 6), QStringList({"", "", "In gebruik"}));
        // Row 2 is "d", whose ".O21$" file marks it in use; its name cell is drawn underlined.
        QVERIFY(lijst->model()->index(2, 1).data(Qt::FontRole).value<QFont>().underline());
        QCOMPARE(venster.windowTitle(),
                 QString::fromStdString("Bestandsbeheer BTW Programma 2021 Solo - " + dit.string() +
                                        "/"));
        // The count reads 3, matching the listed rows rather than the four ".O21"-like files
        // written.
        QCOMPARE(venster.findChild<QLabel*>(QStringLiteral("statusTelling"))->text(),
                 QStringLiteral("  3 bedrijven Vaxito2021"));

        KlikKop(lijst, 1); // Naam ascending; equal names keep the file-name order
        // a holds Zeeman, while b and d both hold Alfa, so ascending gives Alfa (b), Alfa (d),
        // Zeeman (a).
        QCOMPARE(Kolom(lijst, 0), QStringList({"b", "d", "a"}));
        KlikKop(lijst, 1); // again: descending, equal names in descending file-name order
        QCOMPARE(Kolom(lijst, 0), QStringList({"a", "d", "b"}));
        QCOMPARE(lijst->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // b is in use through its ".O21$" file. Selecting only b and pressing Return opens nothing and
    // keeps the window shown, while Return on the free row a accepts the dialog.
    void openByKeysAnswersThePathAndSkipsRowsInUse() {
        Schrijf(dit, "a", "Alfa");
        Schrijf(dit, "b", "Beta");
        Tekst(dit / "b.O21$", "elders");
        TfrmFile venster(*gebieden, TBestandsbeheer::kBeheer);
        Toon(venster);
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        lijst->setFocus();
        KlikRij(lijst, 1); // in use: disabled
        Toets(lijst, Qt::Key_Return);
        QVERIFY(venster.isVisible());
        // The in-use row does not count as a selection, so the message says no files are selected.
        QCOMPARE(sink->GetoondeTeksten().back(),
                 std::string("Er zijn geen bestanden geselecteerd"));
        // Up moves from row 1 to row 0, the free "a".
        Toets(lijst, Qt::Key_Up);
        Toets(lijst, Qt::Key_Return);
        QVERIFY(!venster.isVisible());
        QCOMPARE(venster.result(), int(QDialog::Accepted));
        // The answer is the full path, with the extension exactly as stored.
        QCOMPARE(venster.TeOpenen(), dit / "a.O21a");
    }

    // a has a ".O21n" notes companion. Deleting a must move both of its files into the trash and
    // leave b in place.
    void deleteMovesTheWholeDeclarationToTheTrash() {
        Schrijf(dit, "a", "Alfa");
        Tekst(dit / "a.O21n", "notities");
        Schrijf(dit, "b", "Beta");
        TfrmFile venster(*gebieden, TBestandsbeheer::kBeheer);
        Toon(venster);
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        KlikRij(lijst, 0);
        QString memo;
        // The handler checks the confirmation title, copies its text and confirms with Return. It
        // is registered before the Delete key that opens the confirmation.
        Bij(QStringLiteral("TfrmVerwijderen"), [&memo](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Te verwijderen bestanden"));
            memo = w->findChild<QPlainTextEdit*>()->toPlainText();
            Toets(w, Qt::Key_Return);
        });
        Toets(lijst, Qt::Key_Delete);
        // The memo lists the base name padded to a fixed width, followed by the company name.
        QCOMPARE(memo, QStringLiteral("a                   Alfa"));
        QVERIFY(!fs::exists(dit / "a.O21a"));
        QVERIFY(!fs::exists(dit / "a.O21n"));
        QVERIFY(fs::exists(trash / "a.O21a"));
        QVERIFY(fs::exists(trash / "a.O21n"));
        // The list is refreshed after the move, so only "b" remains.
        QCOMPARE(Kolom(lijst, 0), QStringList({"b"}));

        // Cancel in the memo deletes nothing.
        KlikRij(lijst, 0);
        // Escape closes the confirmation without deleting, so b.O21a must still exist afterwards.
        Bij(QStringLiteral("TfrmVerwijderen"), [](QWidget* w) { Toets(w, Qt::Key_Escape); });
        Toets(lijst, Qt::Key_Delete);
        QVERIFY(fs::exists(dit / "b.O21a"));
    }

    // Ctrl+C copies and Ctrl+X moves the selected declaration into the folder typed into the
    // chooser.
    void copyAndMoveThroughTheFolderChooser() {
        Schrijf(dit, "a", "Alfa");
        Schrijf(ander, "a", "Andere Alfa"); // a clash: the copy gets a free name
        Schrijf(dit, "b", "Beta");
        TfrmFile venster(*gebieden, TBestandsbeheer::kBeheer);
        Toon(venster);
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        KlikRij(lijst, 0);
        QString titel;
        Bij(QStringLiteral("MapKiezer"), [&](QWidget* w) {
            titel = w->windowTitle();
            TypPad(w, QString::fromStdString(ander.string()));
        });
        Toets(lijst, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(titel, QStringLiteral("Kopiëren naar:"));
        QVERIFY(fs::exists(dit / "a.O21a"));
        QStringList kopieen;
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared.
        for (const auto& e : fs::directory_iterator(ander))
            kopieen << QString::fromStdString(e.path().filename().string());
        kopieen.sort();
        // The a.O21a already in ander is kept, and the copy takes the name with " (2)" inserted
        // before the extension.
        QCOMPARE(kopieen, QStringList({"a (2).O21a", "a.O21a"}));

        // The copy left both rows in the list, so row 1 is still "b".
        KlikRij(lijst, 1);
        Bij(QStringLiteral("MapKiezer"),
            [&](QWidget* w) { TypPad(w, QString::fromStdString(ander.string())); });
        Toets(lijst, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!fs::exists(dit / "b.O21a"));
        QVERIFY(fs::exists(ander / "b.O21a"));
        // Unlike the copy, a move removes the row from the list.
        QCOMPARE(Kolom(lijst, 0), QStringList({"a"}));

        // A move into the folder shown is refused.
        KlikRij(lijst, 0);
        Bij(QStringLiteral("MapKiezer"),
            [&](QWidget* w) { TypPad(w, QString::fromStdString(dit.string())); });
        Toets(lijst, Qt::Key_X, Qt::ControlModifier);
        // The refusal names the shown area with its trailing "/", and a.O21a stays where it was.
        QCOMPARE(sink->GetoondeTeksten().back(), "Bestanden staan al in " + dit.string() + "/");
        QVERIFY(fs::exists(dit / "a.O21a"));
    }

    // The rename dialog shows the current base name, and the typed text ends up replacing it with
    // the slash dropped. Every file of the declaration, the ".O21a" and its ".O21n" notes, gets
    // the new base name and keeps its own extension.
    void renameAsksEachNameAndKeepsTheExtensions() {
        Schrijf(dit, "a", "Alfa");
        Tekst(dit / "a.O21n", "notities");
        TfrmFile venster(*gebieden, TBestandsbeheer::kBeheer);
        Toon(venster);
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        KlikRij(lijst, 0);
        QString titel;
        Bij(QStringLiteral("TfrmRename"), [&](QWidget* w) {
            titel = w->windowTitle();
            auto* veld = w->findChild<QLineEdit*>(QStringLiteral("naam"));
            QCOMPARE(veld->text(), QStringLiteral("a"));
            QTest::keyClicks(veld, QStringLiteral("Jansen/Zn"));
            Toets(veld, Qt::Key_Return);
        });
        QTest::mouseClick(Knop(&venster, QStringLiteral("&Naam wijzigen")), Qt::LeftButton);
        // The title carries the old name.
        QCOMPARE(titel, QStringLiteral("Wijzigen naam a"));
        QVERIFY(fs::exists(dit / "JansenZn.O21a"));
        QVERIFY(fs::exists(dit / "JansenZn.O21n"));
        QVERIFY(!fs::exists(dit / "a.O21a"));
        // The list shows the base name in lower case, while the files on disk keep the typed case.
        QCOMPARE(Kolom(lijst, 0), QStringList({"jansenzn"}));
    }

    // Ctrl+H marks the selected row as switched off in column 6. A switched-off row is not taken
    // by Delete, which then reports that no files are selected. A second Ctrl+H switches the row
    // back on.
    void disableTogglesAndExcludesFromOperations() {
        Schrijf(dit, "a", "Alfa");
        TfrmFile venster(*gebieden, TBestandsbeheer::kBeheer);
        Toon(venster);
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        KlikRij(lijst, 0);
        Toets(lijst, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(Kolom(lijst, 6), QStringList({"Uitgeschakeld"}));
        Toets(lijst, Qt::Key_Delete);
        QCOMPARE(sink->GetoondeTeksten().back(),
                 std::string("Er zijn geen bestanden geselecteerd"));
        QVERIFY(fs::exists(dit / "a.O21a"));
        Toon(venster); // back in the window after the message
        Toets(lijst, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(Kolom(lijst, 6), QStringList({""}));
    }

    // Browsing with F2 to another folder and then closing with Escape asks once whether this
    // year's area should change. The loop answers No and then Yes, with a new window each time.
    void closingAfterBrowsingAsksBeforeChangingTheStorageArea() {
        Schrijf(ander, "x", "Elders");
        for (const int antwoord : {int(mrNo), int(mrYes)}) {
            TfrmFile venster(*gebieden, TBestandsbeheer::kBeheer);
            Toon(venster);
            Bij(QStringLiteral("MapKiezer"),
                [&](QWidget* w) { TypPad(w, QString::fromStdString(ander.string())); });
            Toets(&venster, Qt::Key_F2);
            QCOMPARE(Kolom(venster.findChild<QTableView*>(QStringLiteral("lijst")), 0),
                     QStringList({"x"}));
            // Earlier texts are cleared so that the size check counts only the close question.
            sink->WisGetoond();
            // The answer under test: No in the first pass, Yes in the second.
            sink->BeantwoordVolgende(antwoord);
            Toets(&venster, Qt::Key_Escape);
            QVERIFY(!venster.isVisible());
            QCOMPARE(sink->GetoondeTeksten().size(), std::size_t(1));
            // The question uses "\r\n" line breaks and shows both paths without a trailing "/".
            QCOMPARE(sink->GetoondeTeksten()[0],
                     "Opslaggebied aangiften dit jaar wijzigen van \r\n" + dit.string() +
                         "\r\nnaar\r\n" + ander.string() + " ?");
            // No keeps dit and Yes switches to ander; the getter adds a trailing "/" either way.
            QCOMPARE(gebieden->DitJaar(), (antwoord == mrNo ? dit : ander).string() + "/");
            // The area is reset so the second pass starts from the same state as the first.
            gebieden->ZetDitJaar(dit.string());
        }
    }

    // One declaration fits on a single page, so the preview's last-page label reads 1.
    void printListShowsThePreview() {
        Schrijf(dit, "a", "Alfa");
        TfrmFile venster(*gebieden, TBestandsbeheer::kBeheer);
        Toon(venster);
        QString pagina;
        Bij(QStringLiteral("TfrmSchermPrtStrList"), [&](QWidget* w) {
            pagina = w->findChild<QLabel*>(QStringLiteral("laatstePagina"))->text();
            Toets(w, Qt::Key_Escape);
        });
        QTest::mouseClick(Knop(&venster, QStringLiteral("&Print bestandslijst")), Qt::LeftButton);
        QCOMPARE(pagina, QStringLiteral("1"));
    }

    // Last year's area holds three declarations plus "kapot.O20a", which is no declaration, and
    // "twee" already exists this year. All four are selected with Ctrl+A and converted in one run.
    void bulkConversionAsksBeforeReplacingAndShowsTheResults() {
        SchrijfVorigJaar(vorig, "een", "Een");
        SchrijfVorigJaar(vorig, "twee", "Twee");
        SchrijfVorigJaar(vorig, "drie", "Drie");
        Schrijf(dit, "twee", "Al geconverteerd");
        Tekst(vorig / "kapot.O20a", "geen aangifte");
        TfrmFile venster(*gebieden, TBestandsbeheer::kConversie);
        Toon(venster);
        // In conversion mode the title names the previous year.
        QVERIFY(venster.windowTitle().startsWith(
            QStringLiteral("Converteren uit BTW Programma 2020 Solo")));
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        // The list shows the ".O20a" files of last year's area, the broken one included, in
        // file-name order.
        QCOMPARE(Kolom(lijst, 0), QStringList({"drie", "een", "kapot", "twee"}));
        lijst->setFocus();
        Toets(lijst, Qt::Key_A, Qt::ControlModifier);

        bool onderdrukZichtbaar = false;
        QString vraag, resultaten;
        // The handlers for the overwrite question and the results window are registered inside the
        // options window's handler, before the Return key that starts the run that opens them.
        Bij(QStringLiteral("TfrmConversie"), [&](QWidget* w) {
            // In a bulk run the third check box in child order is visible; the single-conversion
            // test below expects it hidden.
            onderdrukZichtbaar = w->findChildren<QCheckBox*>().at(2)->isVisible();
            Bij(QStringLiteral("VraagOverschrijven"), [&](QWidget* v) {
                vraag = static_cast<QMessageBox*>(v)->text();
                // Answering "nee" keeps the existing "twee".
                QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("nee")),
                                  Qt::LeftButton);
            });
            Bij(QStringLiteral("TfrmResults"), [&](QWidget* r) {
                resultaten = r->findChild<QPlainTextEdit*>()->toPlainText();
                Toets(r, Qt::Key_Escape);
            });
            Toets(w, Qt::Key_Return); // Start
        });
        QTest::mouseClick(Knop(&venster, QStringLiteral("Converteren...")), Qt::LeftButton);
        QVERIFY(onderdrukZichtbaar);
        // The question names the target path without its extension.
        QCOMPARE(vraag, QString::fromStdString("Het bestand " + (dit / "twee").string() +
                                               " bestaat al.\nWil u dit bestand overschrijven?"));
        // There is one result line per selected file, in list order: two conversions, an error
        // text for the broken file, and the refusal for the kept one.
        const QStringList regels = resultaten.split(QLatin1Char('\n'));
        QCOMPARE(regels.size(), 4);
        QCOMPARE(regels[0], QStringLiteral("drie geconverteerd"));
        QCOMPARE(regels[1], QStringLiteral("een geconverteerd"));
        QVERIFY(regels[2].startsWith(QStringLiteral("kapot FOUT - ")));
        QCOMPARE(regels[3],
                 QStringLiteral("twee Nieuwe aangifte is al aanwezig, niet overschreven"));
        QVERIFY(fs::exists(dit / "een.O21a"));
        QVERIFY(fs::exists(dit / "drie.O21a"));
        QVERIFY(fs::exists(vorig / "een.O20a")); // last year's files are only read
        // The progress bar is hidden again once the run has ended.
        QVERIFY(!venster.findChild<QProgressBar*>()->isVisible());

        // After a bulk run the main window starts empty.
        Toets(&venster, Qt::Key_Escape);
        QVERIFY(venster.TeOpenen().empty());
    }

    // a already exists this year, so its conversion stops on the overwrite question. Stop is
    // pressed there, yet "ja" still lets a finish, and b and c are never converted.
    void theStopButtonEndsABulkRunBeforeTheNextDeclaration() {
        SchrijfVorigJaar(vorig, "a", "A");
        SchrijfVorigJaar(vorig, "b", "B");
        SchrijfVorigJaar(vorig, "c", "C");
        Schrijf(dit, "a", "Al aanwezig");
        TfrmFile venster(*gebieden, TBestandsbeheer::kConversie);
        Toon(venster);
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        lijst->setFocus();
        Toets(lijst, Qt::Key_A, Qt::ControlModifier);
        QString resultaten;
        bool stopZichtbaar = false;
        Bij(QStringLiteral("TfrmConversie"), [&](QWidget* w) {
            // While the first declaration waits for its question, the user presses Stop.
            Bij(QStringLiteral("VraagOverschrijven"), [&](QWidget* v) {
                // The Stop button belongs to the file window, not the options window, and is
                // expected to be visible while the run is going.
                auto* stop = venster.findChild<QPushButton*>(QStringLiteral("stop"));
                stopZichtbaar = stop->isVisible();
                QTest::mouseClick(stop, Qt::LeftButton);
                QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("ja")), Qt::LeftButton);
            });
            Bij(QStringLiteral("TfrmResults"), [&](QWidget* r) {
                resultaten = r->findChild<QPlainTextEdit*>()->toPlainText();
                Toets(r, Qt::Key_Escape);
            });
            Toets(w, Qt::Key_Return);
        });
        QTest::mouseClick(Knop(&venster, QStringLiteral("Converteren...")), Qt::LeftButton);
        QVERIFY(stopZichtbaar);
        // Only a's result is listed, because the run ended before b.
        QCOMPARE(resultaten, QStringLiteral("a geconverteerd"));
        QVERIFY(fs::exists(dit / "a.O21a"));
        QVERIFY(!fs::exists(dit / "b.O21a"));
        QVERIFY(!fs::exists(dit / "c.O21a"));
    }

    // In conversion mode, Return on one row converts that row and the third check box stays
    // hidden. The new file becomes the one to open after the window closes.
    void singleConversionOpensTheNewDeclarationAfterwards() {
        SchrijfVorigJaar(vorig, "een", "Een");
        TfrmFile venster(*gebieden, TBestandsbeheer::kConversie);
        Toon(venster);
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        KlikRij(lijst, 0);
        bool onderdrukZichtbaar = true;
        Bij(QStringLiteral("TfrmConversie"), [&](QWidget* w) {
            onderdrukZichtbaar = w->findChildren<QCheckBox*>().at(2)->isVisible();
            Bij(QStringLiteral("TfrmResults"), [](QWidget* r) { Toets(r, Qt::Key_Escape); });
            Toets(w, Qt::Key_Return);
        });
        Toets(lijst, Qt::Key_Return); // opening a row converts it in this mode
        QVERIFY(!onderdrukZichtbaar);
        Toets(&venster, Qt::Key_Escape);
        QCOMPARE(venster.TeOpenen(), dit / "een.O21a");
        // Converting leaves last year's area as it was, still with its trailing "/".
        QCOMPARE(gebieden->VorigJaar(), vorig.string() + "/");
    }

    // The name field drops characters not allowed in a file name and caps the length at 40. It
    // refuses an empty name, as well as a name whose ".O21a" file already exists.
    void newDeclarationDropsForbiddenCharactersAndRefusesAClash() {
        Schrijf(dit, "Bestaand", "Bestaand");
        TfrmNieuw dlg(dit);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Nieuwe aangifte een naam geven"));
        QTest::keyClicks(dlg.naam, QStringLiteral("Jansen/Zn."));
        // Both the slash and the dot are dropped from the typed text.
        QCOMPARE(dlg.naam->text(), QStringLiteral("JansenZn"));
        QTest::keyClick(dlg.naam, Qt::Key_Backspace);
        QCOMPARE(dlg.naam->text(), QStringLiteral("JansenZ"));
        dlg.naam->selectAll();
        // The existing file is "Bestaand.O21a". Typing the name in lower case still clashes, and
        // the message quotes the name as typed.
        QTest::keyClicks(dlg.naam, QStringLiteral("bestaand"));
        QTest::keyClick(dlg.naam, Qt::Key_Return);
        // After a refused name the dialog stays open.
        QVERIFY(dlg.isVisible());
        QCOMPARE(sink->GetoondeTeksten().back(),
                 std::string("Een bestand met de naam \"bestaand.O21a\" is al aanwezig.\r\n"
                             "Kies een andere naam."));
        dlg.naam->selectAll();
        // Delete on the full selection empties the field, so Return then reports the missing name.
        QTest::keyClick(dlg.naam, Qt::Key_Delete);
        QTest::keyClick(dlg.naam, Qt::Key_Return);
        QCOMPARE(sink->GetoondeTeksten().back(),
                 std::string("U dient een bestandsnaam op te geven"));
        // Of the 41 characters typed, 40 remain, and Return now closes the dialog.
        QTest::keyClicks(dlg.naam, QString(41, QLatin1Char('x')));
        QCOMPARE(dlg.naam->text().size(), 40);
        QTest::keyClick(dlg.naam, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        // Bestand() answers the full path inside the folder given to the dialog, with the year's
        // extension added.
        QCOMPARE(dlg.Bestand(), dit / (std::string(40, 'x') + ".O21a"));
    }

    // A folder two levels below ander holds one declaration, so a search started from ander finds
    // exactly one storage area.
    void searchFindsStorageAreasAndKeepsThemForTheSession() {
        fs::create_directories(ander / "diep" / "dieper");
        Schrijf(ander / "diep" / "dieper", "k", "Klant");
        TfrmZoekDirs dlg(SessieZoeker(), nullptr);
        dlg.show();
        QVERIFY(dlg.soorten->isVisible()); // two kinds to choose from
        dlg.begin->setFocus();
        // The text is selected first so that the typed path replaces whatever the start field
        // held.
        dlg.begin->lineEdit()->selectAll();
        QTest::keyClicks(dlg.begin, QString::fromStdString(ander.string()));
        QTest::mouseClick(dlg.start, Qt::LeftButton);
        QCOMPARE(dlg.resultaten->count(), 1);
        QCOMPARE(dlg.label->text(),
                 QString::fromStdString("Gevonden opslaggebieden Vaxito2021 in " + ander.string()));
        QTest::mouseClick(dlg.kies, Qt::LeftButton);
        // The chosen path is answered without a trailing "/".
        QCOMPARE(QString::fromStdString(dlg.Gekozen()),
                 QString::fromStdString((ander / "diep" / "dieper").string()));

        // A second dialog, with no search run, already lists the one area found above.
        TfrmZoekDirs weer(SessieZoeker(), nullptr);
        QCOMPARE(weer.resultaten->count(), 1);
    }

    // A central ini sets Dir_Kantoor to ander. Choosing another folder in the first group and
    // unticking its all-users box stores that folder as Kantoor and removes the key from the
    // central file.
    void storageAreasForThisUserOrForAll() {
        const fs::path centraal =
            fs::path(tmp->path().toStdString()) / "netwerk" / "VynmoorNetwerk.ini";
        fs::create_directories(centraal.parent_path());
        Tekst(centraal, "[Vaxito2021Solo]\r\nDir_Kantoor=" + ander.string() + "\r\n");
        inst->OpenNetwerkInstellingen(centraal.string());
        TdlgOpslaggebieden dlg(*gebieden);
        Toon(dlg);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Opslaggebieden Vaxito2021 Solo"));
        QVERIFY(!dlg.waarschuwing->isVisible());
        QCOMPARE(dlg.groepen[1].pad->text(), QString::fromStdString(ander.string() + "/"));
        // The first group starts with its all-users box ticked.
        QVERIFY(dlg.groepen[0].alleGebruikers->isChecked());
        QString titel;
        Bij(QStringLiteral("MapKiezer"), [&](QWidget* w) {
            titel = w->windowTitle();
            TypPad(w, QString::fromStdString(dit.string()));
        });
        QTest::mouseClick(dlg.groepen[0].wijzigen, Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Opslaggebied kantoornaam"));
        dlg.groepen[0].alleGebruikers->setFocus();
        Toets(dlg.groepen[0].alleGebruikers, Qt::Key_Space); // for this user only
        // Return accepts and closes the dialog, storing the choice.
        Toets(&dlg, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(gebieden->Kantoor(), dit.string() + "/");
        // After the change for this user only, the central file no longer carries the key.
        QVERIFY(TijdelijkeLees(centraal).find("Dir_Kantoor") == std::string::npos);
    }

    // Saves screenshots of the file window, its print preview, the new-declaration dialog, the
    // conversion options and the storage-area dialog into the folder named by VAXITO_SCHERMAFDRUK.
    // Without that variable the test is skipped.
    void schermafdruk() {
        const QByteArray map = qgetenv("VAXITO_SCHERMAFDRUK");
        if (map.isEmpty()) QSKIP("VAXITO_SCHERMAFDRUK is not set");
        const char* namen[] = {"Van Dijk Installatietechniek B.V.",
                               "Bakkerij De Korenschoof",
                               "Jansen & Zn. Transport",
                               "Hoveniersbedrijf Groenrijk",
                               "Autobedrijf Noord",
                               "Café De Zwaan"};
        int i = 0;
        // ++i numbers the files klant1 to klant6.
        for (const char* n : namen) Schrijf(dit, "klant" + std::to_string(++i), n);
        // klant3 is shown as in use.
        Tekst(dit / "klant3.O21$", "elders");
        TfrmFile venster(*gebieden, TBestandsbeheer::kBeheer);
        venster.resize(1100, 480);
        venster.show();
        auto* lijst = venster.findChild<QTableView*>(QStringLiteral("lijst"));
        // Row 1 is clicked and row 4 Ctrl-clicked, then Ctrl+H switches off that selection before
        // a plain click moves to row 0. The picture then shows in-use, switched-off and selected
        // rows.
        KlikRij(lijst, 1);
        KlikRij(lijst, 4, Qt::ControlModifier);
        Toets(lijst, Qt::Key_H, Qt::ControlModifier);
        KlikRij(lijst, 0);
        const QDir uit(QString::fromLocal8Bit(map));
        QVERIFY(venster.grab().save(uit.filePath(QStringLiteral("bestandsbeheer.png"))));
        Bij(QStringLiteral("TfrmSchermPrtStrList"), [&uit](QWidget* w) {
            w->resize(1000, 360);
            QVERIFY(w->grab().save(uit.filePath(QStringLiteral("bestandslijst-afdruk.png"))));
            Toets(w, Qt::Key_Escape);
        });
        QTest::mouseClick(Knop(&venster, QStringLiteral("&Print bestandslijst")), Qt::LeftButton);

        TfrmNieuw nieuw(dit);
        nieuw.show();
        QTest::keyClicks(nieuw.naam, QStringLiteral("Nieuwe klant"));
        QVERIFY(nieuw.grab().save(uit.filePath(QStringLiteral("nieuwe-aangifte.png"))));

        Jaarconversie conversie(dit.string());
        // ZetBulk(true) makes the options window show its bulk-run layout.
        conversie.ZetBulk(true);
        TfrmConversie opties(conversie, *gebieden, nullptr);
        opties.show();
        QVERIFY(opties.grab().save(uit.filePath(QStringLiteral("conversie.png"))));

        // Two more settings are filled so the storage-area dialog shows paths in those groups.
        inst->Schrijf(instelling::DirKantoor, ander.string());
        inst->Schrijf(instelling::DirTeksten, vorig.string());
        TdlgOpslaggebieden gebiedenDlg(*gebieden);
        gebiedenDlg.show();
        QVERIFY(gebiedenDlg.grab().save(uit.filePath(QStringLiteral("opslaggebieden.png"))));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in turn.
QTEST_MAIN(BestandsbeheerTest)
#include "BestandsbeheerTest.moc"
