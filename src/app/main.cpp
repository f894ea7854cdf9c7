// The program: one main window per user. A second start hands its file to the running window,
// which comes to the front, and ends.

#include "app/TBTWHoofdForm.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

using namespace vaxito;

namespace {

// Per user: another user's running program is never reached.
QString InstantieNaam() {
    return QStringLiteral("Vaxito2021-") + QDir::home().dirName();
}

bool GeefAanLopende(const QString& bestand) {
    QLocalSocket s;
    s.connectToServer(InstantieNaam());
    if (!s.waitForConnected(500)) return false;
    s.write((bestand + QLatin1Char('\n')).toUtf8());
    s.waitForBytesWritten(500);
    s.disconnectFromServer();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vaxito2021Solo"));
    QApplication::setOrganizationName(QStringLiteral("Vaxito2021"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vaxito2021Solo"));
    const QStringList args = QApplication::arguments();
    const QString bestand = args.size() > 1 ? QFileInfo(args.at(1)).absoluteFilePath() : QString();

    if (GeefAanLopende(bestand)) return 0;
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server.listen(InstantieNaam())) {
        // A socket left by a crashed run: take it over. Failing that the program runs alone.
        QLocalServer::removeServer(InstantieNaam());
        server.listen(InstantieNaam());
    }

    ZetMeldingSink(std::make_shared<DialoogMeldingSink>());
    TBTWHoofdForm venster;
    QSettings instellingen;
    const QByteArray demo = qgetenv("VAXITO_DEMO_DIR");
    venster.opslagMap = demo.isEmpty()
                            ? (QDir::homePath() + QStringLiteral("/Vaxito2021")).toStdString()
                            : demo.toStdString();
    QString kantoor = instellingen.value(QStringLiteral("Vaxito2021Solo/Dir_Kantoor")).toString();
    if (kantoor.isEmpty())
        kantoor = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                  QStringLiteral("/Kantoor");
    venster.kantoorMap = kantoor.toStdString();
    venster.BouwVyn();
    venster.show();
    if (!bestand.isEmpty()) venster.Openen(bestand);

    QObject::connect(&server, &QLocalServer::newConnection, &venster, [&] {
        QLocalSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QLocalSocket::readyRead, &venster, [&venster, s] {
            const QString pad = QString::fromUtf8(s->readLine()).trimmed();
            if (venster.isMinimized()) venster.showNormal();
            venster.raise();
            venster.activateWindow();
            if (!pad.isEmpty() && venster.SluitDocumentAf()) venster.Openen(pad);
        });
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    });
    return app.exec();
}
