#pragma once
// The settings of the VIES client: the proxy server (section "Proxy" of the user settings, its
// password in the credential store), the kind of check and the service's address.

#include "settings/Instellingen.h"
#include "vatnumbers/ViesVerbinding.h"

#include <functional>

namespace vaxito {

ProxyGegevens LeesProxyGegevens(Instellingen& inst);
// Writes the values trimmed; the password goes to the credential store only.
void SchrijfProxyGegevens(Instellingen& inst, const ProxyGegevens& proxy);

// The proxy-settings command: reads the five values, lets the dialog change them and, when it
// answers true (OK), writes them back. Answers whether they were written.
bool ProxyInstellingen(Instellingen& inst, const std::function<bool(ProxyGegevens&)>& dialoog);

// Everything the client needs, read once when a run is prepared: "GeavanceerdeViesCheck"
// (default true) and "ViesAdres" (default the published endpoint) of the program's section, and
// the proxy.
ViesInstellingen LeesViesInstellingen(Instellingen& inst);

} // namespace vaxito
