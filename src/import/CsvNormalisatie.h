#pragma once
// Cleaning the cells of an ICP import file. Every function first drops blanks and control
// characters at both ends of the cell; texts are Windows-1252.

#include <cstdint>
#include <string>
#include <string_view>

namespace vaxito {

// Upper-cased, only A..Z kept.
std::string NormaliseerLandcode(std::string_view tekst);
// Upper-cased, only "*", "+", digits and A..Z kept.
std::string NormaliseerNummer(std::string_view tekst);
// Characters above 127 folded to the letter they carry ("é" to "e", "Ö" to "O"); those that carry
// none become "?". Nothing is lower-cased or dropped.
std::string NormaliseerTekst(std::string_view tekst);
// An amount as bookkeeping programs write it, to "-" and digits: "12-" and "(12)" are negative,
// one or two decimals after "," or "." are dropped (not rounded), other characters go.
std::string NormaliseerBedrag(std::string_view tekst);
// A correction period code for a year: a year below 100 gets 2000 added; from 2010 the code is
// lower-cased and keeps digits and the letters a, f, j, k, m, n, o; before 2010 only "0".."4"
// and "k".
std::string NormaliseerTijdvak(int jaar, std::string_view code);

// The whole-euro value of a cleaned amount: only digits and "-" count, a lone "-" is 0, no digits
// at all give standaard, and a text that begins with "(" is negated. False when what is left is
// not one whole number that fits (a "-" between digits, more than 32 bits).
bool LeesBedrag(std::string_view tekst, std::int32_t standaard, std::int32_t& waarde);

// A country code typed in front of the number while the country cell is empty: when the country
// is empty, the number has at least 3 characters and its first two, upper-cased, are a known
// country code, the country becomes those two characters as written and the number the rest.
bool SplitsLandcode(std::string_view land, std::string_view nummer, std::string& nieuwLand,
                    std::string& nieuwNummer);

} // namespace vaxito
