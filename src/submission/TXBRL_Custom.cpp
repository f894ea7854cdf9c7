/*
 * Creates a section's item data from its cube letter. 'O' and 'P' get their own item data classes.
 * For 'S' the constructor first builds the item tree from the supplementary rows, and then
 * DefineTaxData builds item data that reads that tree, so the tree has to exist before
 * DefineTaxData dereferences itemBoom.
 */
#include "submission/TXBRL_Custom_p.h"

#include "submission/TTabelTaxData_p.h"
#include "submission/TTaxdataCsv_p.h"
#include "submission/XbrlBase.h"

#include <string>
#include <vector>

namespace vaxito {

TXBRL_Custom::TXBRL_Custom(char kubus) {
    if (kubus == 'S') {
        // The rows stand depth-first; a deeper level becomes a child of the row before it.
        itemBoom = std::make_unique<TTaxoNode>();
        std::vector<TTaxoNode*> pad = {itemBoom.get()};
        for (const auto& rij : SupCust2018()) {
            while (pad.size() > rij.niveau) pad.pop_back();
            auto knoop = std::make_unique<TTaxoNode>();
            knoop->rij = &rij;
            TTaxoNode* p = knoop.get();
            pad.back()->kinderen.push_back(std::move(knoop));
            pad.push_back(p);
        }
    }
    DefineTaxData(kubus);
    skipVerificatie = kubus == 'S';
}

void TXBRL_Custom::DefineTaxData(char kubus) {
    if (kubus == 'O')
        taxData = std::make_unique<TOB_Custom>();
    else if (kubus == 'P')
        taxData = std::make_unique<TICP_Custom>();
    else if (kubus == 'S')
        taxData = std::make_unique<TTaxdataCsv>(*itemBoom);
    else
        throw EXbrlFout(std::string("TXBRL_Custom.Create: Zie DefineTaxData. Cube is onbekend =[") +
                        kubus + "].");
    taxData->kubus = kubus;
}

} // namespace vaxito
