/*
 * Builds a date-picking dialog around a month calendar in Dutch locale. The constructor reads the
 * start date as eight digits, day-month-year, and preselects it when it parses. Datum returns the
 * selected date in the same eight-digit form.
 */
#include "framework/ui/TKiesDatumDlg.h"
#include "framework/ui/DialoogKnoppen.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vaxito {

TKiesDatumDlg::TKiesDatumDlg(const std::string& start, QWidget* ouder) : QDialog(ouder) {
    setWindowTitle(QStringLiteral("Kies datum"));
    setObjectName(QStringLiteral("KiesDatumDlg"));
    auto* vorm = new QVBoxLayout(this);
    kalender_ = new QCalendarWidget(this);
    kalender_->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    kalender_->setGridVisible(true);
    const QDate d = QDate::fromString(QString::fromStdString(start), QStringLiteral("ddMMyyyy"));
    // A start that does not parse, such as an empty string, leaves the calendar's own default
    // selection in place.
    if (d.isValid()) kalender_->setSelectedDate(d);
    vorm->addWidget(kalender_);
    auto* knoppen = OkAnnuleren(this);
    // Enter on the calendar (and a double click) takes the date.
    connect(kalender_, &QCalendarWidget::activated, this, &QDialog::accept);
    vorm->addWidget(knoppen);
    kalender_->setFocus();
}

std::string TKiesDatumDlg::Datum() const {
    return kalender_->selectedDate().toString(QStringLiteral("ddMMyyyy")).toStdString();
}

} // namespace vaxito
