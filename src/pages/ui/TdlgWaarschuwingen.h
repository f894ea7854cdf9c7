#pragma once
// The dialog "Waarschuwingen": the warnings of the declaration, those of the page now shown
// first. A warning that names a page is a link: following it asks (signal) to open that page and
// closes the dialog.

#include "foundation/TWarningList.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace vaxito {

class TdlgWaarschuwingen : public QDialog {
    Q_OBJECT
public:
    // huidigePagina: the page path now shown ("\BTW aangifte\Binnenland"), its warnings first.
    TdlgWaarschuwingen(const TWarningList& lijst, const QString& huidigePagina,
                       QWidget* parent = nullptr);

    QListWidget* lijst;
    QPushButton *btnAfdrukken, *btnSluiten;
    // Follows the link of a row; false when the row has none.
    bool VolgLink(int rij);

signals:
    // Asks the main window to show a page (its path) or a table-of-contents entry (index >= 0).
    void openPagina(const QString& pad, int index);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PasHoogteAan();
    bool aanpassen_ = false;
};

} // namespace vaxito
