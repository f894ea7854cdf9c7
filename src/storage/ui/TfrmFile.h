#pragma once
// The file manager ("Bestandsbeheer"): a folder tree, the list of declarations of the chosen
// folder, and the file operations on the selected rows; in the conversion mode the selection list
// of the year conversion. The rules are the core's TBestandsbeheer and Jaarconversie; this window
// binds them to the list, the buttons and the keys.

#include "storage/Jaarconversie.h"
#include "storage/Opslaggebieden.h"
#include "storage/TBestandsbeheer.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <optional>

class QFileSystemModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTreeView;

namespace vaxito {

class BestandsLijstModel;
class TfrmZoekDirs;

class TfrmFile : public QDialog {
    Q_OBJECT
public:
    TfrmFile(Opslaggebieden& gebieden, TBestandsbeheer::Modus modus, QWidget* ouder = nullptr,
             Prullenbak prullenbak = Prullenbak());
    ~TfrmFile() override;

    TBestandsbeheer& Beheer() { return beheer_; }
    // After closing: the declaration to open (chosen, or made by a single conversion), or empty.
    const std::filesystem::path& TeOpenen() const { return teOpenen_; }
    // The folder becomes the shown folder; false (and the previous folder stays) when it fails.
    bool ZetMap(const std::string& map);

    void done(int resultaat) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Sneltoets(int toets, Qt::KeyboardModifiers mods);
    void MaakKnop(const std::string& tekst);
    void Toon();
    void NaarSelectie();
    void VanSelectie();
    void Openen();
    void Verwijderen();
    void Kopieren(bool verplaats);
    void NaamWijzigen();
    void Uitschakelen();
    void WijzigOpslaggebied();
    void ZoekOpslaggebied();
    void PrintLijst();
    void Converteren();
    void Contextmenu(const QPoint& punt);
    void ZetBezig(bool bezig);

    Opslaggebieden& gebieden_;
    TBestandsbeheer beheer_;
    std::unique_ptr<BestandsLijstModel> model_;
    QTreeView* boom_ = nullptr;
    QFileSystemModel* mappen_ = nullptr;
    QTableView* lijst_ = nullptr;
    QLabel* statusMap_ = nullptr;
    QLabel* statusTelling_ = nullptr;
    QLabel* bezigTekst_ = nullptr;
    QProgressBar* voortgang_ = nullptr;
    QPushButton* stop_ = nullptr;
    QList<QPushButton*> knoppen_;
    bool bezig_ = false;
    bool stopGevraagd_ = false;
    bool synchroniseren_ = false;
    std::filesystem::path teOpenen_;
};

// Shows the file manager modally. Mode kBeheer starts in this year's storage area and lists this
// year's declarations; kConversie lists last year's and converts the chosen ones. Closing stores
// the folder as the storage area of its mode (after asking, in kBeheer). Answers the declaration
// the main window should open afterwards: the one the user opened, or the one a single
// conversion made; nothing otherwise.
std::optional<std::filesystem::path>
ToonBestandsbeheer(QWidget* ouder, Instellingen& instellingen,
                   TBestandsbeheer::Modus modus = TBestandsbeheer::kBeheer);

} // namespace vaxito
