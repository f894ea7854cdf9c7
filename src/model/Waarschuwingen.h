#pragma once
// The plausibility warnings of a declaration, in four variants: the overview (soort 0), and the
// check lists of the VAT return (2), the ICP statement (3) and the supplementary return (4).

#include "foundation/TWarningList.h"
#include "model/Aangifte.h"

#include <functional>
#include <string>

namespace vaxito {

// Finds the table-of-contents entry of a page path; -1 when there is none. The user interface
// provides it; without one, warnings keep their page path.
using InhoudZoeker = std::function<int(const std::string& pagina)>;

// Runs the rules for the soort in their order. Bereken must have run before.
void BepaalAangifteWaarschuwingen(const Aangifte& a, TWarningList& lijst, int soort,
                                  const InhoudZoeker& zoeker = {});

void VoegWaarschuwingToe(TWarningList& lijst, int niveau, const std::string& tekst,
                         const std::string& pagina = "", const InhoudZoeker& zoeker = {});

bool HeeftKleineCorrecties(const Aangifte& a);

// Whether a submission of a kind (2 the VAT return, 3 the ICP statement, 4 the supplementary
// return) may be made now: its check list holds no warning of level 9. The one decision that the
// submission, show and JSON read; the calculation's conditions (berekend().AangifteVerzendbaar
// and OpgaafVerzendbaar) are part of it, each as a warning of level 9.
bool Verzendbaar(const Aangifte& a, int soort);

} // namespace vaxito
