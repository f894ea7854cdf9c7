#include "framework/ui/TVynSubForm.h"

#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynCheckBox.h"
#include "framework/ui/TVynRadioGroup.h"

namespace vaxito {

TVynSubForm::TVynSubForm(AangifteDocument& document, QWidget* parent)
    : TVynBasisForm(document, parent) {}

void TVynSubForm::VulPaginaLijst() {
    if (paginas_.isEmpty()) paginas_ << objectName();
}

bool TVynSubForm::GaNaarPagina(int n) {
    VulPaginaLijst();
    if (!PaginaGeldig(n)) return false;
    if (pagina_ >= 0 && !VerlaatPagOk()) return false;
    const bool andere = n != pagina_;
    pagina_ = n;
    VerversStatus(andere);
    if (andere) emit paginaGewijzigd(n);
    return true;
}

void TVynSubForm::StartSubForm(int n) {
    show();
    GaNaarPagina(n);
}

void TVynSubForm::ZetAlleenLezen(bool alleenLezen) {
    alleenLezen_ = alleenLezen;
    for (TKolomGrid* grid : findChildren<TKolomGrid*>()) grid->ZetGridAlleenLezen(alleenLezen);
    for (TVynCheckBox* vinkje : findChildren<TVynCheckBox*>()) vinkje->setEnabled(!alleenLezen);
    for (TVynRadioGroup* groep : findChildren<TVynRadioGroup*>()) groep->setEnabled(!alleenLezen);
}

} // namespace vaxito
