#pragma once
// The published check digits of EU VAT numbers. The format check of the ICP statement decides
// whether a line is sent; this check only tells whether a number that fits its format is still
// proved wrong by its country's check digit, so that a typing error shows before VIES is asked.

#include <string_view>

namespace vaxito {

// True when the number (cleaned, without country prefix) fits a format whose check digit it
// fails. Numbers without a check digit, or in a form this check does not know, are never
// reported.
bool BtwNummerLijktVerkeerdGetypt(std::string_view land, std::string_view nummer);

} // namespace vaxito
