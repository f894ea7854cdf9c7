#pragma once
// The root of the framework's forms: the self-standing flag, a hook run once before the form is
// first shown, the process request (Verwerk) that a bound value change sends, and the deferred
// requests through which forms talk to themselves (queued events on the user-interface thread).
//
// The helpers every form has live here too: enabling and showing arrays of controls, and
// starting dialogs chained to this form (Activeerdialoog, DoeModaleDialoog).

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>

namespace vaxito {

class TVynDlgForm;

// A deferred request: the number says what it asks (see TVynForm::Verzoek).
class TVerzoekEvent : public QEvent {
public:
    static QEvent::Type Soort();
    TVerzoekEvent(int bericht, long long w = 0, long long l = 0)
        : QEvent(Soort()), bericht(bericht), wParam(w), lParam(l) {}
    int bericht;
    long long wParam;
    long long lParam;
    long long resultaat = 0; // a sent request may answer
};

class TVynForm : public QWidget {
    Q_OBJECT
public:
    // The requests, by their numbers.
    enum Verzoek : int {
        vzFocusCel = 1426,     // a grid: focus the cell (wParam column, lParam row)
        vzVerwerk = 1428,      // process (lParam: the entry's number)
        vzFocus = 1436,        // move the pending focus
        vzDialoogDicht = 1440, // a dialog closed: reactivate
        vzBetreden = 1442,     // a bound control received the focus
        vzRekenLabel = 1443,   // a request of a calculated label
        vzEersteKeer = 1448,   // first show
        vzSluitAkkoord = 1449, // the form accepted to close
        vzNaVerversen = 1458,  // after refresh
    };

    explicit TVynForm(QWidget* parent = nullptr, Qt::WindowFlags vlaggen = {});
    ~TVynForm() override;

    bool Zelfstandig() const { return zelfstandig_; }
    bool Getoond() const { return getoond_; }
    int startParameter = 0;

    // Posted: runs after the current work. Sent: runs now and answers the request's result.
    void PostVerzoek(int bericht, long long w = 0, long long l = 0);
    long long StuurVerzoek(int bericht, long long w = 0, long long l = 0);

    // Enables or disables each item: a column grid through its "active" switch, any other
    // widget, or an action. Any other object: std::logic_error with its class name followed by
    // " is niet gedefinieerd in ZetControlsEnabled".
    static void ZetControlsEnabled(bool aan, std::initializer_list<QObject*> controls);
    static void ZetZichtbaar(bool zichtbaar, std::initializer_list<QWidget*> controls);

    // Starts a dialog chained to this form. The slot keeps a non-modal dialog between starts;
    // maak creates the instance when the slot is empty. Nothing starts when this form cannot
    // commit its active control or already has an active dialog.
    TVynDlgForm* Activeerdialoog(QPointer<TVynDlgForm>& slot,
                                 const std::function<TVynDlgForm*()>& maak, int parameter,
                                 bool modaal);
    // Creates the dialog, shows it modally, frees it and answers its result (-1: not started).
    int DoeModaleDialoog(const std::function<TVynDlgForm*()>& maak, int parameter);

    // The dialog started from this form that is open now.
    TVynDlgForm* ActieveDialoog() const;

    // Where texts for developers go (a wrong update status, a dialog started the wrong way,
    // Shift+F5); never shown to users. Does nothing unless replaced.
    static void ZetDiagnose(std::function<void(const std::string&)> hook);
    static void Diagnose(const std::string& tekst);

protected:
    // Self-standing: true here; child forms and dialogs answer false.
    virtual bool BepaalSoort() { return true; }
    virtual void VoorEersteTonen(int /*parameter*/) {}
    // A bound value changed (the entry's number).
    virtual void Verwerk(int nummer) = 0;
    // A deferred request arrived; answer true when it was handled.
    virtual bool VerwerkVerzoek(TVerzoekEvent& v);
    // May a dialog be started from this form now (commits the active control).
    virtual bool MagDialoogStarten() { return true; }
    // A dialog of this form was shown, and the chain of dialogs from it closed.
    virtual void DialoogGetoond(bool /*modaal*/) {}
    virtual void DialoogGesloten() {}
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

    bool verwerkend_ = false;

private:
    friend class TVynDlgForm;
    bool zelfstandig_ = true;
    bool getoond_ = false;
    bool soortBepaald_ = false;
    QPointer<QWidget> actieveDialoog_; // a TVynDlgForm
};

} // namespace vaxito
