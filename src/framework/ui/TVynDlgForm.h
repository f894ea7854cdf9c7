#pragma once
// A dialog of the framework: a form with bound controls in a window of its own, modal or not,
// chained to the form that opened it. Esc closes it once the active control's edit commits.

#include "framework/ui/TVynBasisForm.h"

class QEventLoop;

namespace vaxito {

class TVynDlgForm : public TVynBasisForm {
    Q_OBJECT
public:
    explicit TVynDlgForm(AangifteDocument& document, QWidget* opener);

    QWidget* Opener() const { return opener_; }
    bool Modaal() const { return modaal_; }
    // Shows the dialog modally and answers its result (0 when closed with Esc).
    int DoeModaal();
    // Closes with a result after committing the active control; false when the commit fails.
    bool Sluit(int resultaat);

protected:
    bool BepaalSoort() override { return false; }
    void Escape() override { Sluit(0); }
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* opener_;
    bool modaal_ = false;
    int resultaat_ = 0;
    QEventLoop* lus_ = nullptr;
};

} // namespace vaxito
