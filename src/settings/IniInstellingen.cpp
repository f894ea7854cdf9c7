#include "settings/IniInstellingen.h"

#include "foundation/ErrorLog.h"
#include "foundation/Teksten.h"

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
        const std::string oud = ini.ReadString(kAlgemeen, kNetwerkSleutel, "");
        if (GelijkTekst(oud, centraal)) return false;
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

bool MaakCentraalIni(const TVynmoorINI& gebruiker, const std::filesystem::path& bestand,
                     std::string& fout) {
    try {
        TIniFile centraal(bestand);
        centraal.ZetGedeeld(true);
        for (const std::string sectie : {"Algemeen", "Bapi"}) {
            std::vector<std::string> sleutels;
            gebruiker.ReadSection(sectie, sleutels);
            for (const std::string& sleutel : sleutels) {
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
