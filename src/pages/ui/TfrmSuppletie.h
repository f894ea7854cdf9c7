#pragma once
// The page "BTW Suppletie": the number and span of the current supplementary return and its box
// totals. The page's state (shown number, date buffers, the unlocked record) and its rules live in
// the core's SuppletiePagina; this class binds and draws.

#include "pages/SuppletiePagina.h"
#include "pages/ui/TPaginaMetTabs.h"

#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;

namespace vaxito {

class TKolomGrid;

class TfrmSuppletie : public TPaginaMetTabs {
    Q_OBJECT
public:
    explicit TfrmSuppletie(AangifteDocument& document, QWidget* parent = nullptr);

    enum Pagina { Periode = 0, Suppletie = 1 };

    TKolomGrid *kgSupnummer, *kgStartPeriode, *kgEindePeriode;
    QLabel* lblVerzondenOp;
    QPushButton* btnOntgrendelen;
    TKolomGrid *kgSup1ad, *kgSup1e, *kgSup2, *kgSup3ac, *kgSup4ab;
    TKolomGrid* kgSup5[7]; // 5a .. 5g
    QLabel* lblKop;
    QPushButton *btn21, *btn19, *btn9, *btn6;

    const SuppletiePagina& Logica() const { return logica_; }

protected:
    void KoppelVariabelen() override;
    void BerekenWeergave() override;
    void NaVerversen() override;
    void ZetControls() override;

private:
    struct Veld {
        TKolomGrid* grid;
        int kolom, rij;
        std::int32_t SuppletieRecord::*lid;
    };
    void BouwPeriode();
    void BouwSuppletie();
    bool SchrijfBedrag(TKolomGrid* g, int kolom, int rij, const std::string& tekst);
    void Tarief(bool is1a, int procent);

    SuppletiePagina logica_;
    // The dates as the buffers were last loaded or written: buffers the user did not change
    // follow the record (another declaration opened, a record changed elsewhere) instead of
    // being written over it.
    std::string geladenStart_, geladenEinde_;
    std::vector<Veld> velden_;
};

} // namespace vaxito
