#include "model/TICPData.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <sys/mman.h>

namespace vaxito {

static_assert(std::is_trivially_copyable_v<IcpRegel>,
              "lines are moved and copied as raw bytes within and between blocks");

namespace {

// Blocks from this size on get a mapping of their own: a full period (some 25 MB) then comes in
// a dozen large pages instead of six thousand small ones, each of which costs a fault.
constexpr std::size_t kGrootBlok = 2u << 20;

void KopieerRegels(IcpRegel* doel, const IcpRegel* bron, std::size_t n) {
    if (n > 0) std::memcpy(static_cast<void*>(doel), bron, n * sizeof(IcpRegel));
}

} // namespace

TICPData::Blok::Blok(std::size_t gevraagd) {
    const std::size_t bytes = gevraagd * sizeof(IcpRegel);
    if (bytes == 0) return;
    if (bytes < kGrootBlok) {
        regels = static_cast<IcpRegel*>(std::malloc(bytes));
        if (!regels) throw std::bad_alloc();
        capaciteit = gevraagd;
        return;
    }
    const std::size_t grootte = (bytes + kGrootBlok - 1) / kGrootBlok * kGrootBlok;
    void* p = ::mmap(nullptr, grootte, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    // A hint: without large pages the block is faulted in page by page as it is filled.
    ::madvise(p, grootte, MADV_HUGEPAGE);
    regels = static_cast<IcpRegel*>(p);
    gemapt = grootte;
    capaciteit = grootte / sizeof(IcpRegel);
}

TICPData::Blok::Blok(void* plek, std::size_t capaciteit_, std::shared_ptr<void> eigenaar_)
    : regels(static_cast<IcpRegel*>(plek)), capaciteit(capaciteit_),
      eigenaar(std::move(eigenaar_)) {}

TICPData::Blok::~Blok() {
    if (eigenaar) return; // its owner frees it
    if (gemapt > 0)
        ::munmap(regels, gemapt);
    else
        std::free(regels);
}

namespace {

// Faults in, in one call, the pages that are about to be written: n lines from the start.
void VulVooraf(IcpRegel* regels, std::size_t gemapt, std::size_t n) {
#ifdef MADV_POPULATE_WRITE
    if (gemapt == 0 || n == 0) return;
    const std::size_t pagina = 4096;
    const std::size_t bytes =
        std::min(gemapt, (n * sizeof(IcpRegel) + pagina - 1) / pagina * pagina);
    ::madvise(regels, bytes, MADV_POPULATE_WRITE);
#else
    (void)regels, (void)gemapt, (void)n;
#endif
}

} // namespace

bool TICPData::Gedeeld() const {
    return blok_ && blok_.use_count() > 1;
}

TICPData::Blok& TICPData::Eigen(std::size_t minimaal) {
    const std::size_t aantal = Count();
    if (blok_ && blok_.use_count() == 1) {
        // Another thread may just have let go of its copy: what it read happened before it let
        // go, and this fence orders it before the writes that follow.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (blok_->capaciteit >= minimaal) return *blok_;
    }
    std::size_t capaciteit = std::max(minimaal, aantal);
    // Growing doubles, so that appending line by line moves each line a few times at most; a
    // copy made only to un-share gets just what it needs.
    const std::size_t huidig = blok_ ? blok_->capaciteit : 0;
    if (minimaal > huidig) capaciteit = std::max({capaciteit, 2 * huidig, std::size_t{16}});
    auto nieuw = std::make_shared<Blok>(capaciteit);
    VulVooraf(nieuw->regels, nieuw->gemapt, std::max(minimaal, aantal));
    if (blok_) KopieerRegels(nieuw->regels, blok_->regels, aantal);
    nieuw->aantal = aantal;
    blok_ = std::move(nieuw);
    return *blok_;
}

IcpRegel& TICPData::Regel(std::size_t i) {
    if (i < 1 || i > Count()) throw std::out_of_range("ICP-regel " + std::to_string(i));
    return Eigen(0).regels[i - 1];
}

const IcpRegel& TICPData::Regel(std::size_t i) const {
    if (i < 1 || i > Count()) throw std::out_of_range("ICP-regel " + std::to_string(i));
    return blok_->regels[i - 1];
}

IcpRegel* TICPData::begin() {
    return blok_ ? Eigen(0).regels : nullptr;
}

void TICPData::Reserveer(std::size_t n) {
    if (n > Count() && (!blok_ || n > blok_->capaciteit || Gedeeld())) {
        const std::size_t aantal = Count();
        auto nieuw = std::make_shared<Blok>(n);
        VulVooraf(nieuw->regels, nieuw->gemapt, n);
        if (blok_) KopieerRegels(nieuw->regels, blok_->regels, aantal);
        nieuw->aantal = aantal;
        blok_ = std::move(nieuw);
    }
}

void TICPData::GebruikGeheugen(void* plek, std::size_t capaciteit, std::shared_ptr<void> eigenaar) {
    blok_ = std::make_shared<Blok>(plek, capaciteit, std::move(eigenaar));
}

void TICPData::SluitGeleendGeheugen() {
    if (blok_ && blok_->eigenaar) blok_->capaciteit = blok_->aantal;
}

IcpRegel& TICPData::Achteraan() {
    Blok& b = Eigen(Count() + 1);
    return b.regels[b.aantal++];
}

IcpRegel& TICPData::NieuweOngevuldeRegel() {
    return Achteraan();
}

void TICPData::VerwijderLaatste() {
    if (Count() > 0) --Eigen(0).aantal;
}

IcpRegel& TICPData::NieuweRegel() {
    const auto nr = static_cast<std::int32_t>(Count());
    IcpRegel& r = Achteraan();
    std::memset(static_cast<void*>(&r), 0, sizeof(IcpRegel));
    r.RegelNr = nr;
    return r;
}

IcpRegel& TICPData::VoegKopieToe(const IcpRegel& regel) {
    // The record may be a line of this list, which growing moves: it is copied first.
    const IcpRegel kopie = regel;
    IcpRegel& r = Achteraan();
    r = kopie;
    return r;
}

void TICPData::Hernummer() {
    std::int32_t n = 0;
    for (IcpRegel& r : *this) r.RegelNr = ++n;
}

void TICPData::Opschonen() {
    if (!blok_) return;
    Blok& b = Eigen(0);
    std::size_t doel = 0;
    for (std::size_t i = 0; i < b.aantal; ++i) {
        if (b.regels[i].InGebruik == 0) continue;
        if (doel != i) b.regels[doel] = b.regels[i];
        ++doel;
    }
    b.aantal = doel;
    Hernummer();
}

void TICPData::OpschonenEnNieuw() {
    Opschonen();
    NieuweRegel();
}

void TICPData::Verwijder(std::size_t i) {
    if (i < 1 || i > Count()) return;
    Blok& b = Eigen(0);
    std::memmove(static_cast<void*>(b.regels + i - 1), b.regels + i,
                 (b.aantal - i) * sizeof(IcpRegel));
    --b.aantal;
    Hernummer();
}

void TICPData::Voeg(std::size_t n) {
    Reserveer(Count() + n);
    for (std::size_t k = 0; k < n; ++k) NieuweRegel();
}

std::size_t TICPData::AantalInGebruik() const {
    return static_cast<std::size_t>(
        std::count_if(begin(), end(), [](const IcpRegel& r) { return r.InGebruik != 0; }));
}

void TICPData::Herschik(const std::vector<std::size_t>& volgorde) {
    const std::size_t n = Count();
    if (volgorde.size() != n)
        throw std::invalid_argument("HerschikIcpRegels: de volgorde telt niet elke regel");
    std::vector<bool> gezien(n, false);
    for (std::size_t pos : volgorde) {
        if (pos < 1 || pos > n || gezien[pos - 1])
            throw std::invalid_argument("HerschikIcpRegels: geen geldige volgorde");
        gezien[pos - 1] = true;
    }
    if (n == 0) return;
    auto nieuw = std::make_shared<Blok>(n);
    VulVooraf(nieuw->regels, nieuw->gemapt, n);
    const IcpRegel* bron = blok_->regels;
    for (std::size_t k = 0; k < n; ++k) nieuw->regels[k] = bron[volgorde[k] - 1];
    nieuw->aantal = n;
    blok_ = std::move(nieuw);
}

std::unique_ptr<IcpRegel> LegeIcpRegel() {
    auto r = std::make_unique_for_overwrite<IcpRegel>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof(IcpRegel));
    return r;
}

} // namespace vaxito
