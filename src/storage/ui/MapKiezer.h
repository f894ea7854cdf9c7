#pragma once
// The folder chooser of the file manager dialogs, and the conversions between the core's
// Windows-1252 texts and the widgets' texts.

#include "foundation/Cp1252.h"
#include "framework/ui/SchermTekst.h"

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace vaxito {

// Asks for a folder, starting at `begin`: the folder in an edit field above the folder tree, with
// the folders chosen before in this session below. Only an existing folder is accepted; nothing
// when cancelled.
std::optional<std::string> KiesMap(QWidget* ouder, const QString& titel, const std::string& begin);

} // namespace vaxito
