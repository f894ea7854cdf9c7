#pragma once
// Help in a dialog: its "&Help" button and F1 open the dialog's help keyword through the hook the
// main window gives. Without a hook the button is disabled and F1 does nothing.

#include <QString>

#include <functional>

class QAbstractButton;
class QDialog;

namespace vaxito {

using HelpOpener = std::function<void(const QString& trefwoord)>;

void VerbindHelp(QDialog* dialoog, QAbstractButton* knop, const QString& trefwoord,
                 HelpOpener help);

} // namespace vaxito
