/*
 * Implements the settings-files dialog's rules without its window. BepaalIniWeergave turns the
 * dialog's state into what is shown and enabled. PasInstellingenbestandenToe applies the choices:
 * it makes a new central file through MaakCentraalIni, records and opens the chosen one, and moves
 * layer A's file with LokaleIniNaam and KopieerInstellingen. KoppelAlleProgrammas first collects
 * every settings file with TeKoppelenInibestanden, then points each one at the central file
 * through KoppelNetwerkIni. Most failures are caught and become messages or result lines.
 */
#include "settings/IniInstellingen.h"

#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "foundation/Systeem.h"
#include "foundation/Teksten.h"
#include "settings/Instellingen.h"

#include <algorithm>
#include <exception>

namespace vaxito {

namespace {

const std::string kAlgemeen = "Algemeen";
const std::string kNetwerkSleutel = "VynmoorNetwerk.ini";

} // namespace

IniDialoogWeergave BepaalIniWeergave(const IniDialoogStand& s) {
    IniDialoogWeergave w;
    w.toonCentraal = s.aanwezig || s.nieuw;
    w.toonGeenSchrijfrechten = s.aanwezig && !s.schrijfbaar;
    w.toonNieuwLabel = s.nieuw;
    w.toonNieuwKnop = !s.centraalBijOpenen;
    // The buttons need layer B to be present and writable and the central file not to be
    // read-only. An existing central file must also be writable, while a missing one does not
    // block them. Example: aanwezig and !schrijfbaar gives false; !aanwezig with B writable gives
    // true.
    w.knoppenActief =
        (!s.aanwezig || s.schrijfbaar) && s.bAanwezig && s.bSchrijfbaar && !s.centraalAlleenLezen;
    w.toonProgrammaMap = w.knoppenActief && s.vinkje;
    return w;
}

int KopieerInstellingen(const TIniFile& van, TIniFile& naar) {
    int aantal = 0;
    std::vector<std::string> secties;
    van.ReadSections(secties);
    for (const std::string& sectie : secties) {
        std::vector<std::string> sleutels;
        van.ReadSection(sectie, sleutels);
        for (const std::string& sleutel : sleutels) {
            const std::string waarde = van.ReadString(sectie, sleutel, "");
            // Empty values are skipped, so they never overwrite a value already in naar and are
            // not counted.
            if (waarde.empty()) continue;
            naar.WriteString(sectie, sleutel, waarde);
            ++aantal;
        }
    }
    return aantal;
}

std::string KopieerMelding(const std::filesystem::path& naar, int aantal) {
    return "Het instellingenbestand " + naar.filename().string() + " is bijgewerkt. (" +
           std::to_string(aantal) + " instellingen)";
}

bool KoppelNetwerkIni(const std::filesystem::path& bestand, const std::string& centraal,
                      std::vector<std::string>* resultaten) {
    try {
        TIniFile ini(bestand);
        // The program's own file and the shared layers are read by others: keep their mode.
        ini.ZetGedeeld(true);
        // The pointer is read with the same shared mode used for writing it.
        const std::string oud = ini.ReadString(kAlgemeen, kNetwerkSleutel, "");
        // If the file already points at the central file, nothing is written and false is
        // returned, so KoppelAlleProgrammas does not count it.
        if (GelijkTekst(oud, centraal)) return false;
        // The earlier value is kept only when there was one; an empty old value leaves any
        // existing "Old." key untouched.
        if (!oud.empty()) ini.WriteString(kAlgemeen, "Old." + kNetwerkSleutel, oud);
        ini.WriteString(kAlgemeen, kNetwerkSleutel, centraal);
        if (resultaten) resultaten->push_back("Bijgewerkt: " + bestand.string());
        return true;
    } catch (const std::exception& e) {
        if (resultaten)
            resultaten->push_back(std::string(e.what()) + ": " + bestand.string());
        else
            ErrorMessage(std::string(e.what()) + ": " + bestand.string());
        return false;
    }
}

namespace {

bool IsProgrammaVanFamilie(const std::filesystem::directory_entry& e) {
    std::error_code ec;
    if (!e.is_regular_file(ec) || ec) return false;
    const std::string naam = e.path().filename().string();
    // Names shorter than five characters cannot carry a five-letter prefix. Example:
    // "Vaxito2021.exe" gives the head "Vaxit", which is compared with each prefix.
    if (naam.size() < 5) return false;
    const std::string_view kop = std::string_view(naam).substr(0, 5);
    bool vanFamilie = false;
    for (std::string_view v : kProgrammaVoorvoegsels)
        vanFamilie = vanFamilie || GelijkTekst(kop, v);
    if (!vanFamilie) return false;
    // A ".exe" name is enough; any other file needs at least one execute bit, and a status error
    // rejects it.
    if (GelijkTekst(e.path().extension().string(), ".exe")) return true;
    const auto rechten = e.status(ec).permissions();
    return !ec &&
           (rechten & (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                       std::filesystem::perms::others_exec)) != std::filesystem::perms::none;
}

// The extension is replaced or added: "vaxito2021.exe" becomes "vaxito2021.ini", and "vaxito2021"
// becomes "vaxito2021.ini".
std::filesystem::path IniNaast(std::filesystem::path programma) {
    return programma.replace_extension(".ini");
}

} // namespace

std::optional<std::vector<std::filesystem::path>>
TeKoppelenInibestanden(const std::filesystem::path& programmaMap,
                       const std::vector<std::filesystem::path>& vast, const TIniFile& gebruiker,
                       const std::function<bool()>& doorgaan) {
    namespace fs = std::filesystem;
    std::vector<fs::path> lijst;
    std::error_code ec;
    if (!programmaMap.empty() && fs::is_directory(programmaMap, ec)) {
        // doorgaan is asked before the top folder and again at every sub-folder the walk meets;
        // false discards everything found so far.
        if (doorgaan && !doorgaan()) return std::nullopt;
        fs::recursive_directory_iterator it(programmaMap,
                                            fs::directory_options::skip_permission_denied, ec);
        // An error while opening or stepping the walk ends it, keeping the files found up to that
        // point.
        for (const fs::recursive_directory_iterator einde; !ec && it != einde; it.increment(ec)) {
            std::error_code ec2;
            // If the directory check itself fails, the entry is passed to IsProgrammaVanFamilie,
            // which does its own checks.
            if (it->is_directory(ec2)) {
                if (doorgaan && !doorgaan()) return std::nullopt;
                continue;
            }
            if (IsProgrammaVanFamilie(*it)) lijst.push_back(IniNaast(it->path()));
        }
    }
    for (const fs::path& p : vast)
        if (!p.empty()) lijst.push_back(p);
    std::vector<std::string> secties;
    gebruiker.ReadSections(secties);
    for (const std::string& sectie : secties) {
        const std::string programma = gebruiker.ReadString(sectie, "Programma_naam", "");
        // Only a name that exists as a regular file is used; a relative name is resolved against
        // the working folder.
        if (!programma.empty() && fs::is_regular_file(programma, ec))
            lijst.push_back(IniNaast(programma));
    }
    // Normalising before sorting lets "a/./x.ini" and "a/x.ini" collapse into one entry.
    // std::unique only removes adjacent duplicates, which is why the list is sorted first.
    for (fs::path& p : lijst) p = p.lexically_normal();
    std::sort(lijst.begin(), lijst.end());
    lijst.erase(std::unique(lijst.begin(), lijst.end()), lijst.end());
    return lijst;
}

std::optional<KoppelResultaat> KoppelAlleProgrammas(const std::string& centraal,
                                                    const std::filesystem::path& programmaMap,
                                                    const std::vector<std::filesystem::path>& vast,
                                                    const TIniFile& gebruiker,
                                                    const std::function<bool()>& doorgaan) {
    KoppelResultaat r;
    try {
        const auto lijst = TeKoppelenInibestanden(programmaMap, vast, gebruiker, doorgaan);
        // Because the whole list is built before anything is written, a stop leaves every file
        // untouched.
        if (!lijst) return std::nullopt;
        for (const auto& bestand : *lijst)
            if (KoppelNetwerkIni(bestand, centraal, &r.regels)) ++r.bijgewerkt;
    } catch (const std::exception& e) {
        r.fout = std::string("Fout bij bijwerken inibestanden:\r\n") + e.what() + "\r\n" +
                 std::to_string(r.bijgewerkt) + " inibestanden zijn aangepast:";
    }
    return r;
}

bool MaakCentraalIni(const TVynmoorINI& gebruiker, const std::filesystem::path& bestand,
                     std::string& fout) {
    try {
        TIniFile centraal(bestand);
        centraal.ZetGedeeld(true);
        for (const std::string sectie : {"Algemeen", "Bapi"}) {
            std::vector<std::string> sleutels;
            gebruiker.ReadSection(sectie, sleutels);
            for (const std::string& sleutel : sleutels) {
                // The central file gets no pointer of its own, so it never points at another
                // central file.
                if (GelijkTekst(sleutel, kNetwerkSleutel)) continue;
                const std::string waarde = gebruiker.ReadString(sectie, sleutel, "");
                if (!waarde.empty()) centraal.WriteString(sectie, sleutel, waarde);
            }
        }
        centraal.WriteInteger(kAlgemeen, "UNCpaden", 1);
        return true;
    } catch (const std::exception& e) {
        fout = "Fout bij aanmaken " + bestand.string() + "\r\n" + e.what();
        return false;
    }
}

} // namespace vaxito

namespace vaxito {

namespace {

// Strips trailing slashes but keeps one character: "C:\Data\\" becomes "C:\Data", and "/" stays
// "/".
std::string ZonderSlash(std::string s) {
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

} // namespace

std::filesystem::path LokaleIniNaam(int mapSoort) {
    return ShellMap(mapSoort) / "Vynmoor" / "Instellingen" / "VynmoorLokaal.ini";
}

bool PasInstellingenbestandenToe(Instellingen& inst, IniKeuze& k, bool& veranderd) {
    veranderd = false;
    try {
        // Every early false keeps the dialog open and leaves k unchanged.
        if (k.gekozen.empty()) {
            ToonMelding("U heeft nog geen centraal inibestand gekozen", MeldingSoort::Waarschuwing);
            return false;
        }
        if (k.nieuw) {
            std::string fout;
            if (!MaakCentraalIni(inst.GeefGebruikersInstellingen(), k.gekozen, fout)) {
                ErrorMessage(fout);
                return false;
            }
            k.nieuw = false;
            k.aanwezig = k.schrijfbaar = true;
            // A new file counts as a change only when a central file was recorded at opening.
            veranderd = !k.bijOpenen.empty();
        } else {
            // The comparison ignores trailing slashes and case, so "X:\Net\" equals "x:\net".
            veranderd = !GelijkTekst(ZonderSlash(k.gekozen), ZonderSlash(k.bijOpenen));
        }
        std::error_code ec;
        // This also runs after MaakCentraalIni, so a new file that did not appear is caught here.
        if (!std::filesystem::is_regular_file(k.gekozen, ec)) {
            ToonMelding("Het opgegeven centrale instellingenbestand is niet gevonden: \r\n" +
                            k.gekozen,
                        MeldingSoort::Waarschuwing);
            return false;
        }
        if (!CanWriteToIniFile(k.gekozen)) {
            ToonMelding("U heeft geen schrijfrechten op: \r\n" + k.gekozen,
                        MeldingSoort::Waarschuwing);
            return false;
        }
        // The chosen name is recorded even when it did not change; it is opened only on a change.
        inst.SetVynmoorNetwerkIniNaam(k.gekozen);
        if (veranderd) {
            k.bijOpenen = k.gekozen;
            inst.OpenNetwerkInstellingen(k.gekozen);
        }
        // When either the folder kind or the central file changed, the folder kind is written into
        // the central file, and veranderd becomes true so the program ends.
        if (k.mapSoort != k.huidigeSoort || veranderd) {
            TIniFile centraal(k.gekozen);
            centraal.ZetGedeeld(true);
            centraal.WriteInteger("Algemeen", "CSIDL", k.mapSoort);
            const std::filesystem::path oud = LokaleIniNaam(k.huidigeSoort);
            const std::filesystem::path nieuw = LokaleIniNaam(k.mapSoort);
            // huidigeSoort is updated before the move, so a failed move does not repeat on the
            // next apply.
            k.huidigeSoort = k.mapSoort;
            veranderd = true;
            if (oud != nieuw) {
                // Move errors are reported but do not turn the result into false. The old file is
                // removed only after the copy has finished without an exception.
                try {
                    std::filesystem::create_directories(nieuw.parent_path());
                    TIniFile van(oud), naar(nieuw);
                    KopieerInstellingen(van, naar);
                    std::filesystem::remove(oud);
                } catch (const std::exception& e) {
                    ErrorMessage(std::string("Fout bij overnemen gegevens naar nieuw lokaal "
                                             "instellingenbestand:\r\n") +
                                 e.what());
                }
            }
        }
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij wijzigen opslaggebieden: \r\n") + e.what());
        return false;
    }
}

} // namespace vaxito
