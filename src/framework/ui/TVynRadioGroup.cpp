/*
 * Acts as one focusable control built from radio buttons: the buttons take no focus, so the box
 * handles every key, and the selection lives in index_. Each item gets a lower-case hot character
 * for key selection and text transfer. ZetWaarde and LeesWaarde move the selection to and from a
 * TransferWaarde, as an integer shifted by ZerobasedOffset or as one character from ReturnedChars
 * or the hot characters. Changes made by the user are reported to the bound TVarList through
 * LeesControl.
 */
#include "framework/ui/TVynRadioGroup.h"

#include "foundation/Cp1252.h"
#include "framework/ui/TKolomGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>

namespace vaxito {

TVynRadioGroup::TVynRadioGroup(const QString& titel, QWidget* parent) : QGroupBox(titel, parent) {
    setFocusPolicy(Qt::StrongFocus);
    new QHBoxLayout(this);
}

QStringList TVynRadioGroup::Items() const {
    QStringList uit;
    for (const QRadioButton* k : knoppen_) uit << k->text();
    return uit;
}

void TVynRadioGroup::ZetItems(const QStringList& items) {
    // The old buttons are deleted and, after the loop, nothing is selected.
    for (QRadioButton* k : knoppen_) delete k;
    knoppen_.clear();
    hot_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* knop = new QRadioButton(items[i], this);
        knop->setFocusPolicy(Qt::NoFocus);
        layout()->addWidget(knop);
        connect(knop, &QRadioButton::clicked, this, [this, i] { Kies(i, true); });
        knoppen_.push_back(knop);
        // The hot character is the one after the first '&', otherwise the first character,
        // otherwise a space, all lower case: "&Ja" gives 'j', "Nee" 'n', and "A&" 'a'.
        const int amp = items[i].indexOf(u'&');
        const QString zonder = items[i];
        hot_ +=
            (amp >= 0 && amp + 1 < zonder.size() ? zonder.at(amp + 1)
                                                 : (zonder.isEmpty() ? QChar(u' ') : zonder.at(0)))
                .toLower();
    }
    index_ = -1;
}

QChar TVynRadioGroup::HotChar(int i) const {
    return hot_.at(i);
}

void TVynRadioGroup::ZetItemIndex(int index) {
    const int n = static_cast<int>(knoppen_.size());
    // A negative index becomes 0 only when a selection is required and items exist; too large an
    // index becomes the last, and with no items -1.
    if (index < 0 && MustBeSelected && n > 0) index = 0;
    if (index >= n) index = n - 1;
    index_ = index < 0 ? -1 : index;
    for (int i = 0; i < n; ++i) {
        // Auto-exclusion is turned off while setting, because an exclusive button that is checked
        // cannot be unchecked; this way all buttons can also be cleared.
        knoppen_[static_cast<std::size_t>(i)]->setAutoExclusive(false);
        knoppen_[static_cast<std::size_t>(i)]->setChecked(i == index_);
        knoppen_[static_cast<std::size_t>(i)]->setAutoExclusive(true);
    }
}

void TVynRadioGroup::Kies(int index, bool doorGebruiker) {
    const int oud = index_;
    ZetItemIndex(index);
    // Reported only for a change made by the user, when a list is bound and the number is not
    // zero.
    if (doorGebruiker && index_ != oud && lijst_ && nummer_) lijst_->LeesControl(nummer_, this);
}

void TVynRadioGroup::Bind(TVarList* lijst, int nummer) {
    lijst_ = lijst;
    nummer_ = nummer;
}

void TVynRadioGroup::ZetWaarde(int, int, const TransferWaarde& w) {
    // The kind is remembered so LeesWaarde answers in the same kind; with offset 1, integer 1
    // selects the first item.
    soort_ = w.soort;
    if (w.soort == TransferSoort::Integer) {
        ZetItemIndex(w.integer - ZerobasedOffset);
        return;
    }
    const QString t = QString::fromStdString(Cp1252NaarUtf8(w.tekst));
    int index = -1;
    if (!t.isEmpty()) {
        // ReturnedChars is searched exactly as given, then the hot characters in lower case; empty
        // text clears the selection.
        index = ReturnedChars.isEmpty() ? -1 : ReturnedChars.indexOf(t.at(0));
        if (index < 0) index = hot_.indexOf(t.at(0).toLower());
    }
    ZetItemIndex(index);
}

bool TVynRadioGroup::LeesWaarde(int, int, TransferWaarde& w) const {
    // A disabled group gives no value.
    if (!isEnabled()) return false;
    w = TransferWaarde{};
    w.soort = soort_;
    if (soort_ == TransferSoort::Integer) {
        w.integer = index_ + ZerobasedOffset;
    } else if (index_ >= 0) {
        // ReturnedChars gives the character when it covers the index, otherwise the hot character;
        // with nothing selected the text stays empty.
        const QChar c = index_ < ReturnedChars.size() ? ReturnedChars.at(index_) : HotChar(index_);
        w.tekst = Utf8NaarCp1252(QString(c.toLower()).toStdString());
    }
    return true;
}

void TVynRadioGroup::keyPressEvent(QKeyEvent* e) {
    const int n = static_cast<int>(knoppen_.size());
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        Kies(-1, true);
        return;
    case Qt::Key_Left:
        // With nothing selected Left goes to the last item and Right to the first; both stop at
        // the ends.
        Kies(index_ < 0 ? n - 1 : std::max(index_ - 1, 0), true);
        return;
    case Qt::Key_Right:
        Kies(index_ < 0 ? 0 : std::min(index_ + 1, n - 1), true);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        FocusVolgendeControl(this, true);
        return;
    case Qt::Key_Up:
        FocusVolgendeControl(this, false);
        return;
    default:
        break;
    }
    const QString t = e->text().toLower();
    if (t.size() == 1) {
        // When two items share a hot character, the later one is chosen.
        const int index = hot_.lastIndexOf(t.at(0));
        if (index >= 0) {
            Kies(index, true);
            return;
        }
    }
    // Keys with no meaning here go to the group box.
    QGroupBox::keyPressEvent(e);
}

void TVynRadioGroup::focusInEvent(QFocusEvent* e) {
    QGroupBox::focusInEvent(e);
    emit betreden();
}

} // namespace vaxito
