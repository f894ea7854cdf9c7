#pragma once
// A total line under a grid column: an operator sign at the left in a square of the line's
// height, then a horizontal line (doubled when bold) to the right end.

#include <QWidget>

namespace vaxito {

class TVynLijn : public QWidget {
    Q_OBJECT
public:
    enum TStreepStyle { ssGeen, ssPlus, ssMin, ssMaal, ssDeel };

    explicit TVynLijn(QWidget* parent = nullptr);

    void ZetStyle(TStreepStyle s);
    TStreepStyle Style() const { return style_; }
    void ZetVet(bool vet);
    bool Vet() const { return vet_; }
    // Empty: the text colour of the scheme.
    void ZetKleur(const QColor& kleur);
    QColor Kleur() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TStreepStyle style_ = ssPlus;
    bool vet_ = false;
    QColor kleur_;
};

} // namespace vaxito
