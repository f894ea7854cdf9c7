#pragma once
// Documents recognised by their content, and saved under the extension of their kind.

#include <filesystem>
#include <string>
#include <string_view>

namespace vaxito {

// 1 XML, 2 XBRL, 3 EDI, 4 XBAPI, 5 plain text, 6 RTF, 7 PDF, 8 HTML, 9 DOC, 10 DOCX, 11 unknown.
int GetDocType(std::string_view tekst);
std::string DocTypeExtensie(int code);

// Saves the content in the folder under the name, with the extension of its kind unless the name
// already ends in it. false (with the reason logged and shown) when it could not be saved.
bool SaveDocumentnaarBestand(std::string_view inhoud, const std::filesystem::path& map,
                             const std::string& naam);

// Copies the file into the folder (the program's own folder when none is given) when it is newer
// than the copy there, or there is none; answers the target path.
bool KopieerIndienNieuwer(const std::filesystem::path& bestand, std::filesystem::path map,
                          std::filesystem::path& doel);

// The absolute, normalised form of a path ("the UNC form" on Windows). A Windows path such as
// \\server\share\x or C:\x is returned as it is: it names nothing here.
std::string MaakUNCPad(std::string_view pad);
// True for a path written for Windows (a drive letter or a \\server\share name).
bool IsWindowsPad(std::string_view pad);

} // namespace vaxito
