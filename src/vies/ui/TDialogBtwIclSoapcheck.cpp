/*
 * Implements the VIES dialog. It builds the header, the result list, the buttons and the status
 * bar, and on the first show starts one run of TViesControle on a worker thread. The worker never
 * touches widgets: it posts each row (RegelOntvangen), each progress step (Voortgang) and the end
 * (RunAfgelopen) to the user-interface thread as queued calls. RunAfgelopen joins the thread,
 * writes the run into the declaration and restores the buttons, whose state ZetKnoppen derives
 * from bezig_ and sluitNaRun_. Onderbreken, reject and the destructor all stop a run through
 * controle_->Onderbreek.
 */
#include "vies/ui/TDialogBtwIclSoapcheck.h"

#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "framework/ui/SchermTekst.h"
#include "net/ProxyInstellingen.h"
#include "printing/TAfdruk.h"
#include "printing/ui/TPainterRenderer.h"
#include "settings/Instellingen.h"
#include "vies/ViesLijst.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vaxito {
namespace {

const QString kHelpTrefwoord = QStringLiteral("Controle_op_buitenlandse_BTW_nummers");

// The default printer choice: the platform print dialog, which answers true only when it is
// accepted.
bool KiesPrinter(QPrinter& printer, QWidget* ouder) {
    QPrintDialog dialoog(&printer, ouder);
    return dialoog.exec() == QDialog::Accepted;
}

} // namespace

TDialogBtwIclSoapcheck::TDialogBtwIclSoapcheck(AangifteDocument& document,
                                               ViesInstellingen instellingen, bool alleenNieuwe,
                                               QWidget* ouder)
    : QDialog(ouder), document_(document), alleenNieuwe_(alleenNieuwe),
      controle_(std::make_unique<TViesControle>(std::move(instellingen))),
      printerKeuze_(KiesPrinter) {
    setObjectName(QStringLiteral("TDialogBtwIclSoapcheck"));
    setWindowTitle(Scherm(ViesDialoogTitel()));

    auto* hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(0, 0, 0, 0);
    hoofd->setSpacing(0);

    // The header: the labels are padded to one width, so a fixed-pitch face lines them up.
    auto* kop = new QFrame(this);
    kop->setObjectName(QStringLiteral("pnlKop"));
    kop->setFrameShape(QFrame::StyledPanel);
    auto* kopLayout = new QVBoxLayout(kop);
    kopLayout->setSpacing(2);
    const QFont vast = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // One label per header line, made selectable so its text can be copied.
    for (const std::string& regel : ViesKopRegels(document_.aangifte())) {
        auto* label = new QLabel(Scherm(regel), kop);
        label->setFont(vast);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        kopLayout->addWidget(label);
    }
    hoofd->addWidget(kop);

    lvResultaat_ = new QTreeWidget(this);
    lvResultaat_->setObjectName(QStringLiteral("lvResultaat"));
    lvResultaat_->setHeaderLabels({QString(), QStringLiteral("Land"), QStringLiteral("BTW-nummers"),
                                   QStringLiteral("Geldig"), QStringLiteral("Naam"),
                                   QStringLiteral("Adresgegevens"), QStringLiteral("Foutmelding")});
    // Column 0 stays empty and hidden; the visible columns start at 1, which matches the blank
    // first text of every row in RegelOntvangen.
    lvResultaat_->setColumnHidden(0, true);
    lvResultaat_->setRootIsDecorated(false);
    lvResultaat_->setUniformRowHeights(true);
    lvResultaat_->setAlternatingRowColors(true);
    lvResultaat_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Widths are multiples of the width of "M" in the dialog's font, so they scale with it; Naam,
    // for example, gets 16 of them.
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    for (auto [kolom, breedte] :
         {std::pair{1, 4}, std::pair{2, 10}, std::pair{3, 5}, std::pair{4, 16}, std::pair{5, 20}})
        lvResultaat_->setColumnWidth(kolom, breedte * em);
    // ActionsContextMenu shows the list's own actions, so "Alles kopiëren" appears on right-click,
    // and its Ctrl+C works while the list has focus.
    lvResultaat_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* kopieer = new QAction(QStringLiteral("Alles kopiëren"), lvResultaat_);
    kopieer->setObjectName(QStringLiteral("acAllesKopieren"));
    kopieer->setShortcut(QKeySequence::Copy);
    kopieer->setShortcutContext(Qt::WidgetShortcut);
    connect(kopieer, &QAction::triggered, this, &TDialogBtwIclSoapcheck::KopieerAlles);
    lvResultaat_->addAction(kopieer);
    hoofd->addWidget(lvResultaat_, 1);

    auto* onder = new QHBoxLayout;
    onder->setContentsMargins(9, 6, 9, 6);
    lblBezig_ = new QLabel(this);
    lblBezig_->setObjectName(QStringLiteral("lblBezig"));
    onder->addWidget(lblBezig_, 1);
    btnAfdrukken_ = new QPushButton(QStringLiteral("&Afdrukken"), this);
    btnAfdrukken_->setObjectName(QStringLiteral("btnAfdrukken"));
    btnHelp_ = new QPushButton(QStringLiteral("&Help"), this);
    btnHelp_->setObjectName(QStringLiteral("btnHelp"));
    btnOnderbreken_ = new QPushButton(QStringLiteral("Onderbreken"), this);
    btnOnderbreken_->setObjectName(QStringLiteral("btnOnderbreken"));
    btnSluiten_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten_->setObjectName(QStringLiteral("btnSluiten"));
    btnSluiten_->setDefault(true);
    // Clearing auto-default on every button and then setting it back on Sluiten alone makes Enter
    // press Sluiten only.
    for (QPushButton* knop : {btnAfdrukken_, btnHelp_, btnOnderbreken_, btnSluiten_}) {
        knop->setAutoDefault(false);
        onder->addWidget(knop);
    }
    btnSluiten_->setAutoDefault(true);
    hoofd->addLayout(onder);
    connect(btnAfdrukken_, &QPushButton::clicked, this, &TDialogBtwIclSoapcheck::Afdrukken);
    connect(btnHelp_, &QPushButton::clicked, this, &TDialogBtwIclSoapcheck::Help);
    connect(btnOnderbreken_, &QPushButton::clicked, this, &TDialogBtwIclSoapcheck::Onderbreken);
    connect(btnSluiten_, &QPushButton::clicked, this, &QDialog::accept);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setSizeGripEnabled(false);
    lblStatus_ = new QLabel(status);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    status->addWidget(lblStatus_, 1);
    pbVoortgang_ = new QProgressBar(status);
    pbVoortgang_->setObjectName(QStringLiteral("pbVoortgang"));
    pbVoortgang_->setFixedWidth(20 * em);
    pbVoortgang_->setTextVisible(false);
    // The bar is shown only while a run is going.
    pbVoortgang_->hide();
    status->addPermanentWidget(pbVoortgang_);
    hoofd->addWidget(status);

    resize(80 * em, 34 * em);
    // Sets the buttons before any run; help_ is still empty here, so "&Help" stays off until
    // ZetHelp.
    ZetKnoppen();
}

TDialogBtwIclSoapcheck::~TDialogBtwIclSoapcheck() {
    // With no joinable thread there is nothing to stop; after a normal end RunAfgelopen has
    // already joined it.
    if (!werker_.joinable()) return;
    // Only when the dialog is destroyed during a run: the run is stopped, and messages it still
    // shows (through the user-interface thread) are served while it ends, so nothing waits on
    // the other.
    sterft_ = true;
    controle_->Onderbreek();
    while (!werkerKlaar_.load()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The events served above may include the run's own end, which joins the thread already.
    if (werker_.joinable()) werker_.join();
}

void TDialogBtwIclSoapcheck::ZetHelp(std::function<void(const QString&)> help) {
    help_ = std::move(help);
    // Refreshes the buttons so that "&Help" follows whether a callback was given.
    ZetKnoppen();
}

void TDialogBtwIclSoapcheck::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // One run per opening, once the window is on the screen.
    if (!gestart_) {
        gestart_ = true;
        // A zero-delay timer lets the show event finish and the window paint before the run
        // starts.
        QTimer::singleShot(0, this, &TDialogBtwIclSoapcheck::VerifieerIcpNummers);
    }
}

void TDialogBtwIclSoapcheck::VerifieerIcpNummers() {
    // The questions are collected on the user-interface thread and moved into the worker's lambda.
    std::vector<ViesVraag> vragen = VerzamelViesVragen(document_.aangifte(), alleenNieuwe_);
    lijst_ = ViesRun{};
    lvResultaat_->clear();
    // The maximum is at least 1, so a run with no questions still gets a valid range.
    pbVoortgang_->setRange(0, std::max<int>(1, static_cast<int>(vragen.size())));
    pbVoortgang_->setValue(0);
    pbVoortgang_->show();
    lblStatus_->setText(QStringLiteral("Verificatie bezig ... "));
    bezig_ = true;
    sluitNaRun_ = false;
    ZetKnoppen();
    setCursor(Qt::BusyCursor);
    btnOnderbreken_->setFocus();

    // Reset before the thread starts, so the destructor waits for this run.
    werkerKlaar_.store(false);
    // this is captured, and the destructor waits for the worker to finish before the dialog goes
    // away.
    werker_ = std::thread([this, vragen = std::move(vragen)] {
        // Shared so that the queued end call can take the result after the worker's lambda has
        // returned.
        auto run = std::make_shared<ViesRun>();
        try {
            *run = controle_->VerifieerIcpNummers(
                vragen,
                [this](const ViesRegelUitkomst& u) {
                    // Runs on the worker: the row is copied into the queued lambda and shown later
                    // on the user-interface thread.
                    QMetaObject::invokeMethod(
                        this, [this, u] { RegelOntvangen(u); }, Qt::QueuedConnection);
                },
                [this](std::size_t k, std::size_t n, const std::string& tekst) {
                    // Converted on the worker, so the queued lambda carries a ready QString.
                    const QString t = Scherm(tekst);
                    QMetaObject::invokeMethod(
                        this, [this, k, n, t] { Voortgang(k, n, t); }, Qt::QueuedConnection);
                });
        } catch (const std::exception& e) {
            // An exception still ends the run through RunAfgelopen, marked fout, so the dialog
            // does not stay busy.
            run->fout = true;
            ErrorMessage(std::string("Fout in VerifieerIcpNummers:\r\n") + e.what());
        }
        QMetaObject::invokeMethod(
            this, [this, run] { RunAfgelopen(std::move(*run)); }, Qt::QueuedConnection);
        // Stored after the end has been posted, as the worker's last act.
        werkerKlaar_.store(true);
    });
}

void TDialogBtwIclSoapcheck::Voortgang(std::size_t positie, std::size_t /*aantal*/,
                                       const QString& tekst) {
    if (sterft_) return;
    // Sets the position directly; the range was fixed to the number of questions when the run
    // started.
    pbVoortgang_->setValue(static_cast<int>(positie));
    lblBezig_->setText(tekst);
}

void TDialogBtwIclSoapcheck::RegelOntvangen(const ViesRegelUitkomst& u) {
    if (sterft_) return;
    // Rows are kept as they arrive, so Lijst and the copy action show the rows received so far.
    lijst_.regels.push_back(u);
    auto* item =
        new QTreeWidgetItem(lvResultaat_, {QString(), Scherm(u.vraag.land), Scherm(u.vraag.nummer),
                                           Scherm(u.geldigTekst), Scherm(u.naam), Scherm(u.adres),
                                           Scherm(u.foutTekst)});
    lvResultaat_->scrollToItem(item);
}

void TDialogBtwIclSoapcheck::RunAfgelopen(ViesRun run) {
    // Joined on the user-interface thread; the worker posted this call just before its final
    // store, so the wait is short.
    if (werker_.joinable()) werker_.join();
    if (sterft_) return;
    bezig_ = false;
    // The rows arrived one by one; the run as a whole replaces them.
    lijst_ = std::move(run);
    // Nothing is written when no connection could be made at all, or when the document is
    // read-only; otherwise the outcome goes in as one edit, stamped with the current time.
    if (!lijst_.geenVerbinding && !document_.AlleenLezen()) {
        auto bewerking = document_.Bewerk();
        SchrijfViesUitkomsten(bewerking.aangifte(), lijst_, KlokNu());
        // Sluit ends the edit, and its result is passed to MeldRekenfouten.
        MeldRekenfouten(bewerking.Sluit());
        document_.ZetGewijzigd(true);
    }
    if (lijst_.geenVerbinding)
        lblStatus_->clear();
    else
        lblStatus_->setText(Scherm(ViesStatusTekst(lijst_, document_.aangifte())));
    // An interrupted run leaves the bar where it stopped.
    if (!lijst_.onderbroken) pbVoortgang_->setValue(pbVoortgang_->maximum());
    pbVoortgang_->hide();
    lblBezig_->clear();
    unsetCursor();
    ZetKnoppen();
    btnSluiten_->setFocus();
    // Emitted after the buttons are restored, so a listener already sees Bezig() as false.
    emit runKlaar();
    // After an interruption the dialog closes once the run has ended.
    if (sluitNaRun_) QDialog::reject();
}

void TDialogBtwIclSoapcheck::Onderbreken() {
    // Does nothing when no run is going.
    if (!bezig_) return;
    controle_->Onderbreek();
    sluitNaRun_ = true;
    // Disabled right away so it cannot be pressed twice; ZetKnoppen keeps it off through
    // sluitNaRun_.
    btnOnderbreken_->setEnabled(false);
}

void TDialogBtwIclSoapcheck::reject() {
    // During a run Esc or the close button only interrupts; the dialog closes later, from
    // RunAfgelopen.
    if (bezig_) {
        Onderbreken();
        return;
    }
    QDialog::reject();
}

void TDialogBtwIclSoapcheck::keyPressEvent(QKeyEvent* e) {
    // Only a plain F1 opens help; F1 with any modifier goes on to QDialog.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        Help();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDialogBtwIclSoapcheck::Help() {
    if (help_) help_(kHelpTrefwoord);
}

void TDialogBtwIclSoapcheck::ZetKnoppen() {
    btnAfdrukken_->setEnabled(!bezig_);
    btnHelp_->setEnabled(!bezig_ && help_ != nullptr);
    btnSluiten_->setEnabled(!bezig_);
    // Onderbreken is enabled only during a run, and only until it has been pressed once.
    btnOnderbreken_->setEnabled(bezig_ && !sluitNaRun_);
}

void TDialogBtwIclSoapcheck::KopieerAlles() {
    // Copies lijst_, so during a run only the rows received so far.
    QApplication::clipboard()->setText(Scherm(ViesLijstTekst(lijst_)));
}

void TDialogBtwIclSoapcheck::Afdrukken() {
    if (bezig_) return;
    afdruk::TAfdruk uit;
    BouwViesLijst(uit, ViesAfdrukTitels(document_.aangifte()), lijst_);
    const afdruk::AfdrukDocument afdruk = uit.Neem();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Verificatie BTW-nummers"));
    // No chooser, or a cancelled chooser, prints nothing.
    if (!printerKeuze_ || !printerKeuze_(printer, this)) return;
    QString fout;
    if (!afdruk::TPainterRenderer(afdruk).NaarPrinter(printer, fout))
        ToonMelding("Fout bij afdrukken:\r\n" + Utf8NaarCp1252(fout.toStdString()),
                    MeldingSoort::Fout);
}

int ToonViesControle(AangifteDocument& document, Instellingen& instellingen, bool alleenNieuwe,
                     QWidget* ouder, const std::function<void(const QString&)>& help) {
    // The settings are read once here and handed to the dialog for the whole run.
    TDialogBtwIclSoapcheck dialoog(document, LeesViesInstellingen(instellingen), alleenNieuwe,
                                   ouder);
    dialoog.ZetHelp(help);
    // exec shows the dialog, whose first show starts the run, and blocks until the dialog closes.
    dialoog.exec();
    return static_cast<int>(dialoog.Lijst().verwerkt);
}

} // namespace vaxito
