#pragma once
// Internal to the XBRL writer: the item metadata of one section and its fact tree.

#include "submission/TXContext_p.h"
#include "submission/TXTree_p.h"
#include "submission/XbrlDefs.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

// Item metadata of one section and its fact tree.
class TTaxData {
public:
    virtual ~TTaxData() = default;
    virtual bool ItemBestaat(int id) const = 0;
    virtual std::string_view ElementNaam(int id) const = 0;
    virtual std::string_view Label(int id) const = 0;
    virtual int DataKind(int id) const = 0;
    virtual int DataTypeNummer(int id) const = 0;
    virtual const TDataTypeRec* GetDataTypeRec(int id) const = 0;
    virtual std::string_view TypeNaam(int id) const = 0;
    virtual bool VerplichtInTuple(int id) const = 0;

    TXTree root;
    // Every node below the root; a deque keeps their addresses while it grows.
    std::deque<TXTree> knopen;
    TXTree* ActiveTreeNode = nullptr;
    char kubus = 0;
    std::string sectieNaam;
    std::vector<std::unique_ptr<TXContext>> contexten; // base first, then "DJ"
    TXContext* DJ() const { return contexten.size() > 1 ? contexten[1].get() : nullptr; }
};

} // namespace vaxito
