/*
 * Looks up an item's row through the item tree; a missing node or row throws EXbrlFout.
 */
#include "submission/TTaxdataCsv_p.h"

#include <string>

namespace vaxito {

const TTaxoRecordCsv& TTaxdataCsv::Moet(int id) const {
    const TTaxoNode* n = boom_.Zoek(id);
    if (!n || !n->rij) throw EXbrlFout("Item " + std::to_string(id) + " niet in de itemboom");
    return *n->rij;
}

} // namespace vaxito
