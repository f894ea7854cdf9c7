#pragma once
// Internal to the XBRL writer: a node of the loaded item tree.

#include "submission/XbrlDefs.h"

#include <memory>
#include <vector>

namespace vaxito {

// The loaded item tree of the supplementary return.
struct TTaxoNode {
    const TTaxoRecordCsv* rij = nullptr;
    std::vector<std::unique_ptr<TTaxoNode>> kinderen;
    const TTaxoNode* Zoek(int id) const;
};

} // namespace vaxito
