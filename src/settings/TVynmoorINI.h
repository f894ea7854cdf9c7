#pragma once
// The layered user settings: layer A (this user, this machine) is the object itself; layer B (all
// users) and layer C (older programs of the family) are read through when A has no value.

#include "settings/TIniFile.h"

#include <memory>

namespace vaxito {

class TVynIniFile : public TIniFile {
public:
    using TIniFile::TIniFile;
};

class TVynmoorINI : public TVynIniFile {
public:
    // Layer B and C are opened when their files exist (C only when it holds a section).
    TVynmoorINI(const std::filesystem::path& laagA, const std::filesystem::path& laagB,
                const std::filesystem::path& laagC);

    std::string ReadString(const std::string& sectie, const std::string& sleutel,
                           const std::string& standaard) const override;
    void WriteString(const std::string& sectie, const std::string& sleutel,
                     const std::string& waarde) override;
    void ReadSection(const std::string& sectie, std::vector<std::string>& sleutels) const override;
    void ReadSections(std::vector<std::string>& secties) const override;

    // A folder: the first layer whose value names an existing folder, with a trailing slash.
    std::string ReadDirectory(const std::string& sectie, const std::string& sleutel) const;
    void WriteDirectory(const std::string& sectie, const std::string& sleutel,
                        const std::string& pad);

    const TVynIniFile* LaagB() const { return b_.get(); }
    const TVynIniFile* LaagC() const { return c_.get(); }
    bool aSchrijfbaar = true;

private:
    std::unique_ptr<TVynIniFile> b_, c_;
};

// False when the file is read-only or cannot take a test key; the test leaves no trace.
bool CanWriteToIniFile(const std::filesystem::path& bestand);

// A usable folder: a path of this system (not a Windows path) that exists. For a Windows path the
// reason is set, so that callers can say why it is not used.
bool BruikbareMap(const std::string& pad, std::string* reden = nullptr);

// A path as the screens show it: mode 0 as stored; modes 1 (drive letter and path) and 2 (network
// form) both show an existing folder in its absolute, normalised form, since there are no drive
// letters here. A drive letter of a stored Windows path is shown in upper case.
std::string DisplayPath(const std::string& pad, int modus);

} // namespace vaxito
