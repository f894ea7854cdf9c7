/*
 * Shows the print dialog for one declaration. Check boxes pick the reports, radio groups and
 * one-cell grids bind signing choices to the declaration, and buttons pick the output. Every
 * output goes through Bouw, which commits the fields, stores the report choices in the settings
 * and composes the document with the office data and printer settings. From there the document
 * goes to the preview, a file or the printer. While printing, ZetBezig disables every button but
 * Stop. Stop sets stopGevraagd_, which the printing loop reads between pages.
 */
#include "printing/ui/TAfdrukDlg.h"

#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/Datum.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "framework/ui/SchermTekst.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynRadioGroup.h"
#include "model/Slots.h"
#include "printing/Afdrukuitvoer.h"
#include "printing/ui/AfdrukBestanden.h"
#include "printing/ui/TPainterRenderer.h"
#include "printing/ui/TfrmPrIns.h"
#include "printing/ui/TfrmSchermPrtStrList.h"
#include "settings/Instellingen.h"
#include "settings/Kantoor.h"
#include "storage/Opslaggebieden.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace vaxito {

namespace {

// This settings key is read in the constructor and written in Bouw, so the check boxes reopen as
// they were last used.
const char* const kPrintOpties = "PrintOpties";

// Builds the single text column used by the place and date grids, limited to the given number of
// characters.
KolomDefinitie TekstKolom(int lengte) {
    KolomDefinitie k;
    k.Validatie = TvalType::valTekst;
    k.MaxKars = lengte;
    return k;
}

// Uses the period of the current suppletie when both of its dates are valid; otherwise it falls
// back to a generic title.
std::string SuppletieTitel(const Aangifte& a) {
    const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
    const std::string van = s.PdfSup_TijdvakVan.str(), tem = s.PdfSup_TijdvakTem.str();
    if (!DatumGeldig(van) || !DatumGeldig(tem)) return "Suppletiebiljet";
    return "Suppletie " + DatumMetTeken(van, '-') + " - " + DatumMetTeken(tem, '-');
}

} // namespace

TAfdrukDlg::TAfdrukDlg(AangifteDocument& document, Instellingen& instellingen, QWidget* opener)
    : TVynDlgForm(document, opener), instellingen_(instellingen) {
    setObjectName(QStringLiteral("TAfdrukDlg"));
    setWindowTitle(QStringLiteral("Afdruk overzicht"));
    auto* vak = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    vak->addLayout(links, 1);

    auto* groep = new QGroupBox(QStringLiteral("Afdrukken"), this);
    auto* keuzes = new QVBoxLayout(groep);
    // The order of these titles is the report index: check box i shows opgeslagen.rapporten[i], is
    // named rapport(i+1) and fills o.rapporten[i].
    const QString titels[afdruk::kAantalRapporten] = {
        QStringLiteral("BTW Aangifte"),
        QStringLiteral("BTW Totalen (suppletie gering belang als totaal)"),
        Scherm(SuppletieTitel(document.aangifte())),
        QStringLiteral("ICP Opgaaf"),
        QStringLiteral("ICP Invoerverslag"),
        QStringLiteral("ICP Totalen")};
    // When nothing has been stored yet, the default string given here is parsed in its place.
    const afdruk::AfdrukOpties opgeslagen = afdruk::LeesPrintOpties(
        instellingen_.LeesInstelling(kProgrammaSectie, kPrintOpties, "0000000000"));
    for (int i = 0; i < afdruk::kAantalRapporten; ++i) {
        auto* vink = new QCheckBox(titels[i], groep);
        vink->setObjectName(QStringLiteral("rapport%1").arg(i + 1));
        vink->setChecked(opgeslagen.rapporten[static_cast<std::size_t>(i)]);
        keuzes->addWidget(vink);
        rapporten[static_cast<std::size_t>(i)] = vink;
    }
    links->addWidget(groep);

    rgAkkoord = new TVynRadioGroup(
        QStringLiteral("Aangifte/opgaaf afdrukken inclusief akkoordverklaring? "), this);
    rgAkkoord->setObjectName(QStringLiteral("rgAkkoord"));
    rgAkkoord->ZetItems({QStringLiteral("&Nee"), QStringLiteral("&Ja")});
    links->addWidget(rgAkkoord);
    rgEngels = new TVynRadioGroup(
        QStringLiteral("Aangifte/opgaaf/suppletie Engelstalig afdrukken? "), this);
    rgEngels->setObjectName(QStringLiteral("rgEngels"));
    rgEngels->ZetItems({QStringLiteral("&Nee"), QStringLiteral("&Ja")});
    links->addWidget(rgEngels);

    auto* ondertekening = new QGridLayout;
    kgPlaats = new TKolomGrid(this);
    kgPlaats->setObjectName(QStringLiteral("kgPlaats"));
    kgPlaats->ZetKolommen({TekstKolom(35)});
    kgDatum = new TKolomGrid(this);
    kgDatum->setObjectName(QStringLiteral("kgDatum"));
    kgDatum->ZetKolommen({TekstKolom(35)});
    kgDatum->setToolTip(
        QStringLiteral("Invullen datum van vandaag: druk op  Ctrl + D  OF tik in: Vandaag "));
    ondertekening->addWidget(new QLabel(QStringLiteral("Plaats"), this), 0, 0);
    ondertekening->addWidget(kgPlaats, 0, 1);
    ondertekening->addWidget(new QLabel(QStringLiteral("Datum"), this), 1, 0);
    ondertekening->addWidget(kgDatum, 1, 1);
    auto* hint = new QLabel(kgDatum->toolTip(), this);
    hint->setEnabled(false);
    ondertekening->addWidget(hint, 2, 0, 1, 2);
    links->addLayout(ondertekening);
    links->addStretch(1);
    // Ctrl+D in the date field types today's date, as if the user typed it.
    for (auto* e : kgDatum->findChildren<QLineEdit*>()) e->installEventFilter(this);
    kgDatum->installEventFilter(this);

    auto* rechts = new QVBoxLayout;
    vak->addLayout(rechts);
    auto knop = [&](const QString& t, const char* naam) {
        auto* k = new QPushButton(t, this);
        k->setObjectName(QString::fromLatin1(naam));
        // Without auto-default, Enter in a field does not press one of these buttons.
        k->setAutoDefault(false);
        rechts->addWidget(k);
        return k;
    };
    voorbeeld = knop(QStringLiteral("&Voorbeeld "), "voorbeeld");
    tekst = knop(QStringLiteral("&Tekstbestand"), "tekst");
    rtf = knop(QStringLiteral("&RTF-bestand"), "rtf");
    afdrukInstellingen = knop(QStringLiteral("Afdruk&instellingen...   "), "afdrukInstellingen");
    afdrukken = knop(QStringLiteral("&Afdrukken"), "afdrukken");
    pdf = knop(QStringLiteral("Afdruk naar PDF"), "pdf");
    stop = knop(QStringLiteral("&Stop afdrukken"), "stop");
    // Stop is enabled only while a print job runs (see ZetBezig).
    stop->setEnabled(false);
    rechts->addStretch(1);
    sluiten = knop(QStringLiteral("&Sluiten"), "sluiten");

    connect(voorbeeld, &QPushButton::clicked, this, &TAfdrukDlg::Voorbeeld);
    connect(tekst, &QPushButton::clicked, this, [this] { NaarBestand(afdruk::kUitvoerTekst); });
    connect(rtf, &QPushButton::clicked, this, [this] { NaarBestand(afdruk::kUitvoerRtf); });
    connect(pdf, &QPushButton::clicked, this, [this] { NaarBestand(afdruk::kUitvoerPdf); });
    connect(afdrukken, &QPushButton::clicked, this, &TAfdrukDlg::Afdrukken);
    connect(stop, &QPushButton::clicked, this, [this] { stopGevraagd_ = true; });
    connect(afdrukInstellingen, &QPushButton::clicked, this,
            [this] { ToonAfdrukInstellingen(instellingen_, this); });
    connect(sluiten, &QPushButton::clicked, this, [this] { Sluit(0); });
    // The renderer is installed before the check, so the PDF button is shown only when PDF
    // printing is then available.
    afdruk::InstalleerPdfRenderer();
    pdf->setVisible(afdruk::KanPdfPrinten());
}

// Binds the choices and fields to the declaration's own data; each grid has a single cell, at (0,
// 0).
void TAfdrukDlg::KoppelVariabelen() {
    TVynDlgForm::KoppelVariabelen();
    KoppelKeuze(rgAkkoord, DatumAdres::Vlag(F_Goedkeuring));
    KoppelKeuze(rgEngels, DatumAdres::Vlag(F_Engels));
    KoppelCel(0, 0, kgPlaats, DatumAdres::Algemeen(G_PlaatsOndertekening));
    KoppelCel(0, 0, kgDatum, DatumAdres::Algemeen(G_DatumOndertekening));
}

bool TAfdrukDlg::eventFilter(QObject* object, QEvent* event) {
    // ShortcutOverride is taken as well, so Ctrl+D is claimed here before anything can treat it as
    // a shortcut. Only the KeyPress fills in the date, so it happens once per press.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_D && (k->modifiers() & Qt::ControlModifier)) {
            if (event->type() == QEvent::KeyPress) VulVandaagIn();
            event->accept();
            return true;
        }
    }
    return TVynDlgForm::eventFilter(object, event);
}

// Acts only on the date grid's editor that has focus; without one, nothing happens.
void TAfdrukDlg::VulVandaagIn() {
    QLineEdit* editor = nullptr;
    for (auto* e : kgDatum->findChildren<QLineEdit*>())
        if (e->hasFocus()) editor = e;
    if (!editor) return;
    // Selecting everything first lets the typed date replace the field's old contents.
    editor->selectAll();
    // Typed character by character, so the field's own rules and undo see it as typing.
    const QString vandaag = Scherm(DatumMetTeken(DatumVandaag(), '-'));
    for (QChar c : vandaag) {
        // A key event with unknown key but with text reaches the editor as plain typed input.
        QKeyEvent druk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &druk);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &los);
    }
}

// Starts from the options the declaration itself gives and overrides only the report flags with
// the check boxes.
afdruk::AfdrukOpties TAfdrukDlg::Opties() {
    afdruk::AfdrukOpties o = afdruk::OptiesUitAangifte(Document().aangifte());
    for (std::size_t i = 0; i < rapporten.size(); ++i) o.rapporten[i] = rapporten[i]->isChecked();
    return o;
}

std::string TAfdrukDlg::TekstMap() const {
    Opslaggebieden gebieden(instellingen_);
    // Until a folder for text files is chosen the files go to the storage area of the
    // declarations, never to whatever folder the program happened to start in.
    const std::string teksten = gebieden.Teksten();
    return teksten.empty() ? gebieden.DitJaar() : teksten;
}

// For a document without a path, the fixed name is used as the base for the file names offered.
std::string TAfdrukDlg::BestandsNaam() {
    const auto& pad = Document().Pad();
    return pad.empty() ? std::string("Vaxito2021") : pad.filename().string();
}

// Refuses while a job runs. VerlaatPagOk comes first so the declaration holds what was just typed
// before options are read and reports are composed.
std::optional<afdruk::AfdrukDocument> TAfdrukDlg::Bouw() {
    if (bezig_) return std::nullopt;
    if (!VerlaatPagOk()) return std::nullopt;
    const afdruk::AfdrukOpties opties = Opties();
    // With no report checked nothing happens, and the stored choices stay as they were.
    if (!opties.Iets()) return std::nullopt;
    instellingen_.SchrijfInstelling(kProgrammaSectie, kPrintOpties,
                                    afdruk::PrintOptiesTekst(opties));
    Opslaggebieden gebieden(instellingen_);
    Kantoor kantoor;
    // Without a configured office file the reports use a default-constructed Kantoor.
    if (!gebieden.Kantoor().empty()) LeesKantoor(gebieden.Kantoor(), kantoor);
    afdruk::AfdrukDocument doc =
        afdruk::BouwRapporten(Document().aangifte(), opties, kantoor,
                              afdruk::WinPrinterLees(gebieden.Afdrukinstellingen()));
    doc.pdfNaam = afdruk::PdfBestandsnaam(Document().aangifte(), opties, BestandsNaam());
    return doc;
}

void TAfdrukDlg::Voorbeeld() {
    auto doc = Bouw();
    if (!doc) return;
    afdruk::ToonAfdrukvoorbeeld(std::move(*doc), this, TekstMap());
}

// Builds the document, then proposes a name by output type inside TekstMap's folder.
void TAfdrukDlg::NaarBestand(int uitvoer) {
    auto doc = Bouw();
    if (!doc) return;
    const std::string map = TekstMap();
    std::string voorstel;
    QString filter, extensie, titel;
    if (uitvoer == afdruk::kUitvoerPdf) {
        voorstel = doc->pdfNaam;
        // ".pdf" is added unless the name already ends in it: "x" becomes "x.pdf", while "a.pdf"
        // stays as it is.
        if (voorstel.size() < 4 || voorstel.compare(voorstel.size() - 4, 4, ".pdf") != 0)
            voorstel += ".pdf";
        filter = QStringLiteral("PDF-bestanden (*.pdf)");
        extensie = QStringLiteral("pdf");
        titel = QStringLiteral("Afdruk naar PDF");
    } else if (uitvoer == afdruk::kUitvoerRtf) {
        voorstel = BestandsNaam() + ".rtf";
        filter = QStringLiteral("RTF-bestanden (*.rtf)");
        extensie = QStringLiteral("rtf");
        titel = QStringLiteral("RTF-bestand");
    } else {
        voorstel = BestandsNaam() + ".txt";
        filter = QStringLiteral("tekstbestanden (*.txt)");
        extensie = QStringLiteral("txt");
        titel = QStringLiteral("Tekstbestand");
    }
    if (!map.empty()) voorstel = (std::filesystem::path(map) / voorstel).string();
    const auto pad = afdruk::VraagBestand(this, titel, filter, voorstel, extensie);
    if (!pad) return;
    // The result is not needed here because SchrijfUitvoer reports its own failures.
    afdruk::SchrijfUitvoer(*doc, uitvoer, *pad);
}

// Every button except Stop follows the busy state inversely, so Bouw cannot start a second job
// while pages are drawn and events are handled.
void TAfdrukDlg::ZetBezig(bool bezig) {
    bezig_ = bezig;
    for (auto* k : {voorbeeld, tekst, rtf, afdrukInstellingen, afdrukken, pdf, sluiten})
        k->setEnabled(!bezig);
    stop->setEnabled(bezig);
}

void TAfdrukDlg::Afdrukken() {
    auto doc = Bouw();
    if (!doc) return;
    // The flag is reset for each job, so a stop from an earlier job does not end this one.
    stopGevraagd_ = false;
    afdruk::DrukAfOpPrinter(
        *doc, Scherm(doc->pdfNaam), this, [this](bool bezig) { ZetBezig(bezig); },
        [this] { return stopGevraagd_; });
}

// The dialog lives on the stack and runs modally until it is closed.
void ToonAfdrukDialoog(AangifteDocument& document, Instellingen& instellingen, QWidget* ouder) {
    TAfdrukDlg dlg(document, instellingen, ouder);
    dlg.DoeModaal();
}

} // namespace vaxito
