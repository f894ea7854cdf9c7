/*
 * Builds the preferences dialog as two columns of check boxes and radio groups, fills it from a
 * VoorkeurKeuzes through Toon and reads it back through Keuzes. Each radio group is a QButtonGroup
 * whose ids are the item positions, so a stored number picks its button directly, and -1 or an
 * out-of-range number leaves the group empty. Colour, language, the VIES check and the
 * start-up-time box report through their hooks as soon as they are clicked. Font and size changes
 * only restyle the dialog itself through Herstijl, and for the slider this waits on a single-shot
 * timer.
 */
#include "framework/ui/TfrmInstellingen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace vaxito {

namespace {

// Makes a titled box of radio buttons in the given column and answers its button group; button i
// gets id i, so checkedId is the item's position, e.g. "Grijs" in the colour group is 2.
QButtonGroup* Groep(QWidget* ouder, QVBoxLayout* kolom, const QString& titel,
                    const QStringList& items, const char* naam) {
    auto* box = new QGroupBox(titel, ouder);
    box->setObjectName(QString::fromLatin1(naam));
    auto* v = new QVBoxLayout(box);
    auto* groep = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i), box);
        groep->addButton(r, i);
        v->addWidget(r);
    }
    kolom->addWidget(box);
    return groep;
}

// Checks the button with this id; an id that has no button, such as -1, clears the group instead.
void Kies(QButtonGroup* groep, int id) {
    if (QAbstractButton* b = groep->button(id)) {
        b->setChecked(true);
        return;
    }
    // None chosen: a group that allows none must first let go.
    groep->setExclusive(false);
    for (QAbstractButton* b : groep->buttons()) b->setChecked(false);
    // Exclusivity comes back after the clearing so that later clicks act as radio buttons again,
    // while the group stays empty until one is clicked.
    groep->setExclusive(true);
}

} // namespace

TfrmInstellingen::TfrmInstellingen(const VoorkeurKeuzes& keuzes, int minSchaal, int maxSchaal,
                                   bool viesGeavanceerd, bool logTijden, HelpOpener helpOpener,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TfrmInstellingen"));
    // The dialog wears the main window's colours, also when they change while it is open.
    setAttribute(Qt::WA_WindowPropagation);
    // The default chooser offers only scalable fonts and answers nothing when the user cancels.
    kiesLettertype = [](QWidget* ouder, const QFont& start) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, start, ouder, QStringLiteral("Lettertype"),
                                             QFontDialog::ScalableFonts);
        if (!ok) return std::nullopt;
        return f;
    };
    setWindowTitle(QStringLiteral("Voorkeuren"));
    auto* hoofd = new QVBoxLayout(this);
    auto* kolommen = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    kolommen->addLayout(links);
    kolommen->addLayout(rechts);
    hoofd->addLayout(kolommen);

    cbAutomatisch = new QCheckBox(QStringLiteral("&Automatisch opslaan "), this);
    cbSelecteer = new QCheckBox(QStringLiteral("&Selecteer inhoud veld bij binnenkomst"), this);
    links->addWidget(cbAutomatisch);
    links->addWidget(cbSelecteer);
    rgRss = Groep(this, links, QStringLiteral("RSS Productservice bij opstarten"),
                  {QStringLiteral("Geen berichten"),
                   QStringLiteral("Alleen berichten voor dit programma"),
                   QStringLiteral("Alle berichten")},
                  "rgRss");
    rgKleur = Groep(this, links, QStringLiteral("Kleur"),
                    {QStringLiteral("Wit"), QStringLiteral("Nevel"), QStringLiteral("Grijs"),
                     QStringLiteral("Zwart"), QStringLiteral("Systeem")},
                    "rgKleur");
    rgPad = Groep(this, links, QStringLiteral("Weergave opslaggebieden als"),
                  {QStringLiteral("Driveletter + pad"), QStringLiteral("UNC-pad")}, "rgPad");

    cbZonderEuro = new QCheckBox(QStringLiteral("Bedragen weergeven zonder &€ -teken"), this);
    cbTekstverwerker = new QCheckBox(QStringLiteral("E&xterne tekstverwerker gebruiken"), this);
    rechts->addWidget(cbZonderEuro);
    rechts->addWidget(cbTekstverwerker);
    rgAfdrukken = Groep(this, rechts, QStringLiteral("Afdrukken"),
                        {QStringLiteral("Normaal "), QStringLiteral("Via tekstverwerker"),
                         QStringLiteral("Als kale ASCII-tekst")},
                        "rgAfdrukken");
    auto* grootte = new QHBoxLayout;
    lblTekengrootte = new QLabel(QStringLiteral("&Tekengrootte"), this);
    tbTekengrootte = new QSlider(Qt::Horizontal, this);
    tbTekengrootte->setObjectName(QStringLiteral("tbTekengrootte"));
    // std::max keeps the range valid when maxSchaal is below minSchaal; the slider then holds only
    // minSchaal and is hidden below.
    tbTekengrootte->setRange(minSchaal, std::max(minSchaal, maxSchaal));
    tbTekengrootte->setTickPosition(QSlider::TicksBelow);
    lblTekengrootte->setBuddy(tbTekengrootte);
    grootte->addWidget(lblTekengrootte);
    grootte->addWidget(tbTekengrootte);
    rechts->addLayout(grootte);
    // The size is a choice only when the screen leaves one.
    lblTekengrootte->setVisible(minSchaal < maxSchaal);
    tbTekengrootte->setVisible(minSchaal < maxSchaal);
    auto* hints = new QHBoxLayout;
    cbHints = new QCheckBox(QStringLiteral("&Hints laten zien na"), this);
    seHintpauze = new QSpinBox(this);
    seHintpauze->setRange(0, 999);
    seHintpauze->setSingleStep(100);
    hints->addWidget(cbHints);
    hints->addWidget(seHintpauze);
    hints->addWidget(new QLabel(QStringLiteral("ms"), this));
    hints->addStretch();
    rechts->addLayout(hints);
    connect(cbHints, &QCheckBox::toggled, seHintpauze, &QWidget::setEnabled);
    cbVies = new QCheckBox(QStringLiteral("Geavanceerde &VIES-controle"), this);
    // The VIES box is filled from the constructor argument, not from VoorkeurKeuzes, and Keuzes
    // does not read it back; its value leaves only through opViesGeavanceerd.
    cbVies->setChecked(viesGeavanceerd);
    rechts->addWidget(cbVies);
    connect(cbVies, &QCheckBox::clicked, this, [this](bool aan) {
        if (opViesGeavanceerd) opViesGeavanceerd(aan);
    });
    rgTaal = Groep(this, rechts, QStringLiteral("Taal / Language"),
                   {QStringLiteral("Nederlands"), QStringLiteral("English")}, "rgTaal");
    cbLogTijden = new QCheckBox(QStringLiteral("&Opstarttijden registreren"), this);
    cbLogTijden->setObjectName(QStringLiteral("cbLogTijden"));
    cbLogTijden->setChecked(logTijden);
    // Unless it is already set, the start-up-time box stays hidden until Ondersteuning shows it.
    cbLogTijden->setVisible(logTijden);
    rechts->addWidget(cbLogTijden);
    connect(cbLogTijden, &QCheckBox::clicked, this, [this](bool aan) {
        if (opLogTijden) opLogTijden(aan);
    });
    btnLettertype = new QPushButton(QStringLiteral("&Lettertype..."), this);
    btnLettertype->setObjectName(QStringLiteral("btnLettertype"));
    // autoDefault is off so that focusing this button does not take the default role away from OK.
    btnLettertype->setAutoDefault(false);
    // Hidden until Shift+F5 calls Ondersteuning.
    btnLettertype->setVisible(false);
    rechts->addWidget(btnLettertype, 0, Qt::AlignLeft);
    connect(btnLettertype, &QPushButton::clicked, this, &TfrmInstellingen::KiesLettertype);
    rechts->addStretch();

    auto* knoppen = new QDialogButtonBox(this);
    QPushButton* ok = knoppen->addButton(QDialogButtonBox::Ok);
    QPushButton* help = knoppen->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    QPushButton* standaard =
        knoppen->addButton(QStringLiteral("S&tandaardwaarden"), QDialogButtonBox::ResetRole);
    standaard->setObjectName(QStringLiteral("btnStandaard"));
    ok->setDefault(true);
    hoofd->addWidget(knoppen);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    VerbindHelp(this, help, QString::fromLatin1(kHelpTrefwoord), std::move(helpOpener));
    // Standaardwaarden receives the answers now shown, and its result is shown; Herstijl then
    // applies the font and size at once instead of waiting for the slider timer, whose later
    // firing finds nothing left to change.
    connect(standaard, &QPushButton::clicked, this, [this] {
        Toon(Standaardwaarden(Keuzes()));
        Herstijl();
    });
    auto* shiftF5 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5), this);
    connect(shiftF5, &QShortcut::activated, this, &TfrmInstellingen::Ondersteuning);
    // A new size is shown once the slider has rested for a moment.
    schaalPauze_ = new QTimer(this);
    schaalPauze_->setSingleShot(true);
    schaalPauze_->setInterval(100);
    connect(schaalPauze_, &QTimer::timeout, this, &TfrmInstellingen::Herstijl);

    // The first Toon runs before the slider is connected to the timer, so filling the dialog does
    // not schedule a restyle.
    Toon(keuzes);
    // Each slider move restarts the 100 ms timer, so dragging restyles only once, after the slider
    // has rested.
    connect(tbTekengrootte, &QSlider::valueChanged, schaalPauze_, qOverload<>(&QTimer::start));
    // Choosing a colour or a language applies it at once.
    connect(rgKleur, &QButtonGroup::idClicked, this, [this](int id) {
        // The id indexes kKleurLetters, and only ids 0 to 4, one for each colour button, are
        // passed on.
        if (opKleur && id >= 0 && id < 5) opKleur(kKleurLetters[id]);
    });
    connect(rgTaal, &QButtonGroup::idClicked, this, [this](int id) {
        if (opTaal) opTaal(id);
    });
}

// Besides showing the two support choices, this clears the path group, so Keuzes then answers -1
// for padWeergave.
void TfrmInstellingen::Ondersteuning() {
    btnLettertype->setVisible(true);
    cbLogTijden->setVisible(true);
    // Paths are then shown as they are stored.
    Kies(rgPad, -1);
}

void TfrmInstellingen::KiesLettertype() {
    const auto gekozen =
        kiesLettertype(this, QFont(QString::fromStdString(font_), tbTekengrootte->value()));
    // A cancelled dialog, or a font without a family, leaves font_ and the look unchanged.
    if (!gekozen || gekozen->family().isEmpty()) return;
    // The size stays the one of the slider; only the typeface is chosen here.
    font_ = gekozen->family().toStdString();
    Herstijl();
}

void TfrmInstellingen::Herstijl() {
    QFont f(QString::fromStdString(font_));
    // The size comes from the slider and is at least 1 point: a slider value of 0 gives a 1 pt
    // font.
    f.setPointSize(std::max(1, tbTekengrootte->value()));
    // When family and size already match the current font, nothing is redrawn, so repeated calls
    // from the reset button and the timer cost nothing.
    if (f == font()) return;
    setFont(f);
    // The dialog grows or shrinks to fit the new font.
    adjustSize();
}

void TfrmInstellingen::Toon(const VoorkeurKeuzes& k) {
    cbAutomatisch->setChecked(k.automatischOpslaan);
    cbSelecteer->setChecked(k.selecteerBijBinnenkomst);
    Kies(rgRss, k.rss);
    Kies(rgKleur, k.kleur);
    Kies(rgPad, k.padWeergave);
    cbZonderEuro->setChecked(k.zonderEuroTeken);
    cbTekstverwerker->setChecked(k.tekstverwerker);
    Kies(rgAfdrukken, k.afdrukken);
    tbTekengrootte->setValue(k.schaal);
    cbHints->setChecked(k.hints);
    seHintpauze->setValue(k.hintpauze);
    // The pause box is enabled directly here as well, because setChecked emits toggled only when
    // the state changes, and then the connection would leave the box as it was.
    seHintpauze->setEnabled(k.hints);
    Kies(rgTaal, k.taal);
    // Toon itself does not restyle: the dialog takes on font_ and the slider size only when
    // Herstijl runs.
    font_ = k.font;
}

VoorkeurKeuzes TfrmInstellingen::Keuzes() const {
    VoorkeurKeuzes k;
    k.automatischOpslaan = cbAutomatisch->isChecked();
    k.selecteerBijBinnenkomst = cbSelecteer->isChecked();
    // rss and padWeergave stay -1 when no button is checked, while the colour, print and language
    // answers fall back to 0.
    k.rss = rgRss->checkedId();
    k.kleur = std::max(0, rgKleur->checkedId());
    k.padWeergave = rgPad->checkedId();
    k.zonderEuroTeken = cbZonderEuro->isChecked();
    k.tekstverwerker = cbTekstverwerker->isChecked();
    k.afdrukken = std::max(0, rgAfdrukken->checkedId());
    k.schaal = tbTekengrootte->value();
    k.font = font_;
    k.hints = cbHints->isChecked();
    k.hintpauze = seHintpauze->value();
    k.taal = std::max(0, rgTaal->checkedId());
    return k;
}

} // namespace vaxito
