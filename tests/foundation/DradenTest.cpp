// Messages and the clock from a worker thread while the main thread replaces the sink and the
// clock, as the VIES run does while a dialog or a test installs its own.

#include "foundation/Klok.h"
#include "foundation/Melding.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace vaxito;

namespace {

// Counts what it shows into a counter that outlives it.
class TelSink final : public MeldingSink {
public:
    explicit TelSink(std::shared_ptr<std::atomic<int>> teller) : teller_(std::move(teller)) {}
    int Toon(const std::string&, MeldingSoort, unsigned knoppen, int) override {
        ++*teller_;
        return StandaardAntwoord(knoppen);
    }

private:
    std::shared_ptr<std::atomic<int>> teller_;
};

} // namespace

TEST(Draden, AWorkerReportsAndReadsTheClockWhileBothAreReplaced) {
    auto teller = std::make_shared<std::atomic<int>>(0);
    ZetMeldingSink(std::make_shared<TelSink>(teller));
    std::atomic<bool> klaar = false;
    std::atomic<int> jaren = 0;
    std::thread werker([&] {
        for (int i = 0; i < 20000; ++i) {
            ToonMelding("regel");
            jaren += KlokNu().jaar == 2021 ? 1 : 0;
        }
        klaar = true;
    });
    while (!klaar) {
        // Each replaced sink and clock is released here while the worker may still be using it.
        ZetMeldingSink(std::make_shared<TelSink>(teller));
        ZetKlok(std::make_shared<VasteKlok>(DatumTijd{2021, 1, 1, 0, 0, 0, 0}));
    }
    werker.join();
    ZetMeldingSink(nullptr);
    ZetKlok(nullptr);
    EXPECT_EQ(teller->load(), 20000);
    EXPECT_GT(jaren.load(), 0);
}
