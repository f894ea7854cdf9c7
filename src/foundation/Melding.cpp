#include "foundation/Melding.h"

#include "foundation/Cp1252.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <utility>

namespace vaxito {
namespace {

// The sink may be used from a worker thread (the VIES run) while the main thread replaces it:
// the pointer is guarded, and a caller keeps its own reference while the sink shows a message.
std::mutex& SinkSlot() {
    static std::mutex m;
    return m;
}

std::shared_ptr<MeldingSink>& ActiefOnbewaakt() {
    static std::shared_ptr<MeldingSink> sink = std::make_shared<StderrSink>();
    return sink;
}

std::shared_ptr<MeldingSink> Actief() {
    std::lock_guard<std::mutex> slot(SinkSlot());
    return ActiefOnbewaakt();
}

std::atomic<bool>& Stil() {
    static std::atomic<bool> stil = false;
    return stil;
}

// Two threads writing to standard error at once must not interleave their messages.
std::mutex& StderrSlot() {
    static std::mutex m;
    return m;
}

} // namespace

int StandaardAntwoord(unsigned knoppen) {
    if (knoppen & kOk) return mrOk;
    if (knoppen & kJa) return mrYes;
    if (knoppen & kNee) return mrNo;
    return mrCancel;
}

int StderrSink::Toon(const std::string& tekst, MeldingSoort, unsigned knoppen, int) {
    std::string regels;
    for (char c : tekst)
        if (c != '\r') regels += c;
    std::lock_guard<std::mutex> slot(StderrSlot());
    std::cerr << Cp1252NaarUtf8(regels) << '\n';
    return StandaardAntwoord(knoppen);
}

int MeldingRecorder::Toon(const std::string& tekst, MeldingSoort soort, unsigned knoppen, int) {
    std::lock_guard<std::mutex> slot(slot_);
    meldingen.push_back({tekst, soort});
    return volgendAntwoord != mrNone ? volgendAntwoord : StandaardAntwoord(knoppen);
}

void ZetMeldingSink(std::shared_ptr<MeldingSink> sink) {
    auto nieuw = sink ? std::move(sink) : std::make_shared<StderrSink>();
    std::shared_ptr<MeldingSink> oud;
    {
        std::lock_guard<std::mutex> slot(SinkSlot());
        oud = std::exchange(ActiefOnbewaakt(), std::move(nieuw));
    }
    // The old sink is released outside the lock: its destructor may take locks of its own.
}

MeldingSink& HuidigeMeldingSink() {
    // The thread keeps the sink it was given alive until it asks again.
    thread_local std::shared_ptr<MeldingSink> inGebruik;
    inGebruik = Actief();
    return *inGebruik;
}

std::shared_ptr<MeldingSink> GeefMeldingSink() {
    return Actief();
}

void ZetStil(bool stil) {
    Stil().store(stil);
}
bool IsStil() {
    return Stil().load();
}

int ToonMelding(const std::string& tekst, MeldingSoort soort, unsigned knoppen, int helpContext) {
    if (Stil().load()) return StandaardAntwoord(knoppen);
    const auto sink = Actief();
    return sink->Toon(tekst, soort, knoppen, helpContext);
}

MeldingOpname::MeldingOpname() : recorder_(std::make_shared<MeldingRecorder>()), vorige_(Actief()) {
    ZetMeldingSink(recorder_);
}

MeldingOpname::~MeldingOpname() {
    ZetMeldingSink(vorige_);
}

std::vector<std::string> MeldingOpname::teksten() const {
    std::vector<std::string> uit;
    for (const auto& m : recorder_->meldingen) uit.push_back(m.tekst);
    return uit;
}

} // namespace vaxito
