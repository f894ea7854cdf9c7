/*
 * Builds the support-desk mail as a mailto link. HelpdeskRegels turns the collected facts and the
 * error log into body lines. HelpdeskMailLink percent-encodes each line with UrlCodeer, joins the
 * lines with an encoded CR LF and trims the body to a fixed length at a line boundary.
 */
#include "framework/HelpdeskMail.h"

#include <cstddef>

namespace vaxito {

namespace {
// The limit counts encoded characters, so a two-byte UTF-8 letter costs six.
constexpr std::size_t kMaxBody = 2000;
// CR LF is kept here already percent-encoded, because the lines are joined after they are encoded.
const std::string kRegeleinde = "%0D%0A";
} // namespace

std::string UrlCodeer(const std::string& tekst) {
    static const char* hex = "0123456789ABCDEF";
    std::string uit;
    for (unsigned char c : tekst) {
        const bool vrij = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (vrij) {
            uit += static_cast<char>(c);
        } else {
            uit += '%';
            uit += hex[c >> 4];
            // Each byte becomes two upper-case hex digits: a space gives "%20" and '@' gives
            // "%40".
            uit += hex[c & 15];
        }
    }
    return uit;
}

std::vector<std::string> HelpdeskRegels(const HelpdeskGegevens& g) {
    std::vector<std::string> r;
    r.push_back(std::string(43, '='));
    r.push_back("Onderstaande gegevens helpen de supportdesk bij het beantwoorden van uw vraag.");
    r.push_back("Applicatie: " + g.programma);
    r.push_back("Systeem: " + g.systeem);
    r.push_back("Programma_naam: " + g.programmaPad);
    r.push_back("Lokale instellingen: " + g.lokaleInstellingen);
    r.push_back("Netwerkinstellingen: " + g.netwerkInstellingen);
    r.push_back("Opslaggebied: " + g.opslaggebied);
    for (const auto& m : g.module) r.push_back(m);
    r.push_back("Opslaggebied gegevens ZOZ: " + g.moduleMap);
    for (const auto& e : g.extra) r.push_back(e);
    r.push_back("");
    r.push_back("FOUTMELDINGEN");
    std::string regel;
    for (char c : g.foutenlog) {
        // CR is dropped and LF ends a line, so LF and CR LF logs split the same way. A last line
        // without a line end is still kept.
        if (c == '\r') continue;
        if (c == '\n') {
            r.push_back(regel);
            regel.clear();
        } else {
            regel += c;
        }
    }
    if (!regel.empty()) r.push_back(regel);
    return r;
}

std::string HelpdeskMailLink(const std::string& adres, const std::string& onderwerp,
                             const std::vector<std::string>& regels) {
    std::string body;
    for (std::size_t i = 0; i < regels.size(); ++i) {
        if (i > 0) body += kRegeleinde;
        body += UrlCodeer(regels[i]);
    }
    if (body.size() > kMaxBody) {
        // Back to the last line break that ends within the limit: no line is cut in half.
        const std::size_t eind = body.rfind(kRegeleinde, kMaxBody - kRegeleinde.size());
        body.resize(eind == std::string::npos ? 0 : eind);
    }
    std::string aan = UrlCodeer(adres);
    // Each encoded '@' in the address is turned back into '@' so the mail program sees a plain
    // address.
    for (std::size_t p = aan.find("%40"); p != std::string::npos; p = aan.find("%40", p))
        aan.replace(p, 3, "@");
    return "mailto:" + aan + "?subject=" + UrlCodeer(onderwerp) + "&body=" + body;
}

} // namespace vaxito
