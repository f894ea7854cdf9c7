#include "model/TICPData.h"

#include <algorithm>
#include <cstring>

namespace vaxito {

std::unique_ptr<IcpRegel> LegeIcpRegel() {
    auto r = std::make_unique<IcpRegel>();
    std::memset(r.get(), 0, sizeof(IcpRegel));
    return r;
}

TICPData::TICPData(const TICPData& ander) {
    *this = ander;
}

TICPData& TICPData::operator=(const TICPData& ander) {
    if (this == &ander) return *this;
    regels_.clear();
    regels_.reserve(ander.regels_.size());
    for (const auto& r : ander.regels_) regels_.push_back(std::make_unique<IcpRegel>(*r));
    return *this;
}

IcpRegel& TICPData::NieuweRegel() {
    auto r = LegeIcpRegel();
    r->RegelNr = static_cast<std::int32_t>(regels_.size());
    regels_.push_back(std::move(r));
    return *regels_.back();
}

IcpRegel& TICPData::VoegKopieToe(const IcpRegel& regel) {
    regels_.push_back(std::make_unique<IcpRegel>(regel));
    return *regels_.back();
}

void TICPData::Hernummer() {
    std::int32_t n = 0;
    for (auto& r : regels_) r->RegelNr = ++n;
}

void TICPData::Opschonen() {
    std::erase_if(regels_, [](const auto& r) { return r->InGebruik == 0; });
    Hernummer();
}

void TICPData::OpschonenEnNieuw() {
    Opschonen();
    NieuweRegel();
}

void TICPData::Verwijder(std::size_t i) {
    if (i < 1 || i > regels_.size()) return;
    regels_.erase(regels_.begin() + static_cast<long>(i - 1));
    Hernummer();
}

void TICPData::Voeg(std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) NieuweRegel();
}

std::size_t TICPData::AantalInGebruik() const {
    return static_cast<std::size_t>(
        std::count_if(regels_.begin(), regels_.end(), [](const auto& r) { return r->InGebruik; }));
}

} // namespace vaxito
