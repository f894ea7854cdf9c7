/*
 * A modal dialog that lets the user pick one country code as a radio button from the lists the
 * grid's country hook supplies. Vul rebuilds all buttons for a list kind, preselects the cell's
 * code, and arranges the buttons in columns. The "Alle landen" button switches between the
 * starting kind and the full list (kind 0) while keeping the current choice. Typing a letter jumps
 * to the first name that begins with it, and Code reads back the checked entry.
 */
#include "framework/ui/TLandcodeDlg.h"

#include "foundation/Cp1252.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cctype>

namespace vaxito {

namespace {
// The entry chosen when the cell's code is not in the list.
constexpr int kStandaardIndex = 95;
} // namespace

TLandcodeDlg::TLandcodeDlg(std::function<std::vector<Land>(int)> lijsten, int soort,
                           const std::string& huidig, QWidget* ouder)
    : QDialog(ouder), lijsten_(std::move(lijsten)), soort_(soort), startSoort_(soort) {
    setWindowTitle(QStringLiteral("Landcode invoegen"));
    setObjectName(QStringLiteral("LandcodeDlg"));
    auto* vorm = new QVBoxLayout(this);
    groep_ = new QGroupBox(QStringLiteral("Selecteer het land"), this);
    raster_ = new QGridLayout(groep_);
    knoppen_ = new QButtonGroup(this);
    vorm->addWidget(groep_);
    auto* knoppen = new QDialogButtonBox(this);
    auto* ok = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    alle_ = knoppen->addButton(QStringLiteral("A&lle landen"), QDialogButtonBox::ActionRole);
    knoppen->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(alle_, &QPushButton::clicked, this, [this] {
        const std::string code = Code();
        // Toggles: from the full list back to the starting kind, else to the full list. The code
        // chosen so far carries over.
        Vul(soort_ == 0 ? startSoort_ : 0, code);
    });
    vorm->addWidget(knoppen);
    std::string code;
    // Vul compares codes exactly, so the cell's text is upper-cased first.
    for (char c : huidig) code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Vul(soort, code);
}

void TLandcodeDlg::Vul(int soort, const std::string& code) {
    soort_ = soort;
    // The old buttons are deleted so a refill starts from an empty grid.
    for (QRadioButton* r : radios_) delete r;
    radios_.clear();
    landen_ = lijsten_(soort);
    // Ten columns for the full list at the start, eight after "Alle landen", four for a short
    // list.
    const int kolommen = soort == 0 ? (startSoort_ == 0 ? 10 : 8) : 4;
    // The number of rows is rounded up, and the buttons fill the grid column by column. For
    // example, 30 countries in 4 columns give (30 + 3) / 4 = 8 rows; entry 9 lands at row 1,
    // column 1.
    const int perKolom = std::max(1, (static_cast<int>(landen_.size()) + kolommen - 1) / kolommen);
    int gekozen = -1;
    for (int i = 0; i < static_cast<int>(landen_.size()); ++i) {
        const auto& [c, naam] = landen_[static_cast<std::size_t>(i)];
        // The texts are converted from Windows-1252. A "&" is doubled so that it shows instead of
        // becoming a mnemonic.
        auto* r = new QRadioButton(QString::fromStdString(Cp1252NaarUtf8(c + " " + naam))
                                       .replace(u'&', QStringLiteral("&&")),
                                   groep_);
        raster_->addWidget(r, i % perKolom, i / perKolom);
        r->show();
        // The button id is the index in landen_, so checkedId leads back to the entry.
        knoppen_->addButton(r, i);
        radios_.push_back(r);
        if (gekozen < 0 && c == code) gekozen = i;
    }
    // Without a match the fixed entry is chosen, capped at the last one. An empty list gives -1
    // and nothing is checked.
    if (gekozen < 0) gekozen = std::min(kStandaardIndex, static_cast<int>(landen_.size()) - 1);
    if (gekozen >= 0) {
        radios_[static_cast<std::size_t>(gekozen)]->setChecked(true);
        radios_[static_cast<std::size_t>(gekozen)]->setFocus();
    }
    alle_->setText(soort == 0 && startSoort_ != 0 ? QStringLiteral("&Terug")
                                                  : QStringLiteral("A&lle landen"));
    // When the dialog starts with the full list, the switch button is hidden.
    alle_->setVisible(startSoort_ != 0);
    adjustSize();
}

int TLandcodeDlg::GekozenIndex() const {
    return knoppen_->checkedId();
}

std::string TLandcodeDlg::Code() const {
    const int i = GekozenIndex();
    return i >= 0 && i < static_cast<int>(landen_.size())
               ? landen_[static_cast<std::size_t>(i)].first
               : std::string();
}

void TLandcodeDlg::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    // A letter without Ctrl selects the first country whose name starts with it, compared in upper
    // case. A letter with no match is swallowed; every other key goes to QDialog, which handles
    // Enter and Escape.
    if (t.size() == 1 && t.at(0).isLetter() && !(e->modifiers() & Qt::ControlModifier)) {
        // The first country whose name begins with the letter.
        const char letter = static_cast<char>(std::toupper(t.at(0).toLatin1()));
        for (std::size_t i = 0; i < landen_.size(); ++i) {
            const std::string& naam = landen_[i].second;
            if (!naam.empty() && std::toupper(static_cast<unsigned char>(naam[0])) == letter) {
                radios_[i]->setChecked(true);
                radios_[i]->setFocus();
                return;
            }
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vaxito
