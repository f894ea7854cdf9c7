#pragma once
// A form with bound controls: the binding list, the update status, the refresh cycle (bind, put
// the data into the controls, set their looks, move the focus) and the commit of the active
// control before anything leaves the page (VerlaatPagOk).
//
// A page overrides KoppelVariabelen (calling the inherited one first) to bind its controls, and
// the hooks BerekenWeergave, ZetControls, NaVerversen, MagPaginaVerlaten and InitGegevens.
// Accepting a changed value writes the datum in a change batch of the document; when the batch
// closes the document recalculates once and announces it, and every form on the screen refreshes
// its bound controls. A form never recalculates itself.

#include "framework/DatumAdres.h"
#include "framework/TVarList.h"
#include "framework/ui/TVynForm.h"

#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vaxito {

class Aangifte;
class AangifteDocument;
class DocumentSignalen;
class TCalcLabel;
class TKolomGrid;
class TVynCheckBox;
class TVynComboBox;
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

    // F5: commits the active control, then opens the calculator (when there is one).
    virtual void Rekenmachine();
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
    int KoppelCombo(TVynComboBox* combo, const DatumAdres& adres);
    int KoppelControl(QWidget* control);
    void ZetWaardenInControls();
    void ZetTabVolgorde();
    QWidget* EersteFocusControl() const;
    QWidget* LaatsteFocusControl() const;
    QPushButton* Dummyknop() const { return dummy_; }

    // Expands the caption macros in every label, grid column header and radio-group item of a
    // container, through its panels and pages.
    void VervangMacros(QWidget* container);
    // The help keyword of what is shown and the second keyword (set during the refresh).
    const std::string& HelpTrefwoord() const { return helpTrefwoord_; }
    const std::string& PaginaSleutel() const { return paginaSleutel_; }
    // F1 opens help through this hook (keyword, second keyword); without one F1 does nothing.
    static void ZetHelpOpener(std::function<void(const std::string&, const std::string&)> opener);

    // Writes to the declaration in one change batch (wijzig gets the declaration); the failed
    // steps of the recalculation when it closes are shown and logged.
    void Bewerk(const std::function<void(Aangifte&)>& wijzig);
    // As Bewerk, from a grid's extra cell check (OnExitField): this form refreshes after the cell
    // has taken its new text.
    void BewerkUitCel(const std::function<void(Aangifte&)>& wijzig);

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
    // The text of a caption macro "###" + letter that is no year; the macro itself by default.
    virtual std::string GeefMacroTekst(char letter);
    virtual void ZetHelpTrefwoord() { helpTrefwoord_.clear(); }
    virtual void ZetPaginaSleutel() { paginaSleutel_.clear(); }
    virtual void ToonHelp();
    virtual void ShiftF5();

    void Verwerk(int nummer) override;
    bool VerwerkVerzoek(TVerzoekEvent& v) override;
    bool MagDialoogStarten() override { return VerlaatPagOk(); }
    void keyPressEvent(QKeyEvent* e) override;

    bool onderdrukVerversen = false;
    std::string helpTrefwoord_;
    std::string paginaSleutel_;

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
    bool verversend_ = false;
    QPushButton* dummy_;
    std::vector<QPointer<QWidget>> controls_; // per entry number
    std::set<QWidget*> verbonden_;
    std::set<TKolomGrid*> grids_;
};

} // namespace vaxito
