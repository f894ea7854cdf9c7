#pragma once
// The dialog "Kantoorgegevens": the office's name, addresses, telephone, Becon number and the
// contact person for submissions, read from and written back to the office data file of its
// folder. Lines of the file that the dialog does not show are written back unchanged.

#include "settings/Kantoor.h"

#include <QDialog>

#include <filesystem>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vaxito {

class TdlgKantoor : public QDialog {
    Q_OBJECT
public:
    TdlgKantoor(const std::filesystem::path& map, QWidget* parent = nullptr);

    // False when the folder is not usable: the message was shown and the dialog must not open.
    bool Bruikbaar() const { return bruikbaar_; }
    const std::filesystem::path& Map() const { return map_; }
    // The line edit of a line of the file (index from 0).
    QLineEdit* Veld(int regel) const { return velden_.at(regel); }
    QLabel *lblMap, *lblBecon, *lblContactBecon;
    QPushButton *btnWijzigen, *btnSluiten;

    // Uses another folder; an office data file there is read at once.
    void ZetMap(const std::filesystem::path& map);

signals:
    void mapGewijzigd(const QString& map);

public slots:
    void done(int r) override;

private:
    void Lees();
    void Toon();
    void Controleer();
    std::filesystem::path map_;
    Kantoor kantoor_;
    std::map<int, QLineEdit*> velden_;
    bool bruikbaar_ = true;
};

} // namespace vaxito
