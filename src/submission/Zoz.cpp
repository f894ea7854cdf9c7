/*
 * Finds and maintains the communication module's folders and reads its installation state.
 * LeesZozMappen builds every folder from the settings each time it is called: the data folder
 * comes first, then the other folders default inside it, and another office's central folder can
 * replace the send folder and lists. ZetZozDataMap stores a new data folder and passes it to an
 * installed module through SchrijfZozDataMap. The version helpers read ZOZ.INI only when
 * ZozGeinstalleerd finds the module.
 */
#include "submission/Zoz.h"

#include "foundation/Documenten.h"
#include "foundation/Teksten.h"
#include "settings/TIniFile.h"

#include <cstdio>
#include <exception>
#include <unistd.h>

namespace vaxito {
namespace fs = std::filesystem;

namespace {

// Settings written on Windows use "\"; a folder ends up without its trailing separator.
fs::path AlsMap(std::string pad) {
    // "C:\\Data\\" becomes "C:/Data". A lone "/" is kept, because the loop stops at one character.
    for (char& c : pad)
        if (c == '\\') c = '/';
    while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
    return fs::path(pad);
}

bool IsMap(const fs::path& p) {
    // The error_code overload is used so an unreachable path counts as "not a folder" instead of
    // throwing.
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

} // namespace

bool LeesZozMappen(Instellingen& instellingen, ZozMappen& m, std::string& fout) {
    // The output is reset first, so a failed read leaves no folders from an earlier call.
    m = {};
    // The local data folder wins when the user asked for it; otherwise the central file's.
    m.data = AlsMap(instellingen.Lees(instellingen.LeesGetal(instelling::LocalSettingsBapiDir)
                                          ? instelling::BapiDirLokaal
                                          : instelling::BapiDir));
    auto map = [&](const Instelling& i, const fs::path& standaard) {
        const fs::path p = AlsMap(instellingen.Lees(i));
        // A setting that does not name an existing folder falls back to the given default. A typed
        // but missing folder is therefore replaced silently.
        return IsMap(p) ? p : standaard;
    };
    if (!IsMap(m.data)) {
        // Without the module's data folder only the web-service folders can be known.
        m.data.clear();
        // These two folders have an empty default here, because no data folder is available to
        // derive them from.
        m.verslag = map(instelling::DirVerzendverslag, {});
        m.web = map(instelling::WebDir, {});
        fout = "Opslaggebied Elektronische Communicatie Module niet gevonden.";
        return false;
    }
    m.programma = map(instelling::BapiDirProg, m.data / "DLL");
    m.ontvangen = map(instelling::InDir, m.data / "EKA");
    m.verslag = map(instelling::DirVerzendverslag, m.data / "Verzendverslagen");
    m.verzend = m.data / "Verzenden" / "EDIfact";
    m.wachtlijst = m.data / "Status" / "Waiting.bpi";
    m.verwerklijst = m.data / "Status" / "Processing.bpi";
    // Another office sends for this one: the send folder and lists lie beside the central file.
    if (!Trim(instellingen.Lees(instelling::UitDir)).empty()) {
        const fs::path centraal = AlsMap(instellingen.GeefNetwerkIniNaam()).parent_path();
        if (IsMap(centraal)) {
            m.verzend = centraal;
            m.wachtlijst = centraal / "Waiting2.bpi";
            m.verwerklijst = centraal / "Processing.bpi";
        }
    }
    // The web folder is computed last, so its default follows the send folder after any central
    // override.
    m.web = map(instelling::WebDir, m.verzend);
    return true;
}

bool ZetZozDataMap(Instellingen& instellingen, const fs::path& map, std::string& fout) {
    // The folder is checked before anything is written, so an invalid choice changes no setting.
    if (!MapInOrde(map, fout)) return false;
    instellingen.Schrijf(instelling::BapiDir, map.string());
    // A local data folder that the user asked for wins over the central file's: keep it too.
    if (instellingen.LeesGetal(instelling::LocalSettingsBapiDir))
        instellingen.Schrijf(instelling::BapiDirLokaal, map.string());
    ZozMappen m;
    std::string reden;
    // Only when the folders can be read is the module told. A failed read still returns true,
    // because the setting itself was stored.
    if (LeesZozMappen(instellingen, m, reden)) return SchrijfZozDataMap(m.programma, map, fout);
    return true;
}

bool SchrijfZozDataMap(const fs::path& programmaMap, const fs::path& dataMap, std::string& fout) {
    // Without an installed module there is nothing to inform. This counts as success.
    if (!ZozGeinstalleerd(programmaMap)) return true;
    try {
        TIniFile ini(programmaMap / "ZOZ.INI");
        ini.ZetGedeeld(true);
        const std::string pad = MaakUNCPad(dataMap.string());
        // The file is written only when the stored path differs, so an unchanged folder leaves the
        // module's file untouched.
        if (ini.ReadString("ZOZ", "Bapi_DIR", "") != pad) ini.WriteString("ZOZ", "Bapi_DIR", pad);
    } catch (const std::exception& e) {
        fout = "Fout bij schrijven naar " + (programmaMap / "ZOZ.INI").string() + "\r\n" + e.what();
        return false;
    }
    return true;
}

bool ZozGeinstalleerd(const fs::path& p) {
    std::error_code ec;
    // ZOZ.INI must be a regular file, and at least one of the four executables must be present
    // with execute permission.
    if (p.empty() || !fs::is_regular_file(p / "ZOZ.INI", ec)) return false;
    for (const char* naam : {"ZozDb", "ZozDb.exe", "ZozSolo", "ZozSolo.exe"}) {
        const fs::path exe = p / naam;
        if (fs::is_regular_file(exe, ec) && ::access(exe.c_str(), X_OK) == 0) return true;
    }
    return false;
}

double ZozVersieGetal(const std::string& versie) {
    const std::string t = Trim(versie);
    const auto punt = t.find('.');
    // Everything before the first dot, reduced to digits, is the whole part. Everything after it,
    // reduced to digits, is the fraction. "13" becomes 13.0, and "abc" becomes 0.0.
    const std::string heel = AlleenCijfers(t.substr(0, punt));
    const std::string fractie = punt == std::string::npos ? "" : AlleenCijfers(t.substr(punt + 1));
    double getal = 0;
    std::sscanf(((heel.empty() ? "0" : heel) + "." + (fractie.empty() ? "0" : fractie)).c_str(),
                "%lf", &getal);
    return getal;
}

double ZozVersie(const fs::path& p) {
    if (!ZozGeinstalleerd(p)) return 0;
    TIniFile ini(p / "ZOZ.INI");
    return ZozVersieGetal(ini.ReadString("ZOZ", "Versie", "0.0"));
}

bool ZozDatabaseModus(const fs::path& p) {
    if (!ZozGeinstalleerd(p)) return false;
    TIniFile ini(p / "ZOZ.INI");
    return GelijkTekst(Trim(ini.ReadString("ZOZ", "ZozMode", "")), "db");
}

std::string ZozStartMelding(double versie) {
    // A version at or above the start-up minimum needs no message. 12.7 and higher give an empty
    // string.
    if (versie >= kZozVersieStart) return "";
    char tekst[32];
    // %g prints the shortest form, so 12.65 shows as "12.65" and 9 as "9".
    std::snprintf(tekst, sizeof tekst, "%g", versie);
    return std::string("U heeft een verouderde versie van de Elektronische Communicatie Module (") +
           tekst + ")" + "\r\n" + "Download en/of installeer de meest recente versie.";
}

bool MapInOrde(const fs::path& map, std::string& reden) {
    std::error_code ec;
    if (map.empty()) {
        reden = "Geen map opgegeven";
        return false;
    }
    if (!fs::is_directory(map, ec)) {
        reden = "De map bestaat niet of is niet bereikbaar";
        return false;
    }
    // Write permission lets files be created in the folder, and execute permission lets the folder
    // be entered. Both are required.
    if (::access(map.c_str(), W_OK | X_OK) != 0) {
        reden = "In de map kan niet worden geschreven";
        return false;
    }
    return true;
}

} // namespace vaxito
