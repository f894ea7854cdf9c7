#pragma once
// The preferences dialog "Voorkeuren": autosave, field selection, news, colour, storage-area
// display, currency sign, word processor, print method, font size, hints, the advanced VIES check
// and the language. A colour or language choice applies at once through its hook; the answers
// become preferences (VoorkeurKeuzes) on OK. Like the program it stands for, it has no Cancel:
// OK keeps what is shown, "Standaardwaarden" sets the defaults.

#include "framework/VoorkeurKeuzes.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace vaxito {

class TfrmInstellingen : public QDialog {
    Q_OBJECT
public:
    // minSchaal and maxSchaal: the font sizes the screen allows; the size control shows only when
    // there is a choice. viesGeavanceerd: the advanced VIES check as stored.
    TfrmInstellingen(const VoorkeurKeuzes& keuzes, int minSchaal, int maxSchaal,
                     bool viesGeavanceerd, QWidget* parent = nullptr);

    VoorkeurKeuzes Keuzes() const;

    std::function<void(char kleur)> opKleur;
    std::function<void(int taal)> opTaal;
    // The advanced VIES check is stored as soon as it is clicked.
    std::function<void(bool aan)> opViesGeavanceerd;
    std::function<void()> opHelp;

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

public slots:
    void reject() override {} // no Cancel and no close box: OK ends the dialog

private:
    void Toon(const VoorkeurKeuzes& k);
    std::string font_;
};

} // namespace vaxito
