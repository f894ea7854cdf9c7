#pragma once
// The binding list of a form: which control shows which datum of the declaration, in binding
// order. Values move from the data into the controls (ZetWaardenInControls) and from one control
// back into its datum when the user leaves it with an accepted value (LeesControl). The controls
// are reached through KoppelDoel, so this list knows no widget.

#include "framework/DatumAdres.h"
#include "framework/TvalType.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vaxito {

class AangifteDocument;

// The control side of a binding. A grid answers per cell; other controls ignore kolom and rij.
class KoppelDoel {
public:
    virtual ~KoppelDoel() = default;
    virtual void ZetWaarde(int kolom, int rij, const TransferWaarde& w) = 0;
    // False when the control does not answer (disabled): its value is never read back.
    virtual bool LeesWaarde(int kolom, int rij, TransferWaarde& w) const = 0;
    virtual bool KanFocus() const = 0;
    // A control that refuses a value whose recalculation failed with a message of its own (a
    // grid cell); others have the calculation's failed steps shown.
    virtual bool MeldtRekenfoutZelf() const { return false; }
};

// One binding entry.
struct TTransClass {
    TvalType type = TvalType::valInt;
    DatumAdres adres;
    KoppelDoel* control = nullptr;
    int nummer = 0;
    int kolom = 0;
    int rij = 0;
    bool heeftDatum = false;
};

// One undo step: a block of cell texts (tab between cells, CR LF after each row).
struct TUndoInfo {
    const void* grid = nullptr;
    int kolom = 0;
    int rij = 0;
    std::string tekst;
};

class TUndoList {
public:
    static constexpr std::size_t kMaximum = 20;
    void VoegToe(TUndoInfo info); // the 21st drops the oldest
    bool Leeg() const { return lijst_.empty(); }
    std::size_t Aantal() const { return lijst_.size(); }
    const TUndoInfo& Laatste() const { return lijst_.back(); }
    TUndoInfo NeemLaatste();
    void Wis() { lijst_.clear(); }

private:
    std::deque<TUndoInfo> lijst_;
};

class TVarList {
public:
    explicit TVarList(AangifteDocument& document);

    // Count back to 1 (entry 0 is a placeholder); the entry objects are kept for reuse; the undo
    // list is cleared.
    void ResetKoppelingen();
    // Adds an entry and answers its number.
    int Koppel(TvalType type, const DatumAdres& adres, KoppelDoel* control, int kolom = 0,
               int rij = 0);
    // A focus-only entry without datum.
    int KoppelControl(KoppelDoel* control);

    void ZetWaardenInControls();
    // Moves one control's value into its datum when it differs, in a change batch of the
    // document: the declaration is recalculated and the change announced when the batch closes
    // (at once, unless a batch around it is open). When that recalculation fails the old value is
    // written back and the failed steps are logged, and shown unless the control shows its own
    // message (laatsteRekenfout). Answers true when the datum was written and kept.
    bool LeesControl(int nummer, const KoppelDoel* control);

    int Aantal() const { return inGebruik_; } // including entry 0
    const TTransClass& Item(int nummer) const {
        return *items_.at(static_cast<std::size_t>(nummer));
    }
    bool Transporteert() const { return transporteert_; }
    TUndoList& Undo() { return undo_; }
    AangifteDocument& Document() { return document_; }

    // Set by LeesControl; the commit of the active control reads it.
    bool laatsteExitGeaccepteerd = true;
    // Set by LeesControl when the recalculation of the new value failed (an overflow): the value
    // was taken back, so no figure of the failed calculation stays.
    bool laatsteRekenfout = false;
    // Off while a grid pastes several cells (in one change batch of its own).
    bool onmiddellijkVerwerken = true;
    // Set when a datum changed since the last refresh.
    bool gewijzigdSindsVerversen = false;

private:
    AangifteDocument& document_;
    std::vector<std::unique_ptr<TTransClass>> items_;
    int inGebruik_ = 1;
    bool transporteert_ = false;
    TUndoList undo_;
};

} // namespace vaxito
