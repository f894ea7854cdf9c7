#pragma once
// Internal to the XBRL writer: the builder of one instance, its units and messages.

#include "submission/TContextList_p.h"
#include "submission/THolder_p.h"
#include "submission/TTaxData_p.h"
#include "submission/TXParams_p.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vaxito {

struct TXUnit {
    std::string id, measure;
    std::int32_t soort = 0; // 140 currency, 32 pure, 12 added currency
    std::int32_t gebruik = 0;
};

struct XbrlMelding {
    std::string tekst;
    int niveau;
};

class TBTWXBuilder {
public:
    void Start(const TXParams& params);
    void AddSection(std::unique_ptr<THolder> sectie, const std::string& naam);
    bool Build();

    void AddMessage(int niveau, const std::string& label, const std::string& tekst);
    void Verify(const TTaxData& data, int id, const std::string& waarde);
    // The check rule of each item, looked up once per item (index into the rule table, -1 for
    // the table's length rule, -2 not yet known).
    std::vector<int> regelVanItem;

    TXParams params;
    TContextList namedContexts;
    std::vector<std::unique_ptr<THolder>> secties;
    std::vector<TXUnit> units;
    std::vector<XbrlMelding> meldingen;
    // The instance as written, each line ended by CR LF.
    std::string tekst;
    // The sort key of each item's element name, made once (see PrepareKey).
    std::vector<std::string> sleutelVanItem;
    std::int32_t volgnummer = 0;
    bool bezig = false;

private:
    void PrepareContexts();
    void RemoveEmptyNodes(TXTree& knoop);
    void PrepareKey(TTaxData& data, TXTree& knoop, int diepte);
    void WriteXML();
    void SchrijfFeit(const TTaxData& data, const TXTree& knoop, int inspringing, std::string& uit);
    void MakeAttribute(const TTaxData& data, const TXTree& knoop, std::string& uit);
    std::string EntryPoint() const;
};

} // namespace vaxito
