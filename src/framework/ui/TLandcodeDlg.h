#pragma once
// "Landcode invoegen": the countries of a list as radio buttons. Typing a letter jumps to the
// first country that begins with it; "Alle landen" switches to the full list and "Terug" back.

#include <QDialog>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vaxito {

class TLandcodeDlg : public QDialog {
    Q_OBJECT
public:
    using Land = std::pair<std::string, std::string>; // code, name (Windows-1252)
    // soort: the list to start with (0: all countries); huidig: the cell's code.
    TLandcodeDlg(std::function<std::vector<Land>(int)> lijsten, int soort,
                 const std::string& huidig, QWidget* ouder);

    std::string Code() const;
    int GekozenIndex() const;
    QPushButton* AlleKnop() const { return alle_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Vul(int soort, const std::string& code);

    std::function<std::vector<Land>(int)> lijsten_;
    int soort_;
    int startSoort_;
    std::vector<Land> landen_;
    QGroupBox* groep_;
    QGridLayout* raster_;
    QButtonGroup* knoppen_;
    std::vector<QRadioButton*> radios_;
    QPushButton* alle_;
};

} // namespace vaxito
