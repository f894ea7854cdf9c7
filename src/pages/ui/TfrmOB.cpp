/*
 * Builds and runs the five-tab VAT return page: period choice, domestic and foreign boxes, the
 * calculation and small-amount corrections. The constructor builds every sub-page once.
 * BouwRubrieken lays out the boxes of one page kind and fills rubriekGrid or rubriekLabel at each
 * box's position in Rubrieken(); KoppelRubrieken later uses those positions to bind each cell to a
 * numbered slot of the current period p(). KoppelVariabelen binds only the sub-page now shown,
 * NaVerversen refreshes the period texts and the amount due, and ZetControls sets which columns of
 * 1a and 1b accept typing. Every change goes through Bewerk or BewerkUitCel.
 */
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

// The tab captions follow the order of the sub-pages the constructor builds, and the help keywords
// follow the same order.
const QStringList kPaginas = {QStringLiteral("Periode"), QStringLiteral("Binnenland"),
                              QStringLiteral("Buitenland"), QStringLiteral("Berekening"),
                              QStringLiteral("Suppletie gering belang")};

// Makes the bold label with a box code that goes in column 0 of a box row.
QLabel* Code(const char* code, QWidget* ouder) {
    auto* c = new QLabel(QString::fromLatin1(code), ouder);
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    return c;
}

// Column 3 takes the spare width, so the code, description and value columns keep their natural
// width.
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
    // p() is const but reaches the document through a const_cast of this page; it only reads the
    // current VAT period.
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
    // Leaving the period cell stores its number as the period choice, and an empty cell stores 0.
    kgPeriode->OnExitField = [this](int, int, const std::string& tekst) {
        const int tag = tekst.empty() ? 0 : std::stoi(tekst);
        BewerkUitCel([tag](Aangifte& a) { a.ZetBtwPeriodeKeuze(tag); });
        return true;
    };
    // Months in the first two columns, quarters, financial-year quarters and the year after.
    periodeLabels = MaakPeriodeLabels(
        o, v, BtwPeriodeLabels(Document().aangifte()),
        [](int n) {
            // Worked examples: n = 7 gives row 1, column 1; n = 13 gives row 1, column 2; n = 18
            // gives row 2, column 3; n = 21 gives row 1, column 4; any n from 24 gives row 5,
            // column 2.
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
    // The reference can be selected by mouse as well as copied with the button.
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

TfrmOB::Plekken TfrmOB::BouwRubrieken(int pagina, RubriekPagina soort) {
    QVBoxLayout* v = Inhoud(pagina);
    QWidget* o = PaginaWidget(pagina);
    // plek[n] records the layout and row of box n, so callers can put extra widgets beside or
    // under a given box.
    Plekken plek{};
    // One grid for the page, so that the columns of all groups line up.
    QGridLayout* l = Rooster(v);
    int rij = 0;
    // 0 means no group yet, so the first group gets no spacer above its heading.
    char groep = 0;
    const auto& boxen = Rubrieken();
    for (std::size_t n = 0; n < boxen.size(); ++n) {
        const Rubriek& r = boxen[n];
        if (r.pagina != soort) continue;
        // A heading is added whenever the group differs from the previous box of this page, so the
        // boxes of one group must be consecutive in Rubrieken() or their heading repeats.
        const bool eerste = r.Groep() != groep;
        if (eerste) {
            if (groep) l->addItem(new QSpacerItem(0, 6), rij++, 0);
            groep = r.Groep();
            l->addWidget(MaakKop(o, Scherm(ZoekRubriekGroep(groep).nl)), rij++, 0, 1, 3);
        }
        QWidget* waarde;
        // Worked-out boxes get a calculation label named "lbl" plus the code, and typed boxes a
        // grid named "kg" plus the code, so typed box 1a becomes "kg1a".
        const std::string naam = (r.berekend ? "lbl" : "kg") + std::string(r.code);
        if (r.berekend) {
            rubriekLabel[n] = MaakRekenLabel(o, naam.c_str());
            waarde = rubriekLabel[n];
        } else {
            // Turnover, VAT and gross, the columns the box has; the first row of a group carries
            // the column heads, so they line up with the cells. The gross amount is worked out.
            const bool koppen = eerste && soort != RubriekPagina::Berekening;
            // Column heads appear only in the first row of a group and never on the calculation
            // page; other rows get empty heads.
            auto kop = [koppen](const char* t) { return koppen ? std::string(t) : std::string(); };
            std::vector<KolomDefinitie> k;
            if (r.omzet) k.push_back(Kol(TvalType::valInt, kop("Omzet")));
            if (r.btw) k.push_back(Kol(TvalType::valInt, kop("BTW")));
            if (r.bruto) k.push_back(Kol(TvalType::valInt, kop("Bruto"), 0, true));
            rubriekGrid[n] = MaakGrid(o, naam.c_str(), std::move(k));
            waarde = rubriekGrid[n];
        }
        QLabel* c = Code(r.code, o);
        l->addWidget(c, rij, 0);
        l->addWidget(new QLabel(Scherm(r.nl), o), rij, 1);
        // On the calculation page the values are right-aligned. Elsewhere they sit at the bottom
        // so a grid with heads lines up with its row, and the code and description of that first
        // row are bottom-aligned to match.
        if (soort == RubriekPagina::Berekening) {
            l->addWidget(waarde, rij, 2, Qt::AlignRight);
        } else {
            l->addWidget(waarde, rij, 2, Qt::AlignLeft | Qt::AlignBottom);
            if (eerste) {
                l->setAlignment(c, Qt::AlignBottom);
                l->itemAtPosition(rij, 1)->setAlignment(Qt::AlignBottom);
            }
        }
        // The row of each box is recorded before moving on; after 5a one more row is left free,
        // which BouwBerekening fills at rij5a + 1.
        plek[n] = {l, rij++};
        // Sub-page 3 shows the reverse-charged VAT under 5a.
        if (std::string_view(r.code) == "5a") ++rij;
    }
    return plek;
}

void TfrmOB::BouwBinnenland() {
    QVBoxLayout* v = Inhoud(Binnenland);
    QWidget* o = PaginaWidget(Binnenland);
    const Plekken plek = BouwRubrieken(Binnenland, RubriekPagina::Binnenland);
    // Boxes 1a and 1b are taken as entries 0 and 1 of Rubrieken(), so those must be its first two
    // boxes.
    kg1a = rubriekGrid[0];
    kg1b = rubriekGrid[1];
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
        // Not in the Tab chain: Tab goes from amount to amount, and Enter on a button reached by
        // Tab would replace the amount just typed.
        b->setFocusPolicy(Qt::ClickFocus);
    }
    btnBereken1a->setObjectName(QStringLiteral("btnBereken1a"));
    btnBereken1b->setObjectName(QStringLiteral("btnBereken1b"));
    // The 1a button works with rate 21 and the 1b button with 9.
    connect(btnBereken1a, &QPushButton::clicked, this, [this] { BerekenBtwOfOmzetKnop(21); });
    connect(btnBereken1b, &QPushButton::clicked, this, [this] { BerekenBtwOfOmzetKnop(9); });
    // Buttons go in column 3 and switches in column 4 on the rows of 1a and 1b. The spare width
    // moves from column 3 to column 5 so these stay narrow.
    QGridLayout* l = plek[0].first;
    l->addWidget(btnBereken1a, plek[0].second, 3, Qt::AlignLeft);
    l->addWidget(btnBereken1b, plek[1].second, 3, Qt::AlignLeft);
    l->addWidget(vkBruto1a, plek[0].second, 4);
    l->addWidget(vkBruto1b, plek[1].second, 4);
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
    // The row positions are not needed here, so the returned places are dropped.
    BouwRubrieken(Buitenland, RubriekPagina::Buitenland);
    auto* tot = new QGridLayout;
    // The caption says binnenland; it is bound to the same subtotal slot as on the domestic page.
    tot->addWidget(new QLabel(QStringLiteral("Subtotaal BTW binnenland"), o), 0, 0);
    lblSubtotaalBuiten = MaakRekenLabel(o, "lblSubtotaalBuiten");
    tot->addWidget(lblSubtotaalBuiten, 0, 1);
    const Rubriek& vijfA = ZoekRubriek("5a");
    tot->addWidget(
        new QLabel(QString::fromLatin1(vijfA.code) + QLatin1Char(' ') + Scherm(vijfA.nl), o), 1, 0);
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
            // Each label is renamed lblIcp0 to lblIcp5 with index = row * 2 + column, where column
            // 0 is Kwartaal and 1 is Maanden. So Diensten per month is 1 * 2 + 1 = 3, the index
            // KoppelVariabelen binds to B_IcpDienstenMaanden.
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
    const Plekken plek = BouwRubrieken(Berekening, RubriekPagina::Berekening);
    // The box index is the distance of ZoekRubriek's result from the start of Rubrieken(), which
    // needs ZoekRubriek to return an element of that same array.
    const auto index = [](const char* code) {
        return static_cast<std::size_t>(&ZoekRubriek(code) - Rubrieken().data());
    };
    kg5b = rubriekGrid[index("5b")];
    lblTotaal = rubriekLabel[index("5e")];
    QFont vet = lblTotaal->font();
    vet.setBold(true);
    lblTotaal->setFont(vet);
    const auto [l, rij5a] = plek[index("5a")];
    lbl2aBtw = MaakRekenLabel(o, "lbl2aBtw");
    // The description and value of the reverse-charged VAT take the row left free after 5a.
    l->addWidget(new QLabel(QStringLiteral("waarvan verlegde BTW (rubriek 2a)"), o), rij5a + 1, 1);
    l->addWidget(lbl2aBtw, rij5a + 1, 2, Qt::AlignRight);
    lblTeBetalen = new QLabel(o);
    lblTeBetalen->setObjectName(QStringLiteral("lblTeBetalen"));
    ZetLook(lblTeBetalen, Look::Attentie);
    // The amount due goes in the description column of the row after 5e; NaVerversen fills its
    // text.
    l->addWidget(lblTeBetalen, plek[index("5e")].second + 1, 1);
    l->setColumnStretch(3, 1);
    v->addStretch(1);
}

void TfrmOB::BouwGering() {
    QVBoxLayout* v = Inhoud(Gering);
    QWidget* o = PaginaWidget(Gering);
    v->addWidget(MaakKop(o, QStringLiteral("Suppletie gering belang")));
    QGridLayout* l = Rooster(v);
    const auto& boxen = Rubrieken();
    for (std::size_t n = 0; n < boxen.size(); ++n) {
        const Rubriek& r = boxen[n];
        // Every box gets a row here, not just those of one page kind; row 0 stays empty below the
        // heading.
        const int rij = static_cast<int>(n) + 1;
        // The first row carries the column heads. Only the corrections a box has are typed; the
        // worked-out totals are shown.
        auto kop = [rij](const char* t) { return rij == 1 ? std::string(t) : std::string(); };
        // Every row has an Omzet column so the columns line up; a BTW column is added only where
        // the box has a correction slot for VAT.
        std::vector<KolomDefinitie> k{Kol(TvalType::valInt, kop("Omzet"), 0, r.geringOmzet == 0)};
        if (r.geringBtw) k.push_back(Kol(TvalType::valInt, kop("BTW"), 0, r.berekend));
        TKolomGrid* g = MaakGrid(o, ("kgG" + std::string(r.code)).c_str(), std::move(k));
        geringRijen[n] = g;
        QLabel* c = Code(r.code, o);
        l->addWidget(c, rij, 0);
        l->addWidget(new QLabel(Scherm(r.nl), o), rij, 1);
        l->addWidget(g, rij, 2, Qt::AlignLeft | Qt::AlignBottom);
        if (rij == 1) {
            l->setAlignment(c, Qt::AlignBottom);
            l->itemAtPosition(rij, 1)->setAlignment(Qt::AlignBottom);
        }
    }
    v->addStretch(1);
}

// Binds the boxes of one page kind in the order of Rubrieken(), which also sets their place in the
// tab order.
void TfrmOB::KoppelRubrieken(RubriekPagina soort) {
    const int i = p();
    const auto& boxen = Rubrieken();
    for (std::size_t n = 0; n < boxen.size(); ++n) {
        const Rubriek& r = boxen[n];
        if (r.pagina != soort) continue;
        // A worked-out box shows its VAT slot.
        if (TCalcLabel* label = rubriekLabel[n]) {
            KoppelRekenLabel(label, DatumAdres::Getal(i, r.btw));
        } else {
            int kolom = 0;
            // Cells are numbered only over the slots the box has, matching the columns
            // BouwRubrieken made: a box with turnover and VAT but no gross gets columns 0 and 1.
            for (int slot : {r.omzet, r.btw, r.bruto})
                if (slot) KoppelCel(kolom++, 0, rubriekGrid[n], DatumAdres::Getal(i, slot));
        }
        // The bound controls beside a box follow it in the tab order.
        if (rubriekGrid[n] == kg1a) {
            KoppelControl(btnBereken1a);
            // The gross switches of 1a and 1b are bound to their own slots of the current period.
            KoppelVinkje(vkBruto1a, DatumAdres::Getal(i, b_chEenentwintig));
        } else if (rubriekGrid[n] == kg1b) {
            KoppelControl(btnBereken1b);
            KoppelVinkje(vkBruto1b, DatumAdres::Getal(i, b_chNegen));
        } else if (std::string_view(r.code) == "5a") {
            KoppelRekenLabel(lbl2aBtw, DatumAdres::Getal(i, B_VerlegdeBTWTotaal));
        }
    }
}

void TfrmOB::KoppelVariabelen() {
    // The base class binds first; after it, only the controls of the sub-page now shown are bound,
    // each to a slot of period p().
    TPaginaMetTabs::KoppelVariabelen();
    const int i = p();
    auto label = [&](TCalcLabel* l, int nummer) {
        KoppelRekenLabel(l, DatumAdres::Getal(i, nummer));
    };
    switch (HuidigePagina()) {
    case Periode:
        KoppelControl(kgPeriode);
        KoppelControl(btnKopieerKenmerk);
        break;
    case Binnenland:
        KoppelRubrieken(RubriekPagina::Binnenland);
        label(lblSubtotaalBinnen, B_subtotNaBinnenland);
        break;
    case Buitenland:
        KoppelRubrieken(RubriekPagina::Buitenland);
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
        KoppelRubrieken(RubriekPagina::Berekening);
        break;
    case Gering: {
        const auto& boxen = Rubrieken();
        for (std::size_t n = 0; n < boxen.size(); ++n) {
            // A zero slot number means the box has no correction of that kind, and its cell stays
            // unbound.
            if (boxen[n].geringOmzet)
                KoppelCel(0, 0, geringRijen[n], DatumAdres::Getal(i, boxen[n].geringOmzet));
            if (boxen[n].geringBtw)
                KoppelCel(1, 0, geringRijen[n], DatumAdres::Getal(i, boxen[n].geringBtw));
        }
        break;
    }
    default:
        break;
    }
}

// Acts only on the calculation page and only when B_vermindering_KOR is not already 0, so no edit
// is made when there is nothing to clear.
void TfrmOB::BerekenWeergave() {
    // Showing the calculation clears 5d: the reduction is no longer used.
    if (HuidigePagina() == Berekening && Document().aangifte().Getal(p(), B_vermindering_KOR) != 0)
        Bewerk([](Aangifte& a) { ToonBerekeningPagina(a); });
}

void TfrmOB::NaVerversen() {
    const Aangifte& a = Document().aangifte();
    const Berekend& b = a.berekend();
    // The period texts are refreshed only while the period sub-page is shown.
    if (HuidigePagina() == Periode) {
        TransferWaarde w;
        w.soort = TransferSoort::Integer;
        w.integer = a.BtwPeriodeKeuze();
        kgPeriode->ZetWaarde(0, 0, w);
        lblOmschrijving->setText(Scherm(b.btwOmschrijving));
        // The description takes the alarm look when btwDagen is not 0.
        ZetLook(lblOmschrijving, b.btwDagen != 0 ? Look::Alarm : Look::Normaal, true);
        lblKeuzeMelding->setText(Scherm(b.btwKeuzeMelding));
        lblStatus->setText(Scherm(b.btwStatus));
        // The status takes the alarm look when it reports that a send file was made, and the
        // attention look otherwise.
        ZetLook(lblStatus, b.btwStatus.find("verzendbestand aangemaakt op ") != std::string::npos
                               ? Look::Alarm
                               : Look::Attentie);
        lblBetalingskenmerk->setText(Scherm(Betalingskenmerk(a, p())));
        // The captions carry the periods' short names, which the calculation writes.
        const auto teksten = BtwPeriodeLabels(a);
        // Captions are filled up to the shorter of the two lists.
        for (std::size_t n = 0; n < teksten.size() && n < periodeLabels.size(); ++n)
            periodeLabels[n]->setText(Scherm(teksten[n].tekst));
        for (KlikLabel* l : periodeLabels) {
            // The tag of each caption is read back from its object name, from the eighth character
            // on.
            const int tag = l->objectName().mid(7).toInt();
            const int index = BtwTagNaarIndex(tag);
            // The chosen period gets the attention look. The others get the normal look, with
            // BtwPeriodeGevuld for that period's index passed as the third argument.
            if (tag == a.BtwPeriodeTag())
                ZetLook(l, Look::Attentie);
            else
                ZetLook(l, Look::Normaal, BtwPeriodeGevuld(a, index));
        }
    }
    // The amount due is rewritten only on the calculation page.
    if (HuidigePagina() == Berekening) lblTeBetalen->setText(Scherm(TotaalLabel(a, true)));
    // The base class runs last, after the texts above are set.
    TPaginaMetTabs::NaVerversen();
}

void TfrmOB::ZetControls() {
    const Aangifte& a = Document().aangifte();
    if (HuidigePagina() == Binnenland) {
        // With a gross switch on the gross amount is typed and turnover and VAT are worked out.
        const bool bruto[2] = {BrutoInvoer(a, 21), BrutoInvoer(a, 9)};
        TKolomGrid* g[2] = {kg1a, kg1b};
        for (int i = 0; i < 2; ++i) {
            // With gross on, turnover and VAT are read-only and gross is editable; with gross off
            // it is the reverse.
            g[i]->ZetKolomAlleenLezen(0, bruto[i]);
            g[i]->ZetKolomAlleenLezen(1, bruto[i]);
            g[i]->ZetKolomAlleenLezen(2, !bruto[i]);
        }
        // The calculate buttons are off while the gross switch is on or the page is read-only.
        btnBereken1a->setEnabled(!bruto[0] && !IsAlleenLezen());
        btnBereken1b->setEnabled(!bruto[1] && !IsAlleenLezen());
    }
    // Copying the payment reference changes nothing, so it stays available on a read-only page.
    btnKopieerKenmerk->setEnabled(true);
}

void TfrmOB::KiesPeriode(int tag) {
    // If VerlaatPagOk refuses, the period choice stays as it is.
    if (!VerlaatPagOk()) return;
    Bewerk([tag](Aangifte& a) { a.ZetBtwPeriodeKeuze(tag); });
}

void TfrmOB::KopieerKenmerk() {
    std::string cijfers;
    // Spaces are dropped, so a reference shown as "1234 5678" is copied as "12345678".
    for (char c : Betalingskenmerk(Document().aangifte(), p()))
        if (c != ' ') cijfers += c;
    QGuiApplication::clipboard()->setText(QString::fromStdString(cijfers));
    ToonMelding("Het betalingskenmerk " + cijfers + " is gekopieerd naar het klembord.\r\n" +
                    "U kunt het betalingskenmerk overal plakken met de toetscombinatie Ctrl+V",
                MeldingSoort::Informatie, kOk);
}

// Works out VAT or turnover of 1a or 1b at the given rate in one edit, once VerlaatPagOk agrees.
void TfrmOB::BerekenBtwOfOmzetKnop(int tarief) {
    if (!VerlaatPagOk()) return;
    Bewerk([tarief](Aangifte& a) { BerekenBtwOfOmzet(a, tarief); });
}

} // namespace vaxito
