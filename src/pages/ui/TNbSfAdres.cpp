/*
 * Builds the "Algemeen" page with three tabs: company data, a yearly overview of the filled-in
 * declarations, and a supplement calculation. The constructor builds the widgets of all three tabs
 * once. KoppelVariabelen binds only the current tab's cells to declaration fields, and NaVerversen
 * fills the current tab's labels and grids from the declaration and its computed results.
 * ZetControls shows, hides or enables widgets on the company tab from its flags. Edits go through
 * Bewerk or BewerkUitCel, and buttons first confirm the page through BevestigOpPagina. On the
 * overview tab the open detail row is kept in detail_ so that each refresh can rebuild that table.
 */
#include "pages/ui/TNbSfAdres.h"

#include "document/AangifteDocument.h"
#include "foundation/Datum.h"
#include "foundation/Getallen.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynRadioGroup.h"
#include "model/Perioden.h"
#include "model/Slots.h"
#include "pages/AlgemeenPagina.h"
#include "pages/ui/PaginaHulp.h"
#include "settings/Kantoor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace vaxito {
namespace {

// The three tab titles, in the same order as the three help keywords set in the constructor.
const QStringList kPaginas = {QStringLiteral("Bedrijfsgegevens"), QStringLiteral("Overzicht"),
                              QStringLiteral("Suppletie")};

// Rounds to the nearest whole number (halves away from zero), narrows it to 32 bits and formats it
// at width 12 before trimming. For example, 1234.5 is shown as the text for 1235.
QString Bedrag(long double x) {
    return Scherm(Trim(GetalOpmaak(static_cast<std::int32_t>(std::llround(x)), 12)));
}

// Builds a display-only table with no editing, selection or focus. The row height is the font
// height plus 6, and the last column takes the spare width. ToonDetail later resets the columns
// and rows it was given.
QTableWidget* Tabel(QWidget* o, const QStringList& koppen, int rijen) {
    auto* t = new QTableWidget(rijen, koppen.size(), o);
    t->setHorizontalHeaderLabels(koppen);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    return t;
}

// Amounts are passed with rechts true, so they align right, while names align left. The table
// takes ownership of the new item.
void Cel(QTableWidget* t, int r, int k, const QString& tekst, bool rechts) {
    auto* item = new QTableWidgetItem(tekst);
    item->setTextAlignment(rechts ? Qt::AlignRight | Qt::AlignVCenter
                                  : Qt::AlignLeft | Qt::AlignVCenter);
    t->setItem(r, k, item);
}

} // namespace

// All three tabs are built here once, and each refresh only changes their contents.
TNbSfAdres::TNbSfAdres(AangifteDocument& document, QWidget* parent)
    : TPaginaMetTabs(document, QStringLiteral("Algemeen"), kPaginas, parent) {
    ZetHelpTrefwoorden({"Bedrijfsgegevens", "Overzicht", "Suppletie_overzicht"});
    BouwBedrijf();
    BouwOverzicht();
    BouwSuppletie();
}

// Lays out the company tab as a grid. Each row has a label in column 0, the field in column 1, and
// an optional warning or button in column 2, which takes the spare width.
void TNbSfAdres::BouwBedrijf() {
    QVBoxLayout* v = Inhoud(Bedrijfsgegevens);
    QWidget* o = PaginaWidget(Bedrijfsgegevens);
    auto* l = new QGridLayout;
    l->setHorizontalSpacing(10);
    l->setVerticalSpacing(3);
    int rij = 0;
    // The label is the field's buddy, so the "&" shortcut in the label text moves focus to the
    // field. The label is returned so the caller can change its text later, as is done for
    // lblIdLabel.
    auto voeg = [&](const QString& label, QWidget* veld, QWidget* rechts = nullptr) {
        auto* lbl = new QLabel(label, o);
        lbl->setBuddy(veld);
        l->addWidget(lbl, rij, 0);
        l->addWidget(veld, rij, 1, Qt::AlignLeft);
        if (rechts) l->addWidget(rechts, rij, 2, Qt::AlignLeft);
        ++rij;
        return lbl;
    };
    // Puts several widgets side by side in one container that becomes a single grid cell. The
    // trailing stretch keeps them packed to the left.
    auto rijMet = [&](std::initializer_list<QWidget*> delen) {
        auto* w = new QWidget(o);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        for (QWidget* d : delen) {
            d->setParent(w);
            h->addWidget(d);
        }
        h->addStretch(1);
        return w;
    };
    // These attention labels start empty, and NaVerversen fills their text from the declaration's
    // warnings.
    auto waarschuwing = [&](const char* naam) {
        auto* w = new QLabel(o);
        w->setObjectName(QString::fromLatin1(naam));
        ZetLook(w, Look::Attentie);
        return w;
    };
    using T = TvalType;
    kgNaam = MaakGrid(o, "kgNaam", {Kol(T::valTekstMetAcc, {}, 35)});
    kgAdres = MaakGrid(o, "kgAdres", {Kol(T::valTekstMetAcc, {}, 35)});
    // Postcode and place are the two columns of one grid, bound as columns 0 and 1 in
    // KoppelVariabelen.
    kgPostcode =
        MaakGrid(o, "kgPostcode", {Kol(T::valTekst, {}, 11), Kol(T::valTekstMetAcc, {}, 24)});
    kgBtwNummer = MaakGrid(o, "kgBtwNummer", {Kol(T::valTekst, {}, 9)});
    kgVolgnummer = MaakGrid(o, "kgVolgnummer", {Kol(T::valTekst, {}, 2)});
    kgContact = MaakGrid(o, "kgContact",
                         {Kol(T::valTekstMetAcc, {}, 10), Kol(T::valTekstMetAcc, {}, 10),
                          Kol(T::valTekstMetAcc, {}, 40)});
    kgTelefoon = MaakGrid(o, "kgTelefoon", {Kol(T::valTekst, {}, 14)});
    kgBecon = MaakGrid(o, "kgBecon", {Kol(T::valTekst, {}, 9)});
    kgIcpAdres = MaakGrid(
        o, "kgIcpAdres",
        {Kol(T::valTekstMetAcc, {}, 24), Kol(T::valTekst, {}, 5), Kol(T::valTekst, {}, 4)});
    kgIcpPostcode =
        MaakGrid(o, "kgIcpPostcode", {Kol(T::valTekst, {}, 7), Kol(T::valTekstMetAcc, {}, 24)});
    kgIdNummer = MaakGrid(o, "kgIdNummer", {Kol(T::valTekst, {}, 9)});
    kgIdVolgnummer = MaakGrid(o, "kgIdVolgnummer", {Kol(T::valTekst, {}, 2)});
    kgTelefoonBedrijf = MaakGrid(o, "kgTelefoonBedrijf", {Kol(T::valTekst, {}, 15)});
    kgRekening = MaakGrid(o, "kgRekening", {Kol(T::valTekst, {}, 20)});
    kgEinde = MaakGrid(o, "kgEinde", {Kol(T::valDatumEE)});

    rgDoor = new TVynRadioGroup(QString(), o);
    rgDoor->setObjectName(QStringLiteral("rgDoor"));
    rgDoor->ZetItems({QStringLiteral("&1 = Het bedrijf (belastingplichtige) "),
                      QStringLiteral("&2 = Consulent")});
    // ZetControls treats the stored text "2" as the consultant choice, so these characters must
    // stay in step with that test.
    rgDoor->ReturnedChars = QStringLiteral("12");
    rgDoor->setFlat(true);
    rgVestiging = new TVynRadioGroup(QString(), o);
    rgVestiging->setObjectName(QStringLiteral("rgVestiging"));
    rgVestiging->ZetItems({QStringLiteral("&Ja"), QStringLiteral("&Nee")});
    rgVestiging->MustBeSelected = true;
    rgVestiging->setFlat(true);

    lblBtwWaarschuwing = waarschuwing("lblBtwWaarschuwing");
    lblBeconWaarschuwing = waarschuwing("lblBeconWaarschuwing");
    lblIdWaarschuwing = waarschuwing("lblIdWaarschuwing");
    lblRekeningWaarschuwing = waarschuwing("lblRekeningWaarschuwing");
    lblBuitenland = new QLabel(QStringLiteral("Nee = buitenlandse onderneming"), o);
    btnIban = new QPushButton(QStringLiteral("naar &IBAN"), o);
    btnIban->setObjectName(QStringLiteral("btnIban"));
    btnIban->setAutoDefault(false);
    // The page's leave checks run first without leaving the page. Only then is the account number
    // converted inside an edit. ZetControls shows this button only when NaarIbanMogelijk allows
    // it.
    connect(btnIban, &QPushButton::clicked, this, [this] {
        if (!BevestigOpPagina()) return;
        Bewerk([](Aangifte& a) { NaarIban(a); });
    });
    btnKopieerContact =
        new QPushButton(QStringLiteral("Kopieer &contactpersoon uit Kantoorgegevens"), o);
    btnKopieerContact->setObjectName(QStringLiteral("btnKopieerContact"));
    btnKopieerContact->setAutoDefault(false);
    connect(btnKopieerContact, &QPushButton::clicked, this, &TNbSfAdres::KopieerContact);

    voeg(QStringLiteral("Naam &bedrijf"), kgNaam);
    voeg(QStringLiteral("&Adres"), kgAdres);
    voeg(QStringLiteral("&Postcode en Plaats"), kgPostcode);
    auto* b1 = new QLabel(QStringLiteral("B"), o);
    voeg(QStringLiteral("&Omzetbelastingnummer **"), rijMet({kgBtwNummer, b1, kgVolgnummer}),
         lblBtwWaarschuwing);
    voeg(QStringLiteral("Aangifte/opgaaf &door **"), rgDoor, btnKopieerContact);
    voeg(QStringLiteral("Naam contact&persoon **"), kgContact);
    voeg(QStringLiteral("&Telefoonnummer **"), kgTelefoon);
    QLabel* beconLabel =
        voeg(QStringLiteral("Beco&nnummer consulent"), kgBecon, lblBeconWaarschuwing);
    // voeg has already advanced rij, so rij - 1 is the Becon row. The "**" is placed right-aligned
    // in the label column, and ZetControls shows it only for a consultant.
    lblBeconSter = new QLabel(QStringLiteral("**"), o);
    l->addWidget(lblBeconSter, rij - 1, 0, Qt::AlignRight);
    Q_UNUSED(beconLabel);
    voeg(QStringLiteral("&Straat, huisnr en toevoeging"), kgIcpAdres);
    voeg(QStringLiteral("Postcode en p&laats"), kgIcpPostcode);
    auto* nl = new QLabel(QStringLiteral("NL"), o);
    auto* b2 = new QLabel(QStringLiteral("B"), o);
    // This label is kept because NaVerversen replaces its text with IdentificatieLabel on each
    // refresh.
    lblIdLabel = voeg(QStringLiteral("BTW-identificatienummer"),
                      rijMet({nl, kgIdNummer, b2, kgIdVolgnummer}), lblIdWaarschuwing);
    voeg(QStringLiteral("Telefoonnummer bedri&jf"), kgTelefoonBedrijf);
    voeg(QStringLiteral("&Rekeningnummer"), rijMet({kgRekening, btnIban}), lblRekeningWaarschuwing);
    voeg(QStringLiteral("&Einde bedrijfsactiviteiten vanaf"), kgEinde);
    voeg(QStringLiteral("&Vestigingsplaats in Nederland?"), rgVestiging, lblBuitenland);
    l->setColumnStretch(2, 1);
    v->addLayout(l);
    v->addSpacing(8);
    v->addWidget(new QLabel(QStringLiteral("** Alleen de gegevens met ** worden verzonden en zijn "
                                           "verplicht. De andere velden zijn voor eigen gebruik."),
                            o));
    v->addWidget(new QLabel(QStringLiteral("Voor personen geldt vanaf 2020 een nieuw "
                                           "BTW-identificatienummer t.b.v. facturatie. Voor "
                                           "verzending blijft het"),
                            o));
    v->addWidget(new QLabel(QStringLiteral("oude Omzetbelastingnummer gelden."), o));
    v->addStretch(1);
}

// Builds a header row and six data rows. Each row has a clickable name in column 0 and four value
// labels in columns 1 to 4, and the detail table appears below them.
void TNbSfAdres::BouwOverzicht() {
    QVBoxLayout* v = Inhoud(Overzicht);
    QWidget* o = PaginaWidget(Overzicht);
    v->addWidget(MaakKop(o, QStringLiteral("Overzicht (zonder suppleties gering belang)")));
    auto* l = new QGridLayout;
    l->setHorizontalSpacing(16);
    auto kop = [&](int k, const QString& t) {
        auto* lbl = new QLabel(t, o);
        QFont f = lbl->font();
        f.setBold(true);
        lbl->setFont(f);
        lbl->setAlignment(k == 0 ? Qt::AlignLeft | Qt::AlignBottom
                                 : Qt::AlignRight | Qt::AlignBottom);
        l->addWidget(lbl, 0, k);
    };
    kop(0, QStringLiteral("Totaal ingevulde BTW-aangiften"));
    kop(1, QStringLiteral("Waarover BTW"));
    kop(2, QStringLiteral("BTW"));
    kop(3, QStringLiteral("Laatst ingevulde \nperiode"));
    kop(4, QStringLiteral("Verzendbestand\nvervaardigd op"));
    const char* rijen[6] = {"Maandaangiften",
                            "Kwartaalaangiften",
                            "Boekjaarkwartaalaangiften (1)",
                            "Boekjaarkwartaalaangiften (2)",
                            "Jaaraangifte",
                            "Totaal ingevulde ICP-opgaven"};
    tblOverzicht = nullptr;
    for (int r = 0; r < 6; ++r) {
        rijLinks[r] = new KlikLabel(QString::fromLatin1(rijen[r]), o);
        rijLinks[r]->setObjectName(QStringLiteral("rijLink%1").arg(r));
        rijLinks[r]->setStyleSheet(QStringLiteral("color: #0000A0; text-decoration: underline;"));
        // r is captured by value, so each link opens the detail for its own row.
        connect(rijLinks[r], &KlikLabel::geklikt, this, [this, r] { ToonDetail(r); });
        l->addWidget(rijLinks[r], r + 1, 0);
        for (int k = 1; k <= 4; ++k) {
            auto* w = new QLabel(o);
            // NaVerversen finds these labels by this object name, so renaming them would leave the
            // overview empty.
            w->setObjectName(QStringLiteral("ov%1_%2").arg(r).arg(k));
            w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w->setMinimumWidth(90);
            l->addWidget(w, r + 1, k);
        }
    }
    l->setColumnStretch(5, 1);
    v->addLayout(l);
    // The detail table stays hidden until a row link is clicked, and ToonDetail gives it its
    // headers and rows.
    tblDetail = Tabel(o, {}, 0);
    tblDetail->setObjectName(QStringLiteral("tblDetail"));
    tblDetail->hide();
    v->addSpacing(8);
    v->addWidget(tblDetail, 1);
    v->addStretch(1);
}

// Builds the ten-row supplement grid, followed by a two-column comparison of the bookkeeping with
// the declarations. Some of the comparison cells are covered by input widgets.
void TNbSfAdres::BouwSuppletie() {
    QVBoxLayout* v = Inhoud(Suppletie);
    QWidget* o = PaginaWidget(Suppletie);
    v->addWidget(MaakKop(o, QStringLiteral("Suppletieberekening")));
    using T = TvalType;
    // The percentage column keeps two decimals and is stored as a real value, not as a whole
    // amount.
    KolomDefinitie perc = Kol(T::valPosExt, "Perc", 4);
    perc.Decs = 2;
    kgSuppletie = MaakGrid(o, "kgSuppletie",
                           {Kol(T::valTekstMetAcc, "Omschrijving", 30), Kol(T::valInt, "Omzet"),
                            perc, Kol(T::valInt, "BTW")},
                           10);
    kgSuppletie->ZetRijen(10, 5);
    // Leaving any cell of the grid writes that cell to the declaration at once, using its column
    // and row.
    kgSuppletie->OnExitField = [this](int k, int r, const std::string& t) {
        return SchrijfSupplement(k, r, t);
    };
    v->addWidget(kgSuppletie, 0, Qt::AlignLeft);
    // Makes a one-cell grid write its parsed whole amount to supplement slot nummer when the cell
    // is left. Returning true lets focus move on.
    auto bedragCel = [this](TKolomGrid* g, int nummer) {
        g->OnExitField = [this, g, nummer](int k, int, const std::string& t) {
            const std::int32_t bedrag = CelWaarde(g, k, t).integer;
            BewerkUitCel([&](Aangifte& a) { a.ZetSupplementBedrag(nummer, bedrag); });
            return true;
        };
    };
    auto* l = new QGridLayout;
    l->setHorizontalSpacing(16);
    auto kop = [&](int k, const QString& t) {
        auto* lbl = new QLabel(t, o);
        QFont f = lbl->font();
        f.setBold(true);
        lbl->setFont(f);
        lbl->setAlignment(Qt::AlignRight);
        l->addWidget(lbl, 0, k);
    };
    kop(1, QStringLiteral("Volgens administratie"));
    kop(2, QStringLiteral("Uit aangiften"));
    const char* rijen[9] = {"Omzetbelasting",
                            "Voorbelasting",
                            "Subtotaal",
                            "KOR toepassen?",
                            "Correctie voorgaand jaar",
                            "Schatting",
                            "Totaal",
                            "Totaal volgens aangiften",
                            "Suppletie"};
    // The value labels for row r sit in layout row r + 1, with column k + 1. Where an input widget
    // takes a cell, that label is hidden. For example, kgVoorbelasting at layout row 2, column 1
    // covers lblSup[0][1].
    for (int r = 0; r < 9; ++r) {
        l->addWidget(new QLabel(QString::fromLatin1(rijen[r]), o), r + 1, 0);
        for (int k = 0; k < 2; ++k) {
            lblSup[k][r] = new QLabel(o);
            lblSup[k][r]->setObjectName(QStringLiteral("lblSup%1_%2").arg(k).arg(r));
            lblSup[k][r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lblSup[k][r]->setMinimumWidth(110);
            l->addWidget(lblSup[k][r], r + 1, k + 1);
        }
    }
    kgVoorbelasting = MaakGrid(o, "kgVoorbelastingAdm", {Kol(T::valInt)});
    l->addWidget(kgVoorbelasting, 2, 1, Qt::AlignRight);
    bedragCel(kgVoorbelasting, S_VoorbelastingAdm);
    lblSup[0][1]->hide();
    rgKor = new TVynRadioGroup(QString(), o);
    rgKor->setObjectName(QStringLiteral("ErgSuppletieKOR"));
    rgKor->ZetItems({QStringLiteral("N&ee"), QStringLiteral("J&a")});
    rgKor->ReturnedChars = QStringLiteral("nj");
    rgKor->setFlat(true);
    // Layout row 4, column 1 is row 3 of the first column, so lblSup[0][3] is hidden next.
    l->addWidget(rgKor, 4, 1, Qt::AlignRight);
    lblSup[0][3]->hide();
    kgCorrectie = MaakGrid(o, "kgCorrAang", {Kol(T::valInt)});
    // Layout row 5, column 2 is row 4 of the second column, which is why lblSup[1][4] is hidden.
    l->addWidget(kgCorrectie, 5, 2, Qt::AlignRight);
    bedragCel(kgCorrectie, S_CorrectieVorigJaar);
    lblSup[1][4]->hide();
    l->setColumnStretch(3, 1);
    v->addLayout(l);
    v->addWidget(new QLabel(QStringLiteral("Alleen voor eigen gebruik. "), o));
    v->addWidget(new QLabel(QStringLiteral("Gebruik voor   papieren  of  digitale   "
                                           "suppletieaangiften de andere opties binnen Vaxito !"),
                            o));
    v->addStretch(1);
}

// The base bindings come first. Then only the current tab's widgets are bound, and the overview
// tab binds nothing because it is display-only.
void TNbSfAdres::KoppelVariabelen() {
    TPaginaMetTabs::KoppelVariabelen();
    auto cel = [&](TKolomGrid* g, int kolom, int nummer) {
        // Binds row 0 of the given grid column to general field nummer of the declaration.
        KoppelCel(kolom, 0, g, DatumAdres::Algemeen(nummer));
    };
    switch (HuidigePagina()) {
    case Bedrijfsgegevens:
        cel(kgNaam, 0, Bedrijfsnaam);
        cel(kgAdres, 0, G_Bezoekadres);
        cel(kgPostcode, 0, Postcode);
        cel(kgPostcode, 1, Plaats);
        cel(kgBtwNummer, 0, Finummer);
        cel(kgVolgnummer, 0, P_Nummereenheid);
        KoppelKeuze(rgDoor, DatumAdres::Vlag(janeeBPL));
        KoppelControl(btnKopieerContact);
        cel(kgContact, 0, p_VoorlContact);
        cel(kgContact, 1, p_TussenvContact);
        cel(kgContact, 2, p_AchternContact);
        cel(kgTelefoon, 0, p_TelnrContact);
        cel(kgBecon, 0, p_IdNumContact);
        cel(kgIcpAdres, 0, G_IcpStraat);
        cel(kgIcpAdres, 1, G_IcpHuisnummer);
        cel(kgIcpAdres, 2, G_IcpToevoeging);
        cel(kgIcpPostcode, 0, p_postcodeverzendIcl);
        cel(kgIcpPostcode, 1, p_plaatsverzendIcl);
        cel(kgIdNummer, 0, G_BtwIdNummer);
        cel(kgIdVolgnummer, 0, G_BtwIdVolgnummer);
        cel(kgTelefoonBedrijf, 0, Telefoonnummer);
        cel(kgRekening, 0, Bankrekening);
        KoppelControl(btnIban);
        cel(kgEinde, 0, dat_eindebedrijfvast);
        KoppelKeuze(rgVestiging, DatumAdres::Vlag(jn_GevestigdInNederland));
        break;
    case Suppletie:
        KoppelControl(kgSuppletie);
        KoppelControl(kgVoorbelasting);
        KoppelKeuze(rgKor, DatumAdres::Vlag(F_SuppletieKor));
        KoppelControl(kgCorrectie);
        break;
    default:
        break;
    }
}

// The column chooses the field kind, and the row is added to the field of the first line. This
// assumes the ten fields of each kind are numbered one after another. For example, column 2, row 3
// writes S_Percentage1 + 3. Column 3 and any higher column fall through to the BTW amount.
bool TNbSfAdres::SchrijfSupplement(int kolom, int rij, const std::string& tekst) {
    const TransferWaarde w = CelWaarde(kgSuppletie, kolom, tekst);
    BewerkUitCel([&](Aangifte& a) {
        switch (kolom) {
        case 0:
            a.ZetAlgemeneTekst(G_SupplementOmschrijving1 + rij, w.tekst);
            break;
        case 1:
            a.ZetSupplementBedrag(S_Omzet1 + rij, w.integer);
            break;
        case 2:
            a.ZetSupplementReeel(S_Percentage1 + rij, w.extended);
            break;
        default:
            a.ZetSupplementBedrag(S_Btw1 + rij, w.integer);
            break;
        }
    });
    return true;
}

// Fills the current tab from the declaration and its computed results. The base refresh runs only
// after these widgets are set.
void TNbSfAdres::NaVerversen() {
    const Aangifte& a = Document().aangifte();
    const Berekend& b = a.berekend();
    switch (HuidigePagina()) {
    case Bedrijfsgegevens:
        lblBtwWaarschuwing->setText(Scherm(b.BtwNummerWaarschuwing));
        lblBeconWaarschuwing->setText(Scherm(a.Algemeen(G_BeconWaarschuwing)));
        lblIdLabel->setText(Scherm(IdentificatieLabel(a)));
        lblIdWaarschuwing->setText(Scherm(b.BtwIdWaarschuwing));
        lblRekeningWaarschuwing->setText(Scherm(RekeningWaarschuwing(a)));
        break;
    case Overzicht: {
        auto zet = [&](int r, int k, const QString& t) {
            findChild<QLabel*>(QStringLiteral("ov%1_%2").arg(r).arg(k))->setText(t);
        };
        // Rows 0 to 3 take their totals from the computed accumulator. The year row reads period
        // 25 straight from the declaration, and the ICP row has a turnover but leaves the BTW
        // column blank.
        for (int r = 0; r < 4; ++r) {
            zet(r, 1, Bedrag(b.accumulator[static_cast<std::size_t>(r)][B_TotaleOmzet - 6001]));
            zet(r, 2, Bedrag(b.accumulator[static_cast<std::size_t>(r)][B_Totaalbedrag - 6001]));
        }
        zet(4, 1, Bedrag(a.Getal(25, B_TotaleOmzet)));
        zet(4, 2, Bedrag(a.Getal(25, B_Totaalbedrag)));
        zet(5, 1, Bedrag(b.icpJaar[4].totaal));
        zet(5, 2, QString());
        // All six rows, the ICP row included, show the last filled-in period and the date the send
        // file was made.
        for (int r = 0; r < 6; ++r) {
            const LaatstIngevuld& li = b.laatstIngevuld[static_cast<std::size_t>(r)];
            zet(r, 3, Scherm(li.naam));
            zet(r, 4, Scherm(li.verzonden));
        }
        // detail_ is cleared before the call because ToonDetail closes the table when asked for
        // the row already open. This way the open table is rebuilt with fresh numbers.
        if (detail_ >= 0) {
            const int d = detail_;
            detail_ = -1;
            ToonDetail(d);
        }
        break;
    }
    case Suppletie: {
        for (int r = 0; r < 10; ++r) {
            ToonTekst(kgSuppletie, 0, r, a.Algemeen(G_SupplementOmschrijving1 + r));
            ToonGetal(kgSuppletie, 1, r, a.SupplementBedrag(S_Omzet1 + r));
            // The percentage is passed as an extended value so the grid keeps its decimals.
            // ToonGetal is used only for whole amounts.
            TransferWaarde w;
            w.soort = TransferSoort::Extended;
            w.extended = a.SupplementReeel(S_Percentage1 + r);
            kgSuppletie->ZetWaarde(2, r, w);
            ToonGetal(kgSuppletie, 3, r, a.SupplementBedrag(S_Btw1 + r));
        }
        ToonGetal(kgVoorbelasting, 0, 0, a.SupplementBedrag(S_VoorbelastingAdm));
        ToonGetal(kgCorrectie, 0, 0, a.SupplementBedrag(S_CorrectieVorigJaar));
        // Both arrays are indexed by row. The zeros fill rows whose label is blanked below or
        // hidden behind an input widget.
        const long double adm[9] = {b.ClTotBtwAdm,
                                    0,
                                    b.ClSubtotaalAdm,
                                    b.ClKorAdm,
                                    0,
                                    0,
                                    b.ClTotaalAdm,
                                    b.CltotaalAangiften,
                                    b.ClSuppletie};
        const long double aang[9] = {b.ClTotBtwAangiften,
                                     b.ClVoorbelastingAangiften,
                                     b.ClSubtotaalAangiften,
                                     b.ClKorAangiften,
                                     0,
                                     b.ClOverigAangiften,
                                     b.CltotaalAangiften,
                                     0,
                                     0};
        for (int r = 0; r < 9; ++r) {
            // The bookkeeping column stays blank for rows 1, 4 and 5, and the declarations column
            // for rows 7 and 8.
            lblSup[0][r]->setText(r == 1 || r == 4 || r == 5 ? QString() : Bedrag(adm[r]));
            lblSup[1][r]->setText(r >= 7 ? QString() : Bedrag(aang[r]));
        }
        break;
    }
    default:
        break;
    }
    TPaginaMetTabs::NaVerversen();
}

// Only the company tab has widgets whose state depends on flags, so the other tabs are left as
// they are.
void TNbSfAdres::ZetControls() {
    const Aangifte& a = Document().aangifte();
    if (HuidigePagina() == Bedrijfsgegevens) {
        btnIban->setVisible(NaarIbanMogelijk(a));
        // When the filing is done by a consultant, copying the contact is allowed unless the
        // declaration is read-only, and the Becon row gets its "**". The foreign-business note
        // shows when the establishment flag is "n".
        const bool consulent = a.VlagTekst(janeeBPL) == "2";
        btnKopieerContact->setEnabled(consulent && !IsAlleenLezen());
        lblBeconSter->setVisible(consulent);
        lblBuitenland->setVisible(a.VlagTekst(jn_GevestigdInNederland) == "n");
    }
}

// Runs the page's leave checks while opPagina_ is true. The rollback puts back the old value when
// the function returns, so MagPaginaVerlaten skips the naamgeving callback for these in-page
// checks.
bool TNbSfAdres::BevestigOpPagina() {
    QScopedValueRollback<bool> blijft(opPagina_, true);
    return VerlaatPagOk();
}

// The base checks must pass first. The naamgeving callback runs only when the page is really being
// left and a callback is set.
bool TNbSfAdres::MagPaginaVerlaten() {
    if (!TPaginaMetTabs::MagPaginaVerlaten()) return false;
    if (!opPagina_ && naamgeving) naamgeving();
    return true;
}

// Office data is read only when kantoorMap is set and returns a non-empty folder. Otherwise the
// contact is copied from a default-constructed Kantoor.
void TNbSfAdres::KopieerContact() {
    if (!BevestigOpPagina()) return;
    Kantoor k;
    const std::filesystem::path map = kantoorMap ? kantoorMap() : std::filesystem::path();
    if (!map.empty()) LeesKantoor(map, k);
    Bewerk([&k](Aangifte& a) { KopieerContactUitKantoor(a, k); });
}

// A second click on the open row hides the table. Any other row is built into a list of names with
// period numbers, which are read from the declaration. For example, row 2 gives periods 17, 19, 21
// and 23, and row 3 gives 18, 20, 22 and 24. Rows 1 and 5 give 13 to 16, row 0 gives months 1 to
// 12, and row 4 gives period 25.
void TNbSfAdres::ToonDetail(int rij) {
    if (detail_ == rij) {
        detail_ = -1;
        tblDetail->hide();
        return;
    }
    detail_ = rij;
    const Aangifte& a = Document().aangifte();
    const char* koppen[6] = {"Maand", "Kwartaal", "Boekjaarkwartaal (1)", "Boekjaarkwartaal (2)",
                             "Jaar",  "ICP"};
    std::vector<std::pair<QString, int>> regels;
    if (rij == 0)
        for (int m = 1; m <= 12; ++m) regels.push_back({Scherm(MaandNaam(m)), m});
    const char* kw[4] = {"Januari-Maart", "April-Juni", "Juli-September", "Oktober-December"};
    const char* bk1[4] = {"November-Januari 2021", "Februari-April", "Mei-Juli",
                          "Augustus-Oktober"};
    const char* bk2[4] = {"December-Februari 2021", "Maart-Mei", "Juni-Augustus",
                          "September-November"};
    for (int q = 0; q < 4; ++q) {
        if (rij == 1 || rij == 5) regels.push_back({QString::fromLatin1(kw[q]), 13 + q});
        if (rij == 2) regels.push_back({QString::fromLatin1(bk1[q]), 17 + 2 * q});
        if (rij == 3) regels.push_back({QString::fromLatin1(bk2[q]), 18 + 2 * q});
    }
    if (rij == 4) regels.push_back({QStringLiteral("Heel jaar"), 25});
    // clear() removes both the items and the header labels, so the four headers are set again for
    // the chosen row.
    tblDetail->clear();
    tblDetail->setColumnCount(4);
    tblDetail->setHorizontalHeaderLabels(
        {QString::fromLatin1(koppen[rij]),
         rij == 5 ? QStringLiteral("Omzet") : QStringLiteral("Waarover BTW"), QStringLiteral("BTW"),
         QStringLiteral("Verzendbestand")});
    // The ICP detail gets one extra "Overig" row below its periods.
    tblDetail->setRowCount(static_cast<int>(regels.size()) + (rij == 5 ? 1 : 0));
    int r = 0;
    for (const auto& [naam, i] : regels) {
        Cel(tblDetail, r, 0, naam, false);
        // ICP rows show the ICP total and the ICP send-file date, and leave the BTW column empty.
        if (rij == 5) {
            Cel(tblDetail, r, 1, Bedrag(a.IcpBedrag(i, E_Totaal)), true);
            Cel(tblDetail, r, 3, Scherm(MomentNaarDatum(a.Tekst(i, T_AanmaakIcp).view())), true);
        } else {
            Cel(tblDetail, r, 1, Bedrag(a.Getal(i, B_TotaleOmzet)), true);
            Cel(tblDetail, r, 2, Bedrag(a.Getal(i, B_Totaalbedrag)), true);
            Cel(tblDetail, r, 3, Scherm(MomentNaarDatum(a.Tekst(i, T_AanmaakBtw).view())), true);
        }
        ++r;
    }
    if (rij == 5) {
        Cel(tblDetail, r, 0, QStringLiteral("Overig"), false);
        // The extra row shows the months part of the computed ICP year total.
        Cel(tblDetail, r, 1, Bedrag(a.berekend().icpJaar[4].maanden), true);
    }
    tblDetail->setColumnWidth(0, 180);
    tblDetail->setColumnWidth(1, 110);
    tblDetail->setColumnWidth(2, 110);
    // The height is the header, plus every row at the default row height, plus 4. This way the
    // table shows all its rows without scrolling.
    tblDetail->setFixedHeight(
        tblDetail->horizontalHeader()->height() +
        tblDetail->rowCount() * tblDetail->verticalHeader()->defaultSectionSize() + 4);
    tblDetail->show();
}

} // namespace vaxito
