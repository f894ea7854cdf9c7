#pragma once
// A form with bound controls: the binding list, the update status, the refresh cycle (bind, put
// the data into the controls, set their looks, move the focus) and the commit of the active
// control before anything leaves the page (VerlaatPagOk).
//
// A page overrides KoppelVariabelen (calling the inherited one first) to bind its controls, and
// the hooks BerekenWeergave, ZetControls, NaVerversen, MagPaginaVerlaten and InitGegevens.
// Accepting a changed value writes the datum through the declaration's setters, recalculates the
// declaration and refreshes every bound control.

#include "framework/DatumAdres.h"
#include "framework/TVarList.h"
#include "framework/ui/TVynForm.h"

#include <QPointer>
#include <QPushButton>

#include <memory>
#include <set>
#include <vector>

namespace vaxito {

class AangifteDocument;
class DocumentSignalen;
class TCalcLabel;
class TKolomGrid;
class TVynCheckBox;
class TVynRadioGroup;

class TVynBasisForm : public TVynForm {
    Q_OBJECT
public:
    enum Status : int {
        Rust = 0,
        Bevestigen = 1,
        BevestigdOk = 2,
        BevestigdFout = 3,
        NieuwePagina = 4,
        HoudControl = 5,
        Herberekening = 6,
        Onderdrukt = 7,
        VanuitBoom = 8,
    };

    explicit TVynBasisForm(AangifteDocument& document, QWidget* parent = nullptr,
                           Qt::WindowFlags vlaggen = {});
    ~TVynBasisForm() override;

    AangifteDocument& Document() { return document_; }
    TVarList& VarList() { return lijst_; }
    int UpdateStatus() const { return status_; }

    // The refresh cycle.
    void Ververs();
    void VerversStatus(bool nieuwePagina);
    void InitZelfstandig();
    virtual void VerwerkStatus();
    // Commits the active control; false keeps the user on the page with the focus on the error.
    bool VerlaatPagOk();

    // Binding (during KoppelVariabelen). Each answers the entry's number.
    int KoppelCel(int kolom, int rij, TKolomGrid* grid, const DatumAdres& adres);
    int KoppelRekenLabel(TCalcLabel* label, const DatumAdres& adres);
    int KoppelVinkje(TVynCheckBox* vinkje, const DatumAdres& adres);
    int KoppelKeuze(TVynRadioGroup* groep, const DatumAdres& adres);      // character datum
    int KoppelKeuzeGetal(TVynRadioGroup* groep, const DatumAdres& adres); // number datum
    int KoppelControl(QWidget* control);
    void ZetWaardenInControls();
    void ZetTabVolgorde();
    QWidget* EersteFocusControl() const;
    QWidget* LaatsteFocusControl() const;
    QPushButton* Dummyknop() const { return dummy_; }

protected:
    virtual void NaCreate() {}
    virtual void KoppelVariabelen();
    virtual void NaKoppelen() {}
    virtual void BerekenWeergave() {}
    virtual void ZetControls() {}
    virtual void NaVerversen() {}
    virtual void NaVerwerken() {}
    virtual void InitGegevens() {}
    virtual bool BevestigInvoer();
    virtual bool MagPaginaVerlaten() { return true; }
    virtual void NaPaginaWissel() {}
    virtual void Escape() {}

    void Verwerk(int nummer) override;
    void keyPressEvent(QKeyEvent* e) override;

    bool onderdrukVerversen = false;

private:
    void VerversEigenlijk();
    void BepaalTeFocussenControl();
    void VerplaatsFocus();
    void ControlBetreden(QWidget* control);
    QWidget* ActieveControl() const;
    bool KanFocussen(QWidget* w) const;
    void Registreer(int nummer, QWidget* control);

    AangifteDocument& document_;
    TVarList lijst_;
    DocumentSignalen* signalen_;
    int status_ = Rust;
    QPointer<QWidget> focusDoel_;
    QPointer<QWidget> laatsteBetreden_;
    bool focusPending_ = false;
    QPushButton* dummy_;
    std::vector<QPointer<QWidget>> controls_; // per entry number
    std::set<QWidget*> verbonden_;
    std::set<TKolomGrid*> grids_;
};

} // namespace vaxito
