#include "foundation/Klok.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace vaxito {
namespace {

// The clock is shared by every thread (the VIES run stamps its answers on a worker thread); it is
// swapped atomically, and each thread keeps the clock it last asked for alive while it uses it.
std::atomic<std::shared_ptr<const Klok>>& Actief() {
    static std::atomic<std::shared_ptr<const Klok>> klok{std::make_shared<SysteemKlok>()};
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
    thread_local std::shared_ptr<const Klok> inGebruik;
    inGebruik = Actief().load();
    return *inGebruik;
}

void ZetKlok(std::shared_ptr<const Klok> klok) {
    Actief().store(klok ? std::move(klok) : std::make_shared<SysteemKlok>());
}

KlokVervanger::KlokVervanger(DatumTijd moment) : vorige_(Actief().load()) {
    ZetKlok(std::make_shared<VasteKlok>(moment));
}

KlokVervanger::~KlokVervanger() {
    ZetKlok(vorige_);
}

} // namespace vaxito
