#pragma once
// The folders a start of the window needs. The settings name them; on a first start they do not,
// and each gets its place in this user's XDG folders: created there and written back into this
// user's settings, so that the next start and vaxito-cli find the same folders.

#include "settings/InstellingTabel.h"

#include <filesystem>
#include <string>

namespace vaxito {

class Instellingen;

// The storage area of a first start: the earlier default ~/Vaxito2021 when that folder exists
// (declarations made before stay where they are), otherwise "Vaxito2021" in the documents folder.
std::filesystem::path StandaardOpslagMap(const std::filesystem::path& thuis);

// The folder of a directory key of the program's section. A key that names an existing folder
// gives that folder. A missing key gives `standaard`, created and written back. A key whose folder
// is not there (a network drive that is away) keeps its value in the settings and gives
// `standaard` for this start only, created. Empty when `standaard` cannot be created either.
// Paths are UTF-8.
std::filesystem::path ZorgVoorMap(Instellingen& instellingen, const Instelling& sleutel,
                                  const std::filesystem::path& standaard);

} // namespace vaxito
