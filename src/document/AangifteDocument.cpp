#include "document/AangifteDocument.h"

#include "model/BtwBerekening.h"
#include "model/Slots.h"
#include "storage/TBtwStream.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace vaxito {
namespace {

enum Wijze { kLezen, kSchrijven, kNeemOver, kAlleenLezen };

} // namespace

bool AangifteSchrijfbaar(const std::filesystem::path& bestand) {
    struct stat st {};
    if (::stat(bestand.c_str(), &st) == 0) {
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
        return ::access(bestand.c_str(), W_OK) == 0;
    }
    const auto map =
        bestand.parent_path().empty() ? std::filesystem::path(".") : bestand.parent_path();
    return ::access(map.c_str(), W_OK | X_OK) == 0;
}

AangifteDocument::AangifteDocument() : aangifte_(MaakAangifte()) {
    aangifte_->VoegWaarnemerToe(this);
}

AangifteDocument::~AangifteDocument() {
    WachtOpAchtergrond();
    aangifte_->VerwijderWaarnemer(this);
}

std::filesystem::path AangifteDocument::Bestand() const {
    return pad_.empty() ? std::filesystem::path() : AangifteBestand(pad_);
}

void AangifteDocument::AangifteGewijzigd(const Wijziging& w) {
    // Which supplementary record the page shows is not stored.
    if (w.soort != Wijziging::Soort::HuidigeSuppletie) {
        gewijzigd_ = true;
        ++versie_;
    }
    verzameld_.push_back(w);
    teBerekenen_ = true;
    // What a period's line calculation reads or writes: its lines, and the counts it derives
    // from them.
    bool icp = false;
    switch (w.soort) {
    case Wijziging::Soort::IcpRegel:
    case Wijziging::Soort::IcpToegevoegd:
    case Wijziging::Soort::IcpVerwijderd:
    case Wijziging::Soort::IcpLijst:
        icp = true;
        break;
    case Wijziging::Soort::Getal:
        icp = w.nummer == B_IcpTwijfelachtig || w.nummer == B_IcpRegelsInGebruik ||
              w.nummer == B_IcpAfroep;
        break;
    default:
        break;
    }
    if (icp) {
        if (w.periode >= 1 && w.periode <= kAantalIcpPerioden)
            teBerekenenIcp_.set(static_cast<std::size_t>(w.periode));
        else
            teBerekenenIcp_.set();
    }
    // A write that no batch holds (through a reference kept after its batch closed) is a batch
    // of its own.
    if (diepte_ == 0) SluitBewerking();
}

AangifteDocument::Bewerking::Bewerking(AangifteDocument& document) : document_(document) {
    ++document_.diepte_;
}

AangifteDocument::Bewerking::~Bewerking() {
    if (!open_) return;
    // Also on the way out of an exception: what was written is recalculated and announced. A
    // failing observer must not end the program while the exception travels on.
    try {
        Sluit();
    } catch (...) {}
}

std::vector<std::string> AangifteDocument::Bewerking::Sluit() {
    if (!open_) return {};
    open_ = false;
    if (--document_.diepte_ > 0) return {};
    return document_.SluitBewerking();
}

std::vector<std::string> AangifteDocument::SluitBewerking() {
    if (verzameld_.empty()) return {};
    Aankondiging a;
    a.wijzigingen = std::move(verzameld_);
    verzameld_.clear();
    a.fouten = teBerekenen_ ? Herbereken(false) : aangifte_->berekend().fouten;
    auto fouten = a.fouten;
    Kondig(std::move(a));
    return fouten;
}

std::vector<std::string> AangifteDocument::Herbereken(bool alles) {
    // A change recalculates the lines of the periods it touched; opening and saving go over
    // every line.
    if (alles)
        BerekenAlles(*aangifte_);
    else
        BerekenGewijzigd(*aangifte_, teBerekenenIcp_);
    teBerekenenIcp_.reset();
    teBerekenen_ = false;
    return aangifte_->berekend().fouten;
}

void AangifteDocument::VoegWaarnemerToe(DocumentWaarnemer* w) {
    if (w && std::find(waarnemers_.begin(), waarnemers_.end(), w) == waarnemers_.end())
        waarnemers_.push_back(w);
}

void AangifteDocument::VerwijderWaarnemer(DocumentWaarnemer* w) {
    std::erase(waarnemers_, w);
}

void AangifteDocument::Kondig(Aankondiging a) {
    teMeldenAankondigingen_.push_back(std::move(a));
    if (kondigt_) return;
    kondigt_ = true;
    struct Einde {
        bool& vlag;
        ~Einde() { vlag = false; }
    } einde{kondigt_};
    while (!teMeldenAankondigingen_.empty()) {
        const Aankondiging huidig = std::move(teMeldenAankondigingen_.front());
        teMeldenAankondigingen_.pop_front();
        // A copy, so an observer may come or go while one is told; one that went hears nothing.
        const auto lijst = waarnemers_;
        for (DocumentWaarnemer* w : lijst)
            if (std::find(waarnemers_.begin(), waarnemers_.end(), w) != waarnemers_.end())
                w->DocumentGewijzigd(huidig);
    }
}

void AangifteDocument::Nieuw() {
    Sluit(); // waits for a background save
    Aangifte nieuw;
    AangifteSchrijver(nieuw).HuidigeSuppletie() = aangifte_->HuidigeSuppletie();
    *aangifte_ = std::move(nieuw);
    alleenLezen_ = false;
    gewijzigd_ = false;
    Vervangen();
}

void AangifteDocument::Vervangen() {
    // What a batch still held belonged to the declaration that is gone.
    verzameld_.clear();
    Kondig({{}, true, Herbereken()});
}

AangifteDocument::OpenResultaat AangifteDocument::Open(const std::filesystem::path& pad,
                                                       Toegang toegang) {
    return OpenIntern(pad, toegang == Toegang::Lezen ? kLezen : kSchrijven);
}

AangifteDocument::OpenResultaat AangifteDocument::OpenEnNeemOver(const std::filesystem::path& pad) {
    return OpenIntern(pad, kNeemOver);
}

AangifteDocument::OpenResultaat
AangifteDocument::OpenAlleenLezen(const std::filesystem::path& pad) {
    return OpenIntern(pad, kAlleenLezen);
}

AangifteDocument::OpenResultaat AangifteDocument::OpenIntern(const std::filesystem::path& pad,
                                                             int wijze) {
    WachtOpAchtergrond();
    OpenResultaat r;
    const auto bestand = AangifteBestand(pad);
    std::error_code ec;
    if (!std::filesystem::exists(bestand, ec)) {
        r.fout = "Bestand niet gevonden: " + bestand.string();
        return r;
    }
    // The lock is taken before reading, so that what is read is what this program then owns.
    // Opening again the file this document holds keeps its lock.
    auto slot = std::make_unique<Slotbestand>(bestand);
    const bool alEigen = slot_ && slot_->Eigen() && slot_->Pad() == slot->Pad();
    bool schrijfbaar = false;
    if (wijze == kSchrijven || wijze == kNeemOver) {
        schrijfbaar = AangifteSchrijfbaar(bestand);
        if (schrijfbaar && !alEigen) {
            if (wijze == kNeemOver) {
                if (!slot->NeemOver(&r.fout)) return r;
            } else {
                switch (slot->Neem(&r.houder, &r.fout)) {
                case Slotbestand::Uitkomst::Genomen:
                    break;
                case Slotbestand::Uitkomst::Bezet:
                    r.bezet = true;
                    r.fout = "Dit bestand wordt momenteel bewerkt door " + HouderTekst(r.houder) +
                             ":\r\n" + bestand.string();
                    return r;
                case Slotbestand::Uitkomst::Fout:
                    return r;
                }
            }
        }
    }
    auto nieuw = MaakAangifte();
    AangifteSchrijver(*nieuw).HuidigeSuppletie() = aangifte_->HuidigeSuppletie();
    if (!LeesAangifte(bestand, *nieuw, r.fout)) return r; // the lock goes with `slot`

    // Replace what was open: its lock goes, the new one stays.
    if (!(alEigen && schrijfbaar && wijze != kLezen && wijze != kAlleenLezen)) {
        if (slot_) slot_->Vrijgeven(nullptr);
        slot_ = slot->Eigen() ? std::move(slot) : nullptr;
    }
    *aangifte_ = std::move(*nieuw);
    pad_ = bestand;
    pad_.replace_extension();
    alleenLezen_ =
        wijze == kAlleenLezen || ((wijze == kSchrijven || wijze == kNeemOver) && !schrijfbaar);
    gewijzigd_ = false;
    Vervangen();
    r.gelukt = true;
    return r;
}

std::string AangifteDocument::NietTeBewaren() const {
    if (pad_.empty()) return "De aangifte heeft nog geen naam";
    if (alleenLezen_)
        return "De aangifte " + Bestand().string() + " is alleen te lezen en wordt niet opgeslagen";
    if (!HeeftSlot())
        return "De aangifte " + Bestand().string() +
               " is geopend zonder het Lockbestand en wordt niet opgeslagen";
    if (!AangifteSchrijfbaar(Bestand()))
        return "De aangifte " + Bestand().string() + " is alleen te lezen en wordt niet opgeslagen";
    return {};
}

bool AangifteDocument::Bewaar(std::string* fout) {
    WachtOpAchtergrond();
    std::string f = NietTeBewaren();
    if (f.empty()) {
        if (teBerekenen_) Herbereken();
        if (BewaarAangifte(Bestand(), *aangifte_, f)) {
            gewijzigd_ = false;
            if (teMelden_ && !teMelden_->gelukt) teMelden_.reset();
            return true;
        }
    }
    if (fout) *fout = f;
    return false;
}

bool AangifteDocument::BewaarOpAchtergrond(std::string* fout) {
    if (AchtergrondBezig()) {
        if (fout) *fout = "De aangifte wordt al opgeslagen";
        return false;
    }
    const std::string reden = NietTeBewaren();
    if (!reden.empty()) {
        if (fout) *fout = reden;
        return false;
    }
    if (teBerekenen_) Herbereken();
    // The snapshot shares the ICP lines: a line the user changes meanwhile is copied first, so
    // the worker reads exactly what the declaration held now.
    auto opname = std::make_unique<const Aangifte>(*aangifte_);
    opnameVersie_ = versie_;
    werkUitkomst_ = {false, Bestand(), {}};
    try {
        werker_ = std::thread([this, opname = std::move(opname)]() mutable {
            if (haak_) haak_();
            std::string f;
            werkUitkomst_.gelukt = BewaarAangifte(werkUitkomst_.bestand, *opname, f);
            werkUitkomst_.fout = std::move(f);
            opname.reset(); // the shared lines are let go before the news goes out
            if (klaar_) klaar_();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the save is done here and now instead.
        return Bewaar(fout);
    }
    return true;
}

void AangifteDocument::WachtOpAchtergrond() {
    if (!werker_.joinable()) return;
    werker_.join();
    if (werkUitkomst_.gelukt && versie_ == opnameVersie_) gewijzigd_ = false;
    teMelden_ = std::move(werkUitkomst_);
    werkUitkomst_ = {};
}

std::optional<AangifteDocument::AchtergrondUitkomst> AangifteDocument::NeemAchtergrondUitkomst() {
    WachtOpAchtergrond();
    return std::exchange(teMelden_, std::nullopt);
}

bool AangifteDocument::BewaarAls(const std::filesystem::path& pad, std::string* fout) {
    WachtOpAchtergrond();
    const auto bestand = AangifteBestand(pad);
    auto slot = std::make_unique<Slotbestand>(bestand);
    std::string f;
    SlotHouder houder;
    if (!AangifteSchrijfbaar(bestand)) {
        f = "De aangifte " + bestand.string() + " is alleen te lezen en wordt niet opgeslagen";
    } else if (!(slot_ && slot_->Eigen() && slot_->Pad() == slot->Pad())) {
        switch (slot->Neem(&houder, &f)) {
        case Slotbestand::Uitkomst::Genomen:
            break;
        case Slotbestand::Uitkomst::Bezet:
            f = "Dit bestand wordt momenteel bewerkt door " + HouderTekst(houder) + ":\r\n" +
                bestand.string();
            break;
        case Slotbestand::Uitkomst::Fout:
            break;
        }
    }
    if (f.empty()) {
        if (teBerekenen_) Herbereken();
        if (BewaarAangifte(bestand, *aangifte_, f)) {
            if (slot->Eigen()) {
                if (slot_) slot_->Vrijgeven(nullptr);
                slot_ = std::move(slot);
            }
            pad_ = bestand;
            pad_.replace_extension();
            alleenLezen_ = false;
            gewijzigd_ = false;
            if (teMelden_ && !teMelden_->gelukt) teMelden_.reset();
            return true;
        }
    }
    if (fout) *fout = f;
    return false;
}

void AangifteDocument::Sluit() {
    WachtOpAchtergrond();
    if (slot_) slot_->Vrijgeven(nullptr);
    slot_.reset();
    pad_.clear();
    alleenLezen_ = false;
    gewijzigd_ = false;
}

} // namespace vaxito
