/*
 * Makes start-up decisions from plain strings. It finds the document named on the command line and
 * the "/s" open request, chooses the recovery after an unclean end, and compares version numbers
 * part by part. File existence is asked through the bestaat callback, so nothing here touches
 * files or windows.
 */
#include "framework/Opstart.h"

#include "foundation/Teksten.h"

#include <sstream>

namespace vaxito {

std::string DocumentVanOpdrachtregel(const std::vector<std::string>& argumenten,
                                     const std::function<bool(const std::string&)>& bestaat) {
    if (argumenten.empty()) return {};
    std::string samen;
    // A path with spaces that the shell split over several arguments comes back whole: {"my",
    // "file", "/x"} joins to "my file /x" and is then cut to "my file".
    for (const auto& a : argumenten) samen += (samen.empty() ? "" : " ") + a;
    samen = Trim(samen);
    // Options follow the name. A path of this system itself starts with "/", so the name is cut
    // before the first option (" /"), not before its own first slash.
    std::string naam = Trim(samen.substr(0, samen.find(" /")));
    if (!naam.empty() && bestaat(naam)) return naam;
    // The fallback applies when the joined name is no existing file. The first argument is tried
    // alone, unless it is empty or is itself one of the option words.
    const std::string& eerste = argumenten.front();
    if (eerste.empty() || eerste == "/s" || eerste == "/S" || eerste == "/g" || eerste == "/G")
        return {};
    return bestaat(eerste) ? eerste : std::string();
}

AutoOpenVerzoek AutoOpenVanOpdrachtregel(const std::vector<std::string>& argumenten) {
    AutoOpenVerzoek v;
    if (argumenten.empty() || !BevatTekst(argumenten[0], "/s")) return v;
    v.gevraagd = true;
    if (argumenten.size() > 1 && !BevatTekst(argumenten[1], "/g")) v.document = argumenten[1];
    return v;
}

Herstel BepaalHerstel(bool correctAfgesloten, const std::string& laatsteDocument,
                      bool documentOpOpdrachtregel) {
    // An unclean end with a known last document wins over a document on the command line.
    if (!correctAfgesloten && !laatsteDocument.empty()) return Herstel::Heropen;
    return documentOpOpdrachtregel ? Herstel::Niets : Herstel::LegeRecent;
}

std::string HerstelMelding(const std::string& programma, const std::string& document) {
    return programma +
           " werd niet correct afgesloten.\r\nHet desbetreffende bestand wordt nu "
           "heropend: \r\n" +
           document + "\r\nControleer of er gegevens verloren zijn gegaan.";
}

int VergelijkVersie(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string p, q;
    for (;;) {
        const bool mx = static_cast<bool>(std::getline(x, p, '.'));
        const bool my = static_cast<bool>(std::getline(y, q, '.'));
        if (!mx && !my) return 0;
        // strtol makes a part without leading digits 0, and a missing part also counts as 0, so
        // "1.0" equals "1". "1.10" against "1.9" compares 10 with 9 and gives 1.
        const long m = mx ? std::strtol(p.c_str(), nullptr, 10) : 0;
        const long n = my ? std::strtol(q.c_str(), nullptr, 10) : 0;
        if (m != n) return m < n ? -1 : 1;
        if (!mx) p.clear();
        if (!my) q.clear();
    }
}

} // namespace vaxito
