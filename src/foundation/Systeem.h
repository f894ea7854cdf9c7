#pragma once
// Small system services: the operating system's version, the computer's name, the program's
// version, and the folders that stand in for the Windows shell folders.

#include <filesystem>
#include <string>

namespace vaxito {

// The Windows version code (1..13); 0 on any other system.
int WindowsVersie();
// "Windows 10" and the like; on other systems the system's name and release (uname).
std::string WindowsVersieTekst();
std::string ComputerNaam();
// The version of a program file; for the program itself the version it was built with.
std::string BestandsVersie(const std::filesystem::path& bestand = {});

// Shell folder kinds.
constexpr int kLokaalProfiel = 28;   // local application data -> $XDG_DATA_HOME
constexpr int kZwervendProfiel = 26; // roaming application data -> $XDG_CONFIG_HOME
constexpr int kMijnDocumenten = 5;   // personal documents -> the XDG documents folder

// The folder of a shell folder kind; empty for an unknown kind.
std::filesystem::path ShellMap(int soort);
// The all-users folder of settings layer B: the first of $XDG_CONFIG_DIRS, or /etc/xdg.
std::filesystem::path AlleGebruikersMap();

// The program file's name without extension, as logs and settings name the program.
void ZetProgrammaNaam(const std::string& naam);
const std::string& ProgrammaNaam();

} // namespace vaxito
