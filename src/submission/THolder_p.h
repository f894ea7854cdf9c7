#pragma once
// Internal to the XBRL writer: a section of the instance.

#include "submission/TTaxData_p.h"
#include "submission/TXTree_p.h"

#include <memory>
#include <string>

namespace vaxito {

class TBTWXBuilder;

// A section of the instance: its item data, the facts it adds, and the operations the section
// writers use.
class THolder {
public:
    virtual ~THolder() = default;
    // Adds the section's facts; false ends the build.
    virtual bool SchrijfFeiten() = 0;

    bool Push(int id, const std::string& contextNaam = "");
    bool Pull(int id);
    bool AddString(const std::string& waarde, bool force, int id);
    bool AddAmount(long double bedrag, bool force, int id);

    std::unique_ptr<TTaxData> taxData;
    bool skipVerificatie = false;
    bool alleTopNodes = true;
    TBTWXBuilder* builder = nullptr;

protected:
    // A fact: verified, appended under the open tuple, counted for its context.
    void Knoop(int id, std::string waarde);
    // A node under the open tuple (or the root), with the next sequence number.
    TXTree* NieuweKnoop(int id, std::string waarde);
};

} // namespace vaxito
