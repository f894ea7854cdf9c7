/*
 * Builds the print settings dialog from the settings read for one storage folder, and writes the
 * edited values back when the user confirms. The constructor copies each setting into a widget.
 * accept reads them back into inst_, keeping the heading styles in the same order, stores them,
 * and closes the dialog only if storing succeeded. A process-wide callback, set through
 * ZetSchermValuta, lets the dialog offer to change the on-screen currency sign. It does so only
 * when the currency checkbox differs from its state at opening.
 */
#include "printing/ui/TfrmPrIns.h"

#include "foundation/Cp1252.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogHelp.h"
#include "framework/ui/DialoogKnoppen.h"
#include "framework/ui/SchermTekst.h"
#include "storage/Opslaggebieden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vaxito {

namespace {

// A spin box limited to van..tot. QSpinBox clamps a starting waarde outside that range to the
// nearest bound.
QSpinBox* Getal(QWidget* ouder, int van, int tot, int waarde) {
    auto* s = new QSpinBox(ouder);
    s->setRange(van, tot);
    s->setValue(waarde);
    return s;
}

} // namespace

TfrmPrIns::TfrmPrIns(std::string map, QWidget* ouder)
    : QDialog(ouder), map_(std::move(map)), inst_(afdruk::WinPrinterLees(map_)) {
    setObjectName(QStringLiteral("TfrmPrIns"));
    setWindowTitle(QStringLiteral("Afdrukinstellingen"));
    VerbindHelp(this, nullptr, QStringLiteral("Afdrukinstellingen"));
    auto* vak = new QVBoxLayout(this);

    auto* algemeen = new QGroupBox(QStringLiteral("Lettertype en marges"), this);
    auto* vorm = new QFormLayout(algemeen);
    lettertype = new QComboBox(algemeen);
    lettertype->setObjectName(QStringLiteral("lettertype"));
    lettertype->setEditable(true);
    // The three common names lead the list, followed by each installed family not already in it.
    // The box is editable, so a name that isn't installed can still be typed.
    QStringList families{QStringLiteral("Arial"), QStringLiteral("Courier New"),
                         QStringLiteral("Times New Roman")};
    for (const QString& f : QFontDatabase::families())
        if (!families.contains(f)) families << f;
    lettertype->addItems(families);
    lettertype->setCurrentText(Scherm(inst_.lettertype));
    standaard = Getal(algemeen, 6, 16, inst_.standaardGrootte);
    linkerMarge = Getal(algemeen, 0, 40, inst_.linkerMarge);
    bovenMarge = Getal(algemeen, 0, 20, inst_.bovenMarge);
    onderMarge = Getal(algemeen, 0, 20, inst_.onderMarge);
    // Sets the field's object name and gives it a buddy label, so the & shortcut in the label
    // moves focus to the field.
    auto rij = [&](const QString& label, QWidget* veld, const char* naam) {
        veld->setObjectName(QString::fromLatin1(naam));
        auto* l = new QLabel(label, algemeen);
        l->setBuddy(veld);
        vorm->addRow(l, veld);
    };
    rij(QStringLiteral("&Lettertype:"), lettertype, "lettertype");
    rij(QStringLiteral("&Standaardgrootte (punten):"), standaard, "standaard");
    rij(QStringLiteral("Linker&marge (tekens):"), linkerMarge, "linkerMarge");
    rij(QStringLiteral("&Bovenmarge (regels):"), bovenMarge, "bovenMarge");
    rij(QStringLiteral("&Ondermarge (regels):"), onderMarge, "onderMarge");
    vak->addWidget(algemeen);

    auto* koppen = new QGroupBox(QStringLiteral("Koppen"), this);
    auto* raster = new QGridLayout(koppen);
    const QString namen[4] = {QStringLiteral("Kop 1"), QStringLiteral("Kop 2"),
                              QStringLiteral("Subkop"), QStringLiteral("Paginakop")};
    // The order Kop1, Kop2, SubKop, PaginaKop must match stijlen and the doelen array in accept.
    const afdruk::StijlInstelling waarden[4] = {inst_.kop1, inst_.kop2, inst_.subKop,
                                                inst_.paginaKop};
    raster->addWidget(new QLabel(QStringLiteral("Grootte"), koppen), 0, 1);
    for (int i = 0; i < 4; ++i) {
        auto& v = stijlen[static_cast<std::size_t>(i)];
        raster->addWidget(new QLabel(namen[i], koppen), i + 1, 0);
        // Heading sizes may go up to 20 points; the standard size only goes up to 16.
        v.grootte = Getal(koppen, 6, 20, waarden[i].grootte);
        v.vet = new QCheckBox(QStringLiteral("Vet"), koppen);
        v.vet->setChecked(waarden[i].vet);
        v.cursief = new QCheckBox(QStringLiteral("Cursief"), koppen);
        v.cursief->setChecked(waarden[i].cursief);
        v.onderstreept = new QCheckBox(QStringLiteral("Onderstreept"), koppen);
        v.onderstreept->setChecked(waarden[i].onderstreept);
        v.grootte->setObjectName(QStringLiteral("grootte%1").arg(i));
        raster->addWidget(v.grootte, i + 1, 1);
        raster->addWidget(v.vet, i + 1, 2);
        raster->addWidget(v.cursief, i + 1, 3);
        raster->addWidget(v.onderstreept, i + 1, 4);
    }
    subKopRechts = new QCheckBox(QStringLiteral("Subkoppen &rechts uitlijnen"), koppen);
    subKopRechts->setChecked(inst_.subKopRechts);
    subKopKapitaal = new QCheckBox(QStringLiteral("Subkoppen in &hoofdletters"), koppen);
    subKopKapitaal->setChecked(inst_.subKopKapitaal);
    raster->addWidget(subKopRechts, 5, 0, 1, 3);
    raster->addWidget(subKopKapitaal, 5, 3, 1, 2);
    vak->addWidget(koppen);

    auto* bedragen = new QGroupBox(QStringLiteral("Lijnen en bedragen"), this);
    auto* vorm2 = new QFormLayout(bedragen);
    lijnSoort = new QComboBox(bedragen);
    lijnSoort->setObjectName(QStringLiteral("lijnSoort"));
    lijnSoort->addItems({QStringLiteral("Geen"), QStringLiteral("Onderstreepte streepjes"),
                         QStringLiteral("Streepjes")});
    // Clamped, so a stored value outside the three choices still selects an item.
    lijnSoort->setCurrentIndex(std::clamp(inst_.lijnSoort, 0, 2));
    auto* ll = new QLabel(QStringLiteral("Lij&nen:"), bedragen);
    ll->setBuddy(lijnSoort);
    vorm2->addRow(ll, lijnSoort);
    valuta = new QCheckBox(QStringLiteral("&Valutateken in bedragkolommen"), bedragen);
    valuta->setObjectName(QStringLiteral("valuta"));
    // The stored setting is a symbol kind, with 0 meaning none; the checkbox only shows whether it
    // is nonzero.
    valuta->setChecked(inst_.valSymAfdruk != 0);
    // Remembered so accept can tell whether the user switched the symbol on or off.
    symboolBijOpenen_ = valuta->isChecked();
    nulAfdruk = new QCheckBox(QStringLiteral("Nulbedragen &afdrukken"), bedragen);
    nulAfdruk->setObjectName(QStringLiteral("nulAfdruk"));
    nulAfdruk->setChecked(inst_.nulAfdruk);
    vorm2->addRow(valuta);
    vorm2->addRow(nulAfdruk);
    vak->addWidget(bedragen);

    auto* waar = new QLabel(
        map_.empty() ? QStringLiteral("Er is geen opslaggebied voor de afdrukinstellingen gekozen.")
                     : QStringLiteral("Opgeslagen in: ") + Scherm(map_),
        this);
    waar->setObjectName(QStringLiteral("waar"));
    vak->addWidget(waar);

    auto* knoppen = OkAnnuleren(this);
    // Without a storage folder nothing can be stored, so OK is disabled.
    knoppen->button(QDialogButtonBox::Ok)->setEnabled(!map_.empty());
    vak->addWidget(knoppen);
}

void TfrmPrIns::accept() {
    // The widget text is converted from UTF-8 to CP1252 for storage, and an empty name falls back
    // to Arial.
    inst_.lettertype = Utf8NaarCp1252(lettertype->currentText().trimmed().toStdString());
    if (inst_.lettertype.empty()) inst_.lettertype = "Arial";
    inst_.standaardGrootte = standaard->value();
    inst_.linkerMarge = linkerMarge->value();
    inst_.bovenMarge = bovenMarge->value();
    inst_.onderMarge = onderMarge->value();
    afdruk::StijlInstelling* doelen[4] = {&inst_.kop1, &inst_.kop2, &inst_.subKop,
                                          &inst_.paginaKop};
    for (std::size_t i = 0; i < 4; ++i) {
        doelen[i]->grootte = stijlen[i].grootte->value();
        doelen[i]->vet = stijlen[i].vet->isChecked();
        doelen[i]->cursief = stijlen[i].cursief->isChecked();
        doelen[i]->onderstreept = stijlen[i].onderstreept->isChecked();
    }
    inst_.subKopRechts = subKopRechts->isChecked();
    inst_.subKopKapitaal = subKopKapitaal->isChecked();
    // The combo index is stored as the value, so the item order must stay 0 none, 1 underlined
    // dashes, 2 dashes.
    inst_.lijnSoort = lijnSoort->currentIndex();
    // A symbol switched on again gets the default kind; one that stays on keeps its kind.
    if (!valuta->isChecked())
        inst_.valSymAfdruk = 0;
    else if (inst_.valSymAfdruk == 0)
        inst_.valSymAfdruk = afdruk::AfdrukInstellingen{}.valSymAfdruk;
    inst_.nulAfdruk = nulAfdruk->isChecked();
    // If there is no folder or storing fails, the dialog stays open and the currency question is
    // skipped; this method shows no message of its own.
    if (map_.empty() || !afdruk::SchrijfAfdrukInstellingen(map_, inst_)) return;
    const bool symbool = valuta->isChecked();
    // The question is asked only when the checkbox changed since opening and a callback has been
    // set. The callback runs only on a Yes answer.
    if (symbool != symboolBijOpenen_ && SchermValuta() &&
        ToonMelding(symbool ? "Ook voor de schermweergave en aanbiedingsbrieven \r\n"
                              "het gekozen valutateken gebruiken?"
                            : "Ook voor de schermweergave en aanbiedingsbrieven \r\n"
                              "geen valutateken meer gebruiken?",
                    MeldingSoort::Bevestiging, kJa | kNee) == mrYes)
        SchermValuta()(symbool);
    QDialog::accept();
}

// A function-local static, so one callback is shared by every dialog and exists before its first
// use. It is empty until ZetSchermValuta is called.
std::function<void(bool)>& TfrmPrIns::SchermValuta() {
    static std::function<void(bool)> zet;
    return zet;
}

void TfrmPrIns::ZetSchermValuta(std::function<void(bool metSymbool)> zet) {
    SchermValuta() = std::move(zet);
}

// exec blocks until the dialog closes. Its result is not needed, because accept has already stored
// the settings.
void ToonAfdrukInstellingen(Instellingen& instellingen, QWidget* ouder) {
    Opslaggebieden gebieden(instellingen);
    TfrmPrIns dlg(gebieden.Afdrukinstellingen(), ouder);
    dlg.exec();
}

} // namespace vaxito
