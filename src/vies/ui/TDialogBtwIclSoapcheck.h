#pragma once
// The VIES dialog: checks the VAT identification numbers of the current ICP statement with the
// VIES service and lists one result row per line as the answers come in. The calls run on a
// worker thread; every row reaches the window through a queued call, so the window stays live and
// "Onderbreken" stops the run at once (the transport drops a call within a tenth of a second).
// When the run has ended the outcome is written into the declaration's lines and the period is
// stamped, in one go, on the thread that owns the declaration.

#include "vies/TViesControle.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace vaxito {

class AangifteDocument;
class Instellingen;

class TDialogBtwIclSoapcheck : public QDialog {
    Q_OBJECT
public:
    // alleenNieuwe: lines already checked ("C") are left out, as "Verificatie nieuwe
    // BTW-nummers" asks. The run starts when the dialog is first shown.
    TDialogBtwIclSoapcheck(AangifteDocument& document, ViesInstellingen instellingen,
                           bool alleenNieuwe, QWidget* ouder = nullptr);
    ~TDialogBtwIclSoapcheck() override;

    // Chooses the printer of "&Afdrukken"; false cancels the print. The printer dialog unless
    // replaced (tests print to a PDF file).
    using PrinterKeuze = std::function<bool(QPrinter&, QWidget* ouder)>;
    void ZetPrinterKeuze(PrinterKeuze keuze) { printerKeuze_ = std::move(keuze); }

    // Opens the help for a keyword ("&Help", F1); without it "&Help" is disabled.
    void ZetHelp(std::function<void(const QString&)> help);

    bool Bezig() const { return bezig_; }
    // The rows listed so far; after the run, the whole run.
    const ViesRun& Lijst() const { return lijst_; }

signals:
    void runKlaar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Esc and the window's close button stop a running run first, as "Onderbreken" does.
    void reject() override;

private:
    void VerifieerIcpNummers();
    void RegelOntvangen(const ViesRegelUitkomst& uitkomst);
    void Voortgang(std::size_t positie, std::size_t aantal, const QString& tekst);
    void RunAfgelopen(ViesRun run);
    void Onderbreken();
    void KopieerAlles();
    void Afdrukken();
    void ZetKnoppen();
    void Help();

    AangifteDocument& document_;
    bool alleenNieuwe_;
    std::unique_ptr<TViesControle> controle_;
    std::thread werker_;
    std::atomic<bool> werkerKlaar_{true};
    bool sterft_ = false; // queued rows that arrive while the dialog is destroyed are dropped
    bool gestart_ = false;
    bool bezig_ = false;
    bool sluitNaRun_ = false;
    ViesRun lijst_;
    PrinterKeuze printerKeuze_;
    std::function<void(const QString&)> help_;

    QTreeWidget* lvResultaat_;
    QLabel* lblBezig_;
    QLabel* lblStatus_;
    QProgressBar* pbVoortgang_;
    QPushButton* btnAfdrukken_;
    QPushButton* btnHelp_;
    QPushButton* btnOnderbreken_;
    QPushButton* btnSluiten_;
};

// Opens the VIES dialog modally over ouder for the open declaration and answers the number of
// lines checked. The settings (kind of check, service address, proxy) are read from instellingen.
// alleenNieuwe skips the lines already checked. help opens the help for a keyword; without it the
// dialog's "&Help" is disabled. The declaration is marked changed when the run wrote into it.
int ToonViesControle(AangifteDocument& document, Instellingen& instellingen, bool alleenNieuwe,
                     QWidget* ouder, const std::function<void(const QString&)>& help = {});

} // namespace vaxito
