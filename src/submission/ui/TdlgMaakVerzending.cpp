/*
 * Shows the pre-submission dialog and runs the submission afterwards. The dialog defers the checks
 * of TMaakVerzending until it is visible. It then lists the warnings grouped by category, with
 * page-linked warnings clickable, and lets the user pick the route and report format, which it
 * stores in the declaration's flags. The Verder button is enabled only when the checks allow going
 * on and the chosen route is usable. MaakVerzending runs the dialog, then either opens a followed
 * link's page or sends through TMaakVerzending.Verzend and reports the outcome.
 */
#include "submission/ui/TdlgMaakVerzending.h"

#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogHelp.h"
#include "framework/ui/SchermTekst.h"
#include "model/Slots.h"
#include "printing/AfdrukInstellingen.h"
#include "printing/ui/TPainterRenderer.h"
#include "storage/Opslaggebieden.h"
#include "submission/VerzendWeergave.h"
#include "submission/Zoz.h"
#include "submission/ui/TfrmZoz.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vaxito {

namespace {

std::string Samen(const std::vector<std::string>& regels) {
    std::string t;
    // Joins lines with CR LF, with no separator before the first line or after the last.
    for (const auto& r : regels) t += (t.empty() ? "" : "\r\n") + r;
    return t;
}

// The item data role holding a link's position in links_. Rows without this data are not links.
constexpr int kRolWaarschuwing = Qt::UserRole + 1;

} // namespace

TdlgMaakVerzending::TdlgMaakVerzending(AangifteDocument& document, Instellingen& instellingen,
                                       int soort, QWidget* ouder)
    : QDialog(ouder), doc_(document), instellingen_(instellingen), soort_(soort) {
    // "Pdf" is offered: the send report is then drawn by the same renderer as the print-outs.
    afdruk::InstalleerPdfRenderer();
    setObjectName(QStringLiteral("dlgMaakVerzending"));
    setWindowTitle(QStringLiteral("Verzenden aangiften"));
    VerbindHelp(this, nullptr, QStringLiteral("Verzenden"));
    // The folder choice and the printing are held as callable members. WijzigWebMap and DrukLijst
    // therefore reach the file dialog and the printer only through these.
    kiesMap = [](QWidget* o, const QString& titel, const QString& start) {
        return QFileDialog::getExistingDirectory(o, titel, start);
    };
    druk = [](QWidget* o, const afdruk::AfdrukDocument& document) {
        QPrinter printer;
        QPrintDialog keuze(&printer, o);
        // A cancelled print dialog prints nothing and reports no error.
        if (keuze.exec() != QDialog::Accepted) return false;
        QString fout;
        if (afdruk::TPainterRenderer(document).NaarPrinter(printer, fout)) return true;
        ToonMelding("Fout bij afdrukken:\r\n" + fout.toStdString(), MeldingSoort::Fout);
        return false;
    };

    lblTitel = new QLabel(this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    QFont vet = lblTitel->font();
    vet.setBold(true);
    vet.setPointSizeF(vet.pointSizeF() * 1.15);
    lblTitel->setFont(vet);

    auto* groepRoute = new QGroupBox(QStringLiteral("Verzenden via"), this);
    rbDigipoort = new QRadioButton(QStringLiteral("&Digipoort"), groepRoute);
    rbWebservice = new QRadioButton(QStringLiteral("&Webservice"), groepRoute);
    auto* lr = new QHBoxLayout(groepRoute);
    lr->addWidget(rbDigipoort);
    lr->addWidget(rbWebservice);
    lr->addStretch(1);
    // The route buttons share an exclusive group. ZetKeuzes has to lift this temporarily to leave
    // both unchecked.
    route_ = new QButtonGroup(this);
    route_->addButton(rbDigipoort);
    route_->addButton(rbWebservice);

    auto* groepVerslag = new QGroupBox(QStringLiteral("Verzendverslag"), this);
    rbPdf = new QRadioButton(QStringLiteral("&Pdf"), groepVerslag);
    rbRtf = new QRadioButton(QStringLiteral("&Rtf"), groepVerslag);
    rbGeen = new QRadioButton(QStringLiteral("g&een"), groepVerslag);
    auto* lv = new QHBoxLayout(groepVerslag);
    lv->addWidget(rbPdf);
    lv->addWidget(rbRtf);
    lv->addWidget(rbGeen);
    lv->addStretch(1);
    verslag_ = new QButtonGroup(this);
    verslag_->addButton(rbPdf);
    verslag_->addButton(rbRtf);
    verslag_->addButton(rbGeen);

    mapRegel = new QWidget(this);
    mapRegel->setObjectName(QStringLiteral("mapRegel"));
    auto* lm = new QHBoxLayout(mapRegel);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(new QLabel(QStringLiteral("Opslaggebied verzendbestand"), mapRegel));
    lblWebMap = new QLabel(mapRegel);
    lblWebMap->setObjectName(QStringLiteral("lblWebMap"));
    lblWebMap->setFrameShape(QFrame::StyledPanel);
    lblWebMap->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lm->addWidget(lblWebMap, 1);
    btnWijzigen = new QPushButton(QStringLiteral("Wij&zigen"), mapRegel);
    btnWijzigen->setObjectName(QStringLiteral("btnWijzigen"));
    // Only Verder is an auto-default button, so Enter in the dialog means going on, not changing
    // the folder or printing.
    btnWijzigen->setAutoDefault(false);
    lm->addWidget(btnWijzigen);

    lblMapMelding = new QLabel(this);
    lblMapMelding->setObjectName(QStringLiteral("lblMapMelding"));
    lblMapMelding->setWordWrap(true);
    lblMapMelding->hide();

    lblVoortgang = new QLabel(this);
    lblVoortgang->setObjectName(QStringLiteral("lblVoortgang"));
    lblVoortgang->hide();

    auto* kopLijst = new QLabel(QStringLiteral("&Controle"), this);
    lijst = new QTreeWidget(this);
    lijst->setObjectName(QStringLiteral("lijst"));
    lijst->setHeaderHidden(true);
    lijst->setRootIsDecorated(false);
    lijst->setItemsExpandable(false);
    lijst->setIndentation(16);
    lijst->setMinimumSize(680, 220);
    // Long texts are shown whole, with a horizontal scroll bar where needed.
    lijst->setTextElideMode(Qt::ElideNone);
    lijst->header()->setStretchLastSection(false);
    lijst->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    kopLijst->setBuddy(lijst);

    btnAfdrukken = new QPushButton(QStringLiteral("A&fdrukken waarschuwingen"), this);
    btnAfdrukken->setObjectName(QStringLiteral("btnAfdrukken"));
    btnAfdrukken->setAutoDefault(false);
    btnAfdrukken->setEnabled(false);
    btnVerder = new QPushButton(QStringLiteral("&Verder..."), this);
    btnVerder->setObjectName(QStringLiteral("btnVerder"));
    // Verder starts disabled and is only enabled by ZetKeuzes after the checks have run.
    btnVerder->setEnabled(false);
    btnAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    btnAnnuleren->setObjectName(QStringLiteral("btnAnnuleren"));
    btnAnnuleren->setAutoDefault(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(btnAfdrukken);
    knoppen->addStretch(1);
    knoppen->addWidget(btnVerder);
    knoppen->addWidget(btnAnnuleren);

    auto* keuzes = new QHBoxLayout;
    keuzes->addWidget(groepRoute, 1);
    keuzes->addWidget(groepVerslag, 1);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(lblTitel);
    hoofd->addLayout(keuzes);
    hoofd->addWidget(mapRegel);
    hoofd->addWidget(kopLijst);
    hoofd->addWidget(lijst, 1);
    hoofd->addWidget(lblVoortgang);
    hoofd->addLayout(knoppen);

    connect(route_, &QButtonGroup::buttonClicked, this, [this] { LeesKeuzes(); });
    connect(verslag_, &QButtonGroup::buttonClicked, this, [this] { LeesKeuzes(); });
    connect(btnWijzigen, &QPushButton::clicked, this, &TdlgMaakVerzending::WijzigWebMap);
    connect(lijst, &QTreeWidget::itemActivated, this, &TdlgMaakVerzending::VolgLink);
    // A link reacts to both a click and keyboard activation. VolgLink guards against following
    // twice.
    connect(lijst, &QTreeWidget::itemClicked, this, &TdlgMaakVerzending::VolgLink);
    connect(btnAfdrukken, &QPushButton::clicked, this, &TdlgMaakVerzending::DrukLijst);
    connect(btnVerder, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuleren, &QPushButton::clicked, this, &TdlgMaakVerzending::reject);
    // The folder row is shown only when the web service is chosen. ZetKeuzes toggles it.
    mapRegel->hide();
}

void TdlgMaakVerzending::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The guard makes the checks run once, even if the dialog is hidden and shown again.
    if (startGepland_) return;
    startGepland_ = true;
    // The window is drawn first; the checks then run with their progress in it.
    QTimer::singleShot(0, this, &TdlgMaakVerzending::Start);
}

void TdlgMaakVerzending::Start() {
    bezig_ = true;
    annuleer_ = false;
    btnVerder->setEnabled(false);
    if (soort_ == kVerzendIcp) {
        lblVoortgang->setText(QStringLiteral("Check dubbele tuples:"));
        lblVoortgang->show();
    }
    VerzendOpties opties;
    opties.soort = soort_;
    // The cancel flag is handed to the flow by address, so reject can stop a running check by
    // setting it.
    opties.annuleer = &annuleer_;
    opties.voortgang = [this](const std::string& tekst) {
        lblVoortgang->setText(Scherm(tekst));
        // Processing events here lets the progress text repaint and an Annuleren click reach
        // reject while the check runs. The false return after cancelling tells the flow to stop.
        QCoreApplication::processEvents();
        return !annuleer_;
    };
    TMaakVerzending flow(doc_, instellingen_);
    gestart_ = flow.Start(opties, controle_, fouten_);
    bezig_ = false;
    lblVoortgang->hide();
    if (!gestart_) {
        // The base reject is called directly. MaakVerzending then sees Gestart false and shows the
        // collected errors.
        QDialog::reject();
        return;
    }
    lblTitel->setText(Scherm(controle_.titel));

    // The folders are read on opening; a failure is reported and the dialog still opens.
    ZozMappen m;
    std::string fout;
    if (!LeesZozMappen(instellingen_, m, fout)) ErrorMessage(fout);
    // Checks the web folder before ZetKeuzes, which reads webMapInOrde_ to decide the folder
    // message and the Verder button.
    ControleerWebMap();

    ZetKeuzes();
    VulLijst();
    btnVerder->setDefault(true);
    lijst->setFocus();
}

void TdlgMaakVerzending::VulLijst() {
    lijst->clear();
    links_.clear();
    // alle_ is rebuilt from the check result each time, so the printed list matches the shown
    // list, including the duplicates.
    alle_ = controle_.waarschuwingen;
    // Every duplicate line found is an error of the statement.
    for (const std::string& d : controle_.dubbele) {
        TWaarschuwing w;
        w.tekst = d;
        w.niveau = 9;
        alle_.push_back(w);
    }
    btnAfdrukken->setEnabled(true);
    QFont kop = lijst->font();
    kop.setBold(true);
    QFont link = lijst->font();
    link.setUnderline(true);
    for (const WaarschuwingGroep& g : GroepeerWaarschuwingen(alle_)) {
        auto* groep = new QTreeWidgetItem(lijst, {Scherm(g.titel)});
        groep->setFont(0, kop);
        // Group rows are enabled but not selectable, and they carry no link data, so clicking a
        // title does nothing.
        groep->setFlags(Qt::ItemIsEnabled);
        if (g.niveau == 9) groep->setForeground(0, QColor(0xA0, 0, 0));
        for (const TWaarschuwing& w : g.waarschuwingen) {
            QString tekst = Scherm(w.tekst);
            // The row shows the warning on one line. The tooltip keeps the original line breaks.
            tekst.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            auto* item = new QTreeWidgetItem(groep, {tekst});
            item->setToolTip(0, Scherm(w.tekst));
            if (HeeftPagina(w)) {
                item->setFont(0, link);
                item->setForeground(0, QColor(0, 0, 0xC0));
                // The stored number is the warning's position in links_, read back by VolgLink. It
                // is set just before the push, so it equals the new element's index.
                item->setData(0, kRolWaarschuwing, static_cast<int>(links_.size()));
                links_.push_back(w);
            }
        }
    }
    lijst->expandAll();
    // Restores the route and report buttons from the declaration and recomputes Verder now that
    // the list is filled.
    ZetKeuzes();
}

void TdlgMaakVerzending::ZetKeuzes() {
    const Aangifte& a = doc_.aangifte();
    const std::string r = a.VlagTekst(F_Transport);
    rbDigipoort->setChecked(r == "d");
    rbWebservice->setChecked(r == "w" || r == "x");
    // Any stored route other than "d", "w" or "x" leaves both buttons unchecked. An exclusive
    // group would keep one button checked, so exclusivity is switched off around the unchecking.
    if (r != "d" && r != "w" && r != "x") {
        route_->setExclusive(false);
        rbDigipoort->setChecked(false);
        rbWebservice->setChecked(false);
        route_->setExclusive(true);
    }
    const std::string v = a.VlagTekst(F_VerslagFormaat);
    (v == "p" ? rbPdf : v == "g" ? rbGeen : rbRtf)->setChecked(true);
    mapRegel->setVisible(rbWebservice->isChecked());
    lblMapMelding->setVisible(rbWebservice->isChecked() && !webMapInOrde_);
    // The web service takes the files only from a folder in order.
    const bool routeKlaar =
        rbDigipoort->isChecked() || (rbWebservice->isChecked() && webMapInOrde_);
    // Verder needs a started check that is no longer running, a result that allows going on, and a
    // usable route. Either Digipoort, or the web service with a valid folder.
    btnVerder->setEnabled(gestart_ && !bezig_ && controle_.verderMogelijk && routeKlaar);
}

bool TdlgMaakVerzending::ControleerWebMap() {
    ZozMappen m;
    std::string fout, reden;
    // The folders are read again on every check. When the data folder is missing, m.web may be
    // empty, and MapInOrde then reports that no folder was given.
    LeesZozMappen(instellingen_, m, fout);
    lblWebMap->setText(QString::fromStdString(m.web.string()));
    webMapInOrde_ = MapInOrde(m.web, reden);
    lblMapMelding->setText(
        webMapInOrde_
            ? QString()
            : Scherm("Opslaggebied te verzenden bestanden tbv Webservice niet in orde:\r\n" +
                     reden + "\r\n" + m.web.string()));
    return webMapInOrde_;
}

void TdlgMaakVerzending::LeesKeuzes() {
    const std::string route =
        rbDigipoort->isChecked() ? "d" : (rbWebservice->isChecked() ? "w" : "");
    const std::string verslag = rbPdf->isChecked() ? "p" : (rbGeen->isChecked() ? "g" : "r");
    // A stored "x" already means the web service: it is kept until the submission goes.
    const bool blijftX = route == "w" && doc_.aangifte().VlagTekst(F_Transport) == "x";
    // With a stored "x", an empty route is passed instead of "w".
    ZetVerzendKeuzes(doc_.Bewerk().aangifte(), blijftX ? "" : route, verslag, false);
    // The folder is checked again only when switching to the web service, since only that route
    // uses it.
    if (route == "w") ControleerWebMap();
    ZetKeuzes();
}

void TdlgMaakVerzending::WijzigWebMap() {
    const QString gekozen =
        kiesMap(this, QStringLiteral("Opslaggebied via Webservice te verzenden bestanden"),
                lblWebMap->text());
    // An empty result means the folder dialog was cancelled. The setting stays as it was.
    if (gekozen.isEmpty()) return;
    instellingen_.Schrijf(instelling::WebDir, gekozen.toStdString());
    ControleerWebMap();
    // The settings keep only a folder that exists: show the one chosen, also when it does not.
    if (!webMapInOrde_) {
        lblWebMap->setText(gekozen);
        std::string reden;
        // LeesZozMappen falls back to the send folder for a web folder that does not exist. The
        // reason is therefore worked out again for the chosen path, so the message names that
        // path.
        MapInOrde(std::filesystem::path(gekozen.toStdString()), reden);
        lblMapMelding->setText(
            Scherm("Opslaggebied te verzenden bestanden tbv Webservice niet in orde:\r\n" + reden +
                   "\r\n" + gekozen.toStdString()));
    }
    ZetKeuzes();
}

void TdlgMaakVerzending::VolgLink(QTreeWidgetItem* item) {
    // Ignores rows without link data, clicks while the checks run, and a second activation after a
    // link was already followed.
    if (!item || !item->data(0, kRolWaarschuwing).isValid() || bezig_ || gevolgd_) return;
    const int plaats = item->data(0, kRolWaarschuwing).toInt();
    // Guards against a stored position that no longer fits links_.
    if (plaats < 0 || plaats >= static_cast<int>(links_.size())) return;
    link_ = links_[static_cast<std::size_t>(plaats)];
    gevolgd_ = true;
    emit paginaGevraagd(link_);
    // The link is handed on and the dialog closes as not accepted. MaakVerzending tells this apart
    // from a plain cancel through GevolgdeLink.
    QDialog::reject();
}

void TdlgMaakVerzending::accept() {
    // Enter on a followed link, or while the checks run or an error stands, does not go on.
    if (gevolgd_ || bezig_ || !btnVerder->isEnabled()) return;
    // The folder may have gone since it was checked: the dialog stays open and says why.
    if (rbWebservice->isChecked() && !ControleerWebMap()) {
        ZetKeuzes();
        return;
    }
    // Only after the guards and the fresh folder check does the dialog close as accepted.
    QDialog::accept();
}

void TdlgMaakVerzending::DrukLijst() {
    const auto instellingen =
        afdruk::WinPrinterLees(Opslaggebieden(instellingen_).Afdrukinstellingen());
    // The groups are rebuilt from alle_, so the print-out includes the duplicate lines added as
    // errors.
    druk(this, DrukWaarschuwingen(controle_.titel, GroepeerWaarschuwingen(alle_), instellingen));
}

void TdlgMaakVerzending::reject() {
    // During the duplicate check "Annuleren" (or closing) stops the check; the dialog stays.
    if (bezig_) {
        // Only sets the flag, which the progress callback passes to the running check. The dialog
        // closes later through Start if the flow then fails to start.
        annuleer_ = true;
        return;
    }
    QDialog::reject();
}

VerzendUitkomst MaakVerzending(QWidget* ouder, AangifteDocument& document,
                               Instellingen& instellingen, int soort,
                               const std::function<void(const TWaarschuwing&)>& openPagina) {
    VerzendUitkomst uit;
    TWaarschuwing link;
    bool gevolgd = false;
    {
        // The dialog lives in an inner block. It is destroyed before a page opens or the
        // submission runs.
        TdlgMaakVerzending dlg(document, instellingen, soort, ouder);
        const bool verder = dlg.exec() == QDialog::Accepted;
        if (!dlg.Gestart()) {
            uit.fouten = dlg.Fouten();
            // A failed start with no reasons shows no message and only returns the empty outcome.
            if (!uit.fouten.empty()) ToonMelding(Samen(uit.fouten), MeldingSoort::Fout);
            return uit;
        }
        if (!verder) {
            // The followed warning is copied out before the dialog, which owns it, is destroyed at
            // the end of the block.
            if (const TWaarschuwing* w = dlg.GevolgdeLink()) link = *w, gevolgd = true;
        }
        // A plain cancel returns the empty outcome without sending.
        if (!verder && !gevolgd) return uit;
    }
    if (gevolgd) {
        // Without a page callback, a followed link ends the call without doing anything more.
        if (openPagina) openPagina(link);
        return uit;
    }

    VerzendOpties opties;
    opties.soort = soort;
    // A status list held by the module is waited for without freezing the window.
    opties.wachten.tussendoor = [] {
        QCoreApplication::processEvents();
        // Returning true keeps waiting. Only the window is kept responsive.
        return true;
    };
    TMaakVerzending flow(document, instellingen);
    uit = flow.Verzend(opties);
    if (!uit.gelukt) {
        // All failure reasons are shown together in one error message.
        ToonMelding(Samen(uit.fouten), MeldingSoort::Fout);
        return uit;
    }
    if (uit.viaModule) {
        // Notes from the module are shown as a warning before the module's window opens. Without
        // notes, the window opens directly.
        if (!uit.notities.empty())
            ToonMelding("Verzending in ZOZ geplaatst.\r\n" + Samen(uit.notities),
                        MeldingSoort::Waarschuwing);
        // The module's window is opened after a submission placed with the module.
        ShowZOZ(ouder, instellingen);
    }
    return uit;
}

} // namespace vaxito
