// The screen preview, the print dialog and the print settings dialog, driven by keys and clicks;
// every output goes to files in a temporary folder, never to a printer.

#include "Dialoogjes.h"

#include "document/AangifteDocument.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynRadioGroup.h"
#include "model/Slots.h"
#include "printing/AfdrukInstellingen.h"
#include "printing/Afdrukregel.h"
#include "printing/Rapporten.h"
#include "printing/ui/AfdrukBestanden.h"
#include "printing/ui/TAfdrukDlg.h"
#include "printing/ui/TPainterRenderer.h"
#include "printing/ui/TfrmPrIns.h"
#include "printing/ui/TfrmSchermPrtStrList.h"
#include "settings/Instellingen.h"
#include "storage/Opslaggebieden.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace vaxito;
using namespace vaxito::test;
namespace fs = std::filesystem;

namespace {

// A document of `paginas` pages of 60 numbered lines each, in `documenten` print jobs.
afdruk::AfdrukDocument Pagina(int paginas, int documenten = 1) {
    // Each page is a header line plus 59 numbered lines, 60 in all, with a "~~~" line between
    // pages.
    std::vector<std::string> regels;
    for (int p = 1; p <= paginas; ++p) {
        if (p > 1) regels.push_back("~~~");
        regels.push_back("Pagina " + std::to_string(p) + " blad ###");
        for (int r = 1; r < 60; ++r) regels.push_back("Regel " + std::to_string(r));
    }
    afdruk::AfdrukDocument d = afdruk::LijstDocument(regels, "Arial", 10);
    for (std::size_t i = 0; i < d.paginas.size(); ++i)
        d.paginas[i].document = 1 + static_cast<int>(i) * documenten / paginas;
    return d;
}

std::string Lees(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QString Tekst(QWidget* w, const char* naam) {
    // Finds the label by its object name and returns its shown text.
    return w->findChild<QLabel*>(QString::fromLatin1(naam))->text();
}

// Ticks or unticks a check box with the space bar, as a user tabbing through the dialog does.
void Vink(QCheckBox* vak) {
    // The focus comes first so the space bar goes to this check box and not to whatever had the
    // focus.
    vak->setFocus();
    QTest::keyClick(vak, Qt::Key_Space);
}

void Wiel(QWidget* doel, int delta) {
    // The wheel event is aimed at the widget's centre; a positive angle delta scrolls up, and 120
    // is one wheel notch.
    const QPointF punt(doel->width() / 2.0, doel->height() / 2.0);
    QWheelEvent e(punt, doel->mapToGlobal(punt), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event at once, so the test can check its effect on the next line.
    QApplication::sendEvent(doel, &e);
}

} // namespace

class AfdrukTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    // The temporary root and its folders for text files and for print settings, renewed for every
    // test.
    fs::path root, teksten, afdruk;
    std::unique_ptr<Instellingen> inst;
    std::shared_ptr<DialoogMeldingSink> sink;
    std::unique_ptr<KlokVervanger> klok;
    std::unique_ptr<AangifteDocument> doc;

private slots:
    void init() {
        // Qt Test runs init before each test slot, so every test gets an empty temporary folder.
        tmp = std::make_unique<QTemporaryDir>();
        root = tmp->path().toStdString();
        for (const char* d : {"data", "config", "etc", "prog", "teksten", "afdruk"})
            fs::create_directories(root / d);
        // The settings locations are redirected into the temporary folder before Instellingen is
        // created, so the settings it reads and writes stay there.
        qputenv("XDG_DATA_HOME", (root / "data").c_str());
        qputenv("XDG_CONFIG_HOME", (root / "config").c_str());
        qputenv("XDG_CONFIG_DIRS", (root / "etc").c_str());
        qputenv("VAXITO_PROGRAMMA_INI", (root / "prog" / "vaxito.ini").c_str());
        teksten = root / "teksten";
        afdruk = root / "afdruk";
        inst = std::make_unique<Instellingen>();
        inst->CreateIniBestanden();
        inst->Schrijf(instelling::DirTeksten, teksten.string());
        inst->Schrijf(instelling::Afdrukinstellingen, afdruk.string());
        // A fixed time, which the date test expects back in the date field.
        klok = std::make_unique<KlokVervanger>(DatumTijd{2021, 4, 20, 9, 30, 5, 0});
        sink = std::make_shared<DialoogMeldingSink>();
        // Message dialogs are answered without a user; tests queue the answer for the next
        // question with BeantwoordVolgende.
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        // The test declaration is copied into the temporary folder, so opening it for writing
        // leaves the test data unchanged.
        fs::copy_file(fs::path(VAXITO_TESTDATA) / "aangiften" / "maandaangever.O21a",
                      root / "klant.O21a");
        doc = std::make_unique<AangifteDocument>();
        const auto r = doc->Open(root / "klant.O21a", AangifteDocument::Toegang::Schrijven);
        // A failure here stops the test with the document's error text.
        QVERIFY2(r.gelukt, r.fout.c_str());
    }
    void cleanup() {
        // Released in reverse order: the document and the settings use files in the temporary
        // folder, so they go before that folder is removed.
        doc.reset();
        // Messages go back to standard error, so the test sink is not used once this test is over.
        ZetMeldingSink(std::make_shared<StderrSink>());
        klok.reset();
        inst.reset();
        tmp.reset();
    }

    void previewPagesByKeysAndWheel() {
        afdruk::TfrmSchermPrtStrList venster(Pagina(3));
        venster.resize(700, 500);
        Toon(venster);
        QCOMPARE(venster.windowTitle(), QStringLiteral("Afdrukvoorbeeld op het scherm"));
        QCOMPARE(Tekst(&venster, "huidigePagina"), QStringLiteral("1"));
        QCOMPARE(Tekst(&venster, "laatstePagina"), QStringLiteral("3"));
        // On the first page the previous-page button is shown but cannot be used.
        QVERIFY(venster.vorige->isVisible() && !venster.vorige->isEnabled());
        // With a single print job the buttons for moving between documents are hidden.
        QVERIFY(!venster.vorigDoc->isVisible()); // one document
        QVERIFY(!venster.findChild<QLabel*>(QStringLiteral("labelHuidigDocument"))->isVisible());

        Toets(&venster, Qt::Key_PageDown);
        QCOMPARE(venster.HuidigePagina(), 2);
        QVERIFY(venster.volgende->isEnabled());
        // At the top of page 2, scrolling up shows page 1 at its bottom.
        QScrollBar* balk = venster.scroll->verticalScrollBar();
        // A page reached with PageDown is shown from its top.
        QCOMPARE(balk->value(), 0);
        Toets(&venster, Qt::Key_Up);
        QCOMPARE(venster.HuidigePagina(), 1);
        // A maximum above zero proves the page is taller than the 500-pixel window, so the next
        // check really means "at the bottom".
        QVERIFY(balk->maximum() > 0);
        QCOMPARE(balk->value(), balk->maximum());
        // At the bottom of page 1, the wheel down shows page 2 at its top.
        Wiel(venster.scroll->viewport(), -120);
        QCOMPARE(venster.HuidigePagina(), 2);
        QCOMPARE(balk->value(), 0);
        QTest::mouseClick(venster.volgende, Qt::LeftButton);
        QCOMPARE(venster.HuidigePagina(), 3);
        QVERIFY(!venster.volgende->isEnabled());
        Toets(&venster, Qt::Key_PageDown); // nothing after the last page
        QCOMPARE(venster.HuidigePagina(), 3);
    }

    // The expected values match multiplying by 1.1 or 0.9 and dropping the fraction: 121 x 1.1 =
    // 133.1 gives 133, and 81 x 0.9 = 72.9 gives 72.
    void previewZoomsInSteps() {
        afdruk::TfrmSchermPrtStrList venster(Pagina(1));
        Toon(venster);
        QVERIFY(!venster.vorige->isVisible() && !venster.volgende->isVisible()); // one page
        const int breedte100 = venster.blad->pixmap().width();
        for (int verwacht : {110, 121, 133}) {
            // Plus is sent from the keypad; minus below is sent without a modifier.
            Toets(&venster, Qt::Key_Plus, Qt::KeypadModifier);
            QCOMPARE(venster.Zoom(), verwacht);
        }
        // At 133% the drawn page must be more than 130% as wide, so zooming redraws the page and
        // does not just change a number.
        QVERIFY(venster.blad->pixmap().width() > breedte100 * 13 / 10);
        // Space resets the zoom to 100%.
        Toets(&venster, Qt::Key_Space);
        QCOMPARE(venster.Zoom(), 100);
        for (int verwacht : {90, 81, 72}) {
            Toets(&venster, Qt::Key_Minus);
            QCOMPARE(venster.Zoom(), verwacht);
        }
        QTest::mouseClick(venster.findChild<QPushButton*>(QStringLiteral("origineel")),
                          Qt::LeftButton);
        QCOMPARE(venster.Zoom(), 100);
        // Back at 100% the page has exactly its first width again.
        QCOMPARE(venster.blad->pixmap().width(), breedte100);
    }

    void previewMovesBetweenDocuments() {
        afdruk::TfrmSchermPrtStrList venster(Pagina(4, 2)); // pages 1-2 job 1, 3-4 job 2
        Toon(venster);
        // On the first document the previous-document button is shown but disabled.
        QVERIFY(venster.vorigDoc->isVisible() && !venster.vorigDoc->isEnabled());
        QCOMPARE(Tekst(&venster, "laatsteDocument"), QStringLiteral("2"));
        // Ctrl+PageDown jumps to the first page of the next job, which is page 3.
        Toets(&venster, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(venster.HuidigePagina(), 3);
        QCOMPARE(Tekst(&venster, "huidigDocument"), QStringLiteral("2"));
        QVERIFY(!venster.volgendDoc->isEnabled());
        // Ctrl+PageUp goes back to the first page of the previous job.
        Toets(&venster, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(venster.HuidigePagina(), 1);
    }

    void anEmptyJobShowsAMessageAndNoWindow() {
        // An empty document with no parent window.
        afdruk::ToonAfdrukvoorbeeld(afdruk::AfdrukDocument{}, nullptr);
        QCOMPARE(sink->GetoondeTeksten().back(), std::string("Er zijn geen gegevens om te tonen"));
        // No preview window may be left visible; the preview is recognised by its object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!(w->isVisible() && w->objectName() == QStringLiteral("TfrmSchermPrtStrList")));
    }

    void previewSavesTheCurrentDocumentAsPdfAndAsksBeforeReplacing() {
        // Three pages in three jobs, so each page is a document of its own; pdfNaam supplies the
        // proposed file name.
        afdruk::AfdrukDocument d = Pagina(3, 3);
        d.pdfNaam = "lijst";
        // The text folder is passed in, and the typed bare name "uit.pdf" must then end up in that
        // folder.
        afdruk::TfrmSchermPrtStrList venster(std::move(d), nullptr, teksten.string());
        Toon(venster);
        QVERIFY(venster.pdf->isVisible());
        // Here the second page is also the second document.
        Toets(&venster, Qt::Key_PageDown); // the second document
        QString voorstel;
        // The handler is set up before the click that opens the file chooser.
        Bij(QStringLiteral("BestandKiezer"), [&](QWidget* w) {
            // The proposed name is read before a name is typed over it.
            voorstel = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            TypPad(w, QStringLiteral("uit.pdf"));
        });
        QTest::mouseClick(venster.pdf, Qt::LeftButton);
        QCOMPARE(voorstel, QStringLiteral("lijst.pdf"));
        const std::string pdf = Lees(teksten / "uit.pdf");
        QVERIFY(pdf.rfind("%PDF", 0) == 0);
        // The new PDF may be read and written only by its owner.
        QCOMPARE(fs::status(teksten / "uit.pdf").permissions() & fs::perms::all,
                 fs::perms::owner_read | fs::perms::owner_write);

        // The same name again: the question, and No keeps the file as it was.
        std::ofstream(teksten / "uit.pdf") << "oud";
        // No is queued for the overwrite question the second save will ask.
        sink->BeantwoordVolgende(mrNo);
        Bij(QStringLiteral("BestandKiezer"),
            [](QWidget* w) { TypPad(w, QStringLiteral("uit.pdf")); });
        QTest::mouseClick(venster.pdf, Qt::LeftButton);
        // The exact question, including its \r\n line breaks and the trailing space.
        QCOMPARE(sink->GetoondeTeksten().back(), "Het Pdf-bestand is al aanwezig: \r\n" +
                                                     (teksten / "uit.pdf").string() +
                                                     "\r\nWilt u dit bestand overschrijven? ");
        QCOMPARE(Lees(teksten / "uit.pdf"), std::string("oud"));
    }

    void printDialogDoesNothingWithoutAReport() {
        TAfdrukDlg dlg(*doc, *inst, nullptr);
        dlg.show();
        // InitZelfstandig is called after the dialog is shown.
        dlg.InitZelfstandig();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Afdruk overzicht"));
        // With no report ticked, none of these buttons may open a modal window.
        for (auto* k : {dlg.voorbeeld, dlg.tekst, dlg.pdf}) {
            QTest::mouseClick(k, Qt::LeftButton);
            QVERIFY(!QApplication::activeModalWidget());
        }
        // Nothing was written.
        QVERIFY(fs::is_empty(teksten));
    }

    void printDialogWritesTheCheckedReportsAsTextRtfAndPdf() {
        // PrintOpties holds one character per report check box, so "0010000000" ticks
        // rapporten[2].
        inst->SchrijfInstelling(kProgrammaSectie, "PrintOpties", "0010000000");
        TAfdrukDlg dlg(*doc, *inst, nullptr);
        Toon(dlg);
        dlg.InitZelfstandig();
        QVERIFY(dlg.rapporten[2]->isChecked()); // the stored choice
        // Report 2 is unticked and report 0 ticked, which should store "1000000000" after
        // printing.
        Vink(dlg.rapporten[2]);
        Vink(dlg.rapporten[0]);
        // English, by the radio group's hot key.
        dlg.rgEngels->setFocus();
        // The hot key writes the language flag into the declaration at once.
        QTest::keyClick(dlg.rgEngels, Qt::Key_J);
        QCOMPARE(doc->aangifte().VlagTekst(F_Engels), std::string("j"));

        QString voorstel;
        Bij(QStringLiteral("BestandKiezer"), [&](QWidget* w) {
            voorstel = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            TypPad(w, QStringLiteral("aangifte.txt"));
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier); // "&Tekstbestand"
        QTRY_COMPARE(voorstel, QStringLiteral("klant.txt")); // a mnemonic clicks a moment later
        QTRY_VERIFY(fs::exists(teksten / "aangifte.txt"));
        const std::string txt = Lees(teksten / "aangifte.txt");
        // With English chosen the report is in English, and only the ticked report appears.
        QVERIFY(txt.find("Company") != std::string::npos);
        QVERIFY(txt.find("Suppletion VAT form") == std::string::npos); // unchecked again
        // Printing stores the current choice of reports.
        QCOMPARE(inst->LeesInstelling(kProgrammaSectie, "PrintOpties", ""),
                 std::string("1000000000"));

        Bij(QStringLiteral("BestandKiezer"),
            [](QWidget* w) { TypPad(w, QStringLiteral("a.rtf")); });
        // An RTF file starts with {\rtf1.
        QTest::mouseClick(dlg.rtf, Qt::LeftButton);
        QVERIFY(Lees(teksten / "a.rtf").rfind("{\\rtf1", 0) == 0);

        Bij(QStringLiteral("BestandKiezer"), [&](QWidget* w) {
            voorstel = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            TypPad(w, QStringLiteral("a.pdf"));
        });
        QTest::mouseClick(dlg.pdf, Qt::LeftButton);
        // The PDF name proposed for the declaration contains this fixed part.
        QVERIFY(voorstel.contains(QStringLiteral("- BTW Aangifte (")));
        QVERIFY(Lees(teksten / "a.pdf").rfind("%PDF", 0) == 0);

        QString paginas;
        // When the preview opens, its page count is read and it is closed with Escape.
        Bij(QStringLiteral("TfrmSchermPrtStrList"), [&](QWidget* w) {
            paginas = Tekst(w, "laatstePagina");
            Toets(w, Qt::Key_Escape);
        });
        Toon(dlg); // back in the dialog after the file choosers
        dlg.rapporten[0]->setFocus();
        // Alt+V presses the "&Voorbeeld " button; the mnemonic clicks a moment later, hence QTRY.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier); // "&Voorbeeld "
        // The declaration report fills at least two pages.
        QTRY_VERIFY(paginas.toInt() >= 2);
    }

    // A new adviser has no folder for text files yet: the PDF is proposed in the storage area of
    // the declarations, not in whatever folder the program was started from.
    void pdfSaveDialogStartsInTheStorageAreaWithoutATextFolder() {
        const fs::path gebied = root / "gebied";
        fs::create_directories(gebied);
        // No text folder, but a storage area for the declarations.
        inst->Schrijf(instelling::DirTeksten, "");
        inst->Schrijf(instelling::DirDitJaar, gebied.string());
        inst->SchrijfInstelling(kProgrammaSectie, "PrintOpties", "1000000000");
        TAfdrukDlg dlg(*doc, *inst, nullptr);
        Toon(dlg);
        dlg.InitZelfstandig();
        QString map;
        Bij(QStringLiteral("BestandKiezer"), [&](QWidget* w) {
            // The chooser found by its object name is a QFileDialog.
            auto* kiezer = static_cast<QFileDialog*>(w);
            map = kiezer->directory().absolutePath();
            // Elsewhere the file would land in the folder the test runs in.
            if (fs::path(map.toStdString()) == fs::canonical(gebied))
                TypPad(w, QStringLiteral("a.pdf"));
            else
                kiezer->reject();
        });
        QTest::mouseClick(dlg.pdf, Qt::LeftButton);
        // Compared with the canonical path, so a temporary folder reached through a symbolic link
        // still matches the chooser's absolute path.
        QCOMPARE(fs::path(map.toStdString()), fs::canonical(gebied));
        // QTRY, since the file may be written a moment after the chooser closes.
        QTRY_VERIFY(fs::exists(gebied / "a.pdf"));
    }

    void ctrlDTypesTodayInTheDateField() {
        TAfdrukDlg dlg(*doc, *inst, nullptr);
        Toon(dlg);
        dlg.InitZelfstandig();
        // A click at 10,8 in the date grid's viewport; whatever then has the focus is taken as the
        // cell editor.
        QTest::mouseClick(dlg.kgDatum->viewport(), Qt::LeftButton, {}, QPoint(10, 8));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor);
        // Ctrl+D types the date of the fixed clock; Tab leaves the cell so the value reaches the
        // declaration as day-month-year.
        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(doc->aangifte().Algemeen(G_DatumOndertekening), std::string("20-04-2021"));
    }

    void printSettingsAreStoredInTheirStorageArea() {
        // Switching the currency sign asks whether the screen follows; Yes passes it on.
        std::vector<bool> scherm;
        // A function called on the class with a callback that records each answer passed on to the
        // screen; it is reset at the end of this test with an empty function.
        TfrmPrIns::ZetSchermValuta([&scherm](bool met) { scherm.push_back(met); });
        TfrmPrIns dlg(afdruk.string());
        Toon(dlg);
        dlg.standaard->setFocus();
        // Selecting all first makes the typed "11" replace the old size.
        dlg.standaard->selectAll();
        QTest::keyClicks(dlg.standaard, QStringLiteral("11"));
        Vink(dlg.valuta);
        // Earlier messages are cleared so the exact list compare below sees only this question.
        sink->WisGetoond();
        sink->BeantwoordVolgende(mrYes);
        Toets(&dlg, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        const afdruk::AfdrukInstellingen gelezen = afdruk::WinPrinterLees(afdruk);
        QCOMPARE(gelezen.standaardGrootte, 11);
        // 0 after the currency sign was unticked.
        QCOMPARE(gelezen.valSymAfdruk, 0);
        QVERIFY(fs::exists(afdruk / afdruk::kAfdrukInstellingenBestand));
        QCOMPARE(sink->GetoondeTeksten(),
                 std::vector<std::string>{"Ook voor de schermweergave en aanbiedingsbrieven \r\n"
                                          "geen valutateken meer gebruiken?"});
        QCOMPARE(scherm, std::vector<bool>{false});
        // Switched on again and No: the screen stays as it is. Unchanged: no question.
        for (const bool vink : {true, false}) {
            TfrmPrIns weer(afdruk.string());
            Toon(weer);
            if (vink) Vink(weer.valuta);
            sink->WisGetoond();
            sink->BeantwoordVolgende(mrNo);
            Toets(&weer, Qt::Key_Return);
            QCOMPARE(sink->GetoondeTeksten().size(), vink ? 1u : 0u);
        }
        QCOMPARE(scherm, std::vector<bool>{false});
        TfrmPrIns::ZetSchermValuta({});

        // Without a folder for the settings the OK button stays disabled.
        TfrmPrIns zonder{std::string()};
        QVERIFY(!zonder.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    }

    // Runs only when VAXITO_SCHERMAFDRUK names a folder; it saves images of the three windows
    // there.
    void schermafdruk() {
        const QByteArray map = qgetenv("VAXITO_SCHERMAFDRUK");
        if (map.isEmpty()) QSKIP("VAXITO_SCHERMAFDRUK is not set");
        const QDir uit(QString::fromLocal8Bit(map));
        afdruk::AfdrukOpties opties;
        opties.rapporten[afdruk::kRapportAangifte] = true;
        // A report with only the declaration ticked.
        afdruk::AfdrukDocument rapport =
            afdruk::BouwRapporten(doc->aangifte(), opties, Kantoor{}, afdruk::AfdrukInstellingen{});
        afdruk::InstalleerPdfRenderer();
        afdruk::TfrmSchermPrtStrList voorbeeld(std::move(rapport));
        voorbeeld.resize(760, 720);
        Toon(voorbeeld);
        Toets(&voorbeeld, Qt::Key_PageDown);
        QVERIFY(voorbeeld.grab().save(uit.filePath(QStringLiteral("afdrukvoorbeeld.png"))));

        TAfdrukDlg dlg(*doc, *inst, nullptr);
        Toon(dlg);
        dlg.InitZelfstandig();
        // Reports 0 and 3 are ticked for the image.
        Vink(dlg.rapporten[0]);
        Vink(dlg.rapporten[3]);
        QVERIFY(dlg.grab().save(uit.filePath(QStringLiteral("afdrukdialoog.png"))));

        TfrmPrIns ins(afdruk.string());
        Toon(ins);
        QVERIFY(ins.grab().save(uit.filePath(QStringLiteral("afdrukinstellingen.png"))));
    }
};

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(AfdrukTest)
#include "AfdrukTest.moc"
