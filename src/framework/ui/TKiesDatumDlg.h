#pragma once
// "Kies datum": a month calendar. Left and Right move a day, Up and Down a week, Enter takes the
// date, Esc cancels.

#include <QDialog>

#include <string>

class QCalendarWidget;

namespace vaxito {

class TKiesDatumDlg : public QDialog {
    Q_OBJECT
public:
    // start: "ddmmyyyy".
    TKiesDatumDlg(const std::string& start, QWidget* ouder);
    std::string Datum() const; // "ddmmyyyy"
    QCalendarWidget* Kalender() const { return kalender_; }

private:
    QCalendarWidget* kalender_;
};

} // namespace vaxito
