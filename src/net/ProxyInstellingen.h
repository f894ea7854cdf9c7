#pragma once
// The proxy server of the settings (section "Proxy" of the user settings, its password in the
// credential store), used by every connection the program makes: VIES and Digipoort.

#include "net/HttpOverdracht.h"
#include "settings/Instellingen.h"

#include <functional>

namespace vaxito {

ProxyGegevens LeesProxyGegevens(Instellingen& inst);
// Writes the values trimmed; the password goes to the credential store only.
void SchrijfProxyGegevens(Instellingen& inst, const ProxyGegevens& proxy);

// The proxy-settings command: reads the five values, lets the dialog change them and, when it
// answers true (OK), writes them back. Answers whether they were written.
bool ProxyInstellingen(Instellingen& inst, const std::function<bool(ProxyGegevens&)>& dialoog);

} // namespace vaxito
