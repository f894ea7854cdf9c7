#pragma once
// Labels with a named look (TLabelOpmaak): font, size, style and colour role from a base size and
// font name. Applying a look keeps the label anchored: a right-aligned label keeps its right
// edge (Eind), a centred one its centre, a left-aligned one its left edge. A label with a
// hyperlink reports a click on it; labels that track the mouse show the mouse-over colour and
// style while the pointer is over them.

#include "framework/LabelOpmaak.h"

#include <QColor>
#include <QLabel>

#include <functional>

namespace vaxito {

// The colours of the scheme in use, by role. Replaceable; by default the standard light scheme.
QColor KleurVanRol(LabelKleur rol);
void ZetKleurVanRol(std::function<QColor(LabelKleur)> schema);

// Applies a look to any label (keeping its anchor).
void PasLabelOpmaakToe(QLabel* label, TLabelOpmaak look, int basisGrootte, const QString& font);

class TNewLabel : public QLabel {
    Q_OBJECT
public:
    explicit TNewLabel(const QString& tekst = {}, QWidget* parent = nullptr);

    void ZetLabelOpmaak(TLabelOpmaak look);
    TLabelOpmaak LabelOpmaak() const { return look_; }
    // Re-applies the look with a new base size and font (a scheme or scale change).
    void PasStijlToe(int basisGrootte, const QString& font);
    int Eind() const { return x() + width(); }
    void ZetEind(int eind) { move(eind - width(), y()); }
    // false: the look stays loGeen (unless loCustom) and schemes leave the label alone.
    void ZetCanChangeColors(bool kan);
    void ZetHyperlink(const QString& link);
    const QString& Hyperlink() const { return hyperlink_; }
    bool HotTrack = false;
    QColor MouseOverColor = QColor(Qt::blue);

signals:
    void linkGeklikt(const QString& hyperlink);
    void geklikt();
    void opmaakGewijzigd();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    TLabelOpmaak look_ = TLabelOpmaak::loNormaal;
    int basis_ = 9;
    QString font_;
    bool kanKleuren_ = true;
    QString hyperlink_;
    QFont eigenFont_;
    QPalette eigenPalet_;
    bool muisErboven_ = false;
};

} // namespace vaxito
