/*
 * Edits the storage-area settings. The dialog keeps the state from Opslaggebieden::LeesDialoog in
 * dialoog_ and builds one group box per entry, each with a path label, a change button and an
 * all-users checkbox. Chosen folders go into dialoog_ at once. BewaarDialoog is called only from
 * accept, after the checkbox states are copied in, so Cancel saves nothing. ToonOpslaggebieden
 * builds a new Opslaggebieden from the given settings each time.
 */
#include "storage/ui/TdlgOpslaggebieden.h"

#include "framework/ui/DialoogHelp.h"
#include "framework/ui/DialoogKnoppen.h"
#include "framework/ui/SchermTekst.h"
#include "storage/ui/MapKiezer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vaxito {

TdlgOpslaggebieden::TdlgOpslaggebieden(Opslaggebieden& gebieden, QWidget* ouder)
    : QDialog(ouder), gebieden_(gebieden), dialoog_(gebieden.LeesDialoog()) {
    setObjectName(QStringLiteral("TdlgOpslaggebieden"));
    setWindowTitle(QString::fromLatin1(Opslaggebieden::kDialoogTitel));
    VerbindHelp(this, nullptr, QStringLiteral("Opslaggebieden"));
    auto* vak = new QVBoxLayout(this);
    // The mnemonic moves along the word, so the first three groups get w, i and j. A fourth group
    // (i % 3 == 0) reuses the first one's w.
    const char* sneltoetsen[] = {"&wijzigen...", "w&ijzigen...", "wi&jzigen..."};
    for (std::size_t i = 0; i < dialoog_.groepen.size(); ++i) {
        const auto& g = dialoog_.groepen[i];
        auto* groep = new QGroupBox(Scherm(g.titel), this);
        auto* raster = new QGridLayout(groep);
        GroepVelden v;
        v.pad = new QLabel(Scherm(g.pad), groep);
        v.pad->setObjectName(QStringLiteral("pad%1").arg(i));
        v.pad->setFrameShape(QFrame::StyledPanel);
        v.pad->setMinimumWidth(360);
        v.wijzigen = new QPushButton(QString::fromLatin1(sneltoetsen[i % 3]), groep);
        v.wijzigen->setObjectName(QStringLiteral("wijzigen%1").arg(i));
        v.wijzigen->setAutoDefault(false);
        v.wijzigen->setEnabled(g.knopActief);
        raster->addWidget(v.pad, 0, 0);
        raster->addWidget(v.wijzigen, 0, 1);
        v.alleGebruikers = new QCheckBox(QStringLiteral("Instellen voor alle gebruikers"), groep);
        v.alleGebruikers->setObjectName(QStringLiteral("alle%1").arg(i));
        v.alleGebruikers->setChecked(g.voorAlleGebruikers);
        v.alleGebruikers->setEnabled(g.vinkjeActief);
        v.alleGebruikers->setVisible(g.vinkjeZichtbaar);
        raster->addWidget(v.alleGebruikers, 1, 0, 1, 2);
        vak->addWidget(groep);
        // The lambda captures the index, not a widget pointer or element reference, and looks both
        // up when clicked. The push_back below can therefore move groepen's elements without
        // breaking it.
        connect(v.wijzigen, &QPushButton::clicked, this, [this, i] {
            auto& groep = dialoog_.groepen[i];
            const auto map = KiesMap(this, Scherm(groep.kiezerTitel), groep.pad);
            if (!map) return;
            // The new path is kept only in dialoog_ until accept saves it.
            groep.pad = *map;
            groepen[i].pad->setText(Scherm(*map));
        });
        // groepen[i] matches dialoog_.groepen[i]; accept relies on this order.
        groepen.push_back(v);
    }
    waarschuwing = new QLabel(Scherm(dialoog_.waarschuwing), this);
    waarschuwing->setObjectName(QStringLiteral("waarschuwing"));
    // Without a warning text the label is hidden and takes no space.
    waarschuwing->setVisible(!dialoog_.waarschuwing.empty());
    vak->addWidget(waarschuwing);
    auto* knoppen = OkAnnuleren(this);
    vak->addWidget(knoppen);
}

void TdlgOpslaggebieden::accept() {
    for (std::size_t i = 0; i < groepen.size(); ++i)
        dialoog_.groepen[i].voorAlleGebruikers =
            groepen[i].alleGebruikers->isVisible() && groepen[i].alleGebruikers->isChecked();
    gebieden_.BewaarDialoog(dialoog_);
    QDialog::accept();
}

void ToonOpslaggebieden(QWidget* ouder, Instellingen& instellingen) {
    // This Opslaggebieden lives only for the modal run; what persists is whatever BewaarDialoog
    // writes through it.
    Opslaggebieden gebieden(instellingen);
    TdlgOpslaggebieden dlg(gebieden, ouder);
    dlg.exec();
}

} // namespace vaxito
