/*
 * Help window built around the Qt help engine: a bar of back, forward and home buttons above a
 * splitter holding a tab pane (contents, a filtered keyword index, full-text search) and a page
 * browser that reads its pages through Handleiding. The constructor makes the fixed parts once and
 * then calls Bouw, which opens the manual and puts the engine's widgets in the tabs. Breek deletes
 * those widgets and then releases the manual, and ZetTaal runs Breek and Bouw again to change
 * language, moving the shown page to the other manual. Every page change passes through Toon.
 */
#include "framework/ui/HelpVenster.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace vaxito {

namespace {

// The window's own texts, Dutch and English.
struct Teksten {
    const char* titel;
    const char* inhoud;
    const char* index;
    const char* zoeken;
    const char* zoekIndex;
    const char* terug;
    const char* verder;
    const char* start;
};
// Indexed by taal_, which the constructor and ZetTaal keep at 0 (Dutch) or 1 (English), so the
// lookup always stays inside the table.
const Teksten kTeksten[2] = {
    {"Help - Vaxito 2021", "Inhoud", "Index", "Zoeken", "Zoek trefwoord:", "Terug", "Verder",
     "Beginpagina"},
    {"Help - Vaxito 2021", "Contents", "Index", "Search", "Look for keyword:", "Back", "Forward",
     "Home"},
};

// Shows the pages of the manual from the help file; links out of the manual go to the desktop.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* ouder) : QTextBrowser(ouder) {}
    // The manual whose pages are served; null before Bouw succeeds and after Breek, and then
    // qthelp addresses load nothing.
    const Handleiding* boek = nullptr;

    // A qthelp address is read from the manual through Pagina, and every other scheme goes to
    // QTextBrowser with the name as asked. HTML and style sheets come back as a QString decoded
    // from UTF-8 because QTextBrowser wants text for those kinds; images and other resources come
    // back as raw bytes.
    QVariant loadResource(int type, const QUrl& gevraagd) override {
        // A page's style sheet and links are named relative to the page.
        const QUrl naam = gevraagd.isRelative() ? source().resolved(gevraagd) : gevraagd;
        if (naam.scheme() == QLatin1String("qthelp")) {
            if (!boek) return {};
            const QByteArray data = boek->Pagina(naam);
            if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
                return QString::fromUtf8(data);
            return data;
        }
        return QTextBrowser::loadResource(type, gevraagd);
    }
};

} // namespace

// Any language other than 1 becomes 0, so ZetTeksten can index kTeksten without a check.
HelpVenster::HelpVenster(const QString& map, int taal, QWidget* ouder)
    : QWidget(ouder, Qt::Window), map_(map), taal_(taal == 1 ? 1 : 0) {
    setObjectName(QStringLiteral("HelpVenster"));
    resize(980, 680);
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(4, 4, 4, 4);
    auto* balk = new QHBoxLayout;
    // Makes a raised tool button with a standard icon; its text is set later by ZetTeksten so that
    // it can follow a change of language.
    auto knop = [this, balk](const char* naam, QStyle::StandardPixmap icoon) {
        auto* k = new QToolButton(this);
        k->setObjectName(QString::fromLatin1(naam));
        k->setIcon(style()->standardIcon(icoon));
        k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        k->setAutoRaise(true);
        balk->addWidget(k);
        return k;
    };
    terug_ = knop("btnTerug", QStyle::SP_ArrowBack);
    verder_ = knop("btnVerder", QStyle::SP_ArrowForward);
    start_ = knop("btnStart", QStyle::SP_DirHomeIcon);
    balk->addStretch(1);
    kolom->addLayout(balk);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("HelpSplitter"));
    kolom->addWidget(splitter_, 1);

    browser_ = new HelpBrowser(splitter_);
    browser_->setObjectName(QStringLiteral("HelpPagina"));
    // The browser does not follow links itself: anchorClicked hands each link to KoppelingGekozen,
    // which decides whether it stays in the manual.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpVenster::KoppelingGekozen);
    connect(browser_, &QTextBrowser::backwardAvailable, terug_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, verder_, &QWidget::setEnabled);
    // Keeps the contents tree on the page being shown; inhoud_ is null while no manual is open,
    // and then nothing happens.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        if (inhoud_) {
            const QModelIndex i = inhoud_->indexOf(url);
            if (i.isValid()) inhoud_->setCurrentIndex(i);
        }
    });
    connect(terug_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(verder_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(start_, &QToolButton::clicked, this, [this] {
        if (handleiding_) Toon(handleiding_->Startpagina());
    });
    // Back and forward stay disabled until the browser reports history through backwardAvailable
    // and forwardAvailable.
    terug_->setEnabled(false);
    verder_->setEnabled(false);
    // Bouw must run after the splitter, the browser and the buttons exist: it puts the tabs in
    // front of the browser and writes the button texts.
    Bouw();
}

HelpVenster::~HelpVenster() {
    // The widgets of the help engine use its models: they go before the engine does.
    Breek();
}

// Deleting tabs_ also deletes the contents, index and search widgets placed in it. The pointers
// are cleared so that the sourceChanged handler and ZetTeksten skip them, and boek is cleared
// before the manual is released so that a later page load cannot reach it.
void HelpVenster::Breek() {
    delete tabs_;
    tabs_ = nullptr;
    inhoud_ = nullptr;
    index_ = nullptr;
    indexFilter_ = nullptr;
    static_cast<HelpBrowser*>(browser_)->boek = nullptr;
    handleiding_.reset();
}

// When Open fails, handleiding_ stays set so that Fout() can report why, tabs_ stays null, and
// only the title and buttons get their texts.
void HelpVenster::Bouw() {
    handleiding_ = std::make_unique<Handleiding>(map_, taal_);
    if (!handleiding_->Open()) {
        ZetTeksten();
        return;
    }
    QHelpEngine* engine = handleiding_->Engine();
    static_cast<HelpBrowser*>(browser_)->boek = handleiding_.get();

    // Made without a parent; inserting it into the splitter at the end gives it one.
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("HelpTabbladen"));
    inhoud_ = engine->contentWidget();
    inhoud_->setObjectName(QStringLiteral("HelpInhoud"));
    tabs_->addTab(inhoud_, QString());
    connect(inhoud_, &QHelpContentWidget::linkActivated, this, &HelpVenster::Toon);
    // The chapters are shown as soon as the contents are read.
    connect(engine->contentModel(), &QHelpContentModel::contentsCreated, inhoud_, [this] {
        inhoud_->expandToDepth(0);
        const QModelIndex i = inhoud_->indexOf(browser_->source());
        if (i.isValid()) inhoud_->setCurrentIndex(i);
    });

    auto* indexBlad = new QWidget;
    auto* indexKolom = new QVBoxLayout(indexBlad);
    indexKolom->setContentsMargins(2, 4, 2, 2);
    auto* zoekLabel = new QLabel(indexBlad);
    zoekLabel->setObjectName(QStringLiteral("lblIndexFilter"));
    indexFilter_ = new QLineEdit(indexBlad);
    indexFilter_->setObjectName(QStringLiteral("edIndexFilter"));
    zoekLabel->setBuddy(indexFilter_);
    index_ = engine->indexWidget();
    index_->setObjectName(QStringLiteral("HelpIndex"));
    indexKolom->addWidget(zoekLabel);
    indexKolom->addWidget(indexFilter_);
    indexKolom->addWidget(index_, 1);
    // Each change of the filter text narrows the index to the matching keywords, and Return opens
    // the keyword now selected.
    connect(indexFilter_, &QLineEdit::textChanged, index_,
            [this](const QString& tekst) { index_->filterIndices(tekst); });
    connect(indexFilter_, &QLineEdit::returnPressed, index_,
            &QHelpIndexWidget::activateCurrentItem);
    connect(index_, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { Toon(link.url); });
    // A keyword with several topics opens its first one; an empty list does nothing.
    connect(index_, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty()) Toon(links.front().url);
            });
    tabs_->addTab(indexBlad, QString());

    QHelpSearchEngine* zoeker = engine->searchEngine();
    auto* zoekBlad = new QWidget;
    auto* zoekKolom = new QVBoxLayout(zoekBlad);
    zoekKolom->setContentsMargins(2, 4, 2, 2);
    QHelpSearchQueryWidget* vraag = zoeker->queryWidget();
    QHelpSearchResultWidget* antwoord = zoeker->resultWidget();
    vraag->setObjectName(QStringLiteral("HelpZoekVraag"));
    antwoord->setObjectName(QStringLiteral("HelpZoekResultaat"));
    zoekKolom->addWidget(vraag);
    zoekKolom->addWidget(antwoord, 1);
    // The query widget's search signal runs the engine's search on the words it holds; results
    // come back as links that open through Toon.
    connect(vraag, &QHelpSearchQueryWidget::search, zoeker,
            [zoeker, vraag] { zoeker->search(vraag->searchInput()); });
    connect(antwoord, &QHelpSearchResultWidget::requestShowLink, this, &HelpVenster::Toon);
    tabs_->addTab(zoekBlad, QString());
    // The search index is built in the background the first time and after a new manual.
    zoeker->scheduleIndexDocumentation();

    // The tabs go to the left at index 0, the browser sits at index 1, and the stretch factors
    // give any extra width to the page; 280 and 700 are only the first split.
    splitter_->insertWidget(0, tabs_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({280, 700});
    ZetTeksten();
}

// Tabs 0, 1 and 2 are contents, index and search, in the order Bouw adds them. The index label is
// found by its object name because no member keeps it.
void HelpVenster::ZetTeksten() {
    const Teksten& t = kTeksten[taal_];
    setWindowTitle(QString::fromUtf8(t.titel));
    terug_->setText(QString::fromUtf8(t.terug));
    verder_->setText(QString::fromUtf8(t.verder));
    start_->setText(QString::fromUtf8(t.start));
    if (!tabs_) return;
    tabs_->setTabText(0, QString::fromUtf8(t.inhoud));
    tabs_->setTabText(1, QString::fromUtf8(t.index));
    tabs_->setTabText(2, QString::fromUtf8(t.zoeken));
    if (auto* l = tabs_->findChild<QLabel*>(QStringLiteral("lblIndexFilter")))
        l->setText(QString::fromUtf8(t.zoekIndex));
}

QUrl HelpVenster::Huidig() const {
    return browser_->source();
}

// An empty address, such as Onderwerp's answer for an unknown keyword, is ignored. The page is
// asked for as HTML, so loadResource decodes it as text.
void HelpVenster::Toon(const QUrl& url) {
    if (url.isEmpty()) return;
    browser_->setSource(url, QTextDocument::HtmlResource);
}

// The link is resolved against the current page, so relative links stay in the manual's namespace.
// Any scheme other than the ones named below, such as file, is ignored.
void HelpVenster::KoppelingGekozen(const QUrl& url) {
    const QUrl doel = browser_->source().resolved(url);
    if (doel.scheme() == QLatin1String("qthelp")) {
        Toon(doel);
        return;
    }
    // Only web and mail links leave the manual, to the desktop's browser or mail program.
    if (doel.scheme() == QLatin1String("https") || doel.scheme() == QLatin1String("http") ||
        doel.scheme() == QLatin1String("mailto"))
        QDesktopServices::openUrl(doel);
}

// An unknown keyword still shows the start page. A minimized window is restored and the window is
// raised and activated, and the return value only says whether the keyword had a topic.
bool HelpVenster::ToonOnderwerp(const QString& trefwoord) {
    if (!Gereed()) return false;
    const QUrl url = handleiding_->Onderwerp(trefwoord);
    Toon(url.isEmpty() ? handleiding_->Startpagina() : url);
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    return !url.isEmpty();
}

void HelpVenster::ToonInhoud() {
    if (!Gereed()) return;
    Toon(handleiding_->Startpagina());
    show();
    raise();
    activateWindow();
}

// The same language with a working manual changes nothing; the same language after a failed open
// tries to open it again. The address is read before Breek because the browser keeps it across the
// rebuild.
void HelpVenster::ZetTaal(int taal) {
    taal = taal == 1 ? 1 : 0;
    if (taal == taal_ && Gereed()) return;
    // The same page in the other language: both manuals have the same files.
    QUrl url = browser_->source();
    Breek();
    taal_ = taal;
    Bouw();
    if (!Gereed()) return;
    if (url.scheme() == QLatin1String("qthelp")) {
        url.setHost(Handleiding::Naamruimte(taal_));
        if (handleiding_->Pagina(url).isEmpty()) url = handleiding_->Startpagina();
        browser_->clearHistory();
        Toon(url);
    }
}

} // namespace vaxito
