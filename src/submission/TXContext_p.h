#pragma once
// Internal to the XBRL writer: a context of the instance.

#include <cstdint>
#include <string>

namespace vaxito {

class TTaxData;

struct TXContext {
    std::string naam, suffix;
    TTaxData* taxData = nullptr;
    bool basis = false, instant = false, vorigJaar = false;
    TXContext* alias = nullptr;
    std::string identifier, begin, eind;
    std::uint8_t partij = 1;
    bool geschreven = false;
    std::int32_t gebruik = 0;
    int serie = -1;
    std::uint8_t dims[3] = {0, 0, 0};

    std::string GetNameStr() const;
    // Appends the name that GetNameStr answers.
    void SchrijfNaam(std::string& uit) const;
    // The context at the end of the alias chain.
    TXContext* Einde();
    bool Gelijk(const TXContext& ander) const;
};

} // namespace vaxito
