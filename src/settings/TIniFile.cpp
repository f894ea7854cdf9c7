#include "settings/TIniFile.h"

#include "foundation/AtomischBestand.h"
#include "foundation/Cp1252.h"
#include "foundation/Getallen.h"
#include "foundation/Teksten.h"

#include <algorithm>
#include <stdexcept>

namespace vaxito {
namespace {

std::string TrimWit(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// "[naam]" gives naam; anything else nothing.
bool IsSectie(const std::string& regel, std::string& naam) {
    const std::string t = TrimWit(regel);
    if (t.size() < 2 || t.front() != '[') return false;
    const auto sluit = t.find(']');
    if (sluit == std::string::npos) return false;
    naam = TrimWit(t.substr(1, sluit - 1));
    return true;
}

bool IsSleutel(const std::string& regel, std::string& sleutel, std::string& waarde) {
    const std::string t = TrimWit(regel);
    if (t.empty() || t[0] == ';') return false;
    const auto is = t.find('=');
    if (is == std::string::npos) return false;
    sleutel = TrimWit(t.substr(0, is));
    waarde = TrimWit(t.substr(is + 1));
    // The profile functions drop one pair of enclosing quotes.
    if (waarde.size() >= 2 && ((waarde.front() == '"' && waarde.back() == '"') ||
                               (waarde.front() == '\'' && waarde.back() == '\'')))
        waarde = waarde.substr(1, waarde.size() - 2);
    return !sleutel.empty();
}

// The first section of that name: the index of its header and the end of its lines.
bool ZoekSectie(const std::vector<std::string>& regels, const std::string& sectie, std::size_t& kop,
                std::size_t& einde) {
    std::string naam;
    for (std::size_t i = 0; i < regels.size(); ++i) {
        if (!IsSectie(regels[i], naam) || !GelijkTekst(naam, sectie)) continue;
        kop = i;
        einde = i + 1;
        while (einde < regels.size() && !IsSectie(regels[einde], naam)) ++einde;
        return true;
    }
    return false;
}

} // namespace

TIniFile::Inhoud TIniFile::Lees() const {
    Inhoud inhoud;
    std::string bytes, fout;
    if (!LeesBestand(bestand_, bytes, fout, 16u << 20)) return inhoud;
    inhoud.bestaat = true;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
        inhoud.utf8 = true;
        bytes = Utf8NaarCp1252(bytes.substr(3));
    }
    inhoud.regeleinde = Regeleinde(bytes);
    inhoud.regels = TekstRegels(bytes);
    return inhoud;
}

void TIniFile::Schrijf(const Inhoud& inhoud) {
    std::string tekst;
    for (const auto& r : inhoud.regels) tekst += r + inhoud.regeleinde;
    if (inhoud.utf8) tekst = "\xEF\xBB\xBF" + Cp1252NaarUtf8(tekst);
    std::string fout;
    if (!SchrijfAtomisch(bestand_, tekst, fout)) throw std::runtime_error(fout);
}

std::string TIniFile::ReadString(const std::string& sectie, const std::string& sleutel,
                                 const std::string& standaard) const {
    const Inhoud inhoud = Lees();
    std::size_t kop = 0, einde = 0;
    if (!ZoekSectie(inhoud.regels, sectie, kop, einde)) return standaard;
    std::string k, w;
    for (std::size_t i = kop + 1; i < einde; ++i)
        if (IsSleutel(inhoud.regels[i], k, w) && GelijkTekst(k, sleutel)) return w;
    return standaard;
}

void TIniFile::WriteString(const std::string& sectie, const std::string& sleutel,
                           const std::string& waarde) {
    Inhoud inhoud = Lees();
    std::size_t kop = 0, einde = 0;
    const std::string nieuw = sleutel + "=" + waarde;
    if (!ZoekSectie(inhoud.regels, sectie, kop, einde)) {
        if (!inhoud.regels.empty() && !TrimWit(inhoud.regels.back()).empty())
            inhoud.regels.push_back("");
        inhoud.regels.push_back("[" + sectie + "]");
        inhoud.regels.push_back(nieuw);
        Schrijf(inhoud);
        return;
    }
    std::string k, w;
    for (std::size_t i = kop + 1; i < einde; ++i)
        if (IsSleutel(inhoud.regels[i], k, w) && GelijkTekst(k, sleutel)) {
            inhoud.regels[i] = k + "=" + waarde; // the key keeps its spelling
            Schrijf(inhoud);
            return;
        }
    // After the section's last line that is not blank.
    std::size_t plek = einde;
    while (plek > kop + 1 && TrimWit(inhoud.regels[plek - 1]).empty()) --plek;
    inhoud.regels.insert(inhoud.regels.begin() + static_cast<long>(plek), nieuw);
    Schrijf(inhoud);
}

void TIniFile::ReadSection(const std::string& sectie, std::vector<std::string>& sleutels) const {
    sleutels.clear();
    const Inhoud inhoud = Lees();
    std::size_t kop = 0, einde = 0;
    if (!ZoekSectie(inhoud.regels, sectie, kop, einde)) return;
    std::string k, w;
    for (std::size_t i = kop + 1; i < einde; ++i)
        if (IsSleutel(inhoud.regels[i], k, w) &&
            std::none_of(sleutels.begin(), sleutels.end(),
                         [&](const auto& s) { return GelijkTekst(s, k); }))
            sleutels.push_back(k);
}

void TIniFile::ReadSections(std::vector<std::string>& secties) const {
    secties.clear();
    std::string naam;
    for (const auto& r : Lees().regels)
        if (IsSectie(r, naam) && std::none_of(secties.begin(), secties.end(),
                                              [&](const auto& s) { return GelijkTekst(s, naam); }))
            secties.push_back(naam);
}

void TIniFile::EraseSection(const std::string& sectie) {
    Inhoud inhoud = Lees();
    std::size_t kop = 0, einde = 0;
    if (!ZoekSectie(inhoud.regels, sectie, kop, einde)) return;
    inhoud.regels.erase(inhoud.regels.begin() + static_cast<long>(kop),
                        inhoud.regels.begin() + static_cast<long>(einde));
    Schrijf(inhoud);
}

void TIniFile::DeleteKey(const std::string& sectie, const std::string& sleutel) {
    Inhoud inhoud = Lees();
    std::size_t kop = 0, einde = 0;
    if (!ZoekSectie(inhoud.regels, sectie, kop, einde)) return;
    std::string k, w;
    for (std::size_t i = kop + 1; i < einde; ++i)
        if (IsSleutel(inhoud.regels[i], k, w) && GelijkTekst(k, sleutel)) {
            inhoud.regels.erase(inhoud.regels.begin() + static_cast<long>(i));
            Schrijf(inhoud);
            return;
        }
}

bool TIniFile::ValueExists(const std::string& sectie, const std::string& sleutel) const {
    std::vector<std::string> sleutels;
    ReadSection(sectie, sleutels);
    return std::any_of(sleutels.begin(), sleutels.end(),
                       [&](const auto& s) { return GelijkTekst(s, sleutel); });
}

int TIniFile::ReadInteger(const std::string& sectie, const std::string& sleutel,
                          int standaard) const {
    std::int32_t w = 0;
    return TekstNaarGetal(ReadString(sectie, sleutel, ""), w) ? w : standaard;
}

void TIniFile::WriteInteger(const std::string& sectie, const std::string& sleutel, int waarde) {
    WriteString(sectie, sleutel, std::to_string(waarde));
}

bool TIniFile::ReadBool(const std::string& sectie, const std::string& sleutel,
                        bool standaard) const {
    return ReadInteger(sectie, sleutel, standaard ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& sectie, const std::string& sleutel, bool waarde) {
    WriteInteger(sectie, sleutel, waarde ? 1 : 0);
}

} // namespace vaxito
