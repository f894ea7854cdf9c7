#pragma once
// The desktop's trash (the freedesktop.org trash layout, home trash only): a deleted file
// is moved to $XDG_DATA_HOME/Trash/files/ and described by a file of the same name plus
// ".trashinfo" in $XDG_DATA_HOME/Trash/info/ with its original path and the deletion time, so
// that the desktop's file manager lists it and can put it back.

#include <filesystem>
#include <string>

namespace vaxito {

class Prullenbak {
public:
    // The home trash of the user ($XDG_DATA_HOME, default ~/.local/share, plus "Trash").
    Prullenbak();
    explicit Prullenbak(std::filesystem::path map) : map_(std::move(map)) {}

    // Moves one file into the trash. false with the reason when the file stays where it was.
    bool Verplaats(const std::filesystem::path& bestand, std::string& fout) const;

    const std::filesystem::path& Map() const { return map_; }

private:
    std::filesystem::path map_;
};

// The percent-encoded form of a path in a ".trashinfo" file: every byte outside the unreserved
// characters and "/" as "%" and two upper-case hexadecimal digits.
std::string TrashPad(const std::string& pad);

} // namespace vaxito
