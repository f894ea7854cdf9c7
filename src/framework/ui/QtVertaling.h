#pragma once
// Qt's own texts (the buttons of message boxes, the file and print dialogs, the help window's
// search) in the program's language: Qt's Dutch translations while the program speaks Dutch,
// Qt's own English otherwise. Installing or removing them sends every widget a LanguageChange, so
// open dialogs follow.

namespace vaxito {

// taal: kNederlands or kEngels. False when Qt's Dutch translations are not installed (the texts
// then stay English).
bool ZetQtVertaling(int taal);

} // namespace vaxito
