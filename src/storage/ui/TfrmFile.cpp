/*
 * Binds the file manager core (TBestandsbeheer) to a dialog: a folder tree over a QFileSystemModel
 * on the left with the core's buttons below it, and a table over BestandsLijstModel on the right.
 * Each action asks the core to do the work and then calls Toon, which redraws rows, sort
 * indicator, selection and status bar from the core's state. The selection lives in the core's
 * rows: NaarSelectie copies the view's selection into them and VanSelectie copies it back, with
 * synchroniseren_ keeping the two from feeding each other. While a conversion runs, bezig_ makes
 * the actions return early and done only requests a stop.
 */
#include "storage/ui/TfrmFile.h"

#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogHelp.h"
#include "framework/ui/SchermTekst.h"
#include "printing/TAfdruk.h"
#include "printing/ui/AfdrukBestanden.h"
#include "printing/ui/TfrmSchermPrtStrList.h"
#include "storage/ui/BeheerDialogen.h"
#include "storage/ui/BestandsLijstModel.h"
#include "storage/ui/MapKiezer.h"
#include "storage/ui/TfrmZoekDirs.h"

#include <algorithm>

#include <QApplication>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace vaxito {

// Builds the whole window and then shows the core's current folder; model_ wraps beheer_'s list,
// which already exists here because beheer_ is initialised before the body runs.
TfrmFile::TfrmFile(Opslaggebieden& gebieden, TBestandsbeheer::Modus modus, QWidget* ouder,
                   Prullenbak prullenbak)
    : QDialog(ouder), gebieden_(gebieden), beheer_(gebieden, modus, std::move(prullenbak)) {
    setObjectName(QStringLiteral("TfrmFile"));
    model_ = std::make_unique<BestandsLijstModel>(beheer_.Lijst());

    auto* vak = new QVBoxLayout(this);
    auto* splitser = new QSplitter(this);

    auto* links = new QWidget(splitser);
    auto* linksVak = new QVBoxLayout(links);
    linksVak->setContentsMargins(0, 0, 0, 0);
    mappen_ = new QFileSystemModel(this);
    // Only folders, hidden ones included, without the . and .. entries; the files of a folder are
    // left to the table.
    mappen_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // Setting a root path starts the model loading the file system, so index() can later find the
    // core's folder for the tree.
    mappen_->setRootPath(QStringLiteral("/"));
    boom_ = new QTreeView(links);
    boom_->setObjectName(QStringLiteral("boom"));
    boom_->setModel(mappen_);
    // Column 0 holds the name; every other column of the file system model is hidden.
    for (int k = 1; k < mappen_->columnCount(); ++k) boom_->hideColumn(k);
    boom_->setHeaderHidden(true);
    linksVak->addWidget(boom_, 1);
    // The buttons depend on the mode: the core lists their texts and MaakKnop wires each one by
    // its text.
    for (const auto& tekst : beheer_.Knoppen()) MaakKnop(tekst);
    splitser->addWidget(links);

    lijst_ = new QTableView(splitser);
    lijst_->setObjectName(QStringLiteral("lijst"));
    lijst_->setModel(model_.get());
    lijst_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lijst_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lijst_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lijst_->setWordWrap(false);
    lijst_->setShowGrid(false);
    lijst_->verticalHeader()->hide();
    // Rows a little taller than one line of text: the font's height plus 4 pixels.
    lijst_->verticalHeader()->setDefaultSectionSize(lijst_->fontMetrics().height() + 4);
    // Right-clicks go to Contextmenu instead of a default menu.
    lijst_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* kop = lijst_->horizontalHeader();
    kop->setSectionsClickable(true);
    kop->setSortIndicatorShown(true);
    kop->setHighlightSections(false);
    // The list's widths, widened where this desktop's fonts need more for a title or a value.
    QFont klein = lijst_->font();
    klein.setPointSize(8);
    const QFontMetrics maat(klein);
    // One sample of the widest usual value per column; the first two have none, so only their
    // fixed width and title count.
    const QString voorbeelden[TDataList::kKolommen] = {{},
                                                       {},
                                                       QStringLiteral("123456789B01"),
                                                       QStringLiteral("kw00 0000"),
                                                       QStringLiteral("kw00 0000"),
                                                       QStringLiteral("31-12-2021"),
                                                       QStringLiteral("Alleen-lezen")};
    // Each column gets the largest of its fixed width, its title plus 28 pixels and its sample in
    // 8-point text plus 16 pixels; e.g. a fixed width of 70 with a title measuring 60 gives 88.
    for (int k = 0; k < TDataList::kKolommen; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int kopBreedte =
            kop->fontMetrics().horizontalAdvance(Scherm(TDataList::kKoppen[i])) + 28;
        const int celBreedte = maat.horizontalAdvance(voorbeelden[k]) + 16;
        lijst_->setColumnWidth(k, std::max({TDataList::kBreedtes[i], kopBreedte, celBreedte}));
    }
    kop->setStretchLastSection(true);
    splitser->addWidget(lijst_);
    // The list takes any extra width; the tree starts at 220 pixels against the list's 700.
    splitser->setStretchFactor(1, 1);
    splitser->setSizes({220, 700});
    vak->addWidget(splitser, 1);

    auto* bezigRij = new QHBoxLayout;
    // The busy row stays hidden until ZetBezig shows it during a conversion.
    bezigTekst_ = new QLabel(QString::fromLatin1(Jaarconversie::kBezig), this);
    voortgang_ = new QProgressBar(this);
    voortgang_->setObjectName(QStringLiteral("voortgang"));
    voortgang_->setRange(0, 100);
    stop_ = new QPushButton(QStringLiteral("&Stop"), this);
    stop_->setObjectName(QStringLiteral("stop"));
    stop_->setAutoDefault(false);
    bezigRij->addWidget(bezigTekst_);
    bezigRij->addWidget(voortgang_, 1);
    bezigRij->addWidget(stop_);
    vak->addLayout(bezigRij);
    bezigTekst_->hide();
    voortgang_->hide();
    stop_->hide();
    // Only sets a flag; the conversion's progress callback reads it between declarations.
    connect(stop_, &QPushButton::clicked, this, [this] { stopGevraagd_ = true; });

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    statusMap_ = new QLabel(status);
    statusMap_->setObjectName(QStringLiteral("statusMap"));
    statusTelling_ = new QLabel(status);
    statusTelling_->setObjectName(QStringLiteral("statusTelling"));
    status->addWidget(statusMap_, 1);
    status->addWidget(statusTelling_);
    vak->addWidget(status);

    // Every change of the view's selection is written into the core's rows.
    connect(lijst_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmFile::NaarSelectie);
    // The core decides the new sort column and direction from the clicked column; Toon then
    // redraws rows and indicator from it.
    connect(kop, &QHeaderView::sectionClicked, this, [this](int kolom) {
        beheer_.Lijst().KlikKop(kolom);
        Toon();
    });
    // activated (double-click or Enter on a row) opens or, in the conversion mode, converts.
    connect(lijst_, &QTableView::activated, this, &TfrmFile::Openen);
    connect(lijst_, &QWidget::customContextMenuRequested, this, &TfrmFile::Contextmenu);
    // When the core refuses the clicked folder, the tree goes back to the folder it had; with no
    // previous folder the tree keeps the clicked one.
    connect(boom_, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        const std::string vorige = beheer_.Map();
        if (!ZetMap(Opslag(mappen_->filePath(i))) && !vorige.empty())
            boom_->setCurrentIndex(mappen_->index(Scherm(vorige)));
    });

    // The keys work wherever the focus is in the window; the list's own Ctrl+C (copying its
    // text) gives way to copying the declarations.
    lijst_->installEventFilter(this);
    // Both views pass their key presses through eventFilter first.
    boom_->installEventFilter(this);

    Toon();
    // The tree is pointed at a folder only when the core has one.
    if (!beheer_.Map().empty()) boom_->setCurrentIndex(mappen_->index(Scherm(beheer_.Map())));
    resize(980, 560);
    lijst_->setFocus();
}

// model_ is a member destroyed right after this body, while lijst_ is a child widget deleted later
// by the QObject base, so the view would otherwise outlive its model.
TfrmFile::~TfrmFile() {
    // The view lets go of the model before the model goes.
    lijst_->setModel(nullptr);
}

// Runs the shortcut and returns true when the key is one of the window's; Delete, Ctrl+C and
// Ctrl+X act only in kBeheer, Ctrl+H, F2 and F3 in both modes; any other key returns false and
// goes on to normal handling.
bool TfrmFile::Sneltoets(int toets, Qt::KeyboardModifiers mods) {
    const bool ctrl = mods & Qt::ControlModifier;
    const bool beheer = beheer_.GeefModus() == TBestandsbeheer::kBeheer;
    if (toets == Qt::Key_Delete && !ctrl && beheer)
        Verwijderen();
    else if (toets == Qt::Key_C && ctrl && beheer)
        Kopieren(false);
    else if (toets == Qt::Key_X && ctrl && beheer)
        Kopieren(true);
    else if (toets == Qt::Key_H && ctrl)
        Uitschakelen();
    else if (toets == Qt::Key_F2 && !ctrl)
        WijzigOpslaggebied();
    else if (toets == Qt::Key_F3 && !ctrl)
        ZoekOpslaggebied();
    else
        return false;
    return true;
}

// Catches shortcuts before the list or tree handle them; a handled key is swallowed.
bool TfrmFile::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (Sneltoets(k->key(), k->modifiers())) return true;
    }
    return QDialog::eventFilter(object, event);
}

// Keys that reach the dialog itself, e.g. while a button has the focus.
void TfrmFile::keyPressEvent(QKeyEvent* event) {
    if (Sneltoets(event->key(), event->modifiers())) return;
    QDialog::keyPressEvent(event);
}

// The button goes below the tree in the left panel; its object name is its text without '&' and
// "...", e.g. "&Help" becomes "Help".
void TfrmFile::MaakKnop(const std::string& tekst) {
    auto* knop = new QPushButton(Scherm(tekst), boom_->parentWidget());
    knop->setAutoDefault(false);
    knop->setObjectName(Scherm(tekst).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    boom_->parentWidget()->layout()->addWidget(knop);
    knoppen_ << knop;
    void (TfrmFile::*actie)() = nullptr;
    // Copying needs a lambda because Kopieren takes an argument; the other texts map to a member
    // without arguments.
    if (tekst == "&Kopi\xEBren bestanden") {
        connect(knop, &QPushButton::clicked, this, [this] { Kopieren(false); });
        return;
    }
    if (tekst == "Verwijder bestanden") actie = &TfrmFile::Verwijderen;
    if (tekst == "&Naam wijzigen") actie = &TfrmFile::NaamWijzigen;
    if (tekst == "&Openen bestand") actie = &TfrmFile::Openen;
    if (tekst == "&Uitschakelen bestand") actie = &TfrmFile::Uitschakelen;
    if (tekst == "&Zoek opslaggebied") actie = &TfrmFile::ZoekOpslaggebied;
    if (tekst == "&Print bestandslijst") actie = &TfrmFile::PrintLijst;
    if (tekst == "Converteren...") actie = &TfrmFile::Converteren;
    // A text with no matching action gets no click handler here; "&Help" is wired separately
    // below.
    if (actie) connect(knop, &QPushButton::clicked, this, actie);
    // The help topic follows the mode.
    if (tekst == "&Help")
        VerbindHelp(this, knop,
                    beheer_.GeefModus() == TBestandsbeheer::kBeheer
                        ? QStringLiteral("Bestandsbeheer")
                        : QStringLiteral("Converteren"));
}

// Draws the list as the core has it now: rows, sort order, selection, title and status bar.
void TfrmFile::Toon() {
    // The title comes from the core, so it follows folder and mode.
    setWindowTitle(Scherm(beheer_.Titel()));
    model_->Ververs();
    lijst_->horizontalHeader()->setSortIndicator(beheer_.Lijst().SorteerKolom(),
                                                 beheer_.Lijst().Oplopend() ? Qt::AscendingOrder
                                                                            : Qt::DescendingOrder);
    // Runs after Ververs so the restored selection refers to the refreshed rows.
    VanSelectie();
    statusMap_->setText(Scherm(beheer_.StatusMap()));
    statusTelling_->setText(Scherm(beheer_.StatusTelling()));
}

// The view's selection into the core's rows.
void TfrmFile::NaarSelectie() {
    // Skipped while VanSelectie writes the view; otherwise its select call would write a selection
    // back into the core while rows are being restored.
    if (synchroniseren_) return;
    auto* keuze = lijst_->selectionModel();
    // Every core row is set, selected or not, so rows deselected in the view are cleared in the
    // core too.
    for (std::size_t i = 0; i < beheer_.Lijst().Count(); ++i)
        beheer_.Selecteer(i, keuze->isRowSelected(static_cast<int>(i), {}));
    // Lets the model re-read the rows after the core changed them.
    model_->RijenGewijzigd();
}

// The core's selection into the view.
void TfrmFile::VanSelectie() {
    synchroniseren_ = true;
    QItemSelection selectie;
    const auto& rijen = beheer_.Lijst().Rijen();
    for (std::size_t i = 0; i < rijen.size(); ++i) {
        if (!rijen[i].geselecteerd) continue;
        const int r = static_cast<int>(i);
        // The whole row from the first to the last column, matching row selection.
        selectie.select(model_->index(r, 0), model_->index(r, TDataList::kKolommen - 1));
    }
    // ClearAndSelect replaces whatever the view had with exactly the core's selection.
    lijst_->selectionModel()->select(selectie, QItemSelectionModel::ClearAndSelect);
    synchroniseren_ = false;
}

// Redraws whether or not the core accepted the folder.
bool TfrmFile::ZetMap(const std::string& map) {
    const bool gelukt = beheer_.ZetMap(map);
    Toon();
    return gelukt;
}

void TfrmFile::Openen() {
    if (bezig_) return;
    // In the conversion mode, opening a row means converting.
    if (beheer_.GeefModus() == TBestandsbeheer::kConversie) {
        Converteren();
        return;
    }
    // Closes only when the core has opened something; accept goes through done, which takes the
    // file to open from the core.
    if (beheer_.Open()) accept();
}

void TfrmFile::Verwijderen() {
    if (bezig_) return;
    // The lines listing what would be deleted; empty when nothing is selected.
    const auto regels = beheer_.TeVerwijderen();
    if (regels.empty()) {
        beheer_.Verwijder(); // tells the user that nothing is selected
        return;
    }
    // Nothing is deleted unless the user confirms this list.
    TfrmVerwijderen memo(regels, this);
    if (memo.exec() != QDialog::Accepted) return;
    beheer_.Verwijder();
    // Re-reads the folder so the deleted files leave the list.
    beheer_.Vernieuw();
    Toon();
}

void TfrmFile::Kopieren(bool verplaats) {
    if (bezig_) return;
    if (beheer_.Keuze().empty()) {
        ToonMelding("Er zijn geen bestanden geselecteerd");
        return;
    }
    // The chooser starts in the last target folder, or in the shown folder when there is none yet.
    const std::string begin = beheer_.LaatsteDoel().empty() ? beheer_.Map() : beheer_.LaatsteDoel();
    const auto doel = KiesMap(this, Scherm(TBestandsbeheer::kKopieerTitel), begin);
    if (!doel) return;
    if (verplaats)
        beheer_.Verplaats(*doel);
    else
        beheer_.Kopieer(*doel);
    Toon();
}

void TfrmFile::NaamWijzigen() {
    if (bezig_) return;
    // The core asks for each new name through this callback, which shows the rename dialog.
    beheer_.Hernoem([this](const std::string& titel, const std::string& naam) {
        return TfrmRename::Vraag(this, titel, naam);
    });
    beheer_.Vernieuw();
    Toon();
}

void TfrmFile::Uitschakelen() {
    if (bezig_) return;
    beheer_.Uitschakelen();
    Toon();
}

void TfrmFile::WijzigOpslaggebied() {
    if (bezig_) return;
    // The tree follows only when the core accepts the chosen folder.
    const auto map =
        KiesMap(this, QString::fromLatin1(TBestandsbeheer::kNieuwOpslaggebiedTitel), beheer_.Map());
    if (map && ZetMap(*map)) boom_->setCurrentIndex(mappen_->index(Scherm(beheer_.Map())));
}

void TfrmFile::ZoekOpslaggebied() {
    if (bezig_) return;
    // The chosen search result goes through the same ZetMap check as a folder picked by hand.
    const auto map = ToonZoekOpslaggebied(this);
    if (map && ZetMap(*map)) boom_->setCurrentIndex(mappen_->index(Scherm(beheer_.Map())));
}

void TfrmFile::PrintLijst() {
    if (bezig_) return;
    try {
        // The seven columns are wider than a portrait page: the list goes on landscape pages.
        afdruk::TAfdruk maat;
        maat.Liggend();
        // The list's columns are the grid's widths in characters (a fifth of the pixels).
        std::vector<int> kolommen;
        int kolom = 0;
        // Running sums give each column's right edge in characters, e.g. widths 100, 60 and 75
        // give 20, 32 and 47; the last sum is then dropped, leaving one edge fewer than columns.
        for (int b : TDataList::kBreedtes) kolommen.push_back(kolom += b / 5);
        kolommen.pop_back();
        // The core splits its lines into pages of as many lines as fit on the landscape page.
        afdruk::ToonAfdrukvoorbeeld(afdruk::LijstDocument(beheer_.PrintRegels(maat.MaxOpPagina()),
                                                          "Arial", 8, kolommen, true),
                                    this);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij afdrukken aangiftelijst:\r\n") + e.what(), 0);
    }
}

void TfrmFile::Contextmenu(const QPoint& punt) {
    // A right-click on a row lets the core adjust the selection before the menu shows; on empty
    // space the selection stays.
    const QModelIndex index = lijst_->indexAt(punt);
    if (index.isValid()) {
        beheer_.RechtsKlik(static_cast<std::size_t>(index.row()));
        VanSelectie();
        model_->RijenGewijzigd();
    }
    QMenu menu(this);
    if (beheer_.GeefModus() == TBestandsbeheer::kBeheer) {
        menu.addAction(QStringLiteral("Openen"), this, &TfrmFile::Openen);
        menu.addAction(QStringLiteral("Verwijder bestand..."), this, &TfrmFile::Verwijderen);
        menu.addAction(QStringLiteral("Kopie\u00EBren bestand..."), this,
                       [this] { Kopieren(false); });
        menu.addAction(QStringLiteral("Verplaatsen bestand..."), this, [this] { Kopieren(true); });
    } else {
        menu.addAction(QStringLiteral("Converteren..."), this, &TfrmFile::Converteren);
    }
    menu.addAction(QStringLiteral("Opslaggebied wijzigen..."), this, &TfrmFile::WijzigOpslaggebied);
    // The click point is in the viewport's coordinates, so it is mapped to the screen for the
    // menu.
    menu.exec(lijst_->viewport()->mapToGlobal(punt));
}

// Disables the buttons, tree and list and shows the progress row from 0; the stop button is left
// to the caller, which shows it only for a bulk run.
void TfrmFile::ZetBezig(bool bezig) {
    bezig_ = bezig;
    for (auto* k : knoppen_) k->setEnabled(!bezig);
    boom_->setEnabled(!bezig);
    lijst_->setEnabled(!bezig);
    bezigTekst_->setVisible(bezig);
    voortgang_->setVisible(bezig);
    voortgang_->setValue(0);
}

void TfrmFile::Converteren() {
    if (bezig_) return;
    // The conversion works for this year's storage area.
    Jaarconversie conversie(gebieden_.DitJaar());
    // When the core cannot prepare the conversion, nothing is shown or run.
    if (!conversie.Voorbereiden(beheer_)) return;
    {
        // The settings dialog is scoped so it is gone before the run starts; cancelling it ends
        // everything.
        TfrmConversie dlg(conversie, gebieden_, this);
        if (dlg.exec() != QDialog::Accepted) return;
    }
    // During the run, the core asks through this callback whether an existing file may be
    // overwritten.
    conversie.vraagOverschrijven = [this](const std::string& tekst) {
        return VraagOverschrijven(this, tekst);
    };
    // A stop left from an earlier run must not end this one.
    stopGevraagd_ = false;
    ZetBezig(true);
    stop_->setVisible(conversie.Bulk());
    // The run goes declaration by declaration; between them the window handles its events, so
    // it stays responsive and the stop button is heard.
    const auto resultaten = conversie.Start(beheer_, [this](int procent) {
        // Returning false asks the run to stop after its current declaration.
        voortgang_->setValue(procent);
        QApplication::processEvents();
        return !stopGevraagd_;
    });
    // The window is usable again before the results are shown, even after a stop.
    ZetBezig(false);
    stop_->hide();
    // The results are shown whether the run finished or was stopped.
    TfrmResults(Jaarconversie::kResultatenTitel, resultaten, this).exec();
}

// OK, Esc, closing the window and the accept after Openen all end up here.
void TfrmFile::done(int resultaat) {
    if (bezig_) {
        stopGevraagd_ = true; // a running conversion ends after its current declaration first
        return;
    }
    // An empty question means nothing is asked and the answer counts as no; either way Sluit gets
    // the answer and returns the file to open, or an empty path.
    const std::string vraag = beheer_.SluitVraag();
    const bool ja =
        !vraag.empty() && ToonMelding(vraag, MeldingSoort::Bevestiging, kJa | kNee) == mrYes;
    teOpenen_ = beheer_.Sluit(ja);
    QDialog::done(resultaat);
}

// The storage areas live only for this call, built on the given settings.
std::optional<std::filesystem::path> ToonBestandsbeheer(QWidget* ouder, Instellingen& instellingen,
                                                        TBestandsbeheer::Modus modus) {
    Opslaggebieden gebieden(instellingen);
    TfrmFile venster(gebieden, modus, ouder);
    venster.exec();
    // An empty path means nothing is to be opened afterwards.
    if (venster.TeOpenen().empty()) return std::nullopt;
    return venster.TeOpenen();
}

} // namespace vaxito
