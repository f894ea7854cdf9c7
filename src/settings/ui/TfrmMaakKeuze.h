#pragma once
// The choice dialog: an explanatory text, a list of options (one per line) under a caption, and
// OK and Cancel. Answers the index of the chosen option, or -1 when cancelled.

#include <QDialog>
#include <QStringList>

class QButtonGroup;

namespace vaxito {

class TfrmMaakKeuze : public QDialog {
    Q_OBJECT
public:
    TfrmMaakKeuze(const QString& tekst, const QString& kop, const QStringList& opties,
                  QWidget* ouder = nullptr);
    int Keuze() const;

private:
    QButtonGroup* groep_;
};

int MaakKeuze(QWidget* ouder, const QString& tekst, const QString& kop, const QStringList& opties);

} // namespace vaxito
