#pragma once
// The root of the framework's forms: the self-standing flag, a hook run once before the form is
// first shown, and the process request (Verwerk) that a bound value change sends.

#include <QWidget>

namespace vaxito {

class TVynForm : public QWidget {
    Q_OBJECT
public:
    explicit TVynForm(QWidget* parent = nullptr, Qt::WindowFlags vlaggen = {});

    bool Zelfstandig() const { return zelfstandig_; }
    bool Getoond() const { return getoond_; }
    int startParameter = 0;

protected:
    // Self-standing: true here; child forms and dialogs answer false.
    virtual bool BepaalSoort() { return true; }
    virtual void VoorEersteTonen(int /*parameter*/) {}
    // A bound value changed (the entry's number).
    virtual void Verwerk(int nummer) = 0;
    void showEvent(QShowEvent* e) override;

    bool verwerkend_ = false;

private:
    bool zelfstandig_ = true;
    bool getoond_ = false;
    bool soortBepaald_ = false;
};

} // namespace vaxito
