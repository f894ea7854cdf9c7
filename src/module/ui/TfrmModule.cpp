/*
 * Shows the module's submissions and runs sending or status retrieval in the background. The data
 * folder comes from Bapi_DIR in the program folder's ZOZ.INI. Vernieuw reads the overview into
 * regels_ and rebuilds the table, and ToonAntwoord fills the answer pane from the selected entry
 * of regels_. Start runs TVerzendModule's Verzend or HaalStatussen on werker_ with a fresh shared
 * stop flag. Progress and the final report are posted back to the UI thread, which joins the
 * thread, clears stop_ and re-reads the list. Closing or destroying the window sets the flag and
 * joins first, because the worker lambda holds this.
 */
#include "module/ui/TfrmModule.h"

#include "foundation/Datum.h"
#include "framework/ui/DialoogKnoppen.h"
#include "settings/Instellingen.h"
#include "settings/TIniFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vaxito::module {
namespace fs = std::filesystem;

namespace {

// All strings coming from the module are treated as UTF-8 when shown.
QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The order must match the kolommen array in Vernieuw, and the count of ten matches the table's
// column count and both loops there. Column 3 (Berichtkenmerk) is also the key used to keep the
// selection when the list is rebuilt.
const char* const kKoppen[] = {
    "Soort",      "Naam",     "Fiscaal nummer",    "Berichtkenmerk", "Run",
    "Aangemaakt", "Toestand", "Kenmerk Digipoort", "Laatste status", "Tijd"};

// A waiting entry that carries a reason is shown as "Wachtend (fout)". Any state outside the four
// known constants is shown as its raw text.
QString Toestand(const ModuleRegel& r) {
    if (r.toestand == kWachtend)
        return r.reden.empty() ? QStringLiteral("Wachtend") : QStringLiteral("Wachtend (fout)");
    if (r.toestand == kAfgeleverd) return QStringLiteral("Afgeleverd");
    if (r.toestand == kGeaccepteerd) return QStringLiteral("Geaccepteerd");
    if (r.toestand == kFout) return QStringLiteral("Afgewezen");
    return Q(r.toestand);
}

} // namespace

// Backslashes are turned into slashes, so "C:\Data\Bapi" becomes "C:/Data/Bapi". A missing key or
// a value that is not a directory gives an empty path. The error_code overload makes a failing
// check return false instead of throwing.
fs::path DataMap(const fs::path& programmaMap) {
    std::string d = TIniFile(programmaMap / "ZOZ.INI").ReadString("ZOZ", "Bapi_DIR", "");
    for (char& c : d)
        if (c == '\\') c = '/';
    std::error_code ec;
    return !d.empty() && fs::is_directory(d, ec) ? fs::path(d) : fs::path();
}

TfrmModule::TfrmModule(fs::path programmaMap, vaxito::Instellingen& instellingen, QWidget* ouder)
    : QWidget(ouder, Qt::Window), programmaMap_(std::move(programmaMap)),
      instellingen_(instellingen) {
    setObjectName(QStringLiteral("frmModule"));
    setWindowTitle(tr("Elektronische Communicatie Module"));
    // Ten columns, one per entry of kKoppen.
    tblVerzendingen = new QTableWidget(0, 10, this);
    tblVerzendingen->setObjectName(QStringLiteral("tblVerzendingen"));
    QStringList koppen;
    for (const char* k : kKoppen) koppen << tr(k);
    tblVerzendingen->setHorizontalHeaderLabels(koppen);
    tblVerzendingen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblVerzendingen->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblVerzendingen->setSelectionMode(QAbstractItemView::SingleSelection);
    tblVerzendingen->verticalHeader()->hide();
    tblVerzendingen->horizontalHeader()->setStretchLastSection(true);
    tblVerzendingen->setTabKeyNavigation(false);
    txtAntwoord = new QPlainTextEdit(this);
    txtAntwoord->setObjectName(QStringLiteral("txtAntwoord"));
    txtAntwoord->setReadOnly(true);
    voortgang = new QProgressBar(this);
    voortgang->setObjectName(QStringLiteral("voortgang"));
    voortgang->setVisible(false);
    lblMelding = new QLabel(this);
    lblMelding->setObjectName(QStringLiteral("lblMelding"));
    lblMelding->setWordWrap(true);

    // Gives each button an object name, so it can be found by name.
    auto knop = [this](const QString& tekst, const char* naam) {
        auto* k = new QPushButton(tekst, this);
        k->setObjectName(QString::fromLatin1(naam));
        return k;
    };
    btnVerzenden = knop(tr("&Verzenden"), "btnVerzenden");
    btnStatus = knop(tr("Status &ophalen"), "btnStatus");
    btnInstellingen = knop(tr("&Instellingen..."), "btnInstellingen");
    btnOnderbreken = knop(tr("Onder&breken"), "btnOnderbreken");
    // The stop button is only enabled while a run is active: Start enables it and the completion
    // handler disables it.
    btnOnderbreken->setEnabled(false);
    btnSluiten = knop(tr("&Sluiten"), "btnSluiten");
    connect(btnVerzenden, &QPushButton::clicked, this, &TfrmModule::Verzenden);
    connect(btnStatus, &QPushButton::clicked, this, &TfrmModule::StatusOphalen);
    connect(btnInstellingen, &QPushButton::clicked, this, &TfrmModule::Instellingen_);
    // stop_ is null when no run is active, so the click is then a no-op. During a run, the worker
    // sees the flag through its own copy.
    connect(btnOnderbreken, &QPushButton::clicked, this, [this] {
        if (stop_) *stop_ = true;
    });
    connect(btnSluiten, &QPushButton::clicked, this, &QWidget::close);
    connect(tblVerzendingen, &QTableWidget::itemSelectionChanged, this, &TfrmModule::ToonAntwoord);
    // Escape goes through close and therefore through closeEvent, which stops a running job.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    auto* kop = new QLabel(tr("Ver&zendingen"), this);
    kop->setBuddy(tblVerzendingen);
    auto* antwoordKop = new QLabel(tr("&Antwoord van Digipoort en de Belastingdienst"), this);
    antwoordKop->setBuddy(txtAntwoord);
    auto* boven = new QWidget(this);
    auto* bovenLayout = new QVBoxLayout(boven);
    bovenLayout->setContentsMargins(0, 0, 0, 0);
    bovenLayout->addWidget(kop);
    bovenLayout->addWidget(tblVerzendingen);
    auto* onder = new QWidget(this);
    auto* onderLayout = new QVBoxLayout(onder);
    onderLayout->setContentsMargins(0, 0, 0, 0);
    onderLayout->addWidget(antwoordKop);
    onderLayout->addWidget(txtAntwoord);
    auto* splitser = new QSplitter(Qt::Vertical, this);
    splitser->addWidget(boven);
    splitser->addWidget(onder);
    splitser->setStretchFactor(0, 3);
    splitser->setStretchFactor(1, 2);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(btnVerzenden);
    knoppen->addWidget(btnStatus);
    knoppen->addWidget(btnOnderbreken);
    knoppen->addStretch(1);
    knoppen->addWidget(btnInstellingen);
    knoppen->addWidget(btnSluiten);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(splitser, 1);
    hoofd->addWidget(voortgang);
    hoofd->addWidget(lblMelding);
    hoofd->addLayout(knoppen);
    resize(980, 560);
    // Called last because it needs every widget, including the buttons and the answer pane.
    Vernieuw();
}

// The worker lambda captures this, so the thread is stopped and joined before any member is
// destroyed.
TfrmModule::~TfrmModule() {
    if (stop_) *stop_ = true;
    if (werker_.joinable()) werker_.join();
}

// The join blocks the UI thread until Verzend or HaalStatussen notices the flag and returns.
// Afterwards the completion handler finds werker_ no longer joinable and skips its own join.
void TfrmModule::closeEvent(QCloseEvent* e) {
    // A run in progress is stopped and waited for; the journal keeps what it reached.
    if (stop_) *stop_ = true;
    if (werker_.joinable()) werker_.join();
    e->accept();
}

DigipoortInstellingen TfrmModule::Instellingen() const {
    DigipoortInstellingen d = LeesDigipoortInstellingen(programmaMap_ / "ZOZ.INI", &instellingen_);
    // A password from the secret store overrides whatever LeesDigipoortInstellingen returned.
    if (auto w = instellingen_.LeesGeheim(kWachtwoordSleutel)) d.wachtwoord = *w;
    return d;
}

void TfrmModule::Vernieuw() {
    const fs::path data = DataMap(programmaMap_);
    regels_.clear();
    QString melding;
    if (data.empty()) {
        melding = tr("Het opslaggebied van de module (Bapi_DIR in %1) is niet ingesteld of bestaat "
                     "niet.")
                      .arg(Q((programmaMap_ / "ZOZ.INI").string()));
    } else {
        std::string fout;
        // A temporary module with default settings is enough to read the overview. A non-empty
        // fout ends up in lblMelding.
        regels_ = TVerzendModule(ModuleMappenVan(data), {}).Overzicht(fout);
        if (!fout.empty()) melding = Q(fout);
    }
    // Takes the selected row's Berichtkenmerk before the rows are replaced, so the same message
    // stays selected even if the order changes.
    const QString gekozen = tblVerzendingen->currentRow() >= 0 &&
                                    tblVerzendingen->currentRow() < static_cast<int>(regels_.size())
                                ? tblVerzendingen->item(tblVerzendingen->currentRow(), 3)->text()
                                : QString();
    tblVerzendingen->setRowCount(static_cast<int>(regels_.size()));
    for (int rij = 0; rij < static_cast<int>(regels_.size()); ++rij) {
        const ModuleRegel& r = regels_[static_cast<std::size_t>(rij)];
        // Code and text are joined with a space; the column stays empty when there is no code.
        const QString laatste =
            r.laatsteCode.empty() ? QString() : Q(r.laatsteCode + " " + r.laatsteTekst);
        const QString kolommen[] = {Q(r.soort),
                                    Q(r.naam),
                                    Q(r.fiscaalNummer),
                                    Q(r.berichtId),
                                    QString::number(r.run),
                                    Q(DatumMetTeken(r.datum, '-') + " " + r.tijd),
                                    Toestand(r),
                                    Q(r.kenmerk),
                                    laatste,
                                    Q(r.laatsteTijd)};
        for (int k = 0; k < 10; ++k)
            tblVerzendingen->setItem(rij, k, new QTableWidgetItem(kolommen[k]));
        // Rejected entries, and waiting ones with a reason, are drawn in dark red.
        if (r.toestand == kFout || !r.reden.empty())
            for (int k = 0; k < 10; ++k)
                tblVerzendingen->item(rij, k)->setForeground(QColor(0xA0, 0, 0));
        if (Q(r.berichtId) == gekozen) tblVerzendingen->selectRow(rij);
    }
    tblVerzendingen->resizeColumnsToContents();
    lblMelding->setText(melding);
    const bool bezig = Bezig();
    // Both run buttons stay off while a worker is active or when no data folder is set.
    btnVerzenden->setEnabled(!bezig && !data.empty());
    btnStatus->setEnabled(!bezig && !data.empty());
    // Brings the answer pane in step with the selection after the rows are rebuilt.
    ToonAntwoord();
}

void TfrmModule::ToonAntwoord() {
    const int rij = tblVerzendingen->currentRow();
    // No selection, or a row beyond regels_, clears the pane.
    if (rij < 0 || rij >= static_cast<int>(regels_.size())) {
        txtAntwoord->clear();
        return;
    }
    const ModuleRegel& r = regels_[static_cast<std::size_t>(rij)];
    QStringList regels;
    regels << tr("%1 (run %2), %3, fiscaal nummer %4")
                  .arg(Q(r.berichtId))
                  .arg(r.run)
                  .arg(Q(r.soort), Q(r.fiscaalNummer));
    regels << tr("Toestand: %1").arg(Toestand(r));
    if (!r.kenmerk.empty()) regels << tr("Kenmerk van Digipoort: %1").arg(Q(r.kenmerk));
    if (!r.reden.empty()) regels << tr("Reden: %1").arg(Q(r.reden));
    // The blank line and the heading only appear when there is at least one status.
    if (!r.statussen.empty()) regels << QString() << tr("Statussen:");
    for (const auto& s : r.statussen) {
        QString regel = Q(LokaleTijd(s.tijdstempel) + "  " + s.code + "  " + s.omschrijving);
        // An error code and its description follow a dash, and any details go in parentheses.
        if (!s.foutcode.empty()) regel += Q("  —  " + s.foutcode + " " + s.foutbeschrijving);
        if (!s.details.empty()) regel += Q("  (" + s.details + ")");
        regels << regel;
    }
    txtAntwoord->setPlainText(regels.join(QLatin1Char('\n')));
}

void TfrmModule::Verzenden() {
    Start(true);
}
void TfrmModule::StatusOphalen() {
    Start(false);
}

void TfrmModule::Start(bool afleveren) {
    const fs::path data = DataMap(programmaMap_);
    // The check stops a second worker from replacing werker_ while the first is still joinable.
    if (Bezig() || data.empty()) return;
    // Each run gets a new flag. The worker keeps its copy (stop) alive even after stop_ is reset
    // on completion.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    btnVerzenden->setEnabled(false);
    btnStatus->setEnabled(false);
    btnOnderbreken->setEnabled(true);
    // Range 0..0 shows a busy indicator until the first report with a total arrives.
    voortgang->setRange(0, 0);
    voortgang->setVisible(true);
    lblMelding->setText(afleveren ? tr("Verzenden...") : tr("Status ophalen..."));
    // The module is built on the UI thread with the current settings, password included, and
    // shared with the worker.
    auto module = std::make_shared<TVerzendModule>(ModuleMappenVan(data), Instellingen());
    auto stop = stop_;
    // The queued lambdas check this pointer, so they do nothing if the window has been deleted.
    QPointer<TfrmModule> venster(this);
    werker_ = std::thread([this, module, stop, venster, afleveren] {
        // Called on the worker thread, it only posts to the UI thread. A report of gedaan 3 and
        // totaal 10 sets the bar to 3 of 10. A totaal of 0 only updates the text.
        const auto meld = [this, venster](const std::string& tekst, int gedaan, int totaal) {
            QMetaObject::invokeMethod(
                this,
                [venster, tekst, gedaan, totaal] {
                    if (!venster) return;
                    venster->lblMelding->setText(Q(tekst));
                    if (totaal > 0) {
                        venster->voortgang->setRange(0, totaal);
                        venster->voortgang->setValue(gedaan);
                    }
                },
                Qt::QueuedConnection);
        };
        // Blocks the worker until the run ends or the stop flag is seen.
        const RunVerslag v =
            afleveren ? module->Verzend(*stop, meld) : module->HaalStatussen(*stop, meld);
        QMetaObject::invokeMethod(
            this,
            [this, venster, v] {
                if (!venster) return;
                // The join and the reset must come before Vernieuw. Otherwise Bezig is still true
                // and the run buttons stay disabled.
                if (werker_.joinable()) werker_.join();
                stop_.reset();
                voortgang->setVisible(false);
                btnOnderbreken->setEnabled(false);
                Vernieuw();
                QString samenvatting =
                    tr("Afgeleverd: %1, geaccepteerd: %2, afgewezen: %3, niet afgeleverd: %4.")
                        .arg(v.afgeleverd)
                        .arg(v.geaccepteerd)
                        .arg(v.afgewezen)
                        .arg(v.nietAfgeleverd);
                // Each report message goes on its own line after the counts, replacing any message
                // Vernieuw set.
                for (const auto& m : v.meldingen) samenvatting += QLatin1Char('\n') + Q(m);
                lblMelding->setText(samenvatting);
                // Emitted only after the list has been read again.
                emit Klaar();
            },
            Qt::QueuedConnection);
    });
}

void TfrmModule::Instellingen_() {
    DigipoortInstellingen d = Instellingen();
    QDialog dlg(this);
    dlg.setWindowTitle(tr("Instellingen Digipoort"));
    auto* omgeving = new QComboBox(&dlg);
    omgeving->setObjectName(QStringLiteral("cbOmgeving"));
    omgeving->addItems({tr("Productie"), tr("Preproductie (testcertificaat)")});
    omgeving->setCurrentIndex(d.preproductie ? 1 : 0);
    auto* certificaat = new QLineEdit(Q(d.certificaat.string()), &dlg);
    auto* wachtwoord = new QLineEdit(&dlg);
    wachtwoord->setEchoMode(QLineEdit::Password);
    // An empty field keeps the stored password, because the write below is skipped.
    wachtwoord->setPlaceholderText(tr("ongewijzigd"));
    auto* ca = new QLineEdit(Q(d.serverCa.string()), &dlg);
    ca->setPlaceholderText(tr("de CA's van het systeem"));
    auto* identiteit = new QComboBox(&dlg);
    identiteit->addItems({QStringLiteral("Fi"), QStringLiteral("BTW")});
    identiteit->setCurrentText(Q(d.identiteitType));
    // Adds a browse button beside the field. A cancelled file dialog returns an empty string and
    // leaves the field as it was.
    auto bladeren = [&dlg](QLineEdit* veld, const QString& filter) {
        auto* k = new QPushButton(tr("&Bladeren..."), &dlg);
        QObject::connect(k, &QPushButton::clicked, &dlg, [&dlg, veld, filter] {
            const QString f = QFileDialog::getOpenFileName(&dlg, QString(), veld->text(), filter);
            if (!f.isEmpty()) veld->setText(f);
        });
        auto* rij = new QHBoxLayout;
        rij->addWidget(veld, 1);
        rij->addWidget(k);
        return rij;
    };
    auto* form = new QFormLayout;
    form->addRow(tr("&Omgeving"), omgeving);
    form->addRow(tr("&Certificaat (PKCS#12)"), bladeren(certificaat, tr("PKCS#12 (*.p12 *.pfx)")));
    form->addRow(tr("&Wachtwoord certificaat"), wachtwoord);
    form->addRow(tr("CA van &Digipoort (PEM)"), bladeren(ca, tr("PEM (*.pem *.crt)")));
    form->addRow(tr("&Identiteit belanghebbende"), identiteit);
    // The note depends on whether the secret store keeps the password beyond this session.
    auto* opmerking = new QLabel(instellingen_.GeheimBlijvend()
                                     ? tr("Het wachtwoord wordt in de wachtwoordkluis bewaard.")
                                     : tr("Er is geen wachtwoordkluis: het wachtwoord geldt alleen "
                                          "zolang de module open is."),
                                 &dlg);
    opmerking->setWordWrap(true);
    auto* knoppen = OkAnnuleren(&dlg);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addLayout(form);
    layout->addWidget(opmerking);
    layout->addWidget(knoppen);
    if (dlg.exec() != QDialog::Accepted) return;
    // Index 1 is the preproduction entry added above.
    const bool pre = omgeving->currentIndex() == 1;
    // The new environment is written to the INI first and everything is re-read from it. The
    // dialog's fields are then applied on top of the re-read values.
    if (pre != d.preproductie) {
        d.preproductie = pre;
        // The address of the chosen environment as configured (or its default).
        TIniFile ini(programmaMap_ / "ZOZ.INI");
        ini.WriteString(kSectie, "Omgeving", pre ? "preproductie" : "productie");
        d = LeesDigipoortInstellingen(programmaMap_ / "ZOZ.INI", &instellingen_);
    }
    // Paths are stored trimmed of surrounding whitespace.
    d.certificaat = certificaat->text().trimmed().toStdString();
    d.serverCa = ca->text().trimmed().toStdString();
    d.identiteitType = identiteit->currentText().toStdString();
    // If writing fails, the message is shown and the function returns before the password is
    // stored.
    try {
        SchrijfDigipoortInstellingen(programmaMap_ / "ZOZ.INI", d);
    } catch (const std::exception& e) {
        lblMelding->setText(tr("De instellingen kunnen niet worden bewaard: %1").arg(Q(e.what())));
        return;
    }
    // The password is only written when one was typed and the INI write succeeded.
    if (!wachtwoord->text().isEmpty())
        instellingen_.SchrijfGeheim(kWachtwoordSleutel, wachtwoord->text().toStdString());
    lblMelding->setText(tr("De instellingen zijn bewaard."));
}

} // namespace vaxito::module
