#include "settings/ui/KeychainKluis.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include <memory>

namespace vaxito {

namespace {

// Runs a keychain job to its end. The job answers through the event loop (the store may ask the
// user to unlock it), so the window keeps painting meanwhile.
QKeychain::Error Voer(QKeychain::Job& job) {
    job.setAutoDelete(false);
    // Never the library's plain-text fallback: a password does not go into a file.
    job.setInsecureFallback(false);
    QEventLoop lus;
    QObject::connect(&job, &QKeychain::Job::finished, &lus, &QEventLoop::quit);
    job.start();
    lus.exec();
    return job.error();
}

} // namespace

KeychainKluis::KeychainKluis(QString dienst) : dienst_(std::move(dienst)) {}

std::optional<std::string> KeychainKluis::Lees(const std::string& sleutel) {
    if (!blijvend_) return sessie_.Lees(sleutel);
    QKeychain::ReadPasswordJob job(dienst_);
    job.setKey(QString::fromStdString(sleutel));
    switch (Voer(job)) {
    case QKeychain::NoError:
        return job.textData().toStdString();
    case QKeychain::EntryNotFound:
        return std::nullopt;
    default:
        blijvend_ = false;
        return sessie_.Lees(sleutel);
    }
}

bool KeychainKluis::Schrijf(const std::string& sleutel, const std::string& waarde) {
    if (blijvend_) {
        const QString k = QString::fromStdString(sleutel);
        QKeychain::Error fout;
        if (waarde.empty()) {
            QKeychain::DeletePasswordJob job(dienst_);
            job.setKey(k);
            fout = Voer(job);
            if (fout == QKeychain::EntryNotFound) fout = QKeychain::NoError;
        } else {
            QKeychain::WritePasswordJob job(dienst_);
            job.setKey(k);
            job.setTextData(QString::fromStdString(waarde));
            fout = Voer(job);
        }
        if (fout == QKeychain::NoError) return true;
        blijvend_ = false;
    }
    return sessie_.Schrijf(sleutel, waarde);
}

} // namespace vaxito
