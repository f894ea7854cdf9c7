// convert: last year's declarations carried over into this year's files.

#include "cli/Bestanden.h"
#include "cli/Cli.h"
#include "foundation/Teksten.h"
#include "settings/Instellingen.h"
#include "storage/Jaarconversie.h"
#include "storage/Opslaggebieden.h"
#include "storage/TBtwStream.h"
#include "storage/TDataList.h"

#include <exception>
#include <filesystem>
#include <ostream>

namespace vaxito::cli {
namespace fs = std::filesystem;

// Words not starting with "-" are sources. A "--naar" without a following value falls through to
// the last branch, because it starts with "-", and becomes a usage error.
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
    // Without `--naar` the target is this year's storage folder from the settings.
    // `CreateIniBestanden` is called before that folder is read.
    if (naar.empty()) {
        Instellingen instellingen;
        instellingen.CreateIniBestanden();
        naar = Opslaggebieden(instellingen).DitJaar();
        if (naar.empty())
            throw GebruikFout{"Geen opslaggebied voor dit jaar ingesteld (Dir_DitJaar); geef "
                              "--naar MAP"};
    }

    // The declarations in the order given; a folder gives all its "O20a" files. A file is
    // taken under the name it has, with or without its extension.
    std::vector<Jaarconversie::Bron> werk;
    std::vector<std::string> legeMappen;
    // Each source is classified in turn: a folder contributes all its last-year files, a name with
    // this year's extension stops the whole command, a name with last year's extension is taken as
    // given, and any other name is resolved by `BronIn` in its folder.
    for (const auto& b : bronnen) {
        const fs::path p(b);
        const std::string extensie = p.extension().string();
        const bool vorigJaar = GelijkTekst(extensie, "." + kVorigJaarExtensie);
        std::error_code ec;
        // A name with last year's extension is a declaration file, whatever it is on disk.
        if (!vorigJaar && fs::is_directory(b, ec)) {
            TDataList lijst;
            try {
                lijst.Lees(b, {kSoortVorigJaar}, false);
            } catch (const std::exception& e) {
                env.err << "Fout bij maken bestandsoverzicht: " << Zichtbaar(AlsUtf8(e.what()))
                        << "\n";
                return kMislukt;
            }
            for (const auto& r : lijst.Rijen())
                werk.push_back({fs::path(b) / (r.echteNaam + "." + r.extensie), r.echteNaam});
            // An empty folder is not an error by itself; it is reported later, and only when other
            // sources left some work.
            if (lijst.Rijen().empty()) legeMappen.push_back(b);
            continue;
        }
        if (GelijkTekst(extensie, "." + kProgrammaExtensie)) {
            env.err << Zichtbaar(b) << " is een aangifte van dit jaar; alleen aangiften van vorig "
                    << "jaar (" << kVorigJaarExtensie << ") worden geconverteerd\n";
            return kMislukt;
        }
        if (vorigJaar)
            werk.push_back({p, p.stem().string()});
        else
            werk.push_back(Jaarconversie::BronIn(
                p.parent_path().empty() ? fs::path(".") : p.parent_path(), p.filename().string()));
    }
    // Reached, for example, when every source was an empty folder. Those folders are then not
    // listed, because the command returns here first.
    if (werk.empty()) {
        env.err << "Er zijn geen converteerbare aangiften geselecteerd\n";
        return kMislukt;
    }
    for (const auto& m : legeMappen)
        env.err << "Geen aangiften van vorig jaar in " << Zichtbaar(m) << "\n";

    Jaarconversie conversie(naar);
    conversie.opties = opties;
    // Bulk mode is switched on only when more than one declaration is converted.
    conversie.ZetBulk(werk.size() > 1);
    // Without --overschrijven an existing declaration is never replaced.
    conversie.vraagOverschrijven = [&](const std::string&) {
        // The question is answered the same way for every declaration, so the conversion never
        // waits for input.
        return overschrijven ? Jaarconversie::Antwoord::Alles : Jaarconversie::Antwoord::Nee;
    };
    // One line per declaration; a failure's line goes to standard error.
    bool fout = false;
    for (const auto& regel : conversie.Converteer(werk)) {
        // A result line is a failure when it contains `Jaarconversie::kFout`. The other lines are
        // still printed, and one failure is enough for status 1.
        const bool mislukt = regel.find(Jaarconversie::kFout) != std::string::npos;
        (mislukt ? env.err : env.out) << Zichtbaar(AlsUtf8(regel)) << "\n";
        fout = fout || mislukt;
    }
    return fout ? kMislukt : kGelukt;
}

} // namespace vaxito::cli
