#pragma once
// What the writer knows of the tax authority's taxonomy: the data types that the item tables
// reach, the item tables of the VAT return and the ICP statement, and the loaded item tree of the
// supplementary return.

#include <cstdint>
#include <string>
#include <vector>

namespace vaxito {

struct TDataTypeRec {
    std::uint16_t nummer;
    const char* naam;
    const char* basis;
    const char* prefix;
    const char* patroon;
    std::uint16_t minLengte, maxLengte, vasteLengte;
    std::uint16_t dataKind;
};

struct TXbrlRecord {
    std::uint16_t id;
    std::uint16_t parent; // 0 for a top-level item
    const char* typeNaam; // nullptr for a tuple
    const char* element;
    const char* label;
    std::uint16_t dataKind; // 0 tuple, 1 text, 2 amount, 6 date-time
};

struct TTaxoRecordCsv {
    std::uint16_t id;
    std::uint16_t niveau;
    const char* element;
    const char* label;
    std::uint16_t abstract;
    std::uint16_t vlag2;
    const char* typeNaam;
    std::uint8_t dataKind;
};

// The data-type rows the three item tables reach; nummer is 1-based.
const std::vector<TDataTypeRec>& DataTypeTabel();
const TDataTypeRec* ZoekDataType(const std::string& naam);

const std::vector<TXbrlRecord>& XbrlDefs_OB();    // ids 6001..6035
const std::vector<TXbrlRecord>& XbrlDefs_ICP();   // ids 7001..7033
const std::vector<TTaxoRecordCsv>& SupCust2018(); // ids 2000..2046, depth-first

// The published host of the Dutch taxonomy and the tax authority's host name.
inline const std::string kTaxonomieHost = "http://www.nltaxonomie.nl";
inline const std::string kTaxonomiePad = "/nt15/bd/20201209";
inline const std::string kBelastingdienstHost = "www.belastingdienst.nl";

} // namespace vaxito
