/*
 * Reads and writes the storage-area folders through Instellingen. The getters read one key each,
 * and two of them fall back to another key when theirs is empty. The setters write to this user's
 * own settings. LeesDialoog fills the dialog's three groups and, from whether the central settings
 * file exists and is writable, decides which controls are shown and enabled. BewaarDialoog relies
 * on centraalSchrijfbaar and knopActief as LeesDialoog set them, so the dialog must come from
 * LeesDialoog.
 */
#include "storage/Opslaggebieden.h"

#include "foundation/Documenten.h"
#include "foundation/ErrorLog.h"

#include <exception>

namespace vaxito {

std::string Opslaggebieden::DitJaar() {
    return inst_.Lees(instelling::DirDitJaar);
}

std::string Opslaggebieden::VorigJaar() {
    const std::string map = inst_.Lees(instelling::DirVorigJaar);
    // An empty Dir_VorigJaar falls back to the other key, which may itself be empty.
    return map.empty() ? inst_.Lees(instelling::DirDitJaarVorigJaar) : map;
}

std::string Opslaggebieden::Kantoor() {
    return inst_.Lees(instelling::DirKantoor);
}

std::string Opslaggebieden::Afdrukinstellingen() {
    const std::string map = inst_.Lees(instelling::Afdrukinstellingen);
    // Falls back to Kantoor(), so both can be empty.
    return map.empty() ? Kantoor() : map;
}

std::string Opslaggebieden::Teksten() {
    return inst_.Lees(instelling::DirTeksten);
}

// Storage areas chosen here are this user's own.
void Opslaggebieden::ZetDitJaar(const std::string& map) {
    inst_.GeefGebruikersInstellingen().WriteDirectory(instelling::DirDitJaar.sectie,
                                                      instelling::DirDitJaar.naam, map);
}

void Opslaggebieden::ZetVorigJaar(const std::string& map) {
    inst_.GeefGebruikersInstellingen().WriteDirectory(instelling::DirVorigJaar.sectie,
                                                      instelling::DirVorigJaar.naam, map);
}

Opslaggebieden::Dialoog Opslaggebieden::LeesDialoog() {
    Dialoog d;
    d.groepen = {
        {instelling::DirKantoor.naam, "Opslaggebied kantoorgegevens", "Opslaggebied kantoornaam",
         Kantoor()},
        {instelling::Afdrukinstellingen.naam, "Opslaggebied afdrukinstellingen",
         "Opslaggebied afdrukinstellingen", Afdrukinstellingen()},
        {instelling::DirTeksten.naam, "Opslaggebied tekstbestanden  (o.a. PDF-printbestanden) ",
         "Opslaggebied tekstbestanden (o.a. PDF-bestanden)", Teksten()},
    };
    const std::string centraal = inst_.GeefNetwerkIniNaam();
    bool aanwezig = false, schrijfbaar = false;
    // Without a configured central file name, aanwezig stays false and every group is stored per
    // user.
    if (!centraal.empty()) inst_.ControleerVynmoorNetWerkINI(centraal, aanwezig, schrijfbaar);
    TVynIniFile* ini = aanwezig ? inst_.GeefNetwerkInstellingen() : nullptr;
    d.centraalSchrijfbaar = ini && schrijfbaar;
    // The warning appears only when the central file exists but cannot be written.
    if (ini && !schrijfbaar) d.waarschuwing = "Geen schrijfrechten op VynmoorNetwerk.ini";
    for (auto& g : d.groepen) {
        g.vinkjeZichtbaar = ini != nullptr;
        // A group counts as set for all users when its key is present in the program's section of
        // the central file.
        g.voorAlleGebruikers = ini && ini->ValueExists(kProgrammaSectie, g.sleutel);
        g.vinkjeActief = d.centraalSchrijfbaar;
        // A shared value that this user may not change is shown, not offered for change.
        g.knopActief = !(ini && !schrijfbaar && g.voorAlleGebruikers);
    }
    return d;
}

void Opslaggebieden::BewaarDialoog(const Dialoog& d) {
    // Decided from centraalSchrijfbaar as it was read, not checked again here.
    TVynIniFile* ini = d.centraalSchrijfbaar ? inst_.GeefNetwerkInstellingen() : nullptr;
    for (const auto& g : d.groepen) {
        if (!g.knopActief) continue;
        try {
            if (g.voorAlleGebruikers && ini) {
                std::string pad = MaakUNCPad(g.pad);
                while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
                ini->WriteString(kProgrammaSectie, g.sleutel, pad);
            } else {
                inst_.GeefGebruikersInstellingen().WriteDirectory(kProgrammaSectie, g.sleutel,
                                                                  g.pad);
                // Moving a group back to per-user removes its value from the central file.
                if (ini) ini->DeleteKey(kProgrammaSectie, g.sleutel);
            }
        } catch (const std::exception& e) {
            // A failing group is reported, and the remaining groups are still stored.
            ErrorMessage("Fout bij opslaan opslaggebied " + g.sleutel + ":\r\n" + e.what(), 0);
        }
    }
}

} // namespace vaxito
