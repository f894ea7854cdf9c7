#pragma once
// An INI file with the semantics of the Windows profile functions: sections and keys compare
// without regard to case and the first occurrence wins; comments and lines this class does not
// understand survive every rewrite; a rewrite replaces the whole file atomically. Files are
// Windows-1252, or UTF-8 when they start with a byte-order mark (and stay so when rewritten).
// Every call reads the file anew. A change (read, edit, write) is made under an advisory lock on
// the file's folder, so that writers of this program never lose each other's keys.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vaxito {

class TIniFile {
public:
    explicit TIniFile(std::filesystem::path bestand) : bestand_(std::move(bestand)) {}
    virtual ~TIniFile() = default;

    const std::filesystem::path& FileName() const { return bestand_; }
    // A file that other users read too (central, all users, the program's own): a rewrite keeps
    // its mode. Without it a rewritten file becomes private (0600).
    void ZetGedeeld(bool gedeeld) { gedeeld_ = gedeeld; }

    virtual std::string ReadString(const std::string& sectie, const std::string& sleutel,
                                   const std::string& standaard) const;
    // Throws std::runtime_error when the file cannot be written.
    virtual void WriteString(const std::string& sectie, const std::string& sleutel,
                             const std::string& waarde);
    virtual void ReadSection(const std::string& sectie, std::vector<std::string>& sleutels) const;
    virtual void ReadSections(std::vector<std::string>& secties) const;
    void EraseSection(const std::string& sectie);
    void DeleteKey(const std::string& sectie, const std::string& sleutel);
    void UpdateFile() {}

    bool ValueExists(const std::string& sectie, const std::string& sleutel) const;
    int ReadInteger(const std::string& sectie, const std::string& sleutel, int standaard) const;
    void WriteInteger(const std::string& sectie, const std::string& sleutel, int waarde);
    bool ReadBool(const std::string& sectie, const std::string& sleutel, bool standaard) const;
    void WriteBool(const std::string& sectie, const std::string& sleutel, bool waarde);

    // The file's lines as they stand (for the tests and the dialogs that show them).
    struct Inhoud {
        std::vector<std::string> regels; // Windows-1252
        bool utf8 = false;
        std::string regeleinde = "\r\n";
        bool bestaat = false;
        // False when the file exists but could not be read (too large, no access): then it is
        // never rewritten, since that would lose it.
        bool gelezen = true;
        // Per line the bytes as read, with their line end; empty for a line the program added or
        // changed. A rewrite writes these unchanged, so what the program does not edit survives
        // byte for byte, also characters that Windows-1252 cannot hold.
        std::vector<std::string> ruw;

        void Vervang(std::size_t i, std::string regel);
        void VoegIn(std::size_t i, std::string regel);
        void Wis(std::size_t van, std::size_t tot);
    };
    Inhoud Lees() const;

    // The key's first value in any section of that name (ReadString looks in the first only).
    std::string ReadStringOveral(const std::string& sectie, const std::string& sleutel,
                                 const std::string& standaard) const;
    // Removes the key from every section of that name: files written elsewhere may hold a
    // section or a key twice.
    void DeleteKeyOveral(const std::string& sectie, const std::string& sleutel);

private:
    void Schrijf(const Inhoud& inhoud);
    // Reads the file, lets wijziging edit the lines and writes them when it answers true, all under
    // the folder's lock.
    void Wijzig(const std::function<bool(Inhoud&)>& wijziging);
    std::filesystem::path bestand_;
    bool gedeeld_ = false;
};

} // namespace vaxito
