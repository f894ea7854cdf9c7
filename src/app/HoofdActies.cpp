/*
 * Holds the main window's action table as one static array, rows in menu order, and hands it out
 * as a read-only span through HoofdActies. Each row is aggregate-initialised positionally in
 * HoofdActie's field order; trailing fields a row leaves out take their defaults, so a short row
 * has no separator, no toolbar place, no icon and no focused-field behaviour. A name may appear in
 * more than one row, as axAfdrukinstellingen does, to place one action in two menus; a row of rule
 * Kader with null text only gives such an action its place.
 */
#include "app/HoofdActies.h"

#include "app/TBTWHoofdForm.h"

#include <array>

namespace vaxito {
namespace {

using R = ActieRegel;
using V = TBTWHoofdForm;
using Q = QStyle;

// Menu captions shared by the rows, so all rows of one menu point at the same string; the "&"
// marks the letter Qt underlines and uses as the menu's Alt mnemonic, as in "&Bestand" (Alt+B) and
// "B&ewerken" (Alt+E), which keeps the two B menus apart.
const char* const kBestand = "&Bestand";
// In the four Bewerken rows the 0 and SP_CustomBase are the defaults, written out only so that the
// positional list reaches the last field, veld, which is true for undo, cut, copy and paste.
const char* const kBewerken = "B&ewerken";
// axVerzendBTWSUP alone uses rule Suppletie in this menu, so ActieBruikbaar enables it only when
// the state marks a supplement as sendable.
const char* const kVerzenden = "&Verzenden";
const char* const kInstellingen = "&Instellingen";
const char* const kExtra = "E&xtra";
// The six captions' mnemonics B, E, V, I, X and H are all distinct, so each menu opens with its
// own Alt key.
const char* const kHelp = "&Help";

// In menu order. A row without text only gives a place in a menu to an action that is the
// framework's own, or that an earlier row defines: the reopen items ("axReopen"), and the print
// settings, which are in two menus.
const std::array kActies = std::to_array<HoofdActie>({
    {"axNieuw", kBestand, nullptr, nullptr, true, R::Kader, nullptr, false, 11, Q::SP_FileIcon},
    {"axOpenen", kBestand, nullptr, nullptr, true, R::Kader, nullptr, false, 12,
     Q::SP_DialogOpenButton},
    {"axOpslaan", kBestand, nullptr, nullptr, true, R::Kader, nullptr, false, 14,
     Q::SP_DialogSaveButton},
    {"axOpslaanAls", kBestand, nullptr, nullptr, true, R::Kader, nullptr},
    {"acPrulBTW", kBestand, "Pr&ullenbak / verwijderde klanten", nullptr, false, R::Altijd,
     nullptr},
    {"axConverteren", kBestand, "&Converteren...", nullptr, true, R::Altijd, &V::Converteren, true},
    {"axMigratieManager", kBestand, "&Migratie manager", nullptr, false, R::Altijd, nullptr},
    {"axSoloToDatabase", kBestand, "Solo &bestanden in database plaatsen..", nullptr, false,
     R::Altijd, nullptr},
    {"axImporteren", kBestand, "&Importeren externe ICP-gegevens...", nullptr, true, R::Schrijfbaar,
     &V::Importeren},
    {"axBestandsbeheerGroot", kBestand, "&Bestandsbeheer...", nullptr, true, R::Altijd,
     &V::Bestandsbeheer, false, 13, Q::SP_DirIcon},
    // The printer is chosen in the system's print dialog when printing.
    {"axPrinterinstellingen", kBestand, "P&rinterinstellingen...", nullptr, false, R::Altijd,
     nullptr, true},
    {"axAfdrukinstellingen", kBestand, "&Afdrukinstellingen...", nullptr, true, R::Altijd,
     &V::Afdrukinstellingen},
    {"axAfdrukken", kBestand, "A&fdrukken...", "Ctrl+P; Ctrl+Shift+F12", true, R::MetAangifte,
     &V::Afdrukken, false, 21, Q::SP_FileDialogDetailedView},
    // The screen print (Alt+F12) is the framework's own.
    {"axSchermafdruk", kBestand, nullptr, nullptr, true, R::Kader, nullptr},
    {"axLogin", kBestand, "Inlo&ggen als andere gebruiker", nullptr, false, R::Altijd, nullptr,
     true},
    {"axAfsluiten", kBestand, "Afs&luiten", "Alt+F4", true, R::Altijd, &V::Afsluiten},
    {"axReopen", kBestand, nullptr, nullptr, true, R::Kader, nullptr, true},

    {"axOngedaanMaken", kBewerken, "&Ongedaan maken", "Ctrl+Z", true, R::Altijd, &V::OngedaanMaken,
     false, 0, Q::SP_CustomBase, true},
    {"axKnippen", kBewerken, "&Knippen", "Ctrl+X", true, R::Altijd, &V::Knippen, true, 0,
     Q::SP_CustomBase, true},
    {"axKopieren", kBewerken, "Ko&piëren", "Ctrl+C", true, R::Altijd, &V::Kopieren, false, 0,
     Q::SP_CustomBase, true},
    {"axPlakken", kBewerken, "P&lakken", "Ctrl+V", true, R::Altijd, &V::Plakken, false, 0,
     Q::SP_CustomBase, true},

    {"axVerzendBtw", kVerzenden, "&Verzendbestand BTW-aangifte aanmaken ...", nullptr, true,
     R::MetAangifte, &V::VerzendBtw},
    {"axVerzendIcp", kVerzenden, "V&erzendbestand ICP-opgaaf aanmaken ...", nullptr, true,
     R::MetAangifte, &V::VerzendIcp},
    {"axVerzendBTWSUP", kVerzenden, "Ve&rzendbestand BTW-suppletie aanmaken ...", nullptr, true,
     R::Suppletie, &V::VerzendSuppletie},
    {"axStartZOZ", kVerzenden, "Start Elektron&ische Communicatie Module", "Ctrl+Alt+C", true,
     R::Altijd, &V::StartZoz, true},

    {"axKantoorgegevens", kInstellingen, "&Kantoorgegevens...", nullptr, true, R::Altijd,
     &V::ToonKantoorgegevens},
    {"axOpslaggebieden", kInstellingen, "&Opslaggebieden wijzigen...", nullptr, true, R::Altijd,
     &V::WijzigOpslaggebieden, true},
    {"axInstellingenbestanden", kInstellingen, "I&nstellingenbestanden..", nullptr, true, R::Altijd,
     &V::Instellingenbestanden},
    {"axLokaleHelpMap", kInstellingen, "Lokaal op&slaggebied helpbestand", nullptr, true, R::Altijd,
     &V::KiesLokaleHelpMap},
    {"axOpslagZOZ", kInstellingen, "O&pslaggebieden Elektronische Communicatie Module...", nullptr,
     true, R::Altijd, &V::OpslagZoz},
    {"axProxyserver", kInstellingen, "P&roxyserver", nullptr, true, R::Altijd, &V::Proxyserver,
     true},
    {"axAfdrukinstellingen", kInstellingen, nullptr, nullptr, true, R::Kader, nullptr, true},
    {"axVoorkeuren", kInstellingen, "&Voorkeuren...", nullptr, true, R::Altijd, &V::ToonVoorkeuren},
    {"axGebruiker", kInstellingen, "&Gebruiker...", nullptr, false, R::Altijd, nullptr, true},
    {"axVrijgevenAangiftebestanden", kInstellingen, "Vri&jgeven aangiftebestanden", nullptr, false,
     R::Altijd, nullptr},
    {"axOntdubbelFi", kInstellingen, "D&ubbele fi-nummers verwijderen", nullptr, false, R::Altijd,
     nullptr, true},
    {"axHerstelVerbinding", kInstellingen, "V&erbinding  met de database herstellen", nullptr,
     false, R::Altijd, nullptr},
    {"axDocumenteigenschappen", kInstellingen, "&Documenteigenschappen...", nullptr, false,
     R::Altijd, nullptr},

    {"axZoeken", kExtra, "&Zoeken...", "F3", true, R::Altijd, nullptr, false, 42,
     Q::SP_FileDialogContentsView},
    {"axRekenmachine", kExtra, "&Rekenmachine", "F5", true, R::Altijd, &V::Rekenmachine, true, 41,
     Q::SP_ComputerIcon},
    {"axBtwCalculator", kExtra, "BTW calculator", nullptr, true, R::Altijd, &V::BtwCalculator},
    {"axOverzicht", kExtra, "&Overzicht", nullptr, false, R::Altijd, nullptr, true},
    {"axVerificatieAlle", kExtra, "&Verificatie alle BTW-nummers", "F4", true, R::Schrijfbaar,
     &V::VerificatieAlle},
    {"axVerificatieNieuwe", kExtra, "V&erificatie nieuwe BTW-nummers", nullptr, true,
     R::Schrijfbaar, &V::VerificatieNieuwe},
    {"axWaarschuwingen", kExtra, "&Waarschuwingen", "F7", true, R::Altijd, &V::ToonWaarschuwingen,
     false, 31, Q::SP_MessageBoxWarning},
    {"axNotitie", kExtra, nullptr, nullptr, true, R::Kader, nullptr, false, 43,
     Q::SP_FileDialogInfoView},
    {"axAlmanakLinkEditor", kExtra, "&AlmanakLinkEditor", nullptr, false, R::Altijd, nullptr},
    {"axMigratieServerURL", kExtra, "MigratieServerURL", nullptr, false, R::Altijd, nullptr},
    {"axSyncAangifte", kExtra, "Jaardossiers BTW en ICP naar Tavenor sturen", nullptr, false,
     R::Altijd, nullptr},
    {"axTaalkeuze", kExtra, "&Taalkeuze", nullptr, false, R::Altijd, nullptr},

    // "Help bij dit scherm" (F1) is the framework's own: it opens the topic of the page shown.
    {"axHelp", kHelp, nullptr, nullptr, true, R::Kader, nullptr, false, 53, Q::SP_DialogHelpButton},
    {"axAlmanak", kHelp, "&Almanak", "Shift+F1", true, R::Altijd, nullptr, false, 51,
     Q::SP_DriveNetIcon},
    {"axHelpOnderwerpen", kHelp, "&Onderwerpen in help", "Ctrl+F1", false, R::Altijd, nullptr},
    {"axWWWvynmoorFiscaal", kHelp, "&Website", nullptr, true, R::Altijd, nullptr, true},
    {"axOnlineUpdateCheck", kHelp, "O&nline updatecheck...", nullptr, true, R::Altijd, nullptr},
    {"axProductservice", kHelp, "RSS &Productservice", nullptr, true, R::Altijd, nullptr},
    {"axWWWTaxaris", kHelp, "&Taxaris - Professional", nullptr, true, R::Altijd, nullptr, false, 52,
     Q::SP_DriveNetIcon},
    {"axEmailHelpDesk", kHelp, "S&upport desk e-mailen", nullptr, true, R::Altijd,
     &V::MailSupportdesk},
    {"axLeesMij", kHelp, "Lee&smij", nullptr, true, R::Altijd, &V::ToonLeesMij, true},
    {"axDatabaseInfo", kHelp, "&Database-info", nullptr, false, R::Altijd, nullptr},
    {"axInfo", kHelp, "&Info", "Ctrl+Shift+F1", true, R::Altijd, &V::ToonInfo},

    // Outside the menus and the toolbar.
    {"axShowErrorLog", nullptr, "Lijst met foutmeldingen", "Ctrl+Shift+F7", true, R::Altijd,
     &V::ToonFoutenlijst},
    {"axSpaarCalculator", nullptr, "Spaarcalculator", "Ctrl+Shift+F5", true, R::Altijd, nullptr},
    {"axNieuws", nullptr, "RSS Belastingadvies", nullptr, true, R::Altijd, nullptr},
    {"axEmailAlertService", nullptr, "E-mail alertservice...", nullptr, true, R::Altijd, nullptr},
    {"axRefresh", nullptr, "Vernieuw zoekopdracht", nullptr, false, R::Altijd, nullptr},
});

} // namespace

// The span views the static array, so it stays valid for the whole run, and its size comes from
// std::to_array's deduction, so adding a row changes no count. Reading one row, axAfdrukken: menu
// Bestand, keys Ctrl+P and Ctrl+Shift+F12, visible, rule MetAangifte, work Afdrukken, no
// separator, toolbar 21 = group 2 place 1, icon SP_FileDialogDetailedView. The toolbar number, not
// the row position, gives the place: axBestandsbeheerGroot's 13 falls between axOpenen's 12 and
// axOpslaan's 14 though its row comes after both.
std::span<const HoofdActie> HoofdActies() {
    return kActies;
}

} // namespace vaxito
