/*
 * Recognises a document's kind from its first bytes, maps that kind to a file extension, and saves
 * or copies documents into folders. GetDocType returns a code from 0 to 11, which DocTypeExtensie
 * turns into an extension. SaveDocumentnaarBestand uses both, resolves the folder with MaakUNCPad
 * and writes the file through SchrijfAtomisch. Paths written for Windows are recognised by
 * IsWindowsPad and refused rather than created.
 */
#include "foundation/Documenten.h"

#include "foundation/AtomischBestand.h"
#include "foundation/ErrorLog.h"
#include "foundation/Teksten.h"

#include <cstdint>

namespace vaxito {

int GetDocType(std::string_view ruw) {
    try {
        std::size_t b = 0;
        // Leading spaces, tabs and line breaks are skipped, so the checks below look at the first
        // meaningful bytes.
        while (b < ruw.size() &&
               (ruw[b] == ' ' || ruw[b] == '\t' || ruw[b] == '\r' || ruw[b] == '\n'))
            ++b;
        const std::string_view t = ruw.substr(b);
        auto begint = [&](std::string_view p) {
            return t.size() >= p.size() && GelijkTekst(t.substr(0, p.size()), p);
        };
        if (begint("<?xml")) {
            // Scans past the declaration to the first tag that is neither "<!" nor "<?"; a root
            // such as "<x:xbrl ...>" gives 2, and any other root, or none, gives 1.
            for (std::size_t i = 5; i < t.size(); ++i) {
                if (t[i] != '<') continue;
                if (i + 1 < t.size() && t[i + 1] == '!') continue;
                // The root element's name, without prefix, starts with "xbrl".
                std::size_t n = i + 1;
                std::size_t eind = n;
                while (eind < t.size() && t[eind] != ' ' && t[eind] != '>' && t[eind] != '/' &&
                       t[eind] != '\r' && t[eind] != '\n')
                    ++eind;
                if (t[n] == '?') continue;
                std::string_view naam = t.substr(n, eind - n);
                const auto dubbelepunt = naam.find(':');
                if (dubbelepunt != std::string_view::npos) naam = naam.substr(dubbelepunt + 1);
                return naam.substr(0, 4) == "xbrl" ? 2 : 1;
            }
            return 1;
        }
        if (begint("{\\rtf")) return 6;
        if (begint("%PDF")) return 7;
        if (begint("UNB") && t.size() > 3 && t[3] == 29) return 3;
        if (BevatTekst(t, "APPLICATION/X-BAPI;")) return 4;
        if (begint("<!DOCTYPE HTML") || begint("<HTML>")) return 8;
        if (t.substr(0, 5) == std::string_view("\x50\x4B\x03\x04\x14", 5)) return 10;
        if (t.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return 9;
        // Text with none of the markers above is plain text (5), unless it holds one of these
        // control bytes, which makes it 11.
        for (char c : t) {
            const auto u = static_cast<std::uint8_t>(c);
            if ((u >= 1 && u <= 8) || (u >= 14 && u <= 25) || (u >= 28 && u <= 31)) return 11;
        }
        return 5;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("GetDocType: ") + e.what(), 1);
        return 0;
    }
}

std::string DocTypeExtensie(int code) {
    static const char* const kExt[] = {"",     ".xml", ".xbrl", ".EDI", ".XBAPI", ".txt",
                                       ".rtf", ".pdf", ".htm",  ".doc", ".docx"};
    // Codes 0 and 11 have no extension.
    return code >= 1 && code <= 10 ? kExt[code] : "";
}

bool IsWindowsPad(std::string_view pad) {
    const std::string p = Trim(pad);
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') return true;
    return p.size() >= 2 && p[1] == ':' &&
           ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

std::string MaakUNCPad(std::string_view pad) {
    const std::string p = Trim(pad);
    // A Windows path or an empty text is returned trimmed and not resolved; if absolute fails, the
    // trimmed input is returned as well.
    if (p.empty() || IsWindowsPad(p)) return p;
    std::error_code ec;
    const auto absoluut = std::filesystem::absolute(p, ec);
    if (ec) return p;
    std::string s = absoluut.lexically_normal().string();
    // "/a/b/" loses its final slash, but the root "/" is kept.
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool SaveDocumentnaarBestand(std::string_view inhoud, const std::filesystem::path& map,
                             const std::string& naam) {
    // Empty content is refused without any log entry or message.
    if (inhoud.empty()) return false;
    if (naam.empty()) {
        ErrorMessage("SaveDocumentnaarBestand: documentnaam niet opgegeven", 1);
        return false;
    }
    const std::string ext = DocTypeExtensie(GetDocType(inhoud));
    std::string bestand = naam;
    if (!ext.empty() && !EindigtOp(bestand, ext)) bestand += ext;
    const std::filesystem::path doel = std::filesystem::path(MaakUNCPad(map.string())) / bestand;
    std::string reden;
    std::error_code ec;
    // The folder is tested as given, so a Windows path is reported instead of being created as a
    // relative folder.
    if (IsWindowsPad(map.string())) {
        reden = "Het pad " + map.string() + " is een Windows-pad en bestaat hier niet";
    } else {
        std::filesystem::create_directories(doel.parent_path(), ec);
        if (ec)
            reden = ec.message();
        else if (SchrijfAtomisch(doel, inhoud, reden))
            return true;
    }
    // Every failure that reaches this point is both logged and shown, with the reason and the full
    // target path.
    ErrorMessage("Fout bij opslaan document:\r\n" + reden + "\r\n" + doel.string(), 0);
    return false;
}

bool KopieerIndienNieuwer(const std::filesystem::path& bestand, std::filesystem::path map,
                          std::filesystem::path& doel) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With no folder given, the target folder is the one that holds the running executable, read
    // from /proc/self/exe.
    if (map.empty()) map = fs::read_symlink("/proc/self/exe", ec).parent_path();
    doel = map / bestand.filename();
    if (!fs::exists(bestand, ec)) return false;
    fs::create_directories(map, ec);
    // A target at least as new as the source counts as success, and nothing is copied.
    if (fs::exists(doel, ec) && fs::last_write_time(doel, ec) >= fs::last_write_time(bestand, ec))
        return true;
    fs::copy_file(bestand, doel, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

} // namespace vaxito
