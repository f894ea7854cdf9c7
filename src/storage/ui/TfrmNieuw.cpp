/*
 * Asks for a new declaration's name and folder: NaamValidator strips disallowed characters as they
 * are typed, the folder can be changed through KiesMap, and on OK the NieuweAangifteNaam core
 * checks and may rewrite the name before the dialog closes. ToonNieuweAangifte returns the
 * resulting file only after acceptance.
 */
#include "storage/ui/TfrmNieuw.h"

#include "framework/ui/DialoogHelp.h"
#include "framework/ui/SchermTekst.h"
#include "storage/ui/MapKiezer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace vaxito {

namespace {

// Drops (with a beep) every typed or pasted character that a declaration's name may not hold.
class NaamValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Keeps only allowed characters and moves the cursor back once for each character dropped
    // before it; e.g. with the third of four characters refused and the cursor at 4, the text
    // keeps three and the cursor goes to 3. It always answers Acceptable, so the field never
    // blocks an edit, it only shrinks it.
    State validate(QString& invoer, int& positie) const override {
        QString schoon;
        int voorPositie = 0;
        for (int i = 0; i < invoer.size(); ++i) {
            const char16_t c = invoer.at(i).unicode();
            // The check below 128 comes before the cast, so any character beyond ASCII is dropped
            // without being narrowed.
            if (c < 128 && NieuweAangifteNaam::TekenToegestaan(static_cast<unsigned char>(c))) {
                schoon += invoer.at(i);
                if (i < positie) ++voorPositie;
            }
        }
        if (schoon.size() != invoer.size()) {
            QApplication::beep();
            invoer = schoon;
            positie = voorPositie;
        }
        return Acceptable;
    }
};

} // namespace

TfrmNieuw::TfrmNieuw(const std::filesystem::path& begin, QWidget* ouder,
                     const std::string& voorstel)
    : QDialog(ouder), regels_(begin) {
    setObjectName(QStringLiteral("TfrmNieuw"));
    setWindowTitle(QString::fromLatin1(NieuweAangifteNaam::kTitel));
    VerbindHelp(this, nullptr, QString::fromLatin1(NieuweAangifteNaam::kHelpSleutel));
    auto* vak = new QVBoxLayout(this);
    auto* vorm = new QFormLayout;
    map = new QLabel(Scherm(begin.string()), this);
    map->setObjectName(QStringLiteral("map"));
    map->setFrameShape(QFrame::StyledPanel);
    map->setMinimumWidth(320);
    vorm->addRow(QStringLiteral("Opslaggebied:"), map);
    naam = new QLineEdit(this);
    naam->setObjectName(QStringLiteral("naam"));
    // The field's length follows the core's maximum.
    naam->setMaxLength(NieuweAangifteNaam::kMaxLengte);
    naam->setValidator(new NaamValidator(naam));
    auto* naamLabel = new QLabel(QStringLiteral("&Naam:"), this);
    naamLabel->setBuddy(naam);
    vorm->addRow(naamLabel, naam);
    vak->addLayout(vorm);

    auto* knoppen = new QDialogButtonBox(this);
    wijzig =
        knoppen->addButton(QStringLiteral("&Wijzig opslaggebied"), QDialogButtonBox::ActionRole);
    wijzig->setObjectName(QStringLiteral("wijzig"));
    wijzig->setAutoDefault(false);
    auto* ok = knoppen->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    knoppen->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A chosen folder goes into the core and the label; cancelling the chooser changes neither.
    connect(wijzig, &QPushButton::clicked, this, [this] {
        const auto gekozen = KiesMap(this, QString::fromLatin1(NieuweAangifteNaam::kKiezerTitel),
                                     regels_.Map().string());
        if (!gekozen) return;
        regels_.ZetMap(*gekozen);
        map->setText(Scherm(*gekozen));
    });
    vak->addWidget(knoppen);
    // The proposal is cleaned by the core's rules first, so it already passes the validator.
    naam->setText(Scherm(NieuweAangifteNaam::Schoon(voorstel)));
    naam->selectAll();
    naam->setFocus();
}

// Accepteer may rewrite the name it is given; the field shows the rewritten text whether or not it
// is accepted, and the dialog closes only when it is.
void TfrmNieuw::accept() {
    std::string tekst = Opslag(naam->text());
    const bool goed = regels_.Accepteer(tekst);
    if (Scherm(tekst) != naam->text()) naam->setText(Scherm(tekst));
    if (goed) QDialog::accept();
}

std::optional<std::filesystem::path>
ToonNieuweAangifte(QWidget* ouder, const std::filesystem::path& map, const std::string& voorstel) {
    TfrmNieuw dlg(map, ouder, voorstel);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.Bestand();
}

} // namespace vaxito
