#pragma once
// Internal to the XBRL writer: item metadata read from a fixed item table.

#include "submission/TTaxData_p.h"
#include "submission/XbrlDefs.h"

#include <string_view>
#include <vector>

namespace vaxito {

// A fixed item table (VAT return and ICP statement).
class TTabelTaxData : public TTaxData {
public:
    explicit TTabelTaxData(const std::vector<TXbrlRecord>& tabel);
    bool ItemBestaat(int id) const override { return Rij(id) != nullptr; }
    std::string_view ElementNaam(int id) const override { return Moet(id).element; }
    std::string_view Label(int id) const override { return Moet(id).label; }
    int DataKind(int id) const override { return Moet(id).dataKind; }
    int DataTypeNummer(int id) const override;
    const TDataTypeRec* GetDataTypeRec(int id) const override;
    std::string_view TypeNaam(int id) const override;
    bool VerplichtInTuple(int id) const override { return Moet(id).parent != 0; }

private:
    const TXbrlRecord* Rij(int id) const;
    const TXbrlRecord& Moet(int id) const;
    const std::vector<TXbrlRecord>& tabel_;
    // The data type of each row, looked up once (null for a tuple).
    std::vector<const TDataTypeRec*> typen_;
};

class TOB_Custom final : public TTabelTaxData {
public:
    TOB_Custom() : TTabelTaxData(XbrlDefs_OB()) {}
};
class TICP_Custom final : public TTabelTaxData {
public:
    TICP_Custom() : TTabelTaxData(XbrlDefs_ICP()) {}
};

} // namespace vaxito
