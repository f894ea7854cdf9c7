#pragma once
// The countries an ICP statement accepts, their VAT-number formats, and the local check of a
// customer's VAT identification number that runs before any number is sent or asked about.

#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

struct IcpLand {
    const char* naam; // Dutch name, Windows-1252
    const char* code;
    const char* iso; // ISO 3166 numeric code as stored
    const char* patronen[3];
};

// The 28 rows in table order.
const std::vector<IcpLand>& IcpLanden();
const IcpLand* ZoekIcpLand(std::string_view code);

bool LandBekend(std::string_view code);
bool LandOfEU(std::string_view code);

// Cleans the number in place and checks it against the country's formats. melding1 is the remark
// for the country side, melding2 for the number side; both empty unless set.
bool ControleerBtwNummer(std::string_view land, std::string& nummer, std::string& melding1,
                         std::string& melding2);

// The cleaned form of a number as ControleerBtwNummer stores it back.
std::string SchoonBtwNummer(std::string_view land, std::string_view nummer);

} // namespace vaxito
