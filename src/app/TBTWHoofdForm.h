#pragma once
// The program's main window: the four declaration pages in the framework's main window, the menu
// bar and toolbar with every action, the caption, open and save through the document, the
// warnings and office-data dialogs and the error-log view. Every action is a row of the table in
// HoofdActies.cpp; the work of those that live in other parts of the program (printing,
// submitting, VIES, CSV import, file manager, settings dialogs, calculator) is in
// TBTWHoofdFormWerk.cpp; the few that have no work in this program are present and disabled.

#include "framework/ui/TVynDbHoofdForm.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <filesystem>

class QAction;
class QMenu;
class QToolBar;

namespace vaxito {

// Whether a path names last year's declaration (".O20a", in any case).
bool IsVorigJaarBestand(const QString& pad);
class HelpVenster;

class TBTWHoofdForm : public TVynDbHoofdForm {
    Q_OBJECT
public:
    explicit TBTWHoofdForm(QWidget* parent = nullptr);

    // The action of a name ("axOpslaan"); nullptr for an unknown name.
    QAction* Actie(const QString& naam) const { return acties_.value(naam); }
    void ToonWaarschuwingen();
    void ToonKantoorgegevens();
    void ToonFoutenlijst();
    // "Voorkeuren...": the preferences dialog; its answers become the preferences and are kept.
    void ToonVoorkeuren();
    // Puts the window's present state, place and size into preferences about to be kept.
    void HoudVensterPlaats(TVoorkeuren& v) const;
    // Opens the page of a warning's link.
    bool OpenPagina(const QString& pad, int index);

    // The work of the actions (HoofdActies.cpp names it): each first commits the shown page
    // where it uses the declaration.
    void Afsluiten();
    void ToonInfo();
    void ToonLeesMij();
    void OngedaanMaken();
    void Knippen();
    void Kopieren();
    void Plakken();
    void Bestandsbeheer();
    void Converteren();
    void WijzigOpslaggebieden();
    void Importeren();
    void Afdrukken();
    void Afdrukinstellingen();
    void VerzendBtw();
    void VerzendIcp();
    void VerzendSuppletie();
    void StartZoz();
    void OpslagZoz();
    void VerificatieAlle();
    void VerificatieNieuwe();
    void Proxyserver();
    void Instellingenbestanden();
    void BtwCalculator();
    void Rekenmachine();

    // The folder of the office data, as the settings files hold it for the print-outs and
    // the submissions too; empty when none is set.
    std::filesystem::path KantoorMap();

    // A declaration handed over from outside (the command line, a second start, the desktop's
    // file manager): this year's is opened; last year's (.O20a) is offered for conversion into
    // this year's storage area, and the result is opened.
    void OpenVanBuiten(const QString& pad);
    bool ConverteerVorigJaar(const QString& pad);
    // Without a document and without recent files after start-up: a greeting that offers the
    // first step, a new client or last year's declarations converted.
    void BegroetBijEersteStart();

    // "Nieuw aangiftebestand" (Ctrl+N): a new declaration that is named, claimed and saved in the
    // storage area at once (GeefNaam); the window then starts on "Algemeen", also when cancelled.
    bool Nieuw() override;
    // Shows "Algemeen" with the focus in its first field (after New and Open).
    void BeginOpAlgemeen();
    // "Openen...": the open dialog, and on "Algemeen" when a declaration was opened.
    bool Openen() override;
    // "Nieuwe aangifte een naam geven", then the question whether a folder other than the storage
    // area becomes the storage area, then the file is claimed, saved and put in the recent list.
    // nieuw: a fresh declaration replaces the open one after the dialog (the open one is given up
    // as usual); otherwise the open, unnamed declaration keeps what was typed and the dialog
    // proposes the client's name. False when cancelled or refused.
    bool GeefNaam(bool nieuw);

    void ZetActies() override;
    void VulCaption() override;
    void BouwVyn() override;

    // Help: the manual in the help window, at the topic of a keyword (F1, "Help bij dit scherm",
    // the dialogs' Help buttons, messages that name a topic).
    void OpenHelp(const QString& trefwoord) override;
    HelpVenster* Helpvenster() const;
    // The local folder the manual is unpacked into: "HelpDir" of section "Algemeen", else the
    // folder "Help" beside the settings folder.
    QString LokaleHelpMap();
    // "Lokaal opslaggebied helpbestand": the user chooses the local help folder.
    void KiesLokaleHelpMap();
    // "S&upport desk e-mailen": the support mail's link, opened in the user's mail program
    // through the desktop. The address is the setting "SupportdeskEmail".
    QString HelpdeskLink(const QStringList& extra = {});
    void MailHelpDesk(const QStringList& extra = {});
    void MailSupportdesk(); // the menu's, without extra lines

protected:
    void RegistreerSubforms() override;
    void StartHetProgramma() override;
    void VerwerkIniBestand() override;
    void BepaalAlgemeneWaarschuwingen(TWarningList& lijst) override;
    // The client's name as a file name may hold it, else the framework's.
    QString VoorstelNaam() const override;

private:
    // The menus, toolbar and handlers, from the table of actions.
    void BouwMenus();
    // Takes over, once, an office folder an earlier version kept in the desktop's own settings.
    void NeemKantoorMapOver();
    // The hooks other parts of the program call back into the window through.
    void VerbindWerk();
    void Beheer(int modus);
    void Verzend(int soort);
    void Vies(bool alleenNieuwe);
    // Print-outs and submissions name the declaration's file, the import and VIES save into it:
    // without a file the user is told so and may name the declaration first. True when it has one.
    bool NaamVoorWerk();
    // Commits the shown page; false keeps the user there.
    bool PaginaVerlaten();
    // After work in a dialog of its own: the page shown binds again (the current period may have
    // changed), and the actions and caption follow. The changes themselves were recalculated and
    // announced by the document.
    void NaWerk();
    QString HuidigPaginaPad() const;

    bool benoemt_ = false; // the naming dialog is open
    QHash<QString, QAction*> acties_;
    QPointer<HelpVenster> help_;
};

} // namespace vaxito
