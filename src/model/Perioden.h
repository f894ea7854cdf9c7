#pragma once
// Tax periods of 2021: the tags the user types, the period indexes of the declaration, their
// dates, names, codes and filing deadlines, and today's status of a return or statement.

#include "model/Aangifte.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vaxito {

// Kinds of VAT period (PeriodeSoort).
constexpr int kSoortMaand = 126;
constexpr int kSoortKwartaal = 127;
constexpr int kSoortBK = 128; // financial-year quarters Nov-Jan, Feb-Apr, May-Jul, Aug-Oct
constexpr int kSoortbk = 129; // financial-year quarters Dec-Feb, Mar-May, Jun-Aug, Sep-Nov
constexpr int kSoortJaar = 130;

// The tags the user types, to period indexes; 0 for a tag that names no period.
int BtwTagNaarIndex(int tag);
int IcpTagNaarIndex(int tag);
int BtwIndexNaarTag(int index);
int IcpIndexNaarTag(int index);

int PeriodeSoort(int btwIndex);
std::string PeriodeSoortTekst(int btwIndex); // "m", "kw", "BK", "bk" or "Jaar"

// Period codes of payment references and submissions. An impossible index or code raises
// std::runtime_error with the texts the calculation reports.
int InterneCoderingNaarBTWperiode(int index);
int InterneCoderingNaarICPperiode(int index);
int BtwCodeNaarIndex(int code);
int IcpCodeNaarIndex(int code);

// The date table: first filing day, deadline NL, deadline abroad ("ddmmyyyy"), date index 1..29.
struct Termijn {
    const char* eersteDag;
    const char* termijnNL;
    const char* termijnBuitenland;
};
const Termijn& PeriodeTermijnen(int datumIndex);
int IcpDatumIndex(int icpIndex);

// The ICP code table.
struct IcpCode {
    const char* code;
    int vanMaand;
    int totMaand;
    const char* verzendCode;
};
const IcpCode& IcpCodes(int icpIndex);
void IcpMaanden(int icpIndex, int& van, int& tot);
// The early-filing tolerance of an ICP period in days.
int IcpTolerantie(int icpIndex);

// Validates the typed tag, sets the current period and writes the period texts.
void BepaalBTwPeriode(Aangifte& a);
void BepaalIcpPeriode(Aangifte& a);
void SchrijfPeriodeTeksten(Aangifte& a);

std::int32_t BtwTermijnDagen(const Aangifte& a, int index, std::int32_t& dagenOver);
std::int32_t IcpTermijnDagen(const Aangifte& a, int index, std::int32_t& dagenOver);
int DigitaleTermijnStatus();
std::string InzendStatusTekst(int index, bool isAangifte, std::int32_t dagen,
                              std::string_view label, std::string_view verzonden,
                              std::int32_t dagenOver);
std::string DagenTekst(std::int32_t n);

// "yyyy-mm-dd'T'hh:nn:ss" (or any text that starts with the date) to "dd-mm-yyyy".
std::string MomentNaarDatum(std::string_view moment);

bool PeriodeDatums(int jaar, std::string_view code, std::string& begin, std::string& eind);
void InterneCoderingNaarBtwPeriodenStr(int index, std::string& begin, std::string& eind);
void InterneCoderingNaarIcpPeriodenStr(int index, std::string& begin, std::string& eind);
int PeriodeUitDatums(std::string_view begin, std::string_view eind);

// The months of 2021 (1..12) that a VAT index 1..24 covers.
void BtwMaanden(int index, int& van, int& tot);

void LaatstIngevuldePeriode(Aangifte& a);

// The overlap table of months filled in more than one kind of period, and its texts.
void WisOverlap(Aangifte& a);
void MarkeerOverlap(Aangifte& a, int btwIndex);
void BouwOverlapTeksten(Aangifte& a);

} // namespace vaxito
