#include "foundation/Melding.h"

#include "foundation/Cp1252.h"

#include <atomic>
#include <iostream>

namespace vaxito {
namespace {

// The sink and the silence switch are shared by every thread: a worker thread may report while
// the user-interface thread shows. Each call works with the sink it loaded.
std::atomic<std::shared_ptr<MeldingSink>>& Actief() {
    static std::atomic<std::shared_ptr<MeldingSink>> sink{std::make_shared<StderrSink>()};
    return sink;
}

std::atomic<bool>& Stil() {
    static std::atomic<bool> stil{false};
    return stil;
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
    std::cerr << Cp1252NaarUtf8(regels) << '\n';
    return StandaardAntwoord(knoppen);
}

int MeldingRecorder::Toon(const std::string& tekst, MeldingSoort soort, unsigned knoppen, int) {
    meldingen.push_back({tekst, soort});
    return volgendAntwoord != mrNone ? volgendAntwoord : StandaardAntwoord(knoppen);
}

void ZetMeldingSink(std::shared_ptr<MeldingSink> sink) {
    Actief().store(sink ? std::move(sink) : std::make_shared<StderrSink>());
}

MeldingSink& HuidigeMeldingSink() {
    thread_local std::shared_ptr<MeldingSink> inGebruik;
    inGebruik = Actief().load();
    return *inGebruik;
}

void ZetStil(bool stil) {
    Stil().store(stil);
}
bool IsStil() {
    return Stil();
}

int ToonMelding(const std::string& tekst, MeldingSoort soort, unsigned knoppen, int helpContext) {
    if (Stil()) return StandaardAntwoord(knoppen);
    const auto sink = Actief().load();
    return sink->Toon(tekst, soort, knoppen, helpContext);
}

MeldingOpname::MeldingOpname()
    : recorder_(std::make_shared<MeldingRecorder>()), vorige_(Actief().load()) {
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
