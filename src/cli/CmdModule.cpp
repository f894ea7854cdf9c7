// module: the program's own communication module without a window. It runs the module's code in
// this process: "verzend" delivers the waiting submissions to Digipoort and follows them, "status"
// lists every submission and fetches nothing.

#include "cli/Cli.h"
#include "foundation/Cp1252.h"
#include "foundation/Datum.h"
#include "module/TVerzendModule.h"
#include "printing/ui/TPainterRenderer.h"
#include "settings/ui/KeychainKluis.h"
#include "submission/Zoz.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ostream>

namespace vaxito::cli {
namespace {

// The module options for one command line: set by `Voer` through `ZetModuleOpties` and reset to
// empty by its guard.
ModuleOpties opties;

nlohmann::json AlsJson(const module::ModuleRegel& r) {
    return {{"berichtkenmerk", r.berichtId},
            {"run", r.run},
            {"soort", r.soort},
            {"fiscaalnummer", r.fiscaalNummer},
            {"naam", r.naam},
            {"datum", DatumMetTeken(r.datum, '-')},
            {"tijd", r.tijd},
            {"toestand", r.toestand},
            {"kenmerk", r.kenmerk},
            {"statuscode", r.laatsteCode},
            {"statustekst", r.laatsteTekst},
            {"statustijd", r.laatsteTijd},
            {"reden", r.reden}};
}

// A submission that ended in a fault or waits with one.
bool MetFout(const module::ModuleRegel& r) {
    // A submission counts as faulty when its state is `kFout`, or when it is waiting (`kWachtend`)
    // and a reason is recorded.
    return r.toestand == module::kFout || (r.toestand == module::kWachtend && !r.reden.empty());
}

} // namespace

void ZetModuleOpties(const ModuleOpties& o) {
    opties = o;
}

int CmdModule(const std::vector<std::string>& args, Omgeving& env) {
    const char* gebruik = "Gebruik: vaxito-cli [--digipoort-url URL] [--certificaat FILE.p12] "
                          "[--server-ca FILE.pem] module verzend|status [--json]";
    std::string opdracht;
    bool json = false;
    // Exactly one of "verzend" or "status", plus an optional `--json`. A second command word is a
    // usage error.
    for (const auto& a : args) {
        if (a == "--json")
            json = true;
        else if (opdracht.empty() && (a == "verzend" || a == "status"))
            opdracht = a;
        else
            throw GebruikFout{gebruik};
    }
    if (opdracht.empty()) throw GebruikFout{gebruik};

    // The password comes from the environment (a scheduled job without a desktop session) or from
    // the desktop's credential store, which is only asked when there is a session to ask.
    const char* wachtwoordVariabele = std::getenv(module::kWachtwoordVariabele);
    const char* sessie = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The keychain is used only for "verzend", when the password variable is not set and
    // `DBUS_SESSION_BUS_ADDRESS` is non-empty. "status" and sessionless runs get a `SessieKluis`
    // instead.
    const bool kluis = opdracht == "verzend" && !wachtwoordVariabele && sessie && *sessie;
    // Called only on the keychain path, before the `KeychainKluis` is built.
    if (kluis) afdruk::ZorgVoorGuiApplicatie();
    Instellingen instellingen(
        kluis ? std::shared_ptr<Wachtwoordkluis>(std::make_shared<KeychainKluis>())
              : std::make_shared<SessieKluis>());
    instellingen.CreateIniBestanden();
    ZozMappen m;
    std::string fout;
    if (!LeesZozMappen(instellingen, m, fout)) {
        env.err << Cp1252NaarUtf8(fout) << "\n";
        return kMislukt;
    }
    // The values from ZOZ.INI in the program folder come first; the non-empty command-line options
    // below replace single fields.
    module::DigipoortInstellingen inst =
        module::LeesDigipoortInstellingen(m.programma / "ZOZ.INI", &instellingen);
    if (!opties.url.empty()) {
        inst.basisAdres = opties.url;
        while (!inst.basisAdres.empty() && inst.basisAdres.back() == '/')
            inst.basisAdres.pop_back();
    }
    if (!opties.certificaat.empty()) inst.certificaat = opties.certificaat;
    if (!opties.serverCa.empty()) inst.serverCa = opties.serverCa;

    // Never written anywhere.
    if (opdracht == "verzend") {
        // The environment variable wins over the stored secret. When neither gives one, the
        // password stays as `LeesDigipoortInstellingen` set it.
        if (wachtwoordVariabele)
            inst.wachtwoord = wachtwoordVariabele;
        else if (auto w = instellingen.LeesGeheim(module::kWachtwoordSleutel))
            inst.wachtwoord = *w;
    }

    // The folders are derived from the data folder; the send folder and both list files are then
    // replaced by the ones from the ZOZ settings.
    module::ModuleMappen mappen = module::ModuleMappenVan(m.data);
    mappen.verzend = m.verzend;
    mappen.wachtlijst = m.wachtlijst;
    mappen.verwerklijst = m.verwerklijst;
    module::TVerzendModule mod(mappen, inst);

    nlohmann::json uit = nlohmann::json::object();
    int status = kGelukt;
    if (opdracht == "verzend") {
        // Constant false, so nothing in this command ends the run early.
        const std::atomic<bool> stop{false};
        const module::RunVerslag v = mod.Verzend(stop);
        for (const auto& melding : v.meldingen) env.err << melding << "\n";
        // Every message from the run goes to standard error. A run with `Fout()` gives status 1,
        // and its counts appear in the JSON only for "verzend".
        if (v.Fout()) status = kMislukt;
        uit["verslag"] = {{"afgeleverd", v.afgeleverd},
                          {"geaccepteerd", v.geaccepteerd},
                          {"afgewezen", v.afgewezen},
                          {"niet_afgeleverd", v.nietAfgeleverd},
                          {"status_fouten", v.statusFouten}};
    }
    // Taken after a "verzend" run, so the listing shows the states that run left behind.
    const std::vector<module::ModuleRegel> regels = mod.Overzicht(fout);
    if (!fout.empty()) {
        env.err << fout << "\n";
        status = kMislukt;
    }
    // Only "status" checks each row for faults; for "verzend" the run's own report above already
    // decided the status.
    if (opdracht == "status")
        for (const auto& r : regels)
            if (MetFout(r)) {
                env.err << r.berichtId << ": " << r.reden << "\n";
                status = kMislukt;
            }
    if (json) {
        // The JSON output is one object: "verzendingen" always, and "verslag" after "verzend".
        auto& lijst = uit["verzendingen"] = nlohmann::json::array();
        for (const auto& r : regels) lijst.push_back(AlsJson(r));
        env.out << uit.dump(2) << "\n";
        return status;
    }
    for (const auto& r : regels) {
        // In the text form, the optional fields (kenmerk, last status, reason) are printed only
        // when non-empty.
        env.out << r.berichtId << "  " << r.soort << "  " << r.fiscaalNummer << "  " << r.toestand;
        if (!r.kenmerk.empty()) env.out << "  " << r.kenmerk;
        if (!r.laatsteCode.empty())
            env.out << "  " << r.laatsteCode << " " << r.laatsteTekst << " (" << r.laatsteTijd
                    << ")";
        if (!r.reden.empty()) env.out << "  " << r.reden;
        env.out << "\n";
    }
    if (regels.empty()) env.out << "Geen verzendingen.\n";
    return status;
}

} // namespace vaxito::cli
