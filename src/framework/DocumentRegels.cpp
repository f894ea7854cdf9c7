/*
 * Plain string and flag rules behind the main window's document handling: stripping and testing
 * the file extension, checking a chosen save name, building the caption, deciding an autosave tick
 * and wording the close question. None of them touches a window or a file, so the window code
 * calls them and shows or acts on what they return.
 */
#include "framework/DocumentRegels.h"

#include "foundation/Teksten.h"

#include <filesystem>

namespace vaxito {

std::string ZonderExtensie(const std::string& naam, const std::string& extensie) {
    // Drops the extension and the dot before it. With extension "O21a", the name "aangifte.O21a"
    // loses 5 characters and becomes "aangifte"; a name without that ending comes back unchanged.
    if (HeeftExtensie(naam, extensie)) return naam.substr(0, naam.size() - extensie.size() - 1);
    return naam;
}

bool HeeftExtensie(const std::string& naam, const std::string& extensie) {
    return EindigtOp(naam, "." + extensie);
}

std::string ControleerBestandsnaam(const std::string& naamZonderExtensie) {
    // Only the last path component is checked, so a dot in a folder name such as "map.x/aangifte"
    // passes.
    const std::string deel = std::filesystem::path(naamZonderExtensie).filename().string();
    // A name made only of spaces counts as no name.
    if (Trim(deel).empty()) return "U heeft geen bestandsnaam opgegeven";
    if (deel.find('.') != std::string::npos)
        return "U kunt geen punten in de bestandsnaam gebruiken";
    return {};
}

std::string ExtensieMelding(const std::string& extensie) {
    return "Bestandsnaam moet eindigen op '." + extensie + "'";
}

std::string Venstertitel(const std::string& titel, const std::string& versie,
                         const std::string& document, bool alleenLezen, int slotStatus) {
    std::string t = titel + " " + versie;
    // Two spaces separate the document from the version. Title "T", version "V" and no document
    // give "T V  (naamloos)".
    t += document.empty() ? "  (naamloos)" : "  " + document;
    if (alleenLezen) {
        switch (slotStatus) {
        case kVergrendeld:
            t += " (Vergrendeld)";
            break;
        case kUitgenomen:
            t += " (Uitgenomen)";
            break;
        case kInGebruik:
            t += " (In gebruik)";
            break;
        // A status outside the three known values adds nothing, and so does any status of a
        // writable document.
        default:
            break;
        }
    }
    return t;
}

bool MoetAutomatischOpslaan(const AutoOpslaanToestand& t) {
    // Each blocker wins over the wish to save, so a modified document is not saved while closing
    // or in bulk or batch mode.
    if (t.alleenLezen || t.bulk || t.batch || t.sluitend) return false;
    return t.gewijzigd && t.automatisch && t.heeftDocument;
}

std::string SluitVraag(const std::string& programma) {
    return programma +
           " : U heeft gegevens gewijzigd\r\nmaar het bestand nog niet opgeslagen.\r\nWilt u het "
           "bestand opslaan?";
}

} // namespace vaxito
