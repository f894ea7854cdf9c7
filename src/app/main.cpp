// The program: one main window per user. A second start hands its document to the running
// window, which comes to the front and opens it, and ends.

#include "app/EersteStart.h"
#include "app/TBTWHoofdForm.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TEnkeleInstantie.h"
#include "settings/Instellingen.h"
#include "settings/ui/KeychainKluis.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace vaxito;

namespace {

const QString kHulpOptie = QStringLiteral("help");
const QString kVersieOptie = QStringLiteral("version");

void ZetOpties(QCommandLineParser& opties) {
    opties.setApplicationDescription(
        QStringLiteral("Vaxito 2021: de aangifte omzetbelasting, de suppletie en de opgaaf ICP "
                       "over 2021."));
    opties.addOption({{QStringLiteral("h"), kHulpOptie}, QStringLiteral("Toont deze hulp.")});
    opties.addOption({{QStringLiteral("v"), kVersieOptie},
                      QStringLiteral("Toont de versie van het programma.")});
    opties.addPositionalArgument(
        QStringLiteral("bestand"),
        QStringLiteral("Een aangifte (.O21a) om te openen, of een aangifte van vorig jaar (.O20a) "
                       "om om te zetten."),
        QStringLiteral("[bestand]"));
}

// --help and --version are answered without a display, before the window's application would
// connect to one. After "--" every word is a file name.
bool AlleenTekst(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0) return false;
        for (const char* optie : {"-h", "--help", "-v", "--version"})
            if (std::strcmp(a, optie) == 0) return true;
    }
    return false;
}

// Parses the arguments; answers the exit status when the program ends here (help, version or
// a wrong option), or -1 to go on.
int LeesOpties(QCommandLineParser& opties, const QStringList& argumenten) {
    ZetOpties(opties);
    const bool goed = opties.parse(argumenten);
    // Help and version answer even beside an option of Qt's that only the window knows.
    if (opties.isSet(kVersieOptie)) {
        std::printf("vaxito %s\n", VAXITO_VERSIE);
        return 0;
    }
    if (opties.isSet(kHulpOptie)) {
        std::fputs(qPrintable(opties.helpText()), stdout);
        return 0;
    }
    if (!goed) {
        std::fprintf(stderr, "vaxito: %s\n(zie vaxito --help)\n", qPrintable(opties.errorText()));
        return 1;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (AlleenTekst(argc, argv)) {
        QCoreApplication tekst(argc, argv);
        QCommandLineParser opties;
        const int code = LeesOpties(opties, QCoreApplication::arguments());
        return code < 0 ? 0 : code;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vaxito2021Solo"));
    QApplication::setOrganizationName(QStringLiteral("Vaxito2021"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vaxito2021Solo"));
    QApplication::setApplicationVersion(QStringLiteral(VAXITO_VERSIE));
    QApplication::setDesktopFileName(QStringLiteral("vaxito"));
    // The arguments as QApplication left them: its own options (-platform, -style) are taken.
    QCommandLineParser opties;
    if (const int code = LeesOpties(opties, QApplication::arguments()); code >= 0) return code;
    QIcon icoon;
    icoon.addFile(QStringLiteral(":/vaxito-48.png"));
    icoon.addFile(QStringLiteral(":/vaxito-256.png"));
    QApplication::setWindowIcon(icoon);
    const QStringList args = opties.positionalArguments();
    const QString document =
        args.isEmpty() ? QString() : QFileInfo(args.first()).absoluteFilePath();

    TEnkeleInstantie instantie;
    if (!instantie.Claim(document)) return 0;

    ZetMeldingSink(std::make_shared<DialoogMeldingSink>());
    // The storage area: as the settings name it, or on a first start in this user's documents,
    // written back for the next start and for vaxito-cli. The window does the same for the
    // office data.
    Instellingen instellingen;
    instellingen.CreateIniBestanden();
    TBTWHoofdForm venster;
    // The proxy password lives in the desktop's credential store, never in a file.
    venster.ZetWachtwoordkluis(std::make_shared<KeychainKluis>());
    const QByteArray demo = qgetenv("VAXITO_DEMO_DIR");
    if (!demo.isEmpty())
        venster.ZetOpslagMap(QString::fromLocal8Bit(demo));
    else
        venster.ZetOpslagMap(
            QString::fromStdString(ZorgVoorMap(instellingen, instelling::DirDitJaar,
                                               StandaardOpslagMap(QDir::homePath().toStdString()))
                                       .string()));
    // Last year's declaration is not opened as it is: it is offered for conversion once the
    // window stands.
    const bool vorigJaar = !document.isEmpty() && IsVorigJaarBestand(document);
    venster.ZetOpdrachtregel(vorigJaar ? QStringList() : args);
    venster.BouwVyn();
    venster.show();
    QObject::connect(&instantie, &TEnkeleInstantie::documentGevraagd, &venster,
                     [&venster](const QString& doc) { venster.OpenVanBuiten(doc); });
    QTimer::singleShot(0, &venster, [&venster, vorigJaar, document] {
        if (!vorigJaar || !venster.ConverteerVorigJaar(document)) venster.BegroetBijEersteStart();
    });
    return app.exec();
}
