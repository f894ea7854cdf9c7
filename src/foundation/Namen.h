#pragma once
// Personal names and street addresses, split into the parts that forms and submissions carry.

#include <string>
#include <string_view>

namespace vaxito {

bool IsTussenvoegsel(std::string_view woord);

void SplitsNaam(std::string_view naam, std::string& voorletters, std::string& tussenvoegsel,
                std::string& achternaam, int maxLengte);
std::string NaamSamenvoegen(std::string_view voorletters, std::string_view tussenvoegsel,
                            std::string_view achternaam);

void SplitsAdres(std::string_view adres, std::string& straat, std::string& huisnummer,
                 std::string& toevoeging);
std::string AdresSamenvoegen(std::string_view straat, std::string_view huisnummer,
                             std::string_view toevoeging);

} // namespace vaxito
