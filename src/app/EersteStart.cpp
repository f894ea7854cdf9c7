/*
 * Resolves the program's storage folders: StandaardOpslagMap picks the first-start default, and
 * ZorgVoorMap prefers a saved folder that exists, otherwise creates the default and writes it back
 * only when the key is absent.
 */
#include "app/EersteStart.h"

#include "foundation/Cp1252.h"
#include "foundation/Systeem.h"
#include "settings/Instellingen.h"

namespace vaxito {

namespace fs = std::filesystem;

namespace {

// Strips trailing slashes but keeps a lone "/", so "/data//" gives "/data".
fs::path ZonderSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

} // namespace

fs::path StandaardOpslagMap(const fs::path& thuis) {
    std::error_code ec;
    const fs::path eerder = thuis / "Vaxito2021";
    if (!thuis.empty() && fs::is_directory(eerder, ec)) return eerder;
    return ShellMap(kMijnDocumenten) / "Vaxito2021";
}

fs::path ZorgVoorMap(Instellingen& instellingen, const Instelling& sleutel,
                     const fs::path& standaard) {
    const std::string bewaard = Cp1252NaarUtf8(instellingen.Lees(sleutel));
    std::error_code ec;
    if (!bewaard.empty() && fs::is_directory(bewaard, ec)) return ZonderSlash(bewaard);
    if (standaard.empty()) return {};
    fs::create_directories(standaard, ec);
    if (!fs::is_directory(standaard, ec)) return {};
    // A key that exists but names a missing folder is left as it is, so the saved path is used
    // again once it is reachable.
    if (!instellingen.InstellingBestaat(sleutel.sectie, sleutel.naam))
        instellingen.Schrijf(sleutel, Utf8NaarCp1252(standaard.string()));
    return standaard;
}

} // namespace vaxito
