#pragma once
// What the module knows of each submission beyond the status lists: when its delivery started,
// the process reference Digipoort gave it, every status and the last fault. One small file per
// submission (message reference and run number), written whole and atomically before and after
// every step, so that a crash at any moment leaves a state the next start can finish without
// sending anything twice.

#include "module/WusBericht.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace vaxito::module {

// The states of a submission in the module.
inline const std::string kWachtend = "wachtend";     // not (yet) delivered; reden says why
inline const std::string kBezig = "bezig";           // delivery started, outcome not recorded
inline const std::string kAfgeleverd = "afgeleverd"; // taken by Digipoort, being followed
inline const std::string kGeaccepteerd = "geaccepteerd";
inline const std::string kFout = "fout"; // rejected: a final error status

struct JournaalStatus {
    std::string code;
    std::string tijdstempel;
    std::string omschrijving;
    std::string foutcode;
    std::string foutbeschrijving;
    std::string details;
};

struct JournaalRegel {
    std::string berichtId;
    std::int32_t run = 0;
    std::int32_t soortCode = 0;
    std::string fiscaalNummer;
    std::string naam;        // UTF-8
    std::string datum, tijd; // creation, as in the status record
    std::string toestand = kWachtend;
    std::string berichtsoort;
    Identiteit identiteit;
    std::time_t aanleverStart = 0;
    std::string kenmerk;
    std::string tijdstempelAangeleverd;
    std::vector<JournaalStatus> statussen;
    std::string reden; // UTF-8; the last fault of a delivery or a status question
    // The last question for new statuses may have lost its answer: ask for all of them next time.
    bool alleStatussen = false;
    // The status lists show this state (the record moved, its error fields set).
    bool lijstenBijgewerkt = false;

    bool Eind() const { return toestand == kGeaccepteerd || toestand == kFout; }
};

class ModuleJournaal {
public:
    explicit ModuleJournaal(std::filesystem::path map) : map_(std::move(map)) {}
    const std::filesystem::path& Map() const { return map_; }

    // False when there is no entry (or it cannot be read: fout says so).
    bool Lees(const std::string& berichtId, std::int32_t run, JournaalRegel& regel,
              std::string& fout) const;
    bool Schrijf(const JournaalRegel& regel, std::string& fout) const;
    // Every readable entry; unreadable files are named in fouten.
    std::vector<JournaalRegel> Alle(std::vector<std::string>* fouten = nullptr) const;

private:
    std::filesystem::path Pad(const std::string& berichtId, std::int32_t run) const;
    std::filesystem::path map_;
};

} // namespace vaxito::module
