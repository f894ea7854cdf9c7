#pragma once
// The buttons at the foot of a dialog, as every dialog of the program has them: "&OK" (the default
// button, Enter) and "&Annuleren" (Escape), connected to the dialog's accept and reject.

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace vaxito {

inline QDialogButtonBox* OkAnnuleren(QDialog* dialoog) {
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialoog);
    knoppen->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    knoppen->button(QDialogButtonBox::Ok)->setDefault(true);
    knoppen->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annuleren"));
    // accept and reject are virtual: a dialog's own accept (checks before closing) is the one run.
    QObject::connect(knoppen, &QDialogButtonBox::accepted, dialoog, &QDialog::accept);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, dialoog, &QDialog::reject);
    return knoppen;
}

} // namespace vaxito
