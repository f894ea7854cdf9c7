/*
 * Lets a section writer build its item tree. Push opens a tuple whose value holds the context
 * name, Pull closes the open tuple and must name the same item, and AddString and AddAmount add
 * facts under the open tuple or the root. Each fact is verified unless skipVerificatie is set,
 * takes the section's DJ context and adds one use to it.
 */
#include "submission/THolder_p.h"

#include "submission/TBTWXBuilder_p.h"
#include "submission/XbrlBase.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace vaxito {

TXTree* THolder::NieuweKnoop(int id, std::string waarde) {
    TTaxData& d = *taxData;
    TXTree* ouder = d.ActiveTreeNode ? d.ActiveTreeNode : &d.root;
    TXTree& knoop = d.knopen.emplace_back();
    knoop.parent = ouder;
    knoop.itemId = static_cast<std::uint16_t>(id);
    knoop.waarde = std::move(waarde);
    knoop.volgnummer = ++builder->volgnummer;
    knoop.context = d.DJ();
    ouder->kinderen.push_back(&knoop);
    return &knoop;
}

bool THolder::Push(int id, const std::string& contextNaam) {
    if (id == 0) return true;
    taxData->ActiveTreeNode = NieuweKnoop(id, contextNaam);
    return true;
}

bool THolder::Pull(int id) {
    if (id == 0) return true;
    TTaxData& d = *taxData;
    if (!d.ActiveTreeNode || d.ActiveTreeNode == &d.root) {
        builder->AddMessage(1, "", "Pull met lege ActiveTreeNode.");
        return false;
    }
    if (d.ActiveTreeNode->itemId != id) {
        builder->AddMessage(
            1, "",
            "Pull van Name=" + std::string(d.ElementNaam(d.ActiveTreeNode->itemId)) +
                " door Name=" + std::string(d.ElementNaam(id)));
        return false;
    }
    // Closing a top-level tuple leaves no tuple open, so NieuweKnoop falls back to the root.
    d.ActiveTreeNode = d.ActiveTreeNode->parent == &d.root ? nullptr : d.ActiveTreeNode->parent;
    return true;
}

void THolder::Knoop(int id, std::string waarde) {
    if (!skipVerificatie) builder->Verify(*taxData, id, waarde);
    TXTree* knoop = NieuweKnoop(id, std::move(waarde));
    if (knoop->context) ++knoop->context->gebruik;
}

bool THolder::AddString(const std::string& waarde, bool force, int id) {
    std::string schoon = CleanText(waarde);
    if (taxData->VerplichtInTuple(id) || !schoon.empty() || force) Knoop(id, std::move(schoon));
    return true;
}

bool THolder::AddAmount(long double bedrag, bool force, int id) {
    // Whole euros, rounded to the nearest with ties to even.
    const long long heel = std::llrint(bedrag);
    // The test uses the unrounded amount, so 0.4 is written as "0", while 0 itself is added only
    // when forced or mandatory; 2.5 becomes "2" and 3.5 becomes "4".
    if (taxData->VerplichtInTuple(id) || bedrag != 0 || force) Knoop(id, std::to_string(heel));
    return true;
}

} // namespace vaxito
