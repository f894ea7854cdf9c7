/*
 * Lists warnings with an icon per level and lets a click on a linked warning ask for its page.
 * Each item stores its page path and index in two user roles, so VolgLink works from the row alone
 * after the list has been reordered. The dialog's height is fitted to the rows whenever it is
 * shown or resized. A guard keeps its own resize from recursing.
 */
#include "pages/ui/TdlgWaarschuwingen.h"

#include "framework/ui/DialoogHelp.h"
#include "pages/ui/PaginaHulp.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace vaxito {
namespace {

constexpr int kPadRol = Qt::UserRole;
constexpr int kIndexRol = Qt::UserRole + 1;

// Levels 9 and up get the critical icon, 5 to 8 the warning icon, and lower levels the information
// icon; level 7, for example, shows the warning icon.
QIcon Icoon(int niveau) {
    QStyle* s = QApplication::style();
    if (niveau >= 9) return s->standardIcon(QStyle::SP_MessageBoxCritical);
    if (niveau >= 5) return s->standardIcon(QStyle::SP_MessageBoxWarning);
    return s->standardIcon(QStyle::SP_MessageBoxInformation);
}

// Paths match ignoring case and any leading backslashes, so "\BTW aangifte\Binnenland" equals "btw
// aangifte\binnenland". An empty path on either side never matches, so such warnings land in the
// second pass.
bool ZelfdePagina(const std::string& pad, const QString& huidig) {
    if (huidig.isEmpty() || pad.empty()) return false;
    const QString p = Scherm(pad);
    auto schoon = [](QString t) {
        while (t.startsWith(QLatin1Char('\\'))) t.remove(0, 1);
        return t;
    };
    return schoon(p).compare(schoon(huidig), Qt::CaseInsensitive) == 0;
}

} // namespace

TdlgWaarschuwingen::TdlgWaarschuwingen(const TWarningList& waarschuwingen,
                                       const QString& huidigePagina, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TdlgWaarschuwingen"));
    setWindowTitle(QStringLiteral("Waarschuwingen"));
    VerbindHelp(this, nullptr, QStringLiteral("Waarschuwingen"));
    setMinimumHeight(100);
    auto* v = new QVBoxLayout(this);
    lijst = new QListWidget(this);
    lijst->setObjectName(QStringLiteral("lijst"));
    lijst->setWordWrap(true);
    v->addWidget(lijst, 1);
    auto voeg = [this](const TWaarschuwing& w) {
        auto* item = new QListWidgetItem(Icoon(w.niveau), Scherm(w.tekst), lijst);
        // A warning is a link when it has a table-of-contents index or a page path; only links get
        // the blue underlined look and a tooltip.
        const bool link = w.index >= 0 || !w.pagina.empty();
        // Both roles are set on every item, so VolgLink can apply the same test to any row.
        item->setData(kPadRol, Scherm(w.pagina));
        item->setData(kIndexRol, w.index);
        if (link) {
            item->setForeground(QColor(0, 0, 0xA0));
            QFont f = item->font();
            f.setUnderline(true);
            item->setFont(f);
            item->setToolTip(Scherm(w.pagina));
        }
    };
    // The warnings of the page now shown first, then all others in list order.
    for (const TWaarschuwing& w : waarschuwingen)
        if (ZelfdePagina(w.pagina, huidigePagina)) voeg(w);
    for (const TWaarschuwing& w : waarschuwingen)
        if (!ZelfdePagina(w.pagina, huidigePagina)) voeg(w);
    // Clicking and activating both follow the link; on a row without one, VolgLink returns false
    // and nothing happens.
    connect(lijst, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* i) { VolgLink(lijst->row(i)); });
    connect(lijst, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { VolgLink(lijst->row(i)); });

    auto* knoppen = new QHBoxLayout;
    btnAfdrukken = new QPushButton(QStringLiteral("Afdrukken"), this);
    btnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    btnSluiten->setDefault(true);
    btnAfdrukken->setAutoDefault(false);
    // Printing the list belongs to the print subsystem; the button waits for it.
    btnAfdrukken->setEnabled(false);
    knoppen->addWidget(btnAfdrukken);
    knoppen->addStretch(1);
    knoppen->addWidget(btnSluiten);
    v->addLayout(knoppen);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 300);
}

bool TdlgWaarschuwingen::VolgLink(int rij) {
    QListWidgetItem* i = lijst->item(rij);
    if (!i) return false;
    const QString pad = i->data(kPadRol).toString();
    const int index = i->data(kIndexRol).toInt();
    // This is the same test used when the item was added: no path and a negative index means no
    // link.
    if (pad.isEmpty() && index < 0) return false;
    emit openPagina(pad, index);
    // The dialog closes as rejected right after the signal.
    reject();
    return true;
}

void TdlgWaarschuwingen::PasHoogteAan() {
    // The resize below raises resizeEvent, which calls back here; the flag stops that second pass.
    if (aanpassen_) return;
    aanpassen_ = true;
    // The height follows the content, between the minimum and the screen's work area.
    int inhoud = 0;
    for (int r = 0; r < lijst->count(); ++r) inhoud += lijst->sizeHintForRow(r);
    // rest is what the dialog needs besides the list's viewport: buttons, margins and frame.
    const int rest = height() - lijst->viewport()->height();
    // For example, three rows of 20 pixels in a 300-high dialog with a 240-high viewport give 60 +
    // 60 + 4 = 124, which is above the minimum of 100.
    int hoogte = std::max(minimumHeight(), inhoud + rest + 4);
    if (QScreen* s = screen()) {
        const QRect werk = s->availableGeometry();
        hoogte = std::min(hoogte, werk.height());
        resize(width(), hoogte);
        // The dialog is centred vertically in the work area, and its x position stays.
        move(x(), werk.top() + (werk.height() - hoogte) / 2);
    } else {
        resize(width(), hoogte);
    }
    aanpassen_ = false;
}

void TdlgWaarschuwingen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    PasHoogteAan();
}

void TdlgWaarschuwingen::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // This runs only while the dialog is visible, so the constructor's resize, made before
    // showing, is left alone.
    if (isVisible()) PasHoogteAan();
}

} // namespace vaxito
