#pragma once
// What the company page shows and allows, without widgets: the account warning and its IBAN
// button, the label of the identification number, and copying the contact person from the office
// data. Writes go through the declaration's setters.

#include "model/Aangifte.h"

#include <string>

namespace vaxito {

struct Kantoor;

// "Rekeningnummer ?" for a filled account number that is neither a valid Dutch account number nor
// a Dutch IBAN; empty otherwise.
std::string RekeningWaarschuwing(const Aangifte& a);
// The button "naar IBAN" applies to a short account number of 1 to 7 characters.
bool NaarIbanMogelijk(const Aangifte& a);
// Replaces the short account number by its IBAN.
void NaarIban(Aangifte& a);
// The label of the identification number: personal for a natural person's VAT number.
std::string IdentificatieLabel(const Aangifte& a);
// Copies the office's contact person into the declaration: name parts when the contact has a
// name, the telephone (contact's or else the office's, digits and "-" only) and the Becon number
// (contact's or else the office's). Answers whether anything was copied.
bool KopieerContactUitKantoor(Aangifte& a, const Kantoor& k);

// The period tags of the period sub-pages with their captions ("1 = januari" .. "99 = heel
// jaar"), in screen order.
struct PeriodeLabel {
    int tag = 0;
    int index = 0;
    std::string tekst;
};
std::vector<PeriodeLabel> BtwPeriodeLabels(const Aangifte& a);
std::vector<PeriodeLabel> IcpPeriodeLabels(const Aangifte& a);
// A VAT period label is bold when its 5a, 5b or total is not zero; an ICP label when its total is.
bool BtwPeriodeGevuld(const Aangifte& a, int index);
bool IcpPeriodeGevuld(const Aangifte& a, int index);

} // namespace vaxito
