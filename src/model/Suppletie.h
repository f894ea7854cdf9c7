#pragma once
// Supplementary returns: the box totals of the 20 records, whether the current one may be sent,
// the period code and date rules of a span, the private supplement overview, and the logic of the
// supplementary-return page.

#include "model/Aangifte.h"

#include <string>
#include <string_view>

namespace vaxito {

// Box totals of all 20 records in 32-bit arithmetic. An overflow raises IntOverflow; the records
// before it keep their new totals and no wrapped value is stored.
void SuppletieTotalen(Aangifte& a);
bool SuppletieVerzendbaar(const Aangifte& a);
int SuppletiePeriodeCode(std::string_view start, std::string_view einde);
bool SuppletieStartGeldig(std::string_view start);
bool SuppletieEindeGeldig(std::string_view einde);
bool SuppletieTijdvakGeldig(std::string_view start, std::string_view einde);

// The supplement overview on the company page (its derived values go to a.berekend()).
void SuppletieOverzicht(Aangifte& a);

// The small-business reduction for a yearly balance (the scheme until 2019).
std::int32_t KorVermindering(long double x);

// State and logic of the supplementary-return page. The page shows what these functions decide.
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
    void Ontgrendelen(Aangifte& a);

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
