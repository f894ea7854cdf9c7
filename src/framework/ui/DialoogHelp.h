#pragma once
// Help in a dialog: its "&Help" button and F1 open the dialog's help keyword, through the opener
// the dialog was given or else through the program's opener (set by the main window while it
// exists). Without either the button is disabled and F1 does nothing.

#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace vaxito {

using HelpOpener = std::function<void(const QString& trefwoord)>;

// The program's opener, for dialogs that are not given one.
void ZetAlgemeneHelpOpener(HelpOpener help);
const HelpOpener& AlgemeneHelpOpener();

// Connects the button (may be null) and F1 of a dialog or window to its keyword, which it also
// carries as its property "helpTrefwoord".
void VerbindHelp(QWidget* dialoog, QAbstractButton* knop, const QString& trefwoord,
                 HelpOpener help = {});

// The help keyword a dialog carries; empty when it has none.
QString HelpTrefwoordVan(const QWidget* dialoog);

} // namespace vaxito
