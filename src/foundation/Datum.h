#pragma once
// Date texts "ddmmyyyy" (or "ddmmyy") and the day numbers used to compare them. Dates are never
// held as binary values in the declaration.

#include <cstdint>
#include <string>
#include <string_view>

namespace vaxito {

bool DatumGeldig(std::string_view tekst);
// Days since 1 January 1600 (day 0); 0 for a text that is not a valid date.
std::int32_t DagNummer(std::string_view tekst);
// A day number for a year, month and day that are known to be valid.
std::int32_t DagNummer(int jaar, int maand, int dag);

std::string DatumVandaag();     // "ddmmyyyy" from the clock
std::string DatumVandaagKort(); // "ddmmyy"
std::string TijdNu();           // "hhnn"

std::string DatumVoluit(std::string_view tekst); // 05012021 -> "5 januari 2021"
std::string DatumMetTeken(std::string_view tekst, char teken);
bool DatumVoor(std::string_view a, std::string_view b);

bool IsSchrikkeljaar(int jaar);
int DagenInMaand(int jaar, int maand);

// Month names in Dutch ("januari".."december") and English ("january".."december"), 1-based.
const std::string& MaandNaam(int maand);
const std::string& MaandNaamEngels(int maand);

} // namespace vaxito
