#pragma once
// File operations of the file manager that never replace an existing file: a rename, copy or move
// whose target exists fails instead of overwriting it, also when another program creates the
// target at the same moment.

#include <filesystem>
#include <string>
#include <vector>

namespace vaxito {

// The files of one declaration in a folder: base name + "." + an extension that begins with the
// year letters of its program ("O21": the declaration, its backup, lock and notes files). Other
// files that happen to share the base name (last year's declaration, a print file) are not part
// of it. Sorted by name.
std::vector<std::filesystem::path> FamilieBestanden(const std::filesystem::path& map,
                                                    const std::string& basis,
                                                    const std::string& jaarLetters);

// The year letters of a declaration extension: "O21a" -> "O21".
std::string JaarLetters(const std::string& extensie);

bool HernoemZonderOverschrijven(const std::filesystem::path& van, const std::filesystem::path& naar,
                                std::string& fout);
// The copy is written beside the target, flushed to disk, created 0600, and appears whole.
bool KopieerZonderOverschrijven(const std::filesystem::path& van, const std::filesystem::path& naar,
                                std::string& fout);
// A rename within one file system; across file systems a copy followed by removing the source.
bool VerplaatsZonderOverschrijven(const std::filesystem::path& van,
                                  const std::filesystem::path& naar, std::string& fout);

} // namespace vaxito
