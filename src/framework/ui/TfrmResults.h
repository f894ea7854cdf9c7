#pragma once
// A list of messages in a window of its own: the results of a conversion, the settings files that
// were updated, the start-up times. The lines are read-only and can be selected and copied.

#include <QDialog>

#include <string>
#include <vector>

class QPlainTextEdit;

namespace vaxito {

// A read-only, fixed-pitch text of the lines, without wrapping.
QPlainTextEdit* RegelMemo(const std::vector<std::string>& regels, QWidget* ouder);

class TfrmResults : public QDialog {
    Q_OBJECT
public:
    TfrmResults(const std::string& titel, const std::vector<std::string>& regels, QWidget* ouder);
    QPlainTextEdit* regels = nullptr;
};

} // namespace vaxito
