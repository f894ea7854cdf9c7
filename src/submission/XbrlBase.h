#pragma once
// What the XBRL instance writer shares with its callers: its error type, the report kinds, and the
// cleaning of texts and dates for an instance. The writer's own types are in the internal headers
// (TBTWXBuilder_p.h and the headers it includes).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vaxito {

// A programming error of the writer; MakeXBRL reports it as "Fout bij aanmaken XBRL-bestand:".
class EXbrlFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Report kinds.
constexpr std::uint8_t kSoortOB = 4;
constexpr std::uint8_t kSoortSuppletie = 5;
constexpr std::uint8_t kSoortICP = 6;

std::string CleanText(std::string_view tekst);
std::string MakeXBRLDate(std::string_view tekst);

} // namespace vaxito
