#include "submission/TTabelTaxData_p.h"

#include "submission/XbrlBase.h"

#include <string>

namespace vaxito {

const TXbrlRecord* TTabelTaxData::Rij(int id) const {
    if (tabel_.empty()) return nullptr;
    const int index = id - tabel_.front().id;
    if (index < 0 || index >= static_cast<int>(tabel_.size())) return nullptr;
    return &tabel_[static_cast<std::size_t>(index)];
}

const TXbrlRecord& TTabelTaxData::Moet(int id) const {
    const TXbrlRecord* r = Rij(id);
    if (!r) throw EXbrlFout("Item " + std::to_string(id) + " buiten de itemtabel");
    return *r;
}

int TTabelTaxData::DataTypeNummer(int id) const {
    const TDataTypeRec* t = GetDataTypeRec(id);
    return t ? t->nummer : 0;
}

const TDataTypeRec* TTabelTaxData::GetDataTypeRec(int id) const {
    const TXbrlRecord& r = Moet(id);
    return r.typeNaam ? ZoekDataType(r.typeNaam) : nullptr;
}

std::string_view TTabelTaxData::TypeNaam(int id) const {
    const TXbrlRecord& r = Moet(id);
    return r.typeNaam ? r.typeNaam : "";
}

} // namespace vaxito
