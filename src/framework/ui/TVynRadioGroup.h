#pragma once
// A radio group bound to a datum. Each item's hot character is the lower-cased character after
// "&" in its caption; typing it chooses the item, Backspace and Delete unchoose, Left and Right
// move between the items. Every change of choice goes into the datum at once: a character datum
// gets the chosen item's returned (or hot) character, a number datum its index plus
// ZerobasedOffset.

#include "framework/TVarList.h"

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QRadioButton;

namespace vaxito {

class TVynRadioGroup : public QGroupBox, public KoppelDoel {
    Q_OBJECT
public:
    explicit TVynRadioGroup(const QString& titel, QWidget* parent = nullptr);

    void ZetItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const { return index_; }
    void ZetItemIndex(int index);
    QString ReturnedChars;
    int ZerobasedOffset = 0;
    bool MustBeSelected = false;

    void Bind(TVarList* lijst, int nummer);
    int ItemNr() const { return nummer_; }

    void ZetWaarde(int kolom, int rij, const TransferWaarde& w) override;
    bool LeesWaarde(int kolom, int rij, TransferWaarde& w) const override;
    bool KanFocus() const override { return isEnabled() && isVisible(); }

signals:
    void betreden();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    QChar HotChar(int i) const;
    void Kies(int index, bool doorGebruiker);

    std::vector<QRadioButton*> knoppen_;
    QString hot_;
    int index_ = -1;
    TVarList* lijst_ = nullptr;
    int nummer_ = 0;
    TransferSoort soort_ = TransferSoort::Teken;
};

} // namespace vaxito
