#pragma once
// The dialog "Kopiëren uit andere periode": chooses another ICP period and copies the checked
// customers (name, country, number, street and place; no amounts) into the current period.

#include <QDialog>

#include <cstddef>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;

namespace vaxito {

class AangifteDocument;

class TdlgIcpKopieer : public QDialog {
    Q_OBJECT
public:
    TdlgIcpKopieer(AangifteDocument& document, QWidget* parent = nullptr);

    QComboBox* cbPeriode;
    QListWidget* lijst;
    QPushButton *btnAlles, *btnKopieer, *btnAnnuleer;
    std::size_t gekopieerd = 0;

    void accept() override;

private:
    void VulLijst();
    AangifteDocument& document_;
    std::vector<std::size_t> posities_;
};

} // namespace vaxito
