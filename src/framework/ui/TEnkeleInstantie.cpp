#include "framework/ui/TEnkeleInstantie.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vaxito {

namespace {

constexpr qint64 kMaxRegel = 4096; // a path, never more

QString Gebruiker() {
    if (const passwd* pw = ::getpwuid(::getuid())) return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(::getuid());
}

// The peer of a local connection runs as this user.
bool ZelfdeGebruiker(const QLocalSocket* s) {
    ucred cred{};
    socklen_t lengte = sizeof cred;
    if (::getsockopt(static_cast<int>(s->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred,
                     &lengte) != 0)
        return false;
    return cred.uid == ::getuid();
}

} // namespace

TEnkeleInstantie::TEnkeleInstantie(const QString& toepassing, QObject* parent)
    : QObject(parent), naam_(toepassing + QLatin1Char('-') + Gebruiker()) {}

TEnkeleInstantie::~TEnkeleInstantie() = default;

bool TEnkeleInstantie::Claim(const QString& document) {
    QLocalSocket eerste;
    eerste.connectToServer(naam_);
    if (eerste.waitForConnected(1000)) {
        eerste.write(document.toUtf8() + '\n');
        eerste.flush();
        eerste.waitForBytesWritten(2000);
        // Wait until the running instance took it, so that this process may end.
        if (eerste.waitForReadyRead(5000)) return false;
        if (eerste.state() == QLocalSocket::ConnectedState || eerste.bytesAvailable() > 0)
            return false;
        // No answer: that instance hangs or ended; this one goes on by itself.
    }
    // A socket file left by an instance that crashed is removed before listening.
    QLocalServer::removeServer(naam_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(naam_)) return true;
    connect(server_, &QLocalServer::newConnection, this, &TEnkeleInstantie::NieuweVerbinding);
    return true;
}

void TEnkeleInstantie::NieuweVerbinding() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        if (!ZelfdeGebruiker(s)) {
            s->abort();
            continue;
        }
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->canReadLine()) {
                if (s->bytesAvailable() > kMaxRegel) s->abort();
                return;
            }
            const QString document = QString::fromUtf8(s->readLine(kMaxRegel)).trimmed();
            s->write("ok\n");
            s->flush();
            s->disconnectFromServer();
            emit documentGevraagd(document);
        });
    }
}

} // namespace vaxito
