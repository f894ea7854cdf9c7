/*
 * Binds the supplementary-return page ("BTW Suppletie") to the document's current supplement
 * record. The page has two sub-pages: one for the number and date span, one for the box amounts.
 * Period edits go into the SuppletiePagina buffers and are worked out through `logica_`. Box edits
 * are written straight into the record through the `velden_` table, which maps each grid cell to a
 * `SuppletieRecord` member. The same table drives both `SchrijfBedrag` (cell to record) and
 * `NaVerversen` (record to cell), so a box added to one direction must be added as a row there.
 */
#include "pages/ui/TfrmSuppletie.h"

#include "document/AangifteDocument.h"
#include "framework/ui/TKolomGrid.h"
#include "pages/ui/PaginaHulp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace vaxito {
namespace {

const QStringList kPaginas = {QStringLiteral("Periode"), QStringLiteral("Suppletie")};

} // namespace

TfrmSuppletie::TfrmSuppletie(AangifteDocument& document, QWidget* parent)
    : TPaginaMetTabs(document, QStringLiteral("BTW Suppletie"), kPaginas, parent) {
    ZetHelpTrefwoorden({"Periode_suppletietijdvak", "Suppletiegegevens"});
    BouwPeriode();
    BouwSuppletie();
    // The core's sub-form start runs once at construction, and again each time the period sub-page
    // is entered through `paginaGewijzigd`.
    Bewerk([this](Aangifte& a) { logica_.StartSubForm(a); });
    connect(this, &TVynSubForm::paginaGewijzigd, this, [this](int n) {
        if (n == Periode) Bewerk([this](Aangifte& a) { logica_.StartSubForm(a); });
    });
}

void TfrmSuppletie::BouwPeriode() {
    QVBoxLayout* v = Inhoud(Periode);
    QWidget* o = PaginaWidget(Periode);
    v->addWidget(MaakKop(o, QStringLiteral("Periode suppletie")));
    auto* l = new QGridLayout;
    l->setHorizontalSpacing(10);
    kgSupnummer = MaakGrid(o, "kgSupnummer", {Kol(TvalType::valPosInt, {}, 2)});
    kgStartPeriode = MaakGrid(o, "kgStartPeriode", {Kol(TvalType::valDatumEE)});
    kgEindePeriode = MaakGrid(o, "kgEindePeriode", {Kol(TvalType::valDatumEE)});
    auto* nr = new QLabel(QStringLiteral("Vul het volgnummer in  (1-20)"), o);
    nr->setBuddy(kgSupnummer);
    l->addWidget(nr, 0, 0);
    l->addWidget(kgSupnummer, 0, 1, Qt::AlignLeft);
    l->addWidget(new QLabel(QStringLiteral("Suppletietijdvak (start en einde)"), o), 1, 0);
    auto* datums = new QHBoxLayout;
    datums->addWidget(new QLabel(QStringLiteral("van"), o));
    datums->addWidget(kgStartPeriode);
    datums->addWidget(new QLabel(QStringLiteral("t/m"), o));
    datums->addWidget(kgEindePeriode);
    datums->addStretch(1);
    l->addLayout(datums, 1, 1);
    lblVerzondenOp = new QLabel(o);
    lblVerzondenOp->setObjectName(QStringLiteral("lblVerzondenOp"));
    l->addWidget(lblVerzondenOp, 2, 1);
    btnOntgrendelen = new QPushButton(QStringLiteral("&Ontgrendelen"), o);
    btnOntgrendelen->setObjectName(QStringLiteral("btnOntgrendelen"));
    btnOntgrendelen->setAutoDefault(false);
    l->addWidget(btnOntgrendelen, 3, 1, Qt::AlignLeft);
    l->setColumnStretch(2, 1);
    v->addLayout(l);
    v->addStretch(1);
    // `ZetControls` is called right after unlocking, so the date grids and the unlock button swap
    // their enabled state at once.
    connect(btnOntgrendelen, &QPushButton::clicked, this, [this] {
        logica_.Ontgrendelen(Document().aangifte());
        ZetControls();
    });
    // The typed number is stored as the shown number, not the document's current supplement.
    // `BerekenWeergave` compares it with `vorigNummer` to tell whether the user has changed it.
    kgSupnummer->OnExitField = [this](int k, int, const std::string& t) {
        logica_.getoondNummer = CelWaarde(kgSupnummer, k, t).integer;
        PostVerzoek(vzVerwerk); // the page shows the buffers once the cell has its new text
        return true;
    };
    kgStartPeriode->OnExitField = [this](int k, int, const std::string& t) {
        logica_.startBuffer = CelWaarde(kgStartPeriode, k, t).tekst;
        PostVerzoek(vzVerwerk); // the page shows the buffers once the cell has its new text
        return true;
    };
    kgEindePeriode->OnExitField = [this](int k, int, const std::string& t) {
        logica_.eindeBuffer = CelWaarde(kgEindePeriode, k, t).tekst;
        PostVerzoek(vzVerwerk); // the page shows the buffers once the cell has its new text
        return true;
    };
}

void TfrmSuppletie::BouwSuppletie() {
    QVBoxLayout* v = Inhoud(Suppletie);
    QWidget* o = PaginaWidget(Suppletie);
    v->addWidget(MaakKop(o, QStringLiteral("Suppletie los")));
    lblKop = new QLabel(o);
    lblKop->setObjectName(QStringLiteral("lblKop"));
    ZetLook(lblKop, Look::Attentie);
    v->addWidget(lblKop);
    using T = TvalType;
    const std::vector<KolomDefinitie> tweeKol = {Kol(T::valInt, "Omzet"), Kol(T::valInt, "BTW")};
    // `kgSup1ad` has four rows (1a to 1d) and two columns. Column 0 is turnover and column 1 is
    // VAT, matching the `velden_` rows below.
    kgSup1ad = MaakGrid(o, "kgSup1ad", tweeKol, 4, {"1a", "1b", "1c", "1d"});
    kgSup1e = MaakGrid(o, "kgSup1e", {Kol(T::valInt)}, 1, {"1e"});
    kgSup2 = MaakGrid(o, "kgSup2", {Kol(T::valInt), Kol(T::valInt)}, 1, {"2a"});
    kgSup3ac = MaakGrid(o, "kgSup3ac", {Kol(T::valInt)}, 3, {"3a", "3b", "3c"});
    kgSup4ab = MaakGrid(o, "kgSup4ab", {Kol(T::valInt), Kol(T::valInt)}, 2, {"4a", "4b"});
    const char* namen[7] = {"kgSup5a", "kgSup5b", "kgSup5c", "kgSup5d",
                            "kgSup5e", "kgSup5f", "kgSup5g"};
    const char* codes[7] = {"5a", "5b", "5c", "5d", "5e", "5f", "5g"};
    for (int i = 0; i < 7; ++i) {
        // The `ro` flag goes to 5a, 5c, 5e and 5g (indices 0, 2, 4, 6). Their row labels are the
        // derived lines: owed VAT, subtotal, new total and payable.
        const bool ro = i == 0 || i == 2 || i == 4 || i == 6;
        KolomDefinitie k = Kol(T::valInt, {}, 0, ro);
        // Only the 5d cell gets the upper bound string "9999"; the other 5 rows keep the column
        // default.
        if (i == 3) k.MaxValueStr = "9999";
        kgSup5[i] = MaakGrid(o, namen[i], {k}, 1, {codes[i]});
    }
    auto* l = new QGridLayout;
    l->setHorizontalSpacing(12);
    l->setVerticalSpacing(4);
    auto tekst = [&](int r, const QString& t) {
        l->addWidget(new QLabel(t, o), r, 0, Qt::AlignTop);
    };
    tekst(0, QStringLiteral("Prestaties binnenland"));
    l->addWidget(kgSup1ad, 0, 1, Qt::AlignLeft);
    auto* tarieven = new QVBoxLayout;
    btn21 = new QPushButton(QStringLiteral("21%"), o);
    btn19 = new QPushButton(QStringLiteral("19%"), o);
    btn9 = new QPushButton(QStringLiteral("9%"), o);
    btn6 = new QPushButton(QStringLiteral("6%"), o);
    // `btn19` is built, sized and connected like the others but stays hidden. `KoppelVariabelen`
    // and `ZetControls` handle only 21, 9 and 6.
    btn19->hide();
    for (QPushButton* b : {btn21, btn19, btn9, btn6}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->setFixedWidth(44);
    }
    btn21->setObjectName(QStringLiteral("btn21"));
    btn9->setObjectName(QStringLiteral("btn9"));
    btn6->setObjectName(QStringLiteral("btn6"));
    auto* r1 = new QHBoxLayout;
    r1->addWidget(btn21);
    r1->addWidget(btn19);
    r1->addStretch(1);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(btn9);
    r2->addWidget(btn6);
    r2->addStretch(1);
    // The top spacing equals the grid header's height, so the first button row lines up with row
    // 1a rather than with the header.
    tarieven->addSpacing(kgSup1ad->horizontalHeader()->sizeHint().height());
    tarieven->addLayout(r1);
    tarieven->addLayout(r2);
    tarieven->addStretch(1);
    l->addLayout(tarieven, 0, 2);
    // 21% and 19% apply to box 1a (`is1a` true), while 9% and 6% apply to 1b.
    connect(btn21, &QPushButton::clicked, this, [this] { Tarief(true, 21); });
    connect(btn19, &QPushButton::clicked, this, [this] { Tarief(true, 19); });
    connect(btn9, &QPushButton::clicked, this, [this] { Tarief(false, 9); });
    connect(btn6, &QPushButton::clicked, this, [this] { Tarief(false, 6); });
    l->addWidget(kgSup1e, 1, 1, Qt::AlignLeft);
    tekst(2, QStringLiteral("Verlegde omzetbelasting"));
    l->addWidget(kgSup2, 2, 1, Qt::AlignLeft);
    tekst(3, QStringLiteral("Prestaties naar of in het buitenland"));
    l->addWidget(kgSup3ac, 3, 1, Qt::AlignLeft);
    tekst(4, QStringLiteral("Prestaties vanuit het buitenland"));
    l->addWidget(kgSup4ab, 4, 1, Qt::AlignLeft);
    const QString vijf[7] = {QStringLiteral("Verschuldigde omzetbelasting"),
                             QStringLiteral("Voorbelasting"),
                             QStringLiteral("Subtotaal"),
                             QStringLiteral("Vermindering KOR"),
                             QStringLiteral("Nieuw totaal"),
                             QStringLiteral("Reeds aangegeven over het tijdvak"),
                             QStringLiteral("Te betalen (+) of terug te vragen (-)")};
    for (int i = 0; i < 7; ++i) {
        tekst(5 + i, vijf[i]);
        l->addWidget(kgSup5[i], 5 + i, 1, Qt::AlignLeft);
    }
    l->setColumnStretch(3, 1);
    v->addLayout(l);
    v->addStretch(1);

    using R = SuppletieRecord;
    // Each entry is grid, column, row and record member. For example, column 1, row 2 of
    // `kgSup1ad` is `PdfSup_1cBTW`. Single-column grids use column 0 with the row as the box's
    // position.
    velden_ = {{kgSup1ad, 0, 0, &R::PdfSup_1a},  {kgSup1ad, 1, 0, &R::PdfSup_1aBTW},
               {kgSup1ad, 0, 1, &R::PdfSup_1b},  {kgSup1ad, 1, 1, &R::PdfSup_1bBTW},
               {kgSup1ad, 0, 2, &R::PdfSup_1c},  {kgSup1ad, 1, 2, &R::PdfSup_1cBTW},
               {kgSup1ad, 0, 3, &R::PdfSup_1d},  {kgSup1ad, 1, 3, &R::PdfSup_1dBTW},
               {kgSup1e, 0, 0, &R::PdfSup_1e},   {kgSup2, 0, 0, &R::PdfSup_2a},
               {kgSup2, 1, 0, &R::PdfSup_2aBTW}, {kgSup3ac, 0, 0, &R::PdfSup_3a},
               {kgSup3ac, 0, 1, &R::PdfSup_3b},  {kgSup3ac, 0, 2, &R::PdfSup_3c},
               {kgSup4ab, 0, 0, &R::PdfSup_4a},  {kgSup4ab, 1, 0, &R::PdfSup_4aBTW},
               {kgSup4ab, 0, 1, &R::PdfSup_4b},  {kgSup4ab, 1, 1, &R::PdfSup_4bBTW},
               {kgSup5[0], 0, 0, &R::PdfSup_5a}, {kgSup5[1], 0, 0, &R::PdfSup_5b},
               {kgSup5[2], 0, 0, &R::PdfSup_5c}, {kgSup5[3], 0, 0, &R::PdfSup_5d},
               {kgSup5[4], 0, 0, &R::PdfSup_5e}, {kgSup5[5], 0, 0, &R::PdfSup_5f},
               {kgSup5[6], 0, 0, &R::PdfSup_5g}};
    // Every amount grid routes its cell exit to `SchrijfBedrag`, which finds the cell in
    // `velden_`. The lambda captures `g` so one handler shape serves all twelve grids.
    for (TKolomGrid* g : {kgSup1ad, kgSup1e, kgSup2, kgSup3ac, kgSup4ab, kgSup5[0], kgSup5[1],
                          kgSup5[2], kgSup5[3], kgSup5[4], kgSup5[5], kgSup5[6]})
        g->OnExitField = [this, g](int k, int r, const std::string& t) {
            return SchrijfBedrag(g, k, r, t);
        };
}

// Writes one typed amount into the current supplement record. When there is no valid current
// supplement (outside 1..`kAantalSuppleties`), it returns false and nothing is written. It copies
// the whole record, sets only the matched member and hands the copy back through `BewerkUitCel`. A
// cell with no entry in `velden_` returns true without writing.
bool TfrmSuppletie::SchrijfBedrag(TKolomGrid* g, int kolom, int rij, const std::string& tekst) {
    const int nummer = Document().aangifte().HuidigeSuppletie();
    if (nummer < 1 || nummer > kAantalSuppleties) return false;
    for (const Veld& v : velden_) {
        if (v.grid != g || v.kolom != kolom || v.rij != rij) continue;
        SuppletieRecord r = Document().aangifte().Suppletie(nummer);
        r.*(v.lid) = CelWaarde(g, kolom, tekst).integer;
        BewerkUitCel([&](Aangifte& a) { a.ZetSuppletie(nummer, r); });
        return true;
    }
    return true;
}

// Only the controls of the visible sub-page are bound, so each branch must list every control on
// that sub-page.
void TfrmSuppletie::KoppelVariabelen() {
    TPaginaMetTabs::KoppelVariabelen();
    if (HuidigePagina() == Periode) {
        KoppelControl(kgSupnummer);
        KoppelControl(kgStartPeriode);
        KoppelControl(kgEindePeriode);
        KoppelControl(btnOntgrendelen);
    } else {
        KoppelControl(kgSup1ad);
        KoppelControl(btn21);
        KoppelControl(btn9);
        KoppelControl(btn6);
        for (TKolomGrid* g : {kgSup1e, kgSup2, kgSup3ac, kgSup4ab}) KoppelControl(g);
        for (TKolomGrid* g : kgSup5) KoppelControl(g);
    }
}

// Buffers are reloaded from the record only when both dates still equal what was last loaded and
// the shown number equals `vorigNummer`, meaning the user left them untouched. For example, after
// opening another declaration, untouched buffers take the new record's dates, while a date the
// user typed survives. After the core works out the view, the resulting buffers become the new
// reference for the next comparison.
void TfrmSuppletie::BerekenWeergave() {
    if (HuidigePagina() == Periode) {
        const Aangifte& a = Document().aangifte();
        const int nummer = a.HuidigeSuppletie();
        if (logica_.startBuffer == geladenStart_ && logica_.eindeBuffer == geladenEinde_ &&
            logica_.getoondNummer == logica_.vorigNummer && nummer >= 1 &&
            nummer <= kAantalSuppleties) {
            logica_.startBuffer = a.Suppletie(nummer).PdfSup_TijdvakVan.str();
            logica_.eindeBuffer = a.Suppletie(nummer).PdfSup_TijdvakTem.str();
            logica_.getoondNummer = logica_.vorigNummer = nummer;
        }
        Bewerk([this](Aangifte& b) { logica_.BerekenWeergave(b); });
        geladenStart_ = logica_.startBuffer;
        geladenEinde_ = logica_.eindeBuffer;
    }
}

// The period sub-page shows the buffers, not the record, so typed but not yet accepted values stay
// visible. The amounts sub-page shows the record only when a valid supplement is current;
// otherwise the grids keep their previous text.
void TfrmSuppletie::NaVerversen() {
    const Aangifte& a = Document().aangifte();
    if (HuidigePagina() == Periode) {
        ToonGetal(kgSupnummer, 0, 0, logica_.getoondNummer);
        ToonTekst(kgStartPeriode, 0, 0, logica_.startBuffer);
        ToonTekst(kgEindePeriode, 0, 0, logica_.eindeBuffer);
        lblVerzondenOp->setText(Scherm(logica_.label));
        // The core's label look is mapped to the page's look: only Attentie stays Attentie, and
        // every other value becomes Normaal.
        ZetLook(lblVerzondenOp, logica_.labelLook == SuppletiePagina::Look::Attentie
                                    ? Look::Attentie
                                    : Look::Normaal);
    } else {
        const int nummer = a.HuidigeSuppletie();
        if (nummer >= 1 && nummer <= kAantalSuppleties) {
            const SuppletieRecord& r = a.Suppletie(nummer);
            for (const Veld& v : velden_) ToonGetal(v.grid, v.kolom, v.rij, r.*(v.lid));
        }
        lblKop->setText(Scherm(SuppletiePagina::Kop(a, true)));
    }
    TPaginaMetTabs::NaVerversen();
}

void TfrmSuppletie::ZetControls() {
    if (HuidigePagina() == Periode) {
        // The date grids and the unlock button are mutually exclusive: dates are editable only
        // while the core allows it, and unlocking is offered only while it does not. Read-only
        // mode disables all of them.
        const bool aan = logica_.datumsIngeschakeld && !IsAlleenLezen();
        kgStartPeriode->setEnabled(aan);
        kgEindePeriode->setEnabled(aan);
        btnOntgrendelen->setEnabled(!logica_.datumsIngeschakeld && !IsAlleenLezen());
    } else {
        for (QPushButton* b : {btn21, btn9, btn6}) b->setEnabled(!IsAlleenLezen());
    }
}

// The rate is applied only when `VerlaatPagOk` answers true.
void TfrmSuppletie::Tarief(bool is1a, int procent) {
    if (!VerlaatPagOk()) return;
    if (is1a)
        Bewerk([procent](Aangifte& a) { SuppletiePagina::Tarief1a(a, procent); });
    else
        Bewerk([procent](Aangifte& a) { SuppletiePagina::Tarief1b(a, procent); });
}

} // namespace vaxito
