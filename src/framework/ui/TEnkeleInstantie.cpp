#include "framework/ui/TEnkeleInstantie.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

// The socket's place: this user's runtime folder, which no other user can enter, when the
// session has one; otherwise the shared temporary folder under a name with the user's in it.
QString SocketNaam(const QString& toepassing) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!runtime.isEmpty() && runtime.startsWith('/') && ::stat(runtime.constData(), &st) == 0 &&
        S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
        return QString::fromLocal8Bit(runtime) + QLatin1Char('/') + toepassing;
    return toepassing + QLatin1Char('-') + Gebruiker();
}

} // namespace

TEnkeleInstantie::TEnkeleInstantie(const QString& toepassing, QObject* parent)
    : QObject(parent), naam_(SocketNaam(toepassing)) {}

TEnkeleInstantie::~TEnkeleInstantie() = default;

bool TEnkeleInstantie::Claim(const QString& document) {
    QLocalSocket eerste;
    eerste.connectToServer(naam_);
    // The document goes only to a program of this user: a socket that another user put in the
    // shared folder under this name is left alone.
    if (eerste.waitForConnected(1000) && ZelfdeGebruiker(&eerste)) {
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
