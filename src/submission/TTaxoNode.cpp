/*
 * Depth-first search for the node whose row carries the id; the root row is null and never
 * matches.
 */
#include "submission/TTaxoNode_p.h"

namespace vaxito {

const TTaxoNode* TTaxoNode::Zoek(int id) const {
    if (rij && rij->id == id) return this;
    for (const auto& k : kinderen)
        if (const TTaxoNode* n = k->Zoek(id)) return n;
    return nullptr;
}

} // namespace vaxito
