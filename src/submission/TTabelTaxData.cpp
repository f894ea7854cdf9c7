/*
 * Answers item metadata from a fixed table whose ids run in steps of one from the first row, so an
 * id finds its row by subtraction. Data types are looked up once per row when the object is built.
 */
#include "submission/TTabelTaxData_p.h"

#include "submission/XbrlBase.h"

#include <string>

namespace vaxito {

// Keeps a reference to the table, which must outlive this object. typen_ runs parallel to it and
// is null where a row has no type name.
TTabelTaxData::TTabelTaxData(const std::vector<TXbrlRecord>& tabel) : tabel_(tabel) {
    typen_.reserve(tabel_.size());
    for (const TXbrlRecord& r : tabel_)
        typen_.push_back(r.typeNaam ? ZoekDataType(r.typeNaam) : nullptr);
}

const TXbrlRecord* TTabelTaxData::Rij(int id) const {
    if (tabel_.empty()) return nullptr;
    // E.g. a first id of 100 and id 103 give index 3; ids outside the table give null.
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
    // The row's offset in the table indexes its data type.
    return typen_[static_cast<std::size_t>(&r - tabel_.data())];
}

std::string_view TTabelTaxData::TypeNaam(int id) const {
    const TXbrlRecord& r = Moet(id);
    return r.typeNaam ? r.typeNaam : "";
}

} // namespace vaxito
