#pragma once
// Internal to the XBRL writer: a section with its item data, chosen by cube letter.

#include "submission/THolder_p.h"
#include "submission/TTaxoNode_p.h"

#include <memory>

namespace vaxito {

class TXBRL_Custom : public THolder {
public:
    explicit TXBRL_Custom(char kubus);
    std::unique_ptr<TTaxoNode> itemBoom;

protected:
    void DefineTaxData(char kubus);
};

} // namespace vaxito
