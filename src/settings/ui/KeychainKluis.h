#pragma once
// The desktop's credential store (Secret Service, through QtKeychain) behind the program's
// Wachtwoordkluis. Without a store, or when it refuses, a secret is kept for the session only
// (never in a file) and Blijvend() answers false so that the dialogs can say so.

#include "settings/Instellingen.h"

#include <QString>

namespace vaxito {

class KeychainKluis final : public Wachtwoordkluis {
public:
    explicit KeychainKluis(QString dienst = QStringLiteral("Vaxito2021"));

    std::optional<std::string> Lees(const std::string& sleutel) override;
    bool Schrijf(const std::string& sleutel, const std::string& waarde) override;
    bool Blijvend() const override { return blijvend_; }

private:
    QString dienst_;
    bool blijvend_ = true;
    SessieKluis sessie_;
};

} // namespace vaxito
