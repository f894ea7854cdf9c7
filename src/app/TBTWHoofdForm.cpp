/*
 * Builds and runs the main window of the declaration program on top of the framework's database
 * main window. The constructor builds the menus and toolbar from the action table (HoofdActies),
 * reusing the framework's own actions by object name and creating the rest with their work
 * connected. The acties_ hash that results is what Actie and ZetActies look up from then on.
 * BouwVyn runs after the framework has built the pages: it hides each tabbed page's tabs, makes
 * status changes refresh the actions and caption, and hooks the address and ICP pages into the
 * window. The edit actions go to the focused grid or line edit.
 */
#include "app/TBTWHoofdForm.h"

#include "app/EersteStart.h"
#include "app/HoofdActies.h"
#include "app/HoofdRegels.h"
#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "framework/DocumentRegels.h"
#include "framework/RecenteBestanden.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynSubForm.h"
#include "model/Slots.h"
#include "model/Suppletie.h"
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
#include <map>
#include <sstream>

#ifndef VAXITO_VERSIE
// Default version, used when the build defines none; it appears in the caption and in the Info
// box.
#define VAXITO_VERSIE "1.0.0"
#endif

namespace vaxito {
namespace {

// Program name shown in the caption and in the Info box.
const char* const kProgramma = "Vaxito2021";
const char* const kExtensie = "O21a";

} // namespace

TBTWHoofdForm::TBTWHoofdForm(QWidget* parent) : TVynDbHoofdForm(parent) {
    setObjectName(QStringLiteral("TBTWHoofdForm"));
    // The menus are built here, so every table action is in acties_ from construction on.
    BouwMenus();
    resize(1100, 760);
}

void TBTWHoofdForm::BouwMenus() {
    // The framework's own actions.
    for (QAction* a :
         {acties().axNieuw, acties().axOpenen, acties().axOpslaan, acties().axOpslaanAls,
          acties().axNotitie, acties().axHelp, acties().axSchermafdruk})
        if (a) acties_.insert(a->objectName(), a);
    // The recent-file items are registered the same way; null slots are skipped.
    for (QAction* a : acties().axReopen)
        if (a) acties_.insert(a->objectName(), a);

    QMenuBar* balk = menuBar();
    QHash<QString, QMenu*> menus;
    std::map<int, QAction*> werkbalk;
    for (const HoofdActie& r : HoofdActies()) {
        const QString naam = QString::fromLatin1(r.naam);
        // An action is created only for a name not yet known and a row with a text. A row with
        // neither gets no action, and its menu entry is skipped (except axReopen).
        QAction* a = acties_.value(naam);
        if (!a && r.tekst) {
            a = new QAction(QString::fromUtf8(r.tekst), this);
            a->setObjectName(naam);
            if (r.toets)
                a->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(r.toets)));
            // An action on the focused text field leaves its keys to that field.
            if (r.veld) a->setShortcutContext(Qt::WidgetShortcut);
            a->setVisible(r.zichtbaar);
            // Without its work in this program it is present, and disabled.
            a->setEnabled(r.werk != nullptr);
            if (r.werk)
                connect(a, &QAction::triggered, this, [this, werk = r.werk] { (this->*werk)(); });
            acties_.insert(naam, a);
            addAction(a);
        }
        // SP_CustomBase in the table means "no icon".
        if (r.icoon != QStyle::SP_CustomBase && a) a->setIcon(style()->standardIcon(r.icoon));
        // The toolbar position is the map key, so std::map sorts the buttons; a later row with the
        // same position replaces the earlier one.
        if (r.werkbalk && a) werkbalk[r.werkbalk] = a;
        if (!r.menu) continue;
        // The reference into the hash lets the first row that names a menu create it and store it.
        // Menus therefore appear in the order the table first names them.
        QMenu*& menu = menus[QString::fromLatin1(r.menu)];
        if (!menu) menu = balk->addMenu(QString::fromUtf8(r.menu));
        if (r.scheiding) menu->addSeparator();
        // The axReopen row stands for the whole list of recent-file items, not for a single
        // action.
        if (naam == QStringLiteral("axReopen")) {
            for (QAction* heropen : acties().axReopen)
                if (heropen) menu->addAction(heropen);
        } else if (a) {
            menu->addAction(a);
        }
    }

    QToolBar* balkje = addToolBar(QStringLiteral("Werkbalk"));
    balkje->setObjectName(QStringLiteral("ActionToolBar"));
    balkje->setMovable(false);
    balkje->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Back and forward always come first, ahead of the table's buttons.
    if (acties().axTerug) balkje->addAction(acties().axTerug);
    if (acties().axVerder) balkje->addAction(acties().axVerder);
    // A separator goes in whenever the tens digit of the position changes. For example, positions
    // 11, 12 and 21 give "11 12 | 21". Because groep starts at 0, a first position of 10 or more
    // also gets a separator after back and forward.
    int groep = 0;
    for (const auto& [plaats, a] : werkbalk) {
        if (plaats / 10 != groep) balkje->addSeparator();
        groep = plaats / 10;
        balkje->addAction(a);
    }
    VerbindWerk();
    // Sets the first enabled states once all actions exist.
    ZetActies();
}

void TBTWHoofdForm::Afsluiten() {
    close();
}

void TBTWHoofdForm::ToonInfo() {
    QMessageBox::about(this, QStringLiteral("Info"),
                       QStringLiteral("%1 %2").arg(QString::fromLatin1(kProgramma),
                                                   QStringLiteral(VAXITO_VERSIE)));
}

void TBTWHoofdForm::ToonLeesMij() {
    // LeesMij.Txt is looked for beside the executable; on failure the message names the full path
    // it tried.
    const QString pad = QCoreApplication::applicationDirPath() + QStringLiteral("/LeesMij.Txt");
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        ToonMelding("LeesMij.Txt niet gevonden:\n\r" + pad.toStdString(), MeldingSoort::Fout, kOk);
        return;
    }
    QMessageBox::information(nullptr, QStringLiteral("LeesMij.Txt"),
                             QString::fromUtf8(f.readAll()));
}

namespace {

// The edit actions act on the focused control: a grid's cell through the grid (its undo list,
// block paste and the checks of its column), any other text field directly.
QLineEdit* Veld() {
    // Only a focused QLineEdit counts; other focused editors get no edit action.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

TKolomGrid* Grid() {
    // The walk goes up through the parents, so an editor inside a grid cell resolves to the grid.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* g = qobject_cast<TKolomGrid*>(w)) return g;
    return nullptr;
}

} // namespace

// The grid is tried first, so a line edit inside a grid uses the grid's undo list rather than its
// own. The same order holds for cut, copy and paste.
void TBTWHoofdForm::OngedaanMaken() {
    if (TKolomGrid* g = Grid())
        g->VoerUit(MenuActie::OngedaanMaken);
    else if (QLineEdit* e = Veld())
        e->undo();
}

void TBTWHoofdForm::Knippen() {
    if (TKolomGrid* g = Grid())
        g->VoerUit(MenuActie::Knip);
    else if (QLineEdit* e = Veld())
        e->cut();
}

void TBTWHoofdForm::Kopieren() {
    if (TKolomGrid* g = Grid())
        g->VoerUit(MenuActie::Kopieer);
    else if (QLineEdit* e = Veld())
        e->copy();
}

void TBTWHoofdForm::Plakken() {
    if (TKolomGrid* g = Grid())
        g->VoerUit(MenuActie::Plak);
    else if (QLineEdit* e = Veld())
        e->paste();
}

// These names are also the keys that GeefSubform looks up elsewhere in this window ("Algemeen",
// "ICP opgaaf"), so a rename must change those lookups too.
void TBTWHoofdForm::RegistreerSubforms() {
    RegistreerSubForm<TNbSfAdres>(QStringLiteral("Algemeen"));
    RegistreerSubForm<TfrmOB>(QStringLiteral("BTW aangifte"));
    RegistreerSubForm<TTNbSfICP>(QStringLiteral("ICP opgaaf"));
    RegistreerSubForm<TfrmSuppletie>(QStringLiteral("BTW Suppletie"));
}

void TBTWHoofdForm::BouwVyn() {
    // The base builds the subforms first; everything below looks them up.
    TVynDbHoofdForm::BouwVyn();
    for (int i = 0; i < AantalSubforms(); ++i) {
        auto* pagina = qobject_cast<TPaginaMetTabs*>(GeefSubform(SubformNaam(i)));
        if (!pagina) continue;
        // Inside the main window the table of contents chooses the sub-pages.
        pagina->Tabs()->hide();
        // A page's status change can alter read-only or send state, so the actions and caption are
        // recomputed.
        connect(pagina, &TPaginaMetTabs::statusGewijzigd, this, [this] {
            ZetActies();
            VulCaption();
        });
    }
    if (auto* adres = qobject_cast<TNbSfAdres*>(GeefSubform(QStringLiteral("Algemeen")))) {
        adres->kantoorMap = [this] { return KantoorMap(); };
        // Leaving the company data of a new client that has no file yet names it first.
        adres->naamgeving = [this] {
            // Naming is offered only when no document work is running (documentWerk_ is 0), the
            // declaration has no file, it has changes and it is writable. GeefNaam(false) keeps
            // what was typed.
            if (documentWerk_ == 0 && !HeeftDocument() && Document().Gewijzigd() && !AlleenLezen())
                GeefNaam(false);
        };
    }
    // The ICP page's VIES buttons are the main window's VIES actions: same work, same state.
    if (auto* icp = qobject_cast<TTNbSfICP*>(GeefSubform(QStringLiteral("ICP opgaaf")))) {
        // The button mirrors the action's enabled state through QAction::changed, and a click
        // triggers the action. Enabling the action is enough to keep both in step. A missing
        // button or action leaves the button as it is.
        auto koppel = [this](QPushButton* knop, const char* naam) {
            QAction* actie = acties_.value(QString::fromLatin1(naam));
            if (!knop || !actie) return;
            knop->setEnabled(actie->isEnabled());
            connect(actie, &QAction::changed, knop,
                    [knop, actie] { knop->setEnabled(actie->isEnabled()); });
            connect(knop, &QPushButton::clicked, actie, &QAction::trigger);
        };
        koppel(icp->btnVerificatieNieuw, "axVerificatieNieuwe");
        koppel(icp->btnVerificatieAlle, "axVerificatieAlle");
    }
    // The warning button beside the page opens the warnings, as F7 does.
    connect(this, &TVynHoofdForm::waarschuwingenGevraagd, this, &TBTWHoofdForm::ToonWaarschuwingen);
    // Room for the page names in the table of contents.
    if (Boom()) Boom()->setMinimumWidth(190);
    // The initial caption, once the pages exist.
    VulCaption();
}

void TBTWHoofdForm::StartHetProgramma() {
    TVynDbHoofdForm::StartHetProgramma();
    // After the framework's start the window opens on "Algemeen".
    AktiveerSubform(QStringLiteral("Algemeen"));
}

void TBTWHoofdForm::BepaalAlgemeneWaarschuwingen(TWarningList& lijst) {
    // The general warnings are those of the declaration itself, with 0 as the third argument.
    BepaalAangifteWaarschuwingen(Document().aangifte(), lijst, 0);
}

// Builds a path of the form "\subform\page", for example "\ICP opgaaf\" followed by the page name.
// A page index outside the list leaves the page part empty, as in "\Algemeen\".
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
    ActieToestand t;
    t.alleenLezen = AlleenLezen();
    t.suppletieVerzendbaar = SuppletieVerzendbaar(Document().aangifte());
    for (const HoofdActie& r : HoofdActies()) {
        QAction* a =
            r.werk && r.regel != ActieRegel::Kader ? Actie(QString::fromLatin1(r.naam)) : nullptr;
        if (a) a->setEnabled(ActieBruikbaar(r.regel, t));
    }
    // On the return page saving waits for a change.
    if (qobject_cast<TfrmOB*>(HuidigeSubform()) && acties().axOpslaan)
        acties().axOpslaan->setEnabled(acties().axOpslaan->isEnabled() && Document().Gewijzigd());
    if (QAction* plakken = Actie(QStringLiteral("axPlakken")))
        plakken->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

bool TBTWHoofdForm::OpenPagina(const QString& pad, int index) {
    // The table-of-contents index is tried first, then the path as an address. Last, the first
    // path part is read as a subform name.
    if (index >= 0 && GaNaarInhoud(index)) return true;
    if (pad.isEmpty()) return false;
    if (GaNaarAdres(pad)) return true;
    // Empty parts are dropped, so "\BTW aangifte\X" splits into "BTW aangifte" and "X".
    const QStringList delen = pad.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (delen.isEmpty()) return false;
    auto* pagina = qobject_cast<TPaginaMetTabs*>(GeefSubform(delen.first()));
    if (!pagina) return false;
    // A path the page does not recognise (a negative page) falls back to its first page.
    return AktiveerSubform(delen.first(), QString(), std::max(0, pagina->PaginaVanPad(pad)));
}

void TBTWHoofdForm::ToonWaarschuwingen() {
    // The shown page is committed first; if it refuses, no dialog appears and the user stays
    // there.
    if (TVynSubForm* sub = HuidigeSubform())
        if (!sub->VerlaatPagOk()) return;
    BepaalWaarschuwingen();
    auto* dlg = new TdlgWaarschuwingen(Waarschuwingen(), HuidigPaginaPad(), this);
    // The dialog deletes itself on close, and its link requests open pages through OpenPagina.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    connect(dlg, &TdlgWaarschuwingen::openPagina, this,
            [this](const QString& pad, int index) { OpenPagina(pad, index); });
    dlg->open();
}

std::filesystem::path TBTWHoofdForm::KantoorMap() {
    // Read from the storage areas in the settings each time, so a folder written there is used at
    // once.
    return Opslaggebieden(Settings()).Kantoor();
}

void TBTWHoofdForm::VerwerkIniBestand() {
    TVynDbHoofdForm::VerwerkIniBestand();
    // The takeover runs after the framework has read the settings files.
    NeemKantoorMapOver();
}

void TBTWHoofdForm::NeemKantoorMapOver() {
    // Where an earlier version kept it; read once and removed.
    const QString oudeSleutel = QStringLiteral("Vaxito2021Solo/Dir_Kantoor");
    QSettings oud;
    const std::string eerder = oud.value(oudeSleutel).toString().toStdString();
    // The old key is removed before the checks, so the takeover happens at most once even when its
    // value is not used.
    oud.remove(oudeSleutel);
    Instellingen& s = Settings();
    // An existing DirKantoor setting wins over the old value. The old text is UTF-8 here and is
    // converted to Windows-1252 for the settings file.
    if (!eerder.empty() &&
        !s.InstellingBestaat(instelling::DirKantoor.sectie, instelling::DirKantoor.naam))
        s.Schrijf(instelling::DirKantoor, Utf8NaarCp1252(eerder));
    // None set: this user's data folder, recorded where every reader looks.
    ZorgVoorMap(s, instelling::DirKantoor,
                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() +
                    "/Kantoor");
}

void TBTWHoofdForm::ToonKantoorgegevens() {
    std::filesystem::path map = KantoorMap();
    // With no folder set, the takeover runs again, which records the default folder.
    if (map.empty()) {
        NeemKantoorMapOver();
        map = KantoorMap();
    }
    auto* dlg = new TdlgKantoor(map, this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // A dialog that reports itself unusable is deleted unshown.
    if (!dlg->Bruikbaar()) {
        delete dlg;
        return;
    }
    connect(dlg, &TdlgKantoor::mapGewijzigd, this, [this](const QString& m) {
        // In the settings files, where the print-outs, the submissions and vaxito-cli read it.
        Settings().Schrijf(instelling::DirKantoor, Utf8NaarCp1252(m.toStdString()));
    });
    dlg->open();
}

void TBTWHoofdForm::ToonFoutenlijst() {
    const std::filesystem::path pad = LogBestandsNaam();
    // The whole log is read as bytes and converted from Windows-1252 before it is split into
    // entries, newest first.
    std::ifstream in(pad, std::ios::binary);
    std::ostringstream tekst;
    tekst << in.rdbuf();
    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("Foutenlijst"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog title is the log file's name without its folder.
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
