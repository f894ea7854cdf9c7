#pragma once
// A declaration page whose sub-pages sit in a stack, chosen by a tab bar at the top of the page or
// by the main window. Leaving a sub-page commits the active control first; a refused commit keeps
// the user where he is.

#include "framework/ui/TVynSubForm.h"

#include <QStringList>

#include <string>
#include <utility>
#include <vector>

class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace vaxito {

class TPaginaMetTabs : public TVynSubForm {
    Q_OBJECT
public:
    TPaginaMetTabs(AangifteDocument& document, const QString& naam, const QStringList& paginas,
                   QWidget* parent = nullptr);

    // The sub-page named by the last part of a page path ("\BTW aangifte\Binnenland"); -1 when
    // the path names none of this page's sub-pages.
    int PaginaVanPad(const QString& pad) const;
    QWidget* PaginaWidget(int n) const;
    QTabBar* Tabs() const { return tabs_; }
    // The help keyword of each sub-page, in page order (F1 opens its topic).
    void ZetHelpTrefwoorden(std::vector<std::string> trefwoorden) {
        helpTrefwoorden_ = std::move(trefwoorden);
    }

signals:
    // Something a main window shows (caption, actions) may have changed.
    void statusGewijzigd();

protected:
    void VulPaginaLijst() override;
    // The layout of sub-page n, to fill in the constructor.
    QVBoxLayout* Inhoud(int n) const;
    void NaVerversen() override;
    void ZetHelpTrefwoord() override;

private:
    QStringList namen_;
    QTabBar* tabs_;
    QStackedWidget* stapel_;
    std::vector<QVBoxLayout*> inhoud_;
    std::vector<std::string> helpTrefwoorden_;
};

} // namespace vaxito
