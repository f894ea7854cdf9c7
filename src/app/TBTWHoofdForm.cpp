#include "app/TBTWHoofdForm.h"

#include "app/HoofdRegels.h"
#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "framework/DocumentRegels.h"
#include "framework/RecenteBestanden.h"
#include "framework/ui/TVynSubForm.h"
#include "model/Slots.h"
#include "model/Waarschuwingen.h"
#include "pages/ui/TNbSfAdres.h"
#include "pages/ui/TPaginaMetTabs.h"
#include "pages/ui/TTNbSfICP.h"
#include "pages/ui/TdlgKantoor.h"
#include "pages/ui/TdlgWaarschuwingen.h"
#include "pages/ui/TfrmOB.h"
#include "pages/ui/TfrmSuppletie.h"
#include "settings/Instellingen.h"
#include "storage/Opslaggebieden.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

#ifndef VAXITO_VERSIE
#define VAXITO_VERSIE "1.0.0"
#endif

namespace vaxito {
namespace {

const char* const kProgramma = "Vaxito2021";
const char* const kExtensie = "O21a";

} // namespace

TBTWHoofdForm::TBTWHoofdForm(QWidget* parent) : TVynDbHoofdForm(parent) {
    setObjectName(QStringLiteral("TBTWHoofdForm"));
    BouwMenus();
    resize(1100, 760);
}

QAction* TBTWHoofdForm::Maak(const char* naam, const QString& tekst, const QKeySequence& toets,
                             bool zichtbaar) {
    auto* a = new QAction(tekst, this);
    a->setObjectName(QString::fromLatin1(naam));
    if (!toets.isEmpty()) a->setShortcut(toets);
    a->setVisible(zichtbaar);
    acties_.insert(a->objectName(), a);
    addAction(a);
    return a;
}

void TBTWHoofdForm::BouwMenus() {
    QMenuBar* balk = menuBar();
    QStyle* s = style();
    // Actions that wait for work of other parts of the program are disabled, not pretending.
    auto wacht = [](QAction* a) {
        a->setEnabled(false);
        a->setProperty("wacht", true);
        return a;
    };

    // New, open, save, notes and the recent files are the framework's own actions.
    for (QAction* a : {acties().axNieuw, acties().axOpenen, acties().axOpslaan,
                       acties().axOpslaanAls, acties().axNotitie})
        if (a) acties_.insert(a->objectName(), a);
    for (QAction* a : acties().axReopen)
        if (a) acties_.insert(a->objectName(), a);
    QMenu* bestand = balk->addMenu(QStringLiteral("&Bestand"));
    for (QAction* a :
         {acties().axNieuw, acties().axOpenen, acties().axOpslaan, acties().axOpslaanAls})
        bestand->addAction(a);
    bestand->addAction(
        Maak("acPrulBTW", QStringLiteral("Pr&ullenbak / verwijderde klanten"), {}, false));
    bestand->addSeparator();
    bestand->addAction(wacht(Maak("axConverteren", QStringLiteral("&Converteren..."))));
    bestand->addAction(Maak("axMigratieManager", QStringLiteral("&Migratie manager"), {}, false));
    bestand->addAction(Maak("axSoloToDatabase",
                            QStringLiteral("Solo &bestanden in database plaatsen.."), {}, false));
    bestand->addAction(
        wacht(Maak("axImporteren", QStringLiteral("&Importeren externe ICP-gegevens..."))));
    bestand->addAction(wacht(Maak("axBestandsbeheerGroot", QStringLiteral("&Bestandsbeheer..."))));
    bestand->addSeparator();
    bestand->addAction(
        wacht(Maak("axPrinterinstellingen", QStringLiteral("P&rinterinstellingen..."))));
    bestand->addAction(
        wacht(Maak("axAfdrukinstellingen", QStringLiteral("&Afdrukinstellingen..."))));
    bestand->addAction(wacht(
        Maak("axAfdrukken", QStringLiteral("A&fdrukken..."), QKeySequence(Qt::CTRL | Qt::Key_P))));
    bestand->addAction(wacht(Maak("axSchermafdruk", QStringLiteral("Sc&hermafdruk"),
                                  QKeySequence(Qt::ALT | Qt::Key_F12))));
    bestand->addSeparator();
    bestand->addAction(
        Maak("axLogin", QStringLiteral("Inlo&ggen als andere gebruiker"), {}, false));
    bestand->addAction(
        Maak("axAfsluiten", QStringLiteral("Afs&luiten"), QKeySequence(Qt::ALT | Qt::Key_F4)));
    bestand->addSeparator();
    for (QAction* a : acties().axReopen)
        if (a) bestand->addAction(a);

    QMenu* bewerken = balk->addMenu(QStringLiteral("B&ewerken"));
    bewerken->addAction(Maak("axOngedaanMaken", QStringLiteral("&Ongedaan maken"),
                             QKeySequence(Qt::CTRL | Qt::Key_Z)));
    bewerken->addSeparator();
    bewerken->addAction(
        Maak("axKnippen", QStringLiteral("&Knippen"), QKeySequence(Qt::CTRL | Qt::Key_X)));
    bewerken->addAction(
        Maak("axKopieren", QStringLiteral("Ko&piëren"), QKeySequence(Qt::CTRL | Qt::Key_C)));
    bewerken->addAction(
        Maak("axPlakken", QStringLiteral("P&lakken"), QKeySequence(Qt::CTRL | Qt::Key_V)));
    // The edit actions act on the focused line edit and leave their keys to it.
    for (const char* n : {"axOngedaanMaken", "axKnippen", "axKopieren", "axPlakken"})
        acties_.value(QString::fromLatin1(n))->setShortcutContext(Qt::WidgetShortcut);

    QMenu* verzenden = balk->addMenu(QStringLiteral("&Verzenden"));
    verzenden->addAction(
        wacht(Maak("axVerzendBtw", QStringLiteral("&Verzendbestand BTW-aangifte aanmaken ..."))));
    verzenden->addAction(
        wacht(Maak("axVerzendIcp", QStringLiteral("V&erzendbestand ICP-opgaaf aanmaken ..."))));
    verzenden->addAction(wacht(
        Maak("axVerzendBTWSUP", QStringLiteral("Ve&rzendbestand BTW-suppletie aanmaken ..."))));
    verzenden->addSeparator();
    verzenden->addAction(
        wacht(Maak("axStartZOZ", QStringLiteral("Start Elektron&ische Communicatie Module"),
                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C))));

    QMenu* instellingen = balk->addMenu(QStringLiteral("&Instellingen"));
    instellingen->addAction(Maak("axKantoorgegevens", QStringLiteral("&Kantoorgegevens...")));
    instellingen->addSeparator();
    instellingen->addAction(
        wacht(Maak("axOpslaggebieden", QStringLiteral("&Opslaggebieden wijzigen..."))));
    instellingen->addAction(
        wacht(Maak("axInstellingenbestanden", QStringLiteral("I&nstellingenbestanden.."))));
    instellingen->addAction(wacht(
        Maak("axLokaleHelpMap", QStringLiteral("Lokaal op&slaggebied helpbestand"), {}, false)));
    instellingen->addAction(wacht(Maak(
        "axOpslagZOZ", QStringLiteral("O&pslaggebieden Elektronische Communicatie Module..."))));
    instellingen->addSeparator();
    instellingen->addAction(wacht(Maak("axProxyserver", QStringLiteral("P&roxyserver"))));
    instellingen->addSeparator();
    instellingen->addAction(acties_.value(QStringLiteral("axAfdrukinstellingen")));
    instellingen->addAction(wacht(Maak("axVoorkeuren", QStringLiteral("&Voorkeuren..."))));
    instellingen->addSeparator();
    instellingen->addAction(Maak("axGebruiker", QStringLiteral("&Gebruiker..."), {}, false));
    instellingen->addAction(Maak("axVrijgevenAangiftebestanden",
                                 QStringLiteral("Vri&jgeven aangiftebestanden"), {}, false));
    instellingen->addSeparator();
    instellingen->addAction(
        Maak("axOntdubbelFi", QStringLiteral("D&ubbele fi-nummers verwijderen"), {}, false));
    instellingen->addAction(Maak("axHerstelVerbinding",
                                 QStringLiteral("V&erbinding  met de database herstellen"), {},
                                 false));
    instellingen->addAction(
        Maak("axDocumenteigenschappen", QStringLiteral("&Documenteigenschappen..."), {}, false));

    QMenu* extra = balk->addMenu(QStringLiteral("E&xtra"));
    extra->addAction(
        wacht(Maak("axZoeken", QStringLiteral("&Zoeken..."), QKeySequence(Qt::Key_F3))));
    extra->addSeparator();
    extra->addAction(
        wacht(Maak("axRekenmachine", QStringLiteral("&Rekenmachine"), QKeySequence(Qt::Key_F5))));
    extra->addAction(wacht(Maak("Action1", QStringLiteral("BTW calculator"))));
    extra->addSeparator();
    extra->addAction(Maak("axOverzicht", QStringLiteral("&Overzicht"), {}, false));
    extra->addAction(
        wacht(Maak("axVerificatieAlle", QStringLiteral("&Verificatie alle BTW-nummers"),
                   QKeySequence(Qt::Key_F4))));
    extra->addAction(
        wacht(Maak("axVerificatieNieuwe", QStringLiteral("V&erificatie nieuwe BTW-nummers"))));
    extra->addAction(
        Maak("axWaarschuwingen", QStringLiteral("&Waarschuwingen"), QKeySequence(Qt::Key_F7)));
    if (acties().axNotitie) extra->addAction(acties().axNotitie);
    extra->addAction(Maak("axAlmanakLinkEditor", QStringLiteral("&AlmanakLinkEditor"), {}, false));
    extra->addAction(Maak("axMigratieServerURL", QStringLiteral("MigratieServerURL"), {}, false));
    extra->addAction(Maak("axSyncAangifte",
                          QStringLiteral("Jaardossiers BTW en ICP naar Tavenor sturen"), {},
                          false));
    extra->addAction(Maak("axTaalkeuze", QStringLiteral("&Taalkeuze"), {}, false));

    QMenu* help = balk->addMenu(QStringLiteral("&Help"));
    help->addAction(
        wacht(Maak("axHelp", QStringLiteral("&Help bij dit scherm"), QKeySequence(Qt::Key_F1))));
    help->addAction(
        wacht(Maak("axAlmanak", QStringLiteral("&Almanak"), QKeySequence(Qt::SHIFT | Qt::Key_F1))));
    help->addAction(Maak("axHelpOnderwerpen", QStringLiteral("&Onderwerpen in help"),
                         QKeySequence(Qt::CTRL | Qt::Key_F1), false));
    help->addSeparator();
    help->addAction(wacht(Maak("axWWWvynmoorFiscaal", QStringLiteral("&Website"))));
    help->addAction(wacht(Maak("axOnlineUpdateCheck", QStringLiteral("O&nline updatecheck..."))));
    help->addAction(wacht(Maak("axProductservice", QStringLiteral("RSS &Productservice"))));
    help->addAction(wacht(Maak("axWWWTaxaris", QStringLiteral("&Taxaris - Professional"))));
    help->addAction(wacht(Maak("axEmailHelpDesk", QStringLiteral("S&upport desk e-mailen"))));
    help->addSeparator();
    help->addAction(Maak("axLeesMij", QStringLiteral("Lee&smij")));
    help->addAction(Maak("axDatabaseInfo", QStringLiteral("&Database-info"), {}, false));
    help->addAction(
        Maak("axInfo", QStringLiteral("&Info"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1)));

    // Actions outside menu and toolbar.
    Maak("axShowErrorLog", QStringLiteral("Lijst met foutmeldingen"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F7));
    wacht(Maak("axSpaarCalculator", QStringLiteral("Spaarcalculator"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)));
    wacht(Maak("axNieuws", QStringLiteral("RSS Belastingadvies")));
    wacht(Maak("axEmailAlertService", QStringLiteral("E-mail alertservice...")));
    Maak("axRefresh", QStringLiteral("Vernieuw zoekopdracht"), {}, false);

    // Icons of the toolbar.
    acties_.value(QStringLiteral("axNieuw"))->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    acties_.value(QStringLiteral("axOpenen"))
        ->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    acties_.value(QStringLiteral("axOpslaan"))
        ->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    acties_.value(QStringLiteral("axBestandsbeheerGroot"))
        ->setIcon(s->standardIcon(QStyle::SP_DirIcon));
    acties_.value(QStringLiteral("axAfdrukken"))
        ->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    acties_.value(QStringLiteral("axWaarschuwingen"))
        ->setIcon(s->standardIcon(QStyle::SP_MessageBoxWarning));
    acties_.value(QStringLiteral("axRekenmachine"))
        ->setIcon(s->standardIcon(QStyle::SP_ComputerIcon));
    acties_.value(QStringLiteral("axZoeken"))
        ->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    acties_.value(QStringLiteral("axNotitie"))
        ->setIcon(s->standardIcon(QStyle::SP_FileDialogInfoView));
    acties_.value(QStringLiteral("axAlmanak"))->setIcon(s->standardIcon(QStyle::SP_DriveNetIcon));
    acties_.value(QStringLiteral("axWWWTaxaris"))
        ->setIcon(s->standardIcon(QStyle::SP_DriveNetIcon));
    acties_.value(QStringLiteral("axHelp"))->setIcon(s->standardIcon(QStyle::SP_DialogHelpButton));

    QToolBar* balkje = addToolBar(QStringLiteral("Werkbalk"));
    balkje->setObjectName(QStringLiteral("ActionToolBar"));
    balkje->setMovable(false);
    balkje->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (acties().axTerug) balkje->addAction(acties().axTerug);
    if (acties().axVerder) balkje->addAction(acties().axVerder);
    balkje->addSeparator();
    for (const char* n : {"axNieuw", "axOpenen", "axBestandsbeheerGroot", "axOpslaan"})
        balkje->addAction(acties_.value(QString::fromLatin1(n)));
    balkje->addSeparator();
    balkje->addAction(acties_.value(QStringLiteral("axAfdrukken")));
    balkje->addSeparator();
    balkje->addAction(acties_.value(QStringLiteral("axWaarschuwingen")));
    balkje->addSeparator();
    for (const char* n : {"axRekenmachine", "axZoeken", "axNotitie"})
        balkje->addAction(acties_.value(QString::fromLatin1(n)));
    balkje->addSeparator();
    for (const char* n : {"axAlmanak", "axWWWTaxaris", "axHelp"})
        balkje->addAction(acties_.value(QString::fromLatin1(n)));

    connect(Actie(QStringLiteral("axAfsluiten")), &QAction::triggered, this, &QWidget::close);
    connect(Actie(QStringLiteral("axWaarschuwingen")), &QAction::triggered, this,
            &TBTWHoofdForm::ToonWaarschuwingen);
    connect(Actie(QStringLiteral("axKantoorgegevens")), &QAction::triggered, this,
            &TBTWHoofdForm::ToonKantoorgegevens);
    connect(Actie(QStringLiteral("axShowErrorLog")), &QAction::triggered, this,
            &TBTWHoofdForm::ToonFoutenlijst);
    connect(Actie(QStringLiteral("axInfo")), &QAction::triggered, this, [this] {
        QMessageBox::about(this, QStringLiteral("Info"),
                           QStringLiteral("%1 %2").arg(QString::fromLatin1(kProgramma),
                                                       QStringLiteral(VAXITO_VERSIE)));
    });
    connect(Actie(QStringLiteral("axLeesMij")), &QAction::triggered, this, [] {
        const QString pad = QCoreApplication::applicationDirPath() + QStringLiteral("/LeesMij.Txt");
        QFile f(pad);
        if (!f.open(QIODevice::ReadOnly)) {
            ToonMelding("LeesMij.Txt niet gevonden:\n\r" + pad.toStdString(), MeldingSoort::Fout,
                        kOk);
            return;
        }
        QMessageBox::information(nullptr, QStringLiteral("LeesMij.Txt"),
                                 QString::fromUtf8(f.readAll()));
    });
    auto standaard = [this](const char* n, auto werk) {
        connect(Actie(QString::fromLatin1(n)), &QAction::triggered, this, [werk] {
            if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) werk(e);
        });
    };
    standaard("axOngedaanMaken", [](QLineEdit* e) { e->undo(); });
    standaard("axKnippen", [](QLineEdit* e) { e->cut(); });
    standaard("axKopieren", [](QLineEdit* e) { e->copy(); });
    standaard("axPlakken", [](QLineEdit* e) { e->paste(); });
    VerbindWerk();
}

void TBTWHoofdForm::RegistreerSubforms() {
    RegistreerSubForm<TNbSfAdres>(QStringLiteral("Algemeen"));
    RegistreerSubForm<TfrmOB>(QStringLiteral("BTW aangifte"));
    RegistreerSubForm<TTNbSfICP>(QStringLiteral("ICP opgaaf"));
    RegistreerSubForm<TfrmSuppletie>(QStringLiteral("BTW Suppletie"));
}

void TBTWHoofdForm::BouwVyn() {
    TVynDbHoofdForm::BouwVyn();
    for (int i = 0; i < AantalSubforms(); ++i) {
        auto* pagina = qobject_cast<TPaginaMetTabs*>(GeefSubform(SubformNaam(i)));
        if (!pagina) continue;
        // Inside the main window the table of contents chooses the sub-pages.
        pagina->Tabs()->hide();
        connect(pagina, &TPaginaMetTabs::statusGewijzigd, this, [this] {
            ZetActies();
            VulCaption();
        });
    }
    if (auto* adres = qobject_cast<TNbSfAdres*>(GeefSubform(QStringLiteral("Algemeen"))))
        adres->kantoorMap = [this] { return KantoorMap(); };
    // Room for the page names in the table of contents.
    if (Boom()) Boom()->setMinimumWidth(190);
    VulCaption();
}

void TBTWHoofdForm::StartHetProgramma() {
    TVynDbHoofdForm::StartHetProgramma();
    AktiveerSubform(QStringLiteral("Algemeen"));
}

void TBTWHoofdForm::BepaalAlgemeneWaarschuwingen(TWarningList& lijst) {
    BepaalAangifteWaarschuwingen(Document().aangifte(), lijst, 0);
}

QString TBTWHoofdForm::HuidigPaginaPad() const {
    TVynSubForm* sub = HuidigeSubform();
    if (!sub) return {};
    const int p = sub->HuidigePagina();
    const QString pagina = p >= 0 && p < sub->Paginas().size() ? sub->Paginas().at(p) : QString();
    return QStringLiteral("\\") + SubformNaam(SubformIndex(sub)) + QStringLiteral("\\") + pagina;
}

void TBTWHoofdForm::VulCaption() {
    const AangifteDocument& d = Document();
    const std::string klant = Cp1252NaarUtf8(Trim(d.aangifte().Algemeen(Bedrijfsnaam)));
    const std::string document = d.Pad().empty() ? std::string() : d.Bestand().string();
    setWindowTitle(QString::fromStdString(
        HoofdVensterTitel(kProgramma, VAXITO_VERSIE, klant, document, AlleenLezen())));
    if (Kop()) Kop()->setText(QString::fromStdString(klant));
}

void TBTWHoofdForm::ZetActies() {
    TVynDbHoofdForm::ZetActies();
    // On the return page saving waits for a change.
    if (qobject_cast<TfrmOB*>(HuidigeSubform()) && acties().axOpslaan)
        acties().axOpslaan->setEnabled(acties().axOpslaan->isEnabled() && Document().Gewijzigd());
    if (QAction* plakken = Actie(QStringLiteral("axPlakken")))
        plakken->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

bool TBTWHoofdForm::OpenPagina(const QString& pad, int index) {
    if (index >= 0 && GaNaarInhoud(index)) return true;
    if (pad.isEmpty()) return false;
    if (GaNaarAdres(pad)) return true;
    const QStringList delen = pad.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (delen.isEmpty()) return false;
    auto* pagina = qobject_cast<TPaginaMetTabs*>(GeefSubform(delen.first()));
    if (!pagina) return false;
    return AktiveerSubform(delen.first(), QString(), std::max(0, pagina->PaginaVanPad(pad)));
}

void TBTWHoofdForm::ToonWaarschuwingen() {
    if (TVynSubForm* sub = HuidigeSubform())
        if (!sub->VerlaatPagOk()) return;
    BepaalWaarschuwingen();
    auto* dlg = new TdlgWaarschuwingen(Waarschuwingen(), HuidigPaginaPad(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    connect(dlg, &TdlgWaarschuwingen::openPagina, this,
            [this](const QString& pad, int index) { OpenPagina(pad, index); });
    dlg->open();
}

std::filesystem::path TBTWHoofdForm::KantoorMap() {
    return Opslaggebieden(Settings()).Kantoor();
}

void TBTWHoofdForm::VerwerkIniBestand() {
    TVynDbHoofdForm::VerwerkIniBestand();
    NeemKantoorMapOver();
}

void TBTWHoofdForm::NeemKantoorMapOver() {
    // Where an earlier version kept it; read once and removed.
    const QString oudeSleutel = QStringLiteral("Vaxito2021Solo/Dir_Kantoor");
    QSettings oud;
    const std::string eerder = oud.value(oudeSleutel).toString().toStdString();
    oud.remove(oudeSleutel);
    Instellingen& s = Settings();
    if (eerder.empty() ||
        s.InstellingBestaat(instelling::DirKantoor.sectie, instelling::DirKantoor.naam))
        return;
    s.Schrijf(instelling::DirKantoor, eerder);
}

void TBTWHoofdForm::ToonKantoorgegevens() {
    std::filesystem::path map = KantoorMap();
    Instellingen& s = Settings();
    // None set yet: the program's own folder, recorded where every reader looks.
    if (map.empty() &&
        !s.InstellingBestaat(instelling::DirKantoor.sectie, instelling::DirKantoor.naam)) {
        map = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
        map /= "Kantoor";
        std::error_code fout;
        std::filesystem::create_directories(map, fout);
        s.Schrijf(instelling::DirKantoor, map.string());
    }
    auto* dlg = new TdlgKantoor(map, this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    if (!dlg->Bruikbaar()) {
        delete dlg;
        return;
    }
    connect(dlg, &TdlgKantoor::mapGewijzigd, this, [this](const QString& m) {
        Settings().Schrijf(instelling::DirKantoor, m.toStdString());
    });
    dlg->open();
}

void TBTWHoofdForm::ToonFoutenlijst() {
    const std::filesystem::path pad = LogBestandsNaam();
    std::ifstream in(pad, std::ios::binary);
    std::ostringstream tekst;
    tekst << in.rdbuf();
    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("Foutenlijst"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QString::fromStdString(pad.filename().string()));
    auto* v = new QVBoxLayout(dlg);
    auto* lijst = new QListWidget(dlg);
    lijst->setObjectName(QStringLiteral("lijst"));
    for (const std::string& item : FoutLogItems(Cp1252NaarUtf8(tekst.str())))
        lijst->addItem(QString::fromStdString(item));
    v->addWidget(lijst);
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Close, dlg);
    connect(knoppen, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    v->addWidget(knoppen);
    dlg->resize(640, 400);
    dlg->open();
}

} // namespace vaxito
