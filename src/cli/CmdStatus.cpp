// status: the submissions waiting for the communication module and those it is processing.

#include "cli/Cli.h"
#include "foundation/Cp1252.h"
#include "foundation/Datum.h"
#include "storage/TStatuslijst.h"
#include "submission/Zoz.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace vaxito::cli {

// Takes only --json; any other argument is a usage error, and no declaration file is involved.
int CmdStatus(const std::vector<std::string>& args, Omgeving& env) {
    bool json = false;
    for (const auto& a : args) {
        if (a == "--json")
            json = true;
        else
            throw GebruikFout{"Gebruik: vaxito-cli status [--json]"};
    }
    Instellingen instellingen;
    instellingen.CreateIniBestanden();
    ZozMappen m;
    std::string fout;
    // On failure the folder error is reported and neither list is read.
    if (!LeesZozMappen(instellingen, m, fout)) {
        env.err << Cp1252NaarUtf8(fout) << "\n";
        return kMislukt;
    }
    nlohmann::json uit = nlohmann::json::object();
    // The waiting list is handled first, then the list in processing; the names double as JSON
    // keys and as the selector for the text layout.
    const std::pair<const char*, std::filesystem::path> lijsten[] = {
        {"wachtend", m.wachtlijst}, {"in_verwerking", m.verwerklijst}};
    // The lists are written by the module and by other users: every text in them is
    // Windows-1252 bytes of any value, and goes out as UTF-8.
    auto tekst = [](const auto& veld) { return Cp1252NaarUtf8(veld.str()); };
    bool beschadigd = false;
    for (const auto& [naam, pad] : lijsten) {
        TStatuslijst lijst;
        lijst.SetFileNaam(pad);
        // A list that cannot be read ends the command at once, so JSON collected for an earlier
        // list is never printed.
        if (!lijst.ReadLijst(2, true)) {
            env.err << Cp1252NaarUtf8(lijst.Fout()) << "\n";
            return kMislukt;
        }
        // What could be read is shown; the damage is reported and makes the command fail.
        if (lijst.Beschadigd()) {
            env.err << Cp1252NaarUtf8(lijst.Fout()) << "\n";
            beschadigd = true;
        }
        if (json) {
            // The array is created even for an empty list, so each list that was read has its key
            // in the JSON.
            auto& rijen = uit[naam] = nlohmann::json::array();
            for (std::size_t i = 0; i < lijst.Count(); ++i) {
                const TStatusRec& r = lijst[i];
                rijen.push_back({{"soort", SoortNaam(r.soortCode)},
                                 {"naam", tekst(r.naam)},
                                 {"fiscaalnummer", tekst(r.fiscaalNummer)},
                                 {"run", static_cast<int>(r.run)},
                                 {"datum", Cp1252NaarUtf8(DatumMetTeken(r.datum.view(), '-'))},
                                 {"tijd", tekst(r.tijd)},
                                 {"berichtkenmerk", tekst(r.berichtId)},
                                 {"fout", r.foutVlag ? tekst(r.foutTekst) : ""}});
            }
            // In JSON mode nothing is printed per list; the whole object is written once after
            // both lists.
            continue;
        }
        env.out << (std::string(naam) == "wachtend" ? "Voor verzending gereedstaande aangiften"
                                                    : "In verwerking")
                << " (" << pad.string() << ")\n";
        // naam is a const char*, so it is turned into a string for comparison by content.
        if (std::string(naam) == "wachtend") {
            // The waiting list's text is built by OverzichtWachtend from the path, not from the
            // records just read.
            for (const auto& regel : OverzichtWachtend(pad))
                env.out << Cp1252NaarUtf8(regel) << "\n";
        } else {
            for (std::size_t i = 0; i < lijst.Count(); ++i)
                env.out << SoortNaam(lijst[i].soortCode) << " " << tekst(lijst[i].naam) << " "
                        << tekst(lijst[i].berichtId) << "\n";
        }
    }
    if (json) env.out << uit.dump(2) << "\n";
    // A damaged list makes the command fail only after everything that could be read has been
    // printed.
    return beschadigd ? kMislukt : kGelukt;
}

} // namespace vaxito::cli
