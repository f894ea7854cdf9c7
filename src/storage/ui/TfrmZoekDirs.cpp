/*
 * Runs the folder search of ZoekOpslaggebieden from a dialog: the user picks a starting folder and
 * a kind, Start runs the search while its callback shows each folder and handles events, and Kies
 * returns the highlighted result. The searcher comes from SessieZoeker, so results of an earlier
 * search appear again when the dialog reopens. bezig_ blocks a second Start, Kies and Print during
 * a search, and stop and close only set stopGevraagd_, which the callback reads.
 */
#include "storage/ui/TfrmZoekDirs.h"

#include "framework/ui/DialoogHelp.h"
#include "framework/ui/SchermTekst.h"
#include "printing/TAfdruk.h"
#include "printing/ui/AfdrukBestanden.h"
#include "printing/ui/TfrmSchermPrtStrList.h"
#include "storage/TDataList.h"
#include "storage/ui/MapKiezer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace vaxito {

// Built on the first call only, which the static local guarantees, with this year's kind
// registered before last year's.
ZoekOpslaggebieden& SessieZoeker() {
    static ZoekOpslaggebieden zoeker = [] {
        ZoekOpslaggebieden z;
        for (int soort : {kSoortDitJaar, kSoortVorigJaar}) {
            const auto& s = SoortGegevens(soort);
            z.Registreer(s.weergaveNaam, s.extensie);
        }
        return z;
    }();
    return zoeker;
}

TfrmZoekDirs::TfrmZoekDirs(ZoekOpslaggebieden& zoeker, QWidget* ouder)
    : QDialog(ouder), zoeker_(zoeker) {
    setObjectName(QStringLiteral("TfrmZoekDirs"));
    setWindowTitle(QString::fromLatin1(ZoekOpslaggebieden::kTitel));
    VerbindHelp(this, nullptr, QStringLiteral("Bestandsbeheer"));
    auto* vak = new QVBoxLayout(this);

    auto* vorm = new QFormLayout;
    begin = new QComboBox(this);
    begin->setObjectName(QStringLiteral("begin"));
    begin->setEditable(true);
    // The home folder first, then the root of each valid, ready mounted volume, each root listed
    // once.
    QStringList wortels{QDir::homePath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !wortels.contains(v.rootPath())) wortels << v.rootPath();
    begin->addItems(wortels);
    auto* beginLabel = new QLabel(QStringLiteral("Zoeken &vanaf:"), this);
    beginLabel->setBuddy(begin);
    vorm->addRow(beginLabel, begin);
    vak->addLayout(vorm);

    soorten = new QGroupBox(QString::fromLatin1(ZoekOpslaggebieden::kKeuzeTitel), this);
    auto* raster = new QGridLayout(soorten);
    keuze_ = new QButtonGroup(this);
    // The button ids are indices into Soorten(), laid out two per row, e.g. index 3 goes to row 1,
    // column 1; the first is checked.
    for (std::size_t i = 0; i < zoeker.Soorten().size(); ++i) {
        auto* knop = new QRadioButton(Scherm(zoeker.Soorten()[i].weergaveNaam), soorten);
        knop->setChecked(i == 0);
        keuze_->addButton(knop, static_cast<int>(i));
        raster->addWidget(knop, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    // The core decides whether the kind can be chosen at all.
    soorten->setVisible(zoeker.KeuzeZichtbaar());
    vak->addWidget(soorten);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumWidth(420);
    vak->addWidget(label);
    resultaten = new QListWidget(this);
    resultaten->setObjectName(QStringLiteral("resultaten"));
    vak->addWidget(resultaten);

    auto* rij = new QHBoxLayout;
    start = new QPushButton(QStringLiteral("&Start zoeken"), this);
    stop = new QPushButton(QStringLiteral("&Stop  zoeken"), this);
    kies = new QPushButton(QStringLiteral("&Kies opslaggebied"), this);
    print = new QPushButton(QStringLiteral("&Print opslaggebieden"), this);
    auto* sluiten = new QPushButton(QStringLiteral("S&luiten"), this);
    // No button is an auto-default, so Enter always goes to the start button set below.
    for (auto* k : {start, stop, kies, print, sluiten}) {
        k->setAutoDefault(false);
        rij->addWidget(k);
    }
    start->setDefault(true);
    stop->setEnabled(false);
    vak->addLayout(rij);
    connect(start, &QPushButton::clicked, this, &TfrmZoekDirs::Start);
    connect(stop, &QPushButton::clicked, this, [this] { stopGevraagd_ = true; });
    connect(kies, &QPushButton::clicked, this, &TfrmZoekDirs::Kies);
    connect(print, &QPushButton::clicked, this, &TfrmZoekDirs::Print);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click chooses the result like the button does.
    connect(resultaten, &QListWidget::itemDoubleClicked, this, &TfrmZoekDirs::Kies);
    // Shows the results already found earlier in this session.
    ToonResultaten();
    resize(560, 400);
}

// The label takes the core's text when there are results or it already held text; on a first open
// without results it stays empty.
void TfrmZoekDirs::ToonResultaten() {
    resultaten->clear();
    for (const auto& r : zoeker_.Resultaten()) resultaten->addItem(Scherm(r));
    if (resultaten->count()) resultaten->setCurrentRow(0);
    if (!zoeker_.Resultaten().empty() || !label->text().isEmpty())
        label->setText(Scherm(zoeker_.Label()));
    kies->setEnabled(resultaten->count() > 0);
    print->setEnabled(resultaten->count() > 0);
}

void TfrmZoekDirs::Start() {
    if (bezig_) return;
    bezig_ = true;
    stopGevraagd_ = false;
    start->setEnabled(false);
    stop->setEnabled(true);
    resultaten->clear();
    // checkedId is -1 when no button is checked; that is clamped to kind 0.
    const auto soort = static_cast<std::size_t>(std::max(0, keuze_->checkedId()));
    // The callback runs for each folder visited; returning false ends the search.
    zoeker_.Zoek(Opslag(begin->currentText()), soort, [this](const std::filesystem::path& map) {
        label->setText(Scherm(map.string()));
        QApplication::processEvents();
        return !stopGevraagd_;
    });
    bezig_ = false;
    start->setEnabled(true);
    stop->setEnabled(false);
    label->setText(Scherm(zoeker_.Label()));
    ToonResultaten();
    label->setText(Scherm(zoeker_.Label()));
}

void TfrmZoekDirs::Kies() {
    // Does nothing while searching or when no result is highlighted.
    if (bezig_ || !resultaten->currentItem()) return;
    gekozen_ = Opslag(resultaten->currentItem()->text());
    accept();
}

void TfrmZoekDirs::reject() {
    // Closing while searching stops the search first; the window closes when it has ended.
    if (bezig_) {
        // Only the flag is set; the callback in Start returns false and the search loop ends.
        stopGevraagd_ = true;
        return;
    }
    QDialog::reject();
}

void TfrmZoekDirs::Print() {
    // There is nothing to print while searching or without results.
    if (bezig_ || zoeker_.Resultaten().empty()) return;
    afdruk::ToonAfdrukvoorbeeld(afdruk::LijstDocument(zoeker_.PrintRegels(), "Courier New", 10),
                                this);
}

// Gekozen is read only when the dialog was accepted, which only Kies does.
std::optional<std::string> ToonZoekOpslaggebied(QWidget* ouder) {
    TfrmZoekDirs dlg(SessieZoeker(), ouder);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.Gekozen();
}

} // namespace vaxito
