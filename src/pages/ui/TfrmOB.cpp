#include "pages/ui/TfrmOB.h"

#include "document/AangifteDocument.h"
#include "foundation/Melding.h"
#include "framework/ui/TCalcLabel.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynCheckBox.h"
#include "model/BtwBerekening.h"
#include "model/Perioden.h"
#include "model/Slots.h"
#include "pages/AlgemeenPagina.h"
#include "pages/BtwAangiftePagina.h"
#include "pages/ui/PaginaHulp.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vaxito {
namespace {

const QStringList kPaginas = {QStringLiteral("Periode"), QStringLiteral("Binnenland"),
                              QStringLiteral("Buitenland"), QStringLiteral("Berekening"),
                              QStringLiteral("Suppletie gering belang")};

// One box row: code, description and the grid of its amounts.
struct Rijen {
    QGridLayout* l;
    QWidget* ouder;
    int rij = 1;
    QStringList koppen = {};
    TKolomGrid* Voeg(const char* code, const QString& omschrijving, const char* naam, int kolommen,
                     bool btwAlleenLezen = false) {
        // The first row's grid carries the column heads, so they line up with the cells.
        auto kop = [&](int i) {
            return rij == 1 && i < koppen.size() ? koppen.at(i).toStdString() : std::string();
        };
        std::vector<KolomDefinitie> k{Kol(TvalType::valInt, kop(0))};
        if (kolommen > 1) k.push_back(Kol(TvalType::valInt, kop(1), 0, btwAlleenLezen));
        if (kolommen > 2) k.push_back(Kol(TvalType::valInt, kop(2), 0, true));
        TKolomGrid* g = MaakGrid(ouder, naam, std::move(k));
        auto* c = new QLabel(QString::fromLatin1(code), ouder);
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
        l->addWidget(c, rij, 0);
        l->addWidget(new QLabel(omschrijving, ouder), rij, 1);
        l->addWidget(g, rij, 2, Qt::AlignLeft | Qt::AlignBottom);
        if (rij == 1 && !koppen.isEmpty()) {
            l->setAlignment(c, Qt::AlignBottom);
            l->itemAtPosition(rij, 1)->setAlignment(Qt::AlignBottom);
        }
        ++rij;
        return g;
    }
};

QGridLayout* Rooster(QVBoxLayout* pagina) {
    auto* l = new QGridLayout;
    l->setHorizontalSpacing(10);
    l->setVerticalSpacing(3);
    l->setColumnStretch(3, 1);
    pagina->addLayout(l);
    return l;
}

} // namespace

TfrmOB::TfrmOB(AangifteDocument& document, QWidget* parent)
    : TPaginaMetTabs(document, QStringLiteral("BTW aangifte"), kPaginas, parent) {
    ZetHelpTrefwoorden({"Periode__BTW_aangifte", "Binnenland", "Buitenland", "Berekening",
                        "Suppletie__gering_belang"});
    BouwPeriode();
    BouwBinnenland();
    BouwBuitenland();
    BouwBerekening();
    BouwGering();
}

int TfrmOB::p() const {
    return const_cast<TfrmOB*>(this)->Document().aangifte().HuidigeBtwPeriode();
}

void TfrmOB::BouwPeriode() {
    QVBoxLayout* v = Inhoud(Periode);
    QWidget* o = PaginaWidget(Periode);
    v->addWidget(MaakKop(o, QStringLiteral("Periode BTW aangifte")));
    const PeriodeKeuze keuze = MaakPeriodeKeuze(o, v, "kgPeriode");
    kgPeriode = keuze.grid;
    lblOmschrijving = keuze.omschrijving;
    lblKeuzeMelding = keuze.melding;
    kgPeriode->OnExitField = [this](int, int, const std::string& tekst) {
        const int tag = tekst.empty() ? 0 : std::stoi(tekst);
        BewerkUitCel([tag](Aangifte& a) { a.ZetBtwPeriodeKeuze(tag); });
        return true;
    };
    // Months in the first two columns, quarters, financial-year quarters and the year after.
    periodeLabels = MaakPeriodeLabels(
        o, v, BtwPeriodeLabels(Document().aangifte()),
        [](int n) {
            const int kolom = n < 12 ? n / 6 : n < 16 ? 2 : n < 24 ? 3 + (n - 16) / 4 : 2;
            const int rij = n < 12 ? n % 6 : n < 16 ? n - 12 : n < 24 ? (n - 16) % 4 : 5;
            return std::pair{rij, kolom};
        },
        5, [this](int tag) { KiesPeriode(tag); });
    lblStatus = new QLabel(o);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    v->addWidget(lblStatus);

    auto* kenmerk = new QHBoxLayout;
    kenmerk->addWidget(new QLabel(QStringLiteral("Betalingskenmerk"), o));
    lblBetalingskenmerk = new QLabel(o);
    lblBetalingskenmerk->setObjectName(QStringLiteral("lblBetalingskenmerk"));
    lblBetalingskenmerk->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont vast(QStringLiteral("Liberation Mono"));
    vast.setPointSize(10);
    vast.setBold(true);
    lblBetalingskenmerk->setFont(vast);
    kenmerk->addWidget(lblBetalingskenmerk);
    btnKopieerKenmerk =
        new QPushButton(QStringLiteral("&Kopieer betalingskenmerk naar klembord"), o);
    btnKopieerKenmerk->setObjectName(QStringLiteral("btnKopieerKenmerk"));
    connect(btnKopieerKenmerk, &QPushButton::clicked, this, &TfrmOB::KopieerKenmerk);
    kenmerk->addWidget(btnKopieerKenmerk);
    kenmerk->addStretch(1);
    v->addLayout(kenmerk);
    v->addStretch(1);
}

void TfrmOB::BouwBinnenland() {
    QVBoxLayout* v = Inhoud(Binnenland);
    QWidget* o = PaginaWidget(Binnenland);
    v->addWidget(MaakKop(o, QStringLiteral("1. Prestaties binnenland")));
    QGridLayout* l = Rooster(v);
    Rijen r{l, o, 1, {QStringLiteral("Omzet"), QStringLiteral("BTW"), QStringLiteral("Bruto")}};
    kg1a = r.Voeg("1a", QStringLiteral("Leveringen/diensten belast met hoog tarief"), "kg1a", 3);
    kg1b = r.Voeg("1b", QStringLiteral("Leveringen/diensten belast met laag tarief"), "kg1b", 3);
    kg1c =
        r.Voeg("1c", QStringLiteral("Leveringen/diensten belast met overige tarieven, behalve 0%"),
               "kg1c", 3);
    kg1d = r.Voeg("1d", QStringLiteral("Privégebruik"), "kg1d", 3);
    kg1e = r.Voeg("1e", QStringLiteral("Leveringen/diensten belast met 0% of niet bij u belast"),
                  "kg1e", 1);
    kg2a = r.Voeg("2a",
                  QStringLiteral("Leveringen/diensten waarbij de omzetbelasting naar u is verlegd"),
                  "kg2a", 3);
    // The gross amounts of 1a and 1b may be typed instead of turnover and VAT.
    for (TKolomGrid* g : {kg1a, kg1b}) g->ZetKolomAlleenLezen(2, false);
    vkBruto1a = new TVynCheckBox(QStringLiteral("Br&uto 1a"), o);
    vkBruto1a->setObjectName(QStringLiteral("vkBruto1a"));
    vkBruto1b = new TVynCheckBox(QStringLiteral("Bru&to 1b"), o);
    vkBruto1b->setObjectName(QStringLiteral("vkBruto1b"));
    btnBereken1a = new QPushButton(QStringLiteral("="), o);
    btnBereken1b = new QPushButton(QStringLiteral("="), o);
    for (QPushButton* b : {btnBereken1a, btnBereken1b}) {
        b->setToolTip(QStringLiteral("Berekening van BTW of omzet"));
        b->setAccessibleName(QStringLiteral("Berekening van BTW of omzet"));
        b->setFixedWidth(28);
        b->setFocusPolicy(Qt::TabFocus);
    }
    btnBereken1a->setObjectName(QStringLiteral("btnBereken1a"));
    btnBereken1b->setObjectName(QStringLiteral("btnBereken1b"));
    connect(btnBereken1a, &QPushButton::clicked, this, [this] { BerekenBtwOfOmzetKnop(21); });
    connect(btnBereken1b, &QPushButton::clicked, this, [this] { BerekenBtwOfOmzetKnop(9); });
    l->addWidget(btnBereken1a, 1, 3, Qt::AlignLeft);
    l->addWidget(btnBereken1b, 2, 3, Qt::AlignLeft);
    l->addWidget(vkBruto1a, 1, 4);
    l->addWidget(vkBruto1b, 2, 4);
    l->setColumnStretch(3, 0);
    l->setColumnStretch(5, 1);
    auto* sub = new QHBoxLayout;
    sub->addWidget(new QLabel(QStringLiteral("Subtotaal BTW binnenland"), o));
    lblSubtotaalBinnen = MaakRekenLabel(o, "lblSubtotaalBinnen");
    sub->addWidget(lblSubtotaalBinnen);
    sub->addStretch(1);
    v->addSpacing(6);
    v->addLayout(sub);
    v->addStretch(1);
}

void TfrmOB::BouwBuitenland() {
    QVBoxLayout* v = Inhoud(Buitenland);
    QWidget* o = PaginaWidget(Buitenland);
    v->addWidget(MaakKop(o, QStringLiteral("3. Prestaties naar of in het buitenland")));
    QGridLayout* l = Rooster(v);
    Rijen r{l, o, 1, {QStringLiteral("Omzet")}};
    kg3a = r.Voeg("3a", QStringLiteral("Leveringen naar landen buiten de EU (uitvoer)"), "kg3a", 1);
    kg3b = r.Voeg("3b", QStringLiteral("Leveringen naar of diensten in landen binnen de EU"),
                  "kg3b", 1);
    kg3c = r.Voeg("3c", QStringLiteral("Installatie/afstandsverkopen binnen de EU"), "kg3c", 1);
    v->addSpacing(6);
    v->addWidget(MaakKop(o, QStringLiteral("4. Prestaties vanuit het buitenland aan u verricht")));
    QGridLayout* l4 = Rooster(v);
    Rijen r4{l4, o, 1, {QStringLiteral("Omzet"), QStringLiteral("BTW"), QStringLiteral("Bruto")}};
    kg4a = r4.Voeg("4a", QStringLiteral("Leveringen/diensten uit landen buiten de EU"), "kg4a", 3);
    kg4b = r4.Voeg("4b", QStringLiteral("Leveringen/diensten uit landen binnen de EU"), "kg4b", 3);

    auto* tot = new QGridLayout;
    tot->addWidget(new QLabel(QStringLiteral("Subtotaal BTW binnenland"), o), 0, 0);
    lblSubtotaalBuiten = MaakRekenLabel(o, "lblSubtotaalBuiten");
    tot->addWidget(lblSubtotaalBuiten, 0, 1);
    tot->addWidget(new QLabel(QStringLiteral("5a Verschuldigde omzetbelasting"), o), 1, 0);
    lbl5aBuiten = MaakRekenLabel(o, "lbl5aBuiten");
    tot->addWidget(lbl5aBuiten, 1, 1);
    tot->setColumnStretch(2, 1);
    v->addSpacing(6);
    v->addLayout(tot);

    v->addSpacing(6);
    v->addWidget(MaakKop(o, QStringLiteral("Volgens ICP-opgaaf")));
    auto* icp = new QGridLayout;
    icp->addWidget(new QLabel(QStringLiteral("Kwartaal"), o), 0, 1, Qt::AlignRight);
    icp->addWidget(new QLabel(QStringLiteral("Maanden"), o), 0, 2, Qt::AlignRight);
    const char* rijen[3] = {"Leveringen", "Diensten", "Correcties"};
    for (int i = 0; i < 3; ++i) {
        icp->addWidget(new QLabel(QString::fromLatin1(rijen[i]), o), i + 1, 0);
        for (int k = 0; k < 2; ++k) {
            TCalcLabel* c = MaakRekenLabel(o, "lblIcp");
            c->setObjectName(QStringLiteral("lblIcp%1").arg(i * 2 + k));
            lblIcp[i * 2 + k] = c;
            icp->addWidget(c, i + 1, k + 1);
        }
    }
    icp->setColumnStretch(3, 1);
    v->addLayout(icp);
    v->addStretch(1);
}

void TfrmOB::BouwBerekening() {
    QVBoxLayout* v = Inhoud(Berekening);
    QWidget* o = PaginaWidget(Berekening);
    v->addWidget(MaakKop(o, QStringLiteral("5. Berekening")));
    auto* l = new QGridLayout;
    l->setHorizontalSpacing(10);
    l->setVerticalSpacing(3);
    auto rij = [&](int r, const char* code, const QString& tekst, QWidget* w) {
        auto* c = new QLabel(QString::fromLatin1(code), o);
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
        l->addWidget(c, r, 0);
        l->addWidget(new QLabel(tekst, o), r, 1);
        l->addWidget(w, r, 2, Qt::AlignRight);
    };
    lbl5a = MaakRekenLabel(o, "lbl5a");
    lbl2aBtw = MaakRekenLabel(o, "lbl2aBtw");
    kg5b = MaakGrid(o, "kg5b", {Kol(TvalType::valInt)});
    lbl5c = MaakRekenLabel(o, "lbl5c");
    kg5d = MaakGrid(o, "kg5d", {Kol(TvalType::valInt)});
    lblTotaal = MaakRekenLabel(o, "lblTotaal");
    rij(0, "5a", QStringLiteral("Verschuldigde omzetbelasting (rubrieken 1a t/m 4b)"), lbl5a);
    rij(1, "", QStringLiteral("waarvan verlegde BTW (rubriek 2a)"), lbl2aBtw);
    rij(2, "5b", QStringLiteral("Voorbelasting"), kg5b);
    rij(3, "5c", QStringLiteral("Subtotaal (rubriek 5a min 5b)"), lbl5c);
    rij(4, "5d", QStringLiteral("Vermindering volgens de kleineondernemersregeling"), kg5d);
    rij(5, "", QStringLiteral("Totaal"), lblTotaal);
    QFont vet = lblTotaal->font();
    vet.setBold(true);
    lblTotaal->setFont(vet);
    lblTeBetalen = new QLabel(o);
    lblTeBetalen->setObjectName(QStringLiteral("lblTeBetalen"));
    ZetLook(lblTeBetalen, Look::Attentie);
    l->addWidget(lblTeBetalen, 6, 1);
    l->setColumnStretch(3, 1);
    v->addLayout(l);
    v->addStretch(1);
}

void TfrmOB::BouwGering() {
    QVBoxLayout* v = Inhoud(Gering);
    QWidget* o = PaginaWidget(Gering);
    v->addWidget(MaakKop(o, QStringLiteral("Suppletie gering belang")));
    QGridLayout* l = Rooster(v);
    Rijen r{l, o, 1, {QStringLiteral("Omzet"), QStringLiteral("BTW")}};
    struct Def {
        const char* code;
        const char* naam;
        int kolommen;
    };
    const Def defs[] = {{"1a", "kgG1a", 2}, {"1b", "kgG1b", 2}, {"1c", "kgG1c", 2},
                        {"1d", "kgG1d", 2}, {"1e", "kgG1e", 1}, {"2a", "kgG2a", 2},
                        {"3a", "kgG3a", 1}, {"3b", "kgG3b", 1}, {"3c", "kgG3c", 1},
                        {"4a", "kgG4a", 2}, {"4b", "kgG4b", 2}};
    const QString tekst[] = {
        QStringLiteral("Hoog tarief"),
        QStringLiteral("Laag tarief"),
        QStringLiteral("Overige tarieven, behalve 0%"),
        QStringLiteral("Privégebruik"),
        QStringLiteral("0% of niet bij u belast"),
        QStringLiteral("Verlegde omzetbelasting"),
        QStringLiteral("Naar landen buiten de EU"),
        QStringLiteral("Naar of in landen binnen de EU"),
        QStringLiteral("Installatie/afstandsverkopen binnen de EU"),
        QStringLiteral("Uit landen buiten de EU"),
        QStringLiteral("Uit landen binnen de EU"),
    };
    for (int i = 0; i < 11; ++i)
        geringRijen.push_back(r.Voeg(defs[i].code, tekst[i], defs[i].naam, defs[i].kolommen));
    const char* codes5[] = {"5a", "5b", "5c", "5d", "5e"};
    const QString tekst5[] = {QStringLiteral("Verschuldigde omzetbelasting"),
                              QStringLiteral("Voorbelasting"), QStringLiteral("Subtotaal"),
                              QStringLiteral("Vermindering KOR"), QStringLiteral("Totaal")};
    kgGering = nullptr;
    for (int i = 0; i < 5; ++i) {
        const bool ro = i == 0 || i == 2 || i == 4;
        TKolomGrid* g = r.Voeg(codes5[i], tekst5[i], "kgG5", 2, false);
        g->setObjectName(QStringLiteral("kgG%1").arg(QString::fromLatin1(codes5[i])));
        // The totals are worked out; only 5b and 5d are typed, in the VAT column.
        g->ZetKolommen({Kol(TvalType::valInt, {}, 0, true), Kol(TvalType::valInt, {}, 0, ro)});
        g->ZetKolomAlleenLezen(0, true);
        geringRijen.push_back(g);
    }
    v->addStretch(1);
}

void TfrmOB::KoppelVariabelen() {
    TPaginaMetTabs::KoppelVariabelen();
    const int i = p();
    auto cel = [&](TKolomGrid* g, int kolom, int nummer) {
        KoppelCel(kolom, 0, g, DatumAdres::Getal(i, nummer));
    };
    auto label = [&](TCalcLabel* l, int nummer) {
        KoppelRekenLabel(l, DatumAdres::Getal(i, nummer));
    };
    switch (HuidigePagina()) {
    case Periode:
        KoppelControl(kgPeriode);
        KoppelControl(btnKopieerKenmerk);
        break;
    case Binnenland:
        cel(kg1a, 0, B_NettoOmzetEenentwintig);
        cel(kg1a, 1, B_btwBedragEenentwintig);
        cel(kg1a, 2, B_EenentwintigBruto);
        KoppelControl(btnBereken1a);
        KoppelVinkje(vkBruto1a, DatumAdres::Getal(i, b_chEenentwintig));
        cel(kg1b, 0, B_NettoOmzetnegen);
        cel(kg1b, 1, B_btwBedragnegen);
        cel(kg1b, 2, B_negenbruto);
        KoppelControl(btnBereken1b);
        KoppelVinkje(vkBruto1b, DatumAdres::Getal(i, b_chNegen));
        cel(kg1c, 0, B_diensten);
        cel(kg1c, 1, B_BTWOverigeprodukten);
        cel(kg1c, 2, b_dienstenbruto);
        cel(kg1d, 0, B_privegebruik);
        cel(kg1d, 1, B_privegebruikTotaal);
        cel(kg1d, 2, b_privebruto);
        cel(kg1e, 0, B_nul);
        cel(kg2a, 0, B_VerlegdeBTW);
        cel(kg2a, 1, B_VerlegdeBTWTotaal);
        cel(kg2a, 2, b_verlegdbruto);
        label(lblSubtotaalBinnen, B_subtotNaBinnenland);
        break;
    case Buitenland:
        cel(kg3a, 0, B_buitenEU);
        cel(kg3b, 0, B_binnenEU);
        cel(kg3c, 0, B_afstandsverkopen);
        cel(kg4a, 0, B_UItlandenbuitenEU);
        cel(kg4a, 1, B_UItlandenbuitenEUTotaal);
        cel(kg4a, 2, b_overigbruto);
        cel(kg4b, 0, B_uitlandenbinnenEU);
        cel(kg4b, 1, B_uitlandenbinnenEUTotaal);
        cel(kg4b, 2, b_binnenEUbruto);
        label(lblSubtotaalBuiten, B_subtotNaBinnenland);
        label(lbl5aBuiten, B_omzetbelasting);
        label(lblIcp[0], B_IcpLeveringenKwartaal);
        label(lblIcp[1], B_IcpLeveringenMaanden);
        label(lblIcp[2], B_IcpDienstenKwartaal);
        label(lblIcp[3], B_IcpDienstenMaanden);
        label(lblIcp[4], B_IcpCorrectiesKwartaal);
        label(lblIcp[5], B_IcpCorrectiesMaanden);
        break;
    case Berekening:
        label(lbl5a, B_omzetbelasting);
        label(lbl2aBtw, B_VerlegdeBTWTotaal);
        cel(kg5b, 0, B_voorbelasting);
        cel(kg5d, 0, B_vermindering_KOR);
        label(lbl5c, B_bedragSubtotaal);
        label(lblTotaal, B_Totaalbedrag);
        break;
    case Gering: {
        const int omzet[] = {b_SG_1a21, b_SG_1b, b_SG_1c, b_SG_1d, b_SG_1e, b_SG_2a,
                             b_SG_3a,   b_SG_3b, b_SG_3c, b_SG_4a, b_SG_4b};
        const int btw[] = {b_SG_1a21_btw, b_SG_1b_btw, b_SG_1c_btw, b_SG_1d_btw, 0,
                           b_SG_2a_btw,   0,           0,           0,           b_SG_4a_btw,
                           b_SG_4b_btw};
        for (int r = 0; r < 11; ++r) {
            cel(geringRijen[static_cast<std::size_t>(r)], 0, omzet[r]);
            if (btw[r]) cel(geringRijen[static_cast<std::size_t>(r)], 1, btw[r]);
        }
        const int vijf[] = {b_SG_5a, b_SG_5b, b_SG_5c, b_SG_5d, b_SG_5e};
        for (int r = 0; r < 5; ++r) cel(geringRijen[static_cast<std::size_t>(11 + r)], 1, vijf[r]);
        break;
    }
    default:
        break;
    }
}

void TfrmOB::BerekenWeergave() {
    // Showing the calculation clears 5d: the reduction is no longer used.
    if (HuidigePagina() == Berekening && Document().aangifte().Getal(p(), B_vermindering_KOR) != 0)
        Bewerk([](Aangifte& a) { ToonBerekeningPagina(a); });
}

void TfrmOB::NaVerversen() {
    const Aangifte& a = Document().aangifte();
    const Berekend& b = a.berekend();
    if (HuidigePagina() == Periode) {
        TransferWaarde w;
        w.soort = TransferSoort::Integer;
        w.integer = a.BtwPeriodeKeuze();
        kgPeriode->ZetWaarde(0, 0, w);
        lblOmschrijving->setText(Scherm(b.btwOmschrijving));
        ZetLook(lblOmschrijving, b.btwDagen != 0 ? Look::Alarm : Look::Normaal, true);
        lblKeuzeMelding->setText(Scherm(b.btwKeuzeMelding));
        lblStatus->setText(Scherm(b.btwStatus));
        ZetLook(lblStatus, b.btwStatus.find("verzendbestand aangemaakt op ") != std::string::npos
                               ? Look::Alarm
                               : Look::Attentie);
        lblBetalingskenmerk->setText(Scherm(Betalingskenmerk(a, p())));
        // The captions carry the periods' short names, which the calculation writes.
        const auto teksten = BtwPeriodeLabels(a);
        for (std::size_t n = 0; n < teksten.size() && n < periodeLabels.size(); ++n)
            periodeLabels[n]->setText(Scherm(teksten[n].tekst));
        for (KlikLabel* l : periodeLabels) {
            const int tag = l->objectName().mid(7).toInt();
            const int index = BtwTagNaarIndex(tag);
            if (tag == a.BtwPeriodeTag())
                ZetLook(l, Look::Attentie);
            else
                ZetLook(l, Look::Normaal, BtwPeriodeGevuld(a, index));
        }
    }
    if (HuidigePagina() == Berekening) lblTeBetalen->setText(Scherm(TotaalLabel(a, true)));
    TPaginaMetTabs::NaVerversen();
}

void TfrmOB::ZetControls() {
    const Aangifte& a = Document().aangifte();
    if (HuidigePagina() == Binnenland) {
        // With a gross switch on the gross amount is typed and turnover and VAT are worked out.
        const bool bruto[2] = {BrutoInvoer(a, 21), BrutoInvoer(a, 9)};
        TKolomGrid* g[2] = {kg1a, kg1b};
        for (int i = 0; i < 2; ++i) {
            g[i]->ZetKolomAlleenLezen(0, bruto[i]);
            g[i]->ZetKolomAlleenLezen(1, bruto[i]);
            g[i]->ZetKolomAlleenLezen(2, !bruto[i]);
        }
        btnBereken1a->setEnabled(!bruto[0] && !IsAlleenLezen());
        btnBereken1b->setEnabled(!bruto[1] && !IsAlleenLezen());
    }
    btnKopieerKenmerk->setEnabled(true);
}

void TfrmOB::KiesPeriode(int tag) {
    if (!VerlaatPagOk()) return;
    Bewerk([tag](Aangifte& a) { a.ZetBtwPeriodeKeuze(tag); });
}

void TfrmOB::KopieerKenmerk() {
    std::string cijfers;
    for (char c : Betalingskenmerk(Document().aangifte(), p()))
        if (c != ' ') cijfers += c;
    QGuiApplication::clipboard()->setText(QString::fromStdString(cijfers));
    ToonMelding("Het betalingskenmerk " + cijfers + " is gekopieerd naar het klembord.\r\n" +
                    "U kunt het betalingskenmerk overal plakken met de toetscombinatie Ctrl+V",
                MeldingSoort::Informatie, kOk);
}

void TfrmOB::BerekenBtwOfOmzetKnop(int tarief) {
    if (!VerlaatPagOk()) return;
    Bewerk([tarief](Aangifte& a) { BerekenBtwOfOmzet(a, tarief); });
}

} // namespace vaxito
