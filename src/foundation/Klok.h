#pragma once
// The one source of "today" and "now". No rule reads the system time directly: tests replace the
// clock, and the command line sets it with --today.
//
// Reading and replacing the clock are safe from any thread. HuidigeKlok gives a reference for the
// thread that installs clocks; a worker thread uses KlokNu or keeps the clock with GeefKlok.

#include <memory>

namespace vaxito {

struct DatumTijd {
    int jaar = 1600;
    int maand = 1;
    int dag = 1;
    int uur = 0;
    int minuut = 0;
    int seconde = 0;
    int milliseconde = 0;
};

class Klok {
public:
    virtual ~Klok() = default;
    virtual DatumTijd Nu() const = 0;
};

// The local time of the system.
class SysteemKlok final : public Klok {
public:
    DatumTijd Nu() const override;
};

// A clock that stands still at a chosen moment.
class VasteKlok final : public Klok {
public:
    explicit VasteKlok(DatumTijd moment) : moment_(moment) {}
    DatumTijd Nu() const override { return moment_; }
    void Zet(DatumTijd moment) { moment_ = moment; }

private:
    DatumTijd moment_;
};

const Klok& HuidigeKlok();
std::shared_ptr<const Klok> GeefKlok();
// The moment from the clock in use, in one reading.
DatumTijd KlokNu();
// Installs a clock for the whole process; nullptr returns to the system clock.
void ZetKlok(std::shared_ptr<const Klok> klok);

// Sets a fixed clock for the lifetime of the object, and restores the previous one afterwards.
class KlokVervanger {
public:
    explicit KlokVervanger(DatumTijd moment);
    ~KlokVervanger();
    KlokVervanger(const KlokVervanger&) = delete;
    KlokVervanger& operator=(const KlokVervanger&) = delete;

private:
    std::shared_ptr<const Klok> vorige_;
};

} // namespace vaxito
