#pragma once
// A combo box bound to a datum. A list-only combo gives the chosen item (its first character
// lower-cased for character types, its text for text types, its index for number types); an
// editable one its trimmed text. The value goes into the datum when the list closes and when the
// combo is left. List-only combos search while typing; Backspace and Delete empty them (unless
// an item must be chosen); Up and Down with the list closed move to the previous and next
// control, Shift+Up and Shift+Down open and close the list. Ctrl+Z (and the right-click menu's
// "Ongedaan maken") takes a list-only combo back to the item it had when it got the focus.

#include "framework/ComboRegels.h"
#include "framework/TVarList.h"

#include <QComboBox>
#include <QElapsedTimer>

namespace vaxito {

class TVynComboBox : public QComboBox, public KoppelDoel {
    Q_OBJECT
public:
    explicit TVynComboBox(QWidget* parent = nullptr);

    // Settings that do not fit together raise EvalError with the reason.
    void ZetInstelling(const ComboInstelling& instelling);
    const ComboInstelling& Instelling() const { return instelling_; }
    TvalType HetType() const { return instelling_.HetType; }
    bool GeschiedenisOpslaan = false;
    bool NegeerAlleenLezen = false;
    // The document's read-only switch: disabled while it is on; the combo's own enabled state
    // comes back when it goes off.
    void ZetDocumentAlleenLezen(bool alleenLezen);
    void ZetEigenEnabled(bool aan);

    void Bind(TVarList* lijst, int nummer);
    int ItemNr() const { return nummer_; }

    void ZetWaarde(int kolom, int rij, const TransferWaarde& w) override;
    bool LeesWaarde(int kolom, int rij, TransferWaarde& w) const override;
    bool KanFocus() const override { return isEnabled() && isVisible(); }

    void hidePopup() override;

signals:
    void betreden();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    std::vector<std::string> Items() const; // Windows-1252
    void Lees();
    void ZoekTijdensTypen(const QString& tekst);
    bool KanOngedaan() const;
    void OngedaanMaken();

    ComboInstelling instelling_;
    TVarList* lijst_ = nullptr;
    int nummer_ = 0;
    bool hadFocus_ = false;
    int indexBijBinnenkomst_ = -1; // the choice when the combo got the focus
    bool eigenEnabled_ = true;
    bool documentAlleenLezen_ = false;
    QString gezocht_;
    QElapsedTimer sindsToets_;
};

} // namespace vaxito
