/*
 * Drives a sub-form's page navigation, its function keys and its read-only state. When a subclass
 * fills no page list, the list falls back to one page named after the object, so page 0 then
 * applies. StartSubForm checks the page, shows the form and hands over to GaNaarPagina, which asks
 * VerlaatPagOk before moving and signals a change only when the page number differs. Read-only
 * mode is pushed down to the grids, check boxes, radio groups and combo boxes found among the
 * children.
 */
#include "framework/ui/TVynSubForm.h"

#include "framework/Fouten.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynCheckBox.h"
#include "framework/ui/TVynComboBox.h"
#include "framework/ui/TVynRadioGroup.h"

#include <QKeyEvent>

namespace vaxito {

TVynSubForm::TVynSubForm(AangifteDocument& document, QWidget* parent)
    : TVynChildForm(document, parent) {}

void TVynSubForm::VulPaginaLijst() {
    if (paginas_.isEmpty()) paginas_ << objectName();
}

bool TVynSubForm::GaNaarPagina(int n) {
    VulPaginaLijst();
    if (!PaginaGeldig(n)) return false;
    // pagina_ starts at -1, so the first call skips the leave check because there is no shown page
    // to leave yet.
    if (pagina_ >= 0 && !VerlaatPagOk()) return false;
    // Going to the page already shown still refreshes the status, but it emits no paginaGewijzigd.
    const bool andere = n != pagina_;
    pagina_ = n;
    VerversStatus(andere);
    if (andere) emit paginaGewijzigd(n);
    return true;
}

void TVynSubForm::StartSubForm(int n) {
    VulPaginaLijst();
    if (!PaginaGeldig(n))
        throw EOngeldigePagina("Pagina " + std::to_string(n) + " van " +
                               objectName().toStdString() + " is niet geldig");
    show();
    GaNaarPagina(n);
}

void TVynSubForm::keyPressEvent(QKeyEvent* e) {
    // Only presses without modifiers reach the F-key hooks, and a keypad press counts as
    // unmodified; F5, F10, F12 and any key with Shift, Ctrl or Alt fall through to the base form.
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F2:
            return ToetsF2();
        case Qt::Key_F3:
            return ToetsF3();
        case Qt::Key_F4:
            return ToetsF4();
        case Qt::Key_F6:
            return ToetsF6();
        case Qt::Key_F7:
            return ToetsF7();
        case Qt::Key_F8:
            return ToetsF8();
        case Qt::Key_F9:
            return ToetsF9();
        case Qt::Key_F11:
            return ToetsF11();
        default:
            break;
        }
    }
    TVynChildForm::keyPressEvent(e);
}

void TVynSubForm::ZetAlleenLezen(bool alleenLezen) {
    alleenLezen_ = alleenLezen;
    for (TKolomGrid* grid : findChildren<TKolomGrid*>()) grid->ZetGridAlleenLezen(alleenLezen);
    for (TVynCheckBox* vinkje : findChildren<TVynCheckBox*>()) vinkje->setEnabled(!alleenLezen);
    for (TVynRadioGroup* groep : findChildren<TVynRadioGroup*>()) groep->setEnabled(!alleenLezen);
    for (TVynComboBox* combo : findChildren<TVynComboBox*>())
        combo->ZetDocumentAlleenLezen(alleenLezen);
}

} // namespace vaxito
