#pragma once
// The settings-files dialog ("Instellingenbestanden"): the four settings layers with their files,
// choosing another central file or making a new one, moving layer A to another folder kind, and
// updating the file of older programs (layer C). Nothing is written before OK except by
// "Bijwerken...". A change of the central file or of the folder kind ends the program, which
// finds the new files at its next start through the pointers written here.

#include "framework/ui/DialoogHelp.h"
#include "settings/IniInstellingen.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vaxito {

class TdlgIniInstellingen : public QDialog {
    Q_OBJECT
public:
    explicit TdlgIniInstellingen(Instellingen& instellingen, QWidget* ouder = nullptr,
                                 HelpOpener help = {});
    static constexpr const char* kHelpTrefwoord = "Instellingenbestanden";

    // After OK: whether the central file or the folder kind changed, so the program must end.
    bool ProgrammaAfsluiten() const { return afsluiten_; }
    const IniKeuze& Keuze() const { return keuze_; }

    // The platform dialogs, replaceable in tests: a file to open, a folder, and the choice dialog
    // (answers the index or -1).
    std::function<QString(QWidget*, const QString& titel, const QString& start)> kiesBestand;
    std::function<QString(QWidget*, const QString& titel, const QString& start)> kiesMap;
    std::function<int(QWidget*, const QString& tekst, const QString& kop, const QStringList&)>
        maakKeuze;

    QLabel* lblA;
    QLabel* lblAlleenLezenA;
    QLabel* lblB;
    QLabel* lblC;
    QLabel* lblD;
    QLabel* lblGeenSchrijfrechten;
    QLabel* lblNieuw;
    QPushButton* btnWijzigenA;
    QPushButton* btnBijwerken;
    QPushButton* btnWijzigenD;
    QPushButton* btnNieuw;
    QCheckBox* cbVerbindAlle;
    QLabel* lblProgrammaMapTitel;
    QLabel* lblProgrammaMap;
    QPushButton* btnWijzigenProgrammaMap;

    void accept() override;

private:
    void ZetControls();
    void WijzigCentraal();
    void NieuwCentraal();
    void WijzigMapSoort();
    void Bijwerken();
    void KiesBestaand(const std::string& pad);
    // A central file still to be made at pad.
    void KiesNieuw(const std::string& pad);
    void WijzigProgrammaMap();
    void VerbindAlleProgrammas();

    Instellingen& inst_;
    IniKeuze keuze_;
    bool centraalBijOpenen_ = false;
    bool bAanwezig_ = false;
    bool bSchrijfbaar_ = false;
    bool afsluiten_ = false;
    std::filesystem::path programmaMap_; // where the family's programs are installed
};

// The main menu's "Instellingenbestanden..": the caller gives up the open declaration before and
// reads it again after. Answers true when the program must end now (the information has been
// shown).
bool ToonIniInstellingen(QWidget* ouder, Instellingen& instellingen, HelpOpener help = {});

} // namespace vaxito
