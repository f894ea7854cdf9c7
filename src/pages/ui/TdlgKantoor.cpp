/*
 * Shows and edits the office data kept in a file in a folder, and writes it back on close. Each
 * line edit is registered in velden_ under the index of the file line it edits, and Lees, Toon and
 * done all walk that map. Lees loads the file into kantoor_, Toon copies the mapped lines into the
 * edits and runs Controleer, and done copies the edits back into kantoor_ and writes the file.
 * Controleer only sets warning texts beside the two Becon numbers. ZetMap moves the dialog to
 * another folder while it is open.
 */
#include "pages/ui/TdlgKantoor.h"

#include "foundation/Melding.h"
#include "framework/ui/DialoogHelp.h"
#include "pages/ui/PaginaHulp.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <system_error>

namespace vaxito {
namespace {

// The error_code overload keeps is_directory from throwing; a folder that cannot be checked counts
// as unusable, as does an empty path.
bool MapBruikbaar(const std::filesystem::path& map) {
    std::error_code fout;
    return !map.empty() && std::filesystem::is_directory(map, fout);
}

} // namespace

TdlgKantoor::TdlgKantoor(const std::filesystem::path& map, QWidget* parent)
    : QDialog(parent), map_(map) {
    setObjectName(QStringLiteral("TdlgKantoor"));
    setWindowTitle(QStringLiteral("Kantoorgegevens"));
    VerbindHelp(this, nullptr, QStringLiteral("Kantoorgegevens"));
    auto* v = new QVBoxLayout(this);
    auto veld = [this](int regel, int lengte, bool cijfers = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("regel%1").arg(regel + 1));
        e->setMaxLength(lengte);
        if (cijfers)
            e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        velden_[regel] = e;
        return e;
    };
    // Puts a caption in column 0 and the widgets side by side in column 1. The caption's mnemonic
    // moves focus to the first widget, and an empty caption gives an unlabelled row, as used for
    // the second name line.
    auto rij = [](QGridLayout* l, int r, const QString& label, std::initializer_list<QWidget*> ws,
                  QWidget* rechts = nullptr) {
        auto* lbl = new QLabel(label);
        l->addWidget(lbl, r, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        if (rechts) h->addWidget(rechts);
        h->addStretch(1);
        if (ws.size() > 0) lbl->setBuddy(*ws.begin());
        l->addLayout(h, r, 1);
    };

    auto* kantoor = new QGroupBox(QStringLiteral("Kantoor"), this);
    auto* kl = new QGridLayout(kantoor);
    lblBecon = new QLabel(this);
    lblContactBecon = new QLabel(this);
    lblBecon->setObjectName(QStringLiteral("lblBecon"));
    lblContactBecon->setObjectName(QStringLiteral("lblContactBecon"));
    ZetLook(lblBecon, Look::Alarm);
    ZetLook(lblContactBecon, Look::Alarm);
    QLineEdit* naam1 = veld(0, 35);
    QLineEdit* naam2 = veld(1, 35);
    naam1->setMinimumWidth(260);
    naam2->setMinimumWidth(260);
    rij(kl, 0, QStringLiteral("&Kantoornaam"), {naam1});
    rij(kl, 1, QString(), {naam2});
    rij(kl, 2, QStringLiteral("&Beconnummer"), {veld(10, 10, true)}, lblBecon);
    rij(kl, 3, QStringLiteral("&Telefoonnummer"), {veld(11, 25)});
    rij(kl, 4, QStringLiteral("&Faxnr."), {veld(12, 25)});
    rij(kl, 5, QStringLiteral("&E-mailadres"), {veld(19, 40)});
    rij(kl, 6, QStringLiteral("Koepel&organisatie"), {veld(38, 20)});
    v->addWidget(kantoor);

    // Builds one address group from the file-line indexes of street, house number, addition,
    // postcode, place, country and location, in that order.
    auto adres = [&](const QString& titel, int straat, int nr, int toev, int pc, int plaats,
                     int land, int locatie) {
        auto* g = new QGroupBox(titel, this);
        auto* l = new QGridLayout(g);
        rij(l, 0, QStringLiteral("Adres | Huisnummer | Toev."),
            {veld(straat, 35), veld(nr, 5, true), veld(toev, 10)});
        rij(l, 1, QStringLiteral("Postcode | Woonplaats"), {veld(pc, 10), veld(plaats, 29)});
        rij(l, 2, QStringLiteral("Land"), {veld(land, 50)});
        rij(l, 3, QStringLiteral("Locatie"), {veld(locatie, 50)});
        return g;
    };
    auto* adressen = new QHBoxLayout;
    adressen->addWidget(adres(QStringLiteral("Bezoekadres"), 2, 24, 25, 4, 5, 29, 3));
    adressen->addWidget(adres(QStringLiteral("Postadres"), 6, 26, 27, 8, 9, 30, 7));
    v->addLayout(adressen);

    auto* contact = new QGroupBox(QStringLiteral("Contactpersoon t.b.v. verzending "), this);
    auto* cl = new QGridLayout(contact);
    rij(cl, 0, QStringLiteral("Voorletters | tussenvoegsels"), {veld(32, 15), veld(33, 15)});
    rij(cl, 1, QStringLiteral("Achter&naam"), {veld(34, 40)});
    rij(cl, 2, QStringLiteral("Tel. contact&pers."), {veld(14, 25)});
    rij(cl, 3, QStringLiteral("Beconnu&mmer"), {veld(21, 10, true)}, lblContactBecon);
    v->addWidget(contact);

    auto* opslag = new QGroupBox(QStringLiteral("Opslaggebied"), this);
    auto* ol = new QHBoxLayout(opslag);
    lblMap = new QLabel(this);
    lblMap->setObjectName(QStringLiteral("lblMap"));
    btnWijzigen = new QPushButton(QStringLiteral("&wijzigen..."), this);
    btnWijzigen->setAutoDefault(false);
    ol->addWidget(lblMap, 1);
    ol->addWidget(btnWijzigen);
    v->addWidget(opslag);

    auto* knoppen = new QHBoxLayout;
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setDefault(true);
    knoppen->addStretch(1);
    knoppen->addWidget(btnSluiten);
    v->addLayout(knoppen);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnWijzigen, &QPushButton::clicked, this, [this] {
        const QString gekozen =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Opslaggebied kantoorgegevens"),
                                              QString::fromStdString(map_.string()));
        if (!gekozen.isEmpty()) ZetMap(gekozen.toStdString());
    });
    // Every edit rechecks the Becon numbers when its text changes, which also happens when Toon
    // fills them.
    for (auto& [regel, e] : velden_)
        connect(e, &QLineEdit::textChanged, this, [this] { Controleer(); });

    // With an unusable folder the file is never read, the edits stay empty and bruikbaar_ is
    // false, so done writes nothing.
    if (!MapBruikbaar(map_)) {
        bruikbaar_ = false;
        ToonMelding("Geen (correct) opslaggebied kantoorgegevens opgegeven.", MeldingSoort::Fout,
                    kOk);
        return;
    }
    Lees();
}

void TdlgKantoor::Lees() {
    // Reset first so that nothing from a previously read folder survives a failed or partial read.
    kantoor_ = Kantoor{};
    try {
        LeesKantoor(map_, kantoor_);
    } catch (const std::exception& e) {
        // A read error is only reported; Toon still runs with whatever kantoor_ then holds.
        ToonMelding(e.what(), MeldingSoort::Fout, kOk);
    }
    Toon();
}

void TdlgKantoor::Toon() {
    lblMap->setText(QString::fromStdString(map_.string()));
    for (auto& [regel, e] : velden_)
        e->setText(Scherm(kantoor_.regels[static_cast<std::size_t>(regel)]));
    Controleer();
}

void TdlgKantoor::Controleer() {
    // The checks warn; they never block saving.
    const QString becon = velden_.at(10)->text();
    lblBecon->setText(!becon.isEmpty() && !KantoorBeconGeldig(Opslag(becon))
                          ? QStringLiteral("BECONnummer ??")
                          : QString());
    const QString contact = velden_.at(21)->text();
    lblContactBecon->setText(!contact.isEmpty() && !KantoorBeconGeldig(Opslag(contact))
                                 ? QStringLiteral("BECON nummer niet correct")
                                 : QString());
}

void TdlgKantoor::ZetMap(const std::filesystem::path& map) {
    // Choosing the same folder or an unusable one changes nothing and emits no signal.
    if (map == map_ || !MapBruikbaar(map)) return;
    map_ = map;
    std::error_code fout;
    // Without an office data file in the new folder, the values now in the edits are kept, and
    // done will write them into that folder.
    if (std::filesystem::exists(map_ / kKantoorBestand, fout))
        Lees();
    else
        lblMap->setText(QString::fromStdString(map_.string()));
    emit mapGewijzigd(QString::fromStdString(map_.string()));
}

// Sluiten, Escape and closing the window all reach this, so the edits are written back whichever
// way the dialog closes.
void TdlgKantoor::done(int r) {
    if (bruikbaar_) {
        for (auto& [regel, e] : velden_)
            kantoor_.regels[static_cast<std::size_t>(regel)] = Opslag(e->text());
        // A failed write only shows a message naming the folder; the dialog still closes.
        if (!SchrijfKantoor(map_, kantoor_))
            ToonMelding("fout in SchrijfKantoor: \n\r" + map_.string(), MeldingSoort::Fout, kOk);
    }
    QDialog::done(r);
}

} // namespace vaxito
