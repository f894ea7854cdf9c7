#pragma once
// The VAT calculator: for one VAT rate it works out the amount without VAT, the VAT amount and
// the total from whichever of them is given. The values live only in the calculator (they survive
// closing and reopening its dialog) and never reach a declaration.

namespace vaxito {

// x truncated toward zero after a tiny nudge away from it; 2147483647 when |x| is beyond the
// range of a whole amount.
long double Geheel(long double x);
// x truncated to cents in the same way.
long double Centen(long double x);
// Whole euros or cents, as the calculator is set.
long double Afkappen(long double x, bool geheleBedragen);
// The VAT on an amount: truncated to whole euros (without nudge) or to cents.
long double BtwOver(long double percentage, long double bedrag, bool geheleBedragen);

// The calculator's values.
struct BtwCalculatorWaarden {
    long double bedrag = 0;     // the amount on which VAT is due
    long double btw = 0;        // the VAT amount
    long double totaal = 0;     // the total
    long double percentage = 0; // the VAT rate
    bool geheleBedragen = false;
};

// Which value the calculation started from.
enum class BtwGegeven { Geen, Bedrag, Btw, Totaal };

// Works the other two amounts out from the first one that is filled (the amount, then the VAT
// amount, then the total). Without a rate or without any amount nothing changes. With whole
// amounts the given value is first rounded to whole euros.
BtwGegeven BerekenBtw(BtwCalculatorWaarden& w);

// Empties the three amounts; the rate stays.
void LeegBedragen(BtwCalculatorWaarden& w);

// The values of the program's calculator, kept for as long as the program runs.
BtwCalculatorWaarden& CalculatorGeheugen();

} // namespace vaxito
