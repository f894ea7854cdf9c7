#pragma once
// A borderless form placed inside the main window, over a placeholder control. It starts hidden;
// the main window shows it when it becomes the shown page.

#include "framework/ui/TVynBasisForm.h"

namespace vaxito {

class TVynChildForm : public TVynBasisForm {
    Q_OBJECT
public:
    explicit TVynChildForm(AangifteDocument& document, QWidget* parent = nullptr);

    // Places the form over a placeholder (any control inside the same window) with this size.
    void PlaatsOver(QWidget* houder, int breedte, int hoogte);

protected:
    bool BepaalSoort() override { return false; }
};

} // namespace vaxito
