/*
 * Layers the settings over up to three INI files: layer A is the object's own file, and B and C
 * are opened by the constructor only when their files exist (C only when it has a section). Reads
 * try A, then B, then C, and take the first non-empty value. Key and section lists are the union
 * of all layers, sorted without regard to case. Writes always go to A, and a value that B already
 * holds is removed from A instead. Free helpers test whether a file can be written, whether a
 * folder can be used and how a path is shown.
 */
#include "settings/TVynmoorINI.h"

#include "foundation/Documenten.h"
#include "foundation/ErrorLog.h"
#include "foundation/Teksten.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace vaxito {
namespace {

// Appends each name of extra that doel lacks, comparing with GelijkTekst, and keeps the order. A
// name that appears twice in extra is added once: doel {"Pad"} and extra {"pad","Map","map"} give
// {"Pad","Map"}.
void Vereniging(std::vector<std::string>& doel, const std::vector<std::string>& extra) {
    for (const auto& s : extra)
        if (std::none_of(doel.begin(), doel.end(),
                         [&](const auto& d) { return GelijkTekst(d, s); }))
            doel.push_back(s);
}

// Strips trailing slashes and backslashes but keeps at least one character, so "/data//" becomes
// "/data" and "/" stays "/".
std::string ZonderSlotslash(std::string s) {
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

} // namespace

bool BruikbareMap(const std::string& pad, std::string* reden) {
    const std::string p = Trim(pad);
    // An empty or blank path is unusable but sets no reason, so callers report nothing for an
    // unset value.
    if (p.empty()) return false;
    if (IsWindowsPad(p)) {
        if (reden)
            *reden = "Het opslaggebied " + p +
                     " is een Windows-pad en is op dit systeem niet te gebruiken";
        return false;
    }
    std::error_code ec;
    // Any other path must pass PadGeldig and name an existing directory. The error code keeps
    // is_directory from throwing.
    return PadGeldig(p) && std::filesystem::is_directory(p, ec);
}

std::string DisplayPath(const std::string& pad, int modus) {
    std::string uit = pad;
    std::error_code ec;
    // Only a mode other than 0 rewrites the path, and then only for an existing local directory. A
    // Windows path or a file is kept as stored.
    if (modus != 0 && !IsWindowsPad(pad) && std::filesystem::is_directory(pad, ec))
        uit = MaakUNCPad(pad);
    // "c:\Data" becomes "C:\Data". A path without a drive letter passes unchanged.
    if (uit.size() >= 2 && uit[1] == ':' && uit[0] >= 'a' && uit[0] <= 'z')
        uit[0] = static_cast<char>(uit[0] - 'a' + 'A');
    return uit;
}

bool CanWriteToIniFile(const std::filesystem::path& bestand) {
    // A rewrite creates a file beside the old one and renames it over it: the file must not be
    // read-only, and its folder must take a new file. The test leaves the file itself untouched.
    std::error_code ec;
    if (std::filesystem::exists(bestand, ec) && ::access(bestand.c_str(), W_OK) != 0) return false;
    const auto map =
        bestand.parent_path().empty() ? std::filesystem::path(".") : bestand.parent_path();
    // The process id in the name keeps two running programs from testing with the same file. "wx"
    // creates the file only when it does not exist yet, so a leftover file of that name also gives
    // false.
    const auto test = map / (".vaxito-schrijftest-" + std::to_string(::getpid()));
    std::FILE* f = std::fopen(test.c_str(), "wx");
    if (!f) return false;
    std::fclose(f);
    std::filesystem::remove(test, ec);
    return true;
}

TVynmoorINI::TVynmoorINI(const std::filesystem::path& laagA, const std::filesystem::path& laagB,
                         const std::filesystem::path& laagC)
    : TVynIniFile(laagA) {
    std::error_code ec;
    // A's folder is created when needed, with errors ignored, so that the write test below checks
    // the folder as it will be used.
    std::filesystem::create_directories(laagA.parent_path(), ec);
    aSchrijfbaar = CanWriteToIniFile(laagA);
    if (!laagB.empty() && std::filesystem::exists(laagB, ec))
        b_ = std::make_unique<TVynIniFile>(laagB);
    if (!laagC.empty() && std::filesystem::exists(laagC, ec)) {
        c_ = std::make_unique<TVynIniFile>(laagC);
        std::vector<std::string> secties;
        c_->ReadSections(secties);
        // A C file without any section is dropped at once, so later reads never consult it.
        if (secties.empty()) c_.reset();
    }
}

std::string TVynmoorINI::ReadString(const std::string& sectie, const std::string& sleutel,
                                    const std::string& standaard) const {
    try {
        // An empty value counts as absent. A key set to "" in A does not hide B's value, and
        // standaard comes back only when every layer is empty.
        std::string w = TVynIniFile::ReadString(sectie, sleutel, "");
        if (w.empty() && b_) w = b_->ReadString(sectie, sleutel, "");
        if (w.empty() && c_) w = c_->ReadString(sectie, sleutel, "");
        return w.empty() ? standaard : w;
    } catch (const std::exception& e) {
        ToonMelding("ReadString(" + sectie + ", " + sleutel + ", " + standaard + "): \r\n" +
                        e.what(),
                    MeldingSoort::Fout);
        return standaard;
    }
}

void TVynmoorINI::WriteString(const std::string& sectie, const std::string& sleutel,
                              const std::string& waarde) {
    try {
        // A value equal to the all-users value is not repeated here, so that B shows through.
        if (b_ && GelijkTekst(b_->ReadString(sectie, sleutel, ""), waarde))
            DeleteKey(sectie, sleutel);
        else
            TVynIniFile::WriteString(sectie, sleutel, waarde);
    } catch (const std::exception& e) {
        ErrorMessage("wtAlg32 - WriteString()\r\nKon \"" + waarde +
                         "\" niet schrijven naar instellingenbestand:\r\n" + FileName().string() +
                         "\r\n" + e.what(),
                     0);
    }
}

void TVynmoorINI::ReadSection(const std::string& sectie, std::vector<std::string>& sleutels) const {
    try {
        TVynIniFile::ReadSection(sectie, sleutels);
        std::vector<std::string> extra;
        if (b_) {
            b_->ReadSection(sectie, extra);
            Vereniging(sleutels, extra);
        }
        if (c_) {
            c_->ReadSection(sectie, extra);
            Vereniging(sleutels, extra);
        }
        // Keys are ordered by their lower-case form, so "Breedte" and "adres" end up as "adres",
        // "Breedte".
        std::sort(sleutels.begin(), sleutels.end(),
                  [](const auto& x, const auto& y) { return Kleineletters(x) < Kleineletters(y); });
    } catch (const std::exception& e) {
        ToonMelding("ReadSection(" + sectie + "): \r\n" + e.what(), MeldingSoort::Fout);
    }
}

// Unlike ReadSection, no exception is caught here, so it reaches the caller.
void TVynmoorINI::ReadSections(std::vector<std::string>& secties) const {
    TVynIniFile::ReadSections(secties);
    std::vector<std::string> extra;
    if (b_) {
        b_->ReadSections(extra);
        Vereniging(secties, extra);
    }
    if (c_) {
        c_->ReadSections(extra);
        Vereniging(secties, extra);
    }
    std::sort(secties.begin(), secties.end(),
              [](const auto& x, const auto& y) { return Kleineletters(x) < Kleineletters(y); });
}

std::string TVynmoorINI::ReadDirectory(const std::string& sectie,
                                       const std::string& sleutel) const {
    const TIniFile* lagen[3] = {this, b_.get(), c_.get()};
    for (const TIniFile* laag : lagen) {
        if (!laag) continue;
        // The qualified call reads only this layer's own file. It bypasses the layered ReadString
        // and its catch, so each layer's value is checked on its own.
        const std::string w = laag->TIniFile::ReadString(sectie, sleutel, "");
        std::string reden;
        if (BruikbareMap(w, &reden)) return MetSlash(MaakUNCPad(w));
        // A Windows path in one layer is reported and the search moves on to the next layer. An
        // unset value or a folder that does not exist passes silently.
        if (!reden.empty()) ErrorMessage(reden, 1);
    }
    return "";
}

void TVynmoorINI::WriteDirectory(const std::string& sectie, const std::string& sleutel,
                                 const std::string& pad) {
    try {
        // Both sides are brought to the same form without a trailing slash, so "/data/" and
        // "/data" count as equal.
        const std::string nieuw = ZonderSlotslash(MaakUNCPad(pad));
        const std::string vanB =
            b_ ? ZonderSlotslash(MaakUNCPad(b_->ReadString(sectie, sleutel, ""))) : "";
        // An empty path, or one equal to B's, removes the key from A so that B's folder shows
        // through. Otherwise the normalised path is written straight to A, bypassing this class's
        // WriteString.
        if (nieuw.empty() || (b_ && !vanB.empty() && GelijkTekst(nieuw, vanB)))
            DeleteKey(sectie, sleutel);
        else
            TVynIniFile::WriteString(sectie, sleutel, nieuw);
    } catch (const std::exception& e) {
        ErrorMessage("wtAlg32 - WriteDirectory()\r\nKon opslaggebied niet schrijven naar "
                     "instellingenbestand:\r\n" +
                         FileName().string() + "\r\n" + pad + "\r\n" + e.what(),
                     0);
    }
}

} // namespace vaxito
