#pragma once
// Whether a declaration is open elsewhere. A program that opens a declaration places a lock file
// beside it: the declaration's path with the extension "O21$" (last year's program: "O20$").
// Every test of that lock in the file manager and the year conversion goes through this one
// function, so that the rule lives in one place.

#include <filesystem>

namespace vaxito {

// The lock file of a declaration file ("klant.O21a" -> "klant.O21$").
std::filesystem::path SlotbestandVan(const std::filesystem::path& aangifte);

// True when the declaration's lock file exists.
bool AangifteInGebruik(const std::filesystem::path& aangifte);

} // namespace vaxito
