/*
 * Builds the proxy-server dialog from a ProxyGegevens and hands the edited values back only after
 * OK, with the port checked first. ToonProxyInstellingen runs the dialog inside ProxyInstellingen,
 * which supplies the stored values and writes them when the callback answers true. The check box
 * drives ZetControls, which enables or greys the four field groups together.
 */
#include "settings/ui/TProxysettings.h"

#include "foundation/Cp1252.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogKnoppen.h"
#include "framework/ui/SchermTekst.h"
#include "net/ProxyInstellingen.h"
#include "settings/Instellingen.h"
#include "settings/ProxyPoort.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vaxito {

namespace {

// Wraps one field in a titled group box. The layout makes the field a child of the group, and the
// focus proxies in the constructor rely on this when they look the field up with findChild.
QGroupBox* Groep(const QString& titel, QLineEdit* veld, QWidget* ouder) {
    auto* g = new QGroupBox(titel, ouder);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(6, 4, 6, 6);
    l->addWidget(veld);
    return g;
}

} // namespace

TProxysettings::TProxysettings(const ProxyGegevens& gegevens, bool wachtwoordBlijvend,
                               QWidget* ouder, HelpOpener help)
    : QDialog(ouder), gegevens_(gegevens) {
    setObjectName(QStringLiteral("Proxysettings"));
    setWindowTitle(QStringLiteral("Instellingen proxyserver"));

    auto* noot = new QLabel(QStringLiteral("T.b.v. BTW-nummer verificatie (VIES-controle) is het "
                                           "soms nodig \neen proxyserver te gebruiken (zie Help)."),
                            this);
    auto* vraag = new QLabel(QStringLiteral("Vraag uw systeembeheerder wat u moet invullen"), this);

    cbGebruikProxy = new QCheckBox(QStringLiteral("&Gebruik proxyserver"), this);
    cbGebruikProxy->setObjectName(QStringLiteral("cbGebruikProxy"));
    cbGebruikProxy->setChecked(gegevens.gebruik);

    edNaam = new QLineEdit(Scherm(gegevens.naam), this);
    edNaam->setObjectName(QStringLiteral("edNaam"));
    edPoort = new QLineEdit(QString::number(gegevens.poort), this);
    edPoort->setObjectName(QStringLiteral("edPoort"));
    edPoort->setMaxLength(8);
    // The validator only limits typing to at most eight digits and spaces. Whether the text is a
    // valid port is decided by LeesProxyPoort in accept.
    edPoort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,8}")), this));
    edGebruiker = new QLineEdit(Scherm(gegevens.gebruiker), this);
    edGebruiker->setObjectName(QStringLiteral("edGebruiker"));
    edWachtwoord = new QLineEdit(Scherm(gegevens.wachtwoord), this);
    edWachtwoord->setObjectName(QStringLiteral("edWachtwoord"));
    edWachtwoord->setEchoMode(QLineEdit::Password);

    groepen_ = {Groep(QStringLiteral("&Naam proxyserver "), edNaam, this),
                Groep(QStringLiteral("&Poort"), edPoort, this),
                Groep(QStringLiteral("Gebruike&rsnaam"), edGebruiker, this),
                Groep(QStringLiteral("&Wachtwoord"), edWachtwoord, this)};
    // A group box's mnemonic focuses its field.
    for (QGroupBox* g : groepen_) g->setFocusProxy(g->findChild<QLineEdit*>());

    lblSessie = new QLabel(
        QStringLiteral("Er is geen wachtwoordkluis van het bureaublad beschikbaar: het wachtwoord "
                       "wordt\nalleen voor deze sessie onthouden en niet opgeslagen."),
        this);
    lblSessie->setObjectName(QStringLiteral("lblSessie"));
    // The note shows only when the password cannot be kept beyond this session.
    lblSessie->setVisible(!wachtwoordBlijvend);

    auto* knoppen = OkAnnuleren(this);
    QPushButton* btnHelp = knoppen->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    VerbindHelp(this, btnHelp, QString::fromLatin1(kHelpTrefwoord), std::move(help));

    auto* paneel = new QVBoxLayout;
    paneel->setContentsMargins(20, 0, 0, 0);
    auto* rij = new QHBoxLayout;
    // Name and port share the first row in a 3 to 1 ratio, and user name and password share the
    // second row equally.
    rij->addWidget(groepen_[0], 3);
    rij->addWidget(groepen_[1], 1);
    paneel->addLayout(rij);
    auto* rij2 = new QHBoxLayout;
    rij2->addWidget(groepen_[2]);
    rij2->addWidget(groepen_[3]);
    paneel->addLayout(rij2);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(noot);
    hoofd->addWidget(vraag);
    hoofd->addSpacing(6);
    hoofd->addWidget(cbGebruikProxy);
    hoofd->addLayout(paneel);
    hoofd->addWidget(lblSessie);
    hoofd->addSpacing(6);
    hoofd->addWidget(knoppen);

    // Toggling the check box re-evaluates the groups. The call right after sets their state for
    // the value read at opening.
    connect(cbGebruikProxy, &QCheckBox::toggled, this, [this] { ZetControls(); });
    ZetControls();
    cbGebruikProxy->setFocus();
}

// Disabling a group box disables its field too. The style sheet greys the title and the text while
// the proxy is off.
void TProxysettings::ZetControls() {
    const bool aan = cbGebruikProxy->isChecked();
    const QString kleur = aan ? QStringLiteral("black") : QStringLiteral("grey");
    for (QGroupBox* g : groepen_) {
        g->setEnabled(aan);
        g->setStyleSheet(QStringLiteral("QGroupBox, QLineEdit { color: %1; }").arg(kleur));
    }
}

void TProxysettings::accept() {
    ProxyGegevens p;
    std::string fout;
    // The port is parsed before any other field is taken. A bad port leaves gegevens_ as it was
    // and keeps the dialog open, with the port selected for retyping.
    if (!LeesProxyPoort(Opslag(edPoort->text()), p.poort, fout)) {
        // Nothing is written; the user corrects the port or cancels.
        ToonMelding(fout, MeldingSoort::Fout, kOk);
        edPoort->setFocus();
        edPoort->selectAll();
        return;
    }
    p.gebruik = cbGebruikProxy->isChecked();
    // Name, user and password are stored trimmed of surrounding spaces and converted with Opslag.
    // The port text went to LeesProxyPoort untrimmed.
    p.naam = Opslag(edNaam->text().trimmed());
    p.gebruiker = Opslag(edGebruiker->text().trimmed());
    p.wachtwoord = Opslag(edWachtwoord->text().trimmed());
    // gegevens_ is replaced as a whole only here, so after Cancel Gegevens() still answers the
    // values the dialog was opened with.
    gegevens_ = p;
    QDialog::accept();
}

bool ToonProxyInstellingen(QWidget* ouder, Instellingen& instellingen, HelpOpener help) {
    // Whether the password persists is asked once, before the dialog opens, and only decides
    // whether the session note shows.
    const bool blijvend = instellingen.ProxyWachtwoordBlijvend();
    return ProxyInstellingen(instellingen, [&](ProxyGegevens& p) {
        TProxysettings dlg(p, blijvend, ouder, help);
        // Cancel answers false, so p stays as it was read and nothing is written.
        if (dlg.exec() != QDialog::Accepted) return false;
        p = dlg.Gegevens();
        return true;
    });
}

} // namespace vaxito
