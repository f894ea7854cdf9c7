/*
 * Builds and runs the choice dialog. Each option becomes a radio button whose button-group id is
 * its index, and the first button is checked and focused. MaakKeuze returns the checked id after
 * OK, or -1 after Cancel.
 */
#include "settings/ui/TfrmMaakKeuze.h"
#include "framework/ui/DialoogKnoppen.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vaxito {

TfrmMaakKeuze::TfrmMaakKeuze(const QString& tekst, const QString& kop, const QStringList& opties,
                             QWidget* ouder)
    : QDialog(ouder) {
    setObjectName(QStringLiteral("frmMaakKeuze"));
    setWindowTitle(kop);
    auto* uitleg = new QLabel(tekst, this);
    auto* groep = new QGroupBox(kop, this);
    auto* lg = new QVBoxLayout(groep);
    groep_ = new QButtonGroup(this);
    int i = 0;
    for (const QString& o : opties) {
        auto* rb = new QRadioButton(o, groep);
        rb->setObjectName(QStringLiteral("optie%1").arg(i));
        // The id given to addButton is the option's position, so checkedId in Keuze answers that
        // index directly: with options "A" and "B", choosing B gives 1.
        groep_->addButton(rb, i++);
        lg->addWidget(rb);
    }
    // Preselecting the first option means OK answers a valid index whenever there is at least one
    // option; with no options checkedId gives -1.
    if (!groep_->buttons().isEmpty()) groep_->buttons().front()->setChecked(true);
    auto* knoppen = OkAnnuleren(this);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(uitleg);
    hoofd->addWidget(groep);
    hoofd->addWidget(knoppen);
    if (!groep_->buttons().isEmpty()) groep_->buttons().front()->setFocus();
}

int TfrmMaakKeuze::Keuze() const {
    return groep_->checkedId();
}

int MaakKeuze(QWidget* ouder, const QString& tekst, const QString& kop, const QStringList& opties) {
    TfrmMaakKeuze dlg(tekst, kop, opties, ouder);
    return dlg.exec() == QDialog::Accepted ? dlg.Keuze() : -1;
}

} // namespace vaxito
