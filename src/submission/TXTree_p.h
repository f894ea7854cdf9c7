#pragma once
// Internal to the XBRL writer: a node of the fact tree. The nodes of a section live in one pool
// (TTaxData::knopen); a node's children are pointers into that pool.

#include "submission/TXContext_p.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vaxito {

struct TXTree {
    TXTree* parent = nullptr;
    std::uint16_t itemId = 0;
    std::string waarde; // for a tuple: the name of a named context, or empty
    std::int32_t volgnummer = 0;
    TXContext* context = nullptr;
    std::vector<TXTree*> kinderen;
};

} // namespace vaxito
