/*
 * Installs the module into a program folder. It checks that the program is a regular file and that
 * the data folder exists, then creates the program folder and replaces any "ZozSolo" entry there
 * with a symbolic link to the program's absolute path. Last, it writes Versie and Bapi_DIR into
 * that folder's ZOZ.INI. The first step that fails stops it, with a Dutch message in fout.
 */
#include "module/ModuleInstallatie.h"

#include "settings/TIniFile.h"

namespace vaxito::module {
namespace fs = std::filesystem;

bool InstalleerModule(const fs::path& programma, const fs::path& programmaMap, const fs::path& data,
                      std::string& fout) {
    std::error_code ec;
    const fs::path exe = fs::absolute(programma, ec);
    if (ec || !fs::is_regular_file(exe, ec)) {
        fout = "Het programma " + programma.string() + " bestaat niet.";
        return false;
    }
    if (!fs::is_directory(data, ec)) {
        fout = "Het opslaggebied " + data.string() + " bestaat niet.";
        return false;
    }
    fs::create_directories(programmaMap, ec);
    if (ec) {
        fout = "De map " + programmaMap.string() + " kan niet worden gemaakt: " + ec.message();
        return false;
    }
    const fs::path link = programmaMap / "ZozSolo";
    // is_symlink is asked first because exists follows the link and answers false when the link's
    // target is gone. The old entry must go because create_symlink fails when the name is already
    // taken.
    if (fs::is_symlink(link, ec) || fs::exists(link, ec)) fs::remove(link, ec);
    fs::create_symlink(exe, link, ec);
    if (ec) {
        fout = "De module kan niet in " + programmaMap.string() + " worden gezet: " + ec.message();
        return false;
    }
    try {
        TIniFile ini(programmaMap / "ZOZ.INI");
        ini.WriteString("ZOZ", "Versie", kModuleVersie);
        ini.WriteString("ZOZ", "Bapi_DIR", fs::absolute(data).string());
    } catch (const std::exception& e) {
        fout = std::string("ZOZ.INI kan niet worden geschreven: ") + e.what();
        return false;
    }
    return true;
}

} // namespace vaxito::module
