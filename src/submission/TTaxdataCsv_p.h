/*
 * Answers item metadata for the supplementary cube by finding each id in the loaded item tree.
 * Element name, label, data kind and type name come straight from the found row. The data type
 * number is 0 for data kind 0 and 1 for any other kind, and asking for a data type record always
 * throws.
 */
#pragma once
// Internal to the XBRL writer: item metadata read from the loaded item tree.

#include "submission/TTaxData_p.h"
#include "submission/TTaxoNode_p.h"
#include "submission/XbrlBase.h"

#include <string_view>

namespace vaxito {

class TTaxdataCsv final : public TTaxData {
public:
    explicit TTaxdataCsv(const TTaxoNode& boom) : boom_(boom) {}
    bool ItemBestaat(int id) const override { return boom_.Zoek(id) != nullptr; }
    std::string_view ElementNaam(int id) const override { return Moet(id).element; }
    std::string_view Label(int id) const override { return Moet(id).label; }
    int DataKind(int id) const override { return Moet(id).dataKind; }
    int DataTypeNummer(int id) const override { return Moet(id).dataKind == 0 ? 0 : 1; }
    const TDataTypeRec* GetDataTypeRec(int) const override {
        throw EXbrlFout("GetDataTypeRec is niet beschikbaar");
    }
    std::string_view TypeNaam(int id) const override { return Moet(id).typeNaam; }
    bool VerplichtInTuple(int) const override { return false; }

private:
    const TTaxoRecordCsv& Moet(int id) const;
    // Held by reference, so the tree must outlive this object; TXBRL_Custom keeps it in itemBoom.
    const TTaxoNode& boom_;
};

} // namespace vaxito
