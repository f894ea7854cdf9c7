// vies: the VAT identification numbers of the current ICP statement, or of numbers given on the
// command line, checked with the VIES service.

#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "foundation/Cp1252.h"
#include "foundation/Klok.h"
#include "foundation/Teksten.h"
#include "net/ProxyInstellingen.h"
#include "settings/Instellingen.h"
#include "vies/TViesControle.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace vaxito::cli {
namespace {

// Two forms: one declaration file, or a country code followed by one or more numbers.
const char* kViesGebruik = "Gebruik: vaxito-cli [--vies-url URL] vies FILE [--alle] [--json]\n"
                           "         vaxito-cli [--vies-url URL] vies CC NUMMER... [--json]";

// Function-local static holding the address set by ZetViesUrl; it is empty until that is called.
std::string& ViesUrl() {
    static std::string url;
    return url;
}

// Exactly two letters; the cast to unsigned char keeps std::isalpha away from negative char
// values.
bool IsLandcode(const std::string& s) {
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) &&
           std::isalpha(static_cast<unsigned char>(s[1]));
}

// Onbekend leaves the switch and reaches the final return, as would any value not listed.
const char* StaatNaam(ViesStaat s) {
    switch (s) {
    case ViesStaat::Geldig:
        return "geldig";
    case ViesStaat::Ongeldig:
        return "ongeldig";
    case ViesStaat::Onbekend:
        break;
    }
    return "onbekend";
}

// A number as the service wants it: without blanks and dots, and without the country prefix.
std::string Nummer(const std::string& land, const std::string& invoer) {
    // Also drops hyphens, and removes the prefix only when more than two characters remain; for
    // example land "NL" and "NL 1234.56" give "NL123456" and then "123456", while a bare "NL" is
    // kept as it is.
    std::string n;
    for (char c : invoer)
        if (c != ' ' && c != '.' && c != '-') n += c;
    if (n.size() > 2 && GelijkTekst(n.substr(0, 2), land)) n.erase(0, 2);
    return n;
}

void SchrijfTekst(const ViesRun& run, std::ostream& out) {
    // Carriage returns are dropped, so the list ends its lines with LF only.
    for (char c : Cp1252NaarUtf8(ViesLijstTekst(run)))
        if (c != '\r') out << c;
}

nlohmann::json Json(const ViesRun& run, bool metRegel) {
    nlohmann::json lijst = nlohmann::json::array();
    for (const ViesRegelUitkomst& u : run.regels) {
        nlohmann::json r;
        // Line positions are given only for declaration runs.
        if (metRegel) r["regel"] = u.vraag.positie;
        r["land"] = Cp1252NaarUtf8(u.vraag.land);
        r["nummer"] = Cp1252NaarUtf8(u.vraag.nummer);
        r["staat"] = StaatNaam(u.staat);
        // Optional fields appear only when the service filled them in.
        if (!u.naam.empty()) r["naam"] = Cp1252NaarUtf8(u.naam);
        if (!u.adres.empty()) r["adres"] = Cp1252NaarUtf8(u.adres);
        if (!u.foutCode.empty()) r["foutcode"] = Cp1252NaarUtf8(u.foutCode);
        if (!u.foutTekst.empty()) r["foutmelding"] = Cp1252NaarUtf8(u.foutTekst);
        if (!u.antwoord.requestIdentifier.empty())
            r["kenmerk"] = Cp1252NaarUtf8(u.antwoord.requestIdentifier);
        lijst.push_back(r);
    }
    return {{"resultaten", lijst}};
}

// No connection, an interrupted run or any row whose state is unknown makes the command fail;
// numbers found invalid still count as success.
int Afsluitcode(const ViesRun& run) {
    if (run.geenVerbinding || run.onderbroken) return kMislukt;
    for (const auto& u : run.regels)
        if (u.staat == ViesStaat::Onbekend) return kMislukt;
    return kGelukt;
}

} // namespace

void ZetViesUrl(const std::string& url) {
    ViesUrl() = url;
}

int CmdVies(const std::vector<std::string>& args, Omgeving& env) {
    bool alle = false, json = false;
    std::vector<std::string> posities;
    for (const auto& a : args) {
        if (a == "--alle")
            alle = true;
        else if (a == "--json")
            json = true;
        else if (a.starts_with("--"))
            throw GebruikFout{"Onbekende optie: " + a + "\n" + kViesGebruik};
        else
            posities.push_back(a);
    }
    // Number mode needs at least two positional arguments and a country code first: "vies DE 123
    // 456" asks two numbers, while "vies DE" alone is taken as a file name.
    const bool nummers = posities.size() >= 2 && IsLandcode(posities[0]);
    // Without a leading country code, exactly one positional argument, the file, is allowed.
    if (posities.empty() || (!nummers && posities.size() != 1))
        throw GebruikFout{std::string(kViesGebruik)};
    if (nummers && alle)
        throw GebruikFout{"--alle hoort bij een aangifte.\n" + std::string(kViesGebruik)};

    Instellingen instellingen;
    instellingen.CreateIniBestanden();
    ViesInstellingen inst = LeesViesInstellingen(instellingen);
    if (!ViesUrl().empty()) {
        // An address chosen for this run is the service itself: no other host is tried.
        inst.adres = ViesUrl();
        // The alternative check addresses are cleared so the run uses only the given address.
        inst.controleAdressen.clear();
    }
    TViesControle controle(inst);

    if (nummers) {
        const std::string land = Hoofdletters(posities[0]);
        std::vector<ViesVraag> vragen;
        for (std::size_t i = 1; i < posities.size(); ++i) {
            ViesVraag v;
            // Positions count the numbers from 1, in the order they were given.
            v.positie = i;
            v.land = land;
            // Command-line input is UTF-8; it is turned into Windows-1252 before it is cleaned
            // like the declaration's numbers.
            v.nummer = Nummer(land, Utf8NaarCp1252(posities[i]));
            vragen.push_back(v);
        }
        const ViesRun run = controle.VerifieerIcpNummers(vragen);
        // Without a connection the command fails and prints no results here.
        if (run.geenVerbinding) return kMislukt;
        if (json)
            env.out << Json(run, false).dump(2) << "\n";
        else
            SchrijfTekst(run, env.out);
        return Afsluitcode(run);
    }

    // Opened for writing because the outcomes are stored in the declaration.
    auto doc = OpenSchrijven(posities[0], env);
    if (!doc) return kMislukt;
    const Aangifte* a = &doc->aangifte();
    const ViesRun run = controle.VerifieerIcpNummers(VerzamelViesVragen(*a, !alle));
    if (run.geenVerbinding) return kMislukt;
    {
        // Outcomes are stored with the current time and recalculated, then saved before anything
        // is printed; a failed save ends the command with no results shown.
        auto bewerking = doc->Bewerk();
        SchrijfViesUitkomsten(bewerking.aangifte(), run, KlokNu());
        Rekenfouten(env, bewerking.Sluit());
    }
    if (!Bewaar(*doc, env)) return kMislukt;
    if (json) {
        nlohmann::json d = Json(run, true);
        // The status text is computed after the outcomes have been stored.
        d["status"] = Cp1252NaarUtf8(ViesStatusTekst(run, *a));
        env.out << d.dump(2) << "\n";
    } else {
        SchrijfTekst(run, env.out);
        env.out << Cp1252NaarUtf8(ViesStatusTekst(run, *a)) << "\n";
    }
    return Afsluitcode(run);
}

} // namespace vaxito::cli
