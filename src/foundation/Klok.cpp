#include "foundation/Klok.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

namespace vaxito {
namespace {

// A worker thread (the VIES run) reads the clock while the main thread may replace it: the
// pointer is guarded, and a reader holds its own reference while it asks the time.
std::mutex& KlokSlot() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const Klok>& ActiefOnbewaakt() {
    static std::shared_ptr<const Klok> klok = std::make_shared<SysteemKlok>();
    return klok;
}

std::shared_ptr<const Klok> Actief() {
    std::lock_guard<std::mutex> slot(KlokSlot());
    return ActiefOnbewaakt();
}

void Vervang(std::shared_ptr<const Klok> klok) {
    std::shared_ptr<const Klok> oud;
    std::lock_guard<std::mutex> slot(KlokSlot());
    oud = std::exchange(ActiefOnbewaakt(), std::move(klok));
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
    // The thread keeps the clock it was given alive until it asks again.
    thread_local std::shared_ptr<const Klok> inGebruik;
    inGebruik = Actief();
    return *inGebruik;
}

std::shared_ptr<const Klok> GeefKlok() {
    return Actief();
}

DatumTijd KlokNu() {
    return Actief()->Nu();
}

void ZetKlok(std::shared_ptr<const Klok> klok) {
    Vervang(klok ? std::move(klok) : std::make_shared<SysteemKlok>());
}

KlokVervanger::KlokVervanger(DatumTijd moment) : vorige_(Actief()) {
    ZetKlok(std::make_shared<VasteKlok>(moment));
}

KlokVervanger::~KlokVervanger() {
    ZetKlok(vorige_);
}

} // namespace vaxito
