#pragma once
// The rules of a bound combo box: which value types and settings fit together, which item a datum
// chooses and which value the chosen item gives back.

#include "framework/TvalType.h"

#include <optional>
#include <string>
#include <vector>

namespace vaxito {

struct ComboInstelling {
    TvalType HetType = TvalType::valTekst;
    bool AlleenLezen = true; // list only
    bool MustBeSelected = false;
    bool CaseSensitive = false;
};

// The message for settings that do not fit together; empty when they do.
std::string ControleerCombo(const ComboInstelling& c);

// The item a datum chooses (-1: none). Throws EvalError "Verkeerd validatietype in SetWaarde bij "
// + naam for a value of a kind the combo does not take.
int ComboIndex(const ComboInstelling& c, const std::vector<std::string>& items,
               const TransferWaarde& w, const std::string& naam);

// The value a combo gives back: list-only combos the chosen item (index), editable ones their text.
TransferWaarde ComboWaarde(const ComboInstelling& c, const std::vector<std::string>& items,
                           int index, const std::string& tekst);

} // namespace vaxito
