/*
 * Shows the calculator memory in four one-cell grids: the amount, the VAT, the total and the rate.
 * Leaving a cell writes the parsed value into the memory and queues a recalculation, which runs
 * BerekenBtw and writes all four values back into the grids. The checkbox and the empty button
 * change the memory and then recalculate too. OpenBtwCalculator can seed a start amount and, when
 * the caller asks for one, adds "Overnemen", which answers the value of the grid entered last.
 */
#include "tools/ui/TdlgBtwCalculator.h"

#include "framework/KolomRegels.h"
#include "framework/ui/DialoogHelp.h"
#include "framework/ui/TKolomGrid.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vaxito {

namespace {

KolomDefinitie Kolom(TvalType type, int kars) {
    KolomDefinitie k;
    k.Validatie = type;
    // Each grid has two decimals and a limit on its characters. Only the rate also gets bounds,
    // written with a decimal comma as the field expects.
    k.Decs = 2;
    k.MaxKars = kars;
    if (type == TvalType::valPercExt) {
        k.MinValueStr = "0";
        k.MaxValueStr = "99,99";
    }
    return k;
}

TKolomGrid* MaakGrid(QWidget* ouder, const char* naam, TvalType type, int kars) {
    auto* g = new TKolomGrid(ouder);
    g->setObjectName(QString::fromLatin1(naam));
    g->ZetKolommen({Kolom(type, kars)});
    g->SetSizeGridGoed();
    return g;
}

QLabel* Kop(const QString& tekst, QWidget* ouder, QWidget* buddy) {
    auto* l = new QLabel(tekst, ouder);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    l->setBuddy(buddy);
    return l;
}

TransferWaarde Waarde(long double x) {
    TransferWaarde w;
    w.soort = TransferSoort::Extended;
    w.extended = x;
    return w;
}

} // namespace

TdlgBtwCalculator::TdlgBtwCalculator(QWidget* ouder, bool metOvernemen) : QDialog(ouder) {
    setObjectName(QStringLiteral("dlgBtwCalculator"));
    setWindowTitle(QStringLiteral("BTW calculator"));
    VerbindHelp(this, nullptr, QStringLiteral("BTW_calculator"));

    // The amounts allow 9 characters, the VAT 8 and the rate 5.
    kgBedragexbtw = MaakGrid(this, "kgBedragexbtw", TvalType::valPosExt, 9);
    kgBtwBedrag = MaakGrid(this, "kgBtwBedrag", TvalType::valPosExt, 8);
    kgTotaalbedrag = MaakGrid(this, "kgTotaalbedrag", TvalType::valPosExt, 9);
    kgBtwPercentage = MaakGrid(this, "kgBtwPercentage", TvalType::valPercExt, 5);

    auto* hint = new QLabel(QStringLiteral("Vul één bedrag in en het BTW-percentage "), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    // The information look: dark blue text on a pale yellow ground, framed.
    hint->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; color: #000080; "
                                       "border: 1px solid #C0C0A0; padding: 3px; }"));

    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(4);
    raster->addWidget(
        Kop(QStringLiteral("&Bedrag waarover\nBTW moet\nworden betaald"), this, kgBedragexbtw), 0,
        0);
    raster->addWidget(Kop(QStringLiteral("BTW-be&drag"), this, kgBtwBedrag), 0, 2);
    raster->addWidget(Kop(QStringLiteral("&Totaalbedrag"), this, kgTotaalbedrag), 0, 4);
    raster->addWidget(kgBedragexbtw, 1, 0);
    raster->addWidget(new QLabel(QStringLiteral(" + "), this), 1, 1);
    raster->addWidget(kgBtwBedrag, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral(" = "), this), 1, 3);
    raster->addWidget(kgTotaalbedrag, 1, 4);
    raster->setColumnStretch(5, 1);

    auto* percentageRij = new QHBoxLayout;
    percentageRij->addWidget(Kop(QStringLiteral("BTW - &percentage"), this, kgBtwPercentage));
    percentageRij->addWidget(kgBtwPercentage);
    percentageRij->addSpacing(16);
    cbGeheleBedragen = new QCheckBox(QStringLiteral("&Gehele bedragen"), this);
    cbGeheleBedragen->setObjectName(QStringLiteral("cbGeheleBedragen"));
    percentageRij->addWidget(cbGeheleBedragen);
    percentageRij->addStretch(1);

    btnLegen = new QPushButton(QStringLiteral("Bedragvelden &legen"), this);
    btnLegen->setObjectName(QStringLiteral("btnLegen"));
    // With autoDefault off, focusing this button does not take Enter away from Sluiten.
    btnLegen->setAutoDefault(false);
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(btnLegen);
    knoppen->addStretch(1);
    // "Overnemen" exists only when the caller passes a place for the result, so it is the only way
    // the dialog is accepted.
    if (metOvernemen) {
        btnOvernemen = new QPushButton(QStringLiteral("&Overnemen"), this);
        btnOvernemen->setObjectName(QStringLiteral("btnOvernemen"));
        btnOvernemen->setAutoDefault(false);
        knoppen->addWidget(btnOvernemen);
        connect(btnOvernemen, &QPushButton::clicked, this, [this] {
            // The field being typed in is committed first; a refused text keeps the dialog open.
            for (TKolomGrid* g : {kgBedragexbtw, kgBtwBedrag, kgTotaalbedrag, kgBtwPercentage})
                if (g->Editor()->hasFocus() && g->VerlaatCel() != 0) return;
            // The recalculation runs right away because the one CelVerlaten queued has not run
            // yet.
            Bereken();
            // The last grid entered is used, except for the rate or when no grid was entered; then
            // the amount is used. For example, if the total was entered last, the total is
            // answered.
            TKolomGrid* bron = laatste_ && laatste_ != kgBtwPercentage ? laatste_ : kgBedragexbtw;
            gekozen_ = WaardeVan(bron);
            accept();
        });
    }
    knoppen->addWidget(btnSluiten);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(hint);
    hoofd->addSpacing(4);
    hoofd->addLayout(raster);
    hoofd->addSpacing(4);
    hoofd->addLayout(percentageRij);
    hoofd->addSpacing(8);
    hoofd->addLayout(knoppen);
    hoofd->setSizeConstraint(QLayout::SetFixedSize);

    for (TKolomGrid* g : {kgBedragexbtw, kgBtwBedrag, kgTotaalbedrag, kgBtwPercentage}) {
        // The edit text is passed on, and CelVerlaten always accepts it.
        g->OnExitField = [this, g](int, int, const std::string& edit) {
            return CelVerlaten(g, edit);
        };
        // laatste_ changes when a grid is entered, not when it is edited.
        connect(g, &TKolomGrid::betreden, this, [this, g] { laatste_ = g; });
    }
    // The new setting is stored in the memory first, so the recalculation already uses the new
    // rounding.
    connect(cbGeheleBedragen, &QCheckBox::toggled, this, [this](bool aan) {
        CalculatorGeheugen().geheleBedragen = aan;
        Bereken();
    });
    connect(btnLegen, &QPushButton::clicked, this, [this] {
        LegeBedragen();
        kgBedragexbtw->GaNaarCel(0, 0);
    });
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    btnSluiten->setDefault(true);

    // Reading the setting from the memory only fires the toggled handler when the state changes;
    // the Bereken below covers the unchanged case.
    cbGeheleBedragen->setChecked(CalculatorGeheugen().geheleBedragen);
    Bereken();
}

void TdlgBtwCalculator::LegeBedragen() {
    LeegBedragen(CalculatorGeheugen());
    Bereken();
}

// The other amounts are emptied so BerekenBtw starts from this one, and the rate is kept. For
// example, −121 at 21% gives 121, 25.41 and 146.41.
void TdlgBtwCalculator::ZetStartBedrag(long double bedrag) {
    BtwCalculatorWaarden& w = CalculatorGeheugen();
    LeegBedragen(w);
    w.bedrag = bedrag < 0 ? -bedrag : bedrag;
    Bereken();
}

// The answer is a reference into the shared memory, so writing to it changes the calculator. Any
// grid not listed, including the amount grid, maps to the amount.
long double& TdlgBtwCalculator::WaardeVan(TKolomGrid* grid) {
    BtwCalculatorWaarden& w = CalculatorGeheugen();
    if (grid == kgBtwBedrag) return w.btw;
    if (grid == kgTotaalbedrag) return w.totaal;
    if (grid == kgBtwPercentage) return w.percentage;
    return w.bedrag;
}

bool TdlgBtwCalculator::CelVerlaten(TKolomGrid* grid, const std::string& editVorm) {
    // The text is parsed by the column's own rules.
    WaardeVan(grid) = StringToType(grid->Kolom(0), editVorm).extended;
    // The grid writes the accepted text into its cell after this answer; the worked-out values
    // (a rounded whole amount in this very cell too) are shown once it has.
    QTimer::singleShot(0, this, [this] { Bereken(); });
    return true;
}

void TdlgBtwCalculator::Bereken() {
    BerekenBtw(CalculatorGeheugen());
    ZetWaardenInGrids();
}

void TdlgBtwCalculator::ZetWaardenInGrids() {
    const BtwCalculatorWaarden& w = CalculatorGeheugen();
    kgBedragexbtw->ZetWaarde(0, 0, Waarde(w.bedrag));
    kgBtwBedrag->ZetWaarde(0, 0, Waarde(w.btw));
    kgTotaalbedrag->ZetWaarde(0, 0, Waarde(w.totaal));
    kgBtwPercentage->ZetWaarde(0, 0, Waarde(w.percentage));
}

bool OpenBtwCalculator(QWidget* ouder, std::optional<long double> startBedrag,
                       long double* gekozen) {
    // The dialog is modal on the stack. "Overnemen" is offered only when gekozen is given.
    TdlgBtwCalculator dlg(ouder, gekozen != nullptr);
    if (startBedrag) dlg.ZetStartBedrag(*startBedrag);
    const bool overgenomen = dlg.exec() == QDialog::Accepted;
    if (overgenomen && gekozen) *gekozen = dlg.Gekozen();
    // This is true only when the dialog was accepted and gekozen is not null. A close by "Sluiten"
    // or Escape leaves *gekozen unchanged.
    return overgenomen && gekozen;
}

} // namespace vaxito
