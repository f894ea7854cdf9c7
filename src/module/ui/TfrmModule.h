#pragma once
// The communication module's window: every submission of the module's data folder with its state,
// kind, fiscal number, Digipoort's reference and its last status and time; the tax authority's
// answer of the selected one; "Verzenden" and "Status ophalen". The work runs on a worker thread
// with a progress bar and a stop button, so the window never freezes on the network.

#include "module/TVerzendModule.h"

#include <QWidget>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace vaxito {
class Instellingen;

namespace module {

class TfrmModule : public QWidget {
    Q_OBJECT
public:
    // programmaMap holds the module's ZOZ.INI (its settings and "Bapi_DIR").
    TfrmModule(std::filesystem::path programmaMap, Instellingen& instellingen,
               QWidget* ouder = nullptr);
    ~TfrmModule() override;

    // Reads the lists and the journal again.
    void Vernieuw();
    void Verzenden();
    void StatusOphalen();
    void Instellingen_();
    bool Bezig() const { return werker_.joinable(); }

    QTableWidget* tblVerzendingen;
    QPlainTextEdit* txtAntwoord;
    QProgressBar* voortgang;
    QLabel* lblMelding;
    QPushButton *btnVerzenden, *btnStatus, *btnInstellingen, *btnOnderbreken, *btnSluiten;

signals:
    void Klaar(); // a run ended and the list was read again

protected:
    void closeEvent(class QCloseEvent* e) override;

private:
    void Start(bool afleveren);
    void ToonAntwoord();
    DigipoortInstellingen Instellingen() const;

    std::filesystem::path programmaMap_;
    vaxito::Instellingen& instellingen_;
    std::vector<ModuleRegel> regels_;
    std::thread werker_;
    std::shared_ptr<std::atomic<bool>> stop_;
};

// The module's data folder from its ZOZ.INI ("Bapi_DIR"); empty when it names no folder.
std::filesystem::path DataMap(const std::filesystem::path& programmaMap);

} // namespace module
} // namespace vaxito
