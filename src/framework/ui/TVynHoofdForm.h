#pragma once
// The main window of the framework: it hosts the sub-forms (one per part of the declaration, each
// with its pages), the table of contents as a tree beside the pages, the header with the sub-form
// tabs and the breadcrumb, the button bar and the information bar, and the navigation between
// pages, sub-forms and visited entries. The rules of that navigation live in
// framework/Inhoudsopgave.h; this class binds them to the widgets.
//
// The application derives from it (through TVynDbHoofdForm), registers its sub-forms in
// RegistreerSubforms and calls BouwVyn once after construction.

#include "document/AangifteDocument.h"
#include "foundation/TWarningList.h"
#include "framework/Inhoudsopgave.h"
#include "framework/Notities.h"
#include "framework/RecenteBestanden.h"
#include "framework/Voorkeuren.h"
#include "settings/InstellingTabel.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <climits>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedLayout;
class QSplitter;
class QTabBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vaxito {

class DocumentSignalen;
class Instellingen;
class Wachtwoordkluis;
class TVynSubForm;

class TVynHoofdForm : public QMainWindow {
    Q_OBJECT
public:
    using SubFormMaker = std::function<TVynSubForm*(AangifteDocument&, QWidget*)>;

    explicit TVynHoofdForm(QWidget* parent = nullptr);
    ~TVynHoofdForm() override;

    AangifteDocument& Document() { return *document_; }
    const AangifteDocument& Document() const { return *document_; }

    // ---- sub-forms --------------------------------------------------------------------------
    // Registers a sub-form class under a name; the order of registration is the order of tabs,
    // table of contents and next/previous.
    void RegistreerSubForm(const QString& naam, SubFormMaker maker);
    template <class T> void RegistreerSubForm(const QString& naam) {
        RegistreerSubForm(naam, [](AangifteDocument& d, QWidget* p) { return new T(d, p); });
    }
    // Creates a registered sub-form, places it over the page area and adds its entries to the
    // table of contents. Answers the existing one when it was created before.
    TVynSubForm* CreateSubForm(const QString& naam);
    TVynSubForm* GeefSubform(const QString& naam) const;
    TVynSubForm* HuidigeSubform() const { return huidige_; }
    int SubformIndex(const TVynSubForm* sub) const;
    QString SubformNaam(int index) const;
    int AantalSubforms() const { return static_cast<int>(gemaakt_.size()); }

    // Start-up: registers and creates the sub-forms, builds the tabs and starts the program.
    virtual void BouwVyn();

    // ---- navigation -------------------------------------------------------------------------
    // Shows a sub-form at a page (by name, else by number; -1 the first valid page, INT_MAX the
    // last). False when the shown page may not be left or no page applies.
    bool AktiveerSubform(const QString& naam, const QString& paginaNaam = {},
                         int paginaNummer = -1);
    // A valid page of a sub-form: -1 the first, INT_MAX the last, -2 the current one, otherwise n;
    // falls back to the first valid page; -1 when none applies.
    int GeldigePagina(TVynSubForm* sub, int n) const;
    bool VolgendePagina();
    bool VorigePagina();
    bool HeeftVolgendePagina() const;
    bool HeeftVorigePagina() const;
    // Next and previous sub-form in registration order; these wrap around.
    bool VolgendeSubform();
    bool VorigeSubform();
    bool HeeftVolgendeSubform() const;
    bool HeeftVorigeSubform() const;
    bool StartSubformViaTab(const QString& naam);

    const TTocList& Inhoud() const { return toc_; }
    int HuidigeInhoudsIndex() const { return tocIndex_; }
    const TNavigatieGeschiedenis& Geschiedenis() const { return geschiedenis_; }
    int ZoekInhoud(const QString& subform, const QString& pagina) const;
    bool GaNaarInhoud(int index);
    bool GaNaarInhoudsRegel(int index, bool vanuitBoom = false);
    // A breadcrumb address ("\BTW aangifte\Berekening"); "\" starts the first sub-form.
    bool GaNaarAdres(const QString& adres);
    bool GaNaarAdresTekst(const QString& tekst);
    bool VolgendeInhoudsRegel();
    bool VorigeInhoudsRegel();
    bool Terug();
    bool Verder();
    // Esc on a page: up to the enclosing entry.
    void Escape();
    // Finds the entry of what is shown and makes it the current one (breadcrumb, tab, tree,
    // back list).
    void SyncInhoud();
    QString Kruimelpad() const { return kruimelpad_; }

    // The start-up log: each logged step with the milliseconds it took.
    const QStringList& OpstartLog() const { return opstartLog_; }
    // "Opstartresultaten": the start-up log in a list window.
    void ToonOpstartLog();

    // ---- warnings ---------------------------------------------------------------------------
    TWarningList& Waarschuwingen() { return waarschuwingen_; }
    void BepaalWaarschuwingen();
    // The fixed warning of the current entry: replaced, or removed with level 0.
    void ZetVasteWaarschuwing(int niveau, const std::string& tekst);
    std::pair<int, std::string> GeefVasteWaarschuwing(int tocIndex) const;

    // ---- documents --------------------------------------------------------------------------
    // The application's constants (InitIniConst): name, settings section, title, the file
    // description of the open and save dialogs, the declaration extension and the version.
    struct IniConst {
        std::string toepassing = "Vaxito2021";
        std::string sectie = "Vaxito2021Solo";
        std::string titel = "Vaxito2021Solo";
        std::string beschrijving = "Aangifte Vaxito2021";
        std::string extensie = "O21a";
        std::string versie;
    };
    const IniConst& Constanten() const { return ini_; }
    Instellingen& Settings();
    // The credential store the settings keep the proxy password in; set before the settings are
    // first used (the program gives the desktop's store, tests a fake one).
    void ZetWachtwoordkluis(std::shared_ptr<Wachtwoordkluis> kluis) { kluis_ = std::move(kluis); }

    // A new, untitled document, after the open one was given up.
    virtual bool Nieuw();
    // The open dialog, after the open one was given up.
    virtual bool Openen();
    bool OpenBestand(const QString& naam);
    bool HeropenRecent(int n);
    // Opens a document again whose lock this program left behind (crash recovery).
    bool HeropenBestand(const QString& naam);
    // Reads a declaration (with or without its extension) and claims it.
    bool Leesgegevens(const QString& naam);
    bool Opslaan();
    bool OpslaanAls();
    // May the open document be given up: saved, discarded or kept (the close question).
    bool SluitDocumentAf();
    void ResetAlles();
    bool ControleerBestand(const QString& bestand);
    virtual void ZetAlleenLezen(bool alleenLezen);
    bool AlleenLezen() const { return alleenLezen_; }
    int SlotStatus() const { return slotStatus_; }
    bool HeeftDocument() const;
    bool KanOpslaan() const;
    QString HuidigDocument() const; // the path without extension; empty when untitled
    QString OpslagMap() const { return opslagMap_; }
    void ZetOpslagMap(const QString& map) { opslagMap_ = map; }
    virtual void VulCaption();

    // A tick of the autosave timer: a snapshot of the declaration is saved on a worker thread,
    // so the window keeps taking keys; AutomatischOpslaanKlaar reports its outcome.
    void AutomatischOpslaan();
    void AutomatischOpslaanKlaar();
    void ZetAutomatischOpslaan(bool aan) { automatischOpslaan_ = aan; }
    bool IsAutomatischOpslaan() const { return automatischOpslaan_; }
    QTimer* AutoOpslaanTimer() const { return autoTimer_; }
    // Batch modes of the year conversion: no settings, no questions, no locks (batch); failures
    // passed on (bulk); messages logged, not shown (stil).
    bool batch = false;
    bool bulk = false;
    bool stil = false;

    const TRecenteBestanden& Recent() const { return recent_; }
    void BijwerkenRecent();
    void WijzigBestandsMenu();

    // Notes of the shown page.
    void BewerkNotitie();
    void ZetNotitie(const QStringList& regels);
    QStringList Notitie(int subformIndex, int pagina) const;

    // ---- language -------------------------------------------------------------------------
    // Switches pages, menus and toolbar between Dutch (0) and English (1) at once and keeps the
    // choice ("Taal").
    void ZetTaal(int taal);
    int HuidigeTaal() const { return taal_; }

    // ---- start-up, close and a second start ------------------------------------------------
    // The program's arguments (without the program itself); by default the application's.
    void ZetOpdrachtregel(const QStringList& argumenten) {
        argumenten_ = argumenten;
        argumentenGezet_ = true;
    }
    // A second start handed over its document: the window comes to the front and opens it.
    void OpenViaTweedeStart(const QString& document);
    // Whether the previous run ended cleanly, as read at start-up.
    bool VorigeKeerCorrectAfgesloten() const { return correctAfgesloten_; }
    void BijAfsluiten();

    // ---- preferences, colours, help, screen print -----------------------------------------
    void HaalPersoonlijkeInstellingen();
    void PasVoorkeurenToe(const TVoorkeuren& v);
    // Applies and keeps the preferences (the preferences dialog's OK).
    void BewaarVoorkeuren(const TVoorkeuren& v);
    const TVoorkeuren& Voorkeuren() const { return voorkeuren_; }
    // Colour scheme W, G, N, Z, S (the system's) or R (read-only document).
    void ZetKleurSchema(char letter);
    char KleurSchema() const { return schema_; }
    // F1: the help topic of what is shown.
    void Help();
    // The help topic of a keyword, else the contents. The framework has no manual of its own and
    // says "Geen help beschikbaar"; the application shows its manual. Dialogs and forms open
    // their help through this.
    virtual void OpenHelp(const QString& trefwoord);
    // Alt+F12: an image of the window to the printer, or to a PDF file without a printer.
    bool DrukSchermAf();

    // ---- widgets ----------------------------------------------------------------------------
    QTreeWidget* Boom() const { return boom_; }
    QTabBar* Tabs() const { return tabs_; }
    QWidget* Kruimelbalk() const { return kruimelbalk_; }
    QLabel* Kop() const { return kop_; }
    QPushButton* KnopVorige() const { return knopVorige_; }
    QPushButton* KnopVolgende() const { return knopVolgende_; }
    QToolButton* KnopNotitie() const { return sbNotitie_; }
    QToolButton* KnopWaarschuwing() const { return sbWaarschuwing_; }
    QLabel* InfoLabel() const { return infoLabel_; }
    // The four fields of the information bar.
    QLabel* InfoVeld(int i) const { return infoVelden_.at(static_cast<std::size_t>(i)); }
    QWidget* PaginaGebied() const { return pFormulier_; }

    // The standard actions of the frame; the application puts them into its menu and toolbar.
    struct Acties {
        QAction* axTerug = nullptr;
        QAction* axVerder = nullptr;
        QAction* axVorige = nullptr;
        QAction* axVolgende = nullptr;
        QAction* axVorigeSubform = nullptr;
        QAction* axVolgendeSubform = nullptr;
        QAction* axVorigeRegel = nullptr;
        QAction* axVolgendeRegel = nullptr;
        QAction* axAktiveerTree = nullptr;
        QAction* axNieuw = nullptr;
        QAction* axOpenen = nullptr;
        QAction* axOpslaan = nullptr;
        QAction* axOpslaanAls = nullptr;
        QAction* axNotitie = nullptr;
        QAction* axHelp = nullptr;
        QAction* axSchermafdruk = nullptr;
        QAction* axReopen[9] = {};
    };
    const Acties& acties() const { return acties_; }
    // Sets which actions apply to what is shown (Terug, Verder, Vorige, Volgende...).
    virtual void ZetActies();

signals:
    void inhoudsIndexGewijzigd(int index);
    void subformGestart(int subformIndex);
    void waarschuwingenGewijzigd();
    // The warning button beside the page was clicked: the application shows the warnings.
    void waarschuwingenGevraagd();
    void alleenLezenGewijzigd(bool alleenLezen);
    void recentGewijzigd(const QStringList& lijst);
    void taalGewijzigd(int taal);
    void kleurGewijzigd(char schema);

protected:
    // Hooks for the application.
    virtual void RegistreerSubforms() {}
    virtual void StartHetProgramma();
    virtual void StartEersteSubform();
    virtual void BepaalAlgemeneWaarschuwingen(TWarningList& /*lijst*/) {}
    // The entries of a sub-form: its own entry, then one per page with a name. A sub-form with
    // nested pages is described by overriding this.
    virtual std::vector<TTocRec> BouwInhoud(TVynSubForm* sub, const QString& naam);
    // Esc on the first page of a sub-form.
    virtual void EscapeBovenaan() {}
    // Fills the constants; the application sets its own and calls the inherited one.
    virtual void InitIniConst() {}
    // Opens the declaration and claims it. The base takes the lock and refuses a lock held
    // elsewhere; TVynDbHoofdForm asks what to do.
    virtual AangifteDocument::OpenResultaat BestandsToegang(const std::filesystem::path& pad);
    // The file dialogs; an empty answer is a cancel.
    virtual QString KiesOpenBestand();
    virtual QString KiesOpslaanBestand(const QString& voorstel);
    // The name "Opslaan als" proposes for a document without a file (without extension).
    virtual QString VoorstelNaam() const;
    virtual void NaOpenen() {}
    // Start-up: the program's settings section (version, "Correct_afgesloten", folders).
    virtual void VerwerkIniBestand();
    // Opens the document named on the command line; true when one was opened.
    bool OpenDocumentViaParameter();
    // "/s" on the command line: open the document of the second argument.
    bool CheckAutoOpenBestand();
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

public:
    // The help keyword of what is shown: the shown page's own keyword, else its page key, else
    // its entry's name with underscores for spaces.
    virtual QString HelpSleutel() const;

protected:
    virtual QString HuidigePrinter() const;
    virtual QString KiesPdfBestand();
    void ZetSlotStatus(int status) { slotStatus_ = status; }
    // Above zero while the window saves or gives up its document, or commits the page for work
    // on it: the page is committed then, not left.
    int documentWerk_ = 0;
    bool BewaarGegevens(std::string* fout);
    void MarkeerInhoud();
    void ToonWaarschuwingKnop();

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Registratie {
        QString naam;
        SubFormMaker maker;
    };
    struct Gemaakt {
        QString naam;
        TVynSubForm* form;
    };

    void BouwFrame();
    void MaakActies();
    void BouwBoom();
    void KiesInBoom();
    void BoomGekozen(QTreeWidgetItem* item);
    void ZetKruimelpad(const QString& adres);
    void ZetActieveTab(const QString& naam);
    void TekenNiveaus();
    void Log(const std::string& stap);
    void Rust();
    void OpenAllesEnRekenDoor();
    void SchrijfNotitiesInAangifte();
    void ToonNotitieKnop();
    std::string DocNaam() const; // UTF-8, for messages
    // Writes a setting unless the program runs in batch mode; the recent files by their own keys.
    void Schrijf(const Instelling& instelling, const std::string& waarde);
    void Schrijf(const std::string& sleutel, const std::string& waarde);

    std::unique_ptr<AangifteDocument> document_;
    DocumentSignalen* signalen_ = nullptr;
    std::vector<Registratie> geregistreerd_;
    std::vector<Gemaakt> gemaakt_;
    TVynSubForm* huidige_ = nullptr;

    TTocList toc_;
    int tocIndex_ = -1;
    TNavigatieGeschiedenis geschiedenis_;
    TWarningList waarschuwingen_;
    struct VasteWaarschuwing {
        int tocIndex;
        int niveau;
        std::string tekst;
    };
    std::vector<VasteWaarschuwing> vast_;
    QString kruimelpad_;
    bool vanuitBoom_ = false;
    bool bouwtBoom_ = false;

    QLabel* kop_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QWidget* kruimelbalk_ = nullptr;
    QHBoxLayout* kruimelLayout_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTreeWidget* boom_ = nullptr;
    QWidget* pFormulier_ = nullptr;
    QStackedLayout* stapel_ = nullptr;
    QToolButton* sbNotitie_ = nullptr;
    QToolButton* sbWaarschuwing_ = nullptr;
    QPushButton* knopVorige_ = nullptr;
    QPushButton* knopVolgende_ = nullptr;
    QLabel* infoLabel_ = nullptr;
    std::vector<QLabel*> infoVelden_;
    Acties acties_;
    QStringList opstartLog_;
    IniConst ini_;
    std::unique_ptr<Instellingen> instellingen_;
    std::shared_ptr<Wachtwoordkluis> kluis_;
    QString opslagMap_;
    bool alleenLezen_ = false;
    int slotStatus_ = 0;
    bool automatischOpslaan_ = false;
    bool sluitend_ = false;
    QTimer* autoTimer_ = nullptr;
    TRecenteBestanden recent_;
    std::vector<GehechteNotitie> notities_; // subform: registration name, UTF-8; lines Windows-1252
    std::vector<TNotitie> notitieOpslag_;   // Windows-1252, as read
    int taal_ = 0;
    TVoorkeuren voorkeuren_;
    char schema_ = 0;
    char gebruikersSchema_ = 'W';
    QStringList argumenten_;
    bool argumentenGezet_ = false;
    bool correctAfgesloten_ = true;
    bool toonOpstartLog_ = false; // "LogTime": the start-up times are shown at the end of start-up
    std::string laatsteDocument_;
    QElapsedTimer opstartKlok_;
};

} // namespace vaxito
