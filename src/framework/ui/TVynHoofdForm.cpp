/*
 * Builds and drives the main window: a header with the client name, breadcrumb and sub-form tabs;
 * a contents tree beside a stack of sub-form pages; a button bar; and a four-field status bar.
 * Sub-forms are registered by name, created once in BouwVyn and kept in gemaakt_. Their order
 * there fixes the sub-form index used by the table of contents (toc_), the tabs and the
 * navigation. Every move goes through AktiveerSubform or GaNaarInhoudsRegel, and SyncInhoud then
 * brings tocIndex_, history, breadcrumb, tab, tree and actions into line. Warnings are recomputed
 * on each document change and marked per contents entry as levels that the tree shows.
 */
#include "framework/ui/TVynHoofdForm.h"

#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "framework/Opstart.h"
#include "framework/ui/DialoogHelp.h"
#include "framework/ui/DocumentSignalen.h"
#include "framework/ui/TVynSubForm.h"
#include "framework/ui/TfrmResults.h"
#include "settings/Instellingen.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace vaxito {

namespace {

// Plain UTF-8 conversions between Qt strings and standard strings.
std::string Utf8(const QString& s) {
    return s.toStdString();
}

QString Tekst(const std::string& s) {
    return QString::fromStdString(s);
}

// Component names carry underscores where the registration name has spaces.
QString ComponentNaam(const QString& naam) {
    QString uit = naam;
    return uit.replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

TVynHoofdForm::TVynHoofdForm(QWidget* parent)
    : QMainWindow(parent), document_(std::make_unique<AangifteDocument>()) {
    setObjectName(QStringLiteral("HoofdForm"));
    // The adapter has the window as parent but is deleted explicitly in the destructor, before the
    // document.
    signalen_ = new DocumentSignalen(*document_, this);
    ini_.versie = VAXITO_VERSIE;
    BouwFrame();
    MaakActies();
    // Automatic saving every five minutes, from the end of the start-up on.
    autoTimer_ = new QTimer(this);
    autoTimer_->setObjectName(QStringLiteral("AutoOpslaanTimer"));
    autoTimer_->setInterval(300000);
    connect(autoTimer_, &QTimer::timeout, this, [this] { AutomatischOpslaan(); });
    // An automatic save writes on a worker thread; its outcome comes back to this thread.
    document_->ZetAchtergrondKlaar([this] {
        QMetaObject::invokeMethod(
            this, [this] { AutomatischOpslaanKlaar(); }, Qt::QueuedConnection);
    });
    // The warnings follow every change of the declaration.
    connect(signalen_, &DocumentSignalen::herberekend, this, [this] { BepaalWaarschuwingen(); });
    connect(signalen_, &DocumentSignalen::vervangen, this, [this] { BepaalWaarschuwingen(); });
    // F1 in the forms and dialogs opens help through the main window while it exists.
    TVynBasisForm::ZetHelpOpener([venster = QPointer<TVynHoofdForm>(this)](
                                     const std::string& trefwoord, const std::string& pagina) {
        // The opener holds a QPointer, so a call after the window is gone does nothing. An empty
        // keyword falls back to the page name, with spaces turned into underscores.
        if (venster)
            venster->OpenHelp(QString::fromStdString(trefwoord.empty() ? pagina : trefwoord)
                                  .replace(QLatin1Char(' '), QLatin1Char('_')));
    });
    // The general help opener passes the keyword on unchanged.
    ZetAlgemeneHelpOpener([venster = QPointer<TVynHoofdForm>(this)](const QString& trefwoord) {
        if (venster) venster->OpenHelp(trefwoord);
    });
}

TVynHoofdForm::~TVynHoofdForm() {
    // A background save finishes while the window is whole; its news, posted to the window, goes
    // with it.
    document_->WachtOpAchtergrond();
    // The focus leaves while every control is whole: a grid's editor that lost the focus during
    // the grid's own destruction would call into a half-destroyed grid.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
    // The sub-forms and the signal adapter observe the document: they go before it does.
    for (auto& g : gemaakt_) delete g.form;
    gemaakt_.clear();
    delete signalen_;
}

// ---- frame ---------------------------------------------------------------------------------

void TVynHoofdForm::BouwFrame() {
    // All parts belong to this frame, which becomes the central widget at the end.
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("VynHoofdFrame"));
    auto* kolom = new QVBoxLayout(frame);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(0);

    // Header: the client name, the sub-form tabs and the breadcrumb.
    auto* kopPaneel = new QWidget(frame);
    kopPaneel->setObjectName(QStringLiteral("Header"));
    auto* kopLayout = new QVBoxLayout(kopPaneel);
    kopLayout->setContentsMargins(9, 4, 9, 0);
    kopLayout->setSpacing(2);
    auto* kopRij = new QHBoxLayout;
    kop_ = new QLabel(kopPaneel);
    kop_->setObjectName(QStringLiteral("lblKop"));
    QFont vet = kop_->font();
    vet.setBold(true);
    // The client name is bold, at 1.3 times the default point size.
    vet.setPointSizeF(vet.pointSizeF() * 1.3);
    kop_->setFont(vet);
    kopRij->addWidget(kop_);
    kopRij->addStretch(1);
    kopLayout->addLayout(kopRij);
    kruimelbalk_ = new QWidget(kopPaneel);
    kruimelbalk_->setObjectName(QStringLiteral("Kruimelpad"));
    kruimelLayout_ = new QHBoxLayout(kruimelbalk_);
    kruimelLayout_->setContentsMargins(0, 0, 0, 0);
    kruimelLayout_->setSpacing(0);
    // The trailing stretch keeps the breadcrumb left-aligned; ZetKruimelpad removes it with the
    // parts and adds a new one.
    kruimelLayout_->addStretch(1);
    kopLayout->addWidget(kruimelbalk_);
    tabs_ = new QTabBar(kopPaneel);
    tabs_->setObjectName(QStringLiteral("Tabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    // Tabs never take the focus.
    tabs_->setFocusPolicy(Qt::NoFocus);
    kopLayout->addWidget(tabs_);
    kolom->addWidget(kopPaneel);
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int i) {
        // A click activates the sub-form whose name is in the tab's data. StartSubformViaTab puts
        // the highlight back when the activation fails.
        if (i >= 0) StartSubformViaTab(tabs_->tabData(i).toString());
    });

    // Middle: the table of contents beside the pages.
    splitter_ = new QSplitter(Qt::Horizontal, frame);
    splitter_->setObjectName(QStringLiteral("Splitter"));
    splitter_->setContentsMargins(9, 9, 0, 9);
    boom_ = new QTreeWidget(splitter_);
    boom_->setObjectName(QStringLiteral("pTreeList"));
    // Column 0 holds the name, 1 the warning icon, 2 the local warning icon and 3 the contents
    // index as text. The index is also stored as user data in column 0.
    boom_->setColumnCount(4);
    boom_->setHeaderLabels({QStringLiteral("Rubriek"), QString(), QString(), QString()});
    boom_->header()->setStretchLastSection(false);
    boom_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    boom_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    boom_->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    boom_->header()->resizeSection(1, 22);
    boom_->header()->resizeSection(2, 22);
    boom_->setColumnHidden(2, true); // local warnings: shown only when in use
    boom_->setColumnHidden(3, true); // the entry's index
    boom_->setHeaderHidden(true);
    boom_->setMinimumWidth(40);
    boom_->setRootIsDecorated(true);
    // Keys in the tree go through eventFilter for the window's own navigation.
    boom_->installEventFilter(this);
    connect(boom_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { BoomGekozen(item); });
    // A click and an activation both lead to BoomGekozen.
    connect(boom_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { BoomGekozen(item); });

    pFormulier_ = new QWidget(splitter_);
    pFormulier_->setObjectName(QStringLiteral("pFormulier"));
    auto* pagina = new QVBoxLayout(pFormulier_);
    pagina->setContentsMargins(0, 0, 9, 0);
    pagina->setSpacing(0);
    auto* knoppenRij = new QHBoxLayout;
    knoppenRij->setContentsMargins(0, 0, 0, 0);
    knoppenRij->addStretch(1);
    sbWaarschuwing_ = new QToolButton(pFormulier_);
    sbWaarschuwing_->setObjectName(QStringLiteral("sbWarningLocaal"));
    sbWaarschuwing_->setAutoRaise(true);
    sbWaarschuwing_->setFixedSize(24, 24);
    sbWaarschuwing_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    // The warning and note buttons start hidden; ToonWaarschuwingKnop and ToonNotitieKnop show
    // them for the shown page.
    sbWaarschuwing_->setVisible(false);
    connect(sbWaarschuwing_, &QToolButton::clicked, this, &TVynHoofdForm::waarschuwingenGevraagd);
    knoppenRij->addWidget(sbWaarschuwing_);
    sbNotitie_ = new QToolButton(pFormulier_);
    sbNotitie_->setObjectName(QStringLiteral("sbNotitie"));
    sbNotitie_->setAutoRaise(true);
    sbNotitie_->setFixedSize(24, 24);
    sbNotitie_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    sbNotitie_->setVisible(false);
    knoppenRij->addWidget(sbNotitie_);
    auto* knoppenVlak = new QWidget(pFormulier_);
    knoppenVlak->setLayout(knoppenRij);
    knoppenVlak->setFixedHeight(24);
    pagina->addWidget(knoppenVlak);
    // One stacked page per created sub-form, each added by CreateSubForm.
    stapel_ = new QStackedLayout;
    pagina->addLayout(stapel_, 1);
    splitter_->addWidget(boom_);
    splitter_->addWidget(pFormulier_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // The tree starts at 180 pixels and the pages at 640; only the pages grow with the window.
    splitter_->setSizes({180, 640});
    kolom->addWidget(splitter_, 1);

    // Button bar: information label, Vorige and Volgende at the right edge.
    auto* balk = new QWidget(frame);
    balk->setObjectName(QStringLiteral("pKnoppenbalk"));
    auto* balkLayout = new QHBoxLayout(balk);
    balkLayout->setContentsMargins(9, 2, 4, 2);
    balkLayout->setSpacing(2);
    infoLabel_ = new QLabel(balk);
    infoLabel_->setObjectName(QStringLiteral("lblInfo"));
    balkLayout->addWidget(infoLabel_, 1);
    knopVorige_ = new QPushButton(QStringLiteral("Vorige"), balk);
    knopVorige_->setObjectName(QStringLiteral("sbVorige"));
    // The page buttons never take the focus, so clicking one leaves the focus where it was.
    knopVorige_->setFocusPolicy(Qt::NoFocus);
    knopVorige_->setMinimumWidth(75);
    balkLayout->addWidget(knopVorige_);
    knopVolgende_ = new QPushButton(QStringLiteral("Volgende"), balk);
    knopVolgende_->setObjectName(QStringLiteral("sbVolgende"));
    knopVolgende_->setFocusPolicy(Qt::NoFocus);
    knopVolgende_->setMinimumWidth(75);
    balkLayout->addWidget(knopVolgende_);
    kolom->addWidget(balk);
    connect(knopVorige_, &QPushButton::clicked, this, [this] { VorigePagina(); });
    connect(knopVolgende_, &QPushButton::clicked, this, [this] { VolgendePagina(); });

    // Information bar: four fields.
    for (int i = 0; i < 4; ++i) {
        auto* veld = new QLabel(statusBar());
        veld->setObjectName(QStringLiteral("InfoBar%1").arg(i));
        // The first field takes the spare width.
        statusBar()->addWidget(veld, i == 0 ? 1 : 0);
        infoVelden_.push_back(veld);
    }
    setCentralWidget(frame);
    resize(855, 639);
}

void TVynHoofdForm::MaakActies() {
    // Each action is a window shortcut added to the main window, so it works anywhere in the
    // window.
    auto maak = [this](const QString& naam, const QString& tekst, QList<QKeySequence> toetsen,
                       auto&& werk) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(naam);
        a->setShortcuts(toetsen);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setAutoRepeat(false); // a held key moves one step
        connect(a, &QAction::triggered, this, werk);
        addAction(a);
        return a;
    };
    acties_.axTerug = maak(QStringLiteral("axTerug"), QStringLiteral("&Terug"),
                           {QKeySequence(Qt::ALT | Qt::Key_Left)}, [this] { Terug(); });
    acties_.axVerder = maak(QStringLiteral("axVerder"), QStringLiteral("&Verder"),
                            {QKeySequence(Qt::ALT | Qt::Key_Right)}, [this] { Verder(); });
    acties_.axVorige = maak(QStringLiteral("axVorige"), QStringLiteral("Vorige"),
                            {QKeySequence(Qt::Key_PageUp)}, [this] { VorigePagina(); });
    acties_.axVolgende = maak(QStringLiteral("axVolgende"), QStringLiteral("Volgende"),
                              {QKeySequence(Qt::Key_PageDown)}, [this] { VolgendePagina(); });
    acties_.axVorigeSubform = maak(QStringLiteral("axVorigeSubform"), QString(),
                                   {QKeySequence(Qt::ALT | Qt::Key_PageUp)}, [this] {
                                       // Alt+PageUp and Alt+PageDown stop at the first and last
                                       // sub-form, although VorigeSubform and VolgendeSubform
                                       // would wrap around.
                                       if (HeeftVorigeSubform()) VorigeSubform();
                                   });
    acties_.axVolgendeSubform = maak(QStringLiteral("axVolgendeSubform"), QString(),
                                     {QKeySequence(Qt::ALT | Qt::Key_PageDown)}, [this] {
                                         if (HeeftVolgendeSubform()) VolgendeSubform();
                                     });
    // Ctrl+Shift+Tab is listed with both Tab and Backtab because Qt can deliver Shift+Tab as
    // Backtab.
    acties_.axVorigeRegel = maak(QStringLiteral("axVorigeRegel"), QString(),
                                 {QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
                                 [this] { VorigeInhoudsRegel(); });
    acties_.axVolgendeRegel =
        maak(QStringLiteral("axVolgendeRegel"), QString(),
             {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
             [this] { VolgendeInhoudsRegel(); });
    acties_.axNieuw = maak(QStringLiteral("axNieuw"), QStringLiteral("&Nieuw aangiftebestand"),
                           {QKeySequence(Qt::CTRL | Qt::Key_N)}, [this] { Nieuw(); });
    acties_.axOpenen =
        maak(QStringLiteral("axOpenen"), QStringLiteral("&Openen..."),
             {QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::CTRL | Qt::Key_F12)},
             [this] { Openen(); });
    acties_.axOpslaan =
        maak(QStringLiteral("axOpslaan"), QStringLiteral("O&pslaan"),
             {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::SHIFT | Qt::Key_F12)},
             [this] { Opslaan(); });
    acties_.axOpslaanAls = maak(QStringLiteral("axOpslaanAls"), QStringLiteral("Op&slaan als..."),
                                {QKeySequence(Qt::Key_F12)}, [this] { OpslaanAls(); });
    acties_.axNotitie = maak(QStringLiteral("axNotitie"), QStringLiteral("&Notitie"),
                             {QKeySequence(Qt::Key_F8)}, [this] { BewerkNotitie(); });
    connect(sbNotitie_, &QToolButton::clicked, this, [this] { BewerkNotitie(); });
    acties_.axHelp = maak(QStringLiteral("axHelp"), QStringLiteral("&Help bij dit scherm"),
                          {QKeySequence(Qt::Key_F1)}, [this] { Help(); });
    acties_.axSchermafdruk =
        maak(QStringLiteral("axSchermafdruk"), QStringLiteral("Sc&hermafdruk"),
             {QKeySequence(Qt::ALT | Qt::Key_F12)}, [this] { DrukSchermAf(); });
    // Nine hidden reopen entries for the recent-file list, numbered 1 to 9.
    for (int i = 0; i < 9; ++i) {
        acties_.axReopen[i] = maak(QStringLiteral("axReopen%1").arg(i + 1), QString(), {},
                                   [this, i] { HeropenRecent(i + 1); });
        acties_.axReopen[i]->setVisible(false);
    }
    acties_.axAktiveerTree =
        maak(QStringLiteral("axAktiveerTree"), QString(),
             {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)},
             [this] { boom_->setFocus(Qt::ShortcutFocusReason); });
}

// ---- sub-forms -----------------------------------------------------------------------------

void TVynHoofdForm::RegistreerSubForm(const QString& naam, SubFormMaker maker) {
    // Registering only records the maker. BouwVyn then creates the forms in registration order,
    // and that order becomes the sub-form order.
    geregistreerd_.push_back({naam, std::move(maker)});
}

TVynSubForm* TVynHoofdForm::GeefSubform(const QString& naam) const {
    // Looks up created forms only, comparing names with ZelfdeNaam.
    for (const auto& g : gemaakt_)
        if (ZelfdeNaam(Utf8(g.naam), Utf8(naam))) return g.form;
    return nullptr;
}

int TVynHoofdForm::SubformIndex(const TVynSubForm* sub) const {
    // The position in gemaakt_ is the sub-form index; the result is -1 for a form that was not
    // created, and for null.
    for (std::size_t i = 0; i < gemaakt_.size(); ++i)
        if (gemaakt_[i].form == sub) return static_cast<int>(i);
    return -1;
}

QString TVynHoofdForm::SubformNaam(int index) const {
    if (index < 0 || index >= AantalSubforms()) return {};
    return gemaakt_[static_cast<std::size_t>(index)].naam;
}

std::vector<TTocRec> TVynHoofdForm::BouwInhoud(TVynSubForm* sub, const QString& naam) {
    // Example: pages Algemeen, blank and Extra_info give the sub-form's own entry at level 1 (page
    // -1), then Algemeen at level 2 with page 0 and "Extra info" with page 2. Blank names are
    // skipped but keep their index.
    std::vector<TTocRec> recs;
    TTocRec eigen;
    eigen.naam = Utf8(naam);
    eigen.niveau = 1;
    eigen.paginaIndex = -1;
    recs.push_back(eigen);
    const QStringList& paginas = sub->Paginas();
    for (int i = 0; i < paginas.size(); ++i) {
        const QString p = paginas[i].trimmed();
        if (p.isEmpty()) continue;
        TTocRec r;
        r.naam = Utf8(QString(paginas[i]).replace(QLatin1Char('_'), QLatin1Char(' ')));
        r.niveau = 2;
        r.paginaIndex = i;
        recs.push_back(r);
    }
    return recs;
}

TVynSubForm* TVynHoofdForm::CreateSubForm(const QString& naam) {
    // Creating twice is harmless: an existing form is returned as it is.
    if (TVynSubForm* bestaand = GeefSubform(naam)) return bestaand;
    for (const auto& r : geregistreerd_) {
        if (!ZelfdeNaam(Utf8(r.naam), Utf8(naam))) continue;
        Log("TVynHoofdForm.CreateSubForm: " + Utf8(r.naam));
        // The form gets the page area as parent and the registration name as object name, with
        // spaces turned into underscores.
        TVynSubForm* sub = r.maker(*document_, pFormulier_);
        sub->setObjectName(ComponentNaam(r.naam));
        stapel_->addWidget(sub);
        // The window filters the form's keys to catch an unused Esc.
        sub->installEventFilter(this);
        // Taken before the push, so it equals the new entry's position.
        const int index = AantalSubforms();
        gemaakt_.push_back({r.naam, sub});
        // Plaats: the page list and the entries of the table of contents.
        sub->GaNaarPagina(-1); // fills the page list without showing a page
        for (TTocRec& rec : BouwInhoud(sub, r.naam)) toc_.VoegInhoudsRegelToe(rec, index);
        // A page change inside a sub-form updates the contents only while that form is the current
        // one.
        connect(sub, &TVynSubForm::paginaGewijzigd, this, [this, sub] {
            if (sub == huidige_) SyncInhoud();
        });
        const int tab = tabs_->addTab(r.naam);
        tabs_->setTabData(tab, r.naam);
        // A name starting with # gets a disabled tab, and StartSubformViaTab refuses such names as
        // well.
        tabs_->setTabEnabled(tab, !r.naam.startsWith(QLatin1Char('#')));
        return sub;
    }
    // An unregistered name gives null.
    return nullptr;
}

void TVynHoofdForm::BouwVyn() {
    Log("TVynHoofdForm.BouwVyn");
    // The command-line arguments without the program name, unless they were set earlier.
    if (!argumentenGezet_) argumenten_ = QCoreApplication::arguments().mid(1);
    RegistreerSubforms();
    for (const auto& r : geregistreerd_) CreateSubForm(r.naam);
    // Settings, recovery and start are guarded together. An exception shows one error and skips
    // the rest, the auto-save timer included; CheckAutoOpenBestand and the log still run.
    try {
        InitIniConst();
        Settings();
        VerwerkIniBestand();
        HaalPersoonlijkeInstellingen();
        recent_.Lees([this](const std::string& k) {
            return Cp1252NaarUtf8(Settings().LeesInstelling(ini_.sectie, k, ""));
        });
        VulCaption();
        notitieOpslag_.clear();
        // Crash recovery: a document on the command line first; after an unclean end the last
        // document is opened again (its lock, left by the crashed run, is stale).
        const bool viaParameter = OpenDocumentViaParameter();
        // Reopening after an unclean end happens only when no document came from the command line.
        switch (BepaalHerstel(correctAfgesloten_, laatsteDocument_, viaParameter)) {
        case Herstel::Heropen:
            if (!viaParameter) {
                ToonMelding(Utf8NaarCp1252(HerstelMelding(ini_.toepassing, laatsteDocument_)),
                            MeldingSoort::Waarschuwing);
                // The message names the application and the document before the document is
                // reopened.
                HeropenBestand(QString::fromStdString(laatsteDocument_));
            }
            break;
        case Herstel::LegeRecent:
            // The first recent entry is emptied and the file menu rebuilt to match.
            recent_.LegeEersteRegel();
            WijzigBestandsMenu();
            break;
        case Herstel::Niets:
            break;
        }
        StartHetProgramma();
        // The auto-save timer starts only after a start-up without exceptions.
        autoTimer_->start();
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij opstarten:\r\n") + e.what());
    }
    CheckAutoOpenBestand();
    Log("Einde opstarten");
    if (toonOpstartLog_) ToonOpstartLog();
}

void TVynHoofdForm::ToonOpstartLog() {
    // A window of its own beside the main window, so that start-up does not wait for it.
    std::vector<std::string> regels;
    for (const QString& r : std::as_const(opstartLog_))
        regels.push_back(Utf8NaarCp1252(r.toStdString()));
    // Non-modal and deleted on close.
    auto* venster = new TfrmResults("Opstartresultaten", regels, this);
    venster->setAttribute(Qt::WA_DeleteOnClose);
    venster->setModal(false);
    venster->show();
}

void TVynHoofdForm::StartHetProgramma() {
    Log("TVynHoofdForm.StartHetProgramma");
    StartEersteSubform();
}

void TVynHoofdForm::StartEersteSubform() {
    // Nothing starts when no sub-form was created.
    if (!gemaakt_.empty()) AktiveerSubform(gemaakt_.front().naam);
}

// ---- navigation ----------------------------------------------------------------------------

int TVynHoofdForm::GeldigePagina(TVynSubForm* sub, int n) const {
    // Maps a requested page to a valid one. -1 asks for the first valid page, INT_MAX for the last
    // and -2 for the current page; an invalid or out-of-range page falls back to the first valid
    // one. Example: pages 0 to 3 with only 1 and 3 valid give 1 for n = 2 and 3 for INT_MAX. -1
    // means no valid page, and also follows an exception.
    if (!sub) return -1;
    try {
        const int aantal = sub->Paginas().size();
        auto eerste = [&] {
            for (int i = 0; i < aantal; ++i)
                if (sub->PaginaGeldig(i)) return i;
            return -1;
        };
        if (n == -1) return eerste();
        if (n == INT_MAX) {
            for (int i = aantal - 1; i >= 0; --i)
                if (sub->PaginaGeldig(i)) return i;
            return -1;
        }
        if (n == -2) n = sub->HuidigePagina();
        if (n >= 0 && n < aantal && sub->PaginaGeldig(n)) return n;
        return eerste();
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in GeldigePagina: ") + e.what(), 1);
        return -1;
    }
}

bool TVynHoofdForm::AktiveerSubform(const QString& naam, const QString& paginaNaam,
                                    int paginaNummer) {
    TVynSubForm* sub = GeefSubform(naam);
    if (!sub) {
        ErrorMessage(Utf8NaarCp1252("Subform is niet aanwezig: " + Utf8(naam)));
        return false;
    }
    // Leaving is refused when the current page cannot commit, and the contents are synced back to
    // that page.
    if (huidige_ && !huidige_->VerlaatPagOk()) {
        SyncInhoud();
        return false;
    }
    int pagina = paginaNummer;
    // A page name overrides the number. An unknown name leaves -1, which GeldigePagina turns into
    // the first valid page.
    if (!paginaNaam.isEmpty()) {
        pagina = -1;
        const QStringList& paginas = sub->Paginas();
        for (int i = 0; i < paginas.size(); ++i)
            if (ZelfdeNaam(Utf8(paginas[i]), Utf8(paginaNaam))) pagina = i;
    }
    pagina = GeldigePagina(sub, pagina);
    if (pagina < 0) {
        // With no valid page, the current page returns to rest and nothing else changes.
        Rust();
        return false;
    }
    std::string fouten;
    // Decided before huidige_ changes, so the tree is rebuilt only for a different sub-form.
    const bool andere = huidige_ != sub;
    huidige_ = sub;
    stapel_->setCurrentWidget(sub);
    // A failing start is collected and reported only after the window has been brought into line.
    try {
        sub->StartSubForm(pagina);
    } catch (const std::exception& e) {
        fouten += std::string("StartSubForm: ") + e.what() + "\r\n";
    }
    // The tree is rebuilt for a new sub-form, except when the move came from the tree itself.
    if (andere && !vanuitBoom_) {
        BouwBoom();
        emit subformGestart(SubformIndex(sub));
    }
    // Tab, contents, warnings and actions follow the new page. The warnings need huidige_ set to
    // mark its invalid pages.
    ZetActieveTab(naam);
    SyncInhoud();
    BepaalWaarschuwingen();
    ZetActies();
    if (!fouten.empty()) {
        // After the error the user can choose OK to go to the first sub-form. That step is skipped
        // when the first one is the failing form, so it cannot loop.
        if (ErrorMessage(Utf8NaarCp1252("Fout bij aktiveren subform:" + fouten), MeldingSoort::Fout,
                         kOk | kAnnuleren, 0) == mrOk &&
            !gemaakt_.empty() && gemaakt_.front().form != sub)
            AktiveerSubform(gemaakt_.front().naam);
    }
    return true;
}

bool TVynHoofdForm::StartSubformViaTab(const QString& naam) {
    if (naam.startsWith(QLatin1Char('#'))) return false;
    const bool ok = AktiveerSubform(naam);
    // A refused activation puts the tab highlight back on the current sub-form.
    if (!ok && huidige_) ZetActieveTab(SubformNaam(SubformIndex(huidige_)));
    return ok;
}

bool TVynHoofdForm::HeeftVolgendePagina() const {
    if (!huidige_) return false;
    // There is a next page when a later valid page exists in this sub-form, or when there is a
    // later sub-form at all; that later sub-form's pages are not checked here.
    for (int i = huidige_->HuidigePagina() + 1; i < huidige_->Paginas().size(); ++i)
        if (huidige_->PaginaGeldig(i)) return true;
    return HeeftVolgendeSubform();
}

bool TVynHoofdForm::HeeftVorigePagina() const {
    if (!huidige_) return false;
    for (int i = huidige_->HuidigePagina() - 1; i >= 0; --i)
        if (huidige_->PaginaGeldig(i)) return true;
    return HeeftVorigeSubform();
}

bool TVynHoofdForm::VolgendePagina() {
    // The page must commit before moving. The first later valid page is chosen; failing that, the
    // next sub-form opens at its first valid page (-1).
    if (!huidige_ || !huidige_->VerlaatPagOk()) return false;
    for (int i = huidige_->HuidigePagina() + 1; i < huidige_->Paginas().size(); ++i) {
        if (!huidige_->PaginaGeldig(i)) continue;
        const bool ok = huidige_->GaNaarPagina(i);
        SyncInhoud();
        ZetActies();
        return ok;
    }
    if (!HeeftVolgendeSubform()) {
        Rust();
        return false;
    }
    return AktiveerSubform(SubformNaam(SubformIndex(huidige_) + 1), {}, -1);
}

bool TVynHoofdForm::VorigePagina() {
    if (!huidige_ || !huidige_->VerlaatPagOk()) return false;
    for (int i = huidige_->HuidigePagina() - 1; i >= 0; --i) {
        if (!huidige_->PaginaGeldig(i)) continue;
        const bool ok = huidige_->GaNaarPagina(i);
        SyncInhoud();
        ZetActies();
        return ok;
    }
    if (!HeeftVorigeSubform()) {
        Rust();
        return false;
    }
    // The previous sub-form opens at its last valid page (INT_MAX), so stepping back continues
    // without a jump.
    return AktiveerSubform(SubformNaam(SubformIndex(huidige_) - 1), {}, INT_MAX);
}

bool TVynHoofdForm::HeeftVolgendeSubform() const {
    return huidige_ && SubformIndex(huidige_) + 1 < AantalSubforms();
}

bool TVynHoofdForm::HeeftVorigeSubform() const {
    return huidige_ && SubformIndex(huidige_) > 0;
}

bool TVynHoofdForm::VolgendeSubform() {
    if (gemaakt_.empty()) return false;
    // Wraps around: after the last comes the first, and without a current form the first is taken.
    const int i = huidige_ ? (SubformIndex(huidige_) + 1) % AantalSubforms() : 0;
    return AktiveerSubform(SubformNaam(i), {}, -1);
}

bool TVynHoofdForm::VorigeSubform() {
    if (gemaakt_.empty()) return false;
    const int n = AantalSubforms();
    // Example with three forms: from index 0, (0 - 1 + 3) % 3 = 2, the last one. Without a current
    // form the last is taken too.
    const int i = huidige_ ? (SubformIndex(huidige_) - 1 + n) % n : n - 1;
    return AktiveerSubform(SubformNaam(i), {}, -1);
}

int TVynHoofdForm::ZoekInhoud(const QString& subform, const QString& pagina) const {
    return toc_.ZoekInhoud(Utf8(subform), Utf8(pagina));
}

bool TVynHoofdForm::GaNaarInhoudsRegel(int index, bool vanuitBoom) {
    // Out-of-range indexes are refused.
    if (index < 0 || index >= toc_.Count()) return false;
    const TTocRec rec = toc_.Item(index);
    // The flag lasts only for this activation, so AktiveerSubform does not rebuild the tree in
    // answer to the tree's own click.
    vanuitBoom_ = vanuitBoom;
    const bool ok = AktiveerSubform(SubformNaam(rec.subformIndex), {}, rec.paginaIndex);
    vanuitBoom_ = false;
    return ok;
}

bool TVynHoofdForm::GaNaarInhoud(int index) {
    // Asking for the shown entry counts as done.
    if (index == tocIndex_) return true;
    return GaNaarInhoudsRegel(index);
}

bool TVynHoofdForm::GaNaarAdres(const QString& adres) {
    if (adres.isEmpty()) return true;
    // A single backslash is the root address and means the first sub-form.
    if (adres == QStringLiteral("\\")) {
        StartEersteSubform();
        return true;
    }
    const int i = toc_.ZoekAdres(Utf8(adres));
    if (i < 0) return false;
    GaNaarInhoudsRegel(i);
    // Success means the shown entry is now the one found, not just that the activation returned.
    return tocIndex_ == i;
}

bool TVynHoofdForm::GaNaarAdresTekst(const QString& tekst) {
    const int i = toc_.ZoekAdresTekst(Utf8(tekst));
    if (i < 0) return false;
    return GaNaarInhoudsRegel(i);
}

bool TVynHoofdForm::VolgendeInhoudsRegel() {
    const int i = toc_.VolgendeRegel(tocIndex_);
    // A negative index from the contents means there is no next entry.
    return i >= 0 && GaNaarInhoudsRegel(i);
}

bool TVynHoofdForm::VorigeInhoudsRegel() {
    const int i = toc_.VorigeRegel(tocIndex_);
    return i >= 0 && GaNaarInhoudsRegel(i);
}

bool TVynHoofdForm::Terug() {
    // History is checked before the commit, and the commit before history moves, so a refused
    // commit leaves the history unchanged.
    if (!geschiedenis_.KanTerug()) return false;
    if (huidige_ && !huidige_->VerlaatPagOk()) return false;
    const int i = geschiedenis_.Terug();
    const bool ok = GaNaarInhoudsRegel(i);
    ZetActies();
    return ok;
}

bool TVynHoofdForm::Verder() {
    if (!geschiedenis_.KanVerder()) return false;
    if (huidige_ && !huidige_->VerlaatPagOk()) return false;
    const int i = geschiedenis_.Verder();
    const bool ok = GaNaarInhoudsRegel(i);
    ZetActies();
    return ok;
}

void TVynHoofdForm::Escape() {
    // Esc does nothing without a current page or a shown entry, or when the contents have nothing
    // above.
    if (!huidige_ || tocIndex_ < 0) return;
    const int doel = toc_.Omhoog(tocIndex_);
    if (doel < 0) return;
    // When the entry above is a page, that page is opened directly.
    if (toc_.Item(doel).paginaIndex != -1) {
        GaNaarInhoudsRegel(doel);
        return;
    }
    // Up to the sub-form's own entry: its first page, or the hook when that is shown already.
    const int eerste = GeldigePagina(huidige_, -1);
    // Example: on page 3, Esc goes to the first valid page; on that page, EscapeBovenaan runs
    // instead.
    if (eerste == huidige_->HuidigePagina())
        EscapeBovenaan();
    else
        GaNaarInhoudsRegel(toc_.Zoek(toc_.Item(doel).subformIndex, eerste));
}

void TVynHoofdForm::Rust() {
    // A commit that led nowhere: the page returns to rest with a refresh that keeps the focus.
    if (huidige_) huidige_->VerversStatus(false);
}

void TVynHoofdForm::SyncInhoud() {
    if (!huidige_) return;
    // Nothing changes when the current page has no entry or is already the shown one, so repeated
    // calls add no duplicates to the history.
    const int i = toc_.Zoek(SubformIndex(huidige_), huidige_->HuidigePagina());
    if (i < 0 || i == tocIndex_) return;
    tocIndex_ = i;
    geschiedenis_.Bezocht(i);
    ZetKruimelpad(Tekst(toc_.Item(i).adres));
    ZetActieveTab(SubformNaam(SubformIndex(huidige_)));
    KiesInBoom();
    emit inhoudsIndexGewijzigd(i);
    ToonWaarschuwingKnop();
    ToonNotitieKnop();
    ZetActies();
}

void TVynHoofdForm::ZetActieveTab(const QString& naam) {
    for (int t = 0; t < tabs_->count(); ++t)
        if (ZelfdeNaam(Utf8(tabs_->tabData(t).toString()), Utf8(naam))) {
            // Signals are blocked so that moving the highlight does not emit currentChanged.
            const QSignalBlocker stil(tabs_);
            tabs_->setCurrentIndex(t);
        }
}

void TVynHoofdForm::ZetKruimelpad(const QString& adres) {
    kruimelpad_ = adres;
    // The old labels and buttons are deleted; the stretch item has no widget.
    while (QLayoutItem* item = kruimelLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Example: \Inkomen\Loon gives a button Inkomen, a separator and a button Loon. Only Inkomen
    // can be enabled, since the last part is the current place.
    const QStringList delen = adres.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString pad;
    for (int i = 0; i < delen.size(); ++i) {
        if (i > 0) kruimelLayout_->addWidget(new QLabel(QStringLiteral(" \\ "), kruimelbalk_));
        pad += QLatin1Char('\\') + delen[i];
        auto* deel = new QToolButton(kruimelbalk_);
        deel->setObjectName(QStringLiteral("kruimel%1").arg(i));
        deel->setText(delen[i]);
        deel->setAutoRaise(true);
        deel->setFocusPolicy(Qt::NoFocus);
        // A part is clickable when its address leads somewhere other than where we are.
        const int doel = toc_.ZoekAdres(Utf8(pad));
        deel->setEnabled(doel >= 0 && i + 1 < delen.size());
        // Each button captures its own partial address, for example \Inkomen.
        connect(deel, &QToolButton::clicked, this, [this, pad] { GaNaarAdres(pad); });
        kruimelLayout_->addWidget(deel);
    }
    kruimelLayout_->addStretch(1);
}

// ---- the tree ------------------------------------------------------------------------------

void TVynHoofdForm::BouwBoom() {
    // bouwtBoom_ makes BoomGekozen ignore the selection changes made while the tree is built.
    bouwtBoom_ = true;
    boom_->clear();
    const int sf = SubformIndex(huidige_);
    // Holds the latest item per level, so a deeper entry hangs under the nearest shallower one.
    // Level 2 entries go at the top because slot 1 stays empty.
    std::vector<QTreeWidgetItem*> ouders(6, nullptr);
    for (int i = 0; i < toc_.Count(); ++i) {
        const TTocRec& r = toc_.Item(i);
        // Only the current sub-form's pages are shown; its own level-1 entry is left out.
        if (r.subformIndex != sf || r.niveau < 2) continue;
        QTreeWidgetItem* ouder = ouders[static_cast<std::size_t>(r.niveau - 1)];
        auto* item = ouder ? new QTreeWidgetItem(ouder) : new QTreeWidgetItem(boom_);
        item->setText(0, Tekst(r.naam));
        item->setText(3, QString::number(i));
        item->setData(0, Qt::UserRole, i);
        ouders[static_cast<std::size_t>(r.niveau)] = item;
        // Deeper slots are reset so that a later deep entry cannot attach to an older branch.
        for (std::size_t n = static_cast<std::size_t>(r.niveau) + 1; n < ouders.size(); ++n)
            ouders[n] = nullptr;
    }
    boom_->expandAll();
    bouwtBoom_ = false;
    TekenNiveaus();
    KiesInBoom();
}

void TVynHoofdForm::KiesInBoom() {
    bouwtBoom_ = true;
    // Selects the item whose user data is tocIndex_. The guard keeps this selection from
    // navigating.
    for (QTreeWidgetItemIterator it(boom_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == tocIndex_) {
            boom_->setCurrentItem(*it);
            break;
        }
    bouwtBoom_ = false;
}

void TVynHoofdForm::BoomGekozen(QTreeWidgetItem* item) {
    if (bouwtBoom_ || !item) return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= toc_.Count()) return;
    // A not-applicable entry cannot be chosen; the selection goes back to the shown entry.
    if (toc_.Item(i).waarschuwingsNiveau == kNiveauNietVanToepassing) {
        KiesInBoom();
        return;
    }
    if (i != tocIndex_) GaNaarInhoudsRegel(i, true);
    // Reselecting afterwards means a refused navigation still shows the entry that is actually
    // shown.
    KiesInBoom();
}

void TVynHoofdForm::TekenNiveaus() {
    auto icoon = [this](int niveau) {
        // Levels 9 and up show an error icon, 6 to 8 a warning icon, 5 an information icon, and
        // lower levels nothing.
        if (niveau >= 9) return style()->standardIcon(QStyle::SP_MessageBoxCritical);
        if (niveau >= 6) return style()->standardIcon(QStyle::SP_MessageBoxWarning);
        if (niveau >= 5) return style()->standardIcon(QStyle::SP_MessageBoxInformation);
        return QIcon();
    };
    bool lokaalInGebruik = false;
    // Deepest first, so that a collapsed parent can show the highest level below it.
    std::function<int(QTreeWidgetItem*)> teken = [&](QTreeWidgetItem* item) -> int {
        // The item's contents entry comes from its user data.
        const TTocRec& r = toc_.Item(item->data(0, Qt::UserRole).toInt());
        int onder = 0;
        for (int c = 0; c < item->childCount(); ++c) onder = std::max(onder, teken(item->child(c)));
        const bool nvt = r.waarschuwingsNiveau == kNiveauNietVanToepassing;
        int getoond = nvt ? 0 : r.waarschuwingsNiveau;
        // A collapsed item shows the highest level among its descendants when that is higher than
        // its own.
        if (!item->isExpanded() && onder > getoond) getoond = onder;
        item->setIcon(1, getoond >= 5 ? icoon(getoond) : QIcon());
        item->setIcon(2, r.lokaalNiveau >= 5 ? icoon(r.lokaalNiveau) : QIcon());
        if (r.lokaalNiveau > 0) lokaalInGebruik = true;
        item->setDisabled(nvt);
        const int eigen = nvt ? 0 : r.waarschuwingsNiveau;
        // Returns the highest level of 5 or more in this subtree, with not-applicable counting as
        // 0, for the parent's collapsed display.
        return std::max(onder, eigen > 4 ? eigen : 0);
    };
    for (int i = 0; i < boom_->topLevelItemCount(); ++i) teken(boom_->topLevelItem(i));
    // Column 2 is shown only when some entry has a local level.
    boom_->setColumnHidden(2, !lokaalInGebruik);
}

// ---- warnings ------------------------------------------------------------------------------

void TVynHoofdForm::BepaalWaarschuwingen() {
    // Everything is rebuilt from scratch: the list and the levels are cleared, then the general
    // warnings, the fixed warnings and the marks follow in that order.
    waarschuwingen_.Wis();
    toc_.WisNiveaus();
    try {
        BepaalAlgemeneWaarschuwingen(waarschuwingen_);
    } catch (const std::exception& e) {
        // A failure in the general warnings is reported, but the fixed warnings are still added.
        ErrorMessage(std::string("Fout in BepaalWaarschuwingen: ") + e.what(), 1);
    }
    // Fixed warnings carry their own contents index and no other details.
    for (const auto& v : vast_)
        waarschuwingen_.VoegToe(v.niveau, v.tekst, {}, false, 0, {}, v.tocIndex);
    MarkeerInhoud();
    emit waarschuwingenGewijzigd();
    ToonWaarschuwingKnop();
}

void TVynHoofdForm::MarkeerInhoud() {
    for (const TWaarschuwing& w : waarschuwingen_) {
        if (w.index < 0 || w.index >= toc_.Count()) continue;
        TTocRec& r = toc_.Item(w.index);
        // Local warnings raise the local level and the others the warning level; each keeps the
        // highest value.
        int& niveau = w.lokaal ? r.lokaalNiveau : r.waarschuwingsNiveau;
        niveau = std::max(niveau, w.niveau);
    }
    const int sf = SubformIndex(huidige_);
    for (int i = 0; i < toc_.Count(); ++i) {
        TTocRec& r = toc_.Item(i);
        // Invalid pages of the current sub-form are marked not applicable, overriding any warning
        // level.
        if (huidige_ && r.subformIndex == sf && r.paginaIndex >= 0 &&
            !huidige_->PaginaGeldig(r.paginaIndex))
            r.waarschuwingsNiveau = kNiveauNietVanToepassing;
    }
    TekenNiveaus();
}

void TVynHoofdForm::ToonWaarschuwingKnop() {
    // The button shows for levels of 6 or more, except for the not-applicable mark.
    if (tocIndex_ < 0 || toc_.Item(tocIndex_).waarschuwingsNiveau < 6 ||
        toc_.Item(tocIndex_).waarschuwingsNiveau == kNiveauNietVanToepassing) {
        sbWaarschuwing_->setVisible(false);
        return;
    }
    QStringList teksten;
    // The tooltip lists only the shown entry's non-local warnings, converted from Windows-1252.
    for (const TWaarschuwing& w : waarschuwingen_)
        if (w.index == tocIndex_ && !w.lokaal)
            teksten << QString::fromStdString(Cp1252NaarUtf8(w.tekst));
    sbWaarschuwing_->setToolTip(teksten.join(QStringLiteral("\n")));
    // The icon says how serious the page's highest warning is: an error blocks sending.
    const int niveau = toc_.Item(tocIndex_).waarschuwingsNiveau;
    sbWaarschuwing_->setIcon(style()->standardIcon(niveau >= 9 ? QStyle::SP_MessageBoxCritical
                                                               : QStyle::SP_MessageBoxWarning));
    sbWaarschuwing_->setProperty("niveau", niveau);
    sbWaarschuwing_->setVisible(true);
}

void TVynHoofdForm::ZetVasteWaarschuwing(int niveau, const std::string& tekst) {
    if (tocIndex_ < 0) return;
    // There is at most one fixed warning per entry, so the old one is removed first; level 0 only
    // removes.
    std::erase_if(vast_, [this](const VasteWaarschuwing& v) { return v.tocIndex == tocIndex_; });
    if (niveau != 0) vast_.push_back({tocIndex_, niveau, tekst});
    BepaalWaarschuwingen();
}

std::pair<int, std::string> TVynHoofdForm::GeefVasteWaarschuwing(int tocIndex) const {
    for (const auto& v : vast_)
        if (v.tocIndex == tocIndex) return {v.niveau, v.tekst};
    return {0, {}};
}

void TVynHoofdForm::Log(const std::string& stap) {
    // Each step's line gets the time the previous step took appended.
    if (!opstartKlok_.isValid()) opstartKlok_.start();
    // Example: Log(A), then Log(B) 120 ms later, appends two spaces and 120 right-aligned in 8
    // characters to the line of A.
    const qint64 ms = opstartKlok_.restart();
    if (!opstartLog_.isEmpty())
        opstartLog_.last() += QStringLiteral("  ") + QString::number(ms).rightJustified(8);
    opstartLog_ << QString::fromStdString(stap);
}

// ---- actions and keys ----------------------------------------------------------------------

void TVynHoofdForm::ZetActies() {
    acties_.axTerug->setEnabled(geschiedenis_.KanTerug());
    acties_.axVerder->setEnabled(geschiedenis_.KanVerder());
    acties_.axVolgende->setEnabled(HeeftVolgendePagina());
    acties_.axVorige->setEnabled(HeeftVorigePagina());
    // The buttons follow the enabled state of their actions.
    knopVolgende_->setEnabled(acties_.axVolgende->isEnabled());
    knopVorige_->setEnabled(acties_.axVorige->isEnabled());
    acties_.axOpslaan->setEnabled(KanOpslaan());
    // Notes need both a document and a current sub-form.
    acties_.axNotitie->setEnabled(HeeftDocument() && huidige_);
}

bool TVynHoofdForm::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(event);
        // Esc that no control of the page used goes up the table of contents.
        if (object == huidige_ && toets->key() == Qt::Key_Escape &&
            toets->modifiers() == Qt::NoModifier) {
            // An auto-repeated Esc is swallowed without acting, so holding Esc climbs one level
            // only.
            if (!toets->isAutoRepeat()) Escape();
            return true;
        }
        if (object == boom_) {
            QTreeWidgetItem* item = boom_->currentItem();
            switch (toets->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter calls the page's InitZelfstandig and reselects the shown entry; the tree
                // does not navigate on Enter.
                if (huidige_) huidige_->InitZelfstandig();
                KiesInBoom();
                return true;
            case Qt::Key_Left:
                // Left collapses an open item, or otherwise moves the selection to its parent
                // without navigating. The icons are redrawn because collapsed items show their
                // children's levels.
                if (item && item->isExpanded() && item->childCount() > 0)
                    item->setExpanded(false);
                else if (item && item->parent())
                    boom_->setCurrentItem(item->parent());
                TekenNiveaus();
                return true;
            case Qt::Key_Right:
                if (item) item->setExpanded(true);
                TekenNiveaus();
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down: {
                QTreeWidgetItem* ander =
                    toets->key() == Qt::Key_Up ? boom_->itemAbove(item) : boom_->itemBelow(item);
                // Up and Down skip disabled, not-applicable items and navigate at once; at either
                // end of the tree nothing happens.
                while (ander && ander->isDisabled())
                    ander = toets->key() == Qt::Key_Up ? boom_->itemAbove(ander)
                                                       : boom_->itemBelow(ander);
                if (ander) BoomGekozen(ander);
                return true;
            }
            default:
                break;
            }
        }
    }
    return QMainWindow::eventFilter(object, event);
}

} // namespace vaxito
