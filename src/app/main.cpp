// The program: one main window per user. A second start hands its document to the running
// window, which comes to the front and opens it, and ends.

#include "app/TBTWHoofdForm.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"
#include "framework/ui/TEnkeleInstantie.h"
#include "settings/ui/KeychainKluis.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <memory>

using namespace vaxito;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vaxito2021Solo"));
    QApplication::setOrganizationName(QStringLiteral("Vaxito2021"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vaxito2021Solo"));
    QApplication::setDesktopFileName(QStringLiteral("vaxito"));
    QIcon icoon;
    icoon.addFile(QStringLiteral(":/vaxito-48.png"));
    icoon.addFile(QStringLiteral(":/vaxito-256.png"));
    QApplication::setWindowIcon(icoon);
    const QStringList args = QApplication::arguments().mid(1);
    const QString document =
        args.isEmpty() ? QString() : QFileInfo(args.first()).absoluteFilePath();

    TEnkeleInstantie instantie;
    if (!instantie.Claim(document)) return 0;

    ZetMeldingSink(std::make_shared<DialoogMeldingSink>());
    TBTWHoofdForm venster;
    // The proxy password lives in the desktop's credential store, never in a file.
    venster.ZetWachtwoordkluis(std::make_shared<KeychainKluis>());
    const QByteArray demo = qgetenv("VAXITO_DEMO_DIR");
    venster.ZetOpslagMap(demo.isEmpty() ? QDir::homePath() + QStringLiteral("/Vaxito2021")
                                        : QString::fromLocal8Bit(demo));
    venster.ZetOpdrachtregel(args);
    venster.BouwVyn();
    venster.show();
    QObject::connect(&instantie, &TEnkeleInstantie::documentGevraagd, &venster,
                     [&venster](const QString& doc) { venster.OpenViaTweedeStart(doc); });
    return app.exec();
}
