/*
 * Runs the ICP statement page with four sub-pages: the period choice, the list of ICP lines of the
 * current period, the fiscal unit's data, and the year totals. The constructor builds all four at
 * once. KoppelVariabelen binds only the shown sub-page's controls, and NaVerversen fills only its
 * labels from the document's computed data before the base reports a status change. Changes go
 * through Bewerk or BewerkUitCel, each with a lambda on the Aangifte. Lines are named by position,
 * where 0 stands for a line still to be made, and the list model maps view rows to positions and
 * back.
 */
#include "pages/ui/TTNbSfICP.h"

#include "document/AangifteDocument.h"
#include "foundation/Getallen.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "framework/ui/TCalcLabel.h"
#include "framework/ui/TKolomGrid.h"
#include "model/Perioden.h"
#include "model/Slots.h"
#include "pages/AlgemeenPagina.h"
#include "pages/IcpPagina.h"
#include "pages/ui/IcpLijstModel.h"
#include "pages/ui/PaginaHulp.h"
#include "pages/ui/TBTWiclInvoer.h"
#include "pages/ui/TdlgIcpKopieer.h"

#include <algorithm>

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace vaxito {
namespace {

// The order sets each sub-page's index, which the Periode, Icp, FiscaleEenheid and Totalen values
// are used as.
const QStringList kPaginas = {QStringLiteral("Periode"), QStringLiteral("ICP"),
                              QStringLiteral("Fiscale eenheid"), QStringLiteral("Totalen")};

// Rounds to whole units before formatting, so 1234.5 is shown as 1235. The value is narrowed to 32
// bits on the way.
QString Bedrag(long double x) {
    return Scherm(Trim(GetalOpmaak(static_cast<std::int32_t>(std::llround(x)), 12)));
}

QLabel* Getal(QWidget* o) {
    auto* l = new QLabel(o);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    return l;
}

} // namespace

TTNbSfICP::TTNbSfICP(AangifteDocument& document, QWidget* parent)
    : TPaginaMetTabs(document, QStringLiteral("ICP opgaaf"), kPaginas, parent) {
    // One keyword per sub-page in tab order, with the period and list pages sharing one topic.
    ZetHelpTrefwoorden({"ICL_Periode", "ICL_Periode", "ICL_Fiscale_Eenheid", "ICL_Totalen"});
    BouwPeriode();
    BouwIcp();
    BouwFiscaleEenheid();
    BouwTotalen();
}

void TTNbSfICP::BouwPeriode() {
    QVBoxLayout* v = Inhoud(Periode);
    QWidget* o = PaginaWidget(Periode);
    v->addWidget(MaakKop(o, QStringLiteral("Periode ICP-opgaaf")));
    const PeriodeKeuze keuze = MaakPeriodeKeuze(o, v, "kgIcpPeriode");
    kgPeriode = keuze.grid;
    lblOmschrijving = keuze.omschrijving;
    lblKeuzeMelding = keuze.melding;
    kgPeriode->OnExitField = [this](int, int, const std::string& tekst) {
        // An empty cell counts as tag 0.
        const int tag = tekst.empty() ? 0 : std::stoi(tekst);
        BewerkUitCel([tag](Aangifte& a) { a.ZetIcpPeriodeKeuze(tag); });
        return true;
    };
    periodeLabels = MaakPeriodeLabels(
        o, v, IcpPeriodeLabels(Document().aangifte()),
        [](int n) {
            // Places labels 0..11 in two columns of six, 12..15 and 16..19 in columns 2 and 3 at
            // rows 0..3, and anything later at column 2, row 5. For example, n=7 goes to row 1,
            // column 1, and n=18 to row 2, column 3.
            const int kolom = n < 12 ? n / 6 : n < 16 ? 2 : n < 20 ? 3 : 2;
            const int rij = n < 12 ? n % 6 : n < 16 ? n - 12 : n < 20 ? n - 16 : 5;
            return std::pair{rij, kolom};
        },
        4, [this](int tag) { KiesPeriode(tag); });
    lblStatus = new QLabel(o);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    ZetLook(lblStatus, Look::Attentie);
    v->addWidget(lblStatus);
    v->addStretch(1);
}

void TTNbSfICP::BouwIcp() {
    QVBoxLayout* v = Inhoud(Icp);
    QWidget* o = PaginaWidget(Icp);
    auto* kop = new QHBoxLayout;
    lblIcpOmschrijving = MaakKop(o, QString());
    lblIcpOmschrijving->setObjectName(QStringLiteral("lblIcpOmschrijving"));
    kop->addWidget(lblIcpOmschrijving);
    kop->addStretch(1);
    lblGecontroleerd = new QLabel(o);
    lblGecontroleerd->setObjectName(QStringLiteral("lblGecontroleerd"));
    kop->addWidget(lblGecontroleerd);
    v->addLayout(kop);
    lblIcpStatus = new QLabel(o);
    lblIcpStatus->setObjectName(QStringLiteral("lblIcpStatus"));
    ZetLook(lblIcpStatus, Look::Attentie);
    v->addWidget(lblIcpStatus);

    model = new IcpLijstModel(Document(), this);
    // The list follows the document; what the buttons allow depends on its rows.
    connect(model, &IcpLijstModel::bijgewerkt, this, [this] { ZetControls(); });
    lvRegels = new QTableView(o);
    lvRegels->setObjectName(QStringLiteral("lvRegels"));
    lvRegels->setModel(model);
    lvRegels->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRegels->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvRegels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRegels->setWordWrap(false);
    lvRegels->setAlternatingRowColors(true);
    lvRegels->verticalHeader()->hide();
    lvRegels->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height: the font's height plus 6 pixels.
    lvRegels->verticalHeader()->setDefaultSectionSize(lvRegels->fontMetrics().height() + 6);
    lvRegels->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lvRegels->horizontalHeader()->setSectionsClickable(true);
    lvRegels->horizontalHeader()->setSortIndicatorShown(true);
    lvRegels->horizontalHeader()->setStretchLastSection(true);
    for (int k = 0; k < kIcpLijstKolommen; ++k)
        lvRegels->setColumnWidth(k, IcpLijstKolommen()[static_cast<std::size_t>(k)].breedte);
    // The filter turns Enter, Delete and "." into open and delete, and refreshes the buttons on
    // focus.
    lvRegels->installEventFilter(this);
    // Header clicks reorder the lines in the document through Sorteer; the view itself does not
    // sort.
    connect(lvRegels->horizontalHeader(), &QHeaderView::sectionClicked, this, &TTNbSfICP::Sorteer);
    connect(lvRegels, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { OpenRegel(model->Positie(i.row())); });
    v->addWidget(lvRegels, 1);

    auto* knoppen = new QHBoxLayout;
    btnNieuw = new QPushButton(QStringLiteral("&Nieuw"), o);
    btnBewerken = new QPushButton(QStringLiteral("&Bewerken"), o);
    btnVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), o);
    btnKopieren = new QPushButton(QStringLiteral("&Kopiëren uit andere periode..."), o);
    btnVerificatieNieuw = new QPushButton(QStringLiteral("Verificatie nieuwe BTW-nummers"), o);
    btnVerificatieAlle = new QPushButton(QStringLiteral("Verificatie alle BTW-nummers"), o);
    btnNieuw->setObjectName(QStringLiteral("btnNieuw"));
    btnBewerken->setObjectName(QStringLiteral("btnBewerken"));
    btnVerwijderen->setObjectName(QStringLiteral("btnVerwijderen"));
    btnKopieren->setObjectName(QStringLiteral("btnKopieren"));
    btnVerificatieNieuw->setObjectName(QStringLiteral("btnVerificatieNieuw"));
    btnVerificatieAlle->setObjectName(QStringLiteral("btnVerificatieAlle"));
    // The VIES check is the main window's work: it connects these buttons to its actions and
    // enables them with those; on their own they do nothing.
    btnVerificatieNieuw->setEnabled(false);
    btnVerificatieAlle->setEnabled(false);
    for (QPushButton* b : {btnNieuw, btnBewerken, btnVerwijderen, btnKopieren, btnVerificatieNieuw,
                           btnVerificatieAlle}) {
        b->setAutoDefault(false);
        knoppen->addWidget(b);
    }
    knoppen->addStretch(1);
    // Position 0 asks OpenRegel for a new line.
    connect(btnNieuw, &QPushButton::clicked, this, [this] { OpenRegel(0); });
    connect(btnBewerken, &QPushButton::clicked, this, [this] {
        const QModelIndex i = lvRegels->currentIndex();
        if (i.isValid()) OpenRegel(model->Positie(i.row()));
    });
    connect(btnVerwijderen, &QPushButton::clicked, this, &TTNbSfICP::Verwijderen);
    connect(btnKopieren, &QPushButton::clicked, this, &TTNbSfICP::Kopieren);
    v->addLayout(knoppen);

    auto* onder = new QGridLayout;
    lblRegels = new QLabel(o);
    lblRegels->setObjectName(QStringLiteral("lblRegels"));
    onder->addWidget(lblRegels, 0, 0, 1, 2);
    lblFiscaal = new QLabel(o);
    lblFiscaal->setObjectName(QStringLiteral("lblFiscaal"));
    onder->addWidget(lblFiscaal, 1, 0, 1, 2);
    // Same order as the amount kinds NaVerversen puts in these labels.
    const char* koppen[6] = {"Leveringen",       "ABC-leveringen", "Diensten",
                             "Corr. leveringen", "Corr. ABC",      "Corr. diensten"};
    for (int i = 0; i < 6; ++i) {
        auto* k = new QLabel(QString::fromLatin1(koppen[i]), o);
        k->setAlignment(Qt::AlignRight);
        onder->addWidget(k, 2, 2 + i);
        lblTotaal[i] = Getal(o);
        lblTotaal[i]->setObjectName(QStringLiteral("lblTotaal%1").arg(i));
        onder->addWidget(lblTotaal[i], 3, 2 + i);
    }
    onder->addWidget(new QLabel(QStringLiteral("Totalen deze periode"), o), 3, 0);
    // Hidden, but it is still bound in KoppelVariabelen to the number of lines in use for the
    // current period.
    lblAantal = MaakRekenLabel(o, "lblAantal");
    lblAantal->hide();
    onder->setColumnStretch(1, 1);
    v->addLayout(onder);
}

void TTNbSfICP::BouwFiscaleEenheid() {
    QVBoxLayout* v = Inhoud(FiscaleEenheid);
    QWidget* o = PaginaWidget(FiscaleEenheid);
    v->addWidget(MaakKop(o, QStringLiteral("Fiscale eenheid")));
    auto* l = new QGridLayout;
    // Nine characters for the number and two for the sequence number, with a fixed "B" label
    // between them.
    kgFeNummer = MaakGrid(o, "kgFeNummer", {Kol(TvalType::valTekst, {}, 9)});
    kgFeVolgnummer = MaakGrid(o, "kgFeVolgnummer", {Kol(TvalType::valTekst, {}, 2)});
    // Three rows in one column: name, address, postcode and town, bound to rows 0..2 in
    // KoppelVariabelen.
    kgFeAdres = MaakGrid(o, "kgFeAdres", {Kol(TvalType::valTekstMetAcc, {}, 30)}, 3,
                         {"Naam", "Adres", "Postcode/plaats"});
    kgFeLand = MaakGrid(o, "kgFeLand", {Kol(TvalType::valTekst, {}, 2)});
    auto* nr = new QHBoxLayout;
    nr->addWidget(kgFeNummer);
    nr->addWidget(new QLabel(QStringLiteral("B"), o));
    nr->addWidget(kgFeVolgnummer);
    nr->addStretch(1);
    l->addWidget(new QLabel(QStringLiteral("Omzetbelastingnummer"), o), 0, 0);
    l->addLayout(nr, 0, 1);
    lblFeMelding = new QLabel(o);
    lblFeMelding->setObjectName(QStringLiteral("lblFeMelding"));
    ZetLook(lblFeMelding, Look::Alarm);
    l->addWidget(lblFeMelding, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Werkmaatschappij"), o), 1, 0, Qt::AlignTop);
    l->addWidget(kgFeAdres, 1, 1, 1, 2, Qt::AlignLeft);
    l->addWidget(new QLabel(QStringLiteral("Landcode"), o), 2, 0);
    l->addWidget(kgFeLand, 2, 1, Qt::AlignLeft);
    l->setColumnStretch(3, 1);
    v->addLayout(l);
    v->addStretch(1);
}

void TTNbSfICP::BouwTotalen() {
    QVBoxLayout* v = Inhoud(Totalen);
    QWidget* o = PaginaWidget(Totalen);
    v->addWidget(MaakKop(o, QStringLiteral("Totalen ICP-opgaven")));
    auto* l = new QGridLayout;
    l->setHorizontalSpacing(14);
    // Column 7 holds the date of the send file and not an amount; the other seven follow the
    // amount kinds NaVerversen sums.
    const char* koppen[8] = {"Corr. leveringen", "Corr. ABC", "Corr. diensten", "Leveringen",
                             "ABC-leveringen",   "Diensten",  "Totaal",         "Verzendbestand"};
    for (int k = 0; k < 8; ++k) {
        auto* kop = new QLabel(QString::fromLatin1(koppen[k]), o);
        kop->setAlignment(Qt::AlignRight);
        QFont f = kop->font();
        f.setBold(true);
        kop->setFont(f);
        l->addWidget(kop, 0, k + 1);
    }
    // Rows 0..3 show the quarter statements, row 4 the months and two-month periods together, and
    // row 5 their sum.
    const char* rijen[6] = {
        "1e kwartaal", "2e kwartaal", "3e kwartaal", "4e kwartaal", "Maanden en tweemaandelijks",
        "Totaal"};
    for (int r = 0; r < 6; ++r) {
        l->addWidget(new QLabel(QString::fromLatin1(rijen[r]), o), r + 1, 0);
        for (int k = 0; k < 8; ++k) {
            lblJaar[r][k] = Getal(o);
            l->addWidget(lblJaar[r][k], r + 1, k + 1);
        }
    }
    l->setColumnStretch(9, 1);
    v->addLayout(l);
    v->addStretch(1);
}

void TTNbSfICP::KoppelVariabelen() {
    // Calls the base first, then binds only the controls of the shown sub-page.
    TPaginaMetTabs::KoppelVariabelen();
    switch (HuidigePagina()) {
    case Periode:
        KoppelControl(kgPeriode);
        break;
    case Icp:
        KoppelControl(lvRegels);
        // Bound to the period current at binding time, so a period change needs new binding to
        // follow.
        KoppelRekenLabel(lblAantal, DatumAdres::Getal(Document().aangifte().HuidigeIcpPeriode(),
                                                      B_IcpRegelsInGebruik));
        break;
    case FiscaleEenheid:
        KoppelCel(0, 0, kgFeNummer, DatumAdres::Algemeen(P_BTWiclFE));
        KoppelCel(0, 0, kgFeVolgnummer, DatumAdres::Algemeen(P_NummerICLEenheidFE));
        KoppelCel(0, 0, kgFeAdres, DatumAdres::Algemeen(p_BedrijfsnaamEenheidICLFE));
        KoppelCel(0, 1, kgFeAdres, DatumAdres::Algemeen(G_EenheidAdres));
        KoppelCel(0, 2, kgFeAdres, DatumAdres::Algemeen(G_EenheidPostcodePlaats));
        KoppelCel(0, 0, kgFeLand, DatumAdres::Algemeen(landICLFE));
        break;
    default:
        break;
    }
}

void TTNbSfICP::NaVerversen() {
    const Aangifte& a = Document().aangifte();
    const Berekend& b = a.berekend();
    const int i = a.HuidigeIcpPeriode();
    switch (HuidigePagina()) {
    case Periode: {
        TransferWaarde w;
        w.soort = TransferSoort::Integer;
        // Writes the stored choice back into the grid, which the cell's exit handler changes.
        w.integer = a.IcpPeriodeKeuze();
        kgPeriode->ZetWaarde(0, 0, w);
        lblOmschrijving->setText(Scherm(b.icpOmschrijving));
        // Drawn as alarm when the computed day count is not zero.
        ZetLook(lblOmschrijving, b.icpDagen != 0 ? Look::Alarm : Look::Normaal, true);
        lblKeuzeMelding->setText(Scherm(b.icpKeuzeMelding));
        lblStatus->setText(Scherm(b.icpStatus));
        for (KlikLabel* l : periodeLabels) {
            // The tag is the number after the first seven characters of the label's object name.
            // The current period is highlighted, and the others are drawn normally with whether
            // that period has content.
            const int tag = l->objectName().mid(7).toInt();
            if (tag == a.IcpPeriodeTag())
                ZetLook(l, Look::Attentie);
            else
                ZetLook(l, Look::Normaal, IcpPeriodeGevuld(a, IcpTagNaarIndex(tag)));
        }
        break;
    }
    case Icp: {
        lblIcpOmschrijving->setText(QStringLiteral("ICP-opgaaf ") + Scherm(b.icpOmschrijving));
        ZetLook(lblIcpOmschrijving, b.icpDagen != 0 ? Look::Alarm : Look::Normaal, true);
        lblIcpStatus->setText(Scherm(b.icpStatus));
        const std::string datum = a.Tekst(i, T_ViesDatum).str();
        // Without a recorded VIES date the label stays empty.
        lblGecontroleerd->setText(datum.empty() ? QString()
                                                : QStringLiteral("Gecontroleerd ") + Scherm(datum));
        lblRegels->setText(Scherm(b.icpRegelsTekst));
        lblFiscaal->setText(b.fiscaleEenheidTekst.empty() ? QString()
                                                          : QStringLiteral("Fiscale eenheid: ") +
                                                                Scherm(b.fiscaleEenheidTekst));
        const int e[6] = {E_Leveringen,     E_AbcLeveringen, E_Diensten,
                          E_CorrLeveringen, E_CorrAbc,       E_CorrDiensten};
        // Six amounts of the current period, in the order of the headings built in BouwIcp.
        for (int k = 0; k < 6; ++k) lblTotaal[k]->setText(Bedrag(a.IcpBedrag(i, e[k])));
        // A quarter's goods above 100000 are drawn in the alarm look.
        ZetLook(lblTotaal[0], i >= 13 && i <= 16 && a.IcpBedrag(i, E_Leveringen) > 100000
                                  ? Look::Alarm
                                  : Look::Normaal);
        break;
    }
    case FiscaleEenheid:
        lblFeMelding->setText(Scherm(b.fiscaleEenheidMelding));
        break;
    case Totalen: {
        const int e[7] = {E_CorrLeveringen, E_CorrAbc,  E_CorrDiensten, E_Leveringen,
                          E_AbcLeveringen,  E_Diensten, E_Totaal};
        // Period indices 1..12 and 17..20 add up to the months row, while the quarters 13..16 each
        // get their own row. The total row adds both. For example, 500 deliveries in one month and
        // 2000 in a quarter give 500 in row 4 and 2500 in row 5.
        long double maanden[7] = {}, totaal[7] = {};
        for (int k = 0; k < 7; ++k) {
            for (int m = 1; m <= 12; ++m) maanden[k] += a.IcpBedrag(m, e[k]);
            for (int m = 17; m <= 20; ++m) maanden[k] += a.IcpBedrag(m, e[k]);
            totaal[k] = maanden[k];
        }
        for (int q = 0; q < 4; ++q) {
            for (int k = 0; k < 7; ++k) {
                const long double x = a.IcpBedrag(13 + q, e[k]);
                totaal[k] += x;
                lblJaar[q][k]->setText(Bedrag(x));
            }
            // Shows the quarter's creation moment of the send file as a date. Rows 4 and 5 leave
            // this column empty.
            lblJaar[q][7]->setText(Scherm(MomentNaarDatum(a.Tekst(13 + q, T_AanmaakIcp).view())));
            // Column 3 holds the quarter's deliveries, drawn as alarm above 100000 as on the list
            // page.
            ZetLook(lblJaar[q][3],
                    a.IcpBedrag(13 + q, E_Leveringen) > 100000 ? Look::Alarm : Look::Normaal);
        }
        for (int k = 0; k < 7; ++k) {
            lblJaar[4][k]->setText(Bedrag(maanden[k]));
            lblJaar[5][k]->setText(Bedrag(totaal[k]));
        }
        break;
    }
    default:
        break;
    }
    TPaginaMetTabs::NaVerversen();
}

void TTNbSfICP::ZetControls() {
    // Only the list sub-page has these buttons.
    if (HuidigePagina() != Icp) return;
    const bool schrijven = !IsAlleenLezen();
    const bool keuze = lvRegels->currentIndex().isValid();
    const Aangifte& a = Document().aangifte();
    btnNieuw->setEnabled(schrijven && NieuweIcpRegelToegestaan(a.Icp(a.HuidigeIcpPeriode())));
    // Editing needs only a selection: on a read-only declaration the dialog opens read-only.
    btnBewerken->setEnabled(keuze);
    btnVerwijderen->setEnabled(schrijven && keuze);
    btnKopieren->setEnabled(schrijven);
}

// Positions of the rows in the order shown, which the line dialog uses to step through them.
std::vector<std::size_t> TTNbSfICP::Volgorde() const {
    std::vector<std::size_t> v;
    for (int r = 0; r < model->rowCount(); ++r) v.push_back(model->Positie(r));
    return v;
}

TBTWiclInvoer* TTNbSfICP::OpenRegel(std::size_t positie, bool modaal) {
    // A read-only declaration can show lines but never create one.
    if (IsAlleenLezen() && positie == 0) return nullptr;
    const int index = Document().aangifte().HuidigeIcpPeriode();
    std::vector<std::size_t> volgorde = Volgorde();
    if (positie == 0) {
        // The new line is made inside Bewerk. A result of 0 means none was made and nothing opens;
        // otherwise the new position goes at the end of the order.
        Bewerk([&](Aangifte& a) { positie = NieuweIcpRegel(a, index); });
        if (positie == 0) return nullptr;
        volgorde.push_back(positie);
    }
    auto* dlg = new TBTWiclInvoer(Document(), this, positie, std::move(volgorde));
    dlg->ZetAlleenLezen(IsAlleenLezen());
    if (!modaal) {
        // Non-modal: the dialog deletes itself on closing and is handed to the caller.
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->InitZelfstandig();
        dlg->show();
        return dlg;
    }
    dlg->InitZelfstandig();
    dlg->DoeModaal();
    // The dialog may have stepped to other lines, so the row of the last one it showed becomes
    // current before the dialog is deleted.
    const std::size_t laatste = dlg->Positie();
    delete dlg;
    const int rij = model->RijVan(laatste);
    if (rij >= 0) lvRegels->setCurrentIndex(model->index(rij, 0));
    lvRegels->setFocus();
    return nullptr;
}

void TTNbSfICP::Verwijderen() {
    std::set<std::size_t> posities;
    for (const QModelIndex& i : lvRegels->selectionModel()->selectedRows())
        posities.insert(model->Positie(i.row()));
    if (posities.empty() && lvRegels->currentIndex().isValid())
        posities.insert(model->Positie(lvRegels->currentIndex().row()));
    // Position 0 names no line and is dropped.
    posities.erase(0);
    if (posities.empty() || IsAlleenLezen()) return;
    // The question gives the number of lines to be removed.
    if (ToonMelding("Weet u zeker dat u de gegevens van " + std::to_string(posities.size()) +
                        " bedrijven wilt verwijderen? ",
                    MeldingSoort::Bevestiging, kJa | kNee) != mrYes)
        return;
    Bewerk([&](Aangifte& a) {
        try {
            // From the back, so the earlier positions stay where they are.
            for (auto it = posities.rbegin(); it != posities.rend(); ++it)
                a.VerwijderIcpRegel(a.HuidigeIcpPeriode(), *it);
        } catch (const std::exception& e) {
            // A removal that throws stops the loop and reports the error. Lines already removed
            // stay removed.
            ToonMelding(std::string("fout bij verwijderen:") + e.what(), MeldingSoort::Fout, kOk);
        }
    });
    lvRegels->clearSelection();
    ZetControls();
}

void TTNbSfICP::Kopieren() {
    // Copying goes ahead only when VerlaatPagOk agrees.
    if (!VerlaatPagOk()) return;
    TdlgIcpKopieer dlg(Document(), this);
    dlg.exec();
}

void TTNbSfICP::Sorteer(int kolom) {
    if (kolom < 0 || kolom >= kIcpLijstKolommen) return;
    // A second click on the same column reverses the direction, and a new column always starts
    // ascending.
    oplopend_ = kolom == sorteerKolom_ ? !oplopend_ : true;
    sorteerKolom_ = kolom;
    // Taken before the sort, as the position the current line has now.
    const std::size_t huidig = model->Positie(lvRegels->currentIndex().row());
    std::vector<std::size_t> volgorde;
    Bewerk([&](Aangifte& a) {
        volgorde =
            SorteerIcpRegels(a, model->IcpIndex(),
                             IcpLijstKolommen()[static_cast<std::size_t>(kolom)].kolom, oplopend_);
    });
    lvRegels->horizontalHeader()->setSortIndicator(kolom, oplopend_ ? Qt::AscendingOrder
                                                                    : Qt::DescendingOrder);
    // The selected line keeps its selection at its new place (sorting moves the lines, so it is
    // found by its old position, not by its address).
    if (huidig) {
        const auto it = std::find(volgorde.begin(), volgorde.end(), huidig);
        if (it != volgorde.end()) {
            // The returned order lists old positions in their new order, and positions count from
            // 1. An old position found at index 3 is therefore now position 4.
            const int rij = model->RijVan(static_cast<std::size_t>(it - volgorde.begin()) + 1);
            if (rij >= 0) lvRegels->setCurrentIndex(model->index(rij, 0));
        }
    }
}

void TTNbSfICP::KiesPeriode(int tag) {
    // The period changes only when VerlaatPagOk agrees.
    if (!VerlaatPagOk()) return;
    Bewerk([tag](Aangifte& a) { a.ZetIcpPeriodeKeuze(tag); });
}

bool TTNbSfICP::eventFilter(QObject* o, QEvent* e) {
    if (o == lvRegels && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter is consumed even with no current row, so it never reaches the view.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QModelIndex i = lvRegels->currentIndex();
            if (i.isValid()) OpenRegel(model->Positie(i.row()));
            return true;
        }
        // Both "." and Delete remove the selected lines.
        if (k->text() == QStringLiteral(".") || k->key() == Qt::Key_Delete) {
            Verwijderen();
            return true;
        }
    }
    // Focus refreshes the buttons but still passes the event on.
    if (o == lvRegels && e->type() == QEvent::FocusIn) ZetControls();
    return TPaginaMetTabs::eventFilter(o, e);
}

} // namespace vaxito
