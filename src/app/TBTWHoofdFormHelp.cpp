// The main window's help: the manual in the help window, the local help folder and the mail to
// the support desk.

#include "app/TBTWHoofdForm.h"

#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "foundation/Systeem.h"
#include "framework/HelpdeskMail.h"
#include "framework/ui/HelpVenster.h"
#include "settings/Instellingen.h"
#include "storage/ui/MapKiezer.h"
#include "submission/Zoz.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <fstream>
#include <sstream>

#ifndef VAXITO_VERSIE
// Default version for the support mail, used when the build defines none.
#define VAXITO_VERSIE "1.0.0"
#endif

namespace vaxito {

namespace {

// Settings hold Windows-1252 text; this converts it for Qt.
QString Utf8(const std::string& cp1252) {
    return QString::fromStdString(Cp1252NaarUtf8(cp1252));
}

QString StandaardHelpMap(Instellingen& s) {
    // The default help folder is "Help" inside the parent of the settings folder, so it sits
    // beside that folder.
    return QString::fromStdString((s.InstellingenMap().parent_path() / "Help").string());
}

} // namespace

HelpVenster* TBTWHoofdForm::Helpvenster() const {
    return help_;
}

QString TBTWHoofdForm::LokaleHelpMap() {
    const QString ingesteld = Utf8(Settings().Lees(instelling::HelpDir));
    // A blank or whitespace-only setting means the default folder.
    return ingesteld.trimmed().isEmpty() ? StandaardHelpMap(Settings()) : ingesteld;
}

void TBTWHoofdForm::OpenHelp(const QString& trefwoord) {
    // The help window is created on first use. If it cannot load its manual, the error is reported
    // and no window is kept. help_ is a QPointer, so it turns null when the window is deleted, and
    // the next call builds a new one.
    if (!help_) {
        auto* venster = new HelpVenster(LokaleHelpMap(), HuidigeTaal(), this);
        if (!venster->Gereed()) {
            ErrorMessage(Utf8NaarCp1252("Fout in SetHelpBestand:\r\n" +
                                        venster->Fout().toStdString() +
                                        "\r\nGeen hulp beschikbaar."));
            delete venster;
            return;
        }
        help_ = venster;
        connect(this, &TVynHoofdForm::taalGewijzigd, venster, &HelpVenster::ZetTaal);
    }
    // Over a modal dialog the help window must take input itself, so it is modal as well while
    // that dialog is open, and an ordinary window again otherwise.
    const Qt::WindowModality modaliteit =
        QApplication::activeModalWidget() && QApplication::activeModalWidget() != help_
            ? Qt::ApplicationModal
            : Qt::NonModal;
    // Qt ignores a modality change on a visible window, so the window is hidden before the change.
    if (help_->windowModality() != modaliteit) {
        help_->hide();
        help_->setWindowModality(modaliteit);
    }
    help_->ToonOnderwerp(trefwoord);
}

void TBTWHoofdForm::KiesLokaleHelpMap() {
    const auto map = KiesMap(this, QStringLiteral("Lokaal opslaggebied helpbestand"),
                             Utf8NaarCp1252(LokaleHelpMap().toStdString()));
    // An empty result means the user cancelled.
    if (!map) return;
    const QString gekozen = Utf8(*map);
    // A folder that cannot be written to is refused and the setting is left unchanged.
    if (!QFileInfo(gekozen).isWritable()) {
        ToonMelding(Utf8NaarCp1252("In het gekozen opslaggebied (" + gekozen.toStdString() +
                                   ") kan het helpbestand niet worden geplaatst: "
                                   "de map is niet beschrijfbaar."),
                    MeldingSoort::Fout);
        return;
    }
    // The default folder is not stored, so that it follows the settings folder.
    const bool standaard =
        QDir(gekozen).absolutePath() == QDir(StandaardHelpMap(Settings())).absolutePath();
    Settings().Schrijf(instelling::HelpDir, standaard ? "" : *map);
    // The help window opens again from the new folder.
    delete help_;
}

QString TBTWHoofdForm::HelpdeskLink(const QStringList& extra) {
    Instellingen& s = Settings();
    HelpdeskGegevens g;
    g.programma = Constanten().toepassing + " " + VAXITO_VERSIE;
    g.systeem = WindowsVersieTekst();
    g.programmaPad = QCoreApplication::applicationFilePath().toStdString();
    g.lokaleInstellingen = s.GeefLokaleIniNaam().string();
    g.netwerkInstellingen = Cp1252NaarUtf8(s.GeefNetwerkIniNaam());
    g.opslaggebied = OpslagMap().toStdString();
    ZozMappen mappen;
    std::string fout;
    // If the module folders cannot be read, their error text takes the place of the module folder
    // in the mail.
    if (LeesZozMappen(s, mappen, fout)) {
        g.moduleMap = mappen.data.string();
        if (ZozGeinstalleerd(mappen.programma)) {
            std::ostringstream versie;
            versie << ZozVersie(mappen.programma);
            g.module.push_back("ECM versie: " + versie.str());
            g.module.push_back(std::string("ECM modus: ") +
                               (ZozDatabaseModus(mappen.programma) ? "database" : "solo"));
            g.module.push_back("ECM programma: " + mappen.programma.string());
        } else {
            g.module.push_back("ECM programma: (" + mappen.programma.string() +
                               ") - programmabestand niet gevonden");
        }
    } else {
        g.moduleMap = Cp1252NaarUtf8(fout);
    }
    for (const QString& r : extra) g.extra.push_back(r.toStdString());
    // Only the first part of the log fits into the mail; a large log is not read whole.
    if (std::ifstream in(LogBestandsNaam(), std::ios::binary); in) {
        // At most 4096 bytes are read. gcount then trims the buffer to what was actually read, so
        // a 1000-byte log gives 1000 bytes.
        std::string log(4096, '\0');
        in.read(log.data(), static_cast<std::streamsize>(log.size()));
        log.resize(static_cast<std::size_t>(in.gcount()));
        g.foutenlog = Cp1252NaarUtf8(log);
    }
    const std::string adres = Cp1252NaarUtf8(s.Lees(instelling::SupportdeskEmail));
    const std::string onderwerp = Constanten().sectie + " " + VAXITO_VERSIE;
    return QString::fromStdString(HelpdeskMailLink(adres, onderwerp, HelpdeskRegels(g)));
}

void TBTWHoofdForm::MailHelpDesk(const QStringList& extra) {
    try {
        // openUrl returning false means no mail program took the link.
        if (!QDesktopServices::openUrl(QUrl(HelpdeskLink(extra))))
            ToonMelding("Er is geen e-mailprogramma gevonden om het bericht aan de supportdesk "
                        "te openen.",
                        MeldingSoort::Fout);
    } catch (const std::exception& e) {
        // Exceptions while building the link are reported rather than passed on.
        ErrorMessage(std::string("Fout in MailHelpDesk: %0D%0A") + e.what());
    }
}

void TBTWHoofdForm::MailSupportdesk() {
    MailHelpDesk();
}

} // namespace vaxito
