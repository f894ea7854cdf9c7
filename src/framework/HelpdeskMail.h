#pragma once
// The mail to the support desk ("S&upport desk e-mailen"): the facts the desk needs to help
// (program, system, settings files, storage area, communication module, error log), opened in
// the user's mail program through a mail link.

#include <string>
#include <vector>

namespace vaxito {

struct HelpdeskGegevens {
    std::string programma;    // name and version
    std::string systeem;      // the operating system and its release
    std::string programmaPad; // the program file
    std::string lokaleInstellingen;
    std::string netwerkInstellingen;
    std::string opslaggebied;
    std::vector<std::string> module; // lines about the communication module
    std::string moduleMap;           // its data folder, or why there is none
    std::vector<std::string> extra;  // lines of the caller
    std::string foutenlog;           // the error log's text (UTF-8, lines by LF or CR LF)
};

// The lines of the message body, in UTF-8.
std::vector<std::string> HelpdeskRegels(const HelpdeskGegevens& g);

// "mailto:" + address + "?subject=" + subject + "&body=" + the lines joined by URL-encoded line
// breaks; the body is cut back to the last line break before 2000 characters, so the link stays
// short enough for every mail program.
std::string HelpdeskMailLink(const std::string& adres, const std::string& onderwerp,
                             const std::vector<std::string>& regels);

// Percent-encoding of everything but the unreserved characters of a URL.
std::string UrlCodeer(const std::string& tekst);

} // namespace vaxito
