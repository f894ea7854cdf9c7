/*
 * Moves the five proxy values between the settings and a ProxyGegevens, trimming name and user on
 * both ways and the password only when writing. ProxyInstellingen chains read, dialog and write.
 */
#include "net/ProxyInstellingen.h"

#include "foundation/Getallen.h"
#include "foundation/Teksten.h"

namespace vaxito {
ProxyGegevens LeesProxyGegevens(Instellingen& inst) {
    ProxyGegevens p;
    p.gebruik = inst.LeesGetal(instelling::GebruikProxy) != 0;
    p.naam = Trim(inst.Lees(instelling::ProxyNaam));
    p.poort = inst.LeesGetal(instelling::ProxyPort);
    p.gebruiker = Trim(inst.Lees(instelling::ProxyGebruiker));
    p.wachtwoord = inst.Lees(instelling::ProxyWachtwoord);
    return p;
}

void SchrijfProxyGegevens(Instellingen& inst, const ProxyGegevens& p) {
    inst.Schrijf(instelling::GebruikProxy, p.gebruik ? "1" : "0");
    inst.Schrijf(instelling::ProxyNaam, Trim(p.naam));
    inst.Schrijf(instelling::ProxyPort, std::to_string(p.poort));
    inst.Schrijf(instelling::ProxyGebruiker, Trim(p.gebruiker));
    inst.Schrijf(instelling::ProxyWachtwoord, Trim(p.wachtwoord));
}

bool ProxyInstellingen(Instellingen& inst, const std::function<bool(ProxyGegevens&)>& dialoog) {
    ProxyGegevens p = LeesProxyGegevens(inst);
    // An empty function counts as Cancel; nothing is written unless the dialog answers true.
    if (!dialoog || !dialoog(p)) return false;
    SchrijfProxyGegevens(inst, p);
    return true;
}

} // namespace vaxito
