/*
 * Reads and edits INI files line by line while keeping each untouched line exactly as it was. Lees
 * loads an Inhoud: the lines converted to Windows-1252 for parsing and, in step with them, the raw
 * bytes of each line. Edits through Vervang, VoegIn and Wis leave an empty raw entry, so Schrijf
 * re-encodes only changed lines. Every write goes through Wijzig, which holds a folder lock over
 * read, change and write, while readers reload the whole file on each call. Names match through
 * GelijkTekst, and only the first section of a name is used, except by the Overal methods.
 */
#include "settings/TIniFile.h"

#include "foundation/AtomischBestand.h"
#include "foundation/Cp1252.h"
#include "foundation/Getallen.h"
#include "foundation/MapVergrendeling.h"
#include "foundation/Teksten.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace vaxito {
namespace {

// Trims only spaces and tabs, not other whitespace.
std::string TrimWit(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// "[naam]" gives naam; anything else nothing.
bool IsSectie(const std::string& regel, std::string& naam) {
    // A header needs '[' first and a ']' somewhere after. Text past the ']' is ignored, so
    // "[Proxy] ; note" names Proxy, and "[]" gives an empty name.
    const std::string t = TrimWit(regel);
    if (t.size() < 2 || t.front() != '[') return false;
    const auto sluit = t.find(']');
    if (sluit == std::string::npos) return false;
    naam = TrimWit(t.substr(1, sluit - 1));
    return true;
}

// Lines starting with ';' and lines without '=' are not keys. The split is at the first '=', so
// "a=b=c" gives key a and value "b=c"; an empty key gives false.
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
        // The section runs up to the next header of any name or the end of the file, so einde is
        // one past its last line.
        einde = i + 1;
        while (einde < regels.size() && !IsSectie(regels[einde], naam)) ++einde;
        return true;
    }
    return false;
}

} // namespace

// A replaced line loses its raw bytes, which makes Schrijf encode it afresh.
void TIniFile::Inhoud::Vervang(std::size_t i, std::string regel) {
    regels[i] = std::move(regel);
    ruw[i].clear();
}

// An inserted line gets an empty raw entry, keeping both lists the same length.
void TIniFile::Inhoud::VoegIn(std::size_t i, std::string regel) {
    regels.insert(regels.begin() + static_cast<long>(i), std::move(regel));
    ruw.insert(ruw.begin() + static_cast<long>(i), std::string());
}

void TIniFile::Inhoud::Wis(std::size_t van, std::size_t tot) {
    regels.erase(regels.begin() + static_cast<long>(van), regels.begin() + static_cast<long>(tot));
    ruw.erase(ruw.begin() + static_cast<long>(van), ruw.begin() + static_cast<long>(tot));
}

// A file that cannot be read counts as existing unless exists confirms it is absent, and only an
// absent file is marked gelezen. An empty Inhoud from a read failure therefore cannot overwrite
// the real file, while a missing file reads as empty and may be created.
TIniFile::Inhoud TIniFile::Lees() const {
    Inhoud inhoud;
    std::string bytes, fout;
    if (!LeesBestand(bestand_, bytes, fout, 16u << 20)) {
        std::error_code ec;
        inhoud.bestaat = std::filesystem::exists(bestand_, ec) || ec;
        inhoud.gelezen = !inhoud.bestaat;
        return inhoud;
    }
    inhoud.bestaat = true;
    std::string_view tekst = bytes;
    // A UTF-8 byte order mark marks the file as UTF-8: the mark is dropped for parsing and
    // restored by Schrijf, and the lines are converted to Windows-1252 for matching.
    if (tekst.starts_with("\xEF\xBB\xBF")) {
        inhoud.utf8 = true;
        tekst.remove_prefix(3);
    }
    inhoud.regeleinde = Regeleinde(tekst);
    // Splits the raw text with RegelLengte, each piece keeping its own line end, so an unchanged
    // line is written back byte for byte.
    for (std::size_t begin = 0; begin < tekst.size();) {
        const std::size_t n = RegelLengte(tekst, begin);
        inhoud.ruw.emplace_back(tekst.substr(begin, n));
        begin += n;
    }
    inhoud.regels = TekstRegels(inhoud.utf8 ? Utf8NaarCp1252(tekst) : std::string(tekst));
    // Converting can only change characters, never line ends; the two lists stay in step.
    if (inhoud.regels.size() != inhoud.ruw.size()) inhoud.ruw.assign(inhoud.regels.size(), {});
    return inhoud;
}

// Refuses an Inhoud that was not read successfully. Changed and new lines are encoded in the
// file's own encoding with its detected line end; untouched lines are copied raw.
void TIniFile::Schrijf(const Inhoud& inhoud) {
    if (!inhoud.gelezen)
        throw std::runtime_error("Kan " + bestand_.string() +
                                 " niet lezen; het bestand wordt niet overschreven");
    std::string tekst = inhoud.utf8 ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < inhoud.regels.size(); ++i) {
        const std::string& ruw = i < inhoud.ruw.size() ? inhoud.ruw[i] : std::string();
        if (ruw.empty()) {
            tekst += (inhoud.utf8 ? Cp1252NaarUtf8(inhoud.regels[i]) : inhoud.regels[i]) +
                     inhoud.regeleinde;
            continue;
        }
        tekst += ruw;
        // The old last line had no line end; it needs one now that lines follow it.
        if (ruw.back() != '\n' && ruw.back() != '\r' && i + 1 < inhoud.regels.size())
            tekst += inhoud.regeleinde;
    }
    std::string fout;
    SchrijfOpties opties;
    opties.gedeeld = gedeeld_;
    // A failed write becomes an exception carrying SchrijfAtomisch's message.
    if (!SchrijfAtomisch(bestand_, tekst, fout, opties)) throw std::runtime_error(fout);
}

void TIniFile::Wijzig(const std::function<bool(Inhoud&)>& wijziging) {
    // The read, the change and the write form one step for every process of this program that
    // writes this file (the window, the command line, another user's session): without the turn a
    // key written by one between the other's read and write would be lost.
    const MapVergrendeling beurt(bestand_.parent_path());
    Inhoud inhoud = Lees();
    // The file is written only when the change reports one, so a delete that finds nothing leaves
    // the file alone.
    if (wijziging(inhoud)) Schrijf(inhoud);
}

// Reads the whole file on every call. Only the first section of the name is searched, and the
// first matching key in it wins.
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

// A missing section is appended at the end after a blank separator line, e.g. writing
// Proxy/Poort=8080 to a file ending in "x=1" adds "", "[Proxy]" and "Poort=8080".
void TIniFile::WriteString(const std::string& sectie, const std::string& sleutel,
                           const std::string& waarde) {
    Wijzig([&](Inhoud& inhoud) {
        std::size_t kop = 0, einde = 0;
        const std::string nieuw = sleutel + "=" + waarde;
        if (!ZoekSectie(inhoud.regels, sectie, kop, einde)) {
            if (!inhoud.regels.empty() && !TrimWit(inhoud.regels.back()).empty())
                inhoud.VoegIn(inhoud.regels.size(), "");
            inhoud.VoegIn(inhoud.regels.size(), "[" + sectie + "]");
            inhoud.VoegIn(inhoud.regels.size(), nieuw);
            return true;
        }
        std::string k, w;
        for (std::size_t i = kop + 1; i < einde; ++i)
            if (IsSleutel(inhoud.regels[i], k, w) && GelijkTekst(k, sleutel)) {
                inhoud.Vervang(i, k + "=" + waarde); // the key keeps its spelling
                return true;
            }
        // After the section's last line that is not blank.
        std::size_t plek = einde;
        while (plek > kop + 1 && TrimWit(inhoud.regels[plek - 1]).empty()) --plek;
        // E.g. a section of a header, "a=1" and a blank line gets the key at index 2, ahead of the
        // blank; in an empty section it lands right under the header.
        inhoud.VoegIn(plek, nieuw);
        return true;
    });
}

// Keys of the first section only, each listed once in first-seen order; later duplicates under
// GelijkTekst are skipped.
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

// Every header in the file, each name listed once.
void TIniFile::ReadSections(std::vector<std::string>& secties) const {
    secties.clear();
    std::string naam;
    for (const auto& r : Lees().regels)
        if (IsSectie(r, naam) && std::none_of(secties.begin(), secties.end(),
                                              [&](const auto& s) { return GelijkTekst(s, naam); }))
            secties.push_back(naam);
}

// Removes only the first section of the name, from its header through the blank lines before the
// next header.
void TIniFile::EraseSection(const std::string& sectie) {
    Wijzig([&](Inhoud& inhoud) {
        std::size_t kop = 0, einde = 0;
        if (!ZoekSectie(inhoud.regels, sectie, kop, einde)) return false;
        inhoud.Wis(kop, einde);
        return true;
    });
}

// Removes the first matching key of the first such section; later duplicates remain for
// DeleteKeyOveral.
void TIniFile::DeleteKey(const std::string& sectie, const std::string& sleutel) {
    Wijzig([&](Inhoud& inhoud) {
        std::size_t kop = 0, einde = 0;
        if (!ZoekSectie(inhoud.regels, sectie, kop, einde)) return false;
        std::string k, w;
        for (std::size_t i = kop + 1; i < einde; ++i)
            if (IsSleutel(inhoud.regels[i], k, w) && GelijkTekst(k, sleutel)) {
                inhoud.Wis(i, i + 1);
                return true;
            }
        return false;
    });
}

// Scans every section of the name, not just the first, and returns the first matching key across
// them.
std::string TIniFile::ReadStringOveral(const std::string& sectie, const std::string& sleutel,
                                       const std::string& standaard) const {
    bool inSectie = false;
    std::string naam, k, w;
    for (const auto& r : Lees().regels) {
        if (IsSectie(r, naam))
            inSectie = GelijkTekst(naam, sectie);
        else if (inSectie && IsSleutel(r, k, w) && GelijkTekst(k, sleutel))
            return w;
    }
    return standaard;
}

// Deletes every matching key in every section of the name. The index stays put after an erase, so
// the line that moves up is not skipped.
void TIniFile::DeleteKeyOveral(const std::string& sectie, const std::string& sleutel) {
    Wijzig([&](Inhoud& inhoud) {
        bool gewist = false, inSectie = false;
        std::string naam, k, w;
        for (std::size_t i = 0; i < inhoud.regels.size();) {
            if (IsSectie(inhoud.regels[i], naam)) {
                inSectie = GelijkTekst(naam, sectie);
            } else if (inSectie && IsSleutel(inhoud.regels[i], k, w) && GelijkTekst(k, sleutel)) {
                inhoud.Wis(i, i + 1);
                gewist = true;
                continue;
            }
            ++i;
        }
        return gewist;
    });
}

// Built on ReadSection, so it sees only the first section of the name, and a key with an empty
// value still counts.
bool TIniFile::ValueExists(const std::string& sectie, const std::string& sleutel) const {
    std::vector<std::string> sleutels;
    ReadSection(sectie, sleutels);
    return std::any_of(sleutels.begin(), sleutels.end(),
                       [&](const auto& s) { return GelijkTekst(s, sleutel); });
}

// An empty, missing or non-numeric value gives standaard.
int TIniFile::ReadInteger(const std::string& sectie, const std::string& sleutel,
                          int standaard) const {
    std::int32_t w = 0;
    return TekstNaarGetal(ReadString(sectie, sleutel, ""), w) ? w : standaard;
}

void TIniFile::WriteInteger(const std::string& sectie, const std::string& sleutel, int waarde) {
    WriteString(sectie, sleutel, std::to_string(waarde));
}

// Any non-zero number is true. Text such as "true" is not a number and gives standaard.
bool TIniFile::ReadBool(const std::string& sectie, const std::string& sleutel,
                        bool standaard) const {
    return ReadInteger(sectie, sleutel, standaard ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& sectie, const std::string& sleutel, bool waarde) {
    WriteInteger(sectie, sleutel, waarde ? 1 : 0);
}

} // namespace vaxito
