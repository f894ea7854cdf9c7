/*
 * Builds a page whose sub-pages sit in a stack under a tab bar, with one plain widget and vertical
 * layout per name. Subclass constructors fill each sub-page through Inhoud(n). A tab click only
 * asks GaNaarPagina to move, and the stack and tab bar both follow the paginaGewijzigd signal, so
 * moves from the tab bar and from the main window end up in one place.
 */
#include "pages/ui/TPaginaMetTabs.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace vaxito {

TPaginaMetTabs::TPaginaMetTabs(AangifteDocument& document, const QString& naam,
                               const QStringList& paginas, QWidget* parent)
    : TVynSubForm(document, parent), namen_(paginas) {
    setObjectName(naam);
    setAutoFillBackground(true);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(9, 6, 9, 9);
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("tabsSubpaginas"));
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setExpanding(false);
    stapel_ = new QStackedWidget(this);
    for (const QString& p : paginas) {
        tabs_->addTab(p);
        auto* w = new QWidget(stapel_);
        w->setObjectName(QStringLiteral("pagina ") + p);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(4, 8, 4, 4);
        inhoud_.push_back(l);
        stapel_->addWidget(w);
    }
    hoofd->addWidget(tabs_);
    hoofd->addWidget(stapel_, 1);
    // Clicks beside the tabs (-1) and on the current tab are ignored. Afterwards the tab is set to
    // whatever page is current after the call, which is the old one if the move did not happen.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int n) {
        if (n < 0 || n == HuidigePagina()) return;
        GaNaarPagina(n);
        tabs_->setCurrentIndex(HuidigePagina());
    });
    // Keeps the stack and the tab bar on the same index whatever asked for the change.
    connect(this, &TVynSubForm::paginaGewijzigd, this, [this](int n) {
        stapel_->setCurrentIndex(n);
        tabs_->setCurrentIndex(n);
    });
}

// The page list is the names given at construction, in tab order.
void TPaginaMetTabs::VulPaginaLijst() {
    paginas_ = namen_;
}

QVBoxLayout* TPaginaMetTabs::Inhoud(int n) const {
    return inhoud_.at(static_cast<std::size_t>(n));
}

QWidget* TPaginaMetTabs::PaginaWidget(int n) const {
    return stapel_->widget(n);
}

// Splits on backslashes, so "\BTW aangifte\Binnenland" gives two parts. The next-to-last part must
// equal this page's object name, while a one-part path skips that check. An exact case-insensitive
// match wins over a prefix match, so "bin" finds "Binnenland" only when no name is exactly "bin".
int TPaginaMetTabs::PaginaVanPad(const QString& pad) const {
    QStringList delen = pad.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (delen.isEmpty()) return -1;
    if (delen.size() >= 2 && delen.at(delen.size() - 2) != objectName()) return -1;
    const QString laatste = delen.last();
    for (int i = 0; i < namen_.size(); ++i)
        if (namen_.at(i).compare(laatste, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < namen_.size(); ++i)
        if (namen_.at(i).startsWith(laatste, Qt::CaseInsensitive)) return i;
    return -1;
}

void TPaginaMetTabs::ZetHelpTrefwoord() {
    const int n = HuidigePagina();
    // A page with no keyword in the list gets an empty keyword rather than another page's.
    if (n >= 0 && n < static_cast<int>(helpTrefwoorden_.size()))
        helpTrefwoord_ = helpTrefwoorden_[static_cast<std::size_t>(n)];
    else
        helpTrefwoord_.clear();
}

void TPaginaMetTabs::NaVerversen() {
    emit statusGewijzigd();
}

} // namespace vaxito
