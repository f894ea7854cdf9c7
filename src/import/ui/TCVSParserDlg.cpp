/*
 * The ICP import wizard: a dialog of three stacked pages bound to one TCsvImport, whose reading,
 * validating and importing steps it runs through Stap, which shows progress, locks the controls
 * and lets Stoppen or Annuleren cancel the running step. Text typed in the raw-text box reaches
 * the import only when it changed (NeemRuweTekst), just before the columns are read.
 * CsvPreviewModel shows the import's rows to the table view, with one extra first column for the
 * check box and the error mark. The import writes inside one change batch of the document, and
 * ToonIcpImport runs the dialog modally and hands back the folder of the file used.
 */
#include "import/ui/TCVSParserDlg.h"

#include "document/AangifteDocument.h"
#include "foundation/AtomischBestand.h"
#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "framework/ui/SchermTekst.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <climits>

namespace vaxito {
namespace {

// Import files larger than this are no bookkeeping export of one period's lines.
constexpr std::uintmax_t kMaxGrootte = 64u * 1024 * 1024;

// Converts CP1252 text for display; CRLF pairs, as in messages built with "\r\n", become single
// breaks so a widget does not show an extra line.
QString Q(std::string_view cp1252) {
    QString t = QString::fromStdString(Cp1252NaarUtf8(cp1252));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// The filter of the file dialog in Qt's form: "description (patterns)" separated by ";;".
QString QtFilter(const char* filter) {
    // The filter alternates description and patterns on '|'; the loop takes them in pairs and
    // ignores an unpaired last part. For example "Import bestand (*.csv; *.txt)" and "*.csv;*.txt"
    // become "Import bestand (*.csv *.txt)", and "*.*" becomes "*".
    const QStringList delen = QString::fromUtf8(filter).split(QLatin1Char('|'));
    QStringList uit;
    for (int i = 0; i + 1 < delen.size(); i += 2) {
        QString omschrijving = delen[i];
        const int haakje = omschrijving.indexOf(QLatin1Char('('));
        if (haakje > 0) omschrijving = omschrijving.left(haakje).trimmed();
        QString patronen = delen[i + 1];
        patronen.replace(QLatin1Char(';'), QLatin1Char(' '));
        patronen.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        uit << omschrijving + QStringLiteral(" (") + patronen + QLatin1Char(')');
    }
    return uit.join(QStringLiteral(";;"));
}

// The default of bestandKeuze_; an empty path means the user cancelled.
QString KiesBestand(QWidget* ouder, const QString& map) {
    return QFileDialog::getOpenFileName(ouder, QString(), map, QtFilter(kImportFilter));
}

// Index i is both the button id in scheidingsteken_ and the position of the caption in tekenNamen,
// so the order of the three must match.
const char kTekens[3] = {';', ',', '\t'};

} // namespace

// A flat table: a valid parent has no children.
int CsvPreviewModel::rowCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : static_cast<int>(import_.Rijen().size());
}

int CsvPreviewModel::columnCount(const QModelIndex& ouder) const {
    // One column more than the import has: view column 0 holds the check box and error mark, and
    // view column c shows cell c - 1.
    return ouder.isValid() ? 0 : static_cast<int>(import_.Kolommen().size()) + 1;
}

// Column 0 gives the check state and an "x" on faulty rows; data columns shift by one, and a row
// with fewer cells than columns shows empty cells. Faulty rows are drawn in dark red.
QVariant CsvPreviewModel::data(const QModelIndex& index, int rol) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CsvRij& rij = import_.Rijen()[static_cast<std::size_t>(index.row())];
    if (index.column() == 0) {
        if (rol == Qt::CheckStateRole) return rij.aangevinkt ? Qt::Checked : Qt::Unchecked;
        if (rol == Qt::DisplayRole) return rij.fout ? QStringLiteral("x") : QString();
        return {};
    }
    const auto kolom = static_cast<std::size_t>(index.column() - 1);
    if (rol == Qt::DisplayRole) return kolom < rij.cellen.size() ? Q(rij.cellen[kolom]) : QString();
    if (rol == Qt::ForegroundRole && rij.fout) return QColor(Qt::darkRed);
    return {};
}

// Only the check box is editable; the state goes straight into the import, and only that one cell
// is reported changed.
bool CsvPreviewModel::setData(const QModelIndex& index, const QVariant& waarde, int rol) {
    if (!index.isValid() || index.column() != 0 || rol != Qt::CheckStateRole) return false;
    import_.ZetAangevinkt(static_cast<std::size_t>(index.row()),
                          waarde.value<Qt::CheckState>() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// Row headers count from 1, while the status bar's "Regel" counts from 0.
QVariant CsvPreviewModel::headerData(int sectie, Qt::Orientation richting, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    if (richting == Qt::Vertical) return sectie + 1;
    if (sectie == 0) return QStringLiteral("x");
    const auto kolom = static_cast<std::size_t>(sectie - 1);
    return kolom < import_.Kolommen().size() ? Q(import_.Kolommen()[kolom]) : QString();
}

// Cells are never editable; only column 0 is checkable.
Qt::ItemFlags CsvPreviewModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

// A full reset, because every step can replace the rows and columns wholesale; it also drops the
// current row, which ZetStatus then stops showing.
void CsvPreviewModel::Ververs() {
    beginResetModel();
    endResetModel();
}

TCVSParserDlg::TCVSParserDlg(AangifteDocument& document, QString beginMap, QWidget* ouder)
    : QDialog(ouder), document_(document), beginMap_(std::move(beginMap)),
      bestandKeuze_(KiesBestand) {
    setObjectName(QStringLiteral("TCVSParserDlg"));
    setWindowTitle(QString::fromUtf8(kImportTitel));
    auto* hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(0, 0, 0, 0);
    hoofd->setSpacing(0);

    auto* kop = new QHBoxLayout;
    kop->setContentsMargins(11, 9, 11, 9);
    lblTitel_ = new QLabel(this);
    lblTitel_->setObjectName(QStringLiteral("lblTitel"));
    QFont vet = lblTitel_->font();
    vet.setBold(true);
    // The page title is bold and 1.2 times the normal size.
    vet.setPointSizeF(vet.pointSizeF() * 1.2);
    lblTitel_->setFont(vet);
    lblStap_ = new QLabel(this);
    lblStap_->setObjectName(QStringLiteral("lblStap"));
    kop->addWidget(lblTitel_, 1);
    kop->addWidget(lblStap_);
    hoofd->addLayout(kop);

    paginas_ = new QStackedWidget(this);
    hoofd->addWidget(paginas_, 1);

    // Page "Inlezen".
    auto* inlezen = new QWidget(paginas_);
    auto* inLayout = new QVBoxLayout(inlezen);
    auto* bestandRij = new QHBoxLayout;
    auto* lblBestand = new QLabel(QStringLiteral("Bestandsnaam"), inlezen);
    edBestandsnaam_ = new QLineEdit(inlezen);
    edBestandsnaam_->setObjectName(QStringLiteral("edBestandsnaam"));
    // The name only changes through Bladeren, after the file was read.
    edBestandsnaam_->setReadOnly(true);
    lblBestand->setBuddy(edBestandsnaam_);
    btnBladeren_ = new QPushButton(QStringLiteral("&Bladeren"), inlezen);
    btnBladeren_->setObjectName(QStringLiteral("btnBladeren"));
    btnBladeren_->setAutoDefault(false);
    bestandRij->addWidget(lblBestand);
    bestandRij->addWidget(edBestandsnaam_, 1);
    bestandRij->addWidget(btnBladeren_);
    inLayout->addLayout(bestandRij);
    auto* tekens = new QGroupBox(QStringLiteral("Scheidingsteken"), inlezen);
    auto* tekensLayout = new QHBoxLayout(tekens);
    scheidingsteken_ = new QButtonGroup(this);
    const QString tekenNamen[3] = {QStringLiteral("&Puntkomma"), QStringLiteral("&Komma"),
                                   QStringLiteral("&Tab")};
    for (int i = 0; i < 3; ++i) {
        auto* knop = new QRadioButton(tekenNamen[i], tekens);
        knop->setObjectName(QStringLiteral("rbTeken%1").arg(i));
        scheidingsteken_->addButton(knop, i);
        tekensLayout->addWidget(knop);
    }
    tekensLayout->addStretch(1);
    inLayout->addWidget(tekens);
    memRuw_ = new QPlainTextEdit(inlezen);
    memRuw_->setObjectName(QStringLiteral("memRuw"));
    memRuw_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // No wrapping, so each line of the box stays one raw line on screen.
    memRuw_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // TAB must stay typeable in the box, as it is one of the delimiters of the raw lines.
    memRuw_->setTabChangesFocus(false);
    inLayout->addWidget(memRuw_, 1);
    paginas_->addWidget(inlezen);

    // Page "Preview".
    auto* preview = new QWidget(paginas_);
    auto* prLayout = new QVBoxLayout(preview);
    model_ = new CsvPreviewModel(import_, this);
    tvPreview_ = new QTableView(preview);
    tvPreview_->setObjectName(QStringLiteral("tvPreview"));
    tvPreview_->setModel(model_);
    // One row at a time: ZetStatus shows the row of the current index.
    tvPreview_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvPreview_->setSelectionMode(QAbstractItemView::SingleSelection);
    tvPreview_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tvPreview_->horizontalHeader()->setStretchLastSection(true);
    prLayout->addWidget(tvPreview_, 1);
    auto* prKnoppen = new QHBoxLayout;
    btnVerwijderen_ = new QPushButton(QStringLiteral("Ve&rwijderen"), preview);
    btnVerwijderen_->setObjectName(QStringLiteral("btnVerwijderen"));
    btnValideren_ = new QPushButton(QStringLiteral("V&alideren"), preview);
    btnValideren_->setObjectName(QStringLiteral("btnValideren"));
    for (QPushButton* k : {btnVerwijderen_, btnValideren_}) {
        k->setAutoDefault(false);
        prKnoppen->addWidget(k);
    }
    prKnoppen->addStretch(1);
    prLayout->addLayout(prKnoppen);
    paginas_->addWidget(preview);

    // Page "Importeren".
    auto* importeren = new QWidget(paginas_);
    auto* imLayout = new QVBoxLayout(importeren);
    auto* vorm = new QFormLayout;
    lblPeriode_ = new QLabel(importeren);
    lblPeriode_->setObjectName(QStringLiteral("lblPeriode"));
    lblReeds_ = new QLabel(importeren);
    lblReeds_->setObjectName(QStringLiteral("lblReeds"));
    lblVerzonden_ = new QLabel(importeren);
    lblVerzonden_->setObjectName(QStringLiteral("lblVerzonden"));
    vorm->addRow(QStringLiteral("Huidige periode"), lblPeriode_);
    vorm->addRow(QStringLiteral("Reeds ingevoerde regels"), lblReeds_);
    vorm->addRow(QString(), lblVerzonden_);
    imLayout->addLayout(vorm);
    auto* keuze = new QGroupBox(QStringLiteral("Importeren"), importeren);
    auto* keuzeLayout = new QVBoxLayout(keuze);
    // Button ids 0, 1 and 2 follow the order of modi; ImporteerRegels maps them back the same way.
    modus_ = new QButtonGroup(this);
    const ImportModus modi[3] = {ImportModus::Toevoegen, ImportModus::Overschrijven,
                                 ImportModus::Samenvoegen};
    for (int i = 0; i < 3; ++i) {
        auto* knop = new QRadioButton(QStringLiteral("&") + Q(ModusTekst(modi[i])), keuze);
        knop->setObjectName(QStringLiteral("rbModus%1").arg(i));
        modus_->addButton(knop, i);
        keuzeLayout->addWidget(knop);
    }
    // Toevoegen starts checked, so checkedButton is never null when ToonPagina gives it focus.
    modus_->button(0)->setChecked(true);
    imLayout->addWidget(keuze);
    imLayout->addStretch(1);
    paginas_->addWidget(importeren);

    auto* knoppen = new QHBoxLayout;
    knoppen->setContentsMargins(11, 6, 11, 6);
    btnHelp_ = new QPushButton(QStringLiteral("&Help"), this);
    btnHelp_->setObjectName(QStringLiteral("btnHelp"));
    btnVorige_ = new QPushButton(QStringLiteral("&Vorige"), this);
    btnVorige_->setObjectName(QStringLiteral("btnVorige"));
    btnVolgende_ = new QPushButton(this);
    btnVolgende_->setObjectName(QStringLiteral("btnVolgende"));
    btnAnnuleren_ = new QPushButton(QStringLiteral("Annuleren"), this);
    btnAnnuleren_->setObjectName(QStringLiteral("btnAnnuleren"));
    knoppen->addWidget(btnHelp_);
    knoppen->addStretch(1);
    // No button takes Enter by autoDefault; Volgende is the default, so Enter moves on a page.
    // Help stays left of the stretch, the others go right.
    for (QPushButton* k : {btnHelp_, btnVorige_, btnVolgende_, btnAnnuleren_}) {
        k->setAutoDefault(false);
        if (k != btnHelp_) knoppen->addWidget(k);
    }
    btnVolgende_->setDefault(true);
    hoofd->addLayout(knoppen);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setSizeGripEnabled(false);
    lblStatus_ = new QLabel(status);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    status->addWidget(lblStatus_, 1);
    pbVoortgang_ = new QProgressBar(status);
    pbVoortgang_->setObjectName(QStringLiteral("pbVoortgang"));
    // The progress bar is 16 em wide and, with Stoppen, hidden until Stap shows both.
    pbVoortgang_->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    pbVoortgang_->hide();
    btnStoppen_ = new QPushButton(QStringLiteral("Stoppen"), status);
    btnStoppen_->setObjectName(QStringLiteral("btnStoppen"));
    btnStoppen_->setAutoDefault(false);
    btnStoppen_->hide();
    status->addPermanentWidget(pbVoortgang_);
    status->addPermanentWidget(btnStoppen_);
    hoofd->addWidget(status);

    connect(btnBladeren_, &QPushButton::clicked, this, &TCVSParserDlg::Bladeren);
    // Choosing a delimiter only tells the import; the table is read again at the next
    // LeesKolommen.
    connect(scheidingsteken_, &QButtonGroup::idClicked, this,
            [this](int id) { import_.ZetScheidingsteken(kTekens[id]); });
    // laden_ suppresses this while LaadBestand fills the box, so loaded text does not count as
    // edited; ZetKnoppen runs because Volgende on page 0 depends on the box being non-empty.
    connect(memRuw_, &QPlainTextEdit::textChanged, this, [this] {
        if (laden_) return;
        tekstGewijzigd_ = true;
        ZetKnoppen();
    });
    connect(tvPreview_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TCVSParserDlg::ZetStatus);
    connect(btnVerwijderen_, &QPushButton::clicked, this, &TCVSParserDlg::Verwijderen);
    connect(btnValideren_, &QPushButton::clicked, this, &TCVSParserDlg::Valideren);
    connect(btnVorige_, &QPushButton::clicked, this, &TCVSParserDlg::Vorige);
    connect(btnVolgende_, &QPushButton::clicked, this, &TCVSParserDlg::Volgende);
    // Annuleren goes through the overridden reject, so a running step is stopped before the dialog
    // closes.
    connect(btnAnnuleren_, &QPushButton::clicked, this, &TCVSParserDlg::reject);
    connect(btnHelp_, &QPushButton::clicked, this, [this] {
        if (help_) help_(QString::fromUtf8(kImportHelp));
    });
    // The step sees the flag at its next progress call; clicks arrive during a step only through
    // the processEvents in Stap.
    connect(btnStoppen_, &QPushButton::clicked, this, [this] { afbreken_.store(true); });

    const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    // The size is in em, so it follows the font.
    resize(56 * em, 34 * em);
    ToonPagina(0);
}

// The Help buttons are enabled only when a help callback exists, so the buttons are set again.
void TCVSParserDlg::ZetHelp(std::function<void(const QString&)> help) {
    help_ = std::move(help);
    ZetKnoppen();
}

int TCVSParserDlg::Pagina() const {
    return paginas_->currentIndex();
}

// F1 without modifiers opens the help topic; every other key, Escape included, gets the default
// handling.
void TCVSParserDlg::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        if (help_) help_(QString::fromUtf8(kImportHelp));
        return;
    }
    QDialog::keyPressEvent(e);
}

// While a step runs, closing is deferred: the step is asked to stop, and Stap closes the dialog
// once the step has returned.
void TCVSParserDlg::reject() {
    if (bezig_) {
        // The step stops at its next check; the dialog closes when it has.
        afbreken_.store(true);
        annulerenNaStap_ = true;
        return;
    }
    QDialog::reject();
}

// An empty path, from a cancelled chooser or a missing one, leaves everything as it was.
void TCVSParserDlg::Bladeren() {
    const QString pad = bestandKeuze_ ? bestandKeuze_(this, beginMap_) : QString();
    if (pad.isEmpty()) return;
    LaadBestand(pad);
}

// Reads at most kMaxGrootte bytes; on failure the message shows and the earlier file, text and
// table stay. On success the box shows the import's raw lines, the detected delimiter's button is
// checked, and the columns are read at once.
void TCVSParserDlg::LaadBestand(const QString& pad) {
    std::string bytes, fout;
    if (!LeesBestand(pad.toStdString(), bytes, fout, kMaxGrootte)) {
        ToonMelding("Fout bij inlezen " + Opslag(pad) + ":\r\n" + fout, MeldingSoort::Fout);
        return;
    }
    bestand_ = pad;
    edBestandsnaam_->setText(pad);
    import_.LaadBytes(bytes);
    QString tekst;
    for (const std::string& regel : import_.RuweRegels()) {
        tekst += Q(regel);
        tekst += QLatin1Char('\n');
    }
    laden_ = true;
    memRuw_->setPlainText(tekst);
    laden_ = false;
    // The import already holds these lines, so NeemRuweTekst need not convert the box back.
    tekstGewijzigd_ = false;
    for (int i = 0; i < 3; ++i)
        if (kTekens[i] == import_.Scheidingsteken()) scheidingsteken_->button(i)->setChecked(true);
    ZetKnoppen();
    LeesKolommen();
}

// Only an edited box replaces the import's lines, which makes the next read start over. For
// example "a;b\nc;d\n" splits into "a;b", "c;d" and an empty last part, which is dropped, leaving
// two lines.
void TCVSParserDlg::NeemRuweTekst() {
    if (!tekstGewijzigd_) return;
    QStringList regels = memRuw_->toPlainText().split(QLatin1Char('\n'));
    // The text box ends every line, the last one included; that adds no line of its own.
    if (!regels.isEmpty() && regels.back().isEmpty()) regels.removeLast();
    std::vector<std::string> ruw;
    ruw.reserve(static_cast<std::size_t>(regels.size()));
    for (const QString& r : regels) ruw.push_back(Opslag(r));
    import_.ZetRuweRegels(std::move(ruw));
    tekstGewijzigd_ = false;
}

// Runs one import step with progress: range (0, 0) shows a busy bar until the first stap call
// gives the totals. Controls are locked so no second step can start; the handlers also check
// bezig_.
bool TCVSParserDlg::Stap(const std::function<bool(const CsvVoortgang&)>& stap) {
    bezig_ = true;
    // An earlier Stoppen must not cancel this step.
    afbreken_.store(false);
    pbVoortgang_->setRange(0, 0);
    pbVoortgang_->show();
    btnStoppen_->show();
    ZetKnoppen();
    setCursor(Qt::BusyCursor);
    CsvVoortgang voortgang;
    voortgang.afbreken = &afbreken_;
    voortgang.stap = [this](std::size_t gedaan, std::size_t totaal) {
        // QProgressBar takes int, so both counts are capped at INT_MAX.
        pbVoortgang_->setRange(0, static_cast<int>(std::min<std::size_t>(totaal, INT_MAX)));
        pbVoortgang_->setValue(static_cast<int>(std::min<std::size_t>(gedaan, INT_MAX)));
        // Lets Stoppen and Annuleren clicks reach the flag while the step runs.
        QCoreApplication::processEvents();
    };
    const bool gelukt = stap(voortgang);
    unsetCursor();
    bezig_ = false;
    pbVoortgang_->hide();
    btnStoppen_->hide();
    ZetKnoppen();
    // The close that reject deferred during the step.
    if (annulerenNaStap_) QDialog::reject();
    return gelukt;
}

// Takes the edited text, reads the table and refreshes the preview. The warnings window opens only
// when the table had not been read before this call. On failure a cancel is reported in the status
// bar, and other messages, such as a missing delimiter, in a message box.
bool TCVSParserDlg::LeesKolommen() {
    NeemRuweTekst();
    const bool alGelezen = import_.Gelezen();
    const bool gelukt = Stap([this](const CsvVoortgang& v) { return import_.LeesKolommen(v); });
    // The dialog is closing; nothing more to show.
    if (annulerenNaStap_) return false;
    model_->Ververs();
    tvPreview_->resizeColumnsToContents();
    ZetStatus();
    if (!gelukt) {
        if (afbreken_.load())
            lblStatus_->setText(Q(import_.WaarschuwingenTekst()));
        else if (!import_.Meldingen().empty())
            ToonMelding(import_.WaarschuwingenTekst(), MeldingSoort::Waarschuwing);
        return false;
    }
    if (!alGelezen && !import_.Meldingen().empty())
        ToonWaarschuwingen(Q(import_.WaarschuwingenTekst()));
    return true;
}

// After validation only column 0 is resized, to fit the error marks; the cells hold their cleaned
// values.
bool TCVSParserDlg::ValideerRegels() {
    const bool gelukt = Stap([this](const CsvVoortgang& v) { return import_.ValideerRegels(v); });
    if (annulerenNaStap_) return false;
    model_->Ververs();
    tvPreview_->resizeColumnToContents(0); // room for the error marks
    ZetStatus();
    if (gelukt) return true;
    MeldMislukking();
    return false;
}

// AantalFouten counts every faulty cell, also those not kept in the messages.
void TCVSParserDlg::MeldMislukking() {
    // Stopped by the user: the status bar says so. Faulty rows: the list of them. Otherwise the
    // reason, if there is one.
    if (afbreken_.load())
        lblStatus_->setText(Q(import_.WaarschuwingenTekst()));
    else if (import_.AantalFouten() > 0)
        ToonWaarschuwingen(Q(import_.WaarschuwingenTekst()));
    else if (!import_.Meldingen().empty())
        ToonMelding(import_.WaarschuwingenTekst(), MeldingSoort::Waarschuwing);
}

// Button id 1 maps to Overschrijven and 2 to Samenvoegen; any other id, including -1 with nothing
// checked, to Toevoegen. The confirmation counts as yes only on OK.
bool TCVSParserDlg::ImporteerRegels() {
    const int keuze = modus_->checkedId();
    const ImportModus modus = keuze == 1   ? ImportModus::Overschrijven
                              : keuze == 2 ? ImportModus::Samenvoegen
                                           : ImportModus::Toevoegen;
    auto vraag = [](const std::string& v) {
        return ToonMelding(v, MeldingSoort::Bevestiging, kOk | kAnnuleren) == mrOk;
    };
    // One change batch: the new lines get their derived fields when it closes.
    auto bewerking = document_.Bewerk();
    const bool gelukt = Stap([&](const CsvVoortgang& v) {
        return import_.ImporteerRegels(bewerking.aangifte(), modus, vraag, v);
    });
    // The batch is closed whether the step succeeded or not; what Sluit returns goes to
    // MeldRekenfouten.
    MeldRekenfouten(bewerking.Sluit());
    // The document knows it must be saved.
    if (gelukt) document_.ZetGewijzigd(true);
    if (annulerenNaStap_) return gelukt;
    if (!gelukt) {
        model_->Ververs();
        ZetStatus();
        MeldMislukking();
        return false;
    }
    // Each message of the import, then the completion notice, before the dialog closes as
    // accepted.
    for (const std::string& melding : import_.Meldingen()) ToonMelding(melding);
    ToonMelding(kImportVoltooid);
    accept();
    return true;
}

// The window is made once and shown without blocking; later calls replace its text and bring it to
// the front.
void TCVSParserDlg::ToonWaarschuwingen(const QString& tekst) {
    if (!waarschuwingenVenster_) {
        // A window beside the wizard, not over it: the user keeps it open while correcting.
        waarschuwingenVenster_ = new QDialog(this);
        waarschuwingenVenster_->setObjectName(QStringLiteral("dlgWaarschuwingen"));
        waarschuwingenVenster_->setWindowTitle(QString::fromUtf8(kWaarschuwingenTitel));
        auto* layout = new QVBoxLayout(waarschuwingenVenster_);
        waarschuwingen_ = new QPlainTextEdit(waarschuwingenVenster_);
        waarschuwingen_->setObjectName(QStringLiteral("memWaarschuwingen"));
        waarschuwingen_->setReadOnly(true);
        waarschuwingen_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        layout->addWidget(waarschuwingen_, 1);
        auto* ok = new QPushButton(QStringLiteral("OK"), waarschuwingenVenster_);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, waarschuwingenVenster_, &QDialog::accept);
        // The messages send the user to the requirements of the import file: Help opens them.
        auto* hulp = new QPushButton(QStringLiteral("&Help"), waarschuwingenVenster_);
        hulp->setObjectName(QStringLiteral("btnHelpEisen"));
        hulp->setAutoDefault(false);
        hulp->setEnabled(help_ != nullptr);
        connect(hulp, &QPushButton::clicked, this, [this] {
            if (help_) help_(QString::fromUtf8(kImportEisenHelp));
        });
        auto* rij = new QHBoxLayout;
        rij->addWidget(hulp);
        rij->addStretch(1);
        rij->addWidget(ok);
        layout->addLayout(rij);
        const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
        waarschuwingenVenster_->resize(60 * em, 24 * em);
    }
    waarschuwingen_->setPlainText(tekst);
    waarschuwingenVenster_->show();
    waarschuwingenVenster_->raise();
}

// Going back reruns no step; the import keeps its table.
void TCVSParserDlg::Vorige() {
    if (bezig_ || Pagina() == 0) return;
    ToonPagina(Pagina() - 1);
}

// Page 0 reads the columns and page 1 validates, each moving on only when the step succeeds; page
// 2 imports. A failed step leaves the page as it is.
void TCVSParserDlg::Volgende() {
    if (bezig_) return;
    switch (Pagina()) {
    case 0:
        if (LeesKolommen()) ToonPagina(1);
        break;
    case 1:
        if (ValideerRegels()) ToonPagina(2);
        break;
    default:
        ImporteerRegels();
        break;
    }
}

// With no row checked, VerwijderVraag gives the "none found" text, shown without a question;
// otherwise rows are removed only after OK.
void TCVSParserDlg::Verwijderen() {
    if (bezig_) return;
    if (!import_.VerwijderenMogelijk()) {
        ToonMelding(import_.VerwijderVraag());
        return;
    }
    if (ToonMelding(import_.VerwijderVraag(), MeldingSoort::Bevestiging, kOk | kAnnuleren) != mrOk)
        return;
    import_.VerwijderAangevinkt();
    model_->Ververs();
    ZetStatus();
}

// Validates without leaving the Preview page and confirms when the table is ready.
void TCVSParserDlg::Valideren() {
    if (bezig_) return;
    if (ValideerRegels()) ToonMelding(kKlaarVoorImport);
}

// Filled each time page 2 shows, so it reflects the declaration at that moment.
void TCVSParserDlg::VulLaatstePagina() {
    const Aangifte& a = document_.aangifte();
    lblPeriode_->setText(Q(ImportPeriodeOmschrijving(a)));
    lblReeds_->setText(QString::number(ImportReedsIngevoerd(a)));
    lblVerzonden_->setText(Q(ImportVerzendTekst(a)));
}

// pagina indexes kImportPaginas (0 to 2); the last page turns Volgende into Voltooien.
void TCVSParserDlg::ToonPagina(int pagina) {
    paginas_->setCurrentIndex(pagina);
    lblTitel_->setText(QString::fromUtf8(kImportPaginas[pagina][0]));
    lblStap_->setText(QString::fromUtf8(kImportPaginas[pagina][1]));
    btnVolgende_->setText(pagina >= 2 ? QStringLiteral("Voltoo&ien") : QStringLiteral("Vo&lgende"));
    if (pagina == 2) VulLaatstePagina();
    ZetKnoppen();
    ZetStatus();
    if (pagina == 0)
        memRuw_->setFocus();
    else if (pagina == 1)
        tvPreview_->setFocus();
    else
        modus_->checkedButton()->setFocus();
}

// Page 0 allows Volgende as soon as the box holds text, since edited text reaches the import only
// at LeesKolommen; later pages ask the import. While busy everything is locked except Stoppen and
// Annuleren; the text box turns read-only, not disabled.
void TCVSParserDlg::ZetKnoppen() {
    const int pagina = Pagina();
    btnVorige_->setEnabled(!bezig_ && VorigeMogelijk(pagina));
    const bool volgende =
        pagina == 0 ? !memRuw_->document()->isEmpty() : VolgendeMogelijk(pagina, import_);
    btnVolgende_->setEnabled(!bezig_ && volgende);
    btnHelp_->setEnabled(!bezig_ && help_ != nullptr);
    btnBladeren_->setEnabled(!bezig_);
    memRuw_->setReadOnly(bezig_);
    for (QAbstractButton* k : scheidingsteken_->buttons()) k->setEnabled(!bezig_);
    for (QAbstractButton* k : modus_->buttons()) k->setEnabled(!bezig_);
    tvPreview_->setEnabled(!bezig_);
    btnVerwijderen_->setEnabled(!bezig_);
    btnValideren_->setEnabled(!bezig_);
}

// Empty until the table was read. On page 1 with a current row it adds that row, for example "12
// records gelezen   Regel: 3".
void TCVSParserDlg::ZetStatus() {
    if (!import_.Gelezen()) {
        lblStatus_->clear();
        return;
    }
    QString tekst = Q(import_.AantalTekst());
    const QModelIndex huidig = tvPreview_->currentIndex();
    if (Pagina() == 1 && huidig.isValid())
        tekst += QStringLiteral("   ") +
                 Q(TCsvImport::RegelTekst(static_cast<std::size_t>(huidig.row())));
    lblStatus_->setText(tekst);
}

// Runs the wizard modally. Only after an import is map set, and only when a file was loaded, since
// the lines may have been typed.
bool ToonIcpImport(AangifteDocument& document, QWidget* ouder, const QString& beginMap,
                   QString* map, const std::function<void(const QString&)>& help) {
    TCVSParserDlg dialoog(document, beginMap, ouder);
    dialoog.ZetHelp(help);
    dialoog.exec();
    if (!dialoog.Geimporteerd()) return false;
    if (map && !dialoog.Bestand().isEmpty()) *map = QFileInfo(dialoog.Bestand()).absolutePath();
    return true;
}

} // namespace vaxito
