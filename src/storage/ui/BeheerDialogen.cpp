/*
 * Builds the file manager's small dialogs. Each dialog exposes its widgets as public members.
 * TfrmRename::Vraag and VraagOverschrijven run the modal loop themselves and turn the outcome into
 * an optional name or a Jaarconversie::Antwoord. TfrmConversie works directly on the Jaarconversie
 * it is given: choosing a folder updates its target folder at once, even if the dialog is later
 * cancelled. The checkbox options are written back only in accept.
 */
#include "storage/ui/BeheerDialogen.h"

#include "framework/ui/DialoogHelp.h"
#include "framework/ui/DialoogKnoppen.h"
#include "framework/ui/SchermTekst.h"
#include "framework/ui/TfrmResults.h"
#include "storage/ui/MapKiezer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vaxito {

TfrmVerwijderen::TfrmVerwijderen(const std::vector<std::string>& regels, QWidget* ouder)
    : QDialog(ouder) {
    setObjectName(QStringLiteral("TfrmVerwijderen"));
    setWindowTitle(QStringLiteral("Te verwijderen bestanden"));
    VerbindHelp(this, nullptr, QStringLiteral("Bestandsbeheer"));
    auto* vak = new QVBoxLayout(this);
    memo = RegelMemo(regels, this);
    vak->addWidget(memo);
    auto* knoppen = OkAnnuleren(this);
    vak->addWidget(knoppen);
    resize(480, 300);
}

TfrmRename::TfrmRename(const std::string& titel, const std::string& oud, QWidget* ouder)
    : QDialog(ouder) {
    setObjectName(QStringLiteral("TfrmRename"));
    setWindowTitle(Scherm(titel));
    VerbindHelp(this, nullptr, QStringLiteral("Bestandsbeheer"));
    auto* vak = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Nieuwe naam:"), this);
    // The old name starts fully selected, so typing replaces it.
    naam = new QLineEdit(Scherm(oud), this);
    naam->setObjectName(QStringLiteral("naam"));
    naam->selectAll();
    label->setBuddy(naam);
    vak->addWidget(label);
    vak->addWidget(naam);
    auto* knoppen = OkAnnuleren(this);
    vak->addWidget(knoppen);
    setMinimumWidth(360);
}

std::optional<std::string> TfrmRename::Vraag(QWidget* ouder, const std::string& titel,
                                             const std::string& oud) {
    TfrmRename dlg(titel, oud, ouder);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    // Only cancelling gives nullopt; whatever text is in the field, even an empty one, is
    // converted with Opslag and returned without any check.
    return Opslag(dlg.naam->text());
}

TfrmConversie::TfrmConversie(Jaarconversie& conversie, Opslaggebieden& gebieden, QWidget* ouder)
    : QDialog(ouder), conversie_(conversie), gebieden_(gebieden) {
    setObjectName(QStringLiteral("TfrmConversie"));
    setWindowTitle(QString::fromLatin1(Jaarconversie::kTitel));
    VerbindHelp(this, nullptr, QStringLiteral("Converteren"));
    auto* vak = new QGridLayout(this);
    icp = new QCheckBox(QString::fromLatin1(Jaarconversie::kIcpOvernemen), this);
    icp->setChecked(conversie.opties.icpOvernemen);
    laatste = new QCheckBox(QString::fromLatin1(Jaarconversie::kAlleenLaatste), this);
    laatste->setChecked(conversie.opties.alleenLaatsteIcpPeriode);
    onderdruk = new QCheckBox(QString::fromLatin1(Jaarconversie::kOnderdruk), this);
    // The suppress option always starts unchecked, whatever the stored options hold.
    onderdruk->setChecked(false);
    // When this box is hidden, accept stores false for the option whatever its checked state.
    onderdruk->setVisible(conversie.OnderdrukZichtbaar());
    vak->addWidget(icp, 0, 0, 1, 2);
    vak->addWidget(laatste, 1, 0, 1, 2);
    vak->addWidget(onderdruk, 2, 0, 1, 2);
    mapTitel_ = new QLabel(QString::fromLatin1(Jaarconversie::kOpslaanIn), this);
    map = new QLabel(Scherm(conversie.DoelMap()), this);
    map->setObjectName(QStringLiteral("map"));
    map->setFrameShape(QFrame::StyledPanel);
    map->setMinimumWidth(320);
    // With this filter, a click on the folder label or on its title opens the folder chooser, just
    // as the button does.
    mapTitel_->installEventFilter(this);
    map->installEventFilter(this);
    vak->addWidget(mapTitel_, 3, 0, 1, 2);
    vak->addWidget(map, 4, 0, 1, 2);
    auto* wijzig = new QPushButton(QStringLiteral("&Wijzig opslaggebied..."), this);
    wijzig->setObjectName(QStringLiteral("wijzig"));
    // Not auto-default, so Enter triggers Start (the default button) rather than opening the
    // chooser.
    wijzig->setAutoDefault(false);
    connect(wijzig, &QPushButton::clicked, this, &TfrmConversie::WijzigMap);
    auto* knoppen = new QDialogButtonBox(this);
    auto* start = knoppen->addButton(QStringLiteral("&Start"), QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("start"));
    start->setDefault(true);
    knoppen->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    vak->addWidget(wijzig, 5, 0);
    vak->addWidget(knoppen, 5, 1);
}

bool TfrmConversie::eventFilter(QObject* object, QEvent* event) {
    // Only a mouse release on these two labels is consumed; every other event goes on to the base
    // filter.
    if ((object == map || object == mapTitel_) && event->type() == QEvent::MouseButtonRelease) {
        WijzigMap();
        return true;
    }
    return QDialog::eventFilter(object, event);
}

void TfrmConversie::WijzigMap() {
    const auto gekozen =
        KiesMap(this, QString::fromLatin1(Jaarconversie::kKiezerTitel), conversie_.DoelMap());
    // Cancelling the chooser leaves both the target folder and the label unchanged.
    if (!gekozen) return;
    // The target changes in conversie_ at once. The label is then read back from DoelMap, not from
    // the chosen text, so it shows whatever ZetDoelMap stored.
    conversie_.ZetDoelMap(*gekozen, &gebieden_);
    map->setText(Scherm(conversie_.DoelMap()));
}

void TfrmConversie::accept() {
    conversie_.opties.icpOvernemen = icp->isChecked();
    conversie_.opties.alleenLaatsteIcpPeriode = laatste->isChecked();
    // A checked but hidden box never counts, so the option is true only when the box was offered
    // and ticked.
    conversie_.opties.onderdrukFoutmeldingen = onderdruk->isVisible() && onderdruk->isChecked();
    QDialog::accept();
}

Jaarconversie::Antwoord VraagOverschrijven(QWidget* ouder, const std::string& tekst) {
    QMessageBox vraag(QMessageBox::Question, QStringLiteral("Bevestiging"),
                      Scherm(tekst).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                      QMessageBox::NoButton, ouder);
    vraag.setObjectName(QStringLiteral("VraagOverschrijven"));
    auto* ja = vraag.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    auto* nee = vraag.addButton(QStringLiteral("&Nee"), QMessageBox::NoRole);
    auto* annuleren = vraag.addButton(QStringLiteral("&Annuleren"), QMessageBox::RejectRole);
    // Alle shares the Yes role with Ja. The answers are told apart by comparing clickedButton,
    // never by role.
    auto* alles = vraag.addButton(QStringLiteral("A&lle"), QMessageBox::YesRole);
    ja->setObjectName(QStringLiteral("ja"));
    nee->setObjectName(QStringLiteral("nee"));
    annuleren->setObjectName(QStringLiteral("annuleren"));
    alles->setObjectName(QStringLiteral("alles"));
    vraag.setDefaultButton(ja);
    // Escape maps to Annuleren. Any other ending, such as closing the box, also falls through to
    // Annuleren below.
    vraag.setEscapeButton(annuleren);
    vraag.exec();
    if (vraag.clickedButton() == ja) return Jaarconversie::Antwoord::Ja;
    if (vraag.clickedButton() == nee) return Jaarconversie::Antwoord::Nee;
    if (vraag.clickedButton() == alles) return Jaarconversie::Antwoord::Alles;
    return Jaarconversie::Antwoord::Annuleren;
}

} // namespace vaxito
