// convert: last year's declarations carried over into this year's files.

#include "cli/Cli.h"
#include "foundation/Cp1252.h"
#include "foundation/Teksten.h"
#include "settings/Instellingen.h"
#include "storage/Jaarconversie.h"
#include "storage/Opslaggebieden.h"
#include "storage/TBtwStream.h"
#include "storage/TDataList.h"

#include <exception>
#include <filesystem>
#include <map>
#include <ostream>

namespace vaxito::cli {
namespace fs = std::filesystem;

int CmdConvert(const std::vector<std::string>& args, Omgeving& env) {
    const char* gebruik = "Gebruik: vaxito-cli convert BESTAND_OF_MAP... [--naar MAP] "
                          "[--overschrijven] [--zonder-icp] [--alle-icp-perioden]";
    std::vector<std::string> bronnen;
    std::string naar;
    bool overschrijven = false;
    Jaarconversie::Opties opties;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--naar" && i + 1 < args.size())
            naar = args[++i];
        else if (args[i] == "--overschrijven")
            overschrijven = true;
        else if (args[i] == "--zonder-icp")
            opties.icpOvernemen = false;
        else if (args[i] == "--alle-icp-perioden")
            opties.alleenLaatsteIcpPeriode = false;
        else if (args[i].rfind("-", 0) != 0)
            bronnen.push_back(args[i]);
        else
            throw GebruikFout{gebruik};
    }
    if (bronnen.empty()) throw GebruikFout{gebruik};
    if (naar.empty()) {
        Instellingen instellingen;
        instellingen.CreateIniBestanden();
        naar = Opslaggebieden(instellingen).DitJaar();
        if (naar.empty())
            throw GebruikFout{"Geen opslaggebied voor dit jaar ingesteld (Dir_DitJaar); geef "
                              "--naar MAP"};
    }

    // The declarations by folder, in the order given; a folder gives all its "O20a" files.
    std::vector<std::pair<fs::path, std::vector<std::string>>> werk;
    std::size_t aantal = 0;
    for (const auto& b : bronnen) {
        std::error_code ec;
        std::vector<std::string> namen;
        fs::path map;
        if (fs::is_directory(b, ec)) {
            map = b;
            TDataList lijst;
            try {
                lijst.Lees(map, {kSoortVorigJaar}, false);
            } catch (const std::exception& e) {
                env.err << "Fout bij maken bestandsoverzicht: " << e.what() << "\n";
                return kMislukt;
            }
            for (const auto& r : lijst.Rijen()) namen.push_back(r.echteNaam);
            if (namen.empty()) env.err << "Geen aangiften van vorig jaar in " << b << "\n";
        } else {
            fs::path p(b);
            if (GelijkTekst(p.extension().string(), "." + kVorigJaarExtensie))
                p.replace_extension();
            map = p.parent_path().empty() ? fs::path(".") : p.parent_path();
            namen.push_back(p.filename().string());
        }
        aantal += namen.size();
        werk.emplace_back(map, std::move(namen));
    }

    Jaarconversie conversie(naar);
    conversie.opties = opties;
    conversie.ZetBulk(aantal > 1);
    // Without --overschrijven an existing declaration is never replaced.
    conversie.vraagOverschrijven = [&](const std::string&) {
        return overschrijven ? Jaarconversie::Antwoord::Alles : Jaarconversie::Antwoord::Nee;
    };
    bool fout = false;
    for (const auto& [map, namen] : werk) {
        for (const auto& regel : conversie.Converteer(map, namen)) {
            env.out << Cp1252NaarUtf8(regel) << "\n";
            fout = fout || regel.find(Jaarconversie::kFout) != std::string::npos;
        }
    }
    return fout ? kMislukt : kGelukt;
}

} // namespace vaxito::cli
