#pragma once
// Installing the module where the main window looks for one: its program in the module's program
// folder under the name the main window knows ("ZozSolo", here a link to this program), and
// ZOZ.INI with the module's version and data folder. Another module can take its place the same
// way.

#include <filesystem>
#include <string>

namespace vaxito::module {

// The version the module writes into ZOZ.INI: the program needs 13.1 for Digipoort.
inline constexpr const char* kModuleVersie = "13.1.0";

// Installs programma (the module's executable) into programmaMap with data as its data folder.
// Keeps the other keys of an existing ZOZ.INI (the "Digipoort" settings). False with the reason.
bool InstalleerModule(const std::filesystem::path& programma,
                      const std::filesystem::path& programmaMap, const std::filesystem::path& data,
                      std::string& fout);

} // namespace vaxito::module
