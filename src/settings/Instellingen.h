#pragma once
// The settings of the program: where the four layers lie, how the central file is found and
// remembered, and the facade through which the rest of the program reads and writes settings.
//
// Layers, in the order a value is looked up (the central file D first, through the facade):
//   D  the central file "VynmoorNetwerk.ini", anywhere; its name is recorded in the others
//   A  this user:   <local application data>/Vynmoor/Instellingen/VynmoorLokaal.ini
//   B  all users:   <first of $XDG_CONFIG_DIRS, or /etc/xdg>/Vynmoor/Vynmoor.ini
//   C  older programs of the family: $VAXITO_WINDOWS_DIR/Vynmoor.ini; absent when not set
// and the program's own file next to the program, which only points to D.

#include "settings/InstellingTabel.h"
#include "settings/TVynmoorINI.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vaxito {

inline const std::string kProgrammaSectie = instelling::kProgramma;

// Where secrets live. The desktop's credential store backs it in the program; until one is
// available a secret is held for the session only. Never an INI file.
class Wachtwoordkluis {
public:
    virtual ~Wachtwoordkluis() = default;
    virtual std::optional<std::string> Lees(const std::string& sleutel) = 0;
    virtual bool Schrijf(const std::string& sleutel, const std::string& waarde) = 0;
    // Whether a secret outlives the session (false: kept in memory only).
    virtual bool Blijvend() const { return true; }
};

class SessieKluis final : public Wachtwoordkluis {
public:
    std::optional<std::string> Lees(const std::string& sleutel) override;
    bool Schrijf(const std::string& sleutel, const std::string& waarde) override;
    bool Blijvend() const override { return false; }

private:
    std::vector<std::pair<std::string, std::string>> waarden_;
};

class Instellingen {
public:
    explicit Instellingen(std::shared_ptr<Wachtwoordkluis> kluis = std::make_shared<SessieKluis>());

    // Start-up: find the central file, open it, and make the user settings object.
    void CreateIniBestanden();

    // File names of the layers.
    std::filesystem::path GeefProgrammaIniNaam() const;
    std::filesystem::path GeefLokaleIniNaam();
    std::filesystem::path GeefAlleGebruikersIniNaam() const;
    std::filesystem::path GeefWindowsIniNaam() const;
    std::string GeefNetwerkIniNaam();
    std::filesystem::path InstellingenMap();
    int MapSoort();

    bool ReadIniNetwerk(const std::filesystem::path& bestand, std::string& naam) const;
    void SetVynmoorNetwerkIniNaam(const std::string& bestand);
    void ControleerVynmoorNetWerkINI(const std::string& bestand, bool& aanwezig, bool& schrijfbaar);
    bool ZetInIniAdmin(const std::string& sectie, const std::string& sleutel,
                       const std::string& waarde);

    // The one way the program reads and writes a setting of the table: from and to its store,
    // with its default. LeesGetal is Lees as a number (the default when the value is none).
    std::string Lees(const Instelling& i);
    int LeesGetal(const Instelling& i);
    void Schrijf(const Instelling& i, const std::string& waarde);

    // The facade by section and key, under the table's functions.
    void OpenNetwerkInstellingen(const std::string& bestand);
    std::string LeesInstelling(const std::string& sectie, const std::string& sleutel,
                               const std::string& standaard);
    int LeesInstellingGetal(const std::string& sectie, const std::string& sleutel, int standaard);
    std::string LeesPad(const std::string& sectie, const std::string& sleutel,
                        const std::string& standaard);
    void SchrijfInstelling(const std::string& sectie, const std::string& sleutel,
                           const std::string& waarde);
    void SchrijfPad(const std::string& sectie, const std::string& sleutel, const std::string& pad);
    bool InstellingBestaat(const std::string& sectie, const std::string& sleutel);
    TVynIniFile* GeefNetwerkInstellingen() { return centraal_.get(); }
    bool CentraalSchrijfbaar() const { return centraalSchrijfbaar_; }
    TVynmoorINI& GeefGebruikersInstellingen();

    // The proxy password, through the credential store. A password found in the clear in a
    // settings file is taken over once and removed from the file at the next save.
    std::string LeesProxyWachtwoord();
    // Whether the proxy password outlives the session.
    bool ProxyWachtwoordBlijvend() const { return kluis_->Blijvend(); }
    void SchrijfProxyWachtwoord(const std::string& wachtwoord);
    // Other secrets of the program's family (the communication module's certificate password),
    // through the same credential store; never in a settings file.
    std::optional<std::string> LeesGeheim(const std::string& sleutel) {
        return kluis_->Lees(sleutel);
    }
    bool SchrijfGeheim(const std::string& sleutel, const std::string& waarde) {
        return kluis_->Schrijf(sleutel, waarde);
    }
    bool GeheimBlijvend() const { return kluis_->Blijvend(); }

    // The relation number of the software developer that submissions carry.
    std::string Relatienummer();

private:
    void ZoekNetwerkIniNaam();
    void LeesCSIDL();
    void SchrijfNaamIn(const std::filesystem::path& bestand, const std::string& naam);
    void WisOudWachtwoord();

    std::shared_ptr<Wachtwoordkluis> kluis_;
    std::string netwerkNaam_ = "*";
    int mapSoort_ = -1;
    std::unique_ptr<TVynIniFile> centraal_;
    std::string centraalNaam_;
    bool centraalSchrijfbaar_ = false;
    std::unique_ptr<TVynmoorINI> gebruiker_;
    bool wisOudWachtwoord_ = false;
};

} // namespace vaxito
