#pragma once
// The preferences dialog "Voorkeuren": autosave, field selection, news, colour, storage-area
// display, currency sign, word processor, print method, font size, hints, the advanced VIES check
// and the language. A colour or language choice applies at once through its hook; the answers
// become preferences (VoorkeurKeuzes) on OK. Like the program it stands for, it has no Cancel:
// OK keeps what is shown, "Standaardwaarden" sets the defaults. Shift+F5 shows the two choices
// for support: the font ("Lettertype...") and "Opstarttijden registreren".

#include "framework/VoorkeurKeuzes.h"
#include "framework/ui/DialoogHelp.h"

#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace vaxito {

class TfrmInstellingen : public QDialog {
    Q_OBJECT
public:
    // minSchaal and maxSchaal: the font sizes the screen allows; the size control shows only when
    // there is a choice. viesGeavanceerd: the advanced VIES check as stored.
    // logTijden: "Opstarttijden registreren" as stored; the box shows when it is set.
    // help opens the dialog's help (Help and F1); without it Help is disabled.
    TfrmInstellingen(const VoorkeurKeuzes& keuzes, int minSchaal, int maxSchaal,
                     bool viesGeavanceerd, bool logTijden, HelpOpener help = {},
                     QWidget* parent = nullptr);

    VoorkeurKeuzes Keuzes() const;
    static constexpr const char* kHelpTrefwoord = "Voorkeuren";

    std::function<void(char kleur)> opKleur;
    std::function<void(int taal)> opTaal;
    // The advanced VIES check is stored as soon as it is clicked.
    std::function<void(bool aan)> opViesGeavanceerd;
    // "Opstarttijden registreren" is stored as soon as it is clicked.
    std::function<void(bool aan)> opLogTijden;
    // The font dialog, replaceable in tests: answers the chosen font, or nothing when cancelled.
    std::function<std::optional<QFont>(QWidget*, const QFont& start)> kiesLettertype;

    QCheckBox* cbAutomatisch;
    QCheckBox* cbSelecteer;
    QButtonGroup* rgRss;
    QButtonGroup* rgKleur;
    QButtonGroup* rgPad;
    QCheckBox* cbZonderEuro;
    QCheckBox* cbTekstverwerker;
    QButtonGroup* rgAfdrukken;
    QLabel* lblTekengrootte;
    QSlider* tbTekengrootte;
    QCheckBox* cbHints;
    QSpinBox* seHintpauze;
    QCheckBox* cbVies;
    QButtonGroup* rgTaal;
    QPushButton* btnLettertype;
    QCheckBox* cbLogTijden;

public slots:
    void reject() override {} // no Cancel and no close box: OK ends the dialog

private:
    void Toon(const VoorkeurKeuzes& k);
    void Ondersteuning();
    void KiesLettertype();
    // Draws the dialog in the chosen font at the chosen size.
    void Herstijl();
    std::string font_;
    QTimer* schaalPauze_;
};

} // namespace vaxito
