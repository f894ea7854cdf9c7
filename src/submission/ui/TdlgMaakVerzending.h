#pragma once
// The submission dialog ("Verzenden aangiften"): the declaration's warnings for the kind, grouped
// by category, each linking to the page it concerns; the route ("Verzenden via") and the send
// report's format ("Verzendverslag"); the web-service folder while that route is chosen; and for
// an ICP statement the check on duplicate lines, with its progress and "Annuleren" to stop it.
// "Verder..." is enabled only without an error (category 9) and without duplicates.
//
// The dialog runs the steps before it (TMaakVerzending::Start: recalculate, save, route default,
// warnings, duplicate check) as soon as it is shown; the hand-off after "Verder..." is done by
// MaakVerzending below.

#include "foundation/TWarningList.h"
#include "printing/TAfdruk.h"
#include "submission/TMaakVerzending.h"

#include <QDialog>

#include <atomic>
#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vaxito {

class TdlgMaakVerzending : public QDialog {
    Q_OBJECT
public:
    TdlgMaakVerzending(AangifteDocument& document, Instellingen& instellingen, int soort,
                       QWidget* ouder = nullptr);

    // Whether the steps before the dialog succeeded; when they did not, the dialog has closed
    // as cancelled and Fouten() says why.
    bool Gestart() const { return gestart_; }
    const std::vector<std::string>& Fouten() const { return fouten_; }
    const VerzendControle& Controle() const { return controle_; }
    // The warning whose link was followed (the dialog then closed as cancelled).
    const TWaarschuwing* GevolgdeLink() const { return gevolgd_ ? &link_ : nullptr; }

    // The folder chooser of "Wijzigen" (replaceable in tests): answers the chosen folder or an
    // empty text.
    std::function<QString(QWidget* ouder, const QString& titel, const QString& start)> kiesMap;

    // Prints the warning list (replaceable in tests): by default the print dialog, then the
    // printer. Answers false when nothing was printed.
    std::function<bool(QWidget* ouder, const afdruk::AfdrukDocument& document)> druk;

    QLabel* lblTitel;
    QLabel* lblVoortgang;
    QTreeWidget* lijst;
    QRadioButton* rbDigipoort;
    QRadioButton* rbWebservice;
    QRadioButton* rbPdf;
    QRadioButton* rbRtf;
    QRadioButton* rbGeen;
    QWidget* mapRegel;
    QLabel* lblWebMap;
    QLabel* lblMapMelding; // why the web-service folder is not in order
    QPushButton* btnWijzigen;
    QPushButton* btnAfdrukken;
    QPushButton* btnVerder;
    QPushButton* btnAnnuleren;

signals:
    // A warning's link was followed: the main window opens its page.
    void paginaGevraagd(const vaxito::TWaarschuwing& waarschuwing);

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Start();
    void VulLijst();
    void ZetKeuzes();
    void LeesKeuzes();
    // Reads the folders again and checks the web-service folder; shows the folder and, when it
    // is not in order while that route is chosen, the reason. Answers whether it is in order.
    bool ControleerWebMap();
    void WijzigWebMap();
    void VolgLink(QTreeWidgetItem* item);
    void DrukLijst();

    AangifteDocument& doc_;
    Instellingen& instellingen_;
    int soort_;
    bool gestart_ = false;
    bool bezig_ = false;
    bool startGepland_ = false;
    std::atomic<bool> annuleer_{false};
    VerzendControle controle_;
    std::vector<std::string> fouten_;
    std::vector<TWaarschuwing> alle_;  // the list as shown, duplicates included
    std::vector<TWaarschuwing> links_; // the warnings in the list that link to a page
    TWaarschuwing link_;
    bool gevolgd_ = false;
    bool webMapInOrde_ = false;
    QButtonGroup* route_;
    QButtonGroup* verslag_;
};

// The main window's actions "Verzendbestand BTW-aangifte..." (kind 0), "Verzendbestand
// ICP-opgaaf..." (kind 1) and "Verzendbestand BTW-suppletie aanmaken ..." (kind 2). The caller
// first commits the shown page's pending input and gives a declaration without a file name a
// name (Save As); it does not call this when either fails.
//
// Shows the dialog over ouder; on "Verder..." hands the submission off (TMaakVerzending::Verzend)
// and reports the outcome in message boxes. After a hand-off to the module the module's window
// is shown (ShowZOZ). A followed link calls openPagina with the warning after the dialog closed.
// Answers the outcome; nothing is written or stamped unless it says gelukt.
VerzendUitkomst MaakVerzending(QWidget* ouder, AangifteDocument& document,
                               Instellingen& instellingen, int soort,
                               const std::function<void(const TWaarschuwing&)>& openPagina);

} // namespace vaxito
