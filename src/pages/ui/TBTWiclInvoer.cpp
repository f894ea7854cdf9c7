/*
 * A dialog that edits one ICP line at a time, the line at positie_, and steps through the
 * positions in volgorde_. The constructor builds the grids and records in velden_ which cell holds
 * which line field. NaVerversen fills all those cells from the line, and each grid's exit hook
 * passes an edited cell to Schrijf, which writes the changed line back through the document.
 * Moving, adding a line and closing all pass VerlaatPagOk first; closing also removes, after
 * asking, the lines that would lose their input.
 */
#include "pages/ui/TBTWiclInvoer.h"

#include "document/AangifteDocument.h"
#include "foundation/Melding.h"
#include "framework/ui/TKolomGrid.h"
#include "pages/IcpPagina.h"
#include "pages/ui/PaginaHulp.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vaxito {
namespace {

// Wraps one widget in a titled box with tight margins.
QGroupBox* Groep(const QString& titel, QWidget* inhoud) {
    auto* g = new QGroupBox(titel);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(6, 4, 6, 6);
    l->addWidget(inhoud);
    return g;
}

} // namespace

TBTWiclInvoer::TBTWiclInvoer(AangifteDocument& document, QWidget* opener, std::size_t positie,
                             std::vector<std::size_t> volgorde)
    : TVynDlgForm(document, opener), positie_(positie), volgorde_(std::move(volgorde)) {
    setObjectName(QStringLiteral("TBTWiclInvoer"));
    setWindowTitle(QStringLiteral("ICP-opgaaf"));
    auto* hoofd = new QVBoxLayout(this);
    lblPeriode = new QLabel(this);
    lblPeriode->setObjectName(QStringLiteral("lblPeriode"));
    hoofd->addWidget(lblPeriode);

    auto* boven = new QHBoxLayout;
    // One text column of 30 characters over three rows, with the row names as a fixed column; the
    // rows hold the name, street and place fields registered below.
    kgAdres = MaakGrid(this, "kgAdres", {Kol(TvalType::valTekstMetAcc, {}, 30)}, 3,
                       {"Naam", "Straat", "Plaats"});
    boven->addWidget(Groep(QStringLiteral("Afnemer (eigen gebruik)"), kgAdres));

    auto* nummer = new QWidget;
    auto* nl = new QGridLayout(nummer);
    nl->setContentsMargins(0, 0, 0, 0);
    kgLand = MaakGrid(this, "kgLand", {Kol(TvalType::valTekst, {}, 2)});
    kgNummer = MaakGrid(this, "kgNummer", {Kol(TvalType::valTekst, {}, 12)});
    lblLandMelding = new QLabel(this);
    lblLandMelding->setObjectName(QStringLiteral("lblLandMelding"));
    lblNummerMelding = new QLabel(this);
    lblNummerMelding->setObjectName(QStringLiteral("lblNummerMelding"));
    lblLandInNummer = new QLabel(this);
    lblLandInNummer->setObjectName(QStringLiteral("lblLandInNummer"));
    for (QLabel* l : {lblLandMelding, lblNummerMelding, lblLandInNummer}) ZetLook(l, Look::Alarm);
    nl->addWidget(new QLabel(QStringLiteral("Landcode")), 0, 0);
    nl->addWidget(kgLand, 0, 1, Qt::AlignLeft);
    nl->addWidget(lblLandMelding, 0, 2);
    nl->addWidget(new QLabel(QStringLiteral("BTW-nummer")), 1, 0);
    nl->addWidget(kgNummer, 1, 1, Qt::AlignLeft);
    nl->addWidget(lblNummerMelding, 1, 2);
    nl->addWidget(lblLandInNummer, 2, 1, 1, 2);
    lblVies = new QLabel(this);
    lblVies->setObjectName(QStringLiteral("lblVies"));
    lblInVerzending = new QLabel(this);
    lblInVerzending->setObjectName(QStringLiteral("lblInVerzending"));
    nl->addWidget(new QLabel(QStringLiteral("Verificatie")), 3, 0);
    nl->addWidget(lblVies, 3, 1, 1, 2);
    nl->addWidget(new QLabel(QStringLiteral("In verzending")), 4, 0);
    nl->addWidget(lblInVerzending, 4, 1, 1, 2);
    nl->setColumnStretch(2, 1);
    boven->addWidget(Groep(QStringLiteral("BTW-identificatienummer afnemer"), nummer), 1);
    hoofd->addLayout(boven);

    auto* bedragen = new QWidget;
    auto* bl = new QHBoxLayout(bedragen);
    bl->setContentsMargins(0, 0, 0, 0);
    kgBedragen = MaakGrid(this, "kgBedragen",
                          {Kol(TvalType::valInt, "Leveringen"), Kol(TvalType::valInt, "ABC-lev."),
                           Kol(TvalType::valInt, "Diensten")});
    bl->addWidget(kgBedragen);
    bl->addSpacing(16);
    kgVoorraad = MaakGrid(this, "kgVoorraad", {Kol(TvalType::valJN, "Afroepvoorraad")});
    bl->addWidget(kgVoorraad);
    bl->addStretch(1);
    hoofd->addWidget(Groep(QStringLiteral("Deze periode"), bedragen));

    auto* corr = new QGridLayout;
    const char* namen[3] = {"kgCorrLeveringen", "kgCorrAbc", "kgCorrDiensten"};
    const QString titels[3] = {QStringLiteral("Correcties leveringen"),
                               QStringLiteral("Correcties ABC-leveringen"),
                               QStringLiteral("Correcties diensten")};
    for (int s = 0; s < 3; ++s) {
        kgCorr[s] = MaakGrid(this, namen[s],
                             {Kol(TvalType::valJaarStr, "Jaar"), Kol(TvalType::valTekst, "Per.", 3),
                              Kol(TvalType::valInt, "Bedrag"),
                              Kol(TvalType::valTekst, "Melding", 30, true)},
                             4);
        // s / 2 and s % 2 place the three grids at (0,0), (0,1) and (1,0), which leaves (1,1) for
        // the call-off grid.
        corr->addWidget(Groep(titels[s], kgCorr[s]), s / 2, s % 2);
    }
    kgCorrVoorraad =
        MaakGrid(this, "kgCorrVoorraad",
                 {Kol(TvalType::valJaarStr, "Jaar"), Kol(TvalType::valTekst, "Per.", 3),
                  Kol(TvalType::valTekst, "Melding", 30, true)},
                 4);
    corr->addWidget(Groep(QStringLiteral("Correcties afroepvoorraad"), kgCorrVoorraad), 1, 1);
    kgWijziging =
        MaakGrid(this, "kgWijziging",
                 {Kol(TvalType::valJaarStr, "Jaar"), Kol(TvalType::valTekst, "Per.", 3),
                  Kol(TvalType::valTekst, "Land", 2), Kol(TvalType::valTekst, "BTW-nummer", 12),
                  Kol(TvalType::valTekst, "Melding", 30, true)},
                 4);
    corr->addWidget(Groep(QStringLiteral("Wijziging beoogde afnemer afroepvoorraad"), kgWijziging),
                    2, 0, 1, 2);
    hoofd->addLayout(corr);

    auto* knoppen = new QHBoxLayout;
    btnVorige = new QPushButton(QStringLiteral("<<=="), this);
    btnVolgende = new QPushButton(QStringLiteral("==>>"), this);
    btnNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnVorige->setObjectName(QStringLiteral("btnVorige"));
    btnVolgende->setObjectName(QStringLiteral("btnVolgende"));
    btnNieuw->setObjectName(QStringLiteral("btnNieuw"));
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    btnVorige->setToolTip(QStringLiteral("Vorige regel (PgUp)"));
    btnVolgende->setToolTip(QStringLiteral("Volgende regel (PgDn)"));
    for (QPushButton* b : {btnVorige, btnVolgende, btnNieuw, btnSluiten}) {
        // The buttons never become the default button, and a click does not take the focus away
        // from the grid being edited.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    knoppen->addWidget(btnVorige);
    knoppen->addWidget(btnVolgende);
    knoppen->addStretch(1);
    knoppen->addWidget(btnNieuw);
    knoppen->addWidget(btnSluiten);
    hoofd->addLayout(knoppen);
    connect(btnVorige, &QPushButton::clicked, this, [this] { Beweeg(-1); });
    connect(btnVolgende, &QPushButton::clicked, this, [this] { Beweeg(1); });
    connect(btnNieuw, &QPushButton::clicked, this, [this] { NieuweRegel(); });
    connect(btnSluiten, &QPushButton::clicked, this, &TBTWiclInvoer::Sluiten);

    // Each Veld call ties a grid cell (column, row) to a field. kgAdres has one column, so its
    // fields differ by row; kgBedragen has one row, so its fields differ by column.
    Veld(kgAdres, 0, 0, IcpVeld::Naam);
    Veld(kgAdres, 0, 1, IcpVeld::Straat);
    Veld(kgAdres, 0, 2, IcpVeld::Plaats);
    Veld(kgLand, 0, 0, IcpVeld::Landcode);
    Veld(kgNummer, 0, 0, IcpVeld::BtwNummer);
    Veld(kgBedragen, 0, 0, IcpVeld::Leveringen);
    Veld(kgBedragen, 1, 0, IcpVeld::AbcLeveringen);
    Veld(kgBedragen, 2, 0, IcpVeld::Diensten);
    Veld(kgVoorraad, 0, 0, IcpVeld::VoorraadDezePeriode);
    // The correction grids have four rows, one per entry nr 0..3, and s picks goods, A-B-C or
    // services as the soort.
    for (int s = 0; s < 3; ++s)
        for (int n = 0; n < 4; ++n) {
            Veld(kgCorr[s], 0, n, IcpVeld::CorrJaar, s, n);
            Veld(kgCorr[s], 1, n, IcpVeld::CorrPeriode, s, n);
            Veld(kgCorr[s], 2, n, IcpVeld::CorrBedrag, s, n);
            Veld(kgCorr[s], 3, n, IcpVeld::CorrMelding, s, n);
        }
    for (int n = 0; n < 4; ++n) {
        Veld(kgCorrVoorraad, 0, n, IcpVeld::VoorraadJaar, 0, n);
        Veld(kgCorrVoorraad, 1, n, IcpVeld::VoorraadPeriode, 0, n);
        Veld(kgCorrVoorraad, 2, n, IcpVeld::VoorraadMelding, 0, n);
        Veld(kgWijziging, 0, n, IcpVeld::WijzigingJaar, 0, n);
        Veld(kgWijziging, 1, n, IcpVeld::WijzigingPeriode, 0, n);
        Veld(kgWijziging, 2, n, IcpVeld::WijzigingLand, 0, n);
        Veld(kgWijziging, 3, n, IcpVeld::WijzigingNummer, 0, n);
        Veld(kgWijziging, 4, n, IcpVeld::WijzigingMelding, 0, n);
    }
    // All grids share one exit hook; Schrijf looks the cell up in velden_.
    for (TKolomGrid* g : findChildren<TKolomGrid*>())
        g->OnExitField = [this, g](int kolom, int rij, const std::string& tekst) {
            return Schrijf(g, kolom, rij, tekst);
        };
}

void TBTWiclInvoer::Veld(TKolomGrid* g, int kolom, int rij, IcpVeld veld, int soort, int nr) {
    velden_.push_back({g, kolom, rij, veld, soort, nr});
}

int TBTWiclInvoer::IcpIndex() const {
    // The period is read from the declaration each time, so the dialog follows a change of the
    // current ICP period.
    return const_cast<TBTWiclInvoer*>(this)->Document().aangifte().HuidigeIcpPeriode();
}

bool TBTWiclInvoer::Schrijf(TKolomGrid* g, int kolom, int rij, const std::string& tekst) {
    const Aangifte& a = Document().aangifte();
    const int index = IcpIndex();
    // When there is no line at positie_, nothing is written and the hook answers false.
    if (positie_ < 1 || positie_ > a.Icp(index).Count()) return false;
    for (const VeldCel& v : velden_) {
        if (v.grid != g || v.kolom != kolom || v.rij != rij) continue;
        // The line is copied fresh for each write, so only this cell's field changes in what is
        // stored.
        IcpRegel r = a.Icp(index).Regel(positie_);
        const TransferWaarde w = CelWaarde(g, kolom, tekst);
        if (IsBedragVeld(v.veld))
            ZetIcpBedrag(r, v.veld, v.soort, v.nr, w.integer);
        else
            ZetIcpTekst(r, v.veld, v.soort, v.nr, w.tekst);
        // The remarks come from the recalculation; the dialog shows them once the cell has taken
        // its new text.
        BewerkUitCel([&](Aangifte& b) { b.ZetIcpRegel(index, positie_, r); });
        // Only the first matching entry is written; the constructor registers each cell once.
        return true;
    }
    // A cell that is not in velden_ is accepted without writing anything.
    return true;
}

void TBTWiclInvoer::KoppelVariabelen() {
    TVynDlgForm::KoppelVariabelen();
    for (TKolomGrid* g : {kgAdres, kgLand, kgNummer, kgBedragen, kgVoorraad, kgCorr[0], kgCorr[1],
                          kgCorr[2], kgCorrVoorraad, kgWijziging})
        KoppelControl(g);
    KoppelControl(btnVorige);
    KoppelControl(btnVolgende);
    KoppelControl(btnNieuw);
    KoppelControl(btnSluiten);
}

void TBTWiclInvoer::NaVerversen() {
    const Aangifte& a = Document().aangifte();
    const int index = IcpIndex();
    const TICPData& lijst = a.Icp(index);
    lblPeriode->setText(QStringLiteral("ICP-periode: ") + Scherm(a.berekend().icpOmschrijving));
    // The period label switches to the alarm look when icpDagen is nonzero.
    ZetLook(lblPeriode, a.berekend().icpDagen != 0 ? Look::Alarm : Look::Normaal, true);
    // When there is no line at positie_, only the period label is updated.
    if (positie_ < 1 || positie_ > lijst.Count()) return;
    const IcpRegel& r = lijst.Regel(positie_);
    for (const VeldCel& v : velden_) {
        // Amount fields go in as integers and all others as text, matching how Schrijf reads them
        // back.
        if (IsBedragVeld(v.veld))
            ToonGetal(v.grid, v.kolom, v.rij, LeesIcpBedrag(r, v.veld, v.soort, v.nr));
        else
            ToonTekst(v.grid, v.kolom, v.rij, LeesIcpTekst(r, v.veld, v.soort, v.nr));
    }
    lblLandMelding->setText(Scherm(r.LandMelding.str()));
    lblNummerMelding->setText(Scherm(NummerOpmerking(r)));
    lblLandInNummer->setText(Scherm(r.LandInNummer.str()));
    lblVies->setText(Scherm(r.ViesC.str() + "   " + r.ViesResultaat.str()));
    lblInVerzending->setText(Scherm(r.InVerzending.str()));
    ZetLook(lblInVerzending, r.Opgenomen ? Look::Attentie : Look::Normaal);
    const auto it = std::find(volgorde_.begin(), volgorde_.end(), positie_);
    // Vorige needs a position before this one in volgorde_.
    btnVorige->setEnabled(it != volgorde_.end() && it != volgorde_.begin());
    // Volgende is offered for any line in use, including the last, where Beweeg(1) makes a new
    // line.
    btnVolgende->setEnabled(r.InGebruik != 0);
    // A new line needs a writable dialog, fewer than 20000 lines in use, and the list's
    // permission.
    btnNieuw->setEnabled(!alleenLezen_ && lijst.AantalInGebruik() < 20000 &&
                         NieuweIcpRegelToegestaan(lijst));
}

void TBTWiclInvoer::ZetAlleenLezen(bool alleenLezen) {
    alleenLezen_ = alleenLezen;
    // The flag also disables Nieuw and skips the question in MagOpschonen.
    for (TKolomGrid* g : findChildren<TKolomGrid*>()) g->ZetGridAlleenLezen(alleenLezen);
}

bool TBTWiclInvoer::Beweeg(int richting) {
    // When the leave check fails, positie_ stays as it is.
    if (!VerlaatPagOk()) return false;
    const Aangifte& a = Document().aangifte();
    auto it = std::find(volgorde_.begin(), volgorde_.end(), positie_);
    if (richting < 0) {
        if (it == volgorde_.end() || it == volgorde_.begin()) return false;
        positie_ = *(it - 1);
    } else {
        // Moving forward from a line that is not in use is refused, so empty lines are not added
        // one after another.
        if (!a.Icp(IcpIndex()).Regel(positie_).InGebruik) return false;
        if (it == volgorde_.end() || it + 1 == volgorde_.end()) return NieuweRegel();
        positie_ = *(it + 1);
    }
    // Every grid goes back to its first cell before the refresh shows the other line.
    for (TKolomGrid* g : findChildren<TKolomGrid*>()) g->ZetOpEersteCel();
    VerversStatus(true);
    return true;
}

bool TBTWiclInvoer::NieuweRegel() {
    if (!VerlaatPagOk()) return false;
    const Aangifte& a = Document().aangifte();
    const int index = IcpIndex();
    const TICPData& lijst = a.Icp(index);
    // The last line is reused when it is still empty.
    if (lijst.Count() > 0 && !lijst.Regel(lijst.Count()).InGebruik) {
        positie_ = lijst.Count();
    } else {
        std::size_t nieuw = 0;
        // NieuweIcpRegel runs as an edit of the document; 0 means no line was made, and the dialog
        // stays where it was.
        Bewerk([&](Aangifte& b) { nieuw = vaxito::NieuweIcpRegel(b, index); });
        if (nieuw == 0) return false;
        positie_ = nieuw;
    }
    ToonRegel(positie_);
    return true;
}

void TBTWiclInvoer::ToonRegel(std::size_t positie) {
    positie_ = positie;
    // A position not yet in volgorde_ is appended, so Vorige can step back to the line shown
    // before it.
    if (std::find(volgorde_.begin(), volgorde_.end(), positie_) == volgorde_.end())
        volgorde_.push_back(positie_);
    for (TKolomGrid* g : findChildren<TKolomGrid*>()) g->ZetOpEersteCel();
    VerversStatus(true);
}

bool TBTWiclInvoer::MagOpschonen() {
    // A read-only dialog closes without asking.
    if (alleenLezen_) return true;
    const TICPData& lijst = Document().aangifte().Icp(IcpIndex());
    std::vector<std::size_t> verloren;
    for (std::size_t i = 1; i <= lijst.Count(); ++i)
        if (IcpRegelVerliestInvoer(lijst.Regel(i))) verloren.push_back(i);
    if (verloren.empty()) return true;
    // A single line reads "1 regel"; more lines read the count followed by "regels".
    const std::string aantal =
        verloren.size() == 1 ? std::string("1 regel") : std::to_string(verloren.size()) + " regels";
    const std::string tekst =
        "Er " + std::string(verloren.size() == 1 ? "is " : "zijn ") + aantal +
        " met bedragen of correcties maar zonder naam, landcode of BTW-nummer.\r\n"
        "Zo'n regel wordt bij het sluiten verwijderd.\r\n\r\n"
        "Verwijderen en sluiten? (Nee: terug naar de regel om die aan te vullen)";
    // Ja lets the close go on, and the lines are dropped; any other answer shows the first such
    // line and stops the close.
    if (ToonMelding(tekst, MeldingSoort::Bevestiging, kJa | kNee) == mrYes) return true;
    ToonRegel(verloren.front());
    return false;
}

void TBTWiclInvoer::Sluiten() {
    // The order matters: first the leave check, then the question, then the tidying as one edit,
    // and only after that the signal and the close with result 1.
    if (!VerlaatPagOk()) return;
    if (!MagOpschonen()) return;
    const int index = IcpIndex();
    Bewerk([index](Aangifte& a) { OpschonenIcpRegels(a, index); });
    emit gesloten();
    Sluit(1);
}

void TBTWiclInvoer::closeEvent(QCloseEvent* e) {
    // A window close goes through Sluiten unless the dialog is already hidden; if the dialog is
    // still shown afterwards, Sluiten was refused and the event is ignored.
    if (!isHidden()) Sluiten();
    if (!isHidden()) {
        e->ignore();
        return;
    }
    e->accept();
}

void TBTWiclInvoer::keyPressEvent(QKeyEvent* e) {
    // PgUp and PgDn step like the arrow buttons; other keys go to the base form.
    if (e->key() == Qt::Key_PageUp) {
        Beweeg(-1);
        return;
    }
    if (e->key() == Qt::Key_PageDown) {
        Beweeg(1);
        return;
    }
    TVynDlgForm::keyPressEvent(e);
}

} // namespace vaxito
