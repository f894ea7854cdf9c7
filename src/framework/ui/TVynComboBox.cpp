/*
 * Implements the bound combo box. The checked settings decide whether it is editable and whether
 * it holds the Ja/Nee items. ZetWaarde and LeesWaarde convert between the datum and the shown item
 * through ComboIndex and ComboWaarde in Windows-1252, and Lees pushes the value into the bound
 * list. Values are read when an open list closes and when the focus leaves. Getting the focus
 * records the index that undo returns to. Key handling adds type-ahead search, focus moves with
 * Up, Down and Enter, and clearing with Backspace and Delete on list-only combos.
 */
#include "framework/ui/TVynComboBox.h"

#include "foundation/Cp1252.h"
#include "framework/EvalError.h"
#include "framework/LabelOpmaak.h"
#include "framework/ui/SchermTekst.h"
#include "framework/ui/TKolomGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace vaxito {

namespace {
// Typed characters start a new search after this pause. A search text of 10 or more characters is
// not extended any further.
constexpr qint64 kZoekPauzeMs = 3000;
constexpr int kZoekMaximum = 10;
} // namespace

TVynComboBox::TVynComboBox(QWidget* parent) : QComboBox(parent) {
    QFont vast(QString::fromLatin1(kGetalFont));
    vast.setStyleHint(QFont::Monospace);
    vast.setPointSize(10);
    setFont(vast);
    // At least 20 pixels high, taller when the font's size hint asks for more.
    setFixedHeight(std::max(20, sizeHint().height()));
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    // The list view's keys pass through eventFilter, so Shift+Up and Shift+Down can close it.
    view()->installEventFilter(this);
    // The default settings go through the same check and setup as any later change.
    ZetInstelling(instelling_);
}

bool TVynComboBox::eventFilter(QObject* o, QEvent* e) {
    // Shift+Up and Shift+Down close the open list as they opened it.
    if (o == view() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier &&
            (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(o, e);
}

void TVynComboBox::ZetInstelling(const ComboInstelling& instelling) {
    const std::string fout = ControleerCombo(instelling);
    // The check runs before anything changes, so a rejected setting leaves the previous one in
    // place.
    if (!fout.empty()) throw EvalError(fout);
    instelling_ = instelling;
    setEditable(!instelling.AlleenLezen);
    if (instelling.HetType == TvalType::valJN) {
        // A Ja/Nee type replaces whatever items were there with exactly these two.
        clear();
        addItems({QStringLiteral("Ja"), QStringLiteral("Nee")});
    }
    // A combo that must have a choice gets the first item when nothing is chosen; an empty combo
    // stays at -1.
    if (instelling.MustBeSelected && currentIndex() < 0 && count() > 0) setCurrentIndex(0);
}

std::vector<std::string> TVynComboBox::Items() const {
    std::vector<std::string> uit;
    for (int i = 0; i < count(); ++i) uit.push_back(Utf8NaarCp1252(itemText(i).toStdString()));
    return uit;
}

void TVynComboBox::Bind(TVarList* lijst, int nummer) {
    lijst_ = lijst;
    nummer_ = nummer;
}

void TVynComboBox::ZetWaarde(int, int, const TransferWaarde& w) {
    const int index = ComboIndex(instelling_, Items(), w, objectName().toStdString());
    // Signals are blocked so that setting the value from the datum does not look like a user
    // change.
    const QSignalBlocker stil(this);
    setCurrentIndex(index);
    // An editable combo shows the found item's text, or the datum's own text when ComboIndex finds
    // no item (index -1).
    if (isEditable()) setEditText(index >= 0 ? itemText(index) : Scherm(w.tekst));
}

bool TVynComboBox::LeesWaarde(int, int, TransferWaarde& w) const {
    // A disabled combo gives nothing, so the datum keeps its value.
    if (!isEnabled()) return false;
    w = ComboWaarde(instelling_, Items(), currentIndex(),
                    Utf8NaarCp1252(currentText().toStdString()));
    return true;
}

void TVynComboBox::Lees() {
    // Nothing happens until Bind has set a list and a positive number.
    if (lijst_ && nummer_ > 0) lijst_->LeesControl(nummer_, this);
}

void TVynComboBox::hidePopup() {
    // Also called when the combo is hidden; only a list that was open gives its value.
    const bool open = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (open) Lees();
}

void TVynComboBox::ZetEigenEnabled(bool aan) {
    eigenEnabled_ = aan;
    // The combo is enabled only when its own state allows it and the document is not read-only,
    // unless NegeerAlleenLezen is set.
    setEnabled(aan && (NegeerAlleenLezen || !documentAlleenLezen_));
}

void TVynComboBox::ZetDocumentAlleenLezen(bool alleenLezen) {
    documentAlleenLezen_ = alleenLezen;
    ZetEigenEnabled(eigenEnabled_);
}

void TVynComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    // Focus that comes back from the combo's own list is not a new entry, so the undo point stays
    // the index from the first entry.
    if (e->reason() != Qt::PopupFocusReason && !hadFocus_) indexBijBinnenkomst_ = currentIndex();
    hadFocus_ = true;
    // Each entry starts the type-ahead search from scratch.
    gezocht_.clear();
    emit betreden();
}

void TVynComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // Focus moving to the list's popup, or a focus-out without a matching focus-in, does not
    // commit.
    if (e->reason() == Qt::PopupFocusReason || !hadFocus_) return;
    hadFocus_ = false;
    // With history on, a new non-empty text goes in at the top of the list and becomes the choice.
    // A text that findText already finds is not added twice.
    if (isEditable() && GeschiedenisOpslaan) {
        const QString t = currentText().trimmed();
        if (!t.isEmpty() && findText(t) < 0) {
            insertItem(0, t);
            setCurrentIndex(0);
        }
    }
    Lees();
}

void TVynComboBox::ZoekTijdensTypen(const QString& tekst) {
    // Example: B then R typed within three seconds search for BR. A key pressed after more than
    // three seconds starts over with just that character.
    if (!sindsToets_.isValid() || sindsToets_.elapsed() > kZoekPauzeMs) gezocht_.clear();
    sindsToets_.restart();
    if (gezocht_.size() < kZoekMaximum) gezocht_ += tekst.toUpper();
    // First look for an item that starts with the search text, ignoring case.
    int gevonden = -1;
    for (int i = 0; i < count() && gevonden < 0; ++i)
        if (itemText(i).toUpper().startsWith(gezocht_)) gevonden = i;
    // With no prefix match, beep and take the first item that sorts at or after the search text,
    // else the last item. With no items at all this is index -1.
    if (gevonden < 0) {
        QApplication::beep();
        for (int i = 0; i < count() && gevonden < 0; ++i)
            if (itemText(i).toUpper() >= gezocht_) gevonden = i;
        if (gevonden < 0) gevonden = count() - 1;
    }
    setCurrentIndex(gevonden);
}

bool TVynComboBox::KanOngedaan() const {
    // An editable combo's undo is its line edit's own undo history.
    if (isEditable()) return lineEdit() && lineEdit()->isUndoAvailable();
    // A list-only combo can undo when its choice differs from the one at entry. Going back to no
    // choice (-1) is refused when an item must be chosen.
    return currentIndex() != indexBijBinnenkomst_ &&
           (!instelling_.MustBeSelected || indexBijBinnenkomst_ >= 0);
}

void TVynComboBox::OngedaanMaken() {
    if (isEditable()) {
        if (lineEdit()) lineEdit()->undo();
        return;
    }
    // An undo also ends the search typed so far.
    gezocht_.clear();
    if (KanOngedaan()) setCurrentIndex(indexBijBinnenkomst_);
}

void TVynComboBox::contextMenuEvent(QContextMenuEvent* e) {
    // The menu deletes itself when closed, so popup() does not need to wait for it.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("comboMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* ongedaan =
        menu->addAction(QStringLiteral("Ongedaan maken"), this, [this] { OngedaanMaken(); });
    ongedaan->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    ongedaan->setEnabled(KanOngedaan());
    menu->addSeparator();
    // Copy and cut need selected text in the line edit; a list-only combo has none, so its copy
    // stays disabled.
    const bool selectie = isEditable() && lineEdit() && lineEdit()->hasSelectedText();
    QAction* kopieer = menu->addAction(QStringLiteral("Kopieer"), this, [this] {
        if (lineEdit()) lineEdit()->copy();
    });
    kopieer->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    kopieer->setEnabled(selectie);
    if (isEditable()) {
        QAction* plak =
            menu->addAction(QStringLiteral("Plak"), this, [this] { lineEdit()->paste(); });
        plak->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
        plak->setEnabled(!QApplication::clipboard()->text().isEmpty());
        QAction* knip =
            menu->addAction(QStringLiteral("Knip"), this, [this] { lineEdit()->cut(); });
        knip->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
        knip->setEnabled(selectie);
    }
    menu->popup(e->globalPos());
    e->accept();
}

void TVynComboBox::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is dropped so that number-pad keys count as the same keys.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool open = view() && view()->isVisible();
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_Z) {
        OngedaanMaken();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (mods == Qt::ShiftModifier) {
            open ? hidePopup() : showPopup();
            return;
        }
        // With the list closed, plain Up and Down leave the combo instead of changing the item.
        // With the list open, they fall through and move within the list.
        if (!open && mods == Qt::NoModifier) {
            FocusVolgendeControl(this, e->key() == Qt::Key_Down);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Closing the list first lets Lees take the chosen value before the focus moves.
        if (open) hidePopup();
        FocusVolgendeControl(this, true);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!isEditable()) {
            // The choice is cleared to -1 only when no item is required. In either case the key is
            // consumed.
            if (!instelling_.MustBeSelected) setCurrentIndex(-1);
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!isEditable()) {
            // Shift+Left and Shift+Right are swallowed silently; plain Left and Right beep.
            if (mods != Qt::ShiftModifier) QApplication::beep();
            return;
        }
        break;
    default:
        // A printable character without modifiers starts or extends the type-ahead search on a
        // list-only combo. Editable combos pass it on to their line edit.
        if (!isEditable() && mods == Qt::NoModifier && !e->text().isEmpty() &&
            e->text().at(0).isPrint()) {
            ZoekTijdensTypen(e->text());
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

} // namespace vaxito
