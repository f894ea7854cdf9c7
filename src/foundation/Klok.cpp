#include "foundation/Klok.h"

#include <chrono>
#include <ctime>

namespace vaxito {
namespace {

std::shared_ptr<const Klok>& Actief() {
    static std::shared_ptr<const Klok> klok = std::make_shared<SysteemKlok>();
    return klok;
}

} // namespace

DatumTijd SysteemKlok::Nu() const {
    const auto nu = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(nu);
    std::tm lokaal{};
    localtime_r(&t, &lokaal);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(nu.time_since_epoch()).count() % 1000;
    return {lokaal.tm_year + 1900, lokaal.tm_mon + 1, lokaal.tm_mday,      lokaal.tm_hour,
            lokaal.tm_min,         lokaal.tm_sec,     static_cast<int>(ms)};
}

const Klok& HuidigeKlok() {
    return *Actief();
}

void ZetKlok(std::shared_ptr<const Klok> klok) {
    Actief() = klok ? std::move(klok) : std::make_shared<SysteemKlok>();
}

KlokVervanger::KlokVervanger(DatumTijd moment) : vorige_(Actief()) {
    ZetKlok(std::make_shared<VasteKlok>(moment));
}

KlokVervanger::~KlokVervanger() {
    ZetKlok(vorige_);
}

} // namespace vaxito
