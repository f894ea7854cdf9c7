/*
 * Plain helpers for the main window: whether an action can be used, the window title, a reopen
 * menu text, and the error log split into entries, the last logged first.
 */
#include "app/HoofdRegels.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace vaxito {
namespace {

bool IsKopRegel(const std::string& r) {
    // dd-mm-yyyy hh:mm:ss
    static const char* const vorm = "99-99-9999 99:99:99";
    if (r.size() < 19) return false;
    for (std::size_t i = 0; i < 19; ++i) {
        const char v = vorm[i];
        if (v == '9' ? !std::isdigit(static_cast<unsigned char>(r[i])) : r[i] != v) return false;
    }
    return true;
}

} // namespace

// Only Schrijfbaar and Suppletie depend on the state; every other rule gives true here.
bool ActieBruikbaar(ActieRegel regel, const ActieToestand& t) {
    switch (regel) {
    case ActieRegel::Schrijfbaar:
        return !t.alleenLezen;
    case ActieRegel::Suppletie:
        return t.suppletieVerzendbaar;
    default:
        return true;
    }
}

std::string HoofdVensterTitel(const std::string& programma, const std::string& versie,
                              const std::string& klant, const std::string& document,
                              bool alleenLezen) {
    std::string t = programma + " " + versie;
    if (document.empty()) return t + "  " + klant + " (naamloos)";
    if (alleenLezen) return t + "  " + document + " (alleen-lezen)";
    return t + "  " + klant + "  " + document;
}

std::string HeropenTekst(int nummer, const std::string& pad) {
    std::string p = pad;
    // Everything from the first "/d" on is dropped: (3, "a.btw/dx") gives "&3. a.btw".
    const std::size_t d = p.find("/d");
    if (d != std::string::npos) p.resize(d);
    return "&" + std::to_string(nummer) + ". " + p;
}

std::vector<std::string> FoutLogItems(const std::string& log) {
    std::vector<std::string> items;
    std::istringstream in(log);
    std::string regel;
    while (std::getline(in, regel)) {
        if (!regel.empty() && regel.back() == '\r') regel.pop_back();
        // A line starting with a "dd-mm-yyyy hh:mm:ss" stamp opens an entry, as does the very
        // first line; other lines join the previous entry, and entries of only spaces and newlines
        // are dropped afterwards.
        if (IsKopRegel(regel) || items.empty())
            items.push_back(regel);
        else
            items.back() += "\n" + regel;
    }
    std::erase_if(items, [](const std::string& s) {
        return s.find_first_not_of(" \n") == std::string::npos;
    });
    std::reverse(items.begin(), items.end());
    return items;
}

} // namespace vaxito
