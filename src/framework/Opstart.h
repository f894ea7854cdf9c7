#pragma once
// What the main window decides at start-up, without windows: which document the command line
// names, whether "/s" asks to open one, what to do after an unclean end, and whether the
// program's version is older than the one last used.

#include <functional>
#include <string>
#include <vector>

namespace vaxito {

// The document of the command line (arguments without the program itself): the arguments
// joined, trimmed and cut before the first option (" /"); when that names no existing file, the
// first argument. Empty when neither names an existing file.
std::string DocumentVanOpdrachtregel(const std::vector<std::string>& argumenten,
                                     const std::function<bool(const std::string&)>& bestaat);

// "/s" in the first argument: the document to open is the second argument, unless that holds
// "/g" (then the request comes from the settings). gevraagd tells whether "/s" was given.
struct AutoOpenVerzoek {
    bool gevraagd = false;
    std::string document;
};
AutoOpenVerzoek AutoOpenVanOpdrachtregel(const std::vector<std::string>& argumenten);

enum class Herstel {
    Niets,      // a clean end and a document on the command line
    LegeRecent, // a clean end: the recent list starts with an empty entry
    Heropen,    // an unclean end with a known document: it is opened again, with a message
};
Herstel BepaalHerstel(bool correctAfgesloten, const std::string& laatsteDocument,
                      bool documentOpOpdrachtregel);
std::string HerstelMelding(const std::string& programma, const std::string& document);

// Compares version numbers part by part ("1.10.0" > "1.9.2"); missing parts count as 0.
int VergelijkVersie(const std::string& a, const std::string& b);

} // namespace vaxito
