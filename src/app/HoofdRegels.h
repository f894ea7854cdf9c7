#pragma once
// What the main window decides without windows: its caption, the captions of the reopen items and
// the entries of the error log, newest first. Texts are UTF-8, as the window shows them.

#include <string>
#include <vector>

namespace vaxito {

// When a main-window action can be used.
enum class ActieRegel {
    Altijd,
    // The work needs the declaration's file; a declaration without one is named first, so the
    // action stays available.
    MetAangifte,
    Schrijfbaar, // as MetAangifte, and the declaration may be changed
    Suppletie,   // as MetAangifte, and the current supplementary return can be sent
    Kader,       // the main-window framework decides (its own actions)
};

// What the enable rules look at.
struct ActieToestand {
    bool alleenLezen = false;
    bool suppletieVerzendbaar = false;
};
// Whether an action of that rule is enabled; the framework's own (Kader) are not decided here.
bool ActieBruikbaar(ActieRegel regel, const ActieToestand& t);

// The window caption: program and version, then two spaces and the client name with
// " (naamloos)" without a document; the document with " (alleen-lezen)" when read-only; otherwise
// the client name, two spaces and the document.
std::string HoofdVensterTitel(const std::string& programma, const std::string& versie,
                              const std::string& klant, const std::string& document,
                              bool alleenLezen);
// "&" + number + ". " + path, cut before "/d" when that occurs.
std::string HeropenTekst(int nummer, const std::string& pad);
// The entries of the error log text (each starting with its "dd-mm-yyyy hh:mm:ss " line), newest
// first.
std::vector<std::string> FoutLogItems(const std::string& log);

} // namespace vaxito
