/*
 * Keeps a form's bindings and moves values between the declaration and the controls. Koppel
 * overwrites the next slot and grows the vector only when it runs out, and ResetKoppelingen
 * rewinds the count so the entries are reused. ZetWaardenInControls pushes each bound datum into
 * its control with transporteert_ set. LeesControl refuses to run while that flag is set, so
 * change callbacks raised during the push write nothing back. LeesControl writes one changed value
 * in a document change batch, and writes the old value back when the recalculation reports errors.
 */
#include "framework/TVarList.h"

#include "document/AangifteDocument.h"
#include "foundation/ErrorLog.h"
#include "foundation/Getallen.h"

namespace vaxito {

void TUndoList::VoegToe(TUndoInfo info) {
    lijst_.push_back(std::move(info));
    while (lijst_.size() > kMaximum) lijst_.pop_front();
}

// The list must not be empty here; callers check Leeg first.
TUndoInfo TUndoList::NeemLaatste() {
    TUndoInfo info = std::move(lijst_.back());
    lijst_.pop_back();
    return info;
}

TVarList::TVarList(AangifteDocument& document) : document_(document) {
    // Entry 0 is a placeholder, so binding numbers start at 1 and the number 0 never names a
    // binding.
    items_.push_back(std::make_unique<TTransClass>());
}

void TVarList::ResetKoppelingen() {
    inGebruik_ = 1;
    undo_.Wis();
}

int TVarList::Koppel(TvalType type, const DatumAdres& adres, KoppelDoel* control, int kolom,
                     int rij) {
    const int nummer = inGebruik_++;
    if (static_cast<std::size_t>(nummer) >= items_.size())
        items_.push_back(std::make_unique<TTransClass>());
    TTransClass& e = *items_[static_cast<std::size_t>(nummer)];
    // The whole entry is assigned, so nothing of an earlier binding in this reused slot survives.
    // heeftDatum is false for an address of kind Geen, as KoppelControl passes.
    e = TTransClass{
        type, adres, control, nummer, kolom, rij, adres.soort != DatumAdres::Soort::Geen};
    return nummer;
}

int TVarList::KoppelControl(KoppelDoel* control) {
    return Koppel(TvalType::valInt, DatumAdres{}, control);
}

void TVarList::ZetWaardenInControls() {
    transporteert_ = true;
    // The guard clears the flag when the function ends, also when a control or LeesDatum throws.
    struct Einde {
        bool& vlag;
        ~Einde() { vlag = false; }
    } einde{transporteert_};
    for (int i = 1; i < inGebruik_; ++i) {
        const TTransClass& e = *items_[static_cast<std::size_t>(i)];
        if (!e.heeftDatum || !e.control) continue;
        e.control->ZetWaarde(e.kolom, e.rij, LeesDatum(document_.aangifte(), e.adres, e.type));
    }
}

bool TVarList::LeesControl(int nummer, const KoppelDoel* control) {
    // The flag is set first, so every early return below counts as accepted; only a failed
    // recalculation clears it.
    laatsteExitGeaccepteerd = true;
    if (transporteert_ || nummer < 1 || nummer >= inGebruik_) return false;
    const TTransClass& e = *items_[static_cast<std::size_t>(nummer)];
    // The caller must be the control bound at this number, so a stale number that now belongs to
    // another control reads nothing.
    if (e.control != control || !e.heeftDatum) return false;
    TransferWaarde nieuw;
    if (!e.control->LeesWaarde(e.kolom, e.rij, nieuw)) return false;
    const TransferWaarde oud = LeesDatum(document_.aangifte(), e.adres, e.type);
    bool gelijk;
    switch (oud.soort) {
    case TransferSoort::Integer:
        gelijk = oud.integer == nieuw.integer;
        break;
    case TransferSoort::Int64:
        gelijk = oud.int64 == nieuw.int64;
        break;
    case TransferSoort::Extended:
        // Floating values compare with GelijkOngeveer, so a tiny rounding difference counts as no
        // change and starts no recalculation.
        gelijk = GelijkOngeveer(oud.extended, nieuw.extended);
        break;
    default:
        gelijk = oud.tekst == nieuw.tekst;
    }
    if (gelijk) return false;
    laatsteRekenfout = false;
    AangifteDocument::Bewerking bewerking(document_);
    SchrijfDatum(bewerking.aangifte(), e.adres, nieuw);
    gewijzigdSindsVerversen = true;
    // Closing the batch returns the recalculation's error lines; an empty list means the new value
    // stays.
    const std::vector<std::string> fouten = bewerking.Sluit();
    if (fouten.empty()) return true;
    // The value the calculation could not take goes back, so that no derived figure shows what
    // the calculation refused.
    AangifteDocument::Bewerking terug(document_);
    SchrijfDatum(terug.aangifte(), e.adres, oud);
    const std::vector<std::string> nogSteeds = terug.Sluit();
    laatsteRekenfout = true;
    laatsteExitGeaccepteerd = false;
    std::string tekst;
    for (const std::string& f : fouten) tekst += (tekst.empty() ? "" : "\r\n") + f;
    // A control that reports its own failure gets the joined message through ErrorMessage, and
    // only the errors still left after the restore are logged. Other controls have the original
    // errors reported.
    if (e.control->MeldtRekenfoutZelf()) {
        ErrorMessage(tekst, 1);
        MeldRekenfouten(nogSteeds);
    } else {
        MeldRekenfouten(fouten);
    }
    return false;
}

} // namespace vaxito
