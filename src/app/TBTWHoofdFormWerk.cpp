// The main window's actions whose work lives in the other parts of the program: the file manager
// and year conversion, the ICP import, printing, submitting, VIES, the settings dialogs and the
// VAT calculator. Each first commits the shown page, so nothing typed is left behind, and
// afterwards shows what the work changed.

#include "app/TBTWHoofdForm.h"

#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/Melding.h"
#include "framework/VoorkeurKeuzes.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynSubForm.h"
#include "framework/ui/TfrmInstellingen.h"
#include "import/ui/TCVSParserDlg.h"
#include "printing/ui/TAfdrukDlg.h"
#include "printing/ui/TfrmPrIns.h"
#include "settings/Instellingen.h"
#include "settings/ui/TProxysettings.h"
#include "settings/ui/TdlgIniInstellingen.h"
#include "storage/TBtwStream.h"
#include "storage/ui/MapKiezer.h"
#include "storage/ui/TdlgOpslaggebieden.h"
#include "storage/ui/TfrmFile.h"
#include "submission/TXbrl_Btw.h"
#include "submission/Zoz.h"
#include "submission/ui/TdlgMaakVerzending.h"
#include "submission/ui/TfrmZoz.h"
#include "tools/ui/TdlgBtwCalculator.h"
#include "vatnumbers/Landen.h"
#include "vies/ui/TDialogBtwIclSoapcheck.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <sstream>

namespace vaxito {

namespace {

// The grid's calculator: the VAT calculator, started with the cell's amount, whose chosen amount
// goes back into the cell.
void OpenRekenmachineVoorGrid(const TKolomGrid::RekenmachineVerzoek& verzoek) {
    std::optional<long double> start;
    std::string tekst;
    for (char c : verzoek.start)
        if (c != '.' && c != ' ') tekst += c == ',' ? '.' : c;
    if (!tekst.empty()) {
        std::istringstream in(tekst);
        long double waarde = 0;
        if (in >> waarde) start = waarde;
    }
    long double gekozen = 0;
    if (!OpenBtwCalculator(verzoek.ouder, start, verzoek.plak ? &gekozen : nullptr)) return;
    if (!verzoek.plak) return;
    std::ostringstream uit;
    uit.setf(std::ios::fixed);
    uit.precision(2);
    uit << gekozen;
    std::string waarde = uit.str();
    for (char& c : waarde)
        if (c == '.') c = ',';
    verzoek.plak(waarde);
}

std::vector<TKolomGrid::Land> LandenVoorGrid(int /*soort*/) {
    std::vector<TKolomGrid::Land> lijst;
    for (const IcpLand& l : IcpLanden()) lijst.emplace_back(l.code, Cp1252NaarUtf8(l.naam));
    return lijst;
}

} // namespace

bool TBTWHoofdForm::PaginaVerlaten() {
    // The page is committed for the work, not left.
    QScopedValueRollback<int> werk(documentWerk_, documentWerk_ + 1);
    TVynSubForm* sub = HuidigeSubform();
    return !sub || sub->VerlaatPagOk();
}

bool TBTWHoofdForm::NaamVoorWerk() {
    if (HeeftDocument()) return true;
    if (ToonMelding("Deze aangifte heeft nog geen naam.\r\nAfdrukken, verzenden, importeren en "
                    "BTW-nummers controleren kan pas als de aangifte een naam heeft en is "
                    "opgeslagen.\r\n\r\nWilt u de aangifte nu een naam geven?",
                    MeldingSoort::Bevestiging, kJa | kNee) != mrYes)
        return false;
    return GeefNaam(false);
}

void TBTWHoofdForm::NaWerk() {
    if (!HeeftDocument()) return;
    if (TVynSubForm* sub = HuidigeSubform()) sub->Ververs();
    ZetActies();
    VulCaption();
}

void TBTWHoofdForm::HoudVensterPlaats(TVoorkeuren& v) const {
    // Sizes are kept at 96 dpi.
    const double dpi = std::max(1.0, static_cast<double>(logicalDpiY()));
    v.windowsState = isMaximized() ? "Maximaal" : "Normaal";
    v.posX = x();
    v.posY = y();
    v.breedte = static_cast<int>(std::lround(width() * 96 / dpi));
    v.hoogte = static_cast<int>(std::lround(height() * 96 / dpi));
}

void TBTWHoofdForm::ToonVoorkeuren() {
    if (!PaginaVerlaten()) return;
    const TVoorkeuren oud = Voorkeuren();
    const QRect scherm = screen()->availableGeometry();
    const double dpi = std::max(1.0, static_cast<double>(logicalDpiY()));
    // The font sizes this screen allows: from 8 points at 96 dpi to what still fits the window.
    const int minSchaal = static_cast<int>(std::lround(8 * dpi / 96));
    const int maxSchaal = std::min(scherm.width() / 95, scherm.height() / 71);
    const bool vies = Settings().LeesGetal(instelling::GeavanceerdeViesCheck) != 0;
    const bool logTijden = Settings().LeesGetal(instelling::LogTime) != 0;
    TfrmInstellingen dlg(
        KeuzesVan(oud), minSchaal, maxSchaal, vies, logTijden,
        [this](const QString& trefwoord) { OpenHelp(trefwoord); }, this);
    dlg.opKleur = [this](char letter) { ZetKleurSchema(letter); };
    dlg.opTaal = [this](int taal) { ZetTaal(taal); };
    dlg.opViesGeavanceerd = [this](bool aan) {
        Settings().Schrijf(instelling::GeavanceerdeViesCheck, aan ? "1" : "0");
    };
    dlg.opLogTijden = [this](bool aan) {
        Settings().Schrijf(instelling::LogTime, aan ? "1" : "0");
    };
    dlg.exec();
    TVoorkeuren v = VoorkeurenUit(dlg.Keuzes(), oud);
    if (v.formGrootte == oud.formGrootte) {
        HoudVensterPlaats(v);
    } else {
        v.windowsState = isMaximized() ? "Maximaal" : "Normaal";
        // A new size gives the window the size that goes with it, kept on the screen.
        v.breedte = v.formGrootte * 95;
        v.hoogte = v.formGrootte * 71;
        const int b = static_cast<int>(std::lround(v.breedte * dpi / 96));
        const int h = static_cast<int>(std::lround(v.hoogte * dpi / 96));
        v.posX = std::min(x(), std::max(0, scherm.width() - b));
        v.posY = std::min(y(), std::max(0, scherm.height() - h));
    }
    BewaarVoorkeuren(v);
}

void TBTWHoofdForm::VerbindWerk() {
    TKolomGrid::ZetRekenmachineOpener(&OpenRekenmachineVoorGrid);
    TKolomGrid::ZetLandenLijst(&LandenVoorGrid);
    TfrmPrIns::ZetSchermValuta([venster = QPointer<TBTWHoofdForm>(this)](bool metSymbool) {
        if (!venster) return;
        TVoorkeuren v = venster->Voorkeuren();
        venster->HoudVensterPlaats(v);
        v.eenvoudigValutaSymbool = !metSymbool;
        venster->BewaarVoorkeuren(v);
    });
}

void TBTWHoofdForm::Beheer(int modus) {
    if (!PaginaVerlaten()) return;
    // The open declaration is given up first (saved or not as the user answers, its lock
    // released), so the file manager lists it as free and may copy, move or rename it.
    const QString vorige = HuidigDocument();
    if (!SluitDocumentAf()) return;
    const auto pad =
        ToonBestandsbeheer(this, Settings(), static_cast<TBestandsbeheer::Modus>(modus));
    // The storage area as the file manager left it: opening a declaration from another folder
    // does not make that folder the storage area.
    const std::string map = Cp1252NaarUtf8(Settings().Lees(instelling::DirDitJaar));
    bool geopend = pad && OpenBestand(QString::fromStdString(pad->string()));
    // Nothing chosen: the declaration given up is taken back, when it is still there.
    std::error_code ec;
    if (!geopend && !vorige.isEmpty() &&
        std::filesystem::exists(AangifteBestand(vorige.toStdString()), ec))
        geopend = OpenBestand(vorige);
    if (!geopend) TVynHoofdForm::Nieuw();
    if (!map.empty()) {
        ZetOpslagMap(QDir::cleanPath(QString::fromStdString(map)));
        BijwerkenRecent();
    }
}

void TBTWHoofdForm::Bestandsbeheer() {
    Beheer(TBestandsbeheer::kBeheer);
}

void TBTWHoofdForm::Converteren() {
    Beheer(TBestandsbeheer::kConversie);
}

void TBTWHoofdForm::WijzigOpslaggebieden() {
    ToonOpslaggebieden(this, Settings());
}

void TBTWHoofdForm::Importeren() {
    if (AlleenLezen() || !PaginaVerlaten() || !NaamVoorWerk()) return;
    const QString begin = QString::fromStdString(Settings().Lees(instelling::DirImport));
    QString map;
    if (ToonIcpImport(Document(), this, begin, &map, [this](const QString& t) { OpenHelp(t); })) {
        if (!map.isEmpty())
            Settings().Schrijf(instelling::DirImport, Utf8NaarCp1252(map.toStdString()));
        NaWerk();
    }
}

void TBTWHoofdForm::Afdrukken() {
    if (!PaginaVerlaten() || !NaamVoorWerk()) return;
    ToonAfdrukDialoog(Document(), Settings(), this);
    NaWerk();
}

void TBTWHoofdForm::Afdrukinstellingen() {
    ToonAfdrukInstellingen(Settings(), this);
}

void TBTWHoofdForm::Verzend(int soort) {
    // A submission is stamped in the declaration, which therefore needs a file.
    if (!PaginaVerlaten() || !NaamVoorWerk()) return;
    MaakVerzending(this, Document(), Settings(), soort, [this](const TWaarschuwing& w) {
        OpenPagina(QString::fromStdString(w.pagina), w.index);
    });
    NaWerk();
}

void TBTWHoofdForm::VerzendBtw() {
    Verzend(kXbrlAangifte);
}

void TBTWHoofdForm::VerzendIcp() {
    Verzend(kXbrlIcp);
}

void TBTWHoofdForm::VerzendSuppletie() {
    Verzend(kXbrlSuppletie);
}

void TBTWHoofdForm::StartZoz() {
    ShowZOZ(this, Settings());
}

void TBTWHoofdForm::OpslagZoz() {
    ZozMappen mappen;
    std::string fout;
    LeesZozMappen(Settings(), mappen, fout);
    const auto map = KiesMap(this, QStringLiteral("Opslaggebied Elektronische Communicatie Module"),
                             Utf8NaarCp1252(mappen.data.string()));
    if (!map) return;
    if (!ZetZozDataMap(Settings(), Cp1252NaarUtf8(*map), fout))
        ToonMelding(fout, MeldingSoort::Fout);
}

void TBTWHoofdForm::Vies(bool alleenNieuwe) {
    if (AlleenLezen() || !PaginaVerlaten() || !NaamVoorWerk()) return;
    if (ToonViesControle(Document(), Settings(), alleenNieuwe, this,
                         [this](const QString& t) { OpenHelp(t); }) > 0)
        NaWerk();
}

void TBTWHoofdForm::VerificatieAlle() {
    Vies(false);
}

void TBTWHoofdForm::VerificatieNieuwe() {
    Vies(true);
}

void TBTWHoofdForm::Proxyserver() {
    ToonProxyInstellingen(this, Settings(), [this](const QString& t) { OpenHelp(t); });
}

void TBTWHoofdForm::Instellingenbestanden() {
    // A new central settings file takes effect at the next start.
    if (ToonIniInstellingen(this, Settings(), [this](const QString& t) { OpenHelp(t); }))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TBTWHoofdForm::BtwCalculator() {
    OpenBtwCalculator(this);
}

void TBTWHoofdForm::Rekenmachine() {
    // In a grid the calculator is bound to it, so that its result can go into the cell.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* grid = qobject_cast<TKolomGrid*>(w)) {
            grid->VoerUit(MenuActie::Rekenmachine);
            return;
        }
    if (TVynSubForm* sub = HuidigeSubform())
        sub->Rekenmachine();
    else
        OpenBtwCalculator(this);
}

} // namespace vaxito
