#pragma once
// The proxy-server dialog: whether a proxy is used, its name and port, and the user name and
// password it asks for. The four fields are enabled only while "Gebruik proxyserver" is checked.
// The values come from and go to the user settings ("Proxy"); the password goes to the desktop's
// credential store only, and when there is none the dialog says that it is kept for this session.

#include "framework/ui/DialoogHelp.h"
#include "net/HttpOverdracht.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vaxito {

class Instellingen;

class TProxysettings : public QDialog {
    Q_OBJECT
public:
    TProxysettings(const ProxyGegevens& gegevens, bool wachtwoordBlijvend, QWidget* ouder = nullptr,
                   HelpOpener help = {});
    static constexpr const char* kHelpTrefwoord = "Proxysetting";

    // The values as typed, valid after OK.
    const ProxyGegevens& Gegevens() const { return gegevens_; }

    QCheckBox* cbGebruikProxy;
    QLineEdit* edNaam;
    QLineEdit* edPoort;
    QLineEdit* edGebruiker;
    QLineEdit* edWachtwoord;
    QLabel* lblSessie;

    void accept() override;

private:
    void ZetControls();

    ProxyGegevens gegevens_;
    std::vector<QGroupBox*> groepen_;
};

// The menu action "Proxyserver" and the VIES dialog's "&Instellingen": reads the five values,
// shows the dialog over ouder and on OK writes them. Answers whether they were written.
bool ToonProxyInstellingen(QWidget* ouder, Instellingen& instellingen, HelpOpener help = {});

} // namespace vaxito
