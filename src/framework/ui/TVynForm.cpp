#include "framework/ui/TVynForm.h"

namespace vaxito {

TVynForm::TVynForm(QWidget* parent, Qt::WindowFlags vlaggen) : QWidget(parent, vlaggen) {}

void TVynForm::showEvent(QShowEvent* e) {
    if (!soortBepaald_) {
        zelfstandig_ = BepaalSoort();
        soortBepaald_ = true;
    }
    if (!getoond_) {
        getoond_ = true;
        VoorEersteTonen(startParameter);
    }
    QWidget::showEvent(e);
}

} // namespace vaxito
