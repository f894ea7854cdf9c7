/*
 * Reads and writes the VIES client's proxy values in the user settings section "Proxy", while the
 * password goes through Instellingen's own read and write calls. LeesViesInstellingen gathers
 * these values with the check kind and address into one ViesInstellingen. ProxyInstellingen links
 * reading and writing around a dialog callback.
 */
#include "vatnumbers/ProxyInstellingen.h"

#include "foundation/Getallen.h"
#include "foundation/Teksten.h"

namespace vaxito {
namespace {

const std::string kProxy = "Proxy";

} // namespace

ProxyGegevens LeesProxyGegevens(Instellingen& inst) {
    TVynmoorINI& ini = inst.GeefGebruikersInstellingen();
    ProxyGegevens p;
    p.gebruik = ini.ReadBool(kProxy, "GebruikProxy", false);
    p.naam = Trim(ini.ReadString(kProxy, "ProxyNaam", ""));
    // Port 80 is used when no port is stored.
    p.poort = ini.ReadInteger(kProxy, "ProxyPort", 80);
    p.gebruiker = Trim(ini.ReadString(kProxy, "GebruikerNaam", ""));
    p.wachtwoord = inst.LeesProxyWachtwoord();
    return p;
}

void SchrijfProxyGegevens(Instellingen& inst, const ProxyGegevens& p) {
    TVynmoorINI& ini = inst.GeefGebruikersInstellingen();
    ini.WriteBool(kProxy, "GebruikProxy", p.gebruik);
    ini.WriteString(kProxy, "ProxyNaam", Trim(p.naam));
    ini.WriteInteger(kProxy, "ProxyPort", p.poort);
    ini.WriteString(kProxy, "GebruikerNaam", Trim(p.gebruiker));
    inst.SchrijfProxyWachtwoord(Trim(p.wachtwoord));
}

bool ProxyInstellingen(Instellingen& inst, const std::function<bool(ProxyGegevens&)>& dialoog) {
    ProxyGegevens p = LeesProxyGegevens(inst);
    // With no dialog, or when the dialog answers false, nothing is written.
    if (!dialoog || !dialoog(p)) return false;
    SchrijfProxyGegevens(inst, p);
    return true;
}

ViesInstellingen LeesViesInstellingen(Instellingen& inst) {
    ViesInstellingen v;
    v.geavanceerd = inst.LeesInstellingGetal(kProgrammaSectie, "GeavanceerdeViesCheck", 1) != 0;
    v.adres = Trim(inst.LeesInstelling(kProgrammaSectie, "ViesAdres", kViesStandaardAdres));
    // An address that is blank after trimming also falls back to the standard one, not only a
    // missing key.
    if (v.adres.empty()) v.adres = kViesStandaardAdres;
    v.proxy = LeesProxyGegevens(inst);
    return v;
}

} // namespace vaxito
