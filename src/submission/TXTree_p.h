#pragma once
// Internal to the XBRL writer: a node of the fact tree.

#include "submission/TXContext_p.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vaxito {

struct TXTree {
    TXTree* parent = nullptr;
    std::uint16_t itemId = 0;
    std::string waarde; // for a tuple: the name of a named context, or empty
    std::int32_t volgnummer = 0;
    TXContext* context = nullptr;
    std::string sleutel;
    std::vector<std::unique_ptr<TXTree>> kinderen;
};

} // namespace vaxito
