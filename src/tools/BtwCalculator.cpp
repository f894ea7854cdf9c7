/*
 * Works out the amount, VAT and total of one VAT rate, truncating to whole euros or to cents.
 * Geheel, Centen and Afkappen give the truncation, BtwOver gives the VAT on an amount, and
 * BerekenBtw combines them to fill the two missing amounts. The values themselves live in one
 * static record that lasts for the whole program run.
 */
#include "tools/BtwCalculator.h"

#include <cmath>

namespace vaxito {

namespace {

constexpr long double kEpsilon = 0.000001L;
constexpr long double kMaxGeheel = 2147483647.0L;

long double Stap(bool geheleBedragen) {
    return geheleBedragen ? 1.0L : 0.01L;
}

} // namespace

long double Geheel(long double x) {
    if (std::fabs(x) > kMaxGeheel) return kMaxGeheel;
    // The nudge keeps a product such as 2.3 × 100, stored a little under 230, from truncating to
    // 229.
    return std::trunc(x > 0 ? x + kEpsilon : x - kEpsilon);
}

long double Centen(long double x) {
    return Geheel(x * 100) / 100;
}

long double Afkappen(long double x, bool geheleBedragen) {
    return geheleBedragen ? Geheel(x) : Centen(x);
}

long double BtwOver(long double percentage, long double bedrag, bool geheleBedragen) {
    const long double v = bedrag * percentage / 100;
    // With whole amounts the VAT is truncated without the nudge. For example, 21% of 100 gives 21,
    // and 21% of 99 gives 20.
    return geheleBedragen ? std::trunc(v) : Centen(v);
}

BtwGegeven BerekenBtw(BtwCalculatorWaarden& w) {
    const long double p = w.percentage;
    if (p < kEpsilon) return BtwGegeven::Geen;
    const bool geheel = w.geheleBedragen;
    const long double stap = Stap(geheel);
    // With whole amounts the given value is rounded half up; for example, 99.5 becomes 100.
    auto rond = [geheel](long double& x) {
        if (geheel) x = std::trunc(x + 0.5L);
    };

    // The checks run in a fixed order, so once the amount holds a value every later call works
    // from the amount again. For example, 100 at 21% gives VAT 21 and a total of 121.
    if (w.bedrag > kEpsilon) {
        rond(w.bedrag);
        w.btw = BtwOver(p, w.bedrag, geheel);
        w.totaal = w.bedrag + w.btw;
        return BtwGegeven::Bedrag;
    }
    if (w.btw > kEpsilon) {
        rond(w.btw);
        // For example, VAT 10 at 21% gives 47.619…, truncated to 47.61. The VAT on 47.61 is 9.99,
        // but the VAT on 47.62 is 10.00, so the amount becomes 47.62.
        long double bedrag = Afkappen(w.btw / p * 100, geheel);
        // Truncating may land one step below the amount whose VAT is the given VAT.
        if (std::fabs(BtwOver(p, bedrag, geheel) - w.btw) > kEpsilon &&
            std::fabs(BtwOver(p, bedrag + stap, geheel) - w.btw) < kEpsilon)
            bedrag += stap;
        w.bedrag = bedrag;
        w.totaal = w.btw + bedrag;
        return BtwGegeven::Btw;
    }
    if (w.totaal > kEpsilon) {
        rond(w.totaal);
        // For example, a total of 10 at 21% gives 8.264…, truncated to 8.26, which leaves VAT
        // 1.74. The VAT on 8.26 is only 1.73, and 8.27 plus its VAT of 1.73 makes exactly 10, so
        // the result is 8.27 + 1.73.
        long double bedrag = Afkappen(w.totaal * 100 / (p + 100), geheel);
        long double btw = w.totaal - bedrag;
        if (std::fabs(BtwOver(p, bedrag, geheel) - btw) > kEpsilon) {
            const long double hoger = bedrag + stap;
            const long double btwHoger = BtwOver(p, hoger, geheel);
            if (std::fabs(hoger + btwHoger - w.totaal) < kEpsilon) {
                bedrag = hoger;
                btw = btwHoger;
            }
        }
        w.bedrag = bedrag;
        w.btw = btw;
        return BtwGegeven::Totaal;
    }
    return BtwGegeven::Geen;
}

void LeegBedragen(BtwCalculatorWaarden& w) {
    w.bedrag = 0;
    w.btw = 0;
    w.totaal = 0;
}

// The local static is created on first use and shared by every opening of the calculator dialog.
BtwCalculatorWaarden& CalculatorGeheugen() {
    static BtwCalculatorWaarden waarden;
    return waarden;
}

} // namespace vaxito
