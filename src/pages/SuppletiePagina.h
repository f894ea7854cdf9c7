#pragma once
// State and logic of the supplementary-return page, without widgets. The page shows what these
// functions decide; writes go through the declaration's setters.

#include "model/Aangifte.h"

#include <string>

namespace vaxito {

class SuppletiePagina {
public:
    enum class Look { Normaal, Attentie };

    // Starting the page on its first sub-page.
    void StartSubForm(Aangifte& a);
    // The number cell, as typed (0 for an emptied cell), and the two date buffers.
    int getoondNummer = 1;
    std::string startBuffer, eindeBuffer;

    // Applies the number cell and works out the label and the lock of the date cells.
    void BerekenWeergave(Aangifte& a);
    // Unlocks the dates of the current record, so a record already sent can be re-dated.
    void Ontgrendelen(const Aangifte& a);

    std::string label; // lblVerzondenOp
    Look labelLook = Look::Normaal;
    bool datumsIngeschakeld = true;

    // The heading of the second sub-page in the interface language.
    static std::string Kop(const Aangifte& a, bool nederlands);
    // The label "Verzonden op ..." for the record of the shown number.
    std::string VerzondenOp(const Aangifte& a) const;

    // Rate buttons: VAT of 1a at 21% (or the hidden 19%) and of 1b at 9% or 6%.
    static void Tarief1a(Aangifte& a, int procent);
    static void Tarief1b(Aangifte& a, int procent);

    int vorigNummer = 1;
    int ontgrendeld = 0;
};

} // namespace vaxito
