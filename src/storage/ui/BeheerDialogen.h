#pragma once
// The small dialogs of the file manager: the memo of the files to delete, the new name of a
// declaration, the options of the year conversion, the question before an existing declaration
// is replaced, and the results list of a conversion.

#include "framework/ui/TfrmResults.h"
#include "storage/Jaarconversie.h"
#include "storage/Opslaggebieden.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vaxito {

// "Te verwijderen bestanden": the rows to delete, read-only; OK deletes.
class TfrmVerwijderen : public QDialog {
    Q_OBJECT
public:
    TfrmVerwijderen(const std::vector<std::string>& regels, QWidget* ouder);
    QPlainTextEdit* memo = nullptr;
};

// "Wijzigen naam " + the file name: the new name of one declaration.
class TfrmRename : public QDialog {
    Q_OBJECT
public:
    TfrmRename(const std::string& titel, const std::string& naam, QWidget* ouder);
    QLineEdit* naam = nullptr;
    // Shows the dialog; the typed text, or nothing when cancelled.
    static std::optional<std::string> Vraag(QWidget* ouder, const std::string& titel,
                                            const std::string& naam);
};

// "Converteren": the options of a run and the folder where the converted declarations go.
class TfrmConversie : public QDialog {
    Q_OBJECT
public:
    TfrmConversie(Jaarconversie& conversie, Opslaggebieden& gebieden, QWidget* ouder);
    void accept() override;
    QCheckBox* icp = nullptr;
    QCheckBox* laatste = nullptr;
    QCheckBox* onderdruk = nullptr;
    QLabel* map = nullptr;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void WijzigMap();
    Jaarconversie& conversie_;
    Opslaggebieden& gebieden_;
    QLabel* mapTitel_ = nullptr;
};

// The question before an existing declaration is replaced: Yes, No, Cancel or All.
Jaarconversie::Antwoord VraagOverschrijven(QWidget* ouder, const std::string& tekst);

} // namespace vaxito
