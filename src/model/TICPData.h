#pragma once
// The ordered list of ICP lines of one ICP period. Lines are owned by the list; their addresses
// stay valid while other lines are added or removed.

#include "model/IcpRegel.h"

#include <memory>
#include <vector>

namespace vaxito {

class TICPData {
public:
    TICPData() = default;
    TICPData(const TICPData& ander);
    TICPData& operator=(const TICPData& ander);
    TICPData(TICPData&&) noexcept = default;
    TICPData& operator=(TICPData&&) noexcept = default;

    std::size_t Count() const { return regels_.size(); }
    // The i-th line, counting from 1.
    IcpRegel& Regel(std::size_t i) { return *regels_.at(i - 1); }
    const IcpRegel& Regel(std::size_t i) const { return *regels_.at(i - 1); }

    // Appends a zeroed line whose RegelNr is the count before adding.
    IcpRegel& NieuweRegel();
    // Appends a copy of a stored record as it is.
    IcpRegel& VoegKopieToe(const IcpRegel& regel);
    // Removes every line not in use and renumbers the rest from 1.
    void Opschonen();
    void OpschonenEnNieuw();
    // Removes the i-th line (from 1) and renumbers.
    void Verwijder(std::size_t i);
    void Voeg(std::size_t n);
    void Leeg() { regels_.clear(); }
    std::size_t AantalInGebruik() const;

    // The lines themselves, for the readers that fill a list and for reordering it.
    std::vector<std::unique_ptr<IcpRegel>>& regels() { return regels_; }

    auto begin() { return regels_.begin(); }
    auto end() { return regels_.end(); }
    auto begin() const { return regels_.cbegin(); }
    auto end() const { return regels_.cend(); }

private:
    void Hernummer();
    std::vector<std::unique_ptr<IcpRegel>> regels_;
};

// A zero-filled line record.
std::unique_ptr<IcpRegel> LegeIcpRegel();

} // namespace vaxito
