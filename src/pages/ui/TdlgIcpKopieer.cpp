/*
 * Lets the user pick another ICP period, check customer lines of that period and copy them into
 * the current period. The constructor fills the period combo with periods 1 to kAantalIcpPerioden,
 * and each item carries its period number as data. Changing the choice refills the list through
 * VulLijst. VulLijst keeps posities_ parallel to the list rows, so row i stands for line
 * posities_[i] of the source period. accept relies on that to turn checked rows into line
 * positions before copying them in one edit of the document.
 */
#include "pages/ui/TdlgIcpKopieer.h"

#include "document/AangifteDocument.h"
#include "foundation/ErrorLog.h"
#include "framework/ui/DialoogHelp.h"
#include "model/Slots.h"
#include "pages/IcpPagina.h"
#include "pages/ui/PaginaHulp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vaxito {

TdlgIcpKopieer::TdlgIcpKopieer(AangifteDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setObjectName(QStringLiteral("TdlgIcpKopieer"));
    setWindowTitle(QStringLiteral("Kopiëren uit andere periode"));
    VerbindHelp(this, nullptr, QStringLiteral("ICL_Kopieer"));
    auto* v = new QVBoxLayout(this);
    auto* boven = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("&Periode"), this);
    cbPeriode = new QComboBox(this);
    cbPeriode->setObjectName(QStringLiteral("cbPeriode"));
    lbl->setBuddy(cbPeriode);
    const Aangifte& a = document_.aangifte();
    for (int i = 1; i <= kAantalIcpPerioden; ++i)
        cbPeriode->addItem(Scherm(a.Tekst(i, T_IcpOmschrijving).str()), i);
    boven->addWidget(lbl);
    boven->addWidget(cbPeriode, 1);
    v->addLayout(boven);
    lijst = new QListWidget(this);
    lijst->setObjectName(QStringLiteral("lijst"));
    lijst->setUniformItemSizes(true);
    v->addWidget(lijst, 1);
    auto* knoppen = new QHBoxLayout;
    btnAlles = new QPushButton(QStringLiteral("&Alles selecteren"), this);
    btnKopieer = new QPushButton(QStringLiteral("&Kopiëren"), this);
    btnAnnuleer = new QPushButton(QStringLiteral("Annuleren"), this);
    btnKopieer->setDefault(true);
    knoppen->addWidget(btnAlles);
    knoppen->addStretch(1);
    knoppen->addWidget(btnKopieer);
    knoppen->addWidget(btnAnnuleer);
    v->addLayout(knoppen);
    connect(btnAlles, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lijst->count(); ++i) lijst->item(i)->setCheckState(Qt::Checked);
    });
    connect(btnKopieer, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuleer, &QPushButton::clicked, this, &QDialog::reject);
    // Each change of period rebuilds the list from scratch, so checks made on the old period are
    // lost.
    connect(cbPeriode, &QComboBox::currentIndexChanged, this, [this] { VulLijst(); });
    // Start at another period than the current one.
    cbPeriode->setCurrentIndex(a.HuidigeIcpPeriode() == 1 ? 1 : 0);
    // Needed as well because the first addItem already made index 0 current, so setCurrentIndex(0)
    // emits no change and the list would stay empty.
    VulLijst();
    resize(520, 420);
}

void TdlgIcpKopieer::VulLijst() {
    lijst->clear();
    const Aangifte& a = document_.aangifte();
    const int bron = cbPeriode->currentData().toInt();
    posities_ = KopieerbareRegels(a, bron);
    for (std::size_t pos : posities_) {
        const IcpRegel& r = a.Icp(bron).Regel(pos);
        auto* item = new QListWidgetItem(Scherm(r.Naam.str()) + QStringLiteral("  —  ") +
                                             Scherm(r.Landcode.str() + " " + r.BtwNummer.str()),
                                         lijst);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Copying stays off while the chosen source is the current period itself.
    btnKopieer->setEnabled(cbPeriode->currentData().toInt() != a.HuidigeIcpPeriode());
}

void TdlgIcpKopieer::accept() {
    std::vector<std::size_t> gekozen;
    for (int i = 0; i < lijst->count(); ++i)
        if (lijst->item(i)->checkState() == Qt::Checked)
            gekozen.push_back(posities_[static_cast<std::size_t>(i)]);
    const int bron = cbPeriode->currentData().toInt();
    auto bewerking = document_.Bewerk();
    // The count returned by the copy is kept in the public gekopieerd.
    gekopieerd = KopieerUitAnderePeriode(bewerking.aangifte(), bron, gekozen);
    // The edit is closed before the dialog closes, and what Sluit returns goes to MeldRekenfouten.
    MeldRekenfouten(bewerking.Sluit());
    QDialog::accept();
}

} // namespace vaxito
