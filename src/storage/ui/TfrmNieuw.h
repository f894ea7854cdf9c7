#pragma once
// "Nieuwe aangifte een naam geven": the name and storage area of a new declaration. The field
// takes only the characters a declaration's name may hold; the core decides on OK.

#include "storage/NieuweAangifteNaam.h"

#include <QDialog>

#include <filesystem>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vaxito {

class TfrmNieuw : public QDialog {
    Q_OBJECT
public:
    // voorstel: the name the field starts with, selected so that typing replaces it.
    TfrmNieuw(const std::filesystem::path& map, QWidget* ouder = nullptr,
              const std::string& voorstel = {});

    // After OK: folder + name + ".O21a".
    std::filesystem::path Bestand() const { return regels_.Bestand(); }
    const std::filesystem::path& Map() const { return regels_.Map(); }

    void accept() override;

    QLineEdit* naam = nullptr;
    QLabel* map = nullptr;
    QPushButton* wijzig = nullptr;

private:
    NieuweAangifteNaam regels_;
};

// Shows the dialog in the storage area `map`; the new declaration file, or nothing when
// cancelled. What follows (closing the open declaration, storing a changed storage area, making
// and saving the new declaration) is the caller's.
std::optional<std::filesystem::path> ToonNieuweAangifte(QWidget* ouder,
                                                        const std::filesystem::path& map,
                                                        const std::string& voorstel = {});

} // namespace vaxito
