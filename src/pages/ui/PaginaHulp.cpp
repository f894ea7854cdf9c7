/*
 * Builds and fills the small widgets that the declaration pages share. Grids and labels are
 * created as children of the given parent and given an object name. ToonTekst and ToonGetal put
 * values into grid cells as TransferWaarde, and CelWaarde converts an edited text back using the
 * column's definition. The period helpers add finished layouts to the page's vertical layout.
 */
#include "pages/ui/PaginaHulp.h"

#include "foundation/Cp1252.h"
#include "framework/ui/TCalcLabel.h"
#include "framework/ui/TKolomGrid.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vaxito {

KolomDefinitie Kol(TvalType type, const std::string& kop, int maxKars, bool alleenLezen) {
    KolomDefinitie k;
    k.Validatie = type;
    k.KopRegel = kop;
    k.MaxKars = maxKars;
    k.Readonly = alleenLezen;
    return k;
}

TKolomGrid* MaakGrid(QWidget* ouder, const char* naam, std::vector<KolomDefinitie> kolommen,
                     int rijen, std::vector<std::string> vast) {
    auto* g = new TKolomGrid(ouder);
    g->setObjectName(QString::fromLatin1(naam));
    g->ZetKolommen(std::move(kolommen));
    // ZetRijen is called only for a count other than 1, and the fixed column only when names are
    // given.
    if (rijen != 1) g->ZetRijen(rijen);
    if (!vast.empty()) g->ZetVasteKolom(std::move(vast));
    return g;
}

TCalcLabel* MaakRekenLabel(QWidget* ouder, const char* naam, TvalType type) {
    auto* l = new TCalcLabel(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->ZetType(type);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

QLabel* MaakKop(QWidget* ouder, const QString& tekst) {
    auto* l = new QLabel(tekst, ouder);
    QFont f = l->font();
    f.setBold(true);
    // Bold, and one point larger than the label's own font.
    f.setPointSize(f.pointSize() + 1);
    l->setFont(f);
    return l;
}

void ZetLook(QLabel* label, Look look, bool vet) {
    QString stijl;
    switch (look) {
    case Look::Normaal:
        stijl = vet ? QStringLiteral("font-weight: bold;") : QString();
        break;
    case Look::Attentie:
        stijl = QStringLiteral("color: #0000A0; font-weight: bold;");
        break;
    case Look::Alarm:
        stijl = QStringLiteral("color: #C00000; font-weight: bold;");
        break;
    }
    // The style sheet is set only when it differs, so the repeated calls of each refresh do not
    // restyle the label.
    if (label->styleSheet() != stijl) label->setStyleSheet(stijl);
}

void ToonTekst(TKolomGrid* grid, int kolom, int rij, const std::string& tekst) {
    TransferWaarde w;
    // The value's kind comes from the column's type, so the text is handed over in the form that
    // column expects.
    w.soort = SoortVanType(grid->KolomType(kolom));
    w.tekst = tekst;
    grid->ZetWaarde(kolom, rij, w);
}

void ToonGetal(TKolomGrid* grid, int kolom, int rij, std::int32_t getal) {
    TransferWaarde w;
    w.soort = TransferSoort::Integer;
    w.integer = getal;
    grid->ZetWaarde(kolom, rij, w);
}

TransferWaarde CelWaarde(const TKolomGrid* grid, int kolom, const std::string& editVorm) {
    return StringToType(grid->Kolom(kolom), editVorm);
}

KlikLabel::KlikLabel(const QString& tekst, QWidget* ouder) : QLabel(tekst, ouder) {
    setCursor(Qt::PointingHandCursor);
}

void KlikLabel::mouseReleaseEvent(QMouseEvent* e) {
    // Reports a click only when the left button is released inside the label, so pressing and then
    // dragging out cancels it; the event still goes on to QLabel.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit geklikt();
    QLabel::mouseReleaseEvent(e);
}

PeriodeKeuze MaakPeriodeKeuze(QWidget* ouder, QVBoxLayout* v, const char* gridNaam) {
    auto* keuze = new QGridLayout;
    auto* lbl = new QLabel(QStringLiteral("&Periode"), ouder);
    PeriodeKeuze k{};
    // A single column of positive integers, two characters wide.
    k.grid = MaakGrid(ouder, gridNaam, {Kol(TvalType::valPosInt, {}, 2)});
    // The buddy makes the mnemonic of "&Periode" move the focus to the grid.
    lbl->setBuddy(k.grid);
    keuze->addWidget(lbl, 0, 0);
    keuze->addWidget(k.grid, 0, 1, Qt::AlignLeft);
    k.omschrijving = new QLabel(ouder);
    k.omschrijving->setObjectName(QStringLiteral("lblOmschrijving"));
    keuze->addWidget(k.omschrijving, 0, 2);
    k.melding = new QLabel(ouder);
    ZetLook(k.melding, Look::Alarm);
    keuze->addWidget(k.melding, 0, 3);
    // The stretch in the fifth column keeps the four items at the left.
    keuze->setColumnStretch(4, 1);
    v->addLayout(keuze);
    return k;
}

std::vector<KlikLabel*> MaakPeriodeLabels(QWidget* ouder, QVBoxLayout* v,
                                          const std::vector<PeriodeLabel>& lijst,
                                          const std::function<std::pair<int, int>(int n)>& plaats,
                                          int rekKolom, const std::function<void(int tag)>& kies) {
    auto* labels = new QGridLayout;
    labels->setHorizontalSpacing(24);
    labels->setVerticalSpacing(2);
    std::vector<KlikLabel*> uit;
    for (std::size_t i = 0; i < lijst.size(); ++i) {
        auto* l = new KlikLabel(Scherm(lijst[i].tekst), ouder);
        l->setObjectName(QStringLiteral("periode%1").arg(lijst[i].tag));
        // The tag is copied into the lambda; the label is the connection's context, so the
        // connection ends together with the label.
        const int tag = lijst[i].tag;
        QObject::connect(l, &KlikLabel::geklikt, l, [kies, tag] { kies(tag); });
        // plaats maps the caption's index in lijst to its cell in the layout.
        const auto [rij, kolom] = plaats(static_cast<int>(i));
        labels->addWidget(l, rij, kolom);
        uit.push_back(l);
    }
    labels->setColumnStretch(rekKolom, 1);
    v->addSpacing(8);
    v->addLayout(labels);
    v->addSpacing(8);
    return uit;
}

} // namespace vaxito
