/*
 * Keeps one JSON file per submission, named after its message reference and run, in the journal
 * folder. NaarJson and VanJson convert an entry both ways with fixed Dutch keys. Schrijf replaces
 * a whole file through SchrijfAtomisch, Lees reads one entry, and Alle reads every entry, ordered
 * by when its delivery started. Reading tolerates missing or wrongly typed text fields, which
 * become empty.
 */
#include "module/ModuleJournaal.h"

#include "foundation/AtomischBestand.h"
#include "storage/TStatuslijst.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vaxito::module {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json NaarJson(const JournaalRegel& r) {
    json statussen = json::array();
    for (const auto& s : r.statussen)
        statussen.push_back({{"code", s.code},
                             {"tijdstempel", s.tijdstempel},
                             {"omschrijving", s.omschrijving},
                             {"foutcode", s.foutcode},
                             {"foutbeschrijving", s.foutbeschrijving},
                             {"details", s.details}});
    // An aanleverStart of 0 (no delivery started yet) is written as an empty string, not as a
    // timestamp, and VanJson then leaves it at 0.
    return {{"berichtkenmerk", r.berichtId},
            {"run", r.run},
            {"soortcode", r.soortCode},
            {"fiscaalnummer", r.fiscaalNummer},
            {"naam", r.naam},
            {"datum", r.datum},
            {"tijd", r.tijd},
            {"toestand", r.toestand},
            {"berichtsoort", r.berichtsoort},
            {"identiteit", {{"nummer", r.identiteit.nummer}, {"type", r.identiteit.type}}},
            {"aanleverstart", r.aanleverStart ? UtcTekst(r.aanleverStart) : ""},
            {"kenmerk", r.kenmerk},
            {"tijdstempel_aangeleverd", r.tijdstempelAangeleverd},
            {"statussen", statussen},
            {"reden", r.reden},
            {"alle_statussen", r.alleStatussen},
            {"lijsten_bijgewerkt", r.lijstenBijgewerkt}};
}

// Answers an empty string when the key is absent, when its value is not a string, or when j is not
// an object. A field of the wrong type therefore never throws here.
std::string Tekst(const json& j, const char* sleutel) {
    const auto it = j.find(sleutel);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

JournaalRegel VanJson(const json& j) {
    JournaalRegel r;
    r.berichtId = Tekst(j, "berichtkenmerk");
    // j.value throws when j is not an object or the stored value has an incompatible type. Lees
    // and Alle catch that and report the file as damaged.
    r.run = j.value("run", 0);
    r.soortCode = j.value("soortcode", 0);
    r.fiscaalNummer = Tekst(j, "fiscaalnummer");
    r.naam = Tekst(j, "naam");
    r.datum = Tekst(j, "datum");
    r.tijd = Tekst(j, "tijd");
    r.toestand = Tekst(j, "toestand");
    r.berichtsoort = Tekst(j, "berichtsoort");
    if (const auto it = j.find("identiteit"); it != j.end() && it->is_object())
        r.identiteit = {Tekst(*it, "nummer"), Tekst(*it, "type")};
    // aanleverStart stays 0 when the timestamp is missing or LeesTijdstempel rejects it.
    std::time_t t = 0;
    if (LeesTijdstempel(Tekst(j, "aanleverstart"), t)) r.aanleverStart = t;
    r.kenmerk = Tekst(j, "kenmerk");
    r.tijdstempelAangeleverd = Tekst(j, "tijdstempel_aangeleverd");
    if (const auto it = j.find("statussen"); it != j.end() && it->is_array())
        for (const auto& s : *it)
            r.statussen.push_back({Tekst(s, "code"), Tekst(s, "tijdstempel"),
                                   Tekst(s, "omschrijving"), Tekst(s, "foutcode"),
                                   Tekst(s, "foutbeschrijving"), Tekst(s, "details")});
    r.reden = Tekst(j, "reden");
    r.alleStatussen = j.value("alle_statussen", false);
    r.lijstenBijgewerkt = j.value("lijsten_bijgewerkt", false);
    // Only the five known states are kept as they are. For example "afgeleverd" returns unchanged,
    // while "xyz" or an empty state becomes kBezig.
    for (const auto* t : {&kWachtend, &kBezig, &kAfgeleverd, &kGeaccepteerd, &kFout})
        if (r.toestand == *t) return r;
    // An unknown state is never taken for "not delivered": it might have been.
    r.toestand = kBezig;
    return r;
}

} // namespace

// For berichtId "A1" and run 3 this gives map_/A1_3.json. Callers check BerichtIdGeldig before the
// id becomes part of a path.
fs::path ModuleJournaal::Pad(const std::string& berichtId, std::int32_t run) const {
    return map_ / (berichtId + "_" + std::to_string(run) + ".json");
}

// Returns false with an empty fout for an invalid id or a missing file, which both mean "no
// entry". It returns false with fout set when the file cannot be read or its JSON is invalid.
bool ModuleJournaal::Lees(const std::string& berichtId, std::int32_t run, JournaalRegel& regel,
                          std::string& fout) const {
    fout.clear();
    if (!BerichtIdGeldig(berichtId)) return false;
    const fs::path pad = Pad(berichtId, run);
    std::error_code ec;
    if (!fs::exists(pad, ec)) return false;
    std::string inhoud;
    // 64u << 20 is 67,108,864 bytes, the same value Alle passes for each file.
    if (!LeesBestand(pad, inhoud, fout, 64u << 20)) return false;
    try {
        regel = VanJson(json::parse(inhoud));
    } catch (const std::exception& e) {
        fout = pad.string() + " is beschadigd: " + e.what();
        return false;
    }
    return true;
}

bool ModuleJournaal::Schrijf(const JournaalRegel& regel, std::string& fout) const {
    if (!BerichtIdGeldig(regel.berichtId)) {
        fout = "Ongeldig berichtkenmerk: " + regel.berichtId;
        return false;
    }
    std::error_code ec;
    // A failure here is ignored. If the folder is really missing, SchrijfAtomisch fails and its
    // reason reaches fout.
    fs::create_directories(map_, ec);
    return SchrijfAtomisch(Pad(regel.berichtId, regel.run), NaarJson(regel).dump(1), fout);
}

// A missing or unreadable folder gives an empty list, and an iterator error ends the scan early.
std::vector<JournaalRegel> ModuleJournaal::Alle(std::vector<std::string>* fouten) const {
    std::vector<JournaalRegel> lijst;
    std::error_code ec;
    for (fs::directory_iterator it(map_, ec), einde; !ec && it != einde; it.increment(ec)) {
        // The ".bezig" lock file that TVerzendModule keeps in this folder has no extension under
        // std::filesystem's rules, so it is skipped here too.
        if (it->path().extension() != ".json") continue;
        std::string inhoud, fout;
        if (!LeesBestand(it->path(), inhoud, fout, 64u << 20)) {
            if (fouten) fouten->push_back(fout);
            continue;
        }
        try {
            lijst.push_back(VanJson(json::parse(inhoud)));
        } catch (const std::exception& e) {
            if (fouten) fouten->push_back(it->path().string() + " is beschadigd: " + e.what());
        }
    }
    // Entries whose delivery never started (aanleverStart 0) come first. Equal start times fall
    // back to berichtId. std::sort is not stable, so two runs of one berichtId with the same start
    // have no fixed order.
    std::sort(lijst.begin(), lijst.end(), [](const JournaalRegel& a, const JournaalRegel& b) {
        return a.aanleverStart != b.aanleverStart ? a.aanleverStart < b.aanleverStart
                                                  : a.berichtId < b.berichtId;
    });
    return lijst;
}

} // namespace vaxito::module
