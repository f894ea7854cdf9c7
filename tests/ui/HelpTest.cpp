// The manual in the program, tried as a user does: F1 on every page and in every dialog opens
// the topic of that page or dialog in the help window, in the program's language; every help
// keyword the manual knows is one the program opens; the help window finds topics through its
// index and its full-text search; the support mail goes to the mail program.

#include "app/TBTWHoofdForm.h"
#include "document/AangifteDocument.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/Handleiding.h"
#include "framework/ui/HelpVenster.h"
#include "import/TCsvImport.h"
#include "import/ui/TCVSParserDlg.h"
#include "pages/ui/TBTWiclInvoer.h"
#include "pages/ui/TPaginaMetTabs.h"
#include "pages/ui/TTNbSfICP.h"
#include "printing/ui/TfrmSchermPrtStrList.h"
#include "settings/Instellingen.h"
#include "storage/Jaarconversie.h"
#include "storage/Opslaggebieden.h"
#include "storage/ZoekOpslaggebieden.h"
#include "storage/ui/BeheerDialogen.h"
#include "storage/ui/TfrmNieuw.h"
#include "storage/ui/TfrmZoekDirs.h"
#include "submission/ui/TfrmZoz.h"
#include "ui/VensterOmgeving.h"
#include "vies/ui/TDialogBtwIclSoapcheck.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <filesystem>
#include <functional>
#include <memory>

using namespace vaxito;
namespace fs = std::filesystem;

namespace {

// What a help project declares: the help keywords (id -> "file#anchor"), the files in its
// contents tree and the files it packs.
struct Project {
    QMap<QString, QString> trefwoorden;
    QSet<QString> inhoud;
    QString fout;
};

Project LeesProject(const QString& taal) {
    Project p;
    QFile f(QStringLiteral(VAXITO_PROJECT "/docs/help/%1/vaxito.qhp").arg(taal));
    if (!f.open(QIODevice::ReadOnly)) {
        p.fout = f.fileName() + QStringLiteral(" ontbreekt");
        return p;
    }
    QXmlStreamReader xml(&f);
    bool inToc = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("toc")) inToc = true;
        if (xml.isEndElement() && xml.name() == QLatin1String("toc")) inToc = false;
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        if (inToc && xml.name() == QLatin1String("section"))
            p.inhoud << a.value(QStringLiteral("ref")).toString().section(QLatin1Char('#'), 0, 0);
        if (xml.name() == QLatin1String("keyword") && a.hasAttribute(QStringLiteral("id")))
            p.trefwoorden.insert(a.value(QStringLiteral("id")).toString(),
                                 a.value(QStringLiteral("ref")).toString());
    }
    if (xml.hasError()) p.fout = xml.errorString();
    return p;
}

// With VAXITO_SCHERMAFDRUK set, an image of the window goes into that folder.
void Schermafdruk(QWidget* w, const QString& naam) {
    const QByteArray map = qgetenv("VAXITO_SCHERMAFDRUK");
    if (map.isEmpty()) return;
    w->resize(1000, 640);
    QTest::qWait(200);
    QVERIFY(w->grab().save(QDir(QString::fromLocal8Bit(map)).filePath(naam + ".png")));
}

QString Bestand(const QString& ref) {
    return ref.section(QLatin1Char('#'), 0, 0);
}

// The main window, noting every help keyword it is asked to open.
class TestVenster : public TBTWHoofdForm {
public:
    QStringList gevraagd;
    void OpenHelp(const QString& trefwoord) override {
        gevraagd << trefwoord;
        TBTWHoofdForm::OpenHelp(trefwoord);
    }
};

class MailOntvanger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> geopend;
public slots:
    void Open(const QUrl& url) { geopend << url; }
};

// The keywords the program opened during this run of the tests.
QSet<QString>& Geopend() {
    static QSet<QString> s;
    return s;
}

} // namespace

class HelpTest : public QObject, public vaxito::test::VensterOmgeving {
    Q_OBJECT

    std::unique_ptr<TestVenster> venster;
    Project nl;

    // F1 in a widget: the help window must open at the topic of the keyword asked for. Answers
    // the keyword; the help window is closed again.
    QString F1(QWidget* w) {
        venster->gevraagd.clear();
        // The key goes to the window that has the focus, as a user's key does. (Without a
        // window manager a closed help window leaves no window active.)
        QWidget* raam = w->window();
        if (QApplication::activeWindow() != raam) {
            raam->activateWindow();
            QApplication::setActiveWindow(raam);
            QTest::qWait(20);
        }
        if (QApplication::activeWindow() != raam) return QStringLiteral("<niet actief>");
        QTest::keyClick(w, Qt::Key_F1);
        if (venster->gevraagd.size() != 1)
            return QStringLiteral("<%1 keer gevraagd>").arg(venster->gevraagd.size());
        const QString trefwoord = venster->gevraagd.front();
        Geopend() << trefwoord;
        HelpVenster* help = venster->Helpvenster();
        if (!help || !help->isVisible()) return QStringLiteral("<geen helpvenster>");
        const QUrl url = help->Huidig();
        help->close();
        if (!nl.trefwoorden.contains(trefwoord)) return trefwoord + QStringLiteral(" <onbekend>");
        const QString ref = nl.trefwoorden.value(trefwoord);
        if (url.fileName() != Bestand(ref) ||
            (ref.contains(QLatin1Char('#')) && url.fragment() != ref.section(QLatin1Char('#'), 1)))
            return trefwoord + QStringLiteral(" <toont ") + url.toString() + QLatin1Char('>');
        return trefwoord;
    }

    // Opens a dialog through an action; once it shows, presses F1 in it and closes it. Answers
    // what F1 answered.
    QString F1InDialoog(const std::function<void()>& open) {
        QString antwoord;
        bool klaar = false;
        QTimer kijker;
        kijker.setInterval(20);
        connect(&kijker, &QTimer::timeout, this, [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            if (klaar || !dlg || !dlg->isVisible() || qobject_cast<HelpVenster*>(dlg)) return;
            klaar = true;
            if (!QTest::qWaitForWindowExposed(dlg)) antwoord = QStringLiteral("<niet getoond>");
            if (antwoord.isEmpty()) antwoord = F1(dlg);
            if (antwoord.startsWith(QLatin1Char('<')))
                antwoord += QString::fromLatin1(dlg->metaObject()->className());
            if (auto* d = qobject_cast<QDialog*>(dlg))
                d->done(QDialog::Rejected);
            else
                dlg->close();
        });
        kijker.start();
        open();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(klaar, 10000); }();
        kijker.stop();
        return antwoord;
    }

    QString F1InVenster(QWidget* w) {
        w->show();
        if (!QTest::qWaitForWindowActive(w)) return QStringLiteral("<niet actief>");
        const QString antwoord = F1(w);
        w->close();
        return antwoord;
    }

private slots:
    void initTestCase() {
        nl = LeesProject(QStringLiteral("nl"));
        QVERIFY2(nl.fout.isEmpty(), qPrintable(nl.fout));
    }

    void init() {
        Begin("help");
        venster = std::make_unique<TestVenster>();
        venster->ZetOpslagMap(QString::fromStdString(map.string()));
        venster->ZetOpdrachtregel({});
        venster->BouwVyn();
        venster->show();
        QVERIFY(QTest::qWaitForWindowExposed(venster.get()));
        QVERIFY(BewaarLeeg("klant"));
        QVERIFY(venster->OpenBestand(QString::fromStdString((map / "klant.O21a").string())));
    }

    void cleanup() {
        venster.reset();
        Eind();
    }

    // Both manuals declare the same keywords and the same pages, every page has a place in the
    // contents, and every link and keyword points at a page (and place) that exists.
    void deHandleidingenZijnVolledigEnGelijk() {
        const Project en = LeesProject(QStringLiteral("en"));
        QVERIFY2(en.fout.isEmpty(), qPrintable(en.fout));
        QCOMPARE(QSet<QString>(en.trefwoorden.keyBegin(), en.trefwoorden.keyEnd()),
                 QSet<QString>(nl.trefwoorden.keyBegin(), nl.trefwoorden.keyEnd()));
        for (const QString& taal : {QStringLiteral("nl"), QStringLiteral("en")}) {
            const Project& p = taal == QLatin1String("nl") ? nl : en;
            const QDir dir(QStringLiteral(VAXITO_PROJECT "/docs/help/") + taal);
            const QStringList paginas = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
            QCOMPARE(QSet<QString>(paginas.begin(), paginas.end()), p.inhoud);
            auto bestaat = [&](const QString& ref) {
                QFile f(dir.filePath(Bestand(ref)));
                if (!f.open(QIODevice::ReadOnly)) return false;
                const QString anker = ref.section(QLatin1Char('#'), 1);
                return anker.isEmpty() ||
                       f.readAll().contains(QStringLiteral("id=\"%1\"").arg(anker).toUtf8());
            };
            for (const QString& ref : p.trefwoorden) QVERIFY2(bestaat(ref), qPrintable(ref));
            const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+\\.html(#[^\"]*)?)\""));
            for (const QString& pagina : paginas) {
                QFile f(dir.filePath(pagina));
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString tekst = QString::fromUtf8(f.readAll());
                for (auto m = link.globalMatch(tekst); m.hasNext();) {
                    const QString ref = m.next().captured(1);
                    QVERIFY2(bestaat(ref), qPrintable(taal + QLatin1Char('/') + pagina +
                                                      QStringLiteral(" -> ") + ref));
                }
            }
        }
    }

    // F1 on every page of every part of the main window opens that page's topic; the three
    // "Periode" pages each have their own.
    void elkePaginaOpentHaarOnderwerp() {
        QStringList perioden;
        for (int s = 0; s < venster->AantalSubforms(); ++s) {
            const QString sub = venster->SubformNaam(s);
            auto* form = qobject_cast<TPaginaMetTabs*>(venster->GeefSubform(sub));
            QVERIFY2(form, qPrintable(sub));
            for (int i = 0; i < form->Tabs()->count(); ++i) {
                const QString pagina = form->Tabs()->tabText(i);
                QVERIFY(venster->AktiveerSubform(sub, pagina));
                QTest::qWait(20);
                // F1 where the user works: the focused control of the page (the focus may still
                // be in the help window closed a moment ago).
                QWidget* focus = QApplication::focusWidget();
                if (!focus || focus->window() != venster.get()) focus = venster->HuidigeSubform();
                const QString trefwoord = F1(focus);
                QVERIFY2(
                    nl.trefwoorden.contains(trefwoord),
                    qPrintable(sub + QLatin1Char('/') + pagina + QStringLiteral(": ") + trefwoord));
                if (pagina == QLatin1String("Periode")) perioden << trefwoord;
            }
        }
        QCOMPARE(perioden.size(), 3);
        QCOMPARE(QSet<QString>(perioden.begin(), perioden.end()).size(), 3);
    }

    // "Help bij dit scherm" in the menu and the toolbar's Help do what F1 does.
    void hetMenuEnDeWerkbalkOpenenDeHelp() {
        QVERIFY(venster->AktiveerSubform(QStringLiteral("ICP opgaaf"), QStringLiteral("Totalen")));
        QAction* help = venster->Actie(QStringLiteral("axHelp"));
        QVERIFY(help && help->isEnabled() && help->isVisible());
        help->trigger();
        QCOMPARE(venster->gevraagd, QStringList{QStringLiteral("ICL_Totalen")});
        QVERIFY(venster->Helpvenster()->isVisible());
        QCOMPARE(venster->Helpvenster()->Huidig().fileName(), QStringLiteral("icp-totalen.html"));
    }

    void elkeDialoogOpentZijnOnderwerp_data() {
        QTest::addColumn<QString>("actie");
        QTest::addColumn<QString>("trefwoord");
        const std::pair<const char*, const char*> rijen[] = {
            {"axKantoorgegevens", "Kantoorgegevens"},
            {"axWaarschuwingen", "Waarschuwingen"},
            {"axVoorkeuren", "Voorkeuren"},
            {"axProxyserver", "Proxysetting"},
            {"axInstellingenbestanden", "Instellingenbestanden"},
            {"axOpslaggebieden", "Opslaggebieden"},
            {"axBestandsbeheerGroot", "Bestandsbeheer"},
            {"axConverteren", "Converteren"},
            {"axImporteren", "Importeren_ICL"},
            {"axAfdrukken", "Afdrukken"},
            {"axAfdrukinstellingen", "Afdrukinstellingen"},
            {"axVerzendBtw", "Verzenden"},
            {"axBtwCalculator", "BTW_calculator"},
            {"axNotitie", "Notitie"},
        };
        for (const auto& [actie, trefwoord] : rijen)
            QTest::newRow(actie) << QString::fromLatin1(actie) << QString::fromLatin1(trefwoord);
    }

    // Each dialog of the menus, opened as a user opens it, opens its own topic on F1.
    void elkeDialoogOpentZijnOnderwerp() {
        QFETCH(QString, actie);
        QFETCH(QString, trefwoord);
        QAction* a = venster->Actie(actie);
        QVERIFY(a && a->isEnabled());
        QCOMPARE(F1InDialoog([a] { a->trigger(); }), trefwoord);
    }

    // The dialogs reached from within other windows and pages.
    void dialogenBinnenAndereVensters() {
        Instellingen& inst = venster->Settings();
        Opslaggebieden gebieden(inst);
        TfrmVerwijderen verwijderen({"klant.O21a"}, venster.get());
        QCOMPARE(F1InDialoog([&] { verwijderen.exec(); }), QStringLiteral("Bestandsbeheer"));
        TfrmRename hernoem("Naam wijzigen", "klant", venster.get());
        QCOMPARE(F1InDialoog([&] { hernoem.exec(); }), QStringLiteral("Bestandsbeheer"));
        ZoekOpslaggebieden zoeker;
        TfrmZoekDirs zoek(zoeker, venster.get());
        QCOMPARE(F1InDialoog([&] { zoek.exec(); }), QStringLiteral("Bestandsbeheer"));
        TfrmNieuw nieuw(map, venster.get());
        QCOMPARE(F1InDialoog([&] { nieuw.exec(); }), QStringLiteral("Nieuw_bestand"));
        Jaarconversie conversie(map.string());
        TfrmConversie converteer(conversie, gebieden, venster.get());
        QCOMPARE(F1InDialoog([&] { converteer.exec(); }), QStringLiteral("Converteren"));
        afdruk::TfrmSchermPrtStrList voorbeeld(afdruk::AfdrukDocument{}, venster.get());
        QCOMPARE(F1InDialoog([&] { voorbeeld.exec(); }), QStringLiteral("Afdrukken"));
        auto* zoz = new TfrmZoz(inst, venster.get());
        QCOMPARE(F1InVenster(zoz), QStringLiteral("Communicatiemodule"));
        delete zoz;

        // The ICP page: a customer line, and copying from another period.
        QVERIFY(venster->AktiveerSubform(QStringLiteral("ICP opgaaf"), QStringLiteral("ICP")));
        auto* icp = qobject_cast<TTNbSfICP*>(venster->GeefSubform(QStringLiteral("ICP opgaaf")));
        QVERIFY(icp);
        QCOMPARE(F1InDialoog([icp] { icp->btnKopieren->click(); }), QStringLiteral("ICL_Kopieer"));
        TBTWiclInvoer* regel = icp->OpenRegel(0, false); // a new line, in a window of its own
        QVERIFY(regel);
        QVERIFY(QTest::qWaitForWindowActive(regel));
        QCOMPARE(F1(regel), QStringLiteral("ICL_invoer"));
        regel->close();

        // The VIES check: its Help button (the dialog is not shown, so nothing is sent).
        TDialogBtwIclSoapcheck vies(venster->Document(), ViesInstellingen{}, false, venster.get());
        vies.ZetHelp([this](const QString& t) { venster->OpenHelp(t); });
        auto* knop = vies.findChild<QPushButton*>(QStringLiteral("btnHelp"));
        QVERIFY(knop && knop->isEnabled());
        venster->gevraagd.clear();
        knop->click();
        QCOMPARE(venster->gevraagd,
                 QStringList{QStringLiteral("Controle_op_buitenlandse_BTW_nummers")});
        for (const QString& t : venster->gevraagd) Geopend() << t;
    }

    // The message about an unknown column sends the user to the heading "Eisen aan
    // inleesbestand"; the Help button of that message opens it.
    void deMeldingOverKolommenOpentDeEisen() {
        const QString csv = QString::fromStdString((map / "import.csv").string());
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("landcode;iclnummer;omschrijving\nDE;123456789;x\n");
        f.close();
        TCVSParserDlg dlg(venster->Document(), QString(), venster.get());
        dlg.ZetHelp([this](const QString& t) { venster->OpenHelp(t); });
        dlg.show();
        dlg.LaadBestand(csv);
        QTRY_VERIFY(dlg.Waarschuwingen() && dlg.Waarschuwingen()->isVisible());
        QVERIFY(dlg.Waarschuwingen()->toPlainText().contains(
            QStringLiteral("Eisen aan inleesbestand")));
        auto* knop =
            dlg.Waarschuwingen()->window()->findChild<QPushButton*>(QStringLiteral("btnHelpEisen"));
        QVERIFY(knop);
        venster->gevraagd.clear();
        knop->click();
        QCOMPARE(venster->gevraagd, QStringList{QString::fromLatin1(kImportEisenHelp)});
        for (const QString& t : venster->gevraagd) Geopend() << t;
        QCOMPARE(venster->Helpvenster()->Huidig().fileName(), QStringLiteral("importeren.html"));
        QCOMPARE(venster->Helpvenster()->Huidig().fragment(), QStringLiteral("eisen"));
    }

    // The help follows the program's language, at the same topic.
    void deHelpVolgtDeTaal() {
        QVERIFY(
            venster->AktiveerSubform(QStringLiteral("BTW aangifte"), QStringLiteral("Berekening")));
        venster->Actie(QStringLiteral("axHelp"))->trigger();
        HelpVenster* help = venster->Helpvenster();
        QCOMPARE(help->Huidig().host(), Handleiding::Naamruimte(0));
        QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("Voorbelasting")));
        Schermafdruk(help, QStringLiteral("help-berekening-nl"));
        venster->ZetTaal(1);
        QCOMPARE(help->Taal(), 1);
        QCOMPARE(help->Huidig().host(), Handleiding::Naamruimte(1));
        QCOMPARE(help->Huidig().fileName(), QStringLiteral("btw-berekening.html"));
        QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("Input tax")));
        QCOMPARE(help->Tabbladen()->tabText(0), QStringLiteral("Contents"));
        Schermafdruk(help, QStringLiteral("help-berekening-en"));
        venster->ZetTaal(0);
        QCOMPARE(help->Tabbladen()->tabText(0), QStringLiteral("Inhoud"));
    }

    // "S&upport desk e-mailen": a mail link to the address of the settings, with the facts.
    void supportMailGaatNaarHetMailprogramma() {
        venster->Settings().SchrijfInstelling(kProgrammaSectie, "SupportdeskEmail",
                                              "support@voorbeeld.nl");
        MailOntvanger ontvanger;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &ontvanger, "Open");
        QAction* a = venster->Actie(QStringLiteral("axEmailHelpDesk"));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        venster->Settings().SchrijfInstelling(kProgrammaSectie, "SupportdeskEmail", "");
        QCOMPARE(ontvanger.geopend.size(), 1);
        const QUrl url = ontvanger.geopend.front();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("support@voorbeeld.nl"));
        const QUrlQuery vraag(url);
        QVERIFY(vraag.queryItemValue(QStringLiteral("subject"))
                    .startsWith(QStringLiteral("Vaxito2021Solo ")));
        const QString body = vraag.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
        QVERIFY(body.contains(QStringLiteral("Applicatie: Vaxito2021")));
        QVERIFY(body.contains(QStringLiteral("FOUTMELDINGEN")));
    }

    // Every help keyword of the manual is opened by some page, dialog or message.
    void elkTrefwoordWordtGeopend() {
        const QSet<QString> bekend(nl.trefwoorden.keyBegin(), nl.trefwoorden.keyEnd());
        QCOMPARE(Geopend() - bekend, QSet<QString>());
        QCOMPARE(bekend - Geopend(), QSet<QString>());
    }
};

// The help window on its own: topics by keyword, the index, the search, and a stale copy of the
// manual in the help folder.
class HelpVensterTest : public QObject {
    Q_OBJECT
private slots:
    void zoektOpTrefwoordIndexEnTekst() {
        QTemporaryDir dir;
        HelpVenster help(dir.path(), 0);
        QVERIFY2(help.Gereed(), qPrintable(help.Fout()));
        // The window builds the search index in the background at its first start.
        QHelpSearchEngine* zoeker = help.Boek()->Engine()->searchEngine();
        QSignalSpy geindexeerd(zoeker, &QHelpSearchEngine::indexingFinished);
        QVERIFY(help.ToonOnderwerp(QStringLiteral("ICL_Periode")));
        QCOMPARE(help.Huidig().fileName(), QStringLiteral("icp-periode.html"));
        QVERIFY(!help.ToonOnderwerp(QStringLiteral("Bestaat_niet")));
        QCOMPARE(help.Huidig().fileName(), QStringLiteral("index.html"));
        // "page#place" names a place in a page; a path out of the manual names nothing.
        QVERIFY(help.ToonOnderwerp(QStringLiteral("icp-regel#afroep")));
        QCOMPARE(help.Huidig().fragment(), QStringLiteral("afroep"));
        QVERIFY(!help.ToonOnderwerp(QStringLiteral("../en/index#x")));

        // The index: typing narrows it to the keywords that match.
        QHelpIndexModel* index = help.Boek()->Engine()->indexModel();
        QTRY_VERIFY(index->rowCount() > 20);
        QTest::keyClicks(help.IndexFilter(), QStringLiteral("afroep"));
        QTRY_COMPARE(index->rowCount(), 1);
        QCOMPARE(index->data(index->index(0, 0)).toString(), QStringLiteral("Voorraad op afroep"));
        QTest::keyClick(help.IndexFilter(), Qt::Key_Return);
        QCOMPARE(help.Huidig().fileName(), QStringLiteral("icp-regel.html"));
        help.Tabbladen()->setCurrentIndex(1);
        Schermafdruk(&help, QStringLiteral("help-index"));

        // The full-text search finds a word that is in no title or keyword.
        QVERIFY(geindexeerd.count() > 0 || geindexeerd.wait(30000));
        QSignalSpy gezocht(zoeker, &QHelpSearchEngine::searchingFinished);
        zoeker->queryWidget()->setSearchInput(QStringLiteral("scheidingsteken"));
        zoeker->search(QStringLiteral("scheidingsteken"));
        QVERIFY(gezocht.wait(30000));
        QVERIFY(zoeker->searchResultCount() > 0);
        bool gevonden = false;
        for (const auto& r : zoeker->searchResults(0, zoeker->searchResultCount()))
            gevonden = gevonden || r.url().fileName() == QLatin1String("importeren.html");
        QVERIFY(gevonden);
        help.Tabbladen()->setCurrentIndex(2);
        Schermafdruk(&help, QStringLiteral("help-zoeken"));
    }

    // A help folder holding the manual of another version: the program's own replaces it.
    void eenVerouderdeKopieWordtVervangen() {
        QTemporaryDir dir;
        QFile oud(QDir(dir.path()).filePath(Handleiding::Bestandsnaam(1)));
        QVERIFY(oud.open(QIODevice::WriteOnly));
        oud.write("geen help");
        oud.close();
        {
            Handleiding boek(dir.path(), 1);
            QVERIFY2(boek.Open(), qPrintable(boek.Fout()));
            QCOMPARE(boek.Onderwerp(QStringLiteral("Proxysetting")).fileName(),
                     QStringLiteral("proxy.html"));
        }
        // Opened again from the same folder, the registered manual is used as it is.
        Handleiding weer(dir.path(), 1);
        QVERIFY2(weer.Open(), qPrintable(weer.Fout()));
        QVERIFY(QString::fromUtf8(weer.Pagina(weer.Onderwerp(QStringLiteral("Proxysetting"))))
                    .contains(QStringLiteral("Proxy server")));
        // A folder that cannot be made: help says why instead of failing silently.
        Handleiding nergens(QStringLiteral("/proc/vaxito-help"), 0);
        QVERIFY(!nergens.Open());
        QVERIFY(!nergens.Fout().isEmpty());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int fout = 0;
    {
        HelpVensterTest t;
        fout |= QTest::qExec(&t, argc, argv);
    }
    {
        HelpTest t;
        fout |= QTest::qExec(&t, argc, argv);
    }
    return fout;
}

#include "HelpTest.moc"
