/*
 * Sets up a borderless child form at the parent's origin, hidden whenever it has a parent, and
 * lays it over a placeholder control in the parent's coordinates.
 */
#include "framework/ui/TVynChildForm.h"

namespace vaxito {

TVynChildForm::TVynChildForm(AangifteDocument& document, QWidget* parent)
    : TVynBasisForm(document, parent, Qt::Widget) {
    move(0, 0);
    if (parent) hide();
}

void TVynChildForm::PlaatsOver(QWidget* houder, int breedte, int hoogte) {
    QWidget* ouder = parentWidget();
    QPoint plek = houder->pos();
    // A placeholder inside the parent maps straight into the parent's coordinates. Any other
    // placeholder goes through screen coordinates. Without a parent, the placeholder's own
    // position is used.
    if (ouder && houder != ouder && ouder->isAncestorOf(houder))
        plek = houder->mapTo(ouder, QPoint(0, 0));
    else if (ouder)
        plek = ouder->mapFromGlobal(houder->mapToGlobal(QPoint(0, 0)));
    setGeometry(plek.x(), plek.y(), breedte, hoogte);
    raise();
}

} // namespace vaxito
