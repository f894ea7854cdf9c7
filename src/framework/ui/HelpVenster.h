#pragma once
// The help window: the manual of the program with its contents tree, its index of keywords and a
// full-text search beside the page. It follows the language of the program and opens the topic of
// a help keyword (F1, "Help bij dit scherm", the Help buttons of the dialogs).

#include "framework/ui/Handleiding.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class QHelpContentWidget;
class QHelpIndexWidget;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QToolButton;

namespace vaxito {

class HelpVenster : public QWidget {
    Q_OBJECT
public:
    // map: the local help folder the manual is unpacked into; taal: 0 Dutch, 1 English.
    HelpVenster(const QString& map, int taal, QWidget* ouder = nullptr);
    ~HelpVenster() override;

    // Whether the manual could be opened; otherwise Fout() says why.
    bool Gereed() const { return handleiding_ && handleiding_->Engine(); }
    QString Fout() const { return handleiding_ ? handleiding_->Fout() : QString(); }

    // Shows the window at the topic of a help keyword. A keyword without a topic shows the first
    // page and answers false.
    bool ToonOnderwerp(const QString& trefwoord);
    // Shows the window at the first page of the manual.
    void ToonInhoud();
    // Switches the manual to another language, at the same topic.
    void ZetTaal(int taal);
    int Taal() const { return taal_; }

    const Handleiding* Boek() const { return handleiding_.get(); }
    QUrl Huidig() const;
    QTextBrowser* Browser() const { return browser_; }
    QTabWidget* Tabbladen() const { return tabs_; }
    QHelpContentWidget* Inhoud() const { return inhoud_; }
    QHelpIndexWidget* Index() const { return index_; }
    QLineEdit* IndexFilter() const { return indexFilter_; }

private:
    void Bouw();
    void Breek();
    void ZetTeksten();
    void Toon(const QUrl& url);
    void KoppelingGekozen(const QUrl& url);

    QString map_;
    int taal_;
    std::unique_ptr<Handleiding> handleiding_;
    QSplitter* splitter_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QHelpContentWidget* inhoud_ = nullptr;
    QHelpIndexWidget* index_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
    QToolButton* terug_ = nullptr;
    QToolButton* verder_ = nullptr;
    QToolButton* start_ = nullptr;
};

} // namespace vaxito
