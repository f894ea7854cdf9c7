#pragma once
// A dialog of the framework: a form with bound controls in a window of its own, modal or not,
// chained to the form that opened it. Dialogs are started through the opener's Activeerdialoog
// or DoeModaleDialoog; the opener records the dialog as its active one until it closes, and a
// dialog can open a dialog of its own. Closing a dialog closes the dialogs it opened first,
// innermost first; a dialog whose active control does not commit stops the closing.
// Esc closes the dialog once the active control's edit commits.

#include "framework/ui/TVynBasisForm.h"

class QEventLoop;

namespace vaxito {

class TVynDlgForm : public TVynBasisForm {
    Q_OBJECT
public:
    explicit TVynDlgForm(AangifteDocument& document, QWidget* opener);
    ~TVynDlgForm() override;

    QWidget* Opener() const { return opener_; }
    bool Modaal() const { return modaal_; }
    bool CorrectOpgestart() const { return correctOpgestart_; }
    // Shows the dialog modally and answers its result (0 when closed with Esc).
    int DoeModaal();
    // Shows the dialog without blocking.
    void ToonNietModaal();
    // Closes with a result after committing the active control (and closing the dialogs opened
    // from this one); false when a commit fails.
    bool Sluit(int resultaat);
    int Resultaat() const { return resultaat_; }

signals:
    void gesloten(int resultaat);

protected:
    bool BepaalSoort() override { return false; }
    void Escape() override { Sluit(0); }
    bool MagDialoogStarten() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend class TVynForm;
    void Start(TVynForm* opener, int parameter, bool modaal);
    void Registreer();
    void Afmelden();

    QWidget* opener_;
    QPointer<TVynForm> openerForm_;
    bool modaal_ = false;
    bool correctOpgestart_ = false;
    bool geregistreerd_ = false;
    int resultaat_ = 0;
    QEventLoop* lus_ = nullptr;
};

} // namespace vaxito
