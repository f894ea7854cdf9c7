#include "framework/ui/TVynDlgForm.h"

#include <QCloseEvent>
#include <QEventLoop>

namespace vaxito {

TVynDlgForm::TVynDlgForm(AangifteDocument& document, QWidget* opener)
    : TVynBasisForm(document, opener, Qt::Dialog), opener_(opener) {}

int TVynDlgForm::DoeModaal() {
    modaal_ = true;
    resultaat_ = 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    InitZelfstandig();
    QEventLoop lus;
    lus_ = &lus;
    lus.exec();
    lus_ = nullptr;
    modaal_ = false;
    return resultaat_;
}

bool TVynDlgForm::Sluit(int resultaat) {
    if (!VerlaatPagOk()) return false;
    resultaat_ = resultaat;
    hide();
    if (lus_) lus_->quit();
    return true;
}

void TVynDlgForm::closeEvent(QCloseEvent* e) {
    if (!isHidden() && !Sluit(0)) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace vaxito
