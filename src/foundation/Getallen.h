#pragma once
// Whole-euro amounts and numbers as texts: formatting for screen, print and messages, and
// conversion of typed texts.

#include <cstdint>
#include <string>
#include <string_view>

namespace vaxito {

// The formatting set of the calling thread, switched between Dutch and English by ZetTaalOpmaak.
struct TaalOpmaak {
    char duizendTeken = '.';
    char decimaalTeken = ',';
    std::string nihilWoord = "NIHIL";
};
const TaalOpmaak& HuidigeOpmaak();
void ZetTaalOpmaak(bool nederlands);

std::string GetalOpmaak(std::int32_t waarde, int lengte);
std::string Getal64Opmaak(std::int64_t waarde, int lengte);
std::string BedragOpmaak(long double waarde, int lengte, int decimalen);

bool TekstNaarGetal(std::string_view tekst, std::int32_t& waarde);
std::int32_t GetalOfNul(std::string_view tekst);
std::int64_t BedragUitTekst(std::string_view tekst);
long double TekstNaarReal(std::string_view tekst);
long double PuntTekstNaarReal(std::string_view tekst);
std::string RealNaarTekst(long double waarde, int decimalen, char teken);

// Rounding to a 32-bit integer; a value beyond its range gives 0 and sets the overflow flag,
// which every call clears first.
std::int32_t RondAf(long double x);
std::int32_t KapAf(long double x);
bool RondAfOverflow();

bool GelijkOngeveer(long double a, long double b);
inline std::int32_t Maximum(std::int32_t a, std::int32_t b) {
    return a > b ? a : b;
}
inline std::int32_t Minimum(std::int32_t a, std::int32_t b) {
    return a < b ? a : b;
}
inline long double MinimumReal(long double a, long double b) {
    return a < b ? a : b;
}
inline std::int32_t NietNegatief(std::int32_t a) {
    return Maximum(0, a);
}

// Drops the fraction toward zero, in the extended precision that the rules compute in.
std::int64_t Trunc(long double x);

} // namespace vaxito
