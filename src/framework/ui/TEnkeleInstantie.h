#pragma once
// One running program per user: the first start listens on a local socket named after the
// application and the user; a second start hands its document path to the first, which comes to
// the front and opens it, and then ends. The socket is only reachable for the same user, and a
// peer of another user is refused.

#include <QObject>
#include <QString>

class QLocalServer;

namespace vaxito {

class TEnkeleInstantie : public QObject {
    Q_OBJECT
public:
    explicit TEnkeleInstantie(const QString& toepassing = QStringLiteral("Vaxito2021"),
                              QObject* parent = nullptr);
    ~TEnkeleInstantie() override;

    // True when this is the only instance (it now listens); false when another instance runs
    // and took the document over. When the socket cannot be made the program goes on alone.
    bool Claim(const QString& document);
    QString Naam() const { return naam_; }

signals:
    // A second start asked for its document (empty: only to come to the front).
    void documentGevraagd(const QString& document);

private:
    void NieuweVerbinding();
    QString naam_;
    QLocalServer* server_ = nullptr;
};

} // namespace vaxito
